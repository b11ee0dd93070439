/*
 * Builds a headless runtime with a main scene and game frame, then loads the battle scene beside
 * them and starts its battle. LoadBattle must succeed before StepUntilStarted can, since the
 * latter waits on the battle it created. The harness owns only the backend; its other pointers
 * refer to objects living in the runtime.
 */
#include "darts/battle/battle_harness.h"

#include "common/game_log.h"
#include "darts/battle/battle_base.h"
#include "darts/battle/generate_battle_control.h"
#include "darts/core/game_const_define.h"
#include "darts/core/game_frame.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace Ovrant::Darts::GameLogic::Battle {

BattleHarness::BattleHarness(const Options& options)
    : m_backend(std::make_unique<engine::HeadlessBackend>(options.headless))
{
    engine::Runtime& rt = m_backend->runtime();
    engine::Scene* main = rt.scenes().CreateScene("MainScene");
    rt.scenes().SetActiveScene(main);
    // The frame wakes up only once its configuration is in place.
    engine::GameObject* frameObject = engine::GameObject::Create("GameFrame");
    frameObject->SetActive(false);
    m_frame = frameObject->AddComponent<Core::GameFrame>();
    m_frame->gameConfiguration = options.configuration;
    frameObject->SetActive(true);
    m_frame->lowScene = options.lowScene;
    // Mode and difficulty must be on the frame before LoadBattle has the setup start a battle.
    m_frame->SetGameMode(options.mode);
    m_frame->SetDifficulty(options.difficulty);
}

BattleHarness::~BattleHarness() = default;

bool BattleHarness::LoadBattle()
{
    engine::Runtime& rt = m_backend->runtime();
    m_battleScene = rt.scenes().LoadSceneNow(Core::GameConstDefine::BATTLE_SCENE_PATH, engine::LoadSceneMode::Additive);
    if (m_battleScene == nullptr) {
        Common::GameLog::LogError("The battle scene is not registered");
        return false;
    }
    // Only components on the root objects themselves are looked at, and the first match wins. If
    // none has one, the last assignment leaves m_setup null for the check below.
    for (engine::GameObject* root : m_battleScene->rootObjects()) {
        if ((m_setup = root->GetComponent<GenerateBattleControl>()) != nullptr)
            break;
    }
    if (m_setup == nullptr) {
        Common::GameLog::LogError("The battle scene has no setup");
        return false;
    }
    m_battle = m_setup->StartBattle();
    m_frame->SetCurrentBattle(m_battle);
    return m_battle != nullptr;
}

bool BattleHarness::StepUntilStarted(int maxFrames)
{
    // Without a battle the condition stays false.
    return m_backend->StepUntil([this] { return m_battle != nullptr && m_battle->start; }, maxFrames);
}

}  // namespace Ovrant::Darts::GameLogic::Battle
