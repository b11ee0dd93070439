/*
 * Turns the preview dart a little on every update and swaps the texture it wears. Awake finds the
 * dart's material and keeps it in dartMat, which ApplyTexture writes to; a texture applied before
 * that is dropped.
 */
#include "darts/ui/shop_show_scene_control.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace Ovrant::Darts::GameLogic {

void ShopShowSceneControl::Awake()
{
    if (engine::GameObject* dart = dartGo.get())
        if (auto* renderer = dart->GetComponentInChildren<engine::MeshRenderer>(true))
            dartMat = renderer->material();
}

void ShopShowSceneControl::Update()
{
    // About its own axis, so that a tilted preview keeps its tilt.
    if (engine::GameObject* dart = dartGo.get())
        dart->transform()->Rotate(engine::Vec3(0.0f, 0.0f, rotateSpeed * engine::Time::deltaTime()));
}

void ShopShowSceneControl::Show() { gameObject()->SetActive(true); }

void ShopShowSceneControl::Hide() { gameObject()->SetActive(false); }

void ShopShowSceneControl::ApplyTexture(engine::TexturePtr texture)
{
    if (dartMat)
        dartMat->mainTexture = std::move(texture);
}

}  // namespace Ovrant::Darts::GameLogic
