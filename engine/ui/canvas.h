#pragma once
// A canvas is the root of a UI tree. A root canvas lays its rectangle over
// the whole screen: its world space is screen pixels from the bottom-left
// (1 unit = 1 pixel), and its own rectangle measures the screen in canvas
// units, the reference resolution scaled to the screen. Everything below
// it is placed by rect transforms in canvas units.
//
// A canvas below another canvas belongs to that canvas (it is drawn and
// hit with it and is not laid out over the screen).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

enum class RenderMode {
  ScreenSpaceOverlay = 0,  // drawn over everything, after all cameras
  ScreenSpaceCamera = 1,   // drawn with its camera, after that camera's world
};

class Canvas : public Behaviour {
 public:
  Canvas() = default;
  Canvas(const Canvas& other) = default;
  ~Canvas() override;
  ENGINE_CLONEABLE(Canvas)
  void RemapReferences(const CloneMap& map) override;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // The camera of a camera-mode canvas; without one it draws as an overlay.
  Ref<Camera> worldCamera;
  float planeDistance = 100.0f;
  // Higher draws later (on top) and is hit first, among canvases of the same mode.
  int sortingOrder = 0;

  // Scaling with the screen: the reference resolution is scaled so that its
  // width (match 0), its height (match 1) or a blend in log space fits; or,
  // expanding, so that all of it fits and the canvas grows past it along
  // one side (a layout made for the reference then holds on any shape).
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1 };
  bool scaleWithScreenSize = true;
  Vec2 referenceResolution{1080.0f, 1920.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;

  // Screen pixels per canvas unit, as last laid out.
  float scaleFactor() const { return scaleFactor_; }
  // Draws with a camera this frame (camera mode with a live camera).
  bool drawsWithCamera() const { return renderMode == RenderMode::ScreenSpaceCamera && worldCamera.get(); }

  RectTransform* rectTransform() const;
  // No canvas above this one.
  bool isRootCanvas() const;
  // The topmost canvas this one belongs to (itself for a root canvas).
  Canvas* rootCanvas() const;

  // The scale for a screen of this size.
  float ComputeScaleFactor(Vec2 screenSize) const;
  // Puts a root canvas over the screen; relays out its tree when its size changed.
  void ApplyScreenLayout();

  // Enabled root canvases on active objects, in drawing order: camera-mode
  // canvases with a camera first, then overlays; by sorting order, then by
  // the order they were enabled. The last one is on top.
  static void GetRootCanvases(std::vector<Canvas*>& out);
  // Lays out every enabled root canvas (called by the UI system each frame).
  static void ApplyAllLayouts();
  // The enabled canvas on an active object, or null: a look-up in the list
  // of enabled canvases, without casting the object's components.
  static Canvas* EnabledOn(const GameObject* object);

  // Graphics of this canvas in drawing order (depth first, parents before
  // children, earlier siblings first), on active objects and enabled.
  void GetGraphics(std::vector<Graphic*>& out) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // What the scale factor was last computed from: the layout runs twice a
  // frame for every canvas, and the screen and settings rarely change.
  struct ScaleInputs {
    Vec2 screen{-1.0f, -1.0f};
    Vec2 reference{0.0f, 0.0f};
    float match = -1.0f;
    ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
    bool scaleWithScreen = false;
    bool operator==(const ScaleInputs&) const = default;
  };
  float ScaleFactorFor(Vec2 screenSize);

  ScaleInputs scaledFor_;
  float scaleFactor_ = 1.0f;
  Vec2 laidOutSize_{-1.0f, -1.0f};
  long long enableOrder_ = 0;
};

}  // namespace engine
