#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/state_machine/i_state.h"

namespace Ovrant::Common::StateMachine {

// A pushdown state machine. States are made by type name (StatesRoot + name)
// from factories registered with RegisterStateType, cached on request, pushed
// over one another and updated once a frame by the owner.
class StateManager {
public:
    using StateFactory = std::function<std::unique_ptr<IState>()>;
    // (old state name, new state name); none where there is no state.
    using ChangeHandler = std::function<void(const std::optional<std::string>&, const std::optional<std::string>&)>;
    // The current frame number; PopAllState runs at most once per value.
    using FrameCounter = std::function<int64_t()>;

    static void RegisterStateType(const std::string& typeName, StateFactory factory);
    static void UnregisterStateType(const std::string& typeName);

    // Without a counter the engine's frame count is used.
    explicit StateManager(FrameCounter frameCounter = nullptr);
    ~StateManager();
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;

    // Raised after each change.
    std::vector<ChangeHandler> Notifier;

    const std::string& StatesRoot() const { return _statesRoot; }
    void SetStatesRoot(const std::string& root) { _statesRoot = root + "."; }

    std::shared_ptr<IState> CreateState(const std::string& name);
    std::shared_ptr<IState> GetState(const std::string& name);
    void CacheState(const std::string& name);
    void UncacheState(const std::string& name);

    std::shared_ptr<IState> CurrentState() const;
    std::string CurrentStateName() const;
    bool ContainState(const std::string& name) const;

    void ChangeState(const std::string& name);
    void PushState(const std::string& name);
    void PopState();
    void PopToState(const std::string& name, bool resume = true);
    void PopAllState();

    void Update();
    void Dispose();

    size_t StackDepth() const { return _currentState.size(); }

private:
    void Notify(const std::optional<std::string>& oldName, const std::optional<std::string>& newName);
    std::optional<std::string> TopName() const;

    FrameCounter m_frameCounter;
    std::map<std::string, std::shared_ptr<IState>> _stateCache;
    std::vector<std::shared_ptr<IState>> _currentState;  // back is the top
    std::string _statesRoot;
    std::string _currentStateName;
    int64_t popAllStateCount = -1;
};

}  // namespace Ovrant::Common::StateMachine
