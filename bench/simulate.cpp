// Simulated matches per second for each rule set, the cost of one headless
// battle frame, and the heap allocations those make: per dart over whole
// matches, and per landing in every mode (the frames in which a dart lands,
// counted whole).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/alloc_counter.h"
#include "common/game_log.h"
#include "common/signal/signal_mgr.h"
#include "content/scenes/battle_scene.h"
#include "darts/battle/battle_base.h"
#include "darts/battle/battle_harness.h"
#include "darts/battle/match_simulator.h"
#include "darts/battle/scripted_player.h"
#include "darts/core/game_configuration_loader.h"
#include "engine/core/runtime.h"

namespace {

using namespace Ovrant::Darts::GameLogic;

std::shared_ptr<Core::GameConfiguration> ShippedConfiguration()
{
    static const auto configuration = std::make_shared<Core::GameConfiguration>(Core::LoadGameConfiguration());
    return configuration;
}

void Prepare()
{
    Ovrant::Common::GameLog::logMessage = false;
    Ovrant::Darts::Content::RegisterBattleScene();
}

// One whole match per iteration; the battle scene is built once and each
// match after the first is a retry, as the result window's retry does.
void BM_SimulateMatch(benchmark::State& state)
{
    Prepare();
    Battle::SimulationSettings settings;
    settings.mode = static_cast<Core::EGameMode>(state.range(0));
    settings.difficulty = Core::EDifficulty::Normal;
    settings.seed = 7;
    settings.configuration = ShippedConfiguration();
    Battle::MatchSimulator simulator(settings);
    simulator.PlayMatch();  // the scene and the opening

    const Battle::SimulationReport before = simulator.report();
    const long long allocationsBefore = bench::AllocationCount();
    for (auto _ : state)
        simulator.PlayMatch();
    const Battle::SimulationReport& after = simulator.report();
    const double matches = static_cast<double>(after.matches - before.matches);
    state.SetItemsProcessed(static_cast<int64_t>(matches));
    state.counters["matches/s"] = benchmark::Counter(matches, benchmark::Counter::kIsRate);
    state.counters["frames/match"] = static_cast<double>(after.frames - before.frames) / matches;
    state.counters["darts/match"] = static_cast<double>(after.darts - before.darts) / matches;
    state.counters["allocs/dart"] =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(after.darts - before.darts);
}
// The rule sets played against the computer, and those with Practice.
void VersusModes(benchmark::internal::Benchmark* benchmark)
{
    for (Core::EGameMode mode : {Core::EGameMode::Battle_301, Core::EGameMode::Battle_501, Core::EGameMode::CountUp,
                                 Core::EGameMode::Criket, Core::EGameMode::AroundTheClock})
        benchmark->Arg(static_cast<int>(mode));
    benchmark->ArgName("mode");
}
void EveryMode(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(static_cast<int>(Core::EGameMode::Practice));
    VersusModes(benchmark);
}

BENCHMARK(BM_SimulateMatch)->Apply(VersusModes)->Unit(benchmark::kMicrosecond);

// A battle the scripted player plays frame by frame at the phone's frame
// rate, throwing whenever it may; a decided match is retried.
class ScriptedBattle {
public:
    explicit ScriptedBattle(Core::EGameMode mode) : m_harness(OptionsFor(mode))
    {
        m_started = m_harness.LoadBattle() && m_harness.StepUntilStarted(600);
        Battle::ScriptedPlayer::Options playerOptions;
        playerOptions.spreadMillimetres = 12.0f;
        m_player = std::make_unique<Battle::ScriptedPlayer>(m_harness.backend().input(), playerOptions);
    }
    bool started() const { return m_started; }

    void Frame()
    {
        Battle::BattleBase& battle = *m_harness.battle();
        if (battle.isBattleOver)
            battle.RetryBattle();
        m_player->Tick(battle, m_harness.backend().frameTime());
        m_harness.backend().Step();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

private:
    static Battle::BattleHarness::Options OptionsFor(Core::EGameMode mode)
    {
        Prepare();
        Battle::BattleHarness::Options options;
        options.mode = mode;
        options.difficulty = Core::EDifficulty::Normal;
        options.configuration = ShippedConfiguration();
        return options;
    }

    Battle::BattleHarness m_harness;
    std::unique_ptr<Battle::ScriptedPlayer> m_player;
    bool m_started = false;
};

// One frame of a running 501 game: the mix of swipes, flights, the
// computer's waits and the round-end cinematics.
void BM_BattleFrame(benchmark::State& state)
{
    ScriptedBattle battle(Core::EGameMode::Battle_501);
    if (!battle.started()) {
        state.SkipWithError("the battle did not start");
        return;
    }
    battle.Frames(3000);  // pools and caches warm over a few turns

    long long frames = 0;
    const long long allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        battle.Frame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

// Counts the landings the battle announces.
struct LandingCounter {
    long long landings = 0;
    void OnLanding(Core::ShootResult) { ++landings; }
    auto Listener() { return Ovrant::Common::Signal::funsig<Core::ShootResult>(this, &LandingCounter::OnLanding); }
};

// The frames of a running battle in which a dart lands, in every mode: the
// landing's rules, statistics, score popup, hints, the computer's next wait
// and the round's end all run inside them. Each iteration is one frame; only
// the frames with a landing count towards allocs/landing, whole.
void BM_LandingFrames(benchmark::State& state)
{
    using Ovrant::Common::Signal::GAME_EVT;
    using Ovrant::Common::Signal::SignalMgr;
    ScriptedBattle battle(static_cast<Core::EGameMode>(state.range(0)));
    if (!battle.started()) {
        state.SkipWithError("the battle did not start");
        return;
    }
    battle.Frames(6000);  // pools and caches warm over a few matches

    LandingCounter counter;
    SignalMgr::instance().Subscribe(GAME_EVT::ON_DART_SHOOT_TARGET, counter.Listener());
    long long landingAllocations = 0;
    for (auto _ : state) {
        const long long landingsBefore = counter.landings;
        const long long allocationsBefore = bench::AllocationCount();
        battle.Frame();
        if (counter.landings != landingsBefore)
            landingAllocations += bench::AllocationCount() - allocationsBefore;
    }
    SignalMgr::instance().Unsubscribe(GAME_EVT::ON_DART_SHOOT_TARGET, counter.Listener());
    state.counters["landings"] = static_cast<double>(counter.landings);
    state.counters["allocs/landing"] =
        counter.landings > 0 ? static_cast<double>(landingAllocations) / static_cast<double>(counter.landings) : 0.0;
}
BENCHMARK(BM_LandingFrames)->Apply(EveryMode)->Iterations(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
