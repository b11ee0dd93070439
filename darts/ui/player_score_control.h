#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ovrant::Darts::GameLogic::UI {

// One side's score panel: the points of the three darts of the turn, a dart
// icon per dart not yet thrown, and the side's total (or target).
class PlayerScoreControl : public engine::Behaviour {
public:
    PlayerScoreControl() = default;
    PlayerScoreControl(const PlayerScoreControl&) = default;
    ENGINE_CLONEABLE(PlayerScoreControl)
    void RemapReferences(const engine::CloneMap& map) override;

    engine::Ref<engine::Text> firstShotTxt, secondShotTxt, thirdShotTxt;
    engine::Ref<engine::Text> finalScoreTxt;
    engine::Ref<engine::Image> firstDart, secondDart, thirdDart;

    // Dart index's text shows score, its icon goes, the total shows finalScore.
    void SetScore(int32_t index, int32_t score, int32_t finalScore);
    // The same with a text for the total.
    void SetFinalScoreString(int32_t index, int32_t score, const std::string& text);
    // Empty dart texts, all icons back, the total shown ("BULL" for 25 in
    // Around the Clock).
    void NewRoundScore(int32_t finalScore);

private:
    engine::Text* ShotText(int32_t index) const;
    engine::Image* DartIcon(int32_t index) const;
    bool ValidIndex(int32_t index) const;
};

}  // namespace Ovrant::Darts::GameLogic::UI
