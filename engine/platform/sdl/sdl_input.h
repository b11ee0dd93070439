#pragma once
// Turns SDL's events into one frame of engine input: touches with finger ids
// and phases, the mouse, and keys with the engine's key codes. Positions are
// pixels of the drawable from the bottom-left.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/math/math.h"

namespace engine::sdl {

// Numeric values match the engine's touch phases.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct TouchRecord {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0.0f};
  Vec2 deltaPosition{0.0f};
  // Lifted in the frame it began: it reports Began now and Ended next frame,
  // so that whoever waits for a Began still sees the touch.
  bool endQueued = false;
};

// Key codes of the keys the game and the tools react to.
namespace keycode {
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kReturn = 13;
constexpr int kEscape = 27;  // also the device's back key
constexpr int kSpace = 32;
constexpr int kUpArrow = 273;
constexpr int kDownArrow = 274;
constexpr int kRightArrow = 275;
constexpr int kLeftArrow = 276;
constexpr int kHome = 278;
constexpr int kF1 = 282;
}  // namespace keycode

// The engine key code of an SDL key, or 0 for keys the engine does not name.
int ToKeyCode(SDL_Keycode key);

struct InputFrame {
  std::vector<TouchRecord> touches;  // current touches, in the order they began
  Vec2 mousePosition{0.0f};
  bool mouseHeld[3] = {false, false, false};
  bool mouseDown[3] = {false, false, false};  // went down this frame
  bool mouseUp[3] = {false, false, false};    // went up this frame
  float scrollDelta = 0.0f;
  std::vector<int> keysHeld;
  std::vector<int> keysDown;
  std::vector<int> keysUp;
  bool quitRequested = false;
};

class InputTranslator {
 public:
  InputTranslator();

  // Moves last frame's touches on: ended ones go, moving ones become stationary.
  void BeginFrame();
  // `pixelScale` converts window coordinates into drawable pixels.
  void Handle(const SDL_Event& event, int drawableWidth, int drawableHeight, float pixelScale);
  // Ends every touch, as the system does when the app loses focus.
  void CancelAllTouches();

  const InputFrame& frame() const { return frame_; }

 private:
  TouchRecord* FindTouch(int fingerId);
  int FingerIdFor(SDL_FingerID id);
  void ReleaseFingerId(SDL_FingerID id);
  void KeyDown(int code);
  void KeyUp(int code);

  InputFrame frame_;
  bool mouseUpQueued_[3] = {false, false, false};
  // SDL's finger ids are large numbers; the engine's are the smallest free index.
  struct FingerSlot {
    SDL_FingerID sdlId;
    int engineId;
  };
  std::vector<FingerSlot> fingers_;
};

}  // namespace engine::sdl
