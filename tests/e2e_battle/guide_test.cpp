// The first-throw guide: a hand, not a plain block, whose fingertip swipes up
// the screen and starts over, until the player throws.

#include <vector>

#include "engine/core/rect_transform.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "tests/e2e_battle/battle_fixture.h"

namespace e2e_battle {
namespace {

engine::Color PixelAt(const engine::Texture& texture, float u, float v) {
  return texture.GetPixel(static_cast<int>(u * (texture.width() - 1)), static_cast<int>(v * (texture.height() - 1)));
}

TEST_F(BattleTest, TheFirstThrowGuideShowsAHandThatSwipesUp)
{
    Start(Core::EGameMode::Practice, Core::EDifficulty::Easy);
    ASSERT_TRUE(profile()->FirstShoot());
    ASSERT_TRUE(setup()->guideShown());
    engine::Image* hand = setup()->finger.get();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->sprite && hand->sprite->texture) << "a picture, not a plain rectangle";

    // A silhouette: the fingertip at the top middle is opaque skin (warm,
    // not white), the top corners beside the raised finger are clear.
    const engine::Texture& picture = *hand->sprite->texture;
    const engine::Vec2 pivot = hand->rectTransform()->pivot();
    const engine::Color tip = PixelAt(picture, pivot.x, pivot.y - 0.03f);
    EXPECT_GT(tip.a, 0.95f);
    EXPECT_GT(tip.r, tip.b + 0.2f) << "skin, not white";
    EXPECT_LT(PixelAt(picture, 0.05f, 0.95f).a, 0.05f);
    EXPECT_LT(PixelAt(picture, 0.95f, 0.95f).a, 0.05f);
    int clear = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            clear += picture.GetPixel(x, y).a < 0.05f ? 1 : 0;
    EXPECT_GT(clear, picture.width() * picture.height() / 4);

    // The fingertip rests 1 s, rises 600 units over fingerDuration, rests
    // 1 s more, and starts again from where it began.
    engine::RectTransform* rect = hand->rectTransform();
    const float start = rect->anchoredPosition().y;
    const float swipe = setup()->fingerDuration;
    Idle(0.9f);
    EXPECT_NEAR(rect->anchoredPosition().y, start, 1.0f);
    Idle(0.1f + swipe + 0.05f);
    EXPECT_NEAR(rect->anchoredPosition().y, start + 600.0f, 1.0f);
    Idle(1.0f);
    EXPECT_NEAR(rect->anchoredPosition().y, start, 20.0f) << "the next swipe starts at the bottom again";
}

}  // namespace
}  // namespace e2e_battle
