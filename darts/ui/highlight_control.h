#pragma once

#include <string_view>
#include <vector>

#include "darts/core/target_zone.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"

namespace Ovrant::Darts::GameLogic::Battle {
class DartTarget;
}

namespace Ovrant::Darts::GameLogic::UI {

// Pulsing coloured overlays laid over the board to show the human where to
// aim. One hidden template per kind of zone, drawn on the top segment;
// clones are made on demand, turned onto the target number, and recycled
// through a pool per kind.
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

    // The templates: hidden objects whose mesh covers the zone on the top segment.
    engine::Ref<engine::MeshRenderer> singleZoneImg, doubleZoneImg, trippleZoneImg;
    engine::Ref<engine::MeshRenderer> singleBullseyeImg, bullseyeImg, allZoneImg;
    float fadeDuration = 1.0f;
    engine::Color fadeColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    float fadeAlpha = 0.5f;

    // Adds the zone's overlays to those shown.
    void HighlightZone(const Core::TargetZone& targetZone, const Battle::DartTarget& dartTarget);
    // Stops every pulse and returns every shown overlay to its pool.
    void HideHightlight();

    engine::MeshRenderer* GetSingleZoneImg();
    engine::MeshRenderer* GetDoubleZoneImg();
    engine::MeshRenderer* GetTrippleZoneImg();
    engine::MeshRenderer* GetSingleBullseyeImg();
    engine::MeshRenderer* GetBullseyeImg();
    engine::MeshRenderer* GetAllZoneImg();

    const std::vector<engine::Ref<engine::MeshRenderer>>& shownImages() const { return highlightImgList; }
    // Clones made so far, of every kind.
    int cloneCount() const { return m_cloneCount; }

private:
    using Pool = std::vector<engine::Ref<engine::MeshRenderer>>;

    engine::MeshRenderer* TakeOrClone(Pool& pool, const engine::MeshRenderer* templateImg, std::string_view name);
    Pool* PoolNamed(std::string_view name);
    void Show(engine::MeshRenderer* image, const Battle::DartTarget& dartTarget);
    void StartPulse(engine::MeshRenderer* image);

    std::vector<engine::Ref<engine::MeshRenderer>> highlightImgList;
    float centerAngle = 0.0f;
    Pool singleZoneImgPool, doubleZoneImgPool, trippleZoneImgPool;
    Pool singleBullseyeImgPool, bullseyeImgPool, allZoneImgPool;
    int m_cloneCount = 0;
};

}  // namespace Ovrant::Darts::GameLogic::UI
