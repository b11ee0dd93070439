#include "engine/platform/sdl/sdl_input.h"

#include <algorithm>

namespace engine::sdl {

int ToKeyCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return keycode::kEscape;
    case SDLK_HOME:
    case SDLK_AC_HOME: return keycode::kHome;
    case SDLK_UP: return keycode::kUpArrow;
    case SDLK_DOWN: return keycode::kDownArrow;
    case SDLK_RIGHT: return keycode::kRightArrow;
    case SDLK_LEFT: return keycode::kLeftArrow;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return keycode::kReturn;
    default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) return keycode::kF1 + static_cast<int>(key - SDLK_F1);
  // Printable keys keep their character codes (lower case letters).
  if (key > 0 && key < 127) return static_cast<int>(key);
  return 0;
}

InputTranslator::InputTranslator() {
  frame_.touches.reserve(10);
  frame_.keysHeld.reserve(16);
  frame_.keysDown.reserve(8);
  frame_.keysUp.reserve(8);
}

void InputTranslator::BeginFrame() {
  auto& touches = frame_.touches;
  touches.erase(std::remove_if(touches.begin(), touches.end(),
                               [](const TouchRecord& t) {
                                 return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                               }),
                touches.end());
  for (TouchRecord& touch : touches) {
    touch.phase = touch.endQueued ? TouchPhase::Ended : TouchPhase::Stationary;
    touch.endQueued = false;
    touch.deltaPosition = Vec2(0.0f);
  }
  for (int b = 0; b < 3; ++b) {
    frame_.mouseDown[b] = false;
    frame_.mouseUp[b] = mouseUpQueued_[b];
    if (mouseUpQueued_[b]) frame_.mouseHeld[b] = false;
    mouseUpQueued_[b] = false;
  }
  frame_.scrollDelta = 0.0f;
  frame_.keysDown.clear();
  frame_.keysUp.clear();
  frame_.quitRequested = false;
}

TouchRecord* InputTranslator::FindTouch(int fingerId) {
  for (TouchRecord& t : frame_.touches) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

int InputTranslator::FingerIdFor(SDL_FingerID id) {
  for (const FingerSlot& slot : fingers_) {
    if (slot.sdlId == id) return slot.engineId;
  }
  int candidate = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const FingerSlot& s) { return s.engineId == candidate; })) {
    ++candidate;
  }
  fingers_.push_back({id, candidate});
  return candidate;
}

void InputTranslator::ReleaseFingerId(SDL_FingerID id) {
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [&](const FingerSlot& s) { return s.sdlId == id; }),
                 fingers_.end());
}

void InputTranslator::KeyDown(int code) {
  if (code == 0 || std::find(frame_.keysHeld.begin(), frame_.keysHeld.end(), code) != frame_.keysHeld.end()) return;
  frame_.keysHeld.push_back(code);
  frame_.keysDown.push_back(code);
}

void InputTranslator::KeyUp(int code) {
  auto it = std::find(frame_.keysHeld.begin(), frame_.keysHeld.end(), code);
  if (it == frame_.keysHeld.end()) return;
  frame_.keysHeld.erase(it);
  frame_.keysUp.push_back(code);
}

void InputTranslator::CancelAllTouches() {
  for (TouchRecord& t : frame_.touches) {
    if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
  }
  fingers_.clear();
  for (int b = 0; b < 3; ++b) {
    if (frame_.mouseHeld[b]) frame_.mouseUp[b] = true;
    frame_.mouseHeld[b] = false;
  }
}

void InputTranslator::Handle(const SDL_Event& event, int width, int height, float pixelScale) {
  const auto fingerPosition = [&](float nx, float ny) {
    return Vec2(nx * static_cast<float>(width), (1.0f - ny) * static_cast<float>(height));
  };
  const auto mousePosition = [&](int x, int y) {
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
    case SDL_FINGERDOWN: {
      const int id = FingerIdFor(event.tfinger.fingerId);
      TouchRecord* existing = FindTouch(id);
      TouchRecord& touch = existing ? *existing : frame_.touches.emplace_back();
      touch.fingerId = id;
      touch.phase = TouchPhase::Began;
      touch.position = fingerPosition(event.tfinger.x, event.tfinger.y);
      touch.deltaPosition = Vec2(0.0f);
      break;
    }
    case SDL_FINGERMOTION: {
      TouchRecord* touch = FindTouch(FingerIdFor(event.tfinger.fingerId));
      if (!touch) break;
      const Vec2 position = fingerPosition(event.tfinger.x, event.tfinger.y);
      touch->deltaPosition += position - touch->position;
      touch->position = position;
      // A touch keeps Began for its first frame even if it already moved.
      if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
      break;
    }
    case SDL_FINGERUP: {
      TouchRecord* touch = FindTouch(FingerIdFor(event.tfinger.fingerId));
      ReleaseFingerId(event.tfinger.fingerId);
      if (!touch) break;
      const Vec2 position = fingerPosition(event.tfinger.x, event.tfinger.y);
      touch->deltaPosition += position - touch->position;
      touch->position = position;
      if (touch->phase == TouchPhase::Began) {
        touch->endQueued = true;
      } else {
        touch->phase = TouchPhase::Ended;
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as touches
      frame_.mousePosition = mousePosition(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const int b = mouseButton(event.button.button);
      frame_.mousePosition = mousePosition(event.button.x, event.button.y);
      if (b < 0) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (down && !frame_.mouseHeld[b]) {
        frame_.mouseDown[b] = true;
        frame_.mouseHeld[b] = true;
      } else if (!down && frame_.mouseHeld[b]) {
        // A click inside one frame still shows the button held for that frame.
        if (frame_.mouseDown[b]) {
          mouseUpQueued_[b] = true;
        } else {
          frame_.mouseUp[b] = true;
          frame_.mouseHeld[b] = false;
        }
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      frame_.scrollDelta += static_cast<float>(event.wheel.y);
      break;
    case SDL_KEYDOWN:
      if (!event.key.repeat) KeyDown(ToKeyCode(event.key.keysym.sym));
      break;
    case SDL_KEYUP:
      KeyUp(ToKeyCode(event.key.keysym.sym));
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAllTouches();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      CancelAllTouches();
      break;
    case SDL_QUIT:
      frame_.quitRequested = true;
      break;
    default:
      break;
  }
}

}  // namespace engine::sdl
