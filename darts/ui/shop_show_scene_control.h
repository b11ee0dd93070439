#pragma once
// The dart shop's backdrop: the preview dart turning about its own axis,
// seen by a camera that renders into the shop window's picture.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace engine {
class Camera;
class GameObject;
class Material;
}  // namespace engine

namespace Ovrant::Darts::GameLogic {

class ShopShowSceneControl : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> dartGo;
    // Renders the preview for the shop window's picture.
    engine::Ref<engine::Camera> showCamera;
    float rotateSpeed = 60.0f;
    engine::Material* dartMat = nullptr;

    void Awake() override;
    void Update() override;

    void Show();
    void Hide();
    void ApplyTexture(engine::TexturePtr texture);
};

}  // namespace Ovrant::Darts::GameLogic
