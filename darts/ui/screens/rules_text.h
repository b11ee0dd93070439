#pragma once
// The help topics of the options window: how to throw and the rules of each
// game mode, as the player reads them.

#include <array>
#include <string_view>

namespace Ovrant::Darts::GameLogic::UI {

struct HelpTopic {
  std::string_view title;
  std::string_view text;
};

enum class EHelpTopic : int { HowToThrow = 0, X01Rules, CountupRules, CricketRules, AroundTheClockRules };

inline constexpr int kHelpTopicCount = 5;

// In the order of EHelpTopic.
const std::array<HelpTopic, kHelpTopicCount>& HelpTopics();
const HelpTopic& GetHelpTopic(EHelpTopic topic);

}  // namespace Ovrant::Darts::GameLogic::UI
