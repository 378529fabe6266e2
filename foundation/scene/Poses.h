#pragma once
// Captured poses of a jointed model: the local pose of every joint (marked
// by a PartName component), taken from the model as it stands or from an
// animation sampled at a moment on a copy of the model's template.
//
// The engine has no animation clips yet: a clip is anything that implements
// PoseClip (its length, and sampling onto an object's hierarchy).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "foundation/utils/ObjectUtils.h"

namespace TarsinExtra {

// Marks a joint of a model.
class PartName : public engine::Component {};

class PoseClip {
 public:
  virtual ~PoseClip() = default;
  virtual float length() const = 0;
  // Poses the hierarchy under root as the clip stands at `time` seconds.
  virtual void SampleAnimation(engine::GameObject* root, float time) const = 0;
};

// The joint paths (below the model's root, "/"-joined) a pose may take.
struct PoseMask {
  struct Entry {
    std::string path;
    bool active = true;
  };
  std::vector<Entry> entries;

  // The flag of the first entry of that path; none when it is not listed.
  std::optional<bool> ActiveFlag(const std::string& path) const;
};

struct PosePart {
  engine::Ref<PartName> part;
  engine::Vector3 localPos;
  engine::Vector3 localEul;
  engine::Quaternion localRot = engine::Quaternion::identity;
};

struct Pose {
  std::string name;
  bool isManual = false;
  std::vector<PosePart> parts;
};

struct PoseTemplate {
  std::string name;
  std::shared_ptr<const PoseClip> clip;
  std::optional<PoseMask> mask;
  float time = 0;
  bool normalizedTime = false;

  // Builds the template, samples the clip on that copy at `time` seconds
  // (time * clip length when normalizedTime), captures it, and destroys the
  // copy at the end of the frame.
  Pose CreateFromAnimation(const ObjectTemplate<engine::GameObject>& objectTemplate,
                           engine::Transform* parent = nullptr) const;
  // Every allowed PartName in the object's hierarchy with its local pose.
  Pose CreateFromInstant(engine::GameObject* object) const;
  // The mask's flag for target's path below root when the mask is set, the
  // path is not blank and the mask lists it; true otherwise.
  bool IsAllowed(const engine::Transform* root, const engine::Transform* target) const;
};

// An authored pose.
struct ManualPose {
  Pose pose;
};

class PoseHolder {
 public:
  ObjectTemplate<engine::GameObject> objectTemplate;
  std::vector<PoseTemplate> templates;
  std::vector<ManualPose> manuals;

  // With allowManual, the first manual pose of that name; otherwise, or when
  // there is none, the computed pose of the first template of that name.
  std::optional<Pose> GetPose(const std::string& name, bool allowManual);
  // The template's pose, computed the first time and kept.
  const Pose& GetPose(const PoseTemplate& poseTemplate);
  // Computes and keeps the poses of all templates.
  void PreSetupPoses();

 private:
  // Keyed by the template's address: the template list is authored once and
  // not changed after poses are asked for.
  std::map<const PoseTemplate*, Pose> cachedPose;
};

}  // namespace TarsinExtra
