#pragma once
// A render device for tests: records the views and draws it is given, with
// nothing drawn anywhere.

#include <vector>

#include "engine/render/render_device.h"

namespace render_test {

class RecordingDevice : public engine::RenderDevice {
 public:
  struct DrawRecord {
    const engine::Mesh* mesh;
    const engine::Material* material;
    int view;  // index into views
  };
  void BeginFrame(int, int) override {
    views.clear();
    draws.clear();
  }
  void BeginView(const engine::ViewSetup& view, const engine::LightingSetup& light) override {
    views.push_back(view);
    lighting = light;
  }
  void Draw(const engine::DrawCommand& command) override {
    draws.push_back({command.mesh, command.material, static_cast<int>(views.size()) - 1});
  }
  void EndFrame() override {}

  std::vector<engine::ViewSetup> views;
  std::vector<DrawRecord> draws;
  engine::LightingSetup lighting;
};

}  // namespace render_test
