/*
 * Checks a camera's conversions between world, screen and viewport space against numbers worked
 * out by hand, and then its pixel rect, aspect, culling mask and place among the other cameras. A
 * fixture fixes the screen at 540 x 960 before a test body runs, and a helper builds cameras that
 * differ in place, turn and projection. In screen and viewport points x and y say where on the
 * view, while z carries the distance in front of the camera's plane, which is what lets a point be
 * turned back into a world position.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTexture.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::Rect;
using engine::Vector3;

// Meant for world units and viewport fractions. Comparisons in pixels pass a looser 0.01, since
// their values run up to 960.
constexpr float kTolerance = 1e-3f;

// Compares axis by axis with non-fatal checks, so one failure reports each axis that is off
// together with the whole vector.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of " << actual;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of " << actual;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "z of " << actual;
}

class CameraTest : public testsupport::EngineTest {
 protected:
  // The expected pixels below follow from this size: the centre is (270, 480) and the aspect 540 /
  // 960 = 0.5625.
  CameraTest() { engine::Screen::SetSize(540, 960); }

  // Sets both the field of view and the orthographic size whatever the projection, so a case only
  // has to pick the mode. The 60 degrees are vertical, 30 to either side of the axis; the size of
  // 5 is half the visible height, so 10 units fill 960 pixels. Each call makes a new object, and
  // cameras from earlier loop passes stay in the scene.
  Camera* MakeCamera(Vector3 position, Vector3 euler, bool orthographic) {
    engine::GameObject* go = engine::GameObject::Create("Camera");
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    Camera* camera = go->AddComponent<Camera>();
    camera->SetOrthographic(orthographic);
    camera->SetFieldOfView(60);
    camera->SetOrthographicSize(5);
    return camera;
  }
};

// A camera at the origin looking along +z: where known world points land.
TEST_F(CameraTest, KnownPointsLandWhereGeometrySays) {
  struct Case {
    const char* what;
    bool orthographic;
    Vector3 world;
    Vector3 screen;
  };
  // Half the visible height at distance 10: tan(30 degrees) * 10 = 5.774. The half width follows
  // from the aspect: 5.774 * 0.5625 = 3.248.
  const float halfHeight = std::tan(30.0f * engine::Mathf::Deg2Rad) * 10.0f;  // at distance 10
  const float halfWidth = halfHeight * 540.0f / 960.0f;
  // The farther perspective case doubles both distance and x, since the visible half width grows
  // with depth: 6.495 at distance 20 is again the right edge, pixel 540. In the orthographic cases
  // depth has no effect on x and y, and the left edge lies at -5 * 0.5625 = -2.8125.
  const std::vector<Case> cases = {
      {"perspective centre", false, {0, 0, 10}, {270, 480, 10}},
      {"perspective top edge", false, {0, halfHeight, 10}, {270, 960, 10}},
      {"perspective bottom-left corner", false, {-halfWidth, -halfHeight, 10}, {0, 0, 10}},
      {"perspective right edge, farther", false, {halfWidth * 2, 0, 20}, {540, 480, 20}},
      {"orthographic centre", true, {0, 0, 3}, {270, 480, 3}},
      {"orthographic top edge at any depth", true, {0, 5, 40}, {270, 960, 40}},
      {"orthographic left edge", true, {-5 * 540.0f / 960.0f, 0, 7}, {0, 480, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera* camera = MakeCamera(Vector3::zero, Vector3::zero, c.orthographic);
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 0.01f);
    // The same pair read backwards: z in the screen point is the depth, so exactly one world point
    // answers it.
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, 0.01f);
  }
}

// Screen -> world -> screen and ray round trips for turned, moved cameras at 540 x 960.
TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorld) {
  struct Case {
    const char* what;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
  };
  const std::vector<Case> cases = {
      {"perspective looking down at the table", false, {0, 7.5f, -6}, {50, 0, 0}},
      {"perspective turned and rolled", false, {3, 2, -1}, {20, -35, 10}},
      {"orthographic from above", true, {0, 10, 0}, {90, 0, 0}},
      {"orthographic turned", true, {-2, 4, 5}, {30, 140, 0}},
  };
  // Opposite corners, the centre and an off-centre point, at different depths so that a mistake in
  // the perspective divide cannot cancel out.
  const std::vector<Vector3> screenPoints = {{0, 0, 5}, {539, 959, 5}, {270, 480, 12}, {100, 800, 0.5f}};
  for (const Case& c : cases) {
    Camera* camera = MakeCamera(c.position, c.euler, c.orthographic);
    for (const Vector3& screen : screenPoints) {
      SCOPED_TRACE(std::string(c.what) + " at screen " + std::to_string(screen.x) + "," + std::to_string(screen.y));
      const Vector3 world = camera->ScreenToWorldPoint(screen);
      ExpectNear(camera->WorldToScreenPoint(world), screen, 0.01f);

      // The ray from the screen point passes through the same world point,
      // z units in front of the camera's plane.
      const engine::Ray ray = camera->ScreenPointToRay(screen);
      // Unit length matters for the next steps: only then is the dot product below a distance that
      // GetPoint can take.
      EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-4f);
      const Vector3 forward = camera->transform()->forward();
      // Projects the world point onto the ray. GetPoint of that distance is the ray's closest
      // point, so equality shows that the ray passes through it. The distance is not the screen z:
      // it starts at the ray's origin and, in perspective, runs along a slanted ray.
      const float along = Vector3::Dot(world - ray.origin, ray.direction);
      ExpectNear(ray.GetPoint(along), world, 0.01f);
      // The origin lies on the near plane.
      EXPECT_NEAR(Vector3::Dot(ray.origin - c.position, forward), camera->nearClipPlane(), 1e-3f);
      // Orthographic rays are parallel to the view axis; perspective rays fan out, so this holds
      // for them only at the centre.
      if (c.orthographic) ExpectNear(ray.direction, forward, 1e-4f);
    }
  }
}

TEST_F(CameraTest, RaysThroughTheCentreAndEdgesOfAPerspectiveView) {
  // A turn of 90 degrees about x takes forward from +z to -y and up from +y to +z.
  Camera* camera = MakeCamera({0, 5, 0}, {90, 0, 0}, false);  // looking straight down
  ExpectNear(camera->ScreenPointToRay({270, 480, 0}).direction, Vector3::down, 1e-4f);
  // The top edge of the view leans 30 degrees (half the field of view) towards the camera's up (+z).
  const Vector3 top = camera->ScreenPointToRay({270, 960, 0}).direction;
  // The angle alone would also accept a ray leaning 30 degrees the other way; the sign of z below
  // settles the side.
  EXPECT_NEAR(Vector3::Angle(top, Vector3::down), 30.0f, 0.01f);
  EXPECT_GT(top.z, 0.0f);
}

TEST_F(CameraTest, ViewportFollowsTheCameraRectAndItsTarget) {
  Camera* camera = MakeCamera(Vector3::zero, Vector3::zero, false);
  EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f);

  // The rect is in fractions of the target: x = 0.5 * 540 = 270, width 270, height 0.5 * 960 =
  // 480.
  camera->SetRect(Rect(0.5f, 0, 0.5f, 0.5f));
  EXPECT_EQ(camera->pixelRect(), Rect(270, 0, 270, 480));
  EXPECT_FLOAT_EQ(camera->aspect(), 270.0f / 480.0f);
  // Screen points count from the corner of the whole screen, not of the rect, so a point straight
  // ahead lands at 270 + 135 = 405 and 240. Viewport points count within the rect: (405 - 270) /
  // 270 = 0.5. The depth passes through both conversions unchanged.
  ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {405, 240, 10}, 0.01f);
  ExpectNear(camera->ScreenToViewportPoint({405, 240, 3}), {0.5f, 0.5f, 3});
  ExpectNear(camera->ViewportToScreenPoint({1, 1, 3}), {540, 480, 3});

  engine::RenderTexture target(512, 256, 16);
  camera->SetTargetTexture(&target);
  // Back to the full rect, so the pixel rect is now the texture's 512 x 256 and the screen's size
  // no longer counts.
  camera->SetRect(Rect(0, 0, 1, 1));
  EXPECT_EQ(camera->pixelRect(), Rect(0, 0, 512, 256));
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);

  // A set aspect overrides the one derived from the pixel rect until ResetAspect brings back 512 /
  // 256 = 2.
  camera->SetAspect(1.0f);
  EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
  camera->ResetAspect();
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
}

TEST_F(CameraTest, ViewportPointsRoundTrip) {
  Camera* camera = MakeCamera({1, 2, 3}, {15, 25, 0}, false);
  // Two opposite corners and a point inside, each at its own distance from the camera.
  for (const Vector3& v : {Vector3(0, 0, 4), Vector3(0.25f, 0.75f, 9), Vector3(1, 1, 1)}) {
    ExpectNear(camera->WorldToViewportPoint(camera->ViewportToWorldPoint(v)), v);
  }
}

TEST_F(CameraTest, FrustumCornersSpanTheViewAtADistance) {
  Camera* camera = MakeCamera(Vector3::zero, Vector3::zero, false);
  const float halfHeight = std::tan(30.0f * engine::Mathf::Deg2Rad) * 10.0f;
  const float halfWidth = halfHeight * 540.0f / 960.0f;
  // The corners run bottom-left, top-left, top-right, bottom-right. With the camera unturned at
  // the origin, its own space and world space coincide, so the numbers hold in either.
  const auto corners = camera->CalculateFrustumCorners(Rect(0, 0, 1, 1), 10);
  ExpectNear(corners[0], {-halfWidth, -halfHeight, 10});
  ExpectNear(corners[1], {-halfWidth, halfHeight, 10});
  ExpectNear(corners[2], {halfWidth, halfHeight, 10});
  ExpectNear(corners[3], {halfWidth, -halfHeight, 10});
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
  Camera* camera = MakeCamera(Vector3::zero, Vector3::zero, false);
  EXPECT_TRUE(camera->DrawsLayer(0));
  EXPECT_TRUE(camera->DrawsLayer(31));
  // Bit n of the mask stands for layer n, so this leaves layer 5 alone. Numbers outside 0 to 31
  // have no bit and must answer false.
  camera->SetCullingMask(1u << 5);
  EXPECT_TRUE(camera->DrawsLayer(5));
  EXPECT_FALSE(camera->DrawsLayer(0));
  EXPECT_FALSE(camera->DrawsLayer(32));
  EXPECT_FALSE(camera->DrawsLayer(-1));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMain) {
  Camera* plain = MakeCamera(Vector3::zero, Vector3::zero, false);
  // An untagged camera does not count as main, even when it is the only one.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* tagged = MakeCamera(Vector3::zero, Vector3::zero, false);
  tagged->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  // A disabled camera is skipped though it keeps its tag, so there is no main camera until the
  // plain one is tagged too.
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  plain->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), plain);
}

TEST_F(CameraTest, AllCamerasComeInDrawingOrder) {
  engine::RenderTexture target(64, 64);
  Camera* front = MakeCamera(Vector3::zero, Vector3::zero, false);
  front->SetDepth(5);
  Camera* back = MakeCamera(Vector3::zero, Vector3::zero, false);
  back->SetDepth(-1);
  Camera* capture = MakeCamera(Vector3::zero, Vector3::zero, false);
  capture->SetDepth(10);
  capture->SetTargetTexture(&target);
  Camera* off = MakeCamera(Vector3::zero, Vector3::zero, false);
  off->gameObject()->SetActive(false);

  // Cameras drawing into a texture come before those on the screen, so capture leads despite its
  // depth of 10. Within the screen group the lower depth goes first, -1 before 5, against the
  // order of creation. The camera on the inactive object is left out.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{capture, back, front}));
}

}  // namespace
