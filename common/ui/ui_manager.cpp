/*
 * Turns a request for a window into a direct show or a scene load. ShowUIWindow checks the value
 * against uiSceneDict, which OnAwake has to fill first; a window missing from loadedUIWindows goes
 * through a load into OnUISceneLoaded, which registers it with AdoptWindow and calls ShowUIWindow
 * again, this time finding it. From there full-cover windows are tracked in fullCoverWindows and
 * pop-ups in openPopups_. Touches are held back at two levels: GateTouches closes the whole
 * manager during an asynchronous load, while MayTakeTouches decides whether a single window may be
 * unlocked.
 */
#include "common/ui/ui_manager.h"

#include <algorithm>
#include <array>
#include <memory>

#include "common/game_log.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"

namespace Ovrant::Common::UI {

namespace {

using EUISceneEnum = UIManager::EUISceneEnum;

struct NamedScene {
  EUISceneEnum value;
  std::string_view name;
};

// The names serve twice: EnumName prints them in log messages, and OnAwake appends them to
// kUISceneFolder to form scene paths. A changed name therefore changes which scene is loaded, and
// a value left out here can't be shown.
constexpr std::array<NamedScene, 13> kSceneNames{{
    {EUISceneEnum::None, "None"},
    {EUISceneEnum::CommonBattleUIScene, "CommonBattleUIScene"},
    {EUISceneEnum::DifficultyChooseUIScene, "DifficultyChooseUIScene"},
    {EUISceneEnum::LevelChooseUIScene, "LevelChooseUIScene"},
    {EUISceneEnum::MainUIScene, "MainUIScene"},
    {EUISceneEnum::OptionUIScene, "OptionUIScene"},
    {EUISceneEnum::PauseUIScene, "PauseUIScene"},
    {EUISceneEnum::ResultUIScene, "ResultUIScene"},
    {EUISceneEnum::LoadingUIScene, "LoadingUIScene"},
    {EUISceneEnum::ShopUIScene, "ShopUIScene"},
    {EUISceneEnum::CommentUIScene, "CommentUIScene"},
    {EUISceneEnum::CoinShopUIScene, "CoinShopUIScene"},
    {EUISceneEnum::StatsUIScene, "StatsUIScene"},
}};

engine::SceneSystem& Scenes() { return engine::Runtime::Current().scenes(); }

// A window's identity: its scene's path without any "Assets/" and without
// the scene file's extension.
std::string WindowSceneName(std::string path) {
  constexpr std::string_view kAssets = "Assets/";
  for (size_t at = path.find(kAssets); at != std::string::npos; at = path.find(kAssets, at)) {
    path.erase(at, kAssets.size());
  }
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot counts as the start of an extension only after the last slash, so "art.v2/Main" stays
  // whole while "art.v2/Main.scene" loses just ".scene".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
  return path;
}

bool IsFullCover(const UIWindow& window) {
  return window.windowMode == UIWindow::EWindowMode::FullCover;
}

}  // namespace

std::string UIManager::EnumName(EUISceneEnum sceneEnum) {
  for (const NamedScene& entry : kSceneNames) {
    if (entry.value == sceneEnum) return std::string(entry.name);
  }
  return std::to_string(static_cast<int32_t>(sceneEnum));
}

void UIManager::OnAwake() {
  thisTrans_ = transform();
  if (!uiCam) uiCam = engine::Camera::main();
  uiSceneDict.clear();
  for (const NamedScene& entry : kSceneNames) {
    // None stays out of the dictionary, so SceneNameToEnum can return it to mean an unknown path,
    // and showing None ends in the error branch of ShowUIWindow.
    if (entry.value == EUISceneEnum::None) continue;
    uiSceneDict.emplace(entry.value, std::string(kUISceneFolder) + std::string(entry.name));
  }
}

// --- look-ups ------------------------------------------------------------------

UIWindow* UIManager::GetUIWindow(EUISceneEnum sceneEnum) const {
  const auto path = uiSceneDict.find(sceneEnum);
  if (path == uiSceneDict.end()) return nullptr;
  for (const auto& window : loadedUIWindows) {
    if (window && window->sceneName == path->second) return window.get();
  }
  return nullptr;
}

UIManager::EUISceneEnum UIManager::SceneNameToEnum(std::string_view sceneName) const {
  for (const auto& [sceneEnum, path] : uiSceneDict) {
    if (path == sceneName) return sceneEnum;
  }
  return EUISceneEnum::None;
}

bool UIManager::AlreadyLoadedUIScene(std::string_view sceneName) const {
  return std::any_of(loadedUIWindows.begin(), loadedUIWindows.end(),
                     [sceneName](const auto& window) { return window && window->sceneName == sceneName; });
}

UIWindow* UIManager::TopFullWindow() const {
  return fullCoverWindows.empty() ? nullptr : fullCoverWindows.back().get();
}

bool UIManager::IsOnStack(const UIWindow* window) const {
  return std::any_of(fullCoverWindows.begin(), fullCoverWindows.end(),
                     [window](const auto& entry) { return entry.get() == window; });
}

void UIManager::RemoveFromStack(const UIWindow* window) {
  std::erase_if(fullCoverWindows, [window](const auto& entry) { return entry.get() == window; });
}

// --- showing -------------------------------------------------------------------

void UIManager::ShowUIWindow(EUISceneEnum sceneEnum, bool asyncLoad) {
  if (uiSceneDict.find(sceneEnum) == uiSceneDict.end()) {
    GameLog::LogError(EnumName(sceneEnum) + "is not add to the dictionary.", this);
    return;
  }
  UIWindow* window = GetUIWindow(sceneEnum);
  // This call only starts the load. OnUISceneLoaded calls back into ShowUIWindow once the window
  // is registered, and that second pass takes the branches below.
  if (!window) {
    if (asyncLoad) {
      StartCoroutine(LoadUISceneAsync(sceneEnum, nullptr));
    } else {
      LoadUISceneNow(sceneEnum);
    }
    return;
  }
  if (IsFullCover(*window)) {
    ShowFullCover(window);
  } else {
    ShowPopup(window);
  }
}

UIWindow* UIManager::OpenPopup() const {
  // Searched from the newest entry back, skipping references that are empty and pop-ups inactive
  // in the hierarchy, so an older pop-up is returned when the newest is hidden.
  for (auto popup = openPopups_.rbegin(); popup != openPopups_.rend(); ++popup) {
    if (*popup && (*popup)->gameObject()->activeInHierarchy()) return popup->get();
  }
  return nullptr;
}

void UIManager::ShowPopup(UIWindow* window) {
  if (UIWindow* top = TopFullWindow()) top->set_interactable(false);
  // Removing an earlier entry first keeps each pop-up in the list once and moves one shown again
  // to the end, where OpenPopup looks first.
  ForgetPopup(window);
  openPopups_.emplace_back(window);
  // Windows draw in their order under the manager: the one opened last on top.
  window->transform()->SetAsLastSibling();
  window->Initialize();
}

// Puts a window on top of the history and sends the previous top away without removing it from the
// stack. With A, B, C on the stack, showing A gives B, C, A, so closing A afterwards reveals C.
void UIManager::ShowFullCover(UIWindow* window) {
  UIWindow* top = TopFullWindow();
  // The window already on top is left alone: running on would make it exit and enter itself.
  if (window == top) return;
  // The old entry goes before the new one is added, so a window is on the stack at most once and
  // closing it can't reveal the same window again.
  if (IsOnStack(window)) RemoveFromStack(window);
  if (top) {
    // Set before the exit starts, so the leaving window's hooks can already read NextFullWindow(),
    // while CurFullWindow() still changes only after ExitUIWindow returns.
    nextFullWindow_ = window;
    top->ExitUIWindow();
  }
  lastFullWindow_ = curFullWindow_;
  curFullWindow_ = window;
  window->transform()->SetAsLastSibling();
  window->Initialize();
  fullCoverWindows.emplace_back(window);
}

void UIManager::HideCurrentFullCoverWindow() {
  if (UIWindow* top = TopFullWindow()) top->ShowUIWindow(false);
}

// --- closing -------------------------------------------------------------------

void UIManager::CloseUIWindow(EUISceneEnum sceneEnum) {
  UIWindow* window = GetUIWindow(sceneEnum);
  if (!window) return;
  if (IsFullCover(*window)) {
    CloseFullCover(window);
  } else {
    ClosePopup(window);
  }
}

void UIManager::CloseUIWindow(UIWindow* uiWindow) {
  if (!uiWindow) return;
  const EUISceneEnum sceneEnum = SceneNameToEnum(uiWindow->sceneName);
  // The pointer is traded for its identifier through sceneName, so a window whose path isn't in
  // the dictionary is ignored here.
  if (sceneEnum != EUISceneEnum::None) CloseUIWindow(sceneEnum);
}

bool UIManager::IsOpenPopup(const UIWindow* window) const {
  return std::any_of(openPopups_.begin(), openPopups_.end(),
                     [window](const auto& entry) { return entry.get() == window; });
}

void UIManager::ForgetPopup(const UIWindow* window) {
  std::erase_if(openPopups_, [window](const auto& entry) { return !entry || entry.get() == window; });
}

bool UIManager::MayTakeTouches(const UIWindow& window) const {
  if (IsOpenPopup(&window)) return true;
  // Only a pop-up drawn over the window keeps it locked: a window opened
  // over a pop-up lies on top of it and takes the touches.
  const int index = window.transform()->GetSiblingIndex();
  return std::none_of(openPopups_.begin(), openPopups_.end(), [&](const auto& popup) {
    return popup && popup->gameObject()->activeInHierarchy() && popup->transform()->GetSiblingIndex() > index;
  });
}

void UIManager::ClosePopup(UIWindow* window) {
  // Forgotten before the exit, because MayTakeTouches would otherwise count this pop-up and
  // UnlockWhenPopupLeft would take its presence in openPopups_ as a sign that it was shown again.
  ForgetPopup(window);
  window->ExitUIWindow();
  UIWindow* top = TopFullWindow();
  if (!top) return;
  // A pop-up that is already inactive has no leave animation to wait for, so the window below can
  // be unlocked in this call.
  if (!window->gameObject()->activeInHierarchy()) {
    if (MayTakeTouches(*top)) top->set_interactable(true);
    return;
  }
  StartCoroutine(UnlockWhenPopupLeft(engine::Ref<UIWindow>(window), engine::Ref<UIWindow>(top)));
}

// A leaving pop-up lets touches through while it animates away: the window
// under it waits for it to go, or the second tap of a double tap on the
// pop-up's button would press whatever lies beneath.
engine::Routine UIManager::UnlockWhenPopupLeft(engine::Ref<UIWindow> popup, engine::Ref<UIWindow> below) {
  while (popup && popup->gameObject()->activeInHierarchy() && !IsOpenPopup(popup.get())) co_await engine::NextFrame();
  // Shown again meanwhile: it keeps the window below locked.
  if (popup && IsOpenPopup(popup.get())) co_return;
  // Another pop-up still over it keeps it locked until that one goes too.
  if (below && below.get() == TopFullWindow() && MayTakeTouches(*below)) below->set_interactable(true);
}

void UIManager::CloseFullCover(UIWindow* window) {
  // Only the window on screen closes; one further down waits its turn.
  if (window != TopFullWindow()) return;
  // Popped first, so that TopFullWindow() then yields the window to reveal, or null when the stack
  // is empty.
  fullCoverWindows.pop_back();
  UIWindow* revealed = TopFullWindow();
  if (revealed) nextFullWindow_ = revealed;
  window->ExitUIWindow();
  if (!revealed) return;
  lastFullWindow_ = curFullWindow_;
  curFullWindow_ = revealed;
  revealed->RevertUIWindow();
}

// --- loading -------------------------------------------------------------------

bool UIManager::IsLoading(std::string_view sceneName) const {
  return std::find(loadingScenes_.begin(), loadingScenes_.end(), sceneName) != loadingScenes_.end();
}

void UIManager::EndLoading(std::string_view sceneName) {
  std::erase_if(loadingScenes_, [sceneName](const std::string& entry) { return entry == sceneName; });
  GateTouches();
}

// Has to run after every change to loadingScenes_, from which the gate's state is derived. With
// two scenes loading, the first to finish leaves the gate closed and the second opens it.
void UIManager::GateTouches() {
  if (!touchGate_) {
    touchGate_ = GetComponent<engine::CanvasGroup>();
    if (!touchGate_) touchGate_ = gameObject()->AddComponent<engine::CanvasGroup>();
  }
  touchGate_->blocksRaycasts = !IsOpeningWindow();
}

engine::Routine UIManager::LoadUISceneAsync(EUISceneEnum sceneEnum, ProgressCallback progressCallBack) {
  const auto path = uiSceneDict.find(sceneEnum);
  if (path == uiSceneDict.end()) {
    GameLog::LogError(EnumName(sceneEnum) + "is not defined.", this);
    co_return;
  }
  if (AlreadyLoadedUIScene(path->second)) {
    GameLog::LogError(path->second + "is loaded already.", this);
    co_return;
  }
  co_await LoadUISceneAsync(path->second, std::move(progressCallBack));
}

// The name is taken by value because the routine outlives the call that started it and reads the
// name again after each wait.
engine::Routine UIManager::LoadUISceneAsync(std::string sceneName, ProgressCallback progressCallBack) {
  if (AlreadyLoadedUIScene(sceneName)) {
    GameLog::LogError(sceneName + "is loaded already.", this);
    co_return;
  }
  // The window is on its way; it shows itself once registered.
  if (IsLoading(sceneName)) co_return;
  loadingScenes_.push_back(sceneName);
  GateTouches();
  const std::shared_ptr<engine::AsyncOperation> operation =
      Scenes().LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
  while (!operation->isDone()) {
    if (progressCallBack) progressCallBack(operation->progress());
    co_await engine::NextFrame();
  }
  // Done before the outcome is examined, so a failed or unloaded scene also leaves the loading
  // list and doesn't keep the touch gate closed.
  EndLoading(sceneName);
  // A path without a scene never loads; nothing opens and nothing changes.
  if (operation->failed()) {
    GameLog::LogError("Scene " + sceneName + " could not be loaded.", this);
    co_return;
  }
  // Taken in at once, in the frame that built it: the window's scene is
  // drawn as built otherwise (unplaced, its texts unset) for that frame.
  engine::Scene* built = operation->scene();
  if (!Scenes().Contains(built)) {
    GameLog::LogError("Scene " + sceneName + " was unloaded before its window could open.", this);
    co_return;
  }
  OnUISceneLoaded(built);
}

void UIManager::LoadUISceneNow(EUISceneEnum sceneEnum) {
  const auto path = uiSceneDict.find(sceneEnum);
  if (path == uiSceneDict.end()) {
    GameLog::LogError(EnumName(sceneEnum) + "is not defined.", this);
    return;
  }
  if (AlreadyLoadedUIScene(path->second)) {
    GameLog::LogError(path->second + "is loaded already.", this);
    return;
  }
  engine::Scene* scene = Scenes().LoadSceneNow(path->second, engine::LoadSceneMode::Additive);
  if (!scene) {
    GameLog::LogError("Scene " + path->second + " could not be loaded.", this);
    return;
  }
  OnUISceneLoaded(scene);
}

void UIManager::AdoptWindow(UIWindow* window, const engine::Scene& scene) {
  if (!thisTrans_) thisTrans_ = transform();
  engine::Transform* windowTransform = window->transform();
  windowTransform->SetParent(thisTrans_, false);
  if (windowTransform->IsRect()) {
    // A rectangle's local x/y follow its anchored position.
    auto* rect = static_cast<engine::RectTransform*>(windowTransform);
    rect->set_anchoredPosition(engine::Vec2(0.0f));
    rect->RelayoutTree();
    engine::Vec3 local = rect->localPosition();
    local.z = 0.0f;
    // Only z is cleared here. The x and y written back are those read after the anchored position
    // was set and the tree laid out.
    rect->set_localPosition(local);
  } else {
    windowTransform->set_localPosition(engine::Vec3(0.0f));
  }
  windowTransform->set_localScale(engine::Vec3(1.0f));
  // Needed before OnUISceneLoaded asks SceneNameToEnum for the identifier, and for every later
  // look-up of the window.
  window->sceneName = WindowSceneName(scene.path());
  // Touches wait for the end of the first enter animation, as they do on every
  // later visit: a double tap would otherwise press whatever slides in under it.
  window->set_interactable(false);
  // Registered hidden; Initialize activates the window when it is actually shown.
  window->ShowUIWindow(false);
  loadedUIWindows.emplace_back(window);
}

void UIManager::OnUISceneLoaded(engine::Scene* scene) {
  if (!scene) return;
  EUISceneEnum found = EUISceneEnum::None;
  UIWindow* lastWindow = nullptr;
  // Copied: adopting a window takes its object out of the scene's roots.
  const std::vector<engine::GameObject*> roots = scene->GetRootGameObjects();
  for (engine::GameObject* root : roots) {
    UIWindow* window = root->GetComponentInChildren<UIWindow>(false);
    if (!window) continue;
    AdoptWindow(window, *scene);
    found = SceneNameToEnum(window->sceneName);
    lastWindow = window;
  }
  // Unloading waits until the windows have been moved under the manager. Whatever remains in the
  // scene goes with it.
  Scenes().UnloadScene(scene);
  // None covers two cases: no root held a window, or the window's scene path isn't in the
  // dictionary.
  if (found == EUISceneEnum::None) {
    GameLog::LogError("Scene is not assign UIWindow component!", this);
    return;
  }
  ShowUIWindow(found, true);
  const WindowLoadedEvent listeners = onUIWindowLoaded;
  listeners(lastWindow);
}

}  // namespace Ovrant::Common::UI
