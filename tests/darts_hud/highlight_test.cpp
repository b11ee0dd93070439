/*
 * Checks the overlays that light up zones of the dart board, using the board's own scoring as the
 * measure: points on an overlay are classified as if darts had landed there. The fixture sets up a
 * turned board away from the origin and a highlight control built from its radii. A request takes
 * overlays from a pool, or clones a template when none is free, then places them and starts a
 * pulse on their alpha. Hiding ends the pulses and returns the overlays to the pool, so the tests
 * follow both the shown list and the clone count.
 */
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "darts/battle/dart_target.h"
#include "darts/battle/game_util.h"
#include "darts/ui/highlight_control.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "hud_fixture.h"

using namespace Ovrant::Darts::GameLogic;
using Battle::DartTarget;
using Core::EScoreZone;
using Core::ETargetZone;
using Core::ETimesZone;
using Core::TargetZone;
using UI::HighlightControl;

namespace {

// The cast accepts any number, which lets tests ask for the bull as 25 and for 0 or 21, which are
// not on the board.
TargetZone Zone(int number, ETimesZone times) { return {static_cast<EScoreZone>(number), times}; }

class HighlightTest : public HudTest {
protected:
    void SetUp() override
    {
        engine::GameObject* boardObject = engine::GameObject::Create("DartBoard");
        // Away from the origin, so an overlay placed without regard to the board's position would
        // be scored wrongly.
        boardObject->transform()->set_position({0.3f, 1.73f, 2.37f});
        // Facing the thrower, who stands on -z, as the battle scene sets it.
        boardObject->transform()->set_rotation(engine::math::Euler(0.0f, 180.0f, 0.0f));
        board = boardObject->AddComponent<DartTarget>();
        // Overlays and scoring work from the same radii, so their ring borders can be compared.
        control = UI::BuildHighlightControl(board->transform(), board->Radii());
    }

    engine::MeshRenderer* Shown(size_t index) const
    {
        // The list holds a more general type. The cast gives null for an overlay that is not a
        // mesh, and at() throws when the index is past the shown ones.
        return dynamic_cast<engine::MeshRenderer*>(control->shownImages().at(index).get());
    }

    // Where the board scores each triangle of an overlay.
    std::vector<Core::ShootResult> ScoreTriangles(const engine::MeshRenderer& overlay) const
    {
        const engine::Mesh& mesh = *overlay.mesh;
        std::vector<Core::ShootResult> results;
        // Three indices make one triangle; the bound t + 2 keeps the reads inside the list.
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            // The centroid lies inside the triangle, away from its edges, where rounding could tip
            // the result into a neighbouring zone.
            const engine::Vec3 centroid = (mesh.vertices[mesh.indices[t]].position +
                                           mesh.vertices[mesh.indices[t + 1]].position +
                                           mesh.vertices[mesh.indices[t + 2]].position) /
                                          3.0f;
            // The path runs from overlay space to world space and onto the board plane, so a wrong
            // turn or position of the overlay shows up as a wrong score.
            const engine::Vec3 world = overlay.transform()->TransformPoint(centroid);
            results.push_back(Battle::GameUtil::ClassifyLanding(board->Frame(), board->ProjectOnTargetPlane(world)));
        }
        return results;
    }

    // The overlay's middle as the thrower sees it: x to the right, y up.
    engine::Vec2 Middle(const engine::MeshRenderer& overlay) const
    {
        // Bounds are taken in the mesh's own axes and the centre is turned afterwards. An upright
        // box round an already turned slice could have its centre off the slice's axis.
        const engine::Vec3 local = overlay.mesh->ComputeBounds().center();
        const engine::Vec3 offset = overlay.transform()->TransformPoint(local) - board->transform()->position();
        return {offset.x, offset.y};
    }

    float Alpha(size_t index) const { return HighlightControl::OverlayColor(Shown(index)).a; }

    DartTarget* board = nullptr;
    HighlightControl* control = nullptr;
};

// Tells whether a landing ring belongs to the requested part of a number. Single takes in two
// rings, inside and outside the triple ring. The default serves All and accepts the four numbered
// rings, so a bull or a miss is a mismatch in every case.
bool RingMatches(ETimesZone times, ETargetZone zone)
{
    switch (times) {
    case ETimesZone::Single: return zone == ETargetZone::InnerZone || zone == ETargetZone::OutterZone;
    case ETimesZone::Double: return zone == ETargetZone::DoubleZone;
    case ETimesZone::Tripple: return zone == ETargetZone::TrippleZone;
    default:
        return zone == ETargetZone::InnerZone || zone == ETargetZone::OutterZone || zone == ETargetZone::DoubleZone ||
               zone == ETargetZone::TrippleZone;
    }
}

TEST_F(HighlightTest, EveryNumberedZoneCoversExactlyThatZoneOfTheBoard)
{
    for (int number = 1; number <= 20; ++number) {
        for (ETimesZone times : {ETimesZone::Single, ETimesZone::Double, ETimesZone::Tripple, ETimesZone::All}) {
            control->HighlightZone(Zone(number, times), *board);
            ASSERT_EQ(control->shownImages().size(), 1u);
            const engine::MeshRenderer* overlay = Shown(0);
            ASSERT_NE(overlay, nullptr);
            EXPECT_TRUE(overlay->gameObject()->activeInHierarchy());
            for (const Core::ShootResult& hit : ScoreTriangles(*overlay)) {
                EXPECT_EQ(hit.score, number) << Zone(number, times).ToString();
                EXPECT_TRUE(RingMatches(times, hit.zone)) << Zone(number, times).ToString() << " " << hit.ToString();
            }
            // Hiding after each request keeps the shown list at one entry, so Shown(0) is the
            // overlay of the current zone.
            control->HideHightlight();
        }
    }
}

TEST_F(HighlightTest, NumbersTurnClockwiseFromTheTop)
{
    struct Case {
        int number;
        ETimesZone times;
        engine::Vec2 direction;  // as the thrower sees it
    };
    // In board order 3 has index 10 and 6 has index 5. At 18 degrees a step they lie 180 and 90
    // degrees clockwise from 20, which gives straight down and straight right.
    const std::array<Case, 3> cases = {{{20, ETimesZone::Double, {0.0f, 1.0f}},
                                        {3, ETimesZone::Double, {0.0f, -1.0f}},
                                        {6, ETimesZone::Tripple, {1.0f, 0.0f}}}};
    for (const Case& c : cases) {
        control->HighlightZone(Zone(c.number, c.times), *board);
        // Normalizing removes the distance from the centre, which differs between the double and
        // triple rings.
        const engine::Vec2 middle = glm::normalize(Middle(*Shown(0)));
        EXPECT_NEAR(middle.x, c.direction.x, 1e-3f) << c.number;
        EXPECT_NEAR(middle.y, c.direction.y, 1e-3f) << c.number;
        control->HideHightlight();
    }
}

TEST_F(HighlightTest, WholeBullLightsBothBullRingsUnturned)
{
    control->HighlightZone(Zone(25, ETimesZone::All), *board);
    // The whole bull has no overlay of its own; it is made up of the outer and the inner one, in
    // that order.
    ASSERT_EQ(control->shownImages().size(), 2u);
    EXPECT_EQ(Shown(0)->gameObject()->name(), HighlightControl::SINGLE_BULLSEYE);
    EXPECT_EQ(Shown(1)->gameObject()->name(), HighlightControl::BULLSEYE);
    const std::array<ETargetZone, 2> rings = {ETargetZone::SingleBull, ETargetZone::Bullseye};
    for (size_t i = 0; i < 2; ++i) {
        // What is left after taking out the board's rotation is the overlay's own turn. No turn
        // means w is 1 or -1, since a quaternion and its negative are the same rotation, hence the
        // abs.
        const engine::Quat turn = Shown(i)->transform()->rotation() * glm::inverse(board->transform()->rotation());
        EXPECT_NEAR(std::abs(turn.w), 1.0f, 1e-5f) << i;
        for (const Core::ShootResult& hit : ScoreTriangles(*Shown(i)))
            EXPECT_EQ(hit.zone, rings[i]) << hit.ToString();
    }
    control->HideHightlight();
    // For the bull, Single means the outer ring and Double the inner one.
    for (auto [times, name] : {std::pair{ETimesZone::Single, HighlightControl::SINGLE_BULLSEYE},
                               std::pair{ETimesZone::Double, HighlightControl::BULLSEYE}}) {
        control->HighlightZone(Zone(25, times), *board);
        ASSERT_EQ(control->shownImages().size(), 1u);
        EXPECT_EQ(Shown(0)->gameObject()->name(), name);
        control->HideHightlight();
    }
}

TEST_F(HighlightTest, HiddenOverlaysAreReusedBeforeAnyNewClone)
{
    // The Cricket hint: six numbers and the bull at once.
    for (int number = 15; number <= 20; ++number)
        control->HighlightZone(Zone(number, ETimesZone::All), *board);
    control->HighlightZone(Zone(25, ETimesZone::All), *board);
    // Six numbers with one overlay each and two for the bull make 8.
    EXPECT_EQ(control->shownImages().size(), 8u);
    EXPECT_EQ(control->cloneCount(), 8);
    // Collected before hiding, which empties the shown list.
    std::vector<engine::GameObject*> overlays;
    for (const auto& shown : control->shownImages())
        overlays.push_back(shown->gameObject());

    control->HideHightlight();
    EXPECT_TRUE(control->shownImages().empty());
    for (engine::GameObject* overlay : overlays)
        EXPECT_FALSE(overlay->activeSelf());

    // Pools go by kind of overlay, not by number: any of the six whole-number clones can serve 19,
    // and the inner bull made for the whole bull serves Double.
    control->HighlightZone(Zone(19, ETimesZone::All), *board);
    control->HighlightZone(Zone(25, ETimesZone::Double), *board);
    EXPECT_EQ(control->cloneCount(), 8);
    for (const auto& shown : control->shownImages()) {
        EXPECT_TRUE(shown->gameObject()->activeSelf());
        EXPECT_NE(std::find(overlays.begin(), overlays.end(), shown->gameObject()), overlays.end());
    }
    // A kind never seen before still gets its first clone.
    control->HighlightZone(Zone(19, ETimesZone::Tripple), *board);
    EXPECT_EQ(control->cloneCount(), 9);
}

TEST_F(HighlightTest, ShownOverlayPulsesBetweenOpaqueAndHalfUntilHidden)
{
    // The pulse falls for one second and rises for one second. The half-second steps below meet it
    // on the way down, at its lowest, on the way up and opaque again.
    control->HighlightZone(Zone(20, ETimesZone::Tripple), *board);
    const engine::Color start = HighlightControl::OverlayColor(Shown(0));
    EXPECT_EQ(start, control->fadeColor);
    EXPECT_FLOAT_EQ(start.a, 1.0f);

    Advance(0.5f);
    EXPECT_LT(Alpha(0), 1.0f);
    EXPECT_GT(Alpha(0), control->fadeAlpha);
    Advance(0.5f);
    EXPECT_NEAR(Alpha(0), control->fadeAlpha, 1e-3f);
    Advance(0.5f);
    EXPECT_GT(Alpha(0), control->fadeAlpha);
    Advance(0.5f);
    EXPECT_NEAR(Alpha(0), 1.0f, 1e-3f);
    const engine::Color now = HighlightControl::OverlayColor(Shown(0));
    // The conversion drops alpha: the pulse must leave the other three channels as they are.
    EXPECT_EQ(engine::Vec3(now), engine::Vec3(control->fadeColor));

    // Stops partway through the next fall, so the alpha is at neither end when the overlay is
    // hidden.
    Advance(0.3f);
    // The pointer is kept because Shown(0) has no entry to return once the list is empty.
    engine::MeshRenderer* overlay = Shown(0);
    const float stopped = HighlightControl::OverlayColor(overlay).a;
    control->HideHightlight();
    Advance(0.5f);
    EXPECT_FLOAT_EQ(HighlightControl::OverlayColor(overlay).a, stopped);

    // Shown again from the pool, it starts opaque.
    control->HighlightZone(Zone(20, ETimesZone::Tripple), *board);
    // The same object comes back, and its alpha is reset to 1 instead of going on from the stopped
    // value.
    EXPECT_EQ(Shown(0), overlay);
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);
}

TEST_F(HighlightTest, ZoneOffTheBoardShowsNothing)
{
    engine::LogCapture log;
    // 0 and 21 are the nearest numbers outside 1 to 20. Each is refused with one error, before a
    // clone is made.
    control->HighlightZone(Zone(0, ETimesZone::Single), *board);
    control->HighlightZone(Zone(21, ETimesZone::All), *board);
    EXPECT_TRUE(control->shownImages().empty());
    EXPECT_EQ(control->cloneCount(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(HighlightTest, GraphicOverlaysPulseTheirOwnColour)
{
    // Scenes may lay the templates out as UI graphics instead of meshes.
    engine::GameObject* templateObject = engine::GameObject::CreateUI("DoubleTemplate", control->transform());
    auto* image = templateObject->AddComponent<engine::Image>();
    // The template stays inactive; what appears on the board is a clone of it.
    templateObject->SetActive(false);
    control->doubleZoneImg = image;
    control->HighlightZone(Zone(20, ETimesZone::Double), *board);
    auto* shown = dynamic_cast<engine::Image*>(control->shownImages().at(0).get());
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, image);
    EXPECT_EQ(shown->color(), control->fadeColor);
    Advance(1.0f);
    EXPECT_NEAR(shown->color().a, control->fadeAlpha, 1e-3f);
    // The pulse writes to the clone alone. If the template's alpha changed as well, later clones
    // would start from a faded colour.
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
}

TEST_F(HighlightTest, PrewarmMakesTheCricketHintAheadAndShowsNothing)
{
    control->Prewarm();
    // The total is not fixed here; what counts is that neither a second prewarm nor play raises
    // it.
    const int made = control->cloneCount();
    EXPECT_TRUE(control->shownImages().empty());
    control->Prewarm();
    EXPECT_EQ(control->cloneCount(), made) << "a second prewarm reuses the pools";

    // The most a match shows at once: the Cricket hint, then a finish hint.
    for (int round = 0; round < 2; ++round) {
        for (int number = 15; number <= 20; ++number)
            control->HighlightZone(Zone(number, ETimesZone::All), *board);
        control->HighlightZone(Zone(25, ETimesZone::All), *board);
        // The second round repeats the same load after hiding, so it also shows that overlays
        // return to their pools.
        ASSERT_EQ(control->shownImages().size(), 8u);
        control->HideHightlight();
        for (ETimesZone times : {ETimesZone::Tripple, ETimesZone::Double, ETimesZone::Single}) {
            control->HighlightZone(Zone(20, times), *board);
            // Finish hints appear one at a time, so one overlay of each kind is enough.
            control->HideHightlight();
        }
    }
    EXPECT_EQ(control->cloneCount(), made);
}

TEST_F(HighlightTest, APulseStopsWithoutTouchingAnOverlayThatWasDestroyed)
{
    control->HighlightZone(Zone(20, ETimesZone::Double), *board);
    control->HighlightZone(Zone(19, ETimesZone::Double), *board);
    // Fetched while both overlays exist, so it does not depend on the list after the first one is
    // gone.
    engine::MeshRenderer* kept = Shown(1);
    // The object is gone before the next frame, so its pulse meets a missing target on its next
    // step.
    engine::DestroyImmediate(Shown(0)->gameObject());
    const float alphaBefore = kept->sharedMaterial->color.a;
    Frames(5);
    EXPECT_NE(kept->sharedMaterial->color.a, alphaBefore) << "the other overlay still pulses";
    // The pulses share this id and Kill returns how many it ended. One means that the destroyed
    // overlay's pulse had already ended by itself.
    EXPECT_EQ(engine::TweenManager::Default().Kill(HighlightControl::FADE_STRING), 1);
}

}  // namespace
