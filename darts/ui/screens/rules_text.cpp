/*
 * Holds the help texts as one fixed table and hands out either the whole table or a single topic.
 * GetHelpTopic uses the enum value as an index into the array HelpTopics returns, so the order of
 * the entries is what ties a topic to its text. Nothing is copied or built at run time.
 */
#include "darts/ui/screens/rules_text.h"

namespace Ovrant::Darts::GameLogic::UI {

// The typographic apostrophe stays as the player is used to reading it; the
// Around the Clock text breaks its lines with carriage returns.
const std::array<HelpTopic, kHelpTopicCount>& HelpTopics() {
  // The table is static and its string views point at literals, so references and views handed out
  // stay valid for the whole run. A new topic needs an entry here, an enum value at the same place
  // and a higher kHelpTopicCount; with the count raised but no entry added, the code would still
  // compile and the last topic would be blank.
  static constexpr std::array<HelpTopic, kHelpTopicCount> kTopics = {{
      {"How to throw",
       "To throw just swipe your finger in an upward direction, taking your finger off the screen when you wish to release the dart.\n\n"
       "Your style of throw will effect your darts trajectory.\n"
       "The longer and faster your swipe the higher your dart will fly.\n\n"
       "Tip: Try Practice mode. There you can perfect your throw!"},
      {"X01 Rules",
       "The game starts with a score of X01. The objectives is to get to exactly zero by throwing rounds of three darts and subtracting the sum of those darts from your current score. \n\n"
       "Once a player’s score reaches exactly zero, he wins the game. \n\n"
       "The players must hit a double that makes their score exactly zero to win the game.\n\n"
       "You bust if you end up with less than zero. You also bust if you end up with 1, or exactly zero but with a dart that not hit a double. \n\n"
       "When you bust, all darts you threw in that round do not count and your round is over.\n\n"},
      {"Count-up Rules",
       "Count-up has eight rounds in total and the only objective is to accumulate as many points as you can with each dart.\n\n"
       "At the end of the game, the one with the highest points wins.\n\n"
       "The strategy is quite simple, aiming at the triple or bullseye to get more points with each dart.\n"},
      {"Cricket Rules",
       "Close the numbers 15 to 20 and the bullseye by hitting three darts in each number, either a single, double or treble, before your opponent dose.\n\n"
       "Every dart that lands on an open number the counts towards your overall score if your opponent has yet to close that specific number themselves.\n\n"
       "To win, close all the numbers and have a higher score than your opponent.\n"},
      {"Around the Clock Rules",
       "You need to hit every number in ascending order, starting from 1 and all the way up to 20 and Bull.\r\r"
       "You can not move to next until you hit the current number.\r"},
  }};
  return kTopics;
}

// CricketRules has the value 3 and so picks the fourth entry. The index is not checked, so the
// topic must be one of the named enum values.
const HelpTopic& GetHelpTopic(EHelpTopic topic) { return HelpTopics()[static_cast<size_t>(topic)]; }

}  // namespace Ovrant::Darts::GameLogic::UI
