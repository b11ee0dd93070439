// darts-tool checkout SCORE DART_INDEX: every candidate finish of the
// double-out search in its enumeration order (one-dart, two-dart, then
// three-dart finishes), each from DART_INDEX on in throwing order.

#include <cstdlib>

#include "darts/battle/checkout_search.h"
#include "tool_command.h"
#include "tool_commands.h"

namespace DartsTool {

using namespace Ovrant::Darts::GameLogic;

namespace {

// A whole decimal number, nothing before or after it.
long ParseWhole(const std::string& text, const char* fieldName)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // strtol leaves end at the first character it did not use: "12x" stops at the x and "abc" at
    // its start, both refused. Empty text stops at the terminator just as a good number does,
    // hence its own test.
    if (text.empty() || end == nullptr || *end != '\0')
        throw UsageError(std::string(fieldName) + " must be a whole number");
    return value;
}

// length has to match the list the plan came from, as the plan is not asked how many darts it
// holds. With CurIndex 1 and length 2, entries 1 and 2 of remainZones are written.
nlohmann::json PlanJson(const Battle::AvailableZone& plan, int length)
{
    nlohmann::json zones = nlohmann::json::array();
    for (int i = plan.CurIndex; i < plan.CurIndex + length; ++i)
        zones.push_back({{"number", static_cast<int>(plan.remainZones[i].scoreZone)},
                         {"times", Core::ToString(plan.remainZones[i].timesZone)}});
    return zones;
}

}  // namespace

int RunCheckout(const std::vector<std::string>& args)
{
    const ToolArgs options(args, {}, {});
    if (options.positional().size() != 2)
        throw UsageError("expects SCORE and DART_INDEX");
    const long score = ParseWhole(options.positional()[0], "SCORE");
    const long dartIndex = ParseWhole(options.positional()[1], "DART_INDEX");
    // Checked while still a long, before the cast to int32_t could change the value. A number too
    // big for strtol comes back clamped to the limit of long and is refused here too.
    if (score < 0 || score > 1000)
        throw UsageError("SCORE must lie between 0 and 1000");
    if (dartIndex < 0 || dartIndex > 2)
        throw UsageError("DART_INDEX must be 0, 1 or 2");

    // The three lists are read from this object, so Enumerate has to run before them.
    Battle::CheckoutSearch search(Battle::BuildDartAllScores());
    search.Enumerate(static_cast<int32_t>(score), static_cast<int32_t>(dartIndex));

    // All finishes go into one flat array, shortest first. The counts printed beside it mark the
    // borders: with oneDart 1 and twoDart 4, plan 0 is the one-dart finish and plans 1 to 4 take
    // two darts.
    nlohmann::json plans = nlohmann::json::array();
    for (const Battle::AvailableZone& plan : search.oneDart())
        plans.push_back(PlanJson(plan, 1));
    for (const Battle::AvailableZone& plan : search.twoDart())
        plans.push_back(PlanJson(plan, 2));
    for (const Battle::AvailableZone& plan : search.threeDart())
        plans.push_back(PlanJson(plan, 3));

    PrintAnswer({{"plans", plans},
                 {"oneDart", search.oneDart().size()},
                 {"twoDart", search.twoDart().size()},
                 {"threeDart", search.threeDart().size()}});
    return 0;
}

}  // namespace DartsTool
