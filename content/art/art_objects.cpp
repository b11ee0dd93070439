#include "content/art/art_objects.h"

#include "content/art/board_art.h"
#include "content/art/dart_art.h"
#include "content/art/room_art.h"
#include "darts/battle/dart.h"
#include "darts/battle/dart_target.h"
#include "darts/core/game_const_define.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/font.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace Ovrant::Darts::Art {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MaterialPtr;
using engine::MeshPtr;
using engine::MeshRenderer;
using engine::Transform;
using engine::Vec3;
using GameLogic::Battle::DartTarget;

GameObject* AddMeshObject(const std::string& name, Transform* parent, MeshPtr mesh, MaterialPtr material) {
  GameObject* object = GameObject::Create(name, parent);
  object->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return object;
}

// Scenery that never moves: kept in the still picture while the camera rests.
GameObject* AddSceneryObject(const std::string& name, Transform* parent, MeshPtr mesh, MaterialPtr material,
                             bool laysDepthWhenStill = true) {
  GameObject* object = AddMeshObject(name, parent, std::move(mesh), std::move(material));
  auto* renderer = object->GetComponent<MeshRenderer>();
  renderer->isStatic = true;
  renderer->laysDepthWhenStill = laysDepthWhenStill;
  return object;
}

MaterialPtr MakeMaterial(const std::string& name, engine::TexturePtr texture, bool lit, float specular = 0.0f,
                         float shininess = 32.0f) {
  auto material = std::make_shared<Material>(name);
  material->mainTexture = std::move(texture);
  material->lit = lit;
  material->specular = specular;
  material->shininess = shininess;
  return material;
}

// Opaque scenery drawn in a fixed order after the face and the darts
// (queue kGeometry), so that what stands in front is shaded first and the
// depth test turns away the hidden pixels behind it: the surround, the
// board's rim, the chalkboards, the cabinet.
constexpr int kBoardRimQueue = engine::render_queue::kGeometry + 2;
constexpr int kCabinetQueue = engine::render_queue::kGeometry + 4;

// The face paint's size: about the face's size on screen with the camera at
// rest on a 1080 x 1920 phone.
constexpr int kFacePaintSize = 1024;

// Generated textures are kept for the process: scenes reload, the art does not change.
struct ArtCache {
  engine::TexturePtr sisal = MakeSisalTexture(256, 7u);
  float sisalShade = MeanShade(*sisal);
  engine::TexturePtr cabinetWood = MakeWoodTexture(5u, Color(0.36f, 0.2f, 0.1f, 1.0f));
  engine::TexturePtr floorWood = MakeWoodTexture(9u, Color(0.45f, 0.3f, 0.18f, 1.0f));
  engine::TexturePtr softSpot = MakeSoftSpotTexture(64);
  engine::TexturePtr playerSkin = MakeDartSkinTexture(PlayerDartStyle(), "PlayerDartSkin");
  engine::TexturePtr npcSkin = MakeDartSkinTexture(NpcDartStyle(), "NpcDartSkin");
  MeshPtr dart = BuildDartMesh(false);
  MeshPtr dartLow = BuildDartMesh(true);

  // Painted for the standard board; a board of another scale gets its own paint.
  engine::TexturePtr FacePaint(const GameLogic::Battle::BoardRadii& radii) {
    if (!facePaint || paintedRadius != radii.TargetRadius || paintedDouble != radii.DoubleZoneOutterRadius) {
      facePaint = PaintBoardFace(radii, *sisal, kFacePaintSize);
      paintedRadius = radii.TargetRadius;
      paintedDouble = radii.DoubleZoneOutterRadius;
    }
    return facePaint;
  }
  engine::TexturePtr facePaint;
  float paintedRadius = 0.0f;
  float paintedDouble = 0.0f;
};

ArtCache& Cache() {
  static ArtCache cache;
  return cache;
}

MaterialPtr ShadowMaterial() {
  auto material = MakeMaterial("DartShadow", Cache().softSpot, false);
  material->color = Color(0.0f, 0.0f, 0.0f, 0.55f);
  material->blend = engine::BlendMode::Alpha;
  material->depthWrite = false;
  material->renderQueue = engine::render_queue::kTransparent - 10;
  return material;
}

GameObject* CreateShadowMarker(Transform* parent, int index) {
  GameObject* marker = GameObject::Create("DartShadow" + std::to_string(index), parent);
  // The light comes from above, so the dart's shadow falls below its tip along the face.
  auto quad = engine::shapes::Quad(0.012f, 0.05f);
  GameObject* spot = AddMeshObject("Spot", marker->transform(), quad, ShadowMaterial());
  spot->transform()->set_localPosition(Vec3(0.0f, -0.022f, -0.0015f));
  marker->SetActive(false);
  return marker;
}

void BuildDartTemplate(GameObject& root, bool lowDetail, engine::TexturePtr skin) {
  const int dartLayer = engine::LayerMask::Define(GameLogic::Core::GameConstDefine::DART_LAYER_NAME);
  auto* dart = root.AddComponent<GameLogic::Battle::Dart>();
  auto material = MakeMaterial("Dart", std::move(skin), true, 0.45f, 48.0f);
  material->perPixelLighting = true;  // small on screen, and the barrel's highlight sells the metal
  material->cullBackFaces = true;
  AddMeshObject("Model", root.transform(), lowDetail ? Cache().dartLow : Cache().dart, material);
  GameObject* centre = GameObject::Create("Center", root.transform());
  centre->transform()->set_localPosition(Vec3(0.0f, 0.0f, kDartGripZ));
  dart->centerTrans = centre->transform();
  root.SetLayerRecursively(dartLayer);
}

}  // namespace

DartTarget* CreateDartBoard(Transform* parent, const Vec3& centre, int shadowCount) {
  GameObject* boardObject = GameObject::Create("DartBoard", parent);
  Transform* board = boardObject->transform();
  board->set_position(centre);
  // Forward out of the face towards the thrower, which stands on -z.
  board->set_rotation(engine::math::Euler(0.0f, 180.0f, 0.0f));
  auto* target = boardObject->AddComponent<DartTarget>();

  const BoardRings rings = BoardRings::From(target->Radii());
  auto face = MakeMaterial("BoardFace", Cache().FacePaint(target->Radii()), true, 0.04f, 8.0f);
  AddSceneryObject("Face", board, BuildBoardFace(rings), face);
  // Drawn before the face, so that the face's texture is not fetched under them.
  auto darkPatches = MakeMaterial("BoardDarkPatches", nullptr, true, face->specular, face->shininess);
  darkPatches->renderQueue = engine::render_queue::kGeometry - 1;
  AddSceneryObject("DarkPatches", board, BuildBoardDarkPatches(rings, Cache().sisalShade), darkPatches);
  auto numberRing = MakeMaterial("BoardNumberRing", nullptr, true, face->specular, face->shininess);
  numberRing->color = NumberRingColor();
  AddSceneryObject("NumberRing", board, BuildBoardNumberRing(rings), numberRing);
  // Under a millimetre proud of the face, which lays the depth for it.
  auto wire = MakeMaterial("Wire", nullptr, true, 1.2f, 60.0f);
  wire->cullBackFaces = true;  // its underside lies on the face
  AddSceneryObject("Wire", board, BuildBoardWire(rings), wire, false);
  auto body = MakeMaterial("BoardBody", nullptr, true, 0.15f, 16.0f);
  body->renderQueue = kBoardRimQueue;
  body->cullBackFaces = true;
  AddSceneryObject("Body", board, BuildBoardBody(rings, 0.038f), body);
  if (const engine::FontPtr font = engine::Font::Default()) {
    auto numbers = MakeMaterial("BoardNumbers", font->atlas(), true, 0.3f, 24.0f);
    numbers->blend = engine::BlendMode::Alpha;
    numbers->depthWrite = false;
    numbers->renderQueue = engine::render_queue::kTransparent - 20;
    AddSceneryObject("Numbers", board, BuildBoardNumbers(rings, *font), numbers);
  }
  for (int i = 0; i < shadowCount; ++i) target->dartShadowList.push_back(CreateShadowMarker(parent, i)->transform());
  return target;
}

GameObject* CreateRoom(Transform* parent, const Vec3& boardCentre) {
  GameObject* room = GameObject::Create("Room", parent);
  room->transform()->set_position(boardCentre);
  Transform* t = room->transform();

  RoomLighting lighting;
  // A warm lamp above and in front of the board, so the face grades from a
  // bright top to a dimmer bottom as under a real board light, and a weak
  // cool fill from the room.
  lighting.ambient = Color(0.22f, 0.21f, 0.21f, 1.0f);
  lighting.lights.push_back({Vec3(0.0f, 0.75f, -0.55f), Color(1.0f, 0.92f, 0.8f, 1.0f) * 1.25f, 2.2f});
  lighting.lights.push_back({Vec3(0.0f, -0.3f, -2.2f), Color(0.75f, 0.8f, 0.9f, 1.0f) * 0.2f, 4.0f});
  engine::RenderSettings::ambientLight = lighting.ambient;
  for (size_t i = 0; i < lighting.lights.size(); ++i) {
    GameObject* lightObject = GameObject::Create(i == 0 ? "KeyLight" : "FillLight", t);
    lightObject->transform()->set_localPosition(lighting.lights[i].position);
    auto* light = lightObject->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = lighting.lights[i].color;
    light->range = lighting.lights[i].range;
  }

  const float cabinetSize = 0.74f, ringInner = 0.2285f, ringOuter = 0.30f;
  // The wall and the cabinet's back are the largest surfaces and mostly
  // hidden: they draw after the rest of the opaque room with the depth test on,
  // so a software rasteriser shades only the pixels still showing. The back
  // writes depth so that the wall, drawn last, stays behind it.
  // Plain paint, untextured: the wall's light is baked into its vertices and
  // every texture fetch saved counts on a software rasteriser.
  auto wall = MakeMaterial("Wall", nullptr, false);
  wall->color = Color(0.42f, 0.12f, 0.11f, 1.0f);
  wall->renderQueue = engine::render_queue::kBackdrop + 1;
  // It writes depth, so that what sticks into it (a dart off the board
  // stands a few centimetres deep in it) stays hidden inside it; in a still
  // frame it lays that depth again under what moves, as the rest of the
  // scenery does, instead of leaving the wall's pixels without depth.
  AddSceneryObject("BackWall", t, BuildBackWall(lighting, CabinetHalfSize(cabinetSize)), wall);
  // The floor's centre is nearer the cameras than the board's and the
  // cabinet's, but they stand in front of it wherever they overlap: it
  // draws after them, before the cabinet's back and the wall.
  auto floor = MakeMaterial("Floor", Cache().floorWood, false);
  floor->renderQueue = engine::render_queue::kBackdrop - 1;
  AddSceneryObject("Floor", t, BuildFloor(lighting), floor);
  // The cabinet encloses the board and its centre is nearer the thrower
  // than the board's, so sorting by centre would shade the cabinet's inner
  // walls first and the board over them in every oblique view; it draws
  // after the board, the chalkboards before the doors they hang on.
  auto wood = MakeMaterial("Cabinet", Cache().cabinetWood, true, 0.12f, 20.0f);
  wood->renderQueue = kCabinetQueue;
  wood->cullBackFaces = true;
  auto backPanel = wood->Clone();
  backPanel->renderQueue = engine::render_queue::kBackdrop;
  AddSceneryObject("CabinetBack", t, BuildCabinetBack(cabinetSize, ringOuter - 0.004f), backPanel);
  AddSceneryObject("Cabinet", t, BuildCabinet(cabinetSize), wood);
  auto chalk = MakeMaterial("Chalkboard", nullptr, true);
  chalk->color = Color(0.07f, 0.1f, 0.09f, 1.0f);
  chalk->renderQueue = kCabinetQueue - 1;
  AddSceneryObject("Chalkboards", t, BuildChalkboards(cabinetSize), chalk);
  // Before the board's rim, most of which it hides.
  auto surround = MakeMaterial("Surround", nullptr, true, 0.05f, 8.0f);
  surround->renderQueue = kBoardRimQueue - 1;
  surround->color = Color(0.065f, 0.065f, 0.07f, 1.0f);
  surround->cullBackFaces = true;
  AddSceneryObject("Surround", t, BuildSurround(ringInner, ringOuter), surround);
  auto throwLine = MakeMaterial("ThrowLine", nullptr, false);
  throwLine->cullBackFaces = true;
  AddSceneryObject("ThrowLine", t, BuildThrowLine(), throwLine);
  return room;
}

void RegisterDartPrefabs() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::Resources::RegisterPrefab(kPlayerDartPrefab,
                                    [](GameObject& root) { BuildDartTemplate(root, false, Cache().playerSkin); });
  engine::Resources::RegisterPrefab(kNpcDartPrefab,
                                    [](GameObject& root) { BuildDartTemplate(root, false, Cache().npcSkin); });
  engine::Resources::RegisterPrefab(kPlayerDartLowPrefab,
                                    [](GameObject& root) { BuildDartTemplate(root, true, Cache().playerSkin); });
  engine::Resources::RegisterPrefab(kNpcDartLowPrefab,
                                    [](GameObject& root) { BuildDartTemplate(root, true, Cache().npcSkin); });
}

GameObject* CreateLabel(const std::string& name, Transform* parent, const Vec3& localPosition, float fontSize,
                        const Color& color) {
  auto material = std::make_shared<Material>("Label");
  if (const engine::FontPtr font = engine::Font::Default()) material->mainTexture = font->atlas();
  material->lit = false;
  material->blend = engine::BlendMode::Alpha;
  material->depthTest = false;
  material->depthWrite = false;
  material->renderQueue = engine::render_queue::kOverlay;
  material->color = color;
  // The label's own size lives in its scale, so its mesh is laid out at font size 1.
  GameObject* label = AddMeshObject(name, parent, std::make_shared<engine::Mesh>("LabelText"), material);
  label->transform()->set_localPosition(localPosition);
  label->transform()->set_localScale(Vec3(fontSize));
  return label;
}

void SetLabelText(GameObject* label, const std::string& text) {
  auto* renderer = label ? label->GetComponent<MeshRenderer>() : nullptr;
  const engine::FontPtr font = engine::Font::Default();
  if (!renderer || !renderer->mesh || !font) return;
  engine::Mesh& mesh = *renderer->mesh;
  mesh.vertices.clear();
  mesh.indices.clear();
  engine::TextLayout layout;
  layout.fontSize = 1.0f;
  layout.anchor = engine::TextAnchor::MiddleCenter;
  // A dark copy a little down and right keeps the text readable on any background.
  layout.color = Color(0.0f, 0.0f, 0.0f, 0.7f);
  layout.rectMin = engine::Vec2(0.04f, -0.04f);
  layout.rectMax = layout.rectMin;
  engine::AppendText(mesh, *font, text, layout);
  layout.color = Color(1.0f);
  layout.rectMin = layout.rectMax = engine::Vec2(0.0f);
  engine::AppendText(mesh, *font, text, layout);
  mesh.MarkChanged();
}

}  // namespace Ovrant::Darts::Art
