#pragma once
// The boot scene's only logic: full-screen logos shown one after the other
// with fades, then the main scene loaded in place of the boot scene.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace Ovrant::Common {

class BootScript : public engine::Behaviour {
public:
    struct LogoImage {
        engine::Ref<engine::Image> image;
        float fadeInDuration = 0.5f;
        float stayDuration = 1.0f;
        float fadeOutDuration = 0.5f;
        // The image's group; found (or added) at creation.
        engine::Ref<engine::CanvasGroup> canvasGroup;
    };

    static constexpr const char* kMainScene = "MainScene";

    // The first logo is fully visible from the first frame.
    bool firstShow = true;
    std::vector<LogoImage> logoImages;

    void Awake() override;
    void Start() override;

    // Sum of every logo's fades and stay, less the first fade-in when the
    // first logo shows at once.
    float BootDuration() const;
    const engine::Sequence& logoSequence() const { return m_sequence; }

private:
    engine::Routine ShowLogos();
    engine::Sequence BuildSequence();
    bool ShowsAtOnce(size_t index) const { return index == 0 && firstShow; }

    engine::Sequence m_sequence;
};

}  // namespace Ovrant::Common
