/*
 * Plays the animator's clips whose names contain "Show" one after another in random order. Awake
 * collects them into clipList, which stays whole, and showClipList, from which GetRandomClip
 * removes each clip it picks. Update starts the next clip once the current one has run to
 * kClipEndTime.
 */
#include "darts/ui/show_main_scene_control.h"

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace Ovrant::Darts::GameLogic {

void ShowMainSceneControl::Awake()
{
    anim = GetComponent<engine::Animator>();
    if (!anim)
        return;
    showClips = anim->animationClips();
    for (const ClipPtr& clip : showClips) {
        if (clip && clip->name().find("Show") != std::string::npos)
            clipList.push_back(clip);
    }
    showClipList = clipList;
}

void ShowMainSceneControl::Start() { ShowRandomAnim(); }

void ShowMainSceneControl::Update()
{
    if (!anim || !anim->enabled())
        return;
    if (anim->GetCurrentAnimatorStateInfo(0).normalizedTime >= kClipEndTime)
        ShowRandomAnim();
}

void ShowMainSceneControl::ShowRandomAnim()
{
    const ClipPtr clip = GetRandomClip();
    if (anim && clip)
        anim->CrossFade(clip->name(), 0.0f, -1, 0.0f);
}

ShowMainSceneControl::ClipPtr ShowMainSceneControl::GetRandomClip()
{
    // Refilled only when used up, so each clip plays once per round; the last of one round may
    // still come first in the next.
    if (showClipList.empty())
        showClipList = clipList;
    // Still empty after the refill means no clip matched, and ShowRandomAnim then leaves the
    // animator alone.
    if (showClipList.empty())
        return nullptr;
    const int index = engine::Random::Range(0, static_cast<int>(showClipList.size()));
    ClipPtr picked = showClipList[index];
    showClipList.erase(showClipList.begin() + index);
    return picked;
}

void ShowMainSceneControl::Show()
{
    if (anim)
        anim->set_enabled(true);
    gameObject()->SetActive(true);
    ShowRandomAnim();
}

void ShowMainSceneControl::Hide()
{
    if (anim)
        anim->set_enabled(false);
    gameObject()->SetActive(false);
}

}  // namespace Ovrant::Darts::GameLogic
