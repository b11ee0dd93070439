// The pause and result windows over a battle. Each has a normal panel and a
// panel laid out around a native advertisement's placeholder; the buttons
// of both panels do the same.

#include "content/windows/menu_window_parts.h"
#include "content/windows/menu_windows.h"
#include "content/windows/result_match_stats.h"
#include "darts/ui/screens/battle_windows.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"

namespace Ovrant::Darts::Content::Windows {
namespace {

using engine::GameObject;
using engine::Vec2;
using GameLogic::UI::PauseUIScene;
using GameLogic::UI::ResultUIScene;

// Opaque, so that nothing of the battle shows through the panel's texts.
const engine::Color kSolidPanel{0.09f, 0.11f, 0.19f, 1.0f};

// Where the native advertisement goes on the screens that can show one.
const Vec2 kNativeSize{933.0f, 576.0f};
// With centred pivots the picture spans -108 to 468 around the middle. The native pause panel (560
// high at -560) and the native result panel (640 high at -600) both have their top edge at -280,
// which leaves 172 units free under the picture. Whoever moves or enlarges one of the three has to
// check the others.
const Vec2 kNativePosition{0.0f, 180.0f};

// The edge is a stretched child, so it takes the panel's size by itself and callers give the size
// only once. They put their own content under the returned object.
GameObject* MakePanel(const std::string& name, engine::Transform* parent, Vec2 size, Vec2 position)
{
    GameObject* panel = Element(name, parent, {0.5f, 0.5f}, size, position);
    AddPlate(panel, kSolidPanel);
    AddOutline(Stretched("Edge", panel->transform()), Palette::kPanelEdge);
    return panel;
}

engine::Image* MakeNativePlaceholder(engine::Transform* parent)
{
    GameObject* native = Element("NativeImg", parent, {0.5f, 0.5f}, kNativeSize, kNativePosition);
    return AddFill(native, engine::Color(1.0f, 1.0f, 1.0f, 0.06f));
}

// --- pause -------------------------------------------------------------------------

void AddPauseButtons(PauseUIScene& window, engine::Transform* panel, float topY, float pitch)
{
    // Pairing each button with a member function pointer lets one loop serve both panels, so a
    // change here shows in both. A fourth entry would not fit the present panel heights.
    const struct {
        const char* name;
        const char* label;
        engine::Color color;
        void (PauseUIScene::*operation)();
    } buttons[] = {
        {"ResumeButton", "RESUME", Palette::kGreen, &PauseUIScene::Resume},
        {"NewGameButton", "RESTART", Palette::kBlue, &PauseUIScene::NewGame},
        {"ExitButton", "HOME", Palette::kRed, &PauseUIScene::Exit},
    };
    // topY and pitch place the button centres, measured down from the panel's top edge. The normal
    // panel passes -290 and 180, giving -290, -470 and -650, so the last 140-high button ends at
    // -720 of 820. The native one passes -110 and 170, giving -110, -280 and -450, and ends at
    // -520 of 560.
    float y = topY;
    for (const auto& entry : buttons) {
        LabelledButton button = MakeButton(entry.name, panel, {0.5f, 1.0f}, {560.0f, 140.0f}, {0.0f, y}, entry.color,
                                           entry.label, 56);
        Bind(button.button, &window, entry.operation);
        y -= pitch;
    }
}

void BuildPauseWindow(engine::Scene&)
{
    GameObject* window = BeginWindowScene("PauseUIScene");
    // The shade takes the touches that miss the buttons, so none of them
    // reaches the battle under it.
    AddFill(window, Palette::kShade)->raycastTarget = true;
    // Made before the panels, because their buttons bind to this component and its fields are
    // filled as the panels are built.
    auto* pause = window->AddComponent<PauseUIScene>();
    pause->windowMode = PauseUIScene::EWindowMode::Popup;

    engine::Transform* inside = SafeContent(window);
    GameObject* normal = MakePanel("PausePanel", inside, {760.0f, 820.0f}, {0.0f, 60.0f});
    GameObject* title = Element("Title", normal->transform(), {0.5f, 1.0f}, {700.0f, 120.0f}, {0.0f, -100.0f});
    AddText(title, "PAUSED", 90, Palette::kText)->fontStyle = engine::FontStyle::Bold;
    AddPauseButtons(*pause, normal->transform(), -290.0f, 180.0f);
    pause->pausePanel = normal;

    // The holder carries both the placeholder and its button panel, so switching this one object
    // switches the two together.
    GameObject* native = Stretched("PauseNativePanel", inside);
    pause->nativeImg = MakeNativePlaceholder(native->transform());
    GameObject* row = MakePanel("NativeButtons", native->transform(), {760.0f, 560.0f}, {0.0f, -560.0f});
    AddPauseButtons(*pause, row->transform(), -110.0f, 170.0f);
    pause->pauseNativePanel = native;
    // The window starts on the normal panel; the native one is fully built but stays hidden until
    // something activates it.
    native->SetActive(false);
    FinishWindowScene(window);
}

// --- result ------------------------------------------------------------------------

struct ResultLook {
    const char* name;
    const char* headline;
    engine::Color color;
};

// Builds one outcome panel and returns its holder, still inactive. The `native` flag picks the
// lower, more compact layout that leaves room for the placeholder. The reward text is handed back
// through `rewardText`, so the caller decides which slot of the window it fills.
GameObject* BuildResultPanel(ResultUIScene& window, engine::Transform* parent, const ResultLook& look, bool native,
                             engine::Ref<engine::Text>& rewardText)
{
    GameObject* holder = Stretched(look.name, parent);
    const Vec2 size = native ? Vec2(880.0f, 640.0f) : Vec2(880.0f, 720.0f);
    const Vec2 position = native ? Vec2(0.0f, -600.0f) : Vec2(0.0f, 40.0f);
    GameObject* panel = MakePanel("Panel", holder->transform(), size, position);
    engine::Transform* inside = panel->transform();

    GameObject* headline = Element("Headline", inside, {0.5f, 1.0f}, {820.0f, 140.0f}, {0.0f, native ? -90.0f : -130.0f});
    AddText(headline, look.headline, native ? 96 : 120, look.color)->fontStyle = engine::FontStyle::Bold;

    GameObject* reward = Element("Reward", inside, {0.5f, 1.0f}, {420.0f, 130.0f}, {0.0f, native ? -230.0f : -330.0f});
    AddPlate(reward, Palette::kInset);
    MakeCoinIcon("Coin", reward->transform(), {0.0f, 0.5f}, 90.0f, {75.0f, 0.0f});
    GameObject* amount = Element("CoinText", reward->transform(), {0.5f, 0.5f}, {260.0f, 110.0f}, {45.0f, 0.0f});
    rewardText = AddText(amount, "+0", 70, Palette::kGold);

    // The buttons are 370 wide and sit 200 to either side of the middle, which leaves 30 between
    // them and 55 to each edge of the 880-wide panel.
    const float buttonsY = native ? 90.0f : 120.0f;
    LabelledButton retry = MakeButton("RetryButton", inside, {0.5f, 0.0f}, {370.0f, 150.0f}, {-200.0f, buttonsY},
                                      Palette::kBlue, "RETRY", 56);
    Bind(retry.button, &window, &ResultUIScene::Retry);
    LabelledButton home = MakeButton("HomeButton", inside, {0.5f, 0.0f}, {370.0f, 150.0f}, {200.0f, buttonsY},
                                     Palette::kGreen, "HOME", 56);
    Bind(home.button, &window, &ResultUIScene::GotoHome);
    if (native)
        window.nativeImg = MakeNativePlaceholder(holder->transform());
    // Each outcome panel starts hidden, so a freshly built window shows none of the four until one
    // is activated.
    holder->SetActive(false);
    return holder;
}

void BuildResultWindow(engine::Scene&)
{
    GameObject* window = BeginWindowScene("ResultUIScene");
    AddFill(window, Palette::kShade)->raycastTarget = true;
    auto* result = window->AddComponent<ResultUIScene>();
    result->windowMode = ResultUIScene::EWindowMode::FullCover;

    const ResultLook win{"PlayerWinPanel", "YOU WIN!", Palette::kGold};
    const ResultLook lose{"PlayerLosePanel", "YOU LOSE", engine::Color(0.95f, 0.45f, 0.4f, 1.0f)};
    const ResultLook winNative{"PlayerWinPanelNative", "YOU WIN!", Palette::kGold};
    const ResultLook loseNative{"PlayerLosePanelNative", "YOU LOSE", lose.color};
    engine::Transform* inside = SafeContent(window);
    // The slots of coinText follow the panels: 0 win, 1 lose, 2 native win, 3 native lose.
    // Changing the order here changes which panel shows a given slot's text.
    result->playerWinPanel = BuildResultPanel(*result, inside, win, false, result->coinText[0]);
    result->playerLosePanel = BuildResultPanel(*result, inside, lose, false, result->coinText[1]);
    result->playerWinPanelNative = BuildResultPanel(*result, inside, winNative, true, result->coinText[2]);
    result->playerLosePanelNative = BuildResultPanel(*result, inside, loseNative, true, result->coinText[3]);
    BuildResultMatchStats(*result, inside);
    FinishWindowScene(window);
}

}  // namespace

void RegisterPauseWindowScene()
{
    engine::SceneRegistry::Register(WindowScenePath(Common::UI::UIManager::EUISceneEnum::PauseUIScene),
                                    BuildPauseWindow);
}

void RegisterResultWindowScene()
{
    engine::SceneRegistry::Register(WindowScenePath(Common::UI::UIManager::EUISceneEnum::ResultUIScene),
                                    BuildResultWindow);
}

// Registers six windows in one call. The coin shop and the dart shop are not among them: they have
// register functions of their own, which must be called separately.
void RegisterMenuWindowScenes()
{
    RegisterLoadingWindowScene();
    RegisterMainMenuWindowScene();
    RegisterLevelChooseWindowScene();
    RegisterDifficultyWindowScene();
    RegisterPauseWindowScene();
    RegisterResultWindowScene();
}

}  // namespace Ovrant::Darts::Content::Windows
