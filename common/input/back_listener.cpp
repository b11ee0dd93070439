#include "common/input/back_listener.h"

#include "common/signal/signal_mgr.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace Ovrant::Common::Input {

void BackListener::Update() {
  count += engine::Time::unscaledDeltaTime();
  const bool backDown = engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
                        engine::Input::GetKeyDown(engine::KeyCode::Home);
  if (count >= ACCEPT_INTERVAL && backDown) {
    count = 0.0f;
    Signal::SignalMgr::instance().Raise(Signal::GAME_EVT::ON_BACK_PRESSED);
  }
  // Keeps the count small; anything past the interval is as good as any other.
  if (count >= COUNT_CAP) count = ACCEPT_INTERVAL;
}

}  // namespace Ovrant::Common::Input
