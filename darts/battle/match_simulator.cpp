#include "darts/battle/match_simulator.h"

#include "common/game_log.h"
#include "common/signal/signal_mgr.h"
#include "darts/battle/battle_base.h"
#include "darts/battle/battle_harness.h"
#include "darts/battle/battle_x01.h"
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
constexpr int64_t kDartLimit = 1500;
// A match that stops throwing (it never should) ends after this many frames.
constexpr int64_t kFrameLimit = 200000;

bool X01Mode(Core::EGameMode mode)
{
    return mode == Core::EGameMode::Battle_301 || mode == Core::EGameMode::Battle_501;
}

}  // namespace

struct MatchSimulator::State {
    std::unique_ptr<BattleHarness> harness;
    std::unique_ptr<ScriptedPlayer> player;
    SimulationReport* report = nullptr;
    int64_t matchDarts = 0;
    bool subscribed = false;
    bool started = false;

    void OnLanding(Core::ShootResult landing)
    {
        BattleBase* battle = harness->battle();
        const int points = landing.FinalScore();
        ++report->darts;
        ++matchDarts;
        if (battle->CurPlayer == Core::EPlayer::Player) {
            ++report->playerDarts;
            report->playerPoints += points;
            return;
        }
        ++report->aiDarts;
        report->aiPoints += points;
        if (auto* x01 = dynamic_cast<Battle301501Base*>(battle); x01 && x01->npcAimed) {
            const Core::TargetZone& zone = x01->npcAimZone;
            const int number = static_cast<int>(zone.scoreZone);
            const bool finishing = zone.timesZone == Core::ETimesZone::Double && 2 * number == x01->npcAimRemain;
            if (finishing)
                ++report->aiCheckoutAttempts;
        }
    }
};

MatchSimulator::MatchSimulator(const SimulationSettings& settings)
    : m_state(std::make_unique<State>()), m_settings(settings)
{
    m_state->report = &m_report;
}

MatchSimulator::~MatchSimulator()
{
    if (m_state->subscribed)
        SignalMgr::instance().Unsubscribe(GAME_EVT::ON_DART_SHOOT_TARGET,
                                          Common::Signal::funsig<Core::ShootResult>(m_state.get(), &State::OnLanding));
}

bool MatchSimulator::PlayMatch()
{
    State& s = *m_state;
    if (!s.started) {
        s.started = true;
        engine::Random::InitState(m_settings.seed);
        BattleHarness::Options options;
        options.mode = m_settings.mode;
        options.difficulty = m_settings.difficulty;
        options.configuration = m_settings.configuration;
        options.headless.frameTime = kIdleFrame;
        s.harness = std::make_unique<BattleHarness>(options);
        engine::Runtime& rt = s.harness->runtime();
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
        playerOptions.seed = m_settings.seed * 2654435761u + 17u;
        playerOptions.swipeFrames = kSwipeFrames;
        s.player = std::make_unique<ScriptedPlayer>(s.harness->backend().input(), playerOptions);
        SignalMgr::instance().Subscribe(GAME_EVT::ON_DART_SHOOT_TARGET,
                                        Common::Signal::funsig<Core::ShootResult>(&s, &State::OnLanding));
        s.subscribed = true;
    } else {
        s.harness->battle()->RetryBattle();
    }

    BattleBase* battle = s.harness->battle();
    engine::HeadlessBackend& backend = s.harness->backend();
    s.matchDarts = 0;
    int64_t matchFrames = 0;
    while (!battle->isBattleOver && s.matchDarts < kDartLimit && matchFrames++ < kFrameLimit) {
        const bool swiping = s.player->busy() || !s.player->WaitingForBattle(*battle);
        const float frameTime = swiping ? kSwipeFrame : kIdleFrame;
        backend.set_frameTime(frameTime);
        s.player->Tick(*battle, frameTime);
        backend.Step();
        ++m_report.frames;
    }
    ++m_report.matches;
    if (!battle->isBattleOver) {
        ++m_report.unfinished;
        return true;
    }
    if (battle->PlayerWin) {
        ++m_report.playerWins;
    } else {
        ++m_report.aiWins;
        if (X01Mode(m_settings.mode))
            ++m_report.aiCheckouts;
    }
    return true;
}

SimulationReport MatchSimulator::Run()
{
    for (int i = 0; i < m_settings.matches; ++i) {
        if (!PlayMatch())
            break;
    }
    return m_report;
}

}  // namespace Ovrant::Darts::GameLogic::Battle
