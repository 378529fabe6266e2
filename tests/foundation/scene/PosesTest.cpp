// Poses captured from a model as it stands and from a clip sampled on a
// copy of its template, with a mask of allowed joints and a cache.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/scene/Poses.h"
#include "foundation/utils/ObjectExtensionsUtils.h"
#include "tests/support/EngineFixture.h"

namespace {

using TarsinExtra::PartName;
using TarsinExtra::Pose;
using TarsinExtra::PoseTemplate;

// Moves every joint up by the sampled time, and counts its samples.
class LiftClip : public TarsinExtra::PoseClip {
 public:
  // A normalized time of 0.25 therefore means second 1 of this clip.
  float length() const override { return 4; }
  void SampleAnimation(engine::GameObject* root, float time) const override {
    // Counting here shows whether a pose was really sampled or came from the cache.
    ++samples;
    // The lift is added to the present position, so sampling the same copy twice would lift it
    // twice. Each sample needs a freshly built model.
    for (PartName* part : root->GetComponentsInChildren<PartName>())
      part->transform()->SetLocalPosition(part->transform()->localPosition() + engine::Vector3(0, time, 0));
  }
  // Mutable because SampleAnimation is const in the clip interface.
  mutable int samples = 0;
};

// model / arm / hand, model / leg; every joint marked.
engine::GameObject* BuildModel(engine::Transform* parent) {
  // The parent parameter gives this function the shape of an object template, so the tests can
  // pass it directly to the pose code. A null parent puts the model at the scene root.
  auto* model = engine::GameObject::Create("model", parent);
  auto* arm = engine::GameObject::Create("arm", model->transform());
  auto* hand = engine::GameObject::Create("hand", arm->transform());
  auto* leg = engine::GameObject::Create("leg", model->transform());
  // The model object itself gets no PartName, so a full pose has three parts, not four.
  for (auto* joint : {arm, hand, leg}) joint->AddComponent<PartName>();
  // A non-zero rotation on one joint shows that captured angles come from the model and are not
  // defaults.
  arm->transform()->SetLocalEulerAngles({0, 0, 90});
  return model;
}

// Joint names in captured order, so that a test compares both the selection and the order. A part
// without a live joint shows as "?" instead of being dereferenced.
std::vector<std::string> PartNames(const Pose& pose) {
  std::vector<std::string> names;
  for (const auto& part : pose.parts) names.push_back(part.part ? part.part->gameObject()->name() : "?");
  return names;
}

class PosesTest : public testsupport::EngineTest {};

TEST_F(PosesTest, InstantPoseTakesTheAllowedJoints) {
  engine::GameObject* model = BuildModel(nullptr);
  PoseTemplate poseTemplate;
  poseTemplate.name = "stand";
  // With no mask set, every marked joint passes, parents before their children.
  EXPECT_EQ(PartNames(poseTemplate.CreateFromInstant(model)), (std::vector<std::string>{"arm", "hand", "leg"}));

  // Mask paths are relative to the model and joined with slashes: the hand is "arm/hand", not
  // "hand".
  poseTemplate.mask = TarsinExtra::PoseMask{{{"leg", false}, {"arm/hand", true}}};
  const Pose pose = poseTemplate.CreateFromInstant(model);
  EXPECT_EQ(pose.name, "stand");
  EXPECT_EQ(PartNames(pose), (std::vector<std::string>{"arm", "hand"}));  // unlisted arm is allowed
  EXPECT_NEAR(pose.parts[0].localEul.z, 90.0f, 1e-3f);
  EXPECT_TRUE(poseTemplate.IsAllowed(model->transform(), model->transform()));  // blank path
}

TEST_F(PosesTest, AnimatedPoseSamplesACopyThatGoesAtTheEndOfTheFrame) {
  auto clip = std::make_shared<LiftClip>();
  PoseTemplate poseTemplate;
  poseTemplate.name = "raise";
  poseTemplate.clip = clip;
  poseTemplate.time = 0.25f;
  poseTemplate.normalizedTime = true;  // 0.25 of a 4-second clip
  // Takes the builder, not a model: the pose code makes its own copy to sample.
  const Pose pose = poseTemplate.CreateFromAnimation(BuildModel);
  ASSERT_EQ(pose.parts.size(), 3u);
  // parts[2] is the leg. It starts at the origin and is lifted by 0.25 * 4 = 1.
  EXPECT_EQ(pose.parts[2].localPos, engine::Vector3(0, 1, 0));
  EXPECT_EQ(clip->samples, 1);
  Step();
  EXPECT_EQ(engine().scenes().activeScene()->rootCount(), 0u);  // the copy is gone
}

TEST_F(PosesTest, HolderPrefersManualPosesAndCachesComputedOnes) {
  auto clip = std::make_shared<LiftClip>();
  TarsinExtra::PoseHolder holder;
  holder.objectTemplate = BuildModel;
  PoseTemplate wave;
  wave.name = "wave";
  wave.clip = clip;
  wave.time = 2;
  holder.templates = {wave};
  // A manual pose and a template share the name "wave", so the flag passed to GetPose decides
  // which one comes back.
  holder.manuals = {TarsinExtra::ManualPose{Pose{"wave", true, {}}}};

  const auto manual = holder.GetPose("wave", true);
  ASSERT_TRUE(manual.has_value());
  EXPECT_TRUE(manual->isManual);
  // The manual pose was found first, so the clip was not touched.
  EXPECT_EQ(clip->samples, 0);

  // With false the manual pose is passed over and the template is sampled.
  const auto computed = holder.GetPose("wave", false);
  ASSERT_TRUE(computed.has_value());
  EXPECT_FALSE(computed->isManual);
  EXPECT_EQ(computed->parts.size(), 3u);
  // Neither the setup in advance nor the second request may sample again, because "wave" is
  // already in the cache.
  holder.PreSetupPoses();
  holder.GetPose("wave", false);
  EXPECT_EQ(clip->samples, 1);  // computed once, then kept
  // A name known to neither list gives an empty optional.
  EXPECT_FALSE(holder.GetPose("jump", true).has_value());
}

}  // namespace
