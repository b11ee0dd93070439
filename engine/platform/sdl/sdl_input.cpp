/*
 * Translates SDL events into the state of the engine's input feed. Touches and the mouse are
 * converted to drawable pixels with y pointing up and pass through the window input, which knows
 * the game's viewport; keys and the wheel go straight to the feed. Finger ids are claimed on touch
 * down and given back on lift or cancel. A quit event only sets a flag, which stays until it is
 * taken.
 */
#include "engine/platform/sdl/sdl_input.h"

#include <algorithm>

namespace engine::sdl {

// Two SDL keys can share one engine code, as Escape and the back key do. Callers test the result
// as a condition, so they count on None being zero.
int ToKeyCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_HOME:
    case SDLK_AC_HOME: return KeyCode::Home;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    default: break;
  }
  // SDL numbers F1 to F12 consecutively, so F5 becomes the engine's F1 plus 4.
  if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode::F1 + static_cast<int>(key - SDLK_F1);
  // Printable keys keep their character codes (SDL's letters are already lower case).
  if (key > 0 && key < 127) return static_cast<int>(key);
  return KeyCode::None;
}

void InputTranslator::CancelTouches() {
  feed_.CancelAllTouches();
  fingers_.ReleaseAll();
}

bool InputTranslator::TakeQuitRequest() {
  // Reading clears the flag, so one quit event is reported once.
  const bool requested = quitRequested_;
  quitRequested_ = false;
  return requested;
}

void InputTranslator::Handle(const SDL_Event& event, int width, int height, float pixelScale) {
  const auto fingerPosition = [&](float nx, float ny) {
    // SDL gives finger positions as fractions from the top-left: (0.25, 0.25) on a 1080x1920
    // drawable becomes (270, 1440).
    return Vec2(nx * static_cast<float>(width), (1.0f - ny) * static_cast<float>(height));
  };
  const auto mousePosition = [&](int x, int y) {
    // Mouse positions are in window units, so they are scaled before the flip, as `height` is in
    // drawable pixels. At scale 2 and height 1920, (100, 200) becomes (200, 1520).
    return Vec2(static_cast<float>(x) * pixelScale, static_cast<float>(height) - static_cast<float>(y) * pixelScale);
  };
  const auto mouseButton = [](Uint8 button) {
    switch (button) {
      case SDL_BUTTON_LEFT: return 0;
      case SDL_BUTTON_RIGHT: return 1;
      case SDL_BUTTON_MIDDLE: return 2;
      default: return -1;
    }
  };
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Whatever sends fingers is a touch screen, listed by SDL or not.
      feed_.set_touchSupported(true);
      // Only a touch down may claim a new id; a move or lift has to belong to a finger already
      // followed.
      const int finger = fingers_.IdFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (finger < 0) break;  // held through a cancel, or more fingers than the engine follows
      const Vec2 position = fingerPosition(event.tfinger.x, event.tfinger.y);
      if (event.type == SDL_FINGERDOWN) {
        window_.TouchDown(finger, position);
      } else if (event.type == SDL_FINGERMOTION) {
        window_.TouchMove(finger, position);
      } else {
        window_.TouchUp(finger, position);
        // The id is given back only after the lift has been passed on under it.
        fingers_.Release(event.tfinger.fingerId);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as touches
      window_.MouseMove(mousePosition(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      // The pointer is placed first, so the press or release counts at the event's own position
      // even without a motion event before it.
      window_.MouseMove(mousePosition(event.button.x, event.button.y));
      const int b = mouseButton(event.button.button);
      if (b < 0) break;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        window_.MouseDown(b);
      } else {
        window_.MouseUp(b);
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      feed_.Scroll(static_cast<float>(event.wheel.y));
      break;
    case SDL_KEYDOWN:
      // A held key makes SDL repeat its down event; only the first one is a press.
      if (!event.key.repeat) {
        if (const int code = ToKeyCode(event.key.keysym.sym)) feed_.KeyDown(code);
      }
      break;
    case SDL_KEYUP:
      if (const int code = ToKeyCode(event.key.keysym.sym)) feed_.KeyUp(code);
      break;
    case SDL_WINDOWEVENT:
      // A finger held through a resize (a turned phone) no longer points
      // where it did: its swipe would jump across the laid-out-again game.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        CancelTouches();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      CancelTouches();
      break;
    case SDL_QUIT:
      quitRequested_ = true;
      break;
    default:
      break;
  }
}

}  // namespace engine::sdl
