#include "darts/ui/highlight_control.h"

#include <string>

#include "common/game_log.h"
#include "darts/battle/dart_target.h"
#include "darts/battle/game_util.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace Ovrant::Darts::GameLogic::UI {

using Core::EScoreZone;
using Core::ETimesZone;

void HighlightControl::RemapReferences(const engine::CloneMap& map)
{
    singleZoneImg = map.Remap(singleZoneImg);
    doubleZoneImg = map.Remap(doubleZoneImg);
    trippleZoneImg = map.Remap(trippleZoneImg);
    singleBullseyeImg = map.Remap(singleBullseyeImg);
    bullseyeImg = map.Remap(bullseyeImg);
    allZoneImg = map.Remap(allZoneImg);
    // Shown overlays and pools belong to the original; a copy starts empty.
    highlightImgList.clear();
    for (Pool* pool : {&singleZoneImgPool, &doubleZoneImgPool, &trippleZoneImgPool, &singleBullseyeImgPool,
                       &bullseyeImgPool, &allZoneImgPool})
        pool->clear();
    m_cloneCount = 0;
}

engine::MeshRenderer* HighlightControl::TakeOrClone(Pool& pool, const engine::MeshRenderer* templateImg,
                                                    std::string_view name)
{
    while (!pool.empty()) {
        engine::MeshRenderer* image = pool.front().get();
        pool.erase(pool.begin());
        if (image)
            return image;
    }
    if (templateImg == nullptr) {
        Common::GameLog::LogError("Highlight template missing: " + std::string(name), this);
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*templateImg->gameObject(), transform(), false);
    if (copy == nullptr)
        return nullptr;
    const engine::Transform* from = templateImg->transform();
    engine::Transform* to = copy->transform();
    to->set_position(from->position());
    to->set_rotation(from->rotation());
    to->set_localScale(from->localScale());
    copy->set_name(std::string(name));
    ++m_cloneCount;
    engine::MeshRenderer* image = copy->GetComponent<engine::MeshRenderer>();
    // Each overlay pulses on its own, so it needs a material of its own.
    if (image)
        image->material();
    return image;
}

engine::MeshRenderer* HighlightControl::GetSingleZoneImg()
{
    return TakeOrClone(singleZoneImgPool, singleZoneImg.get(), SINGLE_ZONE);
}
engine::MeshRenderer* HighlightControl::GetDoubleZoneImg()
{
    return TakeOrClone(doubleZoneImgPool, doubleZoneImg.get(), DOUBLE_ZONE);
}
engine::MeshRenderer* HighlightControl::GetTrippleZoneImg()
{
    return TakeOrClone(trippleZoneImgPool, trippleZoneImg.get(), TRIPPLE_ZONE);
}
engine::MeshRenderer* HighlightControl::GetSingleBullseyeImg()
{
    return TakeOrClone(singleBullseyeImgPool, singleBullseyeImg.get(), SINGLE_BULLSEYE);
}
engine::MeshRenderer* HighlightControl::GetBullseyeImg()
{
    return TakeOrClone(bullseyeImgPool, bullseyeImg.get(), BULLSEYE);
}
engine::MeshRenderer* HighlightControl::GetAllZoneImg()
{
    return TakeOrClone(allZoneImgPool, allZoneImg.get(), ALL_ZONE);
}

void HighlightControl::HighlightZone(const Core::TargetZone& targetZone, const Battle::DartTarget& dartTarget)
{
    centerAngle = 0.0f;
    engine::MeshRenderer* chosen[2] = {nullptr, nullptr};
    const int32_t number = static_cast<int32_t>(targetZone.scoreZone);
    if (number >= 1 && number <= 20) {
        centerAngle = static_cast<float>(Battle::GameUtil::GetTargetScoreZoneIndex(number)) * 18.0f;
        switch (targetZone.timesZone) {
        case ETimesZone::Tripple: chosen[0] = GetTrippleZoneImg(); break;
        case ETimesZone::Double: chosen[0] = GetDoubleZoneImg(); break;
        case ETimesZone::Single: chosen[0] = GetSingleZoneImg(); break;
        default: chosen[0] = GetAllZoneImg(); break;
        }
    } else if (targetZone.scoreZone == EScoreZone::Score_Bullseye) {
        switch (targetZone.timesZone) {
        case ETimesZone::Double: chosen[0] = GetBullseyeImg(); break;
        case ETimesZone::Single: chosen[0] = GetSingleBullseyeImg(); break;
        default:
            chosen[0] = GetSingleBullseyeImg();
            chosen[1] = GetBullseyeImg();
            break;
        }
    } else {
        Common::GameLog::LogError("Highlight zone invalid: " + targetZone.ToString(), this);
    }
    for (engine::MeshRenderer* image : chosen) {
        if (image)
            Show(image, dartTarget);
    }
}

void HighlightControl::Show(engine::MeshRenderer* image, const Battle::DartTarget& dartTarget)
{
    highlightImgList.emplace_back(image);
    const engine::Transform* board = dartTarget.transform();
    // The board's forward points at the thrower, so a positive turn about it
    // is clockwise as the thrower sees it: the top segment's art moves onto
    // the number that many segments round.
    const engine::Quat turn = engine::math::AngleAxis(centerAngle, board->forward());
    image->transform()->set_rotation(turn * board->rotation());
    image->material()->color = fadeColor;
    image->gameObject()->SetActive(true);
    StartPulse(image);
}

void HighlightControl::StartPulse(engine::MeshRenderer* image)
{
    const engine::Ref<engine::MeshRenderer> target(image);
    engine::TweenAlpha([target] { return target ? target->material()->color : engine::Color(0.0f); },
                       [target](engine::Color color) {
                           if (target)
                               target->material()->color = color;
                       },
                       fadeAlpha, fadeDuration)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId(std::string(FADE_STRING))
        .SetTarget(image)
        .SetLink(target);
}

HighlightControl::Pool* HighlightControl::PoolNamed(std::string_view name)
{
    if (name == SINGLE_ZONE) return &singleZoneImgPool;
    if (name == DOUBLE_ZONE) return &doubleZoneImgPool;
    if (name == TRIPPLE_ZONE) return &trippleZoneImgPool;
    if (name == SINGLE_BULLSEYE) return &singleBullseyeImgPool;
    if (name == BULLSEYE) return &bullseyeImgPool;
    if (name == ALL_ZONE) return &allZoneImgPool;
    return nullptr;
}

void HighlightControl::HideHightlight()
{
    engine::KillTweens(FADE_STRING);
    for (const engine::Ref<engine::MeshRenderer>& shown : highlightImgList) {
        engine::MeshRenderer* image = shown.get();
        if (image == nullptr)
            continue;
        image->gameObject()->SetActive(false);
        if (Pool* pool = PoolNamed(image->gameObject()->name()))
            pool->emplace_back(image);
    }
    highlightImgList.clear();
}

}  // namespace Ovrant::Darts::GameLogic::UI
