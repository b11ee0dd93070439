// Simulated matches per second for each rule set, the cost of one headless
// battle frame, and the heap allocations those make.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "common/game_log.h"
#include "content/scenes/battle_scene.h"
#include "darts/battle/battle_base.h"
#include "darts/battle/battle_harness.h"
#include "darts/battle/match_simulator.h"
#include "darts/battle/scripted_player.h"
#include "darts/core/game_configuration_loader.h"
#include "engine/core/runtime.h"

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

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
    const long long allocationsBefore = g_allocations.load();
    for (auto _ : state)
        simulator.PlayMatch();
    const Battle::SimulationReport& after = simulator.report();
    const double matches = static_cast<double>(after.matches - before.matches);
    state.SetItemsProcessed(static_cast<int64_t>(matches));
    state.counters["matches/s"] = benchmark::Counter(matches, benchmark::Counter::kIsRate);
    state.counters["frames/match"] = static_cast<double>(after.frames - before.frames) / matches;
    state.counters["darts/match"] = static_cast<double>(after.darts - before.darts) / matches;
    state.counters["allocs/dart"] =
        static_cast<double>(g_allocations.load() - allocationsBefore) / static_cast<double>(after.darts - before.darts);
}
BENCHMARK(BM_SimulateMatch)
    ->Arg(static_cast<int>(Core::EGameMode::Battle_301))
    ->Arg(static_cast<int>(Core::EGameMode::Battle_501))
    ->Arg(static_cast<int>(Core::EGameMode::CountUp))
    ->Arg(static_cast<int>(Core::EGameMode::Criket))
    ->Arg(static_cast<int>(Core::EGameMode::AroundTheClock))
    ->ArgName("mode")
    ->Unit(benchmark::kMicrosecond);

// One frame of a running 501 game at the phone's frame rate, the scripted
// player throwing whenever it may: the mix of swipes, flights, the
// computer's waits and the round-end cinematics.
void BM_BattleFrame(benchmark::State& state)
{
    Prepare();
    Battle::BattleHarness::Options options;
    options.mode = Core::EGameMode::Battle_501;
    options.difficulty = Core::EDifficulty::Normal;
    options.configuration = ShippedConfiguration();
    Battle::BattleHarness harness(options);
    if (!harness.LoadBattle() || !harness.StepUntilStarted(600)) {
        state.SkipWithError("the battle did not start");
        return;
    }
    Battle::ScriptedPlayer::Options playerOptions;
    playerOptions.spreadMillimetres = 12.0f;
    Battle::ScriptedPlayer player(harness.backend().input(), playerOptions);
    Battle::BattleBase* battle = harness.battle();
    const float frameTime = harness.backend().frameTime();
    // Warm up pools and caches over a few turns first.
    for (int i = 0; i < 3000; ++i) {
        player.Tick(*battle, frameTime);
        harness.backend().Step();
    }

    long long frames = 0;
    const long long allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        if (battle->isBattleOver)
            battle->RetryBattle();
        player.Tick(*battle, frameTime);
        harness.backend().Step();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - allocationsBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
