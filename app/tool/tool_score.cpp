// darts-tool score X Y [--scale S]: the ring, segment and points of a point
// on the board face, X to the thrower's right and Y up from the bull, metres.

#include "darts/battle/game_util.h"
#include "tool_command.h"
#include "tool_commands.h"

namespace DartsTool {

using namespace Ovrant::Darts::GameLogic;

int RunScore(const std::vector<std::string>& args)
{
    const ToolArgs options(args, {"scale"}, {});
    if (options.positional().size() != 2)
        throw UsageError("expects the two coordinates X and Y");
    const float x = ParseNumber(options.positional()[0], "X");
    const float y = ParseNumber(options.positional()[1], "Y");
    const float scale = options.NumberOr("scale", 1.0f);
    if (!(scale > 0.0f))
        throw UsageError("--scale must be above 0");

    // The board faces the thrower, so the thrower's right is world +x.
    const Battle::BoardFrame board = Battle::BoardFrame::Facing(glm::vec3(0.0f), scale);
    const Core::ShootResult result = Battle::GameUtil::ClassifyLanding(board, glm::vec3(x, y, 0.0f));
    PrintAnswer({{"zone", Core::ToString(result.zone)}, {"score", result.score}, {"final", result.FinalScore()}});
    return 0;
}

}  // namespace DartsTool
