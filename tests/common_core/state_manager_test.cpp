/*
 * Drives a stack of game states and checks which hooks each state receives, in which order, and
 * what the change notifier reports. States are made by factories registered under a full type
 * name, then cached under a short name that is resolved against the states root. Changing replaces
 * the top state, while pushing overlaps it until a pop resumes it. The states write each hook to
 * one shared journal, so most tests clear it, act, and compare the whole list.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/game_exception.h"
#include "common/state_machine/state_manager.h"
#include "engine/core/log.h"

namespace {

using Ovrant::Common::GameException;
using Ovrant::Common::StateMachine::IState;
using Ovrant::Common::StateMachine::StateManager;

// Global because the manager gets its states from factories, and a test has no hand on the objects
// that write here.
std::vector<std::string> g_journal;

// A state that writes every hook it receives into the journal.
class JournalState : public IState {
public:
    explicit JournalState(std::string name, bool failOnEnter = false)
        : m_name(std::move(name)), m_failOnEnter(failOnEnter) {}

    StateManager* owner() const override { return m_owner; }
    void set_owner(StateManager* owner) override { m_owner = owner; }
    std::string Name() const override { return m_name; }
    bool IsState(const std::string& name) const override { return name == m_name; }
    void OnEnter() override
    {
        // Written before the possible throw, so a failed attempt to enter still shows in the
        // journal.
        g_journal.push_back(m_name + ".enter");
        if (m_failOnEnter)
            throw GameException("cannot enter");
    }
    void Update() override { g_journal.push_back(m_name + ".update"); }
    void OnExit() override { g_journal.push_back(m_name + ".exit"); }
    void OnOverlap() override { g_journal.push_back(m_name + ".overlap"); }
    void OnResume() override { g_journal.push_back(m_name + ".resume"); }

private:
    std::string m_name;
    bool m_failOnEnter;
    StateManager* m_owner = nullptr;
};

class StateManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The journal outlives a single test, so entries of the previous one have to go first.
        g_journal.clear();
        // The registry is static and each test registers the names again, so repeated registration
        // has to be accepted. The factory captures a pointer to a string literal, which stays
        // valid after the loop.
        for (const char* name : {"Menu", "Play", "Pause"})
            StateManager::RegisterStateType(std::string("Game.") + name,
                                            [name] { return std::make_unique<JournalState>(name); });
        StateManager::RegisterStateType("Game.Broken", [] { return std::make_unique<JournalState>("Broken", true); });
        states.SetStatesRoot("Game");
        states.Notifier.push_back([this](const auto& from, const auto& to) {
            // Either side may be missing: entering Menu on an empty stack is reported as "->Menu",
            // where "-" stands for no state.
            changes.push_back(from.value_or("-") + ">" + to.value_or("-"));
        });
        // This needs the types and the root from above, since "Menu" is looked up as "Game.Menu".
        for (const char* name : {"Menu", "Play", "Pause", "Broken"})
            states.CacheState(name);
        g_journal.clear();
    }

    // The manager reads this through its lambda, so a test decides when a new frame begins.
    long long frame = 1;
    StateManager states{[this] { return frame; }};
    std::vector<std::string> changes;
};

TEST_F(StateManagerTest, CreatesByTypeNameUnderTheRoot)
{
    // The dot is added by the manager, so the root is set without it.
    EXPECT_EQ(states.StatesRoot(), "Game.");
    EXPECT_EQ(states.CreateState("Menu")->owner(), &states);
    try {
        states.CreateState("Nowhere");
        FAIL() << "expected an exception";
    } catch (const GameException& error) {
        EXPECT_STREQ(error.what(), "Unknow State Type: Game.Nowhere");
    }
    // SetUp has cached Menu already, and a second entry under the same name is an error.
    EXPECT_THROW(states.CacheState("Menu"), GameException);
}

TEST_F(StateManagerTest, PushOverlapsAndPopResumes)
{
    states.ChangeState("Menu");
    states.PushState("Play");
    EXPECT_EQ(states.CurrentStateName(), "Play");
    EXPECT_TRUE(states.ContainState("Menu"));
    // Update reaches the overlapped state as well, from the top down: Play first, then Menu.
    states.Update();
    states.PopState();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Menu.enter", "Menu.overlap", "Play.enter", "Play.update",
                                                   "Menu.update", "Play.exit", "Menu.resume"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"->Menu", "Menu>Play", "Play>Menu"}));
    // Removes Menu, the last state, so the next pop finds an empty stack and throws.
    states.PopState();
    EXPECT_THROW(states.PopState(), GameException);
    EXPECT_EQ(states.CurrentStateName(), "");
}

TEST_F(StateManagerTest, SameStateOnTopIsRefusedAndChangesNothing)
{
    states.ChangeState("Menu");
    EXPECT_THROW(states.PushState("Menu"), GameException);
    EXPECT_THROW(states.ChangeState("Menu"), GameException);
    EXPECT_EQ(states.StackDepth(), 1u);
    // The refusal comes before any hook, so Menu is neither overlapped nor left.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Menu.enter"}));
}

TEST_F(StateManagerTest, FailedEnterPutsThePreviousStateBack)
{
    engine::LogCapture capture;
    states.ChangeState("Menu");
    // A failure in OnEnter does not reach the caller. It is logged, and Menu, which has already
    // been left, is entered again.
    states.ChangeState("Broken");
    EXPECT_EQ(states.CurrentStateName(), "Menu");
    EXPECT_EQ(states.StackDepth(), 1u);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Menu.enter", "Menu.exit", "Broken.enter", "Menu.enter"}));
    EXPECT_TRUE(capture.Contains("Change State Error. Broken with: cannot enter"));

    g_journal.clear();
    states.PushState("Broken");
    EXPECT_EQ(states.CurrentStateName(), "Menu");
    // After a failed push Menu gets OnResume rather than OnEnter, because it was only overlapped
    // and never left.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Menu.overlap", "Broken.enter", "Menu.resume"}));
    EXPECT_TRUE(capture.Contains("Change State Error. Broken with cannot enter"));
}

TEST_F(StateManagerTest, PopToStateStopsAtTheNamedStateAndResumesIt)
{
    states.ChangeState("Menu");
    states.PushState("Play");
    states.PushState("Pause");
    g_journal.clear();
    changes.clear();
    states.PopToState("Menu");
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Pause.exit", "Play.exit", "Menu.resume"}));
    // The notifier reports each step down, although Play, passed on the way, is not resumed.
    EXPECT_EQ(changes, (std::vector<std::string>{"Pause>Play", "Play>Menu"}));

    g_journal.clear();
    // Menu is on top already, so no hook runs.
    states.PopToState("Menu");
    EXPECT_TRUE(g_journal.empty());
}

TEST_F(StateManagerTest, PopAllStateRunsOncePerFrame)
{
    states.ChangeState("Menu");
    states.PushState("Play");
    states.PopAllState();
    EXPECT_EQ(states.StackDepth(), 0u);
    states.PushState("Pause");
    // The second call in the same frame is ignored, and the state pushed in between stays. The
    // frame number has to move on before the stack can be emptied again.
    states.PopAllState();
    EXPECT_EQ(states.StackDepth(), 1u);
    ++frame;
    states.PopAllState();
    EXPECT_EQ(states.StackDepth(), 0u);
}

TEST_F(StateManagerTest, DisposeExitsTopFirstAndForgetsTheCache)
{
    states.ChangeState("Menu");
    states.PushState("Play");
    g_journal.clear();
    states.Dispose();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Play.exit", "Menu.exit"}));
    // This would throw for a duplicate if the cache had survived Dispose.
    EXPECT_NO_THROW(states.CacheState("Menu"));
}

}  // namespace
