/*
 * Keeps one side's turn: three dart scores, the index of the current dart and the prefab it
 * throws. Recording a result writes to the slot at CurShootIndex but does not advance it, so the
 * calling code has to move the index between darts.
 */
#include "darts/battle/character_base.h"

#include <string>

#include "common/game_log.h"
#include "darts/battle/battle_services.h"
#include "engine/core/resources.h"

namespace Ovrant::Darts::GameLogic::Battle {

CharacterBase::CharacterBase(Core::EPlayer player) : m_character(player)
{
    roundShots.fill(0);
    Initialize();
}

const char* CharacterBase::DartPrefabPath(Core::EPlayer player, bool lowScene)
{
    if (player == Core::EPlayer::Player)
        return lowScene ? "Prefab/PlayerDart_low" : "Prefab/PlayerDart";
    return lowScene ? "Prefab/NpcDart_low" : "Prefab/NpcDart";
}

void CharacterBase::Initialize()
{
    const char* path = DartPrefabPath(m_character, BattleServices::LowScene());
    // A missing prefab leaves the pointer null and logs the path; score keeping does not depend on
    // it.
    m_dartPrefab = engine::Resources::HasPrefab(path) ? engine::Resources::Load(path) : nullptr;
    if (m_dartPrefab == nullptr)
        Common::GameLog::LogError(std::string("Dart template missing: ") + path);
}

void CharacterBase::RecordShootResult(int32_t result)
{
    // An index past the third dart is refused before it can write outside the array, and the
    // result is dropped.
    if (CurShootIndex < 0 || CurShootIndex > 2) {
        Common::GameLog::LogError("Index invalid: " + std::to_string(CurShootIndex));
        return;
    }
    roundShots[CurShootIndex] = result;
}

void CharacterBase::ResetRoundScore()
{
    // Scores and index go back together, so no slot of the last turn can be read as part of the
    // new one.
    roundShots.fill(0);
    CurShootIndex = 0;
}

int32_t CharacterBase::GetRoundScore(int32_t index) const
{
    if (index < 0 || index > 2) {
        Common::GameLog::LogError("Index invalid: " + std::to_string(index));
        return 0;
    }
    return roundShots[index];
}

}  // namespace Ovrant::Darts::GameLogic::Battle
