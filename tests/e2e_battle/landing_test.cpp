// What the player sees is what is scored: a swipe through the real battle
// (touch, gesture, flight, board) leaves the dart standing where the board
// scored it, in every ring, near the ring wires and off the face.

#include "battle_fixture.h"
#include "darts/battle/dart.h"
#include "darts/battle/dart_target.h"
#include "darts/battle/game_util.h"
#include "darts/core/game_enums.h"
#include "engine/core/transform.h"

namespace e2e_battle {
namespace {

struct AimCase {
    const char* name;
    float angle;   // degrees clockwise from the top, as the thrower sees it
    float radius;  // metres from the bull
};

// Where the flown dart goes into the plane of the face, along its own axis:
// the point the player sees it stick in.
glm::vec3 EntryPoint(const Battle::Dart& dart, const Battle::BoardFrame& board)
{
    const engine::Transform* t = dart.transform();
    const glm::vec3 normal = board.ShootForwardDirection();
    const glm::vec3 axis = t->forward();
    const float depth = glm::dot(t->position() - board.center, normal);
    return t->position() - axis * (depth / glm::dot(axis, normal));
}

class LandingTest : public BattleTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(LandingTest, TheDartStandsWhereTheBoardScoredIt)
{
    const AimCase& c = GetParam();
    Start(Core::EGameMode::Practice, Core::EDifficulty::Easy);
    player->SetAimChooser([&c](const Battle::BattleBase& battle) {
        return Battle::GameUtil::PointOnBoard(battle.dartTarget->Frame(), c.angle, c.radius);
    });
    ASSERT_TRUE(PlayUntil([&] { return !landings.empty(); }, 600)) << "no landing";
    ASSERT_EQ(battle()->playerUsedDartList.size(), 1u);
    const Battle::Dart& dart = *battle()->playerUsedDartList.back();
    const Battle::BoardFrame board = battle()->dartTarget->Frame();
    const Core::ShootResult scored = landings.front().result;

    const Core::ShootResult seen = Battle::GameUtil::ClassifyLanding(board, EntryPoint(dart, board));
    EXPECT_EQ(Core::ToString(seen.zone), Core::ToString(scored.zone)) << "the dart stands in another ring";
    EXPECT_EQ(seen.score, scored.score) << "the dart stands in another segment";
    // The aim was met: the table covers the rings it names.
    const glm::vec3 aim = player->lastAimPoint();
    const Core::ShootResult aimed = Battle::GameUtil::ClassifyLanding(board, aim);
    EXPECT_EQ(Core::ToString(scored.zone), Core::ToString(aimed.zone));
    EXPECT_EQ(scored.score, aimed.score);
}

// Near a wire the aim lies 2 mm from it, more than the border adjustment
// moves and less than a dart falling short of its planned arc would.
INSTANTIATE_TEST_SUITE_P(
    Aims, LandingTest,
    ::testing::Values(AimCase{"Bullseye", 0.0f, 0.0f}, AimCase{"OuterBullOnTheRight", 90.0f, 0.011f},
                      AimCase{"InnerSingle20", 0.0f, 0.05f}, AimCase{"Treble20", 0.0f, 0.0997f},
                      AimCase{"OuterSingle3", 180.0f, 0.13f}, AimCase{"Double3", 180.0f, 0.1629f},
                      AimCase{"Double3InsideItsOuterWire", 180.0f, 0.1649f},
                      AimCase{"Treble3InsideItsOuterWire", 180.0f, 0.1017f},
                      AimCase{"Treble20OutsideItsInnerWire", 0.0f, 0.0977f},
                      AimCase{"NumberRingAbove20OutsideTheDoubleWire", 0.0f, 0.1689f},
                      AimCase{"Double11InsideItsOuterWire", 270.0f, 0.1649f},
                      AimCase{"NumberRingBelow3", 180.0f, 0.2f}, AimCase{"OffTheFaceBelow", 180.0f, 0.26f},
                      AimCase{"OffTheFaceOnTheRight", 90.0f, 0.25f}, AimCase{"HighAboveTheBoard", 0.0f, 0.42f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e_battle
