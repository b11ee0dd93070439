#pragma once

#include <array>
#include <cstdint>

#include "darts/core/game_enums.h"

namespace engine {
class GameObject;
}

namespace Ovrant::Darts::GameLogic::Battle {

// The score state of one side of a battle: its running score (whose meaning
// is the mode's), the points of the up to three darts of the current turn,
// which of them comes next, and the dart template the side throws.
class CharacterBase {
public:
    explicit CharacterBase(Core::EPlayer player);

    // Picks the side's dart template ("Prefab/PlayerDart" or "Prefab/NpcDart",
    // the "_low" ones in low detail); none when the resource is missing.
    void Initialize();

    void RecordShootResult(int32_t result);
    void ResetRoundScore();
    // 0 with an error line for an index outside 0-2.
    int32_t GetRoundScore(int32_t index) const;
    // The dart about to be thrown (or just thrown) is the turn's third.
    bool IsFinalShot() const { return CurShootIndex > 1; }

    Core::EPlayer Character() const { return m_character; }
    engine::GameObject* dartPrefab() const { return m_dartPrefab; }
    // The resource path of the template for a side and detail level.
    static const char* DartPrefabPath(Core::EPlayer player, bool lowScene);

    int32_t CurrentScore = 0;
    int32_t CurShootIndex = 0;

private:
    Core::EPlayer m_character;
    engine::GameObject* m_dartPrefab = nullptr;
    std::array<int32_t, 3> roundShots{};
};

}  // namespace Ovrant::Darts::GameLogic::Battle
