/*
 * Shows a row of logos one by one with fades, then asks for the main scene. Awake gives each logo
 * that has an image a canvas group and a starting alpha. Start launches the coroutine, which
 * builds the fades from those groups, waits for them to finish and loads the scene. A logo without
 * a group is left out of the sequence, so Awake has to run first.
 */
#include "common/boot_script.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

namespace Ovrant::Common {

void BootScript::Awake()
{
    for (size_t i = 0; i < logoImages.size(); ++i) {
        LogoImage& logo = logoImages[i];
        engine::Image* image = logo.image.get();
        if (!image)
            continue;
        engine::CanvasGroup* group = image->GetComponent<engine::CanvasGroup>();
        if (!group)
            group = image->gameObject()->AddComponent<engine::CanvasGroup>();
        group->set_alpha(ShowsAtOnce(i) ? 1.0f : 0.0f);
        logo.canvasGroup = group;
    }
}

void BootScript::Start() { StartCoroutine(ShowLogos()); }

engine::Sequence BootScript::BuildSequence()
{
    engine::Sequence sequence = engine::NewSequence();
    for (size_t i = 0; i < logoImages.size(); ++i) {
        const LogoImage& logo = logoImages[i];
        engine::CanvasGroup* group = logo.canvasGroup.get();
        if (!group)
            continue;
        if (!ShowsAtOnce(i))
            sequence.Append(engine::TweenFade(group, 1.0f, logo.fadeInDuration));
        // The stay is the delay put on the fade-out, so no separate pause is appended.
        sequence.Append(engine::TweenFade(group, 0.0f, logo.fadeOutDuration).SetDelay(logo.stayDuration));
    }
    return sequence;
}

engine::Routine BootScript::ShowLogos()
{
    m_sequence = BuildSequence();
    co_await m_sequence;
    engine::Runtime::Current().scenes().LoadSceneAsync(kMainScene, engine::LoadSceneMode::Single);
}

float BootScript::BootDuration() const
{
    float total = 0.0f;
    for (size_t i = 0; i < logoImages.size(); ++i) {
        const LogoImage& logo = logoImages[i];
        // With the default durations and firstShow on, two logos give 1.5 + 2.0 = 3.5 seconds.
        total += logo.stayDuration + logo.fadeOutDuration + (ShowsAtOnce(i) ? 0.0f : logo.fadeInDuration);
    }
    return total;
}

}  // namespace Ovrant::Common
