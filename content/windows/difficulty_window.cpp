// The difficulty choice: three cards (Easy free, Normal and Hard with their
// entry fee and a video button for a free entry), the coin badge, a title
// and a back button.

#include "content/windows/menu_window_parts.h"
#include "content/windows/menu_windows.h"
#include "darts/ui/screens/difficulty_choose_ui_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"

namespace Ovrant::Darts::Content::Windows {
namespace {

using engine::GameObject;
using engine::Vec2;
using GameLogic::UI::DifficultyChooseUIScene;

// One row of data for BuildCard. The operations are member pointers, so the same function can bind
// a free or a paid card to the one window object.
struct DifficultyCard {
    const char* name;
    const char* title;
    const char* line;
    engine::Color color;
    void (DifficultyChooseUIScene::*choose)();
    void (DifficultyChooseUIScene::*watch)();  // none for the free card
};

// A card: the big choose button with the name and a line, and on paid cards
// the fee (coin and number) on its right and a video button under it.
struct BuiltCard {
    // These three stay null for a card without a watch operation, so they must not be used on the
    // result for the free card.
    engine::Text* fee = nullptr;
    GameObject* feeSign = nullptr;
    engine::Button* video = nullptr;
    engine::Image* face = nullptr;
};

// Builds a card centred y units from the middle of the parent. The button's own label stays empty;
// the name and the line are separate texts with their pivot on the left edge, so their x is the
// margin from the card's left side.
BuiltCard BuildCard(DifficultyChooseUIScene& window, engine::Transform* parent, const DifficultyCard& card, float y)
{
    BuiltCard built;
    LabelledButton button = MakeButton(card.name, parent, {0.5f, 0.5f}, {880.0f, 230.0f}, {0.0f, y}, card.color, "", 10);
    built.face = button.object->GetComponent<engine::Image>();
    engine::Transform* face = button.object->transform();
    GameObject* title = Element("Difficulty", face, {0.0f, 0.5f}, {500.0f, 90.0f}, {50.0f, 30.0f}, {0.0f, 0.5f});
    AddText(title, card.title, 76, Palette::kText, engine::TextAnchor::MiddleLeft)->fontStyle = engine::FontStyle::Bold;
    GameObject* line = Element("Line", face, {0.0f, 0.5f}, {520.0f, 50.0f}, {52.0f, -48.0f}, {0.0f, 0.5f});
    AddText(line, card.line, 34, engine::Color(1.0f, 1.0f, 1.0f, 0.82f), engine::TextAnchor::MiddleLeft);
    Bind(button.button, &window, card.choose);

    // On the 880 wide card this plate covers 595 to 845 from the left. The line's box ends at 52 +
    // 520 = 572, which leaves 23 between them.
    GameObject* price = Element("Price", face, {1.0f, 0.5f}, {250.0f, 110.0f}, {-160.0f, 0.0f});
    AddPlate(price, engine::Color(0.0f, 0.0f, 0.0f, 0.3f));
    // A null member pointer marks the free card, which leaves here before a coin, a number or a
    // video button is made.
    if (!card.watch) {
        AddText(Stretched("Text", price->transform()), "FREE", 54, Palette::kText);
        return built;
    }
    built.feeSign = MakeCoinIcon("GoldSign", price->transform(), {0.0f, 0.5f}, 70.0f, {55.0f, 0.0f});
    GameObject* fee = Element("Fee", price->transform(), {0.5f, 0.5f}, {150.0f, 90.0f}, {30.0f, 0.0f});
    built.fee = AddText(fee, "0", 60, Palette::kGold);

    // A sibling of the card, not a child, so it does not lie inside the big button. The card ends
    // at y - 115 and this one begins at y - 182 + 48 = y - 134, a gap of 19.
    LabelledButton video = MakeButton(std::string(card.name) + "Video", parent, {0.5f, 0.5f}, {520.0f, 96.0f},
                                      {180.0f, y - 182.0f}, Palette::kInset, "FREE WITH VIDEO", 36);
    Bind(video.button, &window, card.watch);
    built.video = video.button;
    return built;
}

// The window is inactive between BeginWindowScene and FinishWindowScene, so its fields are set and
// its buttons bound before it goes active. canvasTrans is the panel, which keeps the dark fill on
// the window out of that subtree.
void BuildDifficultyWindow(engine::Scene&)
{
    GameObject* window = BeginWindowScene("DifficultyChooseUIScene");
    AddFill(window, engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
    GameObject* panel = Stretched("Panel", window->transform());
    engine::Transform* inside = SafeContent(panel);
    auto* choice = window->AddComponent<DifficultyChooseUIScene>();
    choice->windowMode = DifficultyChooseUIScene::EWindowMode::FullCover;
    choice->canvasTrans = RectOf(panel);

    MakeTitle(inside, "DIFFICULTY", -220.0f);
    LabelledButton back = MakeBackButton(inside, {0.0f, 1.0f}, {105.0f, -82.0f});
    Bind(back.button, choice, &DifficultyChooseUIScene::Back);
    const CoinBadge badge = MakeCoinBadge(inside);
    choice->coinText = badge.amount;
    Bind(badge.button, choice, &DifficultyChooseUIScene::OnClickCoin);

    const DifficultyCard easy{"EasyButton", "EASY", "A gentle opponent", Palette::kGreen,
                              &DifficultyChooseUIScene::ChooseEasy, nullptr};
    const DifficultyCard normal{"NormalButton", "NORMAL", "A steady club player", Palette::kBlue,
                                &DifficultyChooseUIScene::ChooseNormal, &DifficultyChooseUIScene::OnWatchNormal};
    const DifficultyCard hard{"HardButton", "HARD", "A strong county player", Palette::kRed,
                              &DifficultyChooseUIScene::ChooseHard, &DifficultyChooseUIScene::OnWatchHard};
    // The steps differ because of the video buttons: Easy to Normal is 320, Normal to Hard 410.
    // Normal's video button reaches down to 80 - 182 - 48 = -150, and Hard's top edge is at -330 +
    // 115 = -215.
    BuildCard(*choice, inside, easy, 400.0f);
    const BuiltCard normalCard = BuildCard(*choice, inside, normal, 80.0f);
    const BuiltCard hardCard = BuildCard(*choice, inside, hard, -330.0f);
    choice->normalGoldText = normalCard.fee;
    choice->hardGoldText = hardCard.fee;
    choice->normalGoldSign = normalCard.feeSign;
    choice->hardGoldSign = hardCard.feeSign;
    choice->normalAdBtn = normalCard.video;
    choice->hardAdBtn = hardCard.video;
    choice->normalBtnImg = normalCard.face;
    choice->hardBtnImg = hardCard.face;
    FinishWindowScene(window);
}

}  // namespace

// Hands over the builder function, not a built window, under the path made from the window's enum
// name.
void RegisterDifficultyWindowScene()
{
    engine::SceneRegistry::Register(WindowScenePath(Common::UI::UIManager::EUISceneEnum::DifficultyChooseUIScene),
                                    BuildDifficultyWindow);
}

}  // namespace Ovrant::Darts::Content::Windows
