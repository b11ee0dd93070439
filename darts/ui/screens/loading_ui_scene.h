#pragma once
// The loading window: slides in from the right, marches a row of images from
// left to right without end, and makes room for a native advertisement when
// the host has one ready.

#include <vector>

#include "darts/ui/screens/sliding_window.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
}

namespace Ovrant::Darts::GameLogic::UI {

class LoadingUIScene : public SlidingWindow {
public:
    std::vector<engine::Ref<engine::Image>> loadingImgs;
    float startPosX = -700.0f;
    float endPosX = 700.0f;
    float enterDelay = 0.2f;
    float enterDuration = 0.5f;
    engine::Ease enterEaseType = engine::Ease::OutQuad;
    engine::Ease leaveEaseType = engine::Ease::InQuad;
    engine::Ref<engine::Image> logo;
    engine::Ref<engine::Image> logoNative;
    engine::Ref<engine::Image> nativeImg;

    std::vector<engine::Vec2> ImgAnchorPos;
    engine::Vec2 startPos{0.0f};
    engine::Vec2 endPos{0.0f};
    // The loading window always leaves to the left, to its end position.
    const engine::Vec2& windowEndPos() const { return windowLeavePos; }

    engine::Sequence sequence;
    bool readyToShowNative = false;

    void OnAwake() override;
    void InitialzeData() override;
    void BeforeEnterWindow() override;
    engine::Routine EnterAnimation() override;
    void AfterEnterWindow() override;
    void BeforeLeaveWindow() override;
    engine::Routine ExitAnimation() override;
    void ResetState() override;

    // Length of one loop of the march.
    float MarchLoopDuration() const;

private:
    void BuildMarch();
};

}  // namespace Ovrant::Darts::GameLogic::UI
