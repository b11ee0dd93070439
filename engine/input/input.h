#pragma once
// This frame's touches, mouse and keys. A backend (or a test) fills an
// InputState once a frame and commits it at the runtime's input stage; game
// code reads it through the static Input facade for the rest of the frame.
// Positions are pixels from the bottom-left of the screen.

#include <array>
#include <bitset>

#include "engine/math/math.h"

namespace engine {

// The numeric values are compared by game code; keep them.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0.0f};
  Vec2 deltaPosition{0.0f};  // movement since the previous frame
  float deltaTime = 0.0f;    // seconds since the touch last changed
};

// Key codes of the keys the engine names; printable keys use their
// lower-case character codes.
namespace KeyCode {
constexpr int None = 0;
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;  // also the device's back key
constexpr int Space = 32;
constexpr int UpArrow = 273;
constexpr int DownArrow = 274;
constexpr int RightArrow = 275;
constexpr int LeftArrow = 276;
constexpr int Home = 278;
constexpr int F1 = 282;  // F1..F12 follow on
constexpr int Count = 512;
}  // namespace KeyCode

// Mouse buttons: 0 left, 1 right, 2 middle.
constexpr int kMouseButtonCount = 3;
constexpr int kMaxTouches = 10;

struct InputState {
  // Current touches in the order they began. Fixed storage: committing a
  // frame never allocates.
  std::array<Touch, kMaxTouches> touches{};
  int touchCount = 0;

  Vec2 mousePosition{0.0f};
  std::array<bool, kMouseButtonCount> mouseHeld{};
  std::array<bool, kMouseButtonCount> mouseDown{};  // went down this frame
  std::array<bool, kMouseButtonCount> mouseUp{};    // went up this frame
  float scrollDelta = 0.0f;
  // The device has a touch screen (the game then follows fingers, not the mouse).
  bool touchSupported = false;
  // The window keeps the mouse while a button is held: positions beyond
  // the screen's edges are real positions of a drag still under way.
  bool mouseCaptured = false;

  std::bitset<KeyCode::Count> keysHeld;
  std::bitset<KeyCode::Count> keysDown;  // went down this frame
  std::bitset<KeyCode::Count> keysUp;    // went up this frame

  // Null when no current touch has this finger id.
  const Touch* FindTouch(int fingerId) const;
  Touch* FindTouch(int fingerId);
  // False (and nothing changes) once kMaxTouches touches are down.
  bool AddTouch(const Touch& touch);
  void RemoveTouch(int fingerId);
};

// Read-only view of the committed frame.
class Input {
 public:
  static int touchCount();
  // Touches by index, in the order they began. An index out of range gives
  // an ended touch with finger id -1.
  static const Touch& GetTouch(int index);
  static const Touch* FindTouch(int fingerId);

  static Vec2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static float mouseScrollDelta();

  static bool GetKey(int keyCode);
  static bool GetKeyDown(int keyCode);
  static bool GetKeyUp(int keyCode);
  static bool anyKeyDown();
  static bool touchSupported();
  static bool mouseCaptured();

  static const InputState& state();
  // Makes `next` this frame's input (the backend's input stage).
  static void Commit(const InputState& next);
  // No touches, buttons or keys (between tests, when a backend detaches).
  static void Reset();
};

}  // namespace engine
