#pragma once
// Opens and closes windows by identifier. A window's scene is loaded the
// first time the window is asked for; the window is moved under the manager,
// kept for the rest of the run, and its scene unloaded. Full-cover windows
// form a history stack (closing the top one reveals the one below); pop-ups
// open over the current full-cover window without touching the stack.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/signal/funsig.h"
#include "common/singleton.h"
#include "common/ui/ui_window.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"

namespace Ovrant::Common::UI {

class UIManager : public MonoSingleton<UIManager> {
 public:
  static constexpr std::string_view kFullTypeName = "Ovrant::Common::UI::UIManager";
  // Every window scene lives here, named after its identifier.
  static constexpr std::string_view kUISceneFolder = "_Scenes/UIScene/";

  enum class EUISceneEnum : int32_t {
    None = 0,
    CommonBattleUIScene = 1,
    DifficultyChooseUIScene = 2,
    LevelChooseUIScene = 3,
    MainUIScene = 4,
    OptionUIScene = 5,
    PauseUIScene = 6,
    ResultUIScene = 7,
    LoadingUIScene = 8,
    ShopUIScene = 9,
    CommentUIScene = 10,
    CoinShopUIScene = 11,
    StatsUIScene = 12,
  };
  // The member's name; the number for a value that names no member.
  static std::string EnumName(EUISceneEnum sceneEnum);

  using ProgressCallback = std::function<void(float)>;
  using WindowLoadedEvent = Signal::funsig<UIWindow*>;

  engine::Ref<engine::Camera> uiCam;
  // Raised after a window's scene was loaded and the window shown.
  WindowLoadedEvent onUIWindowLoaded;
  std::map<EUISceneEnum, std::string> uiSceneDict;
  // Every window loaded so far, in load order.
  std::vector<engine::Ref<UIWindow>> loadedUIWindows;
  // The full-cover history; the last entry is the window on screen.
  std::vector<engine::Ref<UIWindow>> fullCoverWindows;

  UIWindow* CurFullWindow() const { return curFullWindow_.get(); }
  UIWindow* LastFullWindow() const { return lastFullWindow_.get(); }
  UIWindow* NextFullWindow() const { return nextFullWindow_.get(); }
  // The parent of every loaded window.
  engine::Transform* ManagerTransform() const { return thisTrans_; }
  // The pop-up shown last and not closed since, else null.
  UIWindow* OpenPopup() const;
  // Whether a window ending its entry takes touches: a full-cover window
  // stays locked while a pop-up is open over it (drawn above it).
  bool MayTakeTouches(const UIWindow& window) const;
  // A window asked for is still loading: it opens within a few frames, and
  // until then no window takes touches (its own group stays as it is).
  bool IsOpeningWindow() const { return !loadingScenes_.empty(); }

  void OnAwake() override;

  // asyncLoad false loads a missing window's scene within the call.
  void ShowUIWindow(EUISceneEnum sceneEnum, bool asyncLoad = true);
  void CloseUIWindow(EUISceneEnum sceneEnum);
  void CloseUIWindow(UIWindow* uiWindow);
  // Deactivates the top full-cover window at once; it stays on the stack and
  // stays current.
  void HideCurrentFullCoverWindow();

  UIWindow* GetUIWindow(EUISceneEnum sceneEnum) const;
  EUISceneEnum SceneNameToEnum(std::string_view sceneName) const;
  bool AlreadyLoadedUIScene(std::string_view sceneName) const;

  engine::Routine LoadUISceneAsync(EUISceneEnum sceneEnum, ProgressCallback progressCallBack = nullptr);
  engine::Routine LoadUISceneAsync(std::string sceneName, ProgressCallback progressCallBack = nullptr);
  // Takes the windows out of a freshly loaded window scene and unloads it.
  void OnUISceneLoaded(engine::Scene* scene);

 private:
  UIWindow* TopFullWindow() const;
  bool IsOnStack(const UIWindow* window) const;
  void RemoveFromStack(const UIWindow* window);
  void ShowPopup(UIWindow* window);
  void ShowFullCover(UIWindow* window);
  void ClosePopup(UIWindow* window);
  bool IsOpenPopup(const UIWindow* window) const;
  // Out of the open pop-ups, with any destroyed since.
  void ForgetPopup(const UIWindow* window);
  engine::Routine UnlockWhenPopupLeft(engine::Ref<UIWindow> popup, engine::Ref<UIWindow> below);
  void CloseFullCover(UIWindow* window);
  void LoadUISceneNow(EUISceneEnum sceneEnum);
  bool IsLoading(std::string_view sceneName) const;
  void EndLoading(std::string_view sceneName);
  void AdoptWindow(UIWindow* window, const engine::Scene& scene);
  // Closed while a window loads: a second button pressed with the first (two
  // fingers, or two taps before the load is done) would open its window too.
  void GateTouches();

  engine::Transform* thisTrans_ = nullptr;
  // On the manager's object, over every window.
  engine::Ref<engine::CanvasGroup> touchGate_;
  engine::Ref<UIWindow> curFullWindow_;
  engine::Ref<UIWindow> lastFullWindow_;
  engine::Ref<UIWindow> nextFullWindow_;
  // Window scenes whose load is in flight: a second request while one loads
  // would register the window twice.
  std::vector<std::string> loadingScenes_;
  // Pop-ups shown and not yet closed, in the order they were shown.
  std::vector<engine::Ref<UIWindow>> openPopups_;
};

}  // namespace Ovrant::Common::UI
