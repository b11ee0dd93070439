// The main menu over the 3D backdrop: the coin badge, the game's title, the
// pulsing prompt with the big play button, shop and options, and the bottom
// row (rate, free coins, remove ads).

#include "content/windows/menu_window_parts.h"
#include "content/windows/menu_windows.h"
#include "darts/ui/screens/main_ui_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"

namespace Ovrant::Darts::Content::Windows {
namespace {

using engine::GameObject;
using GameLogic::UI::MainUIScene;

// Room for the banner under the bottom row while ads are on.
constexpr float kBottomPanelY = 170.0f;

void BuildTitle(engine::Transform* parent)
{
    GameObject* shadow = Element("TitleShadow", parent, {0.5f, 1.0f}, {1000.0f, 260.0f}, {8.0f, -378.0f});
    AddText(shadow, "DARTS", 230, engine::Color(0.0f, 0.0f, 0.0f, 0.55f))->fontStyle = engine::FontStyle::Bold;
    GameObject* title = Element("Title", parent, {0.5f, 1.0f}, {1000.0f, 260.0f}, {0.0f, -370.0f});
    AddText(title, "DARTS", 230, Palette::kGold)->fontStyle = engine::FontStyle::Bold;
    GameObject* tagline = Element("Tagline", parent, {0.5f, 1.0f}, {1000.0f, 70.0f}, {0.0f, -540.0f});
    AddPlate(tagline, engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
    AddText(Stretched("Text", tagline->transform()), "301  -  501  -  CRICKET  -  COUNT UP  -  AROUND THE CLOCK", 34, Palette::kSoftText);
}

// The way to the statistics, at the top left across from the coins: a dark
// pill like the coin badge, with three rising bars.
void BuildStatsButton(MainUIScene& menu, engine::Transform* parent)
{
    LabelledButton pill = MakeButton("StatsButton", parent, {0.0f, 1.0f}, {290.0f, 104.0f}, {175.0f, -82.0f},
                                     Palette::kInset, "STATS", 44);
    // The label keeps clear of the bars.
    engine::RectTransform* label = RectOf(pill.label->gameObject());
    label->set_anchoredPosition({44.0f, 0.0f});
    label->set_sizeDelta(label->sizeDelta() - engine::Vec2(88.0f, 0.0f));
    const float heights[] = {26.0f, 42.0f, 58.0f};
    for (int i = 0; i < 3; ++i) {
        GameObject* bar = Element("Bar", pill.object->transform(), {0.0f, 0.5f}, {14.0f, heights[i]},
                                  {40.0f + 20.0f * static_cast<float>(i), -30.0f}, {0.5f, 0.0f});
        AddFill(bar, Palette::kGold);
    }
    Bind(pill.button, &menu, &MainUIScene::Statistics);
}

void BuildBottomRow(MainUIScene& menu, engine::Transform* parent)
{
    GameObject* row = Element("BottomPanel", parent, {0.5f, 0.0f}, {1000.0f, 180.0f}, {0.0f, kBottomPanelY},
                              {0.5f, 0.0f});
    menu.bottomPanel = RectOf(row);
    struct Entry {
        const char* name;
        const char* label;
        engine::Color color;
        void (MainUIScene::*operation)();
        engine::Ref<engine::Button>* field;
    };
    const Entry entries[] = {
        {"RateButton", "RATE", Palette::kGrey, &MainUIScene::Rate, &menu.rateBtn},
        {"WatchVideoButton", "FREE COINS", Palette::kGreen, &MainUIScene::OnWatchVideo, &menu.watchVideoBtn},
        {"RemoveAdsButton", "NO ADS", Palette::kRed, &MainUIScene::RemoveAds, &menu.removeAdsBtn},
    };
    float x = -330.0f;
    for (const Entry& entry : entries) {
        LabelledButton button =
            MakeButton(entry.name, row->transform(), {0.5f, 0.5f}, {300.0f, 130.0f}, {x, 0.0f}, entry.color, entry.label, 40);
        Bind(button.button, &menu, entry.operation);
        *entry.field = button.button;
        x += 330.0f;
    }
}

void BuildMainMenuWindow(engine::Scene&)
{
    GameObject* window = BeginWindowScene("MainUIScene");
    // A light veil keeps the texts readable over the backdrop.
    AddFill(window, engine::Color(0.0f, 0.0f, 0.0f, 0.28f));

    GameObject* panel = Stretched("Panel", window->transform());
    engine::Transform* inside = SafeContent(panel);
    auto* menu = window->AddComponent<MainUIScene>();
    menu->windowMode = MainUIScene::EWindowMode::FullCover;
    menu->canvasTrans = RectOf(panel);

    const CoinBadge badge = MakeCoinBadge(inside);
    menu->coinText = badge.amount;
    Bind(badge.button, menu, &MainUIScene::OnClickCoin);
    BuildTitle(inside);
    BuildStatsButton(*menu, inside);

    // The prompt and the buttons stand on the bottom row; on a taller screen
    // the room above them grows, the backdrop's board with it.
    GameObject* promptPlate = Element("StartPlate", inside, {0.5f, 0.0f}, {560.0f, 76.0f}, {0.0f, 770.0f});
    AddPlate(promptPlate, engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
    GameObject* prompt = Stretched("StartTxt", promptPlate->transform());
    menu->startTxt = AddText(prompt, "TAP PLAY TO START", 42, Palette::kText);
    menu->fadeAlpha = 0.25f;
    menu->fadeDuraiton = 1.0f;

    LabelledButton play = MakeButton("StartButton", inside, {0.5f, 0.0f}, {640.0f, 190.0f}, {0.0f, 620.0f},
                                     Palette::kGreen, "PLAY", 92);
    play.label->fontStyle = engine::FontStyle::Bold;
    Bind(play.button, menu, &MainUIScene::StartGame);
    LabelledButton shop = MakeButton("ShopButton", inside, {0.5f, 0.0f}, {310.0f, 140.0f}, {-165.0f, 420.0f},
                                     Palette::kBlue, "SHOP", 52);
    Bind(shop.button, menu, &MainUIScene::Shop);
    LabelledButton options = MakeButton("OptionButton", inside, {0.5f, 0.0f}, {310.0f, 140.0f}, {165.0f, 420.0f},
                                        Palette::kGrey, "OPTIONS", 48);
    Bind(options.button, menu, &MainUIScene::OptionMenu);

    BuildBottomRow(*menu, inside);
    FinishWindowScene(window);
}

}  // namespace

void RegisterMainMenuWindowScene()
{
    engine::SceneRegistry::Register(WindowScenePath(Common::UI::UIManager::EUISceneEnum::MainUIScene),
                                    BuildMainMenuWindow);
}

}  // namespace Ovrant::Darts::Content::Windows
