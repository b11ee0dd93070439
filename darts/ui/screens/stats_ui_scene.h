#pragma once
// The statistics screen: the player's lifetime records against the
// computer, one rule set at a time (chosen on a row of tabs), with a column
// per difficulty: matches played and won, the best and the lifetime
// average in the rule set's own measure, the best checkout and the 180s.

#include <array>
#include <string>

#include "darts/core/game_enums.h"
#include "darts/core/match_records.h"
#include "darts/ui/screens/sliding_window.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Ovrant::Darts::GameLogic::UI {

class StatsUIScene : public SlidingWindow {
public:
    enum class ERow { Played, Won, WinRate, BestAverage, LifetimeAverage, BestCheckout, Visits180, Count };
    static constexpr size_t kRows = static_cast<size_t>(ERow::Count);
    static constexpr size_t kRuleSets = 5;
    static constexpr size_t kDifficulties = 3;
    // The tabs' rule sets, left to right.
    static constexpr std::array<Core::EGameMode, kRuleSets> kTabModes{
        Core::EGameMode::Battle_301, Core::EGameMode::Battle_501, Core::EGameMode::Criket,
        Core::EGameMode::CountUp, Core::EGameMode::AroundTheClock};

    // "501", "CRICKET": the rule set's name on its tab and over the table.
    static std::string RuleSetName(Core::EGameMode mode);
    static std::string RowLabel(ERow row);
    // The text of one cell; "-" where the rule set has no such figure or nothing counted yet.
    static std::string CellText(const Core::MatchRecord& record, const Core::AverageKind& kind, ERow row);

    // Scene-set.
    engine::Ref<engine::Text> ruleSetTxt;
    engine::Ref<engine::Text> averageKindTxt;
    std::array<engine::Ref<engine::GameObject>, kRuleSets> tabMarks;
    std::array<engine::Ref<engine::Text>, kRows> rowLabels;
    std::array<std::array<engine::Ref<engine::Text>, kDifficulties>, kRows> cells;

    Core::EGameMode shownMode() const { return m_shownMode; }

    void OnAwake() override;
    void InitialzeData() override;
    void BeforeEnterWindow() override;
    engine::Routine EnterAnimation() override;
    engine::Routine ExitAnimation() override;
    engine::Routine RevertAnimation() override;
    void ResetState() override;

    // Fills the table with one rule set's records.
    void ShowRuleSet(Core::EGameMode mode);

    // Button operations.
    void Show301() { OnTab(Core::EGameMode::Battle_301); }
    void Show501() { OnTab(Core::EGameMode::Battle_501); }
    void ShowCricket() { OnTab(Core::EGameMode::Criket); }
    void ShowCountUp() { OnTab(Core::EGameMode::CountUp); }
    void ShowAroundTheClock() { OnTab(Core::EGameMode::AroundTheClock); }
    void Back();

private:
    void OnTab(Core::EGameMode mode);

    Core::EGameMode m_shownMode = Core::EGameMode::Battle_501;
};

}  // namespace Ovrant::Darts::GameLogic::UI
