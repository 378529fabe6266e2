/*
 * Three builders each create a tool object under the given parent, attach its tool component, hang
 * particle systems below it through AddBurst and store pointers to them in the tool's fields.
 * Carve and paint pass a rate of 0 and set an emit count, while cut passes a real rate. Cut also
 * gets a turning child that carries its beam and sawdust.
 */
#include "workpiece/tools/ToolTemplates.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "workpiece/tools/LowPolyMesh.h"
#include "workpiece/tools/ToolModelParts.h"

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Transform;
using engine::Vector3;

namespace {

// Holds what AddBurst copies into the system's main settings; each builder sets shape and rotation
// itself on the system it gets back.
struct BurstLook {
  engine::MinMaxColor color;
  engine::MinMaxFloat speed;
  engine::MinMaxFloat lifetime;
  engine::MinMaxFloat size;
  float gravity;
};

// A system that plays from the start with its emission off: it throws what
// it is told to, or, once its tool switches emission on, rate a second.
ParticleSystem* AddBurst(const char* name, Transform* parent, const BurstLook& look, float rate) {
  GameObject* go = GameObject::Create(name, parent);
  auto* system = go->AddComponent<ParticleSystem>();
  system->main.startColor = look.color;
  system->main.startSpeed = look.speed;
  system->main.startLifetime = look.lifetime;
  system->main.startSize = look.size;
  system->main.gravityModifier = look.gravity;
  system->main.maxParticles = 400;
  // Chips and drops stay where they flew when the tool moves on.
  system->main.simulationSpace = engine::ParticleSimulationSpace::World;
  system->emission.enabled = false;
  // The rate is stored while emission is off, so flipping the enabled flag is enough to start the
  // flow.
  system->emission.rateOverTime = rate;
  return system;
}

}  // namespace

ToolCarve* BuildToolCarve(Transform* parent) {
  GameObject* go = GameObject::Create("Tool Carve", parent);
  auto* tool = go->AddComponent<ToolCarve>();
  // Thrown up and outward from the bit.
  const BurstLook wood{{Color(0.93f, 0.8f, 0.58f), Color(0.72f, 0.5f, 0.3f)}, {2.0f, 4.0f}, {0.5f, 0.9f},
                       {0.08f, 0.16f}, 1.0f};
  const BurstLook gold{{Color(1.0f, 0.88f, 0.35f), Color(0.95f, 0.68f, 0.15f)}, {2.0f, 4.5f}, {0.5f, 1.0f},
                       {0.08f, 0.18f}, 0.8f};
  auto chips = [&](const char* name, const BurstLook& look) {
    // With a rate of 0, even enabled emission would add no chips over time.
    ParticleSystem* system = AddBurst(name, go->transform(), look, 0);
    system->shape.shape = engine::ParticleShape::Cone;
    system->shape.angle = 55;
    system->shape.radius = 0.2f;
    system->transform()->SetLocalRotation(engine::Quaternion::Euler(-90, 0, 0));  // forward is up
    return system;
  };
  tool->fxNormal = chips("Chips", wood);
  tool->fxSpecial = chips("Chips Special", gold);
  tool->emitCount = TarsinExtra::RangeInteger(3, 6);
  return tool;
}

ToolCut* BuildToolCut(Transform* parent) {
  GameObject* go = GameObject::Create("Tool Cut", parent);
  auto* tool = go->AddComponent<ToolCut>();
  auto* parts = go->AddComponent<ToolModelParts>();
  GameObject* rot = GameObject::Create("Rot", go->transform());
  tool->rot = rot->transform();
  // The model shares this parent with the beam and sawdust, so turning rot keeps all three lined
  // up with the cut.
  tool->assignedModelToolParent = rot->transform();

  // The beam: a thin glowing line on the wood ahead of the bit, along the cut.
  LowPolyMesh beamMesh(1);
  // Centred at z 0.45 with length 0.9, the box runs from the origin to 0.9 ahead; its underside
  // sits at y 0.01, just clear of the origin's plane.
  beamMesh.AddBox({0, 0.02f, 0.45f}, {0.05f, 0.02f, 0.9f});
  GameObject* beam = GameObject::Create("Beam", rot->transform());
  beam->AddComponent<engine::MeshFilter>()->SetSharedMesh(parts->Own(beamMesh.Build("Beam")));
  auto material = std::make_unique<engine::Material>("Unlit/Color");
  material->SetName("Beam");
  // Name and colour must be set before the move below, which leaves this pointer empty.
  material->SetColor("_Color", Color(1.0f, 0.35f, 0.2f));
  beam->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(parts->Own(std::move(material)));
  beam->SetActive(false);
  tool->ray = beam;

  const BurstLook dust{{Color(0.95f, 0.86f, 0.66f), Color(0.8f, 0.62f, 0.4f)}, {1.0f, 2.5f}, {0.3f, 0.6f},
                       {0.05f, 0.1f}, 0.6f};
  // At 45 a second and at most 0.6 s of life, about 27 grains are alive at once, far below the cap
  // of 400.
  ParticleSystem* sawdust = AddBurst("Sawdust", rot->transform(), dust, 45);
  sawdust->shape.shape = engine::ParticleShape::Cone;
  sawdust->shape.angle = 40;
  sawdust->shape.radius = 0.08f;
  sawdust->transform()->SetLocalRotation(engine::Quaternion::Euler(-60, 180, 0));  // up and back
  tool->fxs.push_back(sawdust);
  return tool;
}

ToolPaint* BuildToolPaint(Transform* parent) {
  GameObject* go = GameObject::Create("Tool Paint", parent);
  auto* tool = go->AddComponent<ToolPaint>();
  // White is only a starting value: ToolPaint::SetColor overwrites startColor with the chosen
  // paint.
  const BurstLook drops{Color::white, {1.0f, 2.0f}, {0.25f, 0.45f}, {0.07f, 0.13f}, 0.5f};
  ParticleSystem* paint = AddBurst("Drops", go->transform(), drops, 0);
  paint->shape.shape = engine::ParticleShape::Cone;
  paint->shape.angle = 30;
  paint->shape.radius = 0.15f;
  // From the nozzle down onto the wood.
  paint->transform()->SetLocalPosition({0, 0.8f, -0.6f});
  // The direction is the negated offset of the emitter, (0, 0.8, -0.6), so the cone's axis passes
  // through the tool's origin; change both together or the drops miss that point.
  paint->transform()->SetLocalRotation(engine::Quaternion::LookRotation(Vector3(0, -0.8f, 0.6f)));
  tool->paintFX = paint;
  tool->emitCount = TarsinExtra::RangeInteger(4, 8);
  return tool;
}
