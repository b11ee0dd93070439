/*
 * Slides the loading window in and out while a row of images marches across it in an endless tween
 * sequence. The march is built once from positions recorded on awake and restarted on later
 * initializations. Whether a native advertisement is available is decided once before entering,
 * and that answer steers the logo, the advertisement and the banner until the window leaves.
 */
#include "darts/ui/screens/loading_ui_scene.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "platform/native_ad_rect.h"
#include "platform/sdk_manager.h"

namespace Ovrant::Darts::GameLogic::UI {

using Ovrant::Common::SDKManager;

namespace {

engine::RectTransform* RectOf(const engine::Ref<engine::Image>& image)
{
    return image ? image->rectTransform() : nullptr;
}

void SetShown(const engine::Ref<engine::Image>& image, bool shown)
{
    if (image)
        image->gameObject()->SetActive(shown);
}

}  // namespace

void LoadingUIScene::OnAwake()
{
    ImgAnchorPos.clear();
    // A missing image records a zero position, so that indices here match those of loadingImgs.
    // The first image's height becomes the height of both ends of the march.
    for (const auto& image : loadingImgs)
        ImgAnchorPos.push_back(RectOf(image) ? RectOf(image)->anchoredPosition() : engine::Vec2(0.0f));
    const float rowY = ImgAnchorPos.empty() ? 0.0f : ImgAnchorPos.front().y;
    startPos = engine::Vec2(startPosX, rowY);
    endPos = engine::Vec2(endPosX, rowY);
    RecordSlidePositions();
}

float LoadingUIScene::MarchLoopDuration() const
{
    // Must agree with the timing in BuildMarch. Five images at the default 0.2 s delay and 0.5 s
    // duration give 1.0 + 2 * 4 * 0.2 = 2.6 s.
    const float gaps = loadingImgs.empty() ? 0.0f : static_cast<float>(loadingImgs.size() - 1);
    return 2.0f * enterDuration + 2.0f * gaps * enterDelay;
}

void LoadingUIScene::InitialzeData()
{
    if (sequence.IsActive()) {
        sequence.Restart(true);
        return;
    }
    // The tweens in BuildMarch name only their targets, so the images have to stand at the start
    // before it is built.
    for (const auto& image : loadingImgs)
        if (engine::RectTransform* rect = RectOf(image))
            rect->set_anchoredPosition(startPos);
    BuildMarch();
}

void LoadingUIScene::BuildMarch()
{
    sequence = engine::NewSequence();
    const size_t count = loadingImgs.size();
    for (size_t i = 0; i < count; ++i) {
        if (engine::RectTransform* rect = RectOf(loadingImgs[i]))
            sequence.Insert(static_cast<float>(i) * enterDelay,
                            engine::TweenAnchorPos(rect, ImgAnchorPos[i], enterDuration).SetEase(enterEaseType));
    }
    // The first image leaves when the last one has arrived. With five images that is 0.5 + 4 * 0.2
    // = 1.3 s; the last then leaves at 2.1 s and is gone at 2.6 s. The zero check keeps count - 1
    // from wrapping round.
    const float leaveStart = enterDuration + static_cast<float>(count == 0 ? 0 : count - 1) * enterDelay;
    for (size_t j = 0; j < count; ++j) {
        if (engine::RectTransform* rect = RectOf(loadingImgs[j]))
            sequence.Insert(leaveStart + static_cast<float>(j) * enterDelay,
                            engine::TweenAnchorPos(rect, endPos, enterDuration).SetEase(leaveEaseType));
    }
    sequence.SetLoops(-1, engine::LoopType::Restart);
}

void LoadingUIScene::BeforeEnterWindow()
{
    readyToShowNative = false;
    if (SDKManager::IsNativeAble()) {
        SDKManager::HideBanner();
        SetShown(logoNative, true);
        SetShown(logo, false);
        // Remembered rather than asked again, so that leaving shows the banner again exactly when
        // entering hid it.
        readyToShowNative = true;
    } else {
        SetShown(logo, true);
        SetShown(logoNative, false);
    }
}

engine::Routine LoadingUIScene::EnterAnimation()
{
    return SlidePanel(windowStartPos, windowShowPos, windowEnterType);
}

void LoadingUIScene::AfterEnterWindow()
{
    if (readyToShowNative)
        if (engine::RectTransform* placeholder = RectOf(nativeImg))
            SDKManager::PlayNative(Ovrant::Common::NativeRectOf(*placeholder));
}

void LoadingUIScene::BeforeLeaveWindow()
{
    if (readyToShowNative) {
        SDKManager::HideNative();
        SDKManager::ShowBanner();
    }
}

engine::Routine LoadingUIScene::ExitAnimation()
{
    return SlidePanel(windowShowPos, windowEndPos(), windowLeaveType);
}

void LoadingUIScene::ResetState() { PlacePanel(windowShowPos); }

}  // namespace Ovrant::Darts::GameLogic::UI
