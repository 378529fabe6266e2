// The mesh a line renderer draws (PrepareMesh) is kept between frames and
// rebuilt only when what it is made of moved. Whatever happens to the line,
// its object and the camera, the mesh drawn is, bit for bit, what building
// it afresh for that camera gives, as every frame did before the mesh was
// kept.

#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Gradient;
using engine::LineAlignment;
using engine::LineRenderer;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;

template <class T>
bool SameBits(std::span<const T> a, std::span<const T> b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

// The mesh as every frame built it before: afresh, for the camera's place
// in the line's space.
void BuildFresh(const LineRenderer& line, const engine::Camera& camera, Mesh& mesh) {
  Vector3 viewer = camera.transform()->position();
  if (!line.useWorldSpace()) viewer = line.transform()->InverseTransformPoint(viewer);
  line.BuildMesh(mesh, viewer);
}

::testing::AssertionResult SameMesh(const Mesh* drawn, const Mesh& fresh) {
  if (!drawn) {
    return fresh.vertexCount() == 0 ? ::testing::AssertionSuccess()
                                    : ::testing::AssertionFailure() << "nothing drawn, fresh has "
                                                                    << fresh.vertexCount() << " vertices";
  }
  if (!SameBits(drawn->vertices(), fresh.vertices())) return ::testing::AssertionFailure() << "vertices";
  if (!SameBits(drawn->colors(), fresh.colors())) return ::testing::AssertionFailure() << "colours";
  if (!SameBits(drawn->uv(), fresh.uv())) return ::testing::AssertionFailure() << "uvs";
  if (!SameBits(drawn->triangles(), fresh.triangles())) return ::testing::AssertionFailure() << "triangles";
  return ::testing::AssertionSuccess();
}

class LineRendererCacheTest : public testsupport::EngineTest {
 protected:
  LineRendererCacheTest() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform()->SetPosition({0, 10, -2});
    line = engine::GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions(std::vector<Vector3>{{0, 0, 0}, {3, 0, 1}, {5, 1, 4}});
    line->SetWidthMultiplier(0.3f);
  }

  Vector3 RandomVector(float lo, float hi) { return {random_.Range(lo, hi), random_.Range(lo, hi), random_.Range(lo, hi)}; }

  Gradient RandomGradient() {
    Gradient g;
    const float mid = random_.Range(0.05f, 0.95f);
    g.SetKeys({{Color(random_.Value(), random_.Value(), random_.Value()), 0.0f}, {Color::white, mid}},
              {{random_.Value(), 0.0f}, {random_.Value(), random_.Range(0.0f, 1.0f)}, {1.0f, 1.0f}});
    if (random_.Value() < 0.2f) g.SetMode(engine::GradientMode::Fixed);
    return g;
  }

  // One change of the line, its object or the camera, or none at all.
  void ChangeOne() {
    engine::Transform* object = line->transform();
    switch (random_.Range(0, 16)) {
      case 0:
        if (line->positionCount() > 0) line->SetPosition(random_.Range(0, line->positionCount()), RandomVector(-5, 5));
        break;
      case 1: {
        std::vector<Vector3> points(static_cast<std::size_t>(random_.Range(0, 6)));
        for (Vector3& p : points) p = RandomVector(-5, 5);
        line->SetPositions(points);
        break;
      }
      case 2: line->SetPositionCount(random_.Range(0, 6)); break;
      case 3: line->SetWidthMultiplier(random_.Range(0.05f, 1.0f)); break;
      case 4: line->SetStartWidth(random_.Range(0.0f, 1.0f)); break;
      case 5: line->SetEndWidth(random_.Range(0.0f, 1.0f)); break;
      case 6: line->SetWidthCurve(engine::AnimationCurve::Linear(0, random_.Value(), 1, random_.Value())); break;
      case 7: line->SetColorGradient(RandomGradient()); break;
      case 8: line->SetStartColor(Color(random_.Value(), 0.5f, 0.2f, random_.Value())); break;
      case 9: line->SetEndColor(Color(0.1f, random_.Value(), 0.7f, random_.Value())); break;
      case 10: line->SetLoop(!line->loop()); break;
      case 11: line->SetUseWorldSpace(!line->useWorldSpace()); break;
      case 12:
        line->SetAlignment(line->alignment() == LineAlignment::View ? LineAlignment::TransformZ : LineAlignment::View);
        break;
      case 13: object->SetLocalRotation(Quaternion::Euler(RandomVector(-180, 180))); break;
      case 14: object->SetPosition(RandomVector(-3, 3)); break;
      default:
        if (random_.Value() < 0.5f) camera->transform()->SetPosition(RandomVector(-10, 10));
        break;  // else nothing changed since the last frame
    }
  }

  engine::Camera* camera = nullptr;
  LineRenderer* line = nullptr;
  engine::RandomGenerator random_{777u};
};

TEST_F(LineRendererCacheTest, TheMeshDrawnIsTheFreshBuildThroughChangesOfEveryKind) {
  Mesh fresh;
  for (int frame = 0; frame < 3000; ++frame) {
    ChangeOne();
    // Some frames draw twice, as with a second camera at the same place.
    const int draws = random_.Value() < 0.1f ? 2 : 1;
    for (int d = 0; d < draws; ++d) {
      const Mesh* drawn = line->PrepareMesh(*camera);
      BuildFresh(*line, *camera, fresh);
      ASSERT_TRUE(SameMesh(drawn, fresh)) << "frame " << frame;
    }
  }
}

// The mesh is kept while nothing it is made of moves, and rebuilt at once
// when one thing does; what the ribbon faces counts only as far as the
// alignment reads it.
TEST_F(LineRendererCacheTest, RebuildsOnlyWhenAnInputMoved) {
  struct Case {
    const char* what;
    LineAlignment alignment;
    bool worldSpace;
    std::function<void()> change;
    bool rebuilds;
  };
  engine::Transform* cam = camera->transform();
  engine::Transform* obj = line->transform();
  const std::vector<Case> cases = {
      {"nothing", LineAlignment::View, true, [] {}, false},
      {"a point", LineAlignment::View, true, [this] { line->SetPosition(1, {3, 0, 2}); }, true},
      {"the width", LineAlignment::View, true, [this] { line->SetWidthMultiplier(0.4f); },
       true},
      {"the colours", LineAlignment::View, true,
       [this] { line->SetEndColor(Color(1, 0, 0, 0.5f)); }, true},
      {"the camera, facing it", LineAlignment::View, true,
       [cam] { cam->SetPosition({1, 10, -2}); }, true},
      {"the camera, lying across z", LineAlignment::TransformZ, true,
       [cam] { cam->SetPosition({1, 10, -2}); }, false},
      {"a turn of the object, lying across its z", LineAlignment::TransformZ, true,
       [obj] { obj->SetLocalRotation(Quaternion::Euler(30, 0, 0)); }, true},
      {"a move of the object, in world space", LineAlignment::View, true,
       [obj] { obj->SetPosition({0, 1, 0}); }, false},
      {"a move of the object, in its own space", LineAlignment::View, false,
       [obj] { obj->SetPosition({0, 2, 0}); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    line->SetAlignment(c.alignment);
    line->SetUseWorldSpace(c.worldSpace);
    const Mesh* first = line->PrepareMesh(*camera);
    ASSERT_NE(first, nullptr);
    const auto built = first->version();
    c.change();
    const Mesh* drawn = line->PrepareMesh(*camera);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->version() != built, c.rebuilds);
    Mesh fresh;
    BuildFresh(*line, *camera, fresh);
    EXPECT_TRUE(SameMesh(drawn, fresh));
  }
}

}  // namespace
