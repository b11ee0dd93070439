// The cameras and timed sequences of BattleBase: the opening, the start of a
// game, the round-end close-up of the last dart, the result cinematic and
// the score popup.

#include <algorithm>

#include "common/game_log.h"
#include "darts/battle/battle_base.h"
#include "darts/battle/battle_services.h"
#include "darts/battle/dart.h"
#include "darts/battle/dart_target.h"
#include "darts/battle/generate_battle_control.h"
#include "darts/core/game_const_define.h"
#include "darts/core/player_profile.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Core::GameConstDefine;

namespace {

float RandomIn(const glm::vec2& range) { return engine::Random::Range(range.x, range.y); }
float RandomSign() { return engine::Random::value() < 0.5f ? 1.0f : -1.0f; }

}  // namespace

// Polls layer 0 of the opening animator once a frame until its state is 98% played. With no
// control, no animator, or one that is disabled or inactive, the loop ends at once, so the start
// of a match cannot wait on an animation that isn't running.
engine::Routine BattleBase::OpeningCinematic()
{
    engine::Animator* opening = generateBattleControl ? generateBattleControl->anim.get() : nullptr;
    while (opening != nullptr && opening->isActiveAndEnabled() &&
           opening->GetCurrentAnimatorStateInfo(0).normalizedTime < 0.98f)
        co_await engine::NextFrame();
}

// Counts down by frame time, and only on frames where Paused is false. At 0.02 s a frame, a wait
// of 1 s takes about 50 unpaused frames, however many paused ones fall between them. Zero or
// negative seconds return without waiting a frame.
engine::Routine BattleBase::WaitPlaySeconds(float seconds)
{
    double left = seconds;
    while (left > 0.0) {
        co_await engine::NextFrame();
        if (!Paused)
            left -= engine::Time::deltaTime();
    }
}

// Waits one second of play, swings the perspective camera around the last dart, then restores the
// cameras before calling OnRoundCinematicOver, so the mode's hook runs with the play view back. If
// the pivot, board, camera or dart is missing, the sequence stays empty but the reset and the hook
// still follow it.
engine::Routine BattleBase::PlayRoundEndCinematic()
{
    co_await WaitPlaySeconds(1.0f);

    const Core::GameConfiguration& config = Config();
    if (scoreText)
        scoreText->gameObject()->SetActive(false);
    m_roundEndSeq.Kill();
    engine::Sequence sequence = engine::NewSequence();
    // Held by a pause, it would outlive a battle left from the pause window.
    sequence.SetLink(*this);
    // The member keeps a handle to the running close-up, so it can be reached from outside this
    // routine and killed by the next call.
    m_roundEndSeq = sequence;
    ActivateCamera(cameraOrtho.get(), false);
    ActivateCamera(cameraUIScore.get(), false);
    ActivateCamera(cameraPerspec.get(), true);

    engine::Transform* pivot = camPerspecParent.get();
    engine::Transform* board = dartTarget ? dartTarget->transform() : nullptr;
    if (pivot != nullptr && board != nullptr && cameraPerspec && currentDart != nullptr) {
        const engine::Vec3 dartPosition = currentDart->transform()->position();
        // A dart that missed the board face would pull the view away from the board, so the pivot
        // then takes the board's position instead.
        pivot->set_position(OnBoardFace(dartPosition) ? dartPosition : board->position());
        engine::Transform* camera = cameraPerspec->transform();
        // The camera becomes a child of the pivot with no offset or turn of its own. Turning the
        // pivot then carries it around the focus, and its local z alone sets the distance.
        camera->SetParent(pivot, false);
        camera->set_localPosition(engine::Vec3(0.0f));
        camera->set_localRotation(engine::math::Identity());

        const engine::Vec3 forward = dartTarget->ShootForwardDirection();
        const engine::Vec3 boardRight = board->right();
        const engine::Vec3 worldUp = engine::math::Up();
        const float signA = RandomSign();
        const float signB = RandomSign();
        const float h1 = RandomIn(config.horizonDistOffsetRange);
        const float u1 = RandomIn(config.verticalDistOffsetRange);
        // Only the direction matters: dartPosition is subtracted again before LookRotation. With
        // h1 0.3, u1 0.2 and signA 1 the pivot looks along forward + 0.3 right - 0.2 up, so the
        // camera, behind it, starts on the opposite side and above the focus.
        const engine::Vec3 startTarget = dartPosition + forward + boardRight * h1 * signA - worldUp * u1;
        const float h2 = RandomIn(config.horizonDistOffsetRange);
        const float u2 = RandomIn(config.verticalDistOffsetRange);
        const float signC = RandomSign();
        // A dart below the board's centre always gets -1, so for positive offsets the end view
        // looks downwards like the start view. At or above the centre, signB decides at random
        // between ending above and ending below.
        const float lookSign = dartPosition.y < board->position().y ? -1.0f : signB;
        const engine::Vec3 endTarget = dartPosition + forward + boardRight * h2 * signC + worldUp * u2 * lookSign;

        pivot->set_rotation(engine::math::LookRotation(startTarget - dartPosition, worldUp));
        const engine::Quat endRotation = engine::math::LookRotation(endTarget - dartPosition, worldUp);
        const float startDistance = RandomIn(config.camStartDistRange);
        const float endDistance = RandomIn(config.camEndDistRange);
        // Negative local z puts the camera behind the pivot, facing it. A start distance of 2 and
        // an end distance of 1 move it from -2 to -1, closing in during the turn.
        camera->set_localPosition(engine::Vec3(0.0f, 0.0f, -startDistance));
        // These layers are added to the mask just for the close-up; ResetCamPerspective puts
        // camPerspecInitLayerMask back.
        cameraPerspec->cullingMask |= engine::LayerMask::GetMask(
            {GameConstDefine::DART_LAYER_NAME, GameConstDefine::DART_UISCORE_LAYER_NAME});

        sequence.Append(engine::TweenRotate(pivot, engine::math::EulerAngles(endRotation), config.camRotateDuration)
                            .SetEase(config.camRotateEaseType));
        // Join starts the move together with the rotation, and both share camRotateDuration, so
        // they also end together.
        sequence.Join(engine::TweenLocalMoveZ(camera, -endDistance, config.camRotateDuration));
    }
    co_await sequence;

    ResetCamPerspective();
    OnRoundCinematicOver();
}

// Undoes what the close-up changed: culling mask, parent and active cameras. The camera keeps its
// world pose when it leaves the pivot, then takes the pose of camPerspecEndTrans; without that
// transform it stays where the close-up left it.
void BattleBase::ResetCamPerspective()
{
    if (cameraPerspec) {
        cameraPerspec->cullingMask = camPerspecInitLayerMask;
        cameraPerspec->transform()->SetParent(transform(), true);
        if (dartTarget && dartTarget->camPerspecEndTrans) {
            cameraPerspec->transform()->set_position(dartTarget->camPerspecEndTrans->position());
            cameraPerspec->transform()->set_rotation(dartTarget->camPerspecEndTrans->rotation());
        }
    }
    ActivateCamera(cameraOrtho.get(), true);
    ActivateCamera(cameraUIScore.get(), true);
    ActivateCamera(cameraPerspec.get(), false);
    if (dartTarget)
        dartTarget->CollectShadow();
}

// Switches to the result camera, plays the result animation to its final state, and only then
// counts the match and opens a window, so no window covers the animation.
engine::Routine BattleBase::PlayWinCinematic()
{
    ActivateCamera(resultCamera.get(), true);
    ActivateCamera(cameraPerspec.get(), false);
    ActivateCamera(cameraOrtho.get(), false);
    // An overlay canvas is drawn without a camera, so the scores stay visible once the play
    // cameras are off.
    if (scoreCanvas)
        scoreCanvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    if (pauseBtnGo)
        pauseBtnGo->SetActive(false);
    BattleServices::CloseWindow(BattleServices::EUISceneEnum::PauseUIScene);

    if (resultAnimator) {
        engine::Vec3 focus = dartTarget ? dartTarget->transform()->position() : engine::Vec3(0.0f);
        if (currentDart != nullptr && OnBoardFace(currentDart->transform()->position()))
            focus = currentDart->transform()->position();
        resultAnimator->transform()->set_position(focus);
        resultAnimator->SetBool("play", true);
    }

    // The animator has to reach the state whose hash is resultFinalNameHash; nothing else ends
    // this loop while resultAnimator exists. Without an animator the wait is skipped.
    while (resultAnimator && resultAnimator->GetCurrentAnimatorStateInfo(0).shortNameHash != resultFinalNameHash)
        co_await engine::NextFrame();

    Player::PlayerProfile* profile = BattleServices::Profile();
    if (profile)
        profile->IncrementPlayRound();
    const int every = Config().showCommentPlayRound;
    // The play count already includes this match. With showCommentPlayRound at 3, an unrated
    // profile is asked at counts 3, 6, 9 and so on; zero or less turns the question off and keeps
    // the modulo from dividing by zero.
    const bool askRating = profile && !profile->Rated() && every > 0 && profile->PlayRound() % every == 0;
    BattleServices::ShowWindow(askRating ? BattleServices::EUISceneEnum::CommentUIScene
                                         : BattleServices::EUISceneEnum::ResultUIScene);
    co_await engine::NextFrame();
}

engine::Vec2 BattleBase::PopupPositionOf(const engine::Vec3& landing) const
{
    // The popup lives on a canvas laid out in screen pixels; the landing is
    // a point in metres. It goes where the play camera shows the landing,
    // in the canvas's own units.
    const engine::Camera* camera = scoreCanvas && scoreCanvas->worldCamera ? scoreCanvas->worldCamera.get()
                                                                           : cameraOrtho.get();
    // scoreText must be set before this call; PlayScoreAnimation checks it first.
    const auto* popup = dynamic_cast<const engine::RectTransform*>(scoreText->transform());
    const auto* area = popup ? dynamic_cast<const engine::RectTransform*>(popup->parent()) : nullptr;
    if (camera == nullptr || area == nullptr)
        return engine::Vec2(0.0f);
    const engine::Vec3 screen = camera->WorldToScreenPoint(landing);
    const engine::Vec3 local = area->InverseTransformPoint(engine::Vec3(screen.x, screen.y, 0.0f));
    // Anchored positions count from the anchor inside the parent's rectangle.
    const engine::Rect bounds = area->rect();
    // With bounds from -540 to 540, an anchorMin of 0.5 gives anchor 0, while 0 gives -540 and
    // turns a local x of 100 into 640.
    const engine::Vec2 anchor = bounds.min() + bounds.size() * popup->anchorMin();
    // A dart thrown over the top of the screen or wide of it still shows its
    // points: the popup waits at the edge it left by, clear of its own rise.
    // Near the top, on the screen or over it, it starts low enough that its
    // rise ends below the HUD's panels and round counter, never under them.
    const float margin = 0.5f * popup->rect().height;
    const engine::Vec2 low = bounds.min() + engine::Vec2(margin);
    // For a top edge at 960, a margin of 50, a rise of 80 and a clearance of 200, high.y is 630: a
    // landing at 900 starts at 630 and rises to 710.
    const engine::Vec2 high = bounds.max() - engine::Vec2(margin, margin + std::max(0.0f, scoreTextOffsetY) +
                                                                      std::max(0.0f, scoreTextTopClearance));
    // std::clamp needs its lower limit not to exceed the upper, so an area too small for the
    // margins collapses to the low edge.
    const engine::Vec2 shown(std::clamp(local.x, low.x, std::max(low.x, high.x)),
                             std::clamp(local.y, low.y, std::max(low.y, high.y)));
    return shown - anchor;
}

// Hides the text itself, because a killed sequence may never reach the completion callback that
// normally does so.
void BattleBase::ResetScorePopup()
{
    scoreTextSeq.Kill();
    scoreTextSeq = engine::Sequence();
    if (scoreText)
        scoreText->gameObject()->SetActive(false);
}

void BattleBase::PlayScoreAnimation(const Core::ShootResult& shootResult)
{
    if (!scoreText)
        return;
    auto* rect = dynamic_cast<engine::RectTransform*>(scoreText->transform());
    if (rect != nullptr)
        rect->set_anchoredPosition(PopupPositionOf(shootResult.shootPos));
    scoreText->gameObject()->SetActive(true);
    engine::Color color = scoreText->color();
    // The previous fade may have left the text at fadeAlpha, so each popup starts opaque again.
    color.a = 1.0f;
    scoreText->set_color(color);

    if (scoreTextSeq.IsActive())
        scoreTextSeq.Kill();
    scoreTextSeq = engine::NewSequence();
    // The relative move treats scoreTextOffsetY as a rise from the landing, which is the room
    // PopupPositionOf reserves. With the default durations the move takes 1 s and the fade 3 s, so
    // the text hides after 3 s.
    if (rect != nullptr)
        scoreTextSeq.Append(engine::TweenAnchorPosY(rect, scoreTextOffsetY, scoreTextMoveDuration)
                                .SetRelative()
                                .SetEase(scoreTextMoveType));
    scoreTextSeq.Join(engine::TweenFade(scoreText.get(), fadeAlpha, scoreTextFadeDuration));
    engine::Text* text = scoreText.get();
    scoreTextSeq.OnComplete([this, text] {
        text->gameObject()->SetActive(false);
        scoreTextSeq = engine::Sequence();
    });
    // The completion callback uses this, so the sequence is tied to the battle's lifetime.
    scoreTextSeq.SetLink(*this);
}

}  // namespace Ovrant::Darts::GameLogic::Battle
