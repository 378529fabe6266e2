/*
 * Builds the workshop as one object tree: the controller, a room with a plank wall and fourteen
 * decorations, and the camera. Each decoration starts as a Model, a mesh paired with its list of
 * finishes; AddDecoration turns it into a switched-off object and appends it to the holder, so the
 * order of those calls is the order of the holder's list. Build opens its scope before it creates
 * anything and fills the controller's fields inside it. Icon sprites belong to an assets component
 * on the workshop's root object, while the decorations keep plain pointers to them. The upgrade
 * effect is built later, on demand, and destroys itself.
 */
#include "game/scenes/WorkshopRoomTemplate.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "foundation/scene/ObjectExtensions.h"
#include "game/workshop/WorkshopController.h"
#include "game/workshop/WorkshopObject.h"
#include "game/workshop/WorkshopObjectsHolder.h"
#include "workpiece/tools/LowPolyMesh.h"
#include "workpiece/tools/ToolModelParts.h"

namespace WorkshopRoomTemplate {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// ---- Authored values -----------------------------------------------------------

// From the -z side and slightly above: the piece (at the origin) in the
// middle of a portrait screen, the back wall with its decorations above it.
const Vector3 kCamPosition(0, 15.0f, -14.5f);
// The camera stands 15 units up and 13.5 units in front of this point, so it looks down at about
// 48 degrees.
const Vector3 kCamLookAt(0, 0, -1.0f);
constexpr float kCamFieldOfView = 46;

// Centre depth of the wall planks. Decorations that hang on or stand near the wall are placed
// relative to it, so they follow when the wall moves.
constexpr float kWallZ = 6.0f;
constexpr float kWallHalfWidth = 13;
constexpr float kWallHeight = 10;
constexpr float kPlankWidth = 1.3f;

// Splits 0xRRGGBB into three channels from 0 to 1: in 0xD29D66 the red byte is 0xD2, or 210, which
// gives about 0.82. Bits above the lowest 24 are masked away.
Color Hex(unsigned rgb) {
  return Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
               static_cast<float>(rgb & 0xFF) / 255.0f);
}

// Warm woods, from light to dark, and a few accents that sit well on them.
const PartFinish kPlankLight{Hex(0xD29D66), 0.15f};
const PartFinish kPlankDark{Hex(0xC08853), 0.15f};
const PartFinish kTrim{Hex(0x7A4E2D), 0.2f};
const PartFinish kOak{Hex(0xB5804A), 0.25f};
const PartFinish kWalnut{Hex(0x6E4528), 0.3f};
const PartFinish kBrass{Hex(0xE2B04A), 0.8f};
const PartFinish kIron{Hex(0x4A4744), 0.6f};
const PartFinish kLeaf{Hex(0x5E9E4A), 0.2f};
const PartFinish kLeafDark{Hex(0x3F7D3A), 0.2f};
const PartFinish kTerracotta{Hex(0xC8643C), 0.2f};
const PartFinish kCream{Hex(0xF4E6CC), 0.1f};
const PartFinish kRed{Hex(0xC9483A), 0.2f};
const PartFinish kBlue{Hex(0x4F7DA8), 0.2f};
const PartFinish kMustard{Hex(0xE0A63A), 0.2f};
const PartFinish kLampGlow{Hex(0xFFE7A8), 0.9f};

// ---- Model helpers -------------------------------------------------------------

// A model: one mesh of up to a few colours, drawn by one child part.
struct Model {
  // The size is read from the parameter, which hides the member of the same name. That matters
  // because mesh is declared first and so is initialised before the member list exists.
  explicit Model(std::vector<PartFinish> finishes) : mesh(static_cast<int>(finishes.size())), finishes(finishes) {}
  LowPolyMesh mesh;
  std::vector<PartFinish> finishes;
  // A slot is an index into finishes, in the order given to the constructor. Use has to come
  // before the shape is added, because it chooses the colour the shape gets.
  void Box(int slot, Vector3 center, Vector3 size, Quaternion rotation = Quaternion::identity) {
    mesh.Use(slot);
    mesh.AddBox(center, size, rotation);
  }
  // Unlike Box and Ball, which take a centre, this takes the middle of the starting end and grows
  // along axis; r0 is the radius at the base and r1 at the far end. Equal radii give a cylinder.
  void Post(int slot, Vector3 base, float length, float r0, float r1, int sides = 6, Vector3 axis = Vector3::up) {
    mesh.Use(slot);
    mesh.AddFrustum(base, axis, length, r0, r1, sides);
  }
  void Ball(int slot, Vector3 center, float radius, int rings = 3, int segments = 6) {
    mesh.Use(slot);
    mesh.AddSphere(center, radius, rings, segments);
  }
};

// Owns the icons of the decorations, freed with the workshop.
class WorkshopRoomAssets final : public engine::Behaviour {
 public:
  // The decorations point at these sprites. Growing the vector moves only the owning pointers, not
  // the sprites, so icons handed out earlier stay valid.
  std::vector<std::unique_ptr<engine::Sprite>> icons;
};

// The effect's object removes itself once its sparks have died.
class WorkshopUpgradeFXLife final : public engine::Behaviour {
 public:
  // Must outlast the burst: sparks are emitted for 0.2 seconds and live up to 1.1, so the last one
  // is gone after about 1.3. Raise this if either value in BuildUpgradeFX grows.
  static constexpr float kSeconds = 2.0f;
  void Start() override {
    // The callback holds a Ref and tests it, since the object may already have been destroyed with
    // its parent when the wait ends.
    TarsinExtra::ObjectExtensions::BRIXWait(this, kSeconds, false, [self = engine::Ref<GameObject>(gameObject())] {
      if (GameObject* go = self.get()) engine::Destroy(go);
    });
  }
};

// The id names the object and also selects the icon, so "rug_1" loads "Workshop/rug_1". A null
// group marks a decoration with no other versions. The yaw turns the model about its upright axis,
// in degrees.
WorkshopObject* AddDecoration(WorkshopObjectsHolder* holder, WorkshopRoomAssets* assets, const char* id,
                              WorkshopObjectGroup* group, Vector3 position, Model& model, float yaw = 0) {
  GameObject* go = GameObject::Create(std::string("Decoration ") + id, holder->transform());
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalEulerAngles({0, yaw, 0});
  auto* parts = go->AddComponent<ToolModelParts>();
  parts->AddPart("Model", go->transform(), model.mesh, model.finishes);
  auto* object = go->AddComponent<WorkshopObject>();
  object->group = group;
  const std::string iconName = std::string("Workshop/") + id;
  // A missing icon is logged and leaves the icon unset, but the decoration is still registered, so
  // the places of the later ones in the list don't shift.
  if (auto* texture = engine::Resources::Load<engine::Texture2D>(iconName)) {
    assets->icons.push_back(engine::Sprite::Create(texture));
    object->icon = assets->icons.back().get();
  } else {
    engine::Debug::LogError("Workshop: no icon \"" + iconName + "\" for its decoration");
  }
  holder->objects.emplace_back(object);
  // Decorations start hidden, whichever of them the player has; showing them is left to the code
  // that uses the holder.
  go->SetActive(false);
  return object;
}

WorkshopObjectGroup* MakeGroup(const char* name, Transform* parent) {
  return GameObject::Create(name, parent)->AddComponent<WorkshopObjectGroup>();
}

// ---- The room ------------------------------------------------------------------

void BuildWall(Transform* room) {
  Model wall({kPlankLight, kPlankDark, kTrim});
  int i = 0;
  // Planks alternate between the two light finishes, and every third one sits 0.1 further back, so
  // the wall does not look flat. The 0.04 taken off the width leaves a thin gap between
  // neighbours.
  for (float x = -kWallHalfWidth; x < kWallHalfWidth; x += kPlankWidth, ++i)
    wall.Box(i % 2, {x + kPlankWidth * 0.5f, kWallHeight * 0.5f, kWallZ + 0.1f * static_cast<float>(i % 3 == 0)},
             {kPlankWidth - 0.04f, kWallHeight, 0.3f});
  // Both trims reach in front of the planks: the skirting board's front is at z 5.65, while the
  // foremost planks end at 5.85.
  wall.Box(2, {0, 0.3f, kWallZ - 0.2f}, {kWallHalfWidth * 2, 0.6f, 0.3f});  // skirting board
  wall.Box(2, {0, 3.9f, kWallZ - 0.2f}, {kWallHalfWidth * 2, 0.3f, 0.35f});  // rail
  auto* parts = room->gameObject()->AddComponent<ToolModelParts>();
  parts->AddPart("Wall", room, wall.mesh, wall.finishes);
}

// Shelves on the wall at the left: a plank, then a plank with pots and
// books, then two planks full.
Model Shelf(int version) {
  // Versions add up: each one keeps the parts of the version before and adds its own, so a later
  // shelf can stand in the place of an earlier one.
  Model m({kOak, kIron, kRed, kBlue, kMustard, kCream});
  auto plank = [&](float y) {
    m.Box(0, {0, y, 0}, {2.8f, 0.16f, 0.7f});
    m.Box(1, {-1.1f, y - 0.25f, 0.15f}, {0.1f, 0.4f, 0.4f});
    m.Box(1, {1.1f, y - 0.25f, 0.15f}, {0.1f, 0.4f, 0.4f});
  };
  auto books = [&](float x, float y) {
    // Each book's centre is half its height plus 0.08, half the plank's thickness, above y, so it
    // stands on the plank: 0.38 - 0.3 = 0.08. A new book height needs a new centre.
    m.Box(2, {x, y + 0.38f, 0}, {0.2f, 0.6f, 0.45f});
    m.Box(3, {x + 0.22f, y + 0.34f, 0}, {0.18f, 0.52f, 0.45f});
    m.Box(4, {x + 0.44f, y + 0.4f, 0}, {0.2f, 0.64f, 0.45f});
    m.Box(5, {x + 0.72f, y + 0.28f, 0}, {0.2f, 0.4f, 0.45f}, Quaternion::Euler(0, 0, -20));
  };
  plank(0);
  if (version >= 1) {
    books(-1.05f, 0);
    m.Post(5, {0.75f, 0.08f, 0}, 0.5f, 0.22f, 0.2f, 7);
    m.Post(1, {0.75f, 0.58f, 0}, 0.08f, 0.14f, 0.14f, 7);
  }
  if (version >= 2) {
    plank(1.35f);
    m.Post(2, {-0.7f, 1.43f, 0}, 0.45f, 0.2f, 0.26f, 7);
    m.Ball(4, {0.1f, 1.7f, 0}, 0.26f);
    books(0.35f, 1.35f);
  }
  return m;
}

// Pots on the floor in the left corner: a sprout, a bush, a small tree.
Model Plant(int version) {
  Model m({kTerracotta, kLeaf, kLeafDark, kWalnut});
  // The pot grows with the version, with rim radii of 0.5, 0.65 and 0.8. Its height is 1.1 times
  // that, and top is the rim's height, from which all the foliage is measured.
  const float pot = 0.5f + 0.15f * static_cast<float>(version);
  m.Post(0, {0, 0, 0}, pot * 1.1f, pot * 0.7f, pot, 8);
  const float top = pot * 1.1f;
  if (version == 0) {
    m.Ball(1, {0, top + 0.35f, 0}, 0.45f);
    m.Ball(2, {0.25f, top + 0.6f, 0.1f}, 0.3f);
  } else if (version == 1) {
    m.Ball(1, {0, top + 0.6f, 0}, 0.75f);
    m.Ball(2, {-0.4f, top + 1.0f, 0.1f}, 0.5f);
    m.Ball(1, {0.35f, top + 1.2f, -0.1f}, 0.45f);
  } else {
    m.Post(3, {0, top, 0}, 1.5f, 0.14f, 0.1f, 6);
    m.Ball(1, {0, top + 2.0f, 0}, 0.9f, 3, 7);
    m.Ball(2, {-0.55f, top + 1.6f, 0.2f}, 0.6f);
    m.Ball(2, {0.6f, top + 1.75f, -0.1f}, 0.55f);
    m.Ball(1, {0.1f, top + 2.6f, 0.1f}, 0.55f);
  }
  return m;
}

// Rugs under the piece: a plain one with a border, then a larger, thicker
// one with rings on a mustard ground that covers it.
Model Rug(int version) {
  Model m({kRed, kCream, kMustard});
  if (version == 0) {
    // The layers are stacked with tops at 0.02, 0.03 and 0.04, so that no two visible faces share
    // a height and flicker.
    m.Box(0, {0, 0.01f, 0}, {8.6f, 0.02f, 7.8f});
    m.Box(1, {0, 0.02f, 0}, {7.8f, 0.02f, 7.0f});
    m.Box(0, {0, 0.03f, 0}, {7.4f, 0.02f, 6.6f});
  } else {
    // Spans 0.03 to 0.07 in height, above the old rug's top at 0.04, and is 0.6 wider and deeper,
    // so it hides that rug when both are shown.
    m.Box(2, {0, 0.05f, 0}, {9.2f, 0.04f, 8.4f});
    // The red disc on top is 0.3 smaller in radius, which leaves the cream one showing as a ring.
    m.Post(1, {0, 0.07f, 0}, 0.02f, 4.1f, 4.1f, 24);
    m.Post(0, {0, 0.08f, 0}, 0.02f, 3.8f, 3.8f, 24);
  }
  return m;
}

// Lamps standing at the left front: a plain floor lamp, then a brass one a
// little larger in every part, so it covers the old one where it stands.
Model Lamp(int version) {
  Model m({kIron, kCream, kBrass, kLampGlow});
  // Slot 0 is iron and slot 2 brass. The pole keeps its length in both versions and only gets
  // thicker.
  const int metal = version == 0 ? 0 : 2;
  const float grow = version == 0 ? 1.0f : 1.2f;
  m.Post(metal, {0, 0, 0}, 0.12f * grow, 0.55f * grow, 0.5f * grow, 8);
  m.Post(metal, {0, 0.12f, 0}, 3.0f, 0.07f * grow, 0.06f * grow, 6);
  if (version == 0) {
    m.Post(1, {0, 2.7f, 0}, 0.8f, 0.65f, 0.35f, 8);
  } else {
    // The glowing ball reaches down to 2.7 and the shade starts at 2.75, so a sliver of light
    // shows below the shade.
    m.Ball(3, {0, 3.0f, 0}, 0.3f);
    m.Post(2, {0, 2.75f, 0}, 0.9f, 0.8f, 0.3f, 10);
    m.Ball(2, {0, 3.72f, 0}, 0.12f);
  }
  return m;
}

Model Frame() {
  Model m({kWalnut, PartFinish{Hex(0x9CCBE8), 0.1f}, kLeaf, kMustard});
  // Wall pieces are centred on their own origin and face the camera along -z, so a more negative z
  // lies further forward. Here the sky covers the frame's front and the green strip covers the
  // sky's lower edge.
  m.Box(0, {0, 0, 0}, {2.0f, 1.5f, 0.12f});
  m.Box(1, {0, 0.12f, -0.07f}, {1.7f, 1.0f, 0.02f});
  m.Box(2, {0, -0.45f, -0.08f}, {1.7f, 0.35f, 0.02f});
  m.Ball(3, {0.5f, 0.35f, -0.1f}, 0.16f, 2, 6);
  return m;
}

Model ToolBoard() {
  Model m({kOak, kIron, kRed, kWalnut});
  m.Box(0, {0, 0, 0}, {2.4f, 2.2f, 0.1f});
  m.Box(1, {-0.7f, 0.2f, -0.1f}, {0.12f, 1.3f, 0.08f});  // screwdriver shaft
  m.Box(2, {-0.7f, -0.6f, -0.12f}, {0.22f, 0.5f, 0.12f});
  m.Box(3, {0.1f, -0.1f, -0.1f}, {0.14f, 1.4f, 0.1f});  // hammer
  m.Box(1, {0.1f, 0.62f, -0.14f}, {0.7f, 0.22f, 0.18f});
  m.Box(1, {0.75f, 0.0f, -0.08f}, {0.5f, 1.2f, 0.03f}, Quaternion::Euler(0, 0, 8));  // saw blade
  m.Box(3, {0.78f, 0.72f, -0.1f}, {0.45f, 0.3f, 0.1f});
  return m;
}

Model Bench() {
  Model m({kOak, kWalnut, kIron});
  m.Box(0, {0, 1.45f, 0}, {2.6f, 0.18f, 1.4f});
  // Four legs, one for each pair of signs. They stand on the floor and end at 1.4, a little inside
  // the worktop, whose underside is at 1.36.
  for (float x : {-1.15f, 1.15f})
    for (float z : {-0.55f, 0.55f}) m.Box(1, {x, 0.7f, z}, {0.16f, 1.4f, 0.16f});
  m.Box(1, {0, 0.45f, 0}, {2.3f, 0.1f, 1.1f});
  m.Box(2, {-0.7f, 1.62f, 0.1f}, {0.4f, 0.16f, 0.5f});  // a vice
  return m;
}

Model Clock() {
  Model m({kWalnut, kCream, kIron});
  // The axis points along -z, so these flat cylinders turn their round faces to the room. Case,
  // dial and hands follow each other forward: the case ends at -0.1, the dial at -0.14, and the
  // hands begin beyond it.
  m.Post(0, {0, 0, 0.02f}, 0.12f, 0.62f, 0.62f, 12, Vector3(0, 0, -1));
  m.Post(1, {0, 0, -0.1f}, 0.04f, 0.52f, 0.52f, 12, Vector3(0, 0, -1));
  m.Box(2, {0, 0.17f, -0.16f}, {0.06f, 0.36f, 0.03f});
  m.Box(2, {0.12f, 0, -0.17f}, {0.26f, 0.06f, 0.03f});
  return m;
}

// The groups are empty objects that tie together the versions of one kind of decoration. Versions
// of a kind also share one position below, so a later one lands exactly on the earlier.
void BuildDecorations(WorkshopObjectsHolder* holder, WorkshopRoomAssets* assets) {
  Transform* groups = GameObject::Create("Groups", holder->transform())->transform();
  WorkshopObjectGroup* shelves = MakeGroup("Shelves", groups);
  WorkshopObjectGroup* plants = MakeGroup("Plants", groups);
  WorkshopObjectGroup* rugs = MakeGroup("Rugs", groups);
  WorkshopObjectGroup* lamps = MakeGroup("Lamps", groups);

  // The shelf is 0.7 deep, so its back edge lies at z 5.9, slightly inside the foremost planks,
  // whose front is at 5.85; no gap shows between them.
  const Vector3 shelfAt(-3.3f, 1.3f, kWallZ - 0.45f);
  const Vector3 plantAt(-4.4f, 0, kWallZ - 1.4f);
  const Vector3 rugAt(0, 0, 0.3f);
  const Vector3 lampAt(-4.0f, 0, 0.6f);

  // Named variables are needed because AddDecoration takes the model by non-const reference, to
  // which a temporary cannot bind. The order here has no effect; the order of the calls below
  // does.
  Model shelf1 = Shelf(0), rug1 = Rug(0), plant1 = Plant(0), frame = Frame(), lamp1 = Lamp(0), board = ToolBoard(),
        shelf2 = Shelf(1), bench = Bench(), plant2 = Plant(1), rug2 = Rug(1), lamp2 = Lamp(1), clock = Clock(),
        shelf3 = Shelf(2), plant3 = Plant(2);
  AddDecoration(holder, assets, "shelf_1", shelves, shelfAt, shelf1);
  AddDecoration(holder, assets, "rug_1", rugs, rugAt, rug1);
  AddDecoration(holder, assets, "plant_1", plants, plantAt, plant1);
  AddDecoration(holder, assets, "frame", nullptr, {0.9f, 1.6f, kWallZ - 0.3f}, frame);
  AddDecoration(holder, assets, "lamp_1", lamps, lampAt, lamp1);
  AddDecoration(holder, assets, "toolboard", nullptr, {3.5f, 1.9f, kWallZ - 0.3f}, board);
  AddDecoration(holder, assets, "shelf_2", shelves, shelfAt, shelf2);
  // The quarter turn makes the bench's 2.6 long side run away from the camera, along the right
  // side of the room.
  AddDecoration(holder, assets, "bench", nullptr, {4.0f, 0, 1.2f}, bench, 90);
  AddDecoration(holder, assets, "plant_2", plants, plantAt, plant2);
  AddDecoration(holder, assets, "rug_2", rugs, rugAt, rug2);
  AddDecoration(holder, assets, "lamp_2", lamps, lampAt, lamp2);
  AddDecoration(holder, assets, "clock", nullptr, {-1.1f, 1.7f, kWallZ - 0.3f}, clock);
  AddDecoration(holder, assets, "shelf_3", shelves, shelfAt, shelf3);
  AddDecoration(holder, assets, "plant_3", plants, plantAt, plant3);
}

// A short burst of golden sparks and pale wood chips that fall back down.
GameObject* BuildUpgradeFX(Transform* parent) {
  GameObject* go = GameObject::Create("Upgrade FX", parent);
  auto* burst = go->AddComponent<engine::ParticleSystem>();
  burst->main.duration = 0.2f;
  burst->main.loop = false;
  burst->main.startLifetime = {0.6f, 1.1f};
  burst->main.startSpeed = {3.5f, 7.0f};
  burst->main.startSize = {0.18f, 0.42f};
  burst->main.startColor = {Hex(0xFFD54D), Hex(0xF4E1B8)};
  burst->main.gravityModifier = 0.9f;
  // In world space, sparks already in flight keep their path even if the parent moves or scales as
  // the decoration pops in.
  burst->main.simulationSpace = engine::ParticleSimulationSpace::World;
  // At 220 a second for 0.2 seconds, one burst gives about 44 particles.
  burst->emission.rateOverTime = 220;
  burst->shape.shape = engine::ParticleShape::Sphere;
  burst->shape.radius = 0.4f;
  go->AddComponent<WorkshopUpgradeFXLife>();
  return go;
}

}  // namespace

WorkshopController* Build() {
  // Opened before the first object is created, so that Awake and OnEnable run only once the fields
  // set below are filled in.
  engine::BuildScope scope;
  GameObject* go = GameObject::Create("Workshop");
  auto* workshop = go->AddComponent<WorkshopController>();
  auto* assets = go->AddComponent<WorkshopRoomAssets>();
  GameObject* room = GameObject::Create("Room", go->transform());
  workshop->root = room;
  BuildWall(room->transform());
  GameObject* holderObject = GameObject::Create("Objects", room->transform());
  auto* holder = holderObject->AddComponent<WorkshopObjectsHolder>();
  workshop->objectsHolder = holder;
  BuildDecorations(holder, assets);
  // Stores a builder instead of a finished effect, because each effect destroys itself after
  // playing and every use needs a new one.
  workshop->upgradeFX = [](Transform* parent) { return BuildUpgradeFX(parent); };

  GameObject* camObject = GameObject::Create("Workshop Camera", go->transform());
  // The position has to be set before LookAt, which works out the rotation from where the camera
  // stands.
  camObject->transform()->SetPosition(kCamPosition);
  camObject->transform()->LookAt(kCamLookAt);
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->SetFieldOfView(kCamFieldOfView);
  workshop->cam = cam;
  return workshop;
}

}  // namespace WorkshopRoomTemplate
