/*
 * Answers a battle's questions about its surroundings by forwarding them to the game frame, window
 * manager or SDK manager. Frame lookups go through Frame(), and its null result selects each
 * function's fallback.
 */
#include "darts/battle/battle_services.h"

#include "darts/core/game_frame.h"
#include "platform/sdk_manager.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Core::GameFrame;

namespace {

GameFrame* Frame() { return GameFrame::HasInstance() ? GameFrame::Instance() : nullptr; }

}  // namespace

Core::GameConfiguration& BattleServices::Configuration()
{
    if (GameFrame* frame = Frame())
        return frame->Configuration();
    // One shared, writable object, built on first use: changes made through the reference are seen
    // by later callers that also find no frame. A reference taken now does not switch to the
    // frame's configuration later.
    static Core::GameConfiguration defaults;
    return defaults;
}

Core::EGameMode BattleServices::GameMode()
{
    GameFrame* frame = Frame();
    return frame ? frame->GetGameMode() : Core::EGameMode::Practice;
}

Core::EDifficulty BattleServices::Difficulty()
{
    GameFrame* frame = Frame();
    return frame ? frame->GetCurDifficulty() : Core::EDifficulty::Easy;
}

bool BattleServices::LowScene()
{
    GameFrame* frame = Frame();
    return frame != nullptr && frame->lowScene;
}

Player::PlayerProfile* BattleServices::Profile()
{
    GameFrame* frame = Frame();
    return frame ? frame->playerProfile() : nullptr;
}

const DartScoreTable& BattleServices::DartAllScores()
{
    if (GameFrame* frame = Frame())
        return frame->DartAllScores();
    // Built once, on the first call without a frame, and reused afterwards.
    static const DartScoreTable table = BuildDartAllScores();
    return table;
}

void BattleServices::HideRedDot()
{
    if (GameFrame* frame = Frame())
        frame->HideRedDot();
}

void BattleServices::ShowWindow(EUISceneEnum window)
{
    if (Common::UI::UIManager* manager = Common::UI::UIManager::Instance())
        manager->ShowUIWindow(window, true);
}

void BattleServices::CloseWindow(EUISceneEnum window)
{
    // Checked before Instance is called, so a close request goes no further when there is no
    // manager.
    if (!Common::UI::UIManager::HasInstance())
        return;
    Common::UI::UIManager* manager = Common::UI::UIManager::Instance();
    // Closing a window that was never loaded does nothing.
    if (manager->GetUIWindow(window) != nullptr)
        manager->CloseUIWindow(window);
}

void BattleServices::ShowInterstitial(Common::EPageParam page) { Common::SDKManager::ShowInterstitial(page); }

}  // namespace Ovrant::Darts::GameLogic::Battle
