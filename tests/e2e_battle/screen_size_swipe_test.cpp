// A swipe over the same part of the screen throws the same dart on every
// screen: the gesture is measured in pixels of a 1920-high screen, so a
// small window, a 1080p phone and a 1440p one land it on the same spot.

#include <glm/geometric.hpp>

#include "battle_fixture.h"
#include "engine/platform/headless/touch_script.h"

namespace e2e_battle {
namespace {

struct ScreenSize {
    int width;
    int height;
};

class ScreenSizeSwipeTest : public BattleTest {
protected:
    // Lands one swipe given in fractions of the screen height from the
    // bottom centre: from `startY` up by `lengthY` over `frames` moved frames.
    glm::vec3 LandingOf(ScreenSize screen, float startY, float lengthY, int frames)
    {
        screenWidth = screen.width;
        screenHeight = screen.height;
        Start(Core::EGameMode::Practice, Core::EDifficulty::Easy);
        const float h = static_cast<float>(screen.height);
        const engine::Vec2 from(screen.width * 0.5f, startY * h);
        engine::Swipe(harness->backend(), from, from + engine::Vec2(0.0f, lengthY * h), frames, 2);
        EXPECT_EQ(battle()->playerUsedDartList.size(), 1u) << screen.width << "x" << screen.height;
        harness->backend().StepUntil([this] { return !landings.empty(); }, 600);
        EXPECT_EQ(landings.size(), 1u) << screen.width << "x" << screen.height;
        const glm::vec3 landing = landings.empty() ? glm::vec3(0.0f) : landings.front().result.shootPos;
        // Ready for the next screen.
        TearDown();
        subscribed = false;
        landings.clear();
        return landing;
    }
};

// A phone-paced flick (a tenth of the screen in a tenth of a second) and a
// slow push, on the default window, a 1080p phone and a 9:20 1440p one.
TEST_F(ScreenSizeSwipeTest, OneRelativeSwipeLandsOnTheSameSpotOnEveryScreen)
{
    const ScreenSize screens[] = {{540, 960}, {1080, 1920}, {1440, 3200}};
    const struct {
        float startY, lengthY;
        int frames;
    } swipes[] = {{0.3f, 0.1f, 6}, {0.25f, 0.05f, 20}};
    for (const auto& swipe : swipes) {
        const glm::vec3 reference = LandingOf(screens[1], swipe.startY, swipe.lengthY, swipe.frames);
        for (const ScreenSize& screen : screens) {
            const glm::vec3 landing = LandingOf(screen, swipe.startY, swipe.lengthY, swipe.frames);
            EXPECT_LT(glm::distance(landing, reference), 0.002f)
                << screen.width << "x" << screen.height << " lands " << glm::distance(landing, reference) * 100.0f
                << " cm from where the 1080x1920 swipe of " << swipe.lengthY << " over " << swipe.frames
                << " frames lands";
        }
    }
}

}  // namespace
}  // namespace e2e_battle
