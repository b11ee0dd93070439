#pragma once

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace ui_test {

// A 1080 x 1920 screen with one overlay canvas at scale 1, so canvas units
// and pixels agree; elements are placed by their centre from the canvas centre.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    canvasObject = engine::GameObject::CreateUI("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
  }

  engine::GameObject* Element(const char* name, engine::Vec2 centre, engine::Vec2 size,
                              engine::GameObject* parent = nullptr) {
    engine::GameObject* go =
        engine::GameObject::CreateUI(name, (parent ? parent : canvasObject)->transform());
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(centre);
    go->AddComponent<engine::Image>();
    return go;
  }

  // A button with a click counter.
  engine::Button* CountingButton(const char* name, engine::Vec2 centre, engine::Vec2 size, int& clicks,
                                 engine::GameObject* parent = nullptr) {
    auto* button = Element(name, centre, size, parent)->AddComponent<engine::Button>();
    button->onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }

  // Screen point of a canvas-centre offset on the default screen.
  static engine::Vec2 At(engine::Vec2 offset) { return engine::Vec2(540.0f, 960.0f) + offset; }

  engine::HeadlessBackend backend;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace ui_test
