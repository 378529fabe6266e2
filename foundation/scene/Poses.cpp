/*
 * Computes poses from animation clips and serves them by name. A template samples its clip on a
 * temporary copy of the model, records the local transforms of the joints its mask lets through,
 * and discards the copy. PoseHolder puts manual poses first when allowed, and otherwise computes a
 * template's pose once and answers from its cache.
 */
#include "foundation/scene/Poses.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "foundation/utils/ObjectExtensionsUtils.h"

namespace TarsinExtra {
namespace {

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

std::optional<bool> PoseMask::ActiveFlag(const std::string& path) const {
  for (const Entry& entry : entries)
    if (entry.path == path) return entry.active;
  return std::nullopt;
}

Pose PoseTemplate::CreateFromAnimation(const ObjectTemplate<engine::GameObject>& objectTemplate,
                                       engine::Transform* parent) const {
  engine::GameObject* copy = ObjectUtils::InstantiatePrefab(objectTemplate, parent);
  // Without a copy the pose has a name and no parts; PoseHolder caches it like any other, so it is
  // not tried again.
  if (!copy) {
    Pose none;
    none.name = name;
    return none;
  }
  // With normalizedTime, 0.5 on a 2-second clip samples at 1 second. Without a clip, the copy is
  // captured as built.
  if (clip) clip->SampleAnimation(copy, normalizedTime ? time * clip->length() : time);
  Pose pose = CreateFromInstant(copy);
  engine::Destroy(copy);
  return pose;
}

Pose PoseTemplate::CreateFromInstant(engine::GameObject* object) const {
  Pose pose;
  pose.name = name;
  if (!object) return pose;
  for (PartName* part : object->GetComponentsInChildren<PartName>()) {
    engine::Transform* t = part->transform();
    if (!IsAllowed(object->transform(), t)) continue;
    pose.parts.push_back({engine::Ref<PartName>(part), t->localPosition(), t->localEulerAngles(), t->localRotation()});
  }
  return pose;
}

bool PoseTemplate::IsAllowed(const engine::Transform* root, const engine::Transform* target) const {
  const std::optional<std::string> path = ObjectExtensions::GetPathFrom(target, root);
  // The mask can only exclude: a joint it cannot look up or does not list is allowed.
  if (!mask || !path || IsBlank(*path)) return true;
  return mask->ActiveFlag(*path).value_or(true);
}

std::optional<Pose> PoseHolder::GetPose(const std::string& name, bool allowManual) {
  if (allowManual)
    for (const ManualPose& manual : manuals)
      if (manual.pose.name == name) return manual.pose;
  for (const PoseTemplate& poseTemplate : templates)
    if (poseTemplate.name == name) return GetPose(poseTemplate);
  return std::nullopt;
}

const Pose& PoseHolder::GetPose(const PoseTemplate& poseTemplate) {
  auto it = cachedPose.find(&poseTemplate);
  // Map nodes stay put, so returned references survive later insertions.
  if (it == cachedPose.end())
    it = cachedPose.emplace(&poseTemplate, poseTemplate.CreateFromAnimation(objectTemplate)).first;
  return it->second;
}

void PoseHolder::PreSetupPoses() {
  for (const PoseTemplate& poseTemplate : templates) GetPose(poseTemplate);
}

}  // namespace TarsinExtra
