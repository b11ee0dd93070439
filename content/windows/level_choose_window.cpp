// The mode choice: a title with a back button and the six modes as wide
// cards, each with its name and a line on how it is played.

#include "content/windows/menu_window_parts.h"
#include "content/windows/menu_windows.h"
#include "darts/ui/screens/level_choose_ui_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"

namespace Ovrant::Darts::Content::Windows {
namespace {

using engine::GameObject;
using GameLogic::UI::LevelChooseUIScene;

// One row of the mode table. The order of the rows is the order on screen, from top to bottom.
struct ModeCard {
    const char* name;
    const char* title;
    const char* line;
    engine::Color color;
    void (LevelChooseUIScene::*operation)();
};

// The cards are 190 high, so this leaves 25 between neighbours. A higher card needs a larger
// pitch.
constexpr float kCardPitch = 215.0f;
// Six cards from here have their centres at 430, 215, 0, -215, -430 and -645. The group sits below
// the middle, which leaves room for the title above it.
constexpr float kFirstCardY = 430.0f;

// Builds a card, binds its operation and adds its rect to the window's list. The texts are
// anchored and pivoted at the left, so x is a margin. Vertically the name covers 66 to -14 and the
// line -17 to -67 around the card's middle, so they don't touch.
void BuildModeCard(LevelChooseUIScene& window, engine::Transform* parent, const ModeCard& card, float y)
{
    LabelledButton button =
        MakeButton(card.name, parent, {0.5f, 0.5f}, {880.0f, 190.0f}, {0.0f, y}, card.color, "", 10);
    engine::Transform* face = button.object->transform();
    GameObject* title = Element("ModeName", face, {0.0f, 0.5f}, {780.0f, 80.0f}, {50.0f, 26.0f}, {0.0f, 0.5f});
    AddText(title, card.title, 64, Palette::kText, engine::TextAnchor::MiddleLeft)->fontStyle = engine::FontStyle::Bold;
    GameObject* line = Element("ModeLine", face, {0.0f, 0.5f}, {780.0f, 50.0f}, {52.0f, -42.0f}, {0.0f, 0.5f});
    AddText(line, card.line, 34, engine::Color(1.0f, 1.0f, 1.0f, 0.8f), engine::TextAnchor::MiddleLeft);
    Bind(button.button, &window, card.operation);
    // Appended in build order, so the entries of modesTrans run from the top card down, like the
    // table.
    window.modesTrans.push_back(RectOf(button.object));
}

// Sets the window's fields and fills modesTrans while the window is still inactive;
// FinishWindowScene must come last, or it would go active with cards missing from the list.
void BuildLevelChooseWindow(engine::Scene&)
{
    GameObject* window = BeginWindowScene("LevelChooseUIScene");
    AddFill(window, engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
    GameObject* panel = Stretched("Panel", window->transform());
    engine::Transform* inside = SafeContent(panel);
    auto* choice = window->AddComponent<LevelChooseUIScene>();
    choice->windowMode = LevelChooseUIScene::EWindowMode::FullCover;
    choice->canvasTrans = RectOf(panel);
    choice->modeEnterEase = engine::Ease::OutBack;

    MakeTitle(inside, "CHOOSE A GAME", -220.0f);
    LabelledButton back = MakeBackButton(inside, {0.0f, 1.0f}, {105.0f, -82.0f});
    Bind(back.button, choice, &LevelChooseUIScene::Back);

    // A further row needs no other change here, but it would stand at -860, with its lower edge at
    // -955.
    const ModeCard cards[] = {
        {"PracticeMode", "PRACTICE", "Free throws, no opponent, no cost", Palette::kGrey,
         &LevelChooseUIScene::ChoosePractice},
        {"Mode301", "301", "Count down to zero, finish on a double", Palette::kBlue,
         &LevelChooseUIScene::ChooseBattle301},
        {"Mode501", "501", "The classic race from 501 to zero", engine::Color(0.16f, 0.36f, 0.72f, 1.0f),
         &LevelChooseUIScene::ChooseBattle501},
        {"CricketMode", "CRICKET", "Close 15 to 20 and the bull first", Palette::kGreen,
         &LevelChooseUIScene::ChooseCriket},
        {"CountUpMode", "COUNT UP", "Most points in eight rounds wins", engine::Color(0.85f, 0.5f, 0.12f, 1.0f),
         &LevelChooseUIScene::ChooseCountup},
        {"AroundTheClockMode", "AROUND THE CLOCK", "Hit 1 to 20 in order, then the bull", Palette::kRed,
         &LevelChooseUIScene::ChooseAroundTheClock},
    };
    float y = kFirstCardY;
    for (const ModeCard& card : cards) {
        BuildModeCard(*choice, inside, card, y);
        y -= kCardPitch;
    }
    FinishWindowScene(window);
}

}  // namespace

// Registers the builder under the path that WindowScenePath makes for this window.
void RegisterLevelChooseWindowScene()
{
    engine::SceneRegistry::Register(WindowScenePath(Common::UI::UIManager::EUISceneEnum::LevelChooseUIScene),
                                    BuildLevelChooseWindow);
}

}  // namespace Ovrant::Darts::Content::Windows
