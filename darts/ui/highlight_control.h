#pragma once

#include <string_view>
#include <vector>

#include "darts/core/target_zone.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace Ovrant::Darts::GameLogic::Battle {
class DartTarget;
}

namespace Ovrant::Darts::GameLogic::UI {

// Pulsing coloured overlays laid over the board to show the human where to
// aim. One hidden template per kind of zone, drawn on the top segment;
// clones are made on demand, turned onto the target number, and recycled
// through a pool per kind.
//
// An overlay is a mesh renderer laid on the board (what BuildHighlightControl
// makes) or a UI graphic on a canvas over it; its colour is the material's
// or the graphic's.
class HighlightControl : public engine::Behaviour {
public:
    static constexpr std::string_view FADE_STRING = "Highlight";
    static constexpr std::string_view SINGLE_ZONE = "SingleZone";
    static constexpr std::string_view DOUBLE_ZONE = "DoubleZone";
    static constexpr std::string_view TRIPPLE_ZONE = "TrippleZone";
    static constexpr std::string_view SINGLE_BULLSEYE = "SingleBullseye";
    static constexpr std::string_view BULLSEYE = "Bullseye";
    static constexpr std::string_view ALL_ZONE = "All";

    HighlightControl() = default;
    HighlightControl(const HighlightControl&) = default;
    ENGINE_CLONEABLE(HighlightControl)
    void RemapReferences(const engine::CloneMap& map) override;

    // The templates: hidden objects that cover the zone on the top segment.
    engine::Ref<engine::Behaviour> singleZoneImg, doubleZoneImg, trippleZoneImg;
    engine::Ref<engine::Behaviour> singleBullseyeImg, bullseyeImg, allZoneImg;
    float fadeDuration = 1.0f;
    engine::Color fadeColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    float fadeAlpha = 0.5f;

    // Adds the zone's overlays to those shown.
    void HighlightZone(const Core::TargetZone& targetZone, const Battle::DartTarget& dartTarget);
    // Stops every pulse and returns every shown overlay to its pool.
    void HideHightlight();
    // Holds every pulse where it stands (the battle's pause) or lets them go
    // on; a hint shown while held waits too.
    void HoldPulses(bool held);
    // Makes ahead of play as many overlays of each kind as a match shows at
    // once, so that a hint on a landing takes them from the pools.
    void Prewarm();

    engine::Behaviour* GetSingleZoneImg();
    engine::Behaviour* GetDoubleZoneImg();
    engine::Behaviour* GetTrippleZoneImg();
    engine::Behaviour* GetSingleBullseyeImg();
    engine::Behaviour* GetBullseyeImg();
    engine::Behaviour* GetAllZoneImg();

    const std::vector<engine::Ref<engine::Behaviour>>& shownImages() const { return highlightImgList; }
    // Clones made so far, of every kind.
    int cloneCount() const { return m_cloneCount; }

private:
    using Pool = std::vector<engine::Ref<engine::Behaviour>>;

    engine::Behaviour* TakeOrClone(Pool& pool, const engine::Behaviour* templateImg, std::string_view name);
    Pool* PoolNamed(std::string_view name);
    void Show(engine::Behaviour* image, const Battle::DartTarget& dartTarget);
    void StartPulse(engine::Behaviour* image);

public:
    // The colour an overlay is drawn with; black for a component that draws none.
    static engine::Color OverlayColor(const engine::Behaviour* image);
    static void SetOverlayColor(engine::Behaviour* image, const engine::Color& color);

private:

    std::vector<engine::Ref<engine::Behaviour>> highlightImgList;
    float centerAngle = 0.0f;
    Pool singleZoneImgPool, doubleZoneImgPool, trippleZoneImgPool;
    Pool singleBullseyeImgPool, bullseyeImgPool, allZoneImgPool;
    int m_cloneCount = 0;
    bool m_pulsesHeld = false;
};

}  // namespace Ovrant::Darts::GameLogic::UI
