#include "app/web/query_hook.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include "common/signal/signal_mgr.h"
#include "common/ui/ui_manager.h"
#include "common/ui/ui_window.h"
#include "darts/battle/battle_vs_computer.h"
#include "darts/core/player_profile.h"
#include "darts/core/game_frame.h"
#include "common/input/touch_handler.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/web/web_platform.h"
#include "engine/ui/button.h"

namespace Ovrant::Darts::Web {
namespace {

using GameLogic::Core::GameFrame;
using json = nlohmann::json;

// Buttons a player could press now: active, interactable, inside the screen.
void AddButtons(const engine::GameObject& object, float pixelRatio, int screenHeight, json& out)
{
    if (!object.activeInHierarchy())
        return;
    const auto* button = object.GetComponent<engine::Button>();
    const engine::Transform* transform = object.transform();
    if (button && button->IsInteractable() && transform && transform->IsRect()) {
        const auto* rect = static_cast<const engine::RectTransform*>(transform);
        const engine::Rect local = rect->rect();
        const engine::Vec3 a = rect->TransformPoint(engine::Vec3(local.min(), 0.0f));
        const engine::Vec3 b = rect->TransformPoint(engine::Vec3(local.min() + engine::Vec2(local.width, local.height), 0.0f));
        // Screen pixels from the bottom-left become CSS pixels from the top-left, as the page measures.
        const float left = std::min(a.x, b.x) / pixelRatio;
        const float top = (static_cast<float>(screenHeight) - std::max(a.y, b.y)) / pixelRatio;
        out.push_back({{"name", object.name()},
                       {"x", left},
                       {"y", top},
                       {"w", std::abs(b.x - a.x) / pixelRatio},
                       {"h", std::abs(b.y - a.y) / pixelRatio}});
    }
    for (const engine::Transform* child : transform->children())
        AddButtons(*child->gameObject(), pixelRatio, screenHeight, out);
}

json ButtonsOnScreen(float pixelRatio, int screenHeight)
{
    json buttons = json::array();
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime)
        return buttons;
    engine::SceneSystem& scenes = runtime->scenes();
    auto addScene = [&](const engine::Scene* scene) {
        if (!scene)
            return;
        for (const engine::GameObject* root : scene->rootObjects())
            AddButtons(*root, pixelRatio, screenHeight, buttons);
    };
    for (int i = 0; i < scenes.sceneCount(); ++i)
        addScene(scenes.GetSceneAt(i));
    addScene(scenes.persistentScene());
    return buttons;
}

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
    if (battle->player)
        state["playerScore"] = battle->player->CurrentScore;
    if (const auto* versus = dynamic_cast<const GameLogic::Battle::BattleVsComputer*>(battle); versus && versus->npc)
        state["npcScore"] = versus->npc->CurrentScore;
    return state;
}

}  // namespace

void QueryHook::Listen()
{
    Common::Signal::SignalMgr::instance().Subscribe(
        Common::Signal::GAME_EVT::ON_DART_SHOOT_TARGET,
        Common::Signal::funsig<GameLogic::Core::ShootResult>(this, &QueryHook::OnLanding));
}

void QueryHook::OnLanding(GameLogic::Core::ShootResult result)
{
    ++m_landings;
    m_lastLanding = result;
}

void QueryHook::AfterFrame(double frameMs)
{
    m_frameMsTotal += frameMs;
    ++m_timedFrames;
    if (m_firstFrameMs < 0.0)
        m_firstFrameMs = emscripten_get_now();
    if (m_menuReadyMs >= 0.0 || !Common::UI::UIManager::HasInstance())
        return;
    const Common::UI::UIWindow* menu =
        Common::UI::UIManager::Instance()->GetUIWindow(Common::UI::UIManager::EUISceneEnum::MainUIScene);
    if (menu && Common::UI::UIManager::Instance()->CurFullWindow() == menu && menu->interactable())
        m_menuReadyMs = emscripten_get_now();
}

std::string QueryHook::StateJson() const
{
    json state = {{"frame", m_platform.frameCount()},
                  {"width", m_platform.width()},
                  {"height", m_platform.height()},
                  {"pixelRatio", m_platform.pixelRatio()},
                  {"firstFrameMs", m_firstFrameMs},
                  {"menuReadyMs", m_menuReadyMs},
                  {"meanFrameMs", m_timedFrames > 0 ? m_frameMsTotal / static_cast<double>(m_timedFrames) : 0.0},
                  {"landings", m_landings},
                  {"lastLanding",
                   {{"zone", GameLogic::Core::ToString(m_lastLanding.zone)},
                    {"number", m_lastLanding.score},
                    {"points", m_lastLanding.FinalScore()}}}};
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
    if (GameFrame::HasInstance()) {
        GameFrame* frame = GameFrame::Instance();
        if (frame->playerProfile())
            state["gold"] = frame->playerProfile()->Gold();
        state["mode"] = GameLogic::Core::ToString(frame->GetGameMode());
        state["difficulty"] = GameLogic::Core::ToString(frame->GetCurDifficulty());
    }
    state["battle"] = BattleState();
    state["buttons"] = ButtonsOnScreen(m_platform.pixelRatio(), m_platform.height());
    return state.dump();
}

void QueryHook::ResetFrameTiming()
{
    m_frameMsTotal = 0.0;
    m_timedFrames = 0;
}

}  // namespace Ovrant::Darts::Web
