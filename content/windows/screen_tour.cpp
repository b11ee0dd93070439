/*
 * Steps the running game through a fixed list of screens by calling the frame function it was
 * given. Begin() loads the main scene and resets the position, Next() picks the following name,
 * and Visit() turns that name into window or battle operations. RunUntil() then runs frames until
 * the screen is ready or patience runs out, and Settle() adds frames for the animations. Failures
 * leave their reason in error_. The order of the names matters, because some stops rely on what an
 * earlier one left open.
 */
#include "content/windows/screen_tour.h"

#include "common/ui/ui_manager.h"
#include "common/ui/ui_window.h"
#include "content/scenes/main_scene.h"
#include "darts/battle/battle_base.h"
#include "darts/core/game_frame.h"
#include "darts/ui/screens/options_ui_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace Ovrant::Darts::Content::Windows {
namespace {

using Common::UI::UIManager;
using GameLogic::Core::GameFrame;
using Window = UIManager::EUISceneEnum;

// In frames: 1800, or 30 seconds at 60 frames a second.
constexpr int kPatience = 60 * 30;

// Null while there is no manager, so Ready() can be polled before one exists and just reads as not
// ready.
UIManager* Manager() { return UIManager::HasInstance() ? UIManager::Instance() : nullptr; }
GameFrame* Frame() { return GameFrame::HasInstance() ? GameFrame::Instance() : nullptr; }

// On screen and taking touches: its enter transition is over.
bool Ready(Window window) {
  UIManager* manager = Manager();
  Common::UI::UIWindow* shown = manager ? manager->GetUIWindow(window) : nullptr;
  return shown && shown->gameObject()->activeInHierarchy() && shown->interactable();
}

void Show(Window window) {
  if (UIManager* manager = Manager()) manager->ShowUIWindow(window, true);
}

void Close(Window window) {
  if (UIManager* manager = Manager()) manager->CloseUIWindow(window);
}

// Null without a game frame as well as without a battle, so one check covers both.
GameLogic::Battle::BattleBase* Battle() { return Frame() ? Frame()->CurrentBattle() : nullptr; }

}  // namespace

// The function must not be empty: it is called without a check, and an empty std::function throws
// when called.
ScreenTour::ScreenTour(std::function<void()> frame) : frame_(std::move(frame)) {}

const std::vector<std::string>& ScreenTour::StopNames() {
  static const std::vector<std::string> names = {
      "loading",    "main-menu", "mode-choice",  "difficulty", "dart-shop", "coin-shop",     "options",
      "rules",      "rating",    "statistics", "battle-501", "pause",     "result",    "battle-cricket",
  };
  return names;
}

// Tests before every frame and once more after the last, so a condition met by the final frame
// still counts. One that already holds costs no frame.
bool ScreenTour::RunUntil(const std::function<bool()>& condition, int maxFrames, const char* what) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    frame_();
  }
  if (condition()) return true;
  error_ = std::string("never got to ") + what;
  return false;
}

// The frame count is cut to a whole number: 0.5 seconds runs 30 frames, and less than a sixtieth
// runs none.
void ScreenTour::Settle(float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) frame_();
}

bool ScreenTour::Begin() {
  next_ = 0;
  if (!engine::Runtime::Current().scenes().LoadSceneNow(kMainScenePath)) {
    error_ = "the main scene is not registered";
    return false;
  }
  return Next();
}

// The position moves on before the visit, so a stop that fails is not tried again by the next
// call. At the end of the list error_ and current_ stay as they were.
bool ScreenTour::Next() {
  if (next_ >= StopNames().size()) return false;
  current_ = StopNames()[next_++];
  return Visit(current_);
}

bool ScreenTour::Visit(const std::string& stop) {
  if (stop == "loading") {
    if (!RunUntil([] { return Ready(Window::LoadingUIScene); }, kPatience, "the loading window")) return false;
    Settle(0.6f);
    return true;
  }
  if (stop == "main-menu") {
    if (!RunUntil([] { return Ready(Window::MainUIScene); }, kPatience, "the main menu")) return false;
    Settle(0.5f);
    return true;
  }
  // Window stops: the window, opened over what is there, and its animations.
  const struct {
    const char* stop;
    Window window;
    float settle;
  } windows[] = {
      {"mode-choice", Window::LevelChooseUIScene, 1.8f}, {"difficulty", Window::DifficultyChooseUIScene, 0.6f},
      {"dart-shop", Window::ShopUIScene, 0.8f},          {"coin-shop", Window::CoinShopUIScene, 0.6f},
      {"options", Window::OptionUIScene, 0.8f},          {"rating", Window::CommentUIScene, 0.8f},
      {"statistics", Window::StatsUIScene, 0.8f},
  };
  // A name found in the table is dealt with and returns inside the loop; the others fall through
  // to the branches below.
  for (const auto& entry : windows) {
    if (stop != entry.stop) continue;
    // The coin shop is the stop before the options, and is closed so that they do not open over
    // it.
    if (entry.window == Window::OptionUIScene) Close(Window::CoinShopUIScene);
    // From the main menu's corner, once the prompt is gone.
    if (entry.window == Window::StatsUIScene) Close(Window::CommentUIScene);
    if (entry.window == Window::CommentUIScene) {
      // The prompt as the main menu opens it.
      Close(Window::OptionUIScene);
      Show(Window::MainUIScene);
      if (!RunUntil([] { return Ready(Window::MainUIScene); }, kPatience, "the main menu")) return false;
    }
    Show(entry.window);
    if (!RunUntil([&] { return Ready(entry.window); }, kPatience, entry.stop)) return false;
    Settle(entry.settle);
    return true;
  }
  if (stop == "rules") {
    // This stop does not open the options itself but needs them from an earlier one. A missing
    // manager, a missing window and a window of another type all give null here.
    auto* options = Manager() ? dynamic_cast<GameLogic::UI::OptionUIScene*>(Manager()->GetUIWindow(Window::OptionUIScene))
                              : nullptr;
    if (!options) {
      error_ = "no options window";
      return false;
    }
    options->OnHelpButton();
    Settle(0.5f);
    options->OnX01Rules();
    Settle(0.8f);
    return true;
  }
  if (stop == "battle-501" || stop == "battle-cricket") {
    GameFrame* frame = Frame();
    if (!frame) {
      error_ = "no game frame";
      return false;
    }
    // Clears away the last menu windows and any battle still loaded. Mode and difficulty are then
    // set before LoadBattle(), so that they are in place when the new battle loads.
    Close(Window::CommentUIScene);
    Close(Window::StatsUIScene);
    if (Battle()) frame->ExitBattle();
    frame->SetGameMode(stop == "battle-501" ? GameLogic::Core::EGameMode::Battle_501
                                            : GameLogic::Core::EGameMode::Criket);
    frame->SetDifficulty(GameLogic::Core::EDifficulty::Easy);
    frame->LoadBattle();
    // The battle is looked up afresh in every test, since there may be none yet while it loads.
    if (!RunUntil([] { return Battle() && Battle()->start; }, kPatience, stop.c_str())) return false;
    Settle(1.5f);
    return true;
  }
  if (stop == "pause") {
    if (Battle()) Battle()->PauseGame();
    if (!RunUntil([] { return Ready(Window::PauseUIScene); }, kPatience, "the pause window")) return false;
    Settle(0.5f);
    return true;
  }
  if (stop == "result") {
    // Undoes the pause of the stop before. The match is not played out: the win is set by hand,
    // before the window opens.
    if (Battle()) {
      Battle()->ResumeGame();
      Battle()->PlayerWin = true;
    }
    Show(Window::ResultUIScene);
    if (!RunUntil([] { return Ready(Window::ResultUIScene); }, kPatience, "the result window")) return false;
    Settle(0.8f);
    return true;
  }
  // A name added to StopNames() ends up here unless it also gets a table entry or a branch above.
  error_ = "no stop called " + stop;
  return false;
}

}  // namespace Ovrant::Darts::Content::Windows
