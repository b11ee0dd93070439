/*
 * Compares the profile's balance with the last one written on each update and touches the text
 * only when they differ.
 */
#include "darts/ui/screens/coin_balance_text.h"

#include "common/util.h"
#include "darts/core/game_frame.h"
#include "darts/core/player_profile.h"
#include "engine/ui/text.h"

namespace Ovrant::Darts::GameLogic::UI {

void CoinBalanceText::Update() {
  Core::GameFrame* frame = Core::GameFrame::HasInstance() ? Core::GameFrame::Instance() : nullptr;
  const auto* profile = frame ? frame->playerProfile() : nullptr;
  if (!profile || profile->Gold() == shown_) return;
  engine::Text* text = GetComponent<engine::Text>();
  if (!text) return;
  // Recorded only once a text was found, so a missing text is tried again next update.
  shown_ = profile->Gold();
  text->set_text(Common::Utility::Util::FormatGold(profile->Gold()));
}

}  // namespace Ovrant::Darts::GameLogic::UI
