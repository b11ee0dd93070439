/*
 * Marks the zone to aim at by laying tinted copies of hidden templates over the board, turned onto
 * the target number and fading back and forth. HighlightZone chooses the kind of overlay and takes
 * it from that kind's pool or clones it, then Show turns, tints and starts it. HideHightlight ends
 * the fades and sorts the overlays back into their pools by object name, so the name given at
 * cloning must stay unchanged. All pulses share one tween id, through which they are paused and
 * killed together, while a flag covers those started during a pause.
 */
#include "darts/ui/highlight_control.h"

#include <string>

#include "common/game_log.h"
#include "darts/battle/dart_target.h"
#include "darts/battle/game_util.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"

namespace Ovrant::Darts::GameLogic::UI {

using Core::EScoreZone;
using Core::ETimesZone;

namespace {

// The component of a copied template that draws it.
engine::Behaviour* OverlayOf(const engine::GameObject& object)
{
    // The mesh renderer wins if an object carries both kinds; with neither, the result is null.
    if (auto* mesh = object.GetComponent<engine::MeshRenderer>())
        return mesh;
    return object.GetComponent<engine::Graphic>();
}

}  // namespace

engine::Color HighlightControl::OverlayColor(const engine::Behaviour* image)
{
    // Reads the shared material, because asking for the mesh's own one here could create it just
    // to look at a colour. A mesh without a material reads as zero.
    if (auto* mesh = dynamic_cast<const engine::MeshRenderer*>(image))
        return mesh->sharedMaterial ? mesh->sharedMaterial->color : engine::Color(0.0f);
    if (auto* graphic = dynamic_cast<const engine::Graphic*>(image))
        return graphic->color();
    return engine::Color(0.0f);
}

// Writes through the mesh's own material so that fading one overlay leaves the others sharing its
// template's material alone. A component of neither kind is ignored.
void HighlightControl::SetOverlayColor(engine::Behaviour* image, const engine::Color& color)
{
    if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(image))
        mesh->material()->color = color;
    else if (auto* graphic = dynamic_cast<engine::Graphic*>(image))
        graphic->set_color(color);
}

void HighlightControl::RemapReferences(const engine::CloneMap& map)
{
    // The copied template references still name the original's objects; the map swaps them for
    // their counterparts in the copy.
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

// Gives a pooled overlay if a live one is left, otherwise a new clone. The caller owns the return
// trip: an overlay taken here is in no pool until HideHightlight or Prewarm puts it back.
engine::Behaviour* HighlightControl::TakeOrClone(Pool& pool, const engine::Behaviour* templateImg,
                                                    std::string_view name)
{
    // Pool entries are handles whose object may have been destroyed meanwhile. Each is removed
    // before it is tested, so dead ones drop out and the search goes on to the next.
    while (!pool.empty()) {
        engine::Behaviour* image = pool.front().get();
        pool.erase(pool.begin());
        if (image)
            return image;
    }
    // Checked only once the pool is empty, so overlays already made can still be shown without
    // their template.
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
    // PoolNamed looks for exactly this name when the overlay is hidden; under another name it
    // would be switched off but never reused.
    copy->set_name(std::string(name));
    ++m_cloneCount;
    engine::Behaviour* image = OverlayOf(*copy);
    // Each overlay pulses on its own, so a mesh needs a material of its own.
    if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(image))
        mesh->material();
    return image;
}

engine::Behaviour* HighlightControl::GetSingleZoneImg()
{
    return TakeOrClone(singleZoneImgPool, singleZoneImg.get(), SINGLE_ZONE);
}
engine::Behaviour* HighlightControl::GetDoubleZoneImg()
{
    return TakeOrClone(doubleZoneImgPool, doubleZoneImg.get(), DOUBLE_ZONE);
}
engine::Behaviour* HighlightControl::GetTrippleZoneImg()
{
    return TakeOrClone(trippleZoneImgPool, trippleZoneImg.get(), TRIPPLE_ZONE);
}
engine::Behaviour* HighlightControl::GetSingleBullseyeImg()
{
    return TakeOrClone(singleBullseyeImgPool, singleBullseyeImg.get(), SINGLE_BULLSEYE);
}
engine::Behaviour* HighlightControl::GetBullseyeImg()
{
    return TakeOrClone(bullseyeImgPool, bullseyeImg.get(), BULLSEYE);
}
engine::Behaviour* HighlightControl::GetAllZoneImg()
{
    return TakeOrClone(allZoneImgPool, allZoneImg.get(), ALL_ZONE);
}

// Can be called several times in a row to light several zones, since it adds to the list and hides
// nothing.
void HighlightControl::HighlightZone(const Core::TargetZone& targetZone, const Battle::DartTarget& dartTarget)
{
    // Reset first, so a bull overlay is not turned by the number highlighted before it.
    centerAngle = 0.0f;
    engine::Behaviour* chosen[2] = {nullptr, nullptr};
    const int32_t number = static_cast<int32_t>(targetZone.scoreZone);
    if (number >= 1 && number <= 20) {
        // Twenty numbers share 360 degrees, 18 each. A number at index 3 round the board gets 3 *
        // 18 = 54 degrees from the top.
        centerAngle = static_cast<float>(Battle::GameUtil::GetTargetScoreZoneIndex(number)) * 18.0f;
        switch (targetZone.timesZone) {
        case ETimesZone::Tripple: chosen[0] = GetTrippleZoneImg(); break;
        case ETimesZone::Double: chosen[0] = GetDoubleZoneImg(); break;
        case ETimesZone::Single: chosen[0] = GetSingleZoneImg(); break;
        // Without a single, double or triple asked for, any part of the number counts and the
        // whole segment lights up.
        default: chosen[0] = GetAllZoneImg(); break;
        }
    } else if (targetZone.scoreZone == EScoreZone::Score_Bullseye) {
        switch (targetZone.timesZone) {
        case ETimesZone::Double: chosen[0] = GetBullseyeImg(); break;
        case ETimesZone::Single: chosen[0] = GetSingleBullseyeImg(); break;
        default:
            // The bull's counterpart of the whole segment is two overlays, outer and inner ring,
            // which is why chosen has two places.
            chosen[0] = GetSingleBullseyeImg();
            chosen[1] = GetBullseyeImg();
            break;
        }
    } else {
        Common::GameLog::LogError("Highlight zone invalid: " + targetZone.ToString(), this);
    }
    // An invalid zone or a missing template leaves null here, and nothing is shown for it.
    for (engine::Behaviour* image : chosen) {
        if (image)
            Show(image, dartTarget);
    }
}

void HighlightControl::Show(engine::Behaviour* image, const Battle::DartTarget& dartTarget)
{
    // Room for every zone of a hint at once, so showing one never grows it.
    if (highlightImgList.capacity() < 16)
        highlightImgList.reserve(16);
    highlightImgList.emplace_back(image);
    const engine::Transform* board = dartTarget.transform();
    // The board's forward points at the thrower, so a positive turn about it
    // is clockwise as the thrower sees it: the top segment's art moves onto
    // the number that many segments round.
    const engine::Quat turn = engine::math::AngleAxis(centerAngle, board->forward());
    // The turn is about a world axis, so it goes on the left of the board's rotation. At 0 degrees
    // the overlay simply lines up with the board.
    image->transform()->set_rotation(turn * board->rotation());
    // A recycled overlay keeps whatever alpha its last pulse was stopped at, so the full tint is
    // set again before the new pulse starts.
    SetOverlayColor(image, fadeColor);
    image->gameObject()->SetActive(true);
    StartPulse(image);
}

// Fades the alpha to fadeAlpha and back without end. With the default values it goes from 1.0 to
// 0.5 in one second and returns in the next.
void HighlightControl::StartPulse(engine::Behaviour* image)
{
    // A plain pointer fits the functions' own storage (a handle would be
    // copied to the heap at every landing); the link kills the pulse with
    // the image, so the pointer never outlives it.
    engine::Tween pulse =
        engine::TweenAlpha([image] { return OverlayColor(image); },
                           [image](engine::Color color) { SetOverlayColor(image, color); }, fadeAlpha, fadeDuration)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(FADE_STRING)
            .SetTarget(image)
            .SetLink(*image);
    // HoldPulses could only pause the tweens that existed when it was called, so one born during
    // the pause is stopped here.
    if (m_pulsesHeld)
        pulse.Pause();
}

void HighlightControl::HoldPulses(bool held)
{
    m_pulsesHeld = held;
    held ? engine::PauseTweens(FADE_STRING) : engine::PlayTweens(FADE_STRING);
}

// Takes overlays through the same getters as play does, then puts them in the pools. Overlays
// already pooled count towards the number wanted, so a second call with full pools clones nothing.
void HighlightControl::Prewarm()
{
    // The Cricket hint is the most at once: six numbers and the bull's two
    // rings. The other modes show one zone.
    struct Kind {
        Pool* pool;
        engine::Behaviour* (HighlightControl::*take)();
        size_t count;
    };
    const Kind kinds[] = {
        {&allZoneImgPool, &HighlightControl::GetAllZoneImg, 6},
        {&singleZoneImgPool, &HighlightControl::GetSingleZoneImg, 1},
        {&doubleZoneImgPool, &HighlightControl::GetDoubleZoneImg, 1},
        {&trippleZoneImgPool, &HighlightControl::GetTrippleZoneImg, 1},
        {&singleBullseyeImgPool, &HighlightControl::GetSingleBullseyeImg, 1},
        {&bullseyeImgPool, &HighlightControl::GetBullseyeImg, 1},
    };
    std::vector<engine::Behaviour*> made;
    for (const Kind& kind : kinds) {
        made.clear();
        // The overlays are kept aside until the count is reached. Returned at once, the first
        // would be handed out again and only one would ever be made.
        while (made.size() < kind.count) {
            engine::Behaviour* image = (this->*kind.take)();
            // A missing template gives null every time, so without this exit the loop would not
            // end.
            if (image == nullptr)
                break;
            made.push_back(image);
        }
        kind.pool->reserve(kind.count);
        for (engine::Behaviour* image : made)
            kind.pool->emplace_back(image);
    }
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
    // Killed before the overlays go back, so no old pulse keeps writing colours to an overlay that
    // is waiting in a pool or shown again.
    engine::KillTweens(FADE_STRING);
    for (const engine::Ref<engine::Behaviour>& shown : highlightImgList) {
        engine::Behaviour* image = shown.get();
        // An overlay destroyed while shown is dropped here and not pooled.
        if (image == nullptr)
            continue;
        image->gameObject()->SetActive(false);
        if (Pool* pool = PoolNamed(image->gameObject()->name()))
            pool->emplace_back(image);
    }
    highlightImgList.clear();
}

}  // namespace Ovrant::Darts::GameLogic::UI
