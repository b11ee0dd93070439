/*
 * Drives a stack of states that registered factories build. A push or change looks the state up,
 * calls the hook of the one it covers or leaves, edits the stack, enters the new state and then
 * tells the handlers the old and new names. Misuse, such as popping an empty stack, throws
 * GameException, whereas one raised while entering a state is logged and the previous state is put
 * back. The factories are shared by all managers; stack, cache and handlers belong to one.
 */
#include "common/state_machine/state_manager.h"

#include "common/game_exception.h"
#include "common/game_log.h"
#include "engine/core/runtime.h"

namespace Ovrant::Common::StateMachine {

namespace {

std::map<std::string, StateManager::StateFactory>& StateTypes()
{
    static std::map<std::string, StateManager::StateFactory> types;
    return types;
}

}  // namespace

void StateManager::RegisterStateType(const std::string& typeName, StateFactory factory)
{
    StateTypes()[typeName] = std::move(factory);
}

void StateManager::UnregisterStateType(const std::string& typeName) { StateTypes().erase(typeName); }

StateManager::StateManager(FrameCounter frameCounter) : m_frameCounter(std::move(frameCounter))
{
    if (!m_frameCounter)
        m_frameCounter = [] { return static_cast<int64_t>(engine::Time::frameCount()); };
}

StateManager::~StateManager() = default;

std::shared_ptr<IState> StateManager::CreateState(const std::string& name)
{
    // SetStatesRoot appends the dot, so root "Game" and name "Menu" look up "Game.Menu"; with no
    // root set the name stands alone.
    const std::string typeName = _statesRoot + name;
    const auto found = StateTypes().find(typeName);
    std::unique_ptr<IState> state = found != StateTypes().end() && found->second ? found->second() : nullptr;
    if (!state)
        throw GameException("Unknow State Type: " + typeName);
    state->set_owner(this);
    return std::shared_ptr<IState>(std::move(state));
}

std::shared_ptr<IState> StateManager::GetState(const std::string& name)
{
    const auto cached = _stateCache.find(name);
    if (cached != _stateCache.end())
        return cached->second;
    return CreateState(name);
}

void StateManager::CacheState(const std::string& name)
{
    if (_stateCache.count(name) != 0)
        throw GameException("state: " + name + " repeat registered");
    // The right side is evaluated first, so a CreateState that throws leaves no null entry behind
    // under this name.
    _stateCache[name] = CreateState(name);
}

void StateManager::UncacheState(const std::string& name) { _stateCache.erase(name); }

std::shared_ptr<IState> StateManager::CurrentState() const
{
    return _currentState.empty() ? nullptr : _currentState.back();
}

std::string StateManager::CurrentStateName() const
{
    return _currentState.empty() ? std::string() : _currentState.back()->Name();
}

bool StateManager::ContainState(const std::string& name) const
{
    for (const auto& state : _currentState) {
        if (state->IsState(name))
            return true;
    }
    return false;
}

void StateManager::ChangeState(const std::string& name)
{
    const std::shared_ptr<IState> current = CurrentState();
    // Looked up before any hook runs, so an unknown name throws with the stack intact. The check
    // below compares objects: only a cached state can match, since others are built anew.
    const std::shared_ptr<IState> next = GetState(name);
    if (current == next)
        throw GameException("change to a same state: " + name);

    std::optional<std::string> currentName;
    if (current) {
        currentName = current->Name();
        current->OnExit();
        _currentState.pop_back();
    }
    _currentState.push_back(next);
    _currentStateName = name;
    try {
        next->OnEnter();
        Notify(currentName, next->Name());
    } catch (const GameException& error) {
        // The old state has already had its OnExit, so it comes back through a full OnEnter, not
        // OnResume.
        _currentState.pop_back();
        if (current) {
            _currentState.push_back(current);
            current->OnEnter();
        }
        GameLog::LogError("Change State Error. " + name + " with: " + error.what());
    }
}

void StateManager::PushState(const std::string& name)
{
    const std::shared_ptr<IState> current = CurrentState();
    const std::shared_ptr<IState> next = GetState(name);
    if (current == next)
        throw GameException("push a same state with top: " + name);

    std::optional<std::string> currentName;
    if (current) {
        currentName = current->Name();
        current->OnOverlap();
    }
    _currentState.push_back(next);
    _currentStateName = name;
    try {
        next->OnEnter();
        Notify(currentName, next->Name());
    } catch (const GameException& error) {
        _currentState.pop_back();
        if (current)
            current->OnResume();
        GameLog::LogError("Change State Error. " + name + " with " + error.what());
    }
}

void StateManager::PopState()
{
    if (_currentState.empty())
        throw GameException("pop a empty stack");
    const std::shared_ptr<IState> top = _currentState.back();
    top->OnExit();
    _currentState.pop_back();
    if (!_currentState.empty())
        _currentState.back()->OnResume();
    Notify(top->Name(), TopName());
}

void StateManager::PopToState(const std::string& name, bool resume)
{
    bool popped = false;
    // With A, B and C stacked, going to A reports C to B, then B to A, and only A gets OnResume.
    // Without a match the stack ends up empty.
    while (!_currentState.empty()) {
        const std::shared_ptr<IState> top = _currentState.back();
        if (top->IsState(name)) {
            if (popped && resume)
                top->OnResume();
            return;
        }
        top->OnExit();
        _currentState.pop_back();
        popped = true;
        Notify(top->Name(), TopName());
    }
}

void StateManager::PopAllState()
{
    const int64_t frame = m_frameCounter();
    if (popAllStateCount == frame)
        return;
    // Recorded before the loop, so a PopAllState called from an OnExit or a handler in this frame
    // returns at once. The initial -1 lets frame 0 through.
    popAllStateCount = frame;
    while (!_currentState.empty()) {
        const std::shared_ptr<IState> top = _currentState.back();
        top->OnExit();
        _currentState.pop_back();
        Notify(top->Name(), TopName());
    }
}

void StateManager::Update()
{
    // By index and through a held handle, so that a state changing the stack
    // from its update neither invalidates the walk nor dies mid-call.
    for (size_t i = _currentState.size(); i-- > 0;) {
        // If the top of three states pops two from its Update, the size is 1: index 1 is skipped
        // and index 0 still runs.
        if (i >= _currentState.size())
            continue;
        const std::shared_ptr<IState> state = _currentState[i];
        state->Update();
    }
}

void StateManager::Dispose()
{
    // Exits from the top down without resuming uncovered states or telling the handlers, which
    // stay attached.
    for (auto it = _currentState.rbegin(); it != _currentState.rend(); ++it)
        (*it)->OnExit();
    _currentState.clear();
    _stateCache.clear();
}

void StateManager::Notify(const std::optional<std::string>& oldName, const std::optional<std::string>& newName)
{
    // Iterates over a copy, so a handler may add or remove handlers; the change counts from the
    // next notification.
    const auto handlers = Notifier;
    for (const ChangeHandler& handler : handlers) {
        if (handler)
            handler(oldName, newName);
    }
}

std::optional<std::string> StateManager::TopName() const
{
    if (_currentState.empty())
        return std::nullopt;
    return _currentState.back()->Name();
}

}  // namespace Ovrant::Common::StateMachine
