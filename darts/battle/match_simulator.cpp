/*
 * Plays matches one after another on a single headless battle and adds their results up in one
 * report. The first PlayMatch builds the harness, the scripted player and the landing listener;
 * later calls restart the same battle. Each pass of the match loop picks a frame length, lets the
 * scripted player act, steps the engine and then credits the computer's new figures to a round.
 * The listener and the loop share State, which writes into the simulator's report through a
 * pointer.
 */
#include "darts/battle/match_simulator.h"

#include <algorithm>

#include "common/game_log.h"
#include "common/signal/signal_mgr.h"
#include "darts/battle/battle_base.h"
#include "darts/battle/battle_harness.h"
#include "darts/battle/battle_vs_computer.h"
#include "darts/battle/dart.h"
#include "darts/battle/scripted_player.h"
#include "engine/core/runtime.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Common::Signal::GAME_EVT;
using Common::Signal::SignalMgr;

namespace {

// Frame lengths: swipes are measured in short frames as a phone gives them;
// everything else (waits, flights, cinematics) in long ones.
constexpr float kSwipeFrame = 0.15f;
constexpr float kIdleFrame = 1.0f;
// Two moved frames of 0.15 s count 0.3 s of swipe, past the throw's 0.25 s.
constexpr int kSwipeFrames = 2;
// Physics steps: the flight ends by time, so a coarser step lands on the
// same planned point.
constexpr float kFlightStep = 0.05f;
constexpr float kIdleFixedStep = 1.0f;
// Counts the landings of both sides together.
constexpr int64_t kDartLimit = 1500;
// A match that stops throwing (it never should) ends after this many frames.
constexpr int64_t kFrameLimit = 200000;

}  // namespace

struct MatchSimulator::State {
    std::unique_ptr<BattleHarness> harness;
    std::unique_ptr<ScriptedPlayer> player;
    SimulationReport* report = nullptr;
    int64_t matchDarts = 0;
    bool subscribed = false;
    bool started = false;
    // The computer's figures as last shared out by round, and the round of
    // the latest landing: the battle may hear a landing before or after this
    // listener, so its share is taken after the frame.
    SideStats computerBefore;
    int landingRound = 1;

    // Notes the round at the moment of landing, since the battle may have moved on to the next one
    // by the time the frame ends.
    void OnLanding(Core::ShootResult)
    {
        ++report->darts;
        ++matchDarts;
        landingRound = harness->battle()->curRound;
    }

    void ShareOutByRound()
    {
        const SideStats& computer = harness->battle()->GetMatchStats().computer;
        if (computer.dartsThrown == computerBefore.dartsThrown)
            return;
        // Rounds count from 1 and buckets from 0: round 3 goes to bucket 2, and round 15 is
        // clamped to 12 and goes to bucket 11.
        const int bucket = std::clamp(landingRound, 1, SimulationReport::kRoundBuckets) - 1;
        RoundFigures& round = report->computerByRound[static_cast<size_t>(bucket)];
        round.darts += computer.dartsThrown - computerBefore.dartsThrown;
        // Can be negative: a 301/501 bust takes back the visit's earlier points, so after 60 and
        // 60 the busting dart adds -120 and the round's sum comes out at 0.
        round.points += computer.pointsScored - computerBefore.pointsScored;
        round.marks += computer.marks - computerBefore.marks;
        round.targetsHit += computer.targetsHit - computerBefore.targetsHit;
        computerBefore = computer;
    }
};

MatchSimulator::MatchSimulator(const SimulationSettings& settings)
    : m_state(std::make_unique<State>()), m_settings(settings)
{
    // The pointer stays good because the simulator can be neither copied nor moved.
    m_state->report = &m_report;
}

MatchSimulator::~MatchSimulator()
{
    // The listener holds a raw pointer to the state, so it must go before the members are
    // destroyed. The flag is unset when no match was played or the battle failed to load.
    if (m_state->subscribed)
        SignalMgr::instance().Unsubscribe(GAME_EVT::ON_DART_SHOOT_TARGET,
                                          Common::Signal::funsig<Core::ShootResult>(m_state.get(), &State::OnLanding));
}

bool MatchSimulator::PlayMatch()
{
    State& s = *m_state;
    if (!s.started) {
        s.started = true;
        // Seeded before the harness exists, so that loading the battle already draws from this
        // seed. Later matches do not seed again here.
        engine::Random::InitState(m_settings.seed);
        BattleHarness::Options options;
        options.mode = m_settings.mode;
        options.difficulty = m_settings.difficulty;
        options.configuration = m_settings.configuration;
        options.headless.frameTime = kIdleFrame;
        s.harness = std::make_unique<BattleHarness>(options);
        engine::Runtime& rt = s.harness->runtime();
        // The cap on a frame's time is raised to the idle frame, so that a whole second can pass
        // in one step.
        rt.time().maximumDeltaTime = kIdleFrame;
        rt.time().fixedDeltaTime = kIdleFixedStep;
        if (!s.harness->LoadBattle())
            return false;
        BattleBase* battle = s.harness->battle();
        for (std::vector<Dart*>* list : {&battle->playerDartList})
            for (Dart* dart : *list)
                dart->fixedDeltaTime = kFlightStep;
        if (auto* versus = dynamic_cast<BattleVsComputer*>(battle))
            for (Dart* dart : versus->npcDartList)
                dart->fixedDeltaTime = kFlightStep;
        ScriptedPlayer::Options playerOptions;
        playerOptions.spreadMillimetres = m_settings.playerSpreadMillimetres;
        // Gives the player's spread a seed of its own, in 32-bit arithmetic that wraps: seed 1
        // gives 2654435778, seed 2 gives 1013904243.
        playerOptions.seed = m_settings.seed * 2654435761u + 17u;
        playerOptions.swipeFrames = kSwipeFrames;
        s.player = std::make_unique<ScriptedPlayer>(s.harness->backend().input(), playerOptions);
        if (m_settings.playerAs) {
            const Core::EDifficulty difficulty = *m_settings.playerAs;
            // The difficulty is captured by value because the chooser outlives this block. A
            // battle without a computer side falls back to the scripted player's own target.
            s.player->SetAimChooser([difficulty](BattleBase& battle) {
                if (auto* versus = dynamic_cast<BattleVsComputer*>(&battle))
                    return versus->ComputerAimFor(*versus->player, difficulty);
                return ScriptedPlayer::ZoneCentre(battle, ScriptedPlayer::ChooseTarget(battle));
            });
        }
        SignalMgr::instance().Subscribe(GAME_EVT::ON_DART_SHOOT_TARGET,
                                        Common::Signal::funsig<Core::ShootResult>(&s, &State::OnLanding));
        s.subscribed = true;
    } else {
        s.harness->battle()->RetryBattle();
    }

    BattleBase* battle = s.harness->battle();
    engine::HeadlessBackend& backend = s.harness->backend();
    s.matchDarts = 0;
    // The next differences are taken from zero, as the battle's statistics are expected to start
    // empty with the match.
    s.computerBefore = SideStats{};
    int64_t matchFrames = 0;
    while (!battle->isBattleOver && s.matchDarts < kDartLimit && matchFrames++ < kFrameLimit) {
        const bool swiping = s.player->busy() || !s.player->WaitingForBattle(*battle);
        const float frameTime = swiping ? kSwipeFrame : kIdleFrame;
        backend.set_frameTime(frameTime);
        // The player acts before the step, so that its input is there for the frame about to run.
        s.player->Tick(*battle, frameTime);
        backend.Step();
        s.ShareOutByRound();
        ++m_report.frames;
    }
    // An undecided match counts here and its statistics are added too, so matches equals
    // playerWins + aiWins + unfinished.
    ++m_report.matches;
    const MatchStats& stats = battle->GetMatchStats();
    m_report.player.Add(stats.player);
    m_report.computer.Add(stats.computer);
    m_report.playerFinishes += stats.player.dartsToFinish > 0 ? 1 : 0;
    m_report.computerFinishes += stats.computer.dartsToFinish > 0 ? 1 : 0;
    if (!battle->isBattleOver) {
        ++m_report.unfinished;
        return true;
    }
    if (battle->PlayerWin)
        ++m_report.playerWins;
    else
        ++m_report.aiWins;
    return true;
}

// Adds to whatever earlier PlayMatch calls gathered. A failed setup ends the run early, so the
// report's matches can be fewer than the settings ask for.
SimulationReport MatchSimulator::Run()
{
    for (int i = 0; i < m_settings.matches; ++i) {
        if (!PlayMatch())
            break;
    }
    return m_report;
}

}  // namespace Ovrant::Darts::GameLogic::Battle
