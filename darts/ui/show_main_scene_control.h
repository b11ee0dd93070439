#pragma once
// The 3D backdrop behind the menus keeps itself alive by playing its "Show"
// animations one after another in a random order without repeats.

#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class AnimationClip;
class Animator;
}  // namespace engine

namespace Ovrant::Darts::GameLogic {

class ShowMainSceneControl : public engine::Behaviour {
public:
    using ClipPtr = std::shared_ptr<const engine::AnimationClip>;

    // Normalized time at which the current animation counts as played.
    static constexpr float kClipEndTime = 0.99f;

    engine::Animator* anim = nullptr;
    std::vector<ClipPtr> showClips;
    // Every clip whose name contains "Show", in the controller's order.
    std::vector<ClipPtr> clipList;
    // The clips not yet played in this round.
    std::vector<ClipPtr> showClipList;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ShowRandomAnim();
    // A clip not yet played in this round; a new round starts once all have.
    // None when the controller has no "Show" clip.
    ClipPtr GetRandomClip();
    void Show();
    void Hide();
};

}  // namespace Ovrant::Darts::GameLogic
