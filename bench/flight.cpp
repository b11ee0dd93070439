// The shot's hot paths: planning a throw, flying it at the 0.001 s step,
// and scoring a landing. Each must stay allocation-free for the simulator.

#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "darts/battle/dart.h"
#include "darts/battle/game_util.h"
#include "darts/core/game_configuration.h"

namespace {

using namespace Ovrant::Darts::GameLogic;

// Reports the allocations made from construction to the end of the loop, per iteration.
class ScopedAllocationReport {
public:
    // Begins counting at construction, so each benchmark declares this object after its
    // configuration and board, just before the loop, to keep their setup out of the figure.
    explicit ScopedAllocationReport(benchmark::State& state) : m_state(state) { m_counter.Begin(); }
    // Reports when the benchmark function returns, so the state it refers to must still be alive;
    // here that is the function's own parameter.
    ~ScopedAllocationReport() { m_counter.Report(m_state); }

private:
    benchmark::State& m_state;
    bench::AllocationCounter m_counter;
};

// An upward swipe of 960 units in 0.8727 s; `drift` moves only the end point sideways, so a drift
// of 40 goes from x 500 to 540.
Core::ShootParameters MiddleSwipe(float drift)
{
    Core::ShootParameters swipe;
    swipe.accumulateTime = 0.8727f;
    swipe.startTouchPosY = 100.0f;
    swipe.endTouchPosY = 1060.0f;
    swipe.startTouchPosX = 500.0f;
    swipe.endTouchPosX = 500.0f + drift;
    return swipe;
}

void BM_PlanPlayerThrow(benchmark::State& state)
{
    const Core::GameConfiguration config;
    const Battle::BoardFrame board = Battle::BoardFrame::Facing();
    float drift = 0.0f;
    const ScopedAllocationReport allocations(state);
    for (auto _ : state) {
        // Sweeps the drift up by 1 and wraps after 151 to -150, so successive throws differ and
        // the swipe ends between x 350 and 651.
        drift = drift > 150.0f ? -150.0f : drift + 1.0f;
        const Battle::DartFlightPlan plan =
            Battle::PlanPlayerThrow(config, board, glm::vec3(0.05f, -0.3f, -2.0f), MiddleSwipe(drift), 1920.0f, 0.1f);
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(BM_PlanPlayerThrow);

void BM_PlanAndFlyOneThrow(benchmark::State& state)
{
    const Core::GameConfiguration config;
    const Battle::BoardFrame board = Battle::BoardFrame::Facing();
    int64_t steps = 0;
    const ScopedAllocationReport allocations(state);
    for (auto _ : state) {
        const Battle::DartFlightPlan plan =
            Battle::PlanPlayerThrow(config, board, glm::vec3(0.05f, -0.3f, -2.0f), MiddleSwipe(40.0f), 1920.0f, 0.1f);
        Battle::DartFlightState flight = Battle::DartFlightState::Launch(plan, 315.0f, 0.0f, config.dartReadyScale);
        // The call that ends the flight is not counted: a flight finished on its 500th call adds
        // 499.
        while (!Battle::StepDartFlight(flight, plan, config.gravity, 360.0f, config.dartReadyScale, 0.001f))
            ++steps;
        benchmark::DoNotOptimize(flight);
    }
    // Divides the total by the iterations; each one flies the same throw, so the average describes
    // a single flight.
    state.counters["steps/throw"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlanAndFlyOneThrow);

void BM_ClassifyLanding(benchmark::State& state)
{
    const Battle::BoardFrame board = Battle::BoardFrame::Facing();
    float angle = 0.0f;
    const ScopedAllocationReport allocations(state);
    for (auto _ : state) {
        angle += 0.37f;
        // The last argument runs from 0.02 to 0.1699 as the whole part of the angle cycles through
        // 0 to 1499; an angle of 100.27 gives 0.03.
        const glm::vec3 point = Battle::GameUtil::PointOnBoard(board, angle, 0.02f + 0.0001f * (static_cast<int>(angle) % 1500));
        benchmark::DoNotOptimize(Battle::GameUtil::ClassifyLanding(board, point));
    }
}
BENCHMARK(BM_ClassifyLanding);

}  // namespace
