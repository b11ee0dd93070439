/*
 * Gathers the running game's state into one JSON text for the page. Landings and frame times are
 * collected as they happen, by OnLanding and AfterFrame; everything else is read from the game's
 * singletons and the platform at the moment StateJson is called. Those singletons may not exist
 * yet, so each is checked before use and its part is then left out, null or at its default.
 */
#include "app/web/query_hook.h"

#include <nlohmann/json.hpp>

#include "common/input/touch_handler.h"
#include "common/signal/signal_mgr.h"
#include "common/ui/ui_manager.h"
#include "common/ui/ui_window.h"
#include "darts/battle/battle_vs_computer.h"
#include "darts/core/game_frame.h"
#include "darts/core/player_profile.h"
#include "engine/platform/web/web_platform.h"
#include "engine/ui/interactable_rects.h"

namespace Ovrant::Darts::Web {
namespace {

using GameLogic::Core::GameFrame;
using json = nlohmann::json;

// The controls a player could press now, in CSS pixels from the page's top-left, as a page
// script measures: the game's screen pixels placed in the canvas and turned over.
json ButtonsOnScreen(const engine::web::WebPlatform& platform)
{
    std::vector<engine::InteractableRect> found;
    engine::FindVisibleInteractables(found);
    const engine::GameViewport& viewport = platform.viewport();
    const float ratio = platform.pixelRatio();
    json buttons = json::array();
    for (const engine::InteractableRect& control : found) {
        // The corner nearest the origin, with y counted upwards from the canvas's bottom, as the
        // next step relies on.
        const engine::Vec2 low = viewport.ToWindow(control.rect.min());
        // On a canvas 1000 pixels high, a control 50 high whose lower edge is at 100 has its top
        // at 1000 - 150 = 850 from above. With a pixel ratio of 2 the page sees 425.
        const float top = static_cast<float>(platform.height()) - (low.y + control.rect.height);
        buttons.push_back({{"name", control.name},
                           {"group", control.group},
                           {"label", control.label},
                           {"x", low.x / ratio},
                           {"y", top / ratio},
                           {"w", control.rect.width / ratio},
                           {"h", control.rect.height / ratio}});
    }
    return buttons;
}

// Gives JSON null when no battle is running, so a script can test "battle" itself before reading
// its fields.
json BattleState()
{
    if (!GameFrame::HasInstance())
        return nullptr;
    const GameLogic::Battle::BattleBase* battle = GameFrame::Instance()->CurrentBattle();
    if (!battle)
        return nullptr;
    json state = {{"paused", battle->Paused},
                  {"over", battle->isBattleOver},
                  {"playerWin", battle->PlayerWin},
                  {"started", battle->start},
                  {"canShoot", battle->canShoot},
                  {"holding", battle->ready},
                  {"dartsInHand", battle->playerDartList.size()},
                  // Fingers throw only through the touch-screen handler; the mouse one ignores them.
                  {"fingerHandler", dynamic_cast<const Common::Input::DeviceTouchHandler*>(battle->touch.get()) != nullptr},
                  {"round", battle->curRound},
                  {"turn", GameLogic::Core::ToString(battle->CurPlayer)}};
    // The score keys are present only when their owner exists; npcScore also needs the battle to
    // be one against the computer.
    if (battle->player)
        state["playerScore"] = battle->player->CurrentScore;
    if (const auto* versus = dynamic_cast<const GameLogic::Battle::BattleVsComputer*>(battle); versus && versus->npc)
        state["npcScore"] = versus->npc->CurrentScore;
    return state;
}

}  // namespace

void QueryHook::Listen()
{
    // The handler holds this object's address and the class never unsubscribes it, so the hook has
    // to outlive the signals. main keeps it for the life of the page.
    Common::Signal::SignalMgr::instance().Subscribe(
        Common::Signal::GAME_EVT::ON_DART_SHOOT_TARGET,
        Common::Signal::funsig<GameLogic::Core::ShootResult>(this, &QueryHook::OnLanding));
}

void QueryHook::OnLanding(GameLogic::Core::ShootResult result)
{
    // The count never goes back, so a script can notice a new dart even when it scores the same as
    // the last.
    ++m_landings;
    m_lastLanding = result;
}

void QueryHook::AfterFrame(double frameMs)
{
    m_frameMsTotal += frameMs;
    ++m_timedFrames;
    // Negative means not reached yet, so only the first frame sets the time.
    if (m_firstFrameMs < 0.0)
        m_firstFrameMs = engine::web::WebPlatform::PageTimeMs();
    // Once the menu's time is noted, later frames skip the lookup; the time keeps its first value
    // even if the player returns to the menu.
    if (m_menuReadyMs >= 0.0 || !Common::UI::UIManager::HasInstance())
        return;
    const Common::UI::UIWindow* menu =
        Common::UI::UIManager::Instance()->GetUIWindow(Common::UI::UIManager::EUISceneEnum::MainUIScene);
    // The menu counts as ready only when it is the current full window and also takes input;
    // merely existing is not enough.
    if (menu && Common::UI::UIManager::Instance()->CurFullWindow() == menu && menu->interactable())
        m_menuReadyMs = engine::web::WebPlatform::PageTimeMs();
}

std::string QueryHook::StateJson() const
{
    const engine::GameViewport& viewport = m_platform.viewport();
    // The viewport's y also counts from the bottom: with a height of 1000, y at 50 and a viewport
    // 800 high, the top is 150 pixels down, or 75 CSS pixels at a ratio of 2. The mean frame time
    // is 0 while no frame has been timed.
    json state = {{"frame", m_platform.frameCount()},
                  {"width", m_platform.width()},
                  {"height", m_platform.height()},
                  // The game's screen inside the canvas, in CSS pixels from the top-left, and its safe area.
                  {"screen",
                   {{"x", viewport.x / m_platform.pixelRatio()},
                    {"y", (m_platform.height() - viewport.y - viewport.height) / m_platform.pixelRatio()},
                    {"w", viewport.width / m_platform.pixelRatio()},
                    {"h", viewport.height / m_platform.pixelRatio()},
                    {"safeTop", viewport.safeArea.top / m_platform.pixelRatio()},
                    {"safeBottom", viewport.safeArea.bottom / m_platform.pixelRatio()}}},
                  {"pixelRatio", m_platform.pixelRatio()},
                  {"firstFrameMs", m_firstFrameMs},
                  {"menuReadyMs", m_menuReadyMs},
                  {"meanFrameMs", m_timedFrames > 0 ? m_frameMsTotal / static_cast<double>(m_timedFrames) : 0.0},
                  {"landings", m_landings},
                  {"lastLanding",
                   {{"zone", GameLogic::Core::ToString(m_lastLanding.zone)},
                    {"number", m_lastLanding.score},
                    {"points", m_lastLanding.FinalScore()},
                    // Where it met the board face, in metres.
                    {"x", m_lastLanding.shootPos.x},
                    {"y", m_lastLanding.shootPos.y}}}};
    // These defaults are what the page gets while there is no full window.
    std::string window;
    bool ready = false;
    if (Common::UI::UIManager::HasInstance()) {
        if (const Common::UI::UIWindow* current = Common::UI::UIManager::Instance()->CurFullWindow()) {
            window = current->gameObject()->name();
            ready = current->gameObject()->activeInHierarchy() && current->interactable();
        }
    }
    state["window"] = window;
    // On show and past its enter transition: it takes touches.
    state["windowReady"] = ready;
    // Until the game frame exists, gold, mode and difficulty are missing from the answer instead
    // of being zero; gold also waits for the profile.
    if (GameFrame::HasInstance()) {
        GameFrame* frame = GameFrame::Instance();
        if (frame->playerProfile())
            state["gold"] = frame->playerProfile()->Gold();
        state["mode"] = GameLogic::Core::ToString(frame->GetGameMode());
        state["difficulty"] = GameLogic::Core::ToString(frame->GetCurDifficulty());
    }
    state["battle"] = BattleState();
    state["buttons"] = ButtonsOnScreen(m_platform);
    return state.dump();
}

// Clears only what the mean is made of. The first-frame and menu times and the landings are kept,
// as they describe the whole visit.
void QueryHook::ResetFrameTiming()
{
    m_frameMsTotal = 0.0;
    m_timedFrames = 0;
}

}  // namespace Ovrant::Darts::Web
