// Ray casts: boxes under every transform and switch, meshes with their
// texture coordinates, the nearest of several colliders, and layer masks.

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LayerMask;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector2;
using engine::Vector3;

// Its mask bit is 1 << 8 = 256. Once the names are reset, NameToLayer("Wood") gives -1, so this
// number has no name of its own before the fixture gives it one.
constexpr int kWood = 8;

// Layer names are static state that outlives a test. The constructor therefore names the layer and
// the destructor puts the names back, so that no test depends on what an earlier one left behind.
class RaycastTest : public testsupport::EngineTest {
 protected:
  RaycastTest() { LayerMask::SetLayerName(kWood, "Wood"); }
  ~RaycastTest() override { LayerMask::ResetLayerNames(); }

  // The new box keeps its default size of one unit, so with its centre at z = 5 the face towards
  // the origin lies at 4.5, the distance many cases expect. The pointer is not the caller's to
  // delete; the table tests remove the whole object with DestroyImmediate.
  engine::BoxCollider* Box(const std::string& name, const Vector3& position) {
    auto* box = engine::GameObject::Create(name)->AddComponent<engine::BoxCollider>();
    box->transform()->SetPosition(position);
    return box;
  }

  // A unit quad in the xy plane facing -z (towards a viewer looking along +z),
  // UV0 following x and y, UV1 the same halved; optionally one triangle per submesh.
  std::unique_ptr<engine::Mesh> Quad(bool twoSubmeshes = false) {
    auto mesh = std::make_unique<engine::Mesh>("quad");
    // The corners run (0,0), (0,1), (1,1), (1,0). For the triangle 0, 1, 2 the cross product
    // (0,1,0) x (1,1,0) is (0,0,-1), which makes -z the front. Reversing the order would turn the
    // quad away from the rays that are expected to hit it.
    const std::vector<Vector3> vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    const std::vector<Vector2> uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const std::vector<Vector2> uv2 = {{0, 0}, {0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}};
    mesh->SetVertices(vertices);
    mesh->SetUVs(0, uv);
    mesh->SetUVs(1, uv2);
    if (twoSubmeshes) {
      mesh->SetSubMeshCount(2);
      // These are the same two triangles in the same order as in the single list below. A hit on
      // the second one must therefore still report index 1, counted through the whole mesh and not
      // from the start of its submesh.
      mesh->SetTriangles(std::vector<int>{0, 1, 2}, 0);
      mesh->SetTriangles(std::vector<int>{2, 3, 0}, 1);
    } else {
      mesh->SetTriangles(std::vector<int>{0, 1, 2, 2, 3, 0}, 0);
    }
    return mesh;
  }

  // The collider refers to the mesh without owning it. The caller keeps the mesh alive for as long
  // as hits are expected, and edits made to it later show up in the collider.
  engine::MeshCollider* MeshAt(engine::Mesh* mesh, const Vector3& position) {
    auto* collider = engine::GameObject::Create("mesh")->AddComponent<engine::MeshCollider>();
    collider->SetSharedMesh(mesh);
    collider->transform()->SetPosition(position);
    return collider;
  }
};

TEST_F(RaycastTest, RaysAgainstABox) {
  struct Case {
    const char* what;
    // An empty function leaves the box as Box() made it, which is why the loop tests it before
    // calling.
    std::function<void(engine::BoxCollider&)> arrange;
    Ray ray;
    float maxDistance;
    int mask;
    bool hits;
    // The distance and the normal are compared only for cases that expect a hit; the misses carry
    // fillers.
    float distance;
    Vector3 normal;
  };
  const Ray straight({0, 0, 0}, {0, 0, 1});
  // About 0.7071, the sine and cosine of 45 degrees. In the turned case the near face has the
  // normal (-h, 0, -h) and lies half a unit from the centre along it, so the ray meets it 0.5 / h
  // = h before z = 5, at about 4.293.
  const float h = std::sqrt(0.5f);
  const std::vector<Case> cases = {
      {"straight on", {}, straight, 100, Physics::DefaultRaycastLayers, true, 4.5f, {0, 0, -1}},
      {"from the side", {}, Ray({-3, 0, 5}, {1, 0, 0}), 100, Physics::DefaultRaycastLayers, true, 2.5f, {-1, 0, 0}},
      {"passing by", {}, Ray({2, 0, 0}, {0, 0, 1}), 100, Physics::DefaultRaycastLayers, false, 0, {}},
      {"pointing away", {}, Ray({0, 0, 0}, {0, 0, -1}), 100, Physics::DefaultRaycastLayers, false, 0, {}},
      {"starting inside", {}, Ray({0, 0, 5}, {0, 0, 1}), 100, Physics::DefaultRaycastLayers, false, 0, {}},
      {"too short", {}, straight, 4.4f, Physics::DefaultRaycastLayers, false, 0, {}},
      {"just long enough", {}, straight, 4.5f, Physics::DefaultRaycastLayers, true, 4.5f, {0, 0, -1}},
      {"offset centre and size",
       [](engine::BoxCollider& b) {
         // The centre moves to z = 5 + 1 = 6 and the depth counts as 3 despite its sign, so the
         // near face is at 6 - 1.5 = 4.5. A negative size must not turn the box inside out or make
         // it vanish.
         b.SetCenter({0, 0, 1});
         b.SetSize({1, 1, -3});
       },
       straight, 100, Physics::DefaultRaycastLayers, true, 4.5f, {0, 0, -1}},
      {"turned and stretched",
       [](engine::BoxCollider& b) {
         // The stretch runs along the box's own x axis, before the turn. The ray passes the planes
         // of the long ends first, at about 3.586, and is inside the box only once it has also
         // crossed the near side at about 4.293; the later of the two is the hit.
         b.transform()->SetEulerAngles({0, 45, 0});
         b.transform()->SetLocalScale({2, 1, 1});
       },
       straight, 100, Physics::DefaultRaycastLayers, true, 5 - h, {-h, 0, -h}},
      {"flattened to nothing", [](engine::BoxCollider& b) { b.transform()->SetLocalScale({1, 0, 1}); }, straight, 100,
       Physics::DefaultRaycastLayers, false, 0, {}},
      {"layer left out of the mask", [](engine::BoxCollider& b) { b.gameObject()->SetLayer(kWood); }, straight, 100,
       LayerMask::GetMask("Default", "UI"), false, 0, {}},
      {"layer in the mask", [](engine::BoxCollider& b) { b.gameObject()->SetLayer(kWood); }, straight, 100,
       LayerMask::GetMask("Wood"), true, 4.5f, {0, 0, -1}},
      {"ignore-raycast layer", [](engine::BoxCollider& b) { b.gameObject()->SetLayer(LayerMask::IgnoreRaycast); },
       straight, 100, Physics::DefaultRaycastLayers, false, 0, {}},
      {"collider switched off", [](engine::BoxCollider& b) { b.SetEnabled(false); }, straight, 100,
       Physics::DefaultRaycastLayers, false, 0, {}},
      {"parent switched off",
       [](engine::BoxCollider& b) {
         // The box itself stays enabled and active; what hides it is the inactive parent above it.
         // The parent also becomes the root of the hierarchy, which matters for the cleanup at the
         // end of the loop.
         engine::GameObject* parent = engine::GameObject::Create("parent");
         b.transform()->SetParent(parent->transform());
         parent->SetActive(false);
       },
       straight, 100, Physics::DefaultRaycastLayers, false, 0, {}},
      {"no direction", {}, Ray({0, 0, 0}, {0, 0, 0}), 100, Physics::DefaultRaycastLayers, false, 0, {}},
      {"negative distance", {}, straight, -1, Physics::DefaultRaycastLayers, false, 0, {}},
  };
  for (const Case& c : cases) {
    // A fresh box for each case, so that scale, layer or parent set by one arrangement cannot leak
    // into the next.
    engine::BoxCollider* box = Box("box", {0, 0, 5});
    if (c.arrange) c.arrange(*box);
    RaycastHit hit;
    const bool hits = Physics::Raycast(c.ray, hit, c.maxDistance, c.mask);
    EXPECT_EQ(hits, c.hits) << c.what;
    // The details mean something only when both sides agree on a hit. A wrong result has already
    // been reported by the check above.
    if (hits && c.hits) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
      EXPECT_EQ(hit.point, c.ray.GetPoint(c.distance)) << c.what;
      EXPECT_EQ(hit.normal, c.normal) << c.what;
      EXPECT_EQ(hit.collider, box) << c.what;
      EXPECT_EQ(hit.transform(), box->transform()) << c.what;
      // A box has no triangles, and -1 tells its hits apart from triangle 0 of a mesh.
      EXPECT_EQ(hit.triangleIndex, -1) << c.what;
    }
    // Destroying the root takes the parent along in the case that made one; otherwise the root is
    // the box itself. A box left at z = 5 would be hit by the following cases.
    engine::DestroyImmediate(box->transform()->root()->gameObject());
  }
}

TEST_F(RaycastTest, RaysAgainstAMeshFindTheTriangleAndItsTextureCoordinates) {
  struct Case {
    const char* what;
    Vector3 objectScale;
    bool twoSubmeshes;
    Ray ray;
    bool hits;
    int triangle;
    // The weights follow the order of the triangle's indices. For (0.25, 0.75) in the triangle
    // (0,0), (0,1), (1,1), x gives the third weight 0.25, y - x the second 0.5, and the rest is
    // 0.25 for the first.
    Vector3 barycentric;
    Vector2 uv;
  };
  // The scaled case aims at (0.5, 1.5), which is (0.25, 0.75) in the mesh's own space, so its
  // weights and coordinates equal those of the first case. The ray from behind does cross the
  // quad's area, but it meets the back of the triangle and must miss.
  const std::vector<Case> cases = {
      {"upper left half", {1, 1, 1}, false, Ray({0.25f, 0.75f, -1}, {0, 0, 1}), true, 0, {0.25f, 0.5f, 0.25f}, {0.25f, 0.75f}},
      {"lower right half", {1, 1, 1}, false, Ray({0.75f, 0.25f, -1}, {0, 0, 1}), true, 1, {0.25f, 0.5f, 0.25f}, {0.75f, 0.25f}},
      {"second submesh", {1, 1, 1}, true, Ray({0.75f, 0.25f, -1}, {0, 0, 1}), true, 1, {0.25f, 0.5f, 0.25f}, {0.75f, 0.25f}},
      {"scaled object", {2, 2, 1}, false, Ray({0.5f, 1.5f, -1}, {0, 0, 1}), true, 0, {0.25f, 0.5f, 0.25f}, {0.25f, 0.75f}},
      {"from behind", {1, 1, 1}, false, Ray({0.5f, 0.25f, 5}, {0, 0, -1}), false, 0, {}, {}},
      {"beside the quad", {1, 1, 1}, false, Ray({1.5f, 0.5f, -1}, {0, 0, 1}), false, 0, {}, {}},
  };
  for (const Case& c : cases) {
    // The mesh lives until the end of this pass, longer than the collider, which is destroyed at
    // the bottom of the loop.
    auto mesh = Quad(c.twoSubmeshes);
    engine::MeshCollider* collider = MeshAt(mesh.get(), {0, 0, 2});
    collider->transform()->SetLocalScale(c.objectScale);
    RaycastHit hit;
    EXPECT_EQ(Physics::Raycast(c.ray, hit), c.hits) << c.what;
    if (c.hits) {
      // The rays start at z = -1 and the quad stands at z = 2. Scaling leaves z alone, so the
      // distance is 3 in all the hitting cases.
      EXPECT_NEAR(hit.distance, 3, 1e-5f) << c.what;
      EXPECT_EQ(hit.normal, Vector3(0, 0, -1)) << c.what;
      EXPECT_EQ(hit.triangleIndex, c.triangle) << c.what;
      EXPECT_EQ(hit.barycentricCoordinate, c.barycentric) << c.what;
      EXPECT_EQ(hit.textureCoord, c.uv) << c.what;
      // The second set holds half the values of the first at each corner, and interpolation keeps
      // that ratio. A mix-up of the two sets would show here.
      EXPECT_EQ(hit.textureCoord2, c.uv * 0.5f) << c.what;
      EXPECT_EQ(hit.collider, collider) << c.what;
    }
    engine::DestroyImmediate(collider->gameObject());
  }
}

TEST_F(RaycastTest, AMeshColliderFollowsItsMeshsChanges) {
  auto mesh = Quad();
  engine::MeshCollider* collider = MeshAt(mesh.get(), {0, 0, 2});
  const Ray ray({0.25f, 0.75f, -1}, {0, 0, 1});
  RaycastHit hit;
  // This cast comes before the edit on purpose: whatever the collider works out from the first
  // shape now exists and would be stale afterwards.
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 3, 1e-5f);

  // The vertices move one unit along z in the mesh's own space. With the object at z = 2 the quad
  // is now at z = 3, four units from the ray's start, and the bounds have to move with it. The
  // triangles are not set again.
  const std::vector<Vector3> moved = {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}};
  mesh->SetVertices(moved);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 4, 1e-5f);
  EXPECT_EQ(collider->bounds().center, Vector3(0.5f, 0.5f, 3));

  auto other = Quad();
  // The replacement has its vertices at z = 0 again, so the distance drops from 4 back to 3. A
  // collider still using the first mesh would report 4.
  collider->SetSharedMesh(other.get());
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 3, 1e-5f);

  other.reset();  // a mesh that is gone leaves nothing to hit
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  // The collider must notice that the mesh was destroyed and give null instead of a dangling
  // pointer.
  EXPECT_EQ(collider->sharedMesh(), nullptr);
}

TEST_F(RaycastTest, TheNearestOfSeveralColliders) {
  // The farther box is created first, so taking the hits in order of creation would put the wrong
  // collider in front.
  engine::BoxCollider* far = Box("far", {0, 0, 5});
  auto mesh = Quad();
  // The shift by half a unit sends the ray through (0.5, 0.5) of the quad, right on the diagonal
  // its two triangles share. It must neither slip between them nor count as two hits.
  engine::MeshCollider* near = MeshAt(mesh.get(), {-0.5f, -0.5f, 3});
  engine::BoxCollider* behind = Box("behind", {0, 0, -5});
  const Ray ray({0, 0, 0}, {0, 0, 1});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, near);
  EXPECT_NEAR(hit.distance, 3, 1e-5f);

  const std::vector<RaycastHit> all = Physics::RaycastAll(ray);
  // Two hits, nearest first: the quad at 3 and the box at 4.5. The box at z = -5 lies behind the
  // start of the ray and stays out.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, near);
  EXPECT_EQ(all[1].collider, far);

  std::vector<RaycastHit> one(1);
  // The result is the number of hits written, bounded by the size of the vector. With room for
  // one, the nearest is kept; with room for three, two slots are filled.
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, one), 1);
  EXPECT_EQ(one[0].collider, near);
  std::vector<RaycastHit> three(3);
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, three), 2);
  EXPECT_EQ(three[1].collider, far);

  // The segment ends at z = 2.5, half a unit short of the quad. The next one reaches z = 10 and
  // crosses both colliders, yet reports the nearer.
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 2.5f}));
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, hit));
  EXPECT_EQ(hit.collider, near);

  // A single collider's own cast sees nothing else and no layers.
  far->gameObject()->SetLayer(LayerMask::IgnoreRaycast);
  // The quad at z = 3 still stands in front of this box, and a cast through Physics would stop
  // there.
  ASSERT_TRUE(far->Raycast(ray, hit, 100));
  EXPECT_EQ(hit.collider, far);
  EXPECT_FALSE(behind->Raycast(ray, hit, 100));
}

TEST_F(RaycastTest, TheTriangleTreeFindsWhatEveryTriangleWouldFind) {
  // A bumpy 24 x 24 grid, checked against a plain walk over its triangles.
  constexpr int kCells = 24;
  // A fixed seed repeats the same bumps and rays from run to run, so the number of a failing ray
  // can be used to find it again.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> height(-0.3f, 0.3f);
  std::vector<Vector3> vertices;
  // There is one more vertex than cells in each direction: 25 x 25 = 625 of them, a quarter unit
  // apart, spanning 0 to 6 in x and y.
  for (int y = 0; y <= kCells; ++y)
    for (int x = 0; x <= kCells; ++x) vertices.emplace_back(x / 4.0f, y / 4.0f, height(random));
  std::vector<int> triangles;
  // Vertices are stored row by row, so one step in y skips 25 of them: at(1, 2) is 2 * 25 + 1 =
  // 51.
  const auto at = [](int x, int y) { return y * (kCells + 1) + x; };
  // Each cell gives two triangles wound like those of Quad, with their fronts towards -z where the
  // rays start. That makes 24 * 24 * 2 = 1152 triangles.
  for (int y = 0; y < kCells; ++y)
    for (int x = 0; x < kCells; ++x)
      triangles.insert(triangles.end(), {at(x, y), at(x, y + 1), at(x + 1, y + 1), at(x + 1, y + 1), at(x + 1, y),
                                         at(x, y)});
  engine::Mesh mesh("grid");
  mesh.SetVertices(vertices);
  mesh.SetTriangles(triangles, 0);
  // With no offset, turn or scale, world space equals mesh space, and the brute-force search can
  // use the raw vertices.
  MeshAt(&mesh, {0, 0, 0});

  // The nearest front face by brute force: the plane of each triangle, then
  // the point's side of each edge.
  const auto bruteForce = [&](const Ray& ray, float& nearest) {
    int found = -1;
    nearest = engine::Mathf::Infinity;
    for (std::size_t t = 0; t < triangles.size() / 3; ++t) {
      const Vector3 a = vertices[triangles[3 * t]], b = vertices[triangles[3 * t + 1]], c = vertices[triangles[3 * t + 2]];
      // The normal keeps its length. That does no harm, because the distance is a ratio in which
      // the length cancels out and the edge tests look only at signs.
      const Vector3 n = Vector3::Cross(b - a, c - a);
      const float facing = Vector3::Dot(ray.direction, n);
      // Skips back faces and triangles parallel to the ray. The negated form also drops a NaN, and
      // it keeps the division below from dividing by zero.
      if (!(facing < 0)) continue;
      // For a flat cell at z = 0, n is (0, 0, -0.0625). A ray straight up from z = -2 gives -0.125
      // / -0.0625 = 2.
      const float d = Vector3::Dot(a - ray.origin, n) / facing;
      if (d < 0 || d >= nearest) continue;
      const Vector3 p = ray.GetPoint(d);
      // A point exactly on an edge gives 0 and passes, so neighbouring triangles leave no gap
      // between them.
      if (Vector3::Dot(Vector3::Cross(b - a, p - a), n) < 0 || Vector3::Dot(Vector3::Cross(c - b, p - b), n) < 0 ||
          Vector3::Dot(Vector3::Cross(a - c, p - c), n) < 0)
        continue;
      nearest = d;
      found = static_cast<int>(t);
    }
    return found;
  };

  // The starting points reach half a unit beyond the grid on all sides, so that misses are tested
  // as well as hits.
  std::uniform_real_distribution<float> spot(-0.5f, 6.5f), tilt(-0.6f, 0.6f);
  int hits = 0;
  for (int i = 0; i < 400; ++i) {
    const Ray ray({spot(random), spot(random), -2}, {tilt(random), tilt(random), 1});
    float expected = 0;
    const int triangle = bruteForce(ray, expected);
    RaycastHit hit;
    const bool found = Physics::Raycast(ray, hit);
    ASSERT_EQ(found, triangle >= 0) << "ray " << i;
    if (!found) continue;
    ++hits;
    // Distances are compared and not triangle numbers, since on a shared edge either neighbour is
    // a correct answer.
    EXPECT_NEAR(hit.distance, expected, 1e-4f) << "ray " << i;
  }
  // Without this, the test would also pass if both searches missed with every ray.
  EXPECT_GT(hits, 200);  // most rays land on the grid
}

TEST_F(RaycastTest, LayerNamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Wood"), kWood);
  EXPECT_EQ(LayerMask::NameToLayer("Stone"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(5), "UI");
  EXPECT_EQ(LayerMask::LayerToName(31), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  // An unknown name adds no bit, so the result is 256 + 32 = 288.
  EXPECT_EQ(LayerMask::GetMask("Wood", "UI", "Stone"), (1 << kWood) | (1 << 5));
  LayerMask::SetLayerName(31, "Top");
  // Bit 31 is the sign bit of an int, so this mask is negative. The shift is done unsigned, and
  // Contains must not mistake the sign for an empty mask.
  EXPECT_EQ(LayerMask::GetMask("Top"), static_cast<int>(1u << 31));
  EXPECT_TRUE(LayerMask(LayerMask::GetMask("Top")).Contains(31));
  EXPECT_FALSE(LayerMask(Physics::DefaultRaycastLayers).Contains(LayerMask::IgnoreRaycast));

  LayerMask::SetLayerName(32, "Nowhere");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "there is no layer 32"));
  // The reset drops the name the fixture gave and leaves the built-in ones in place. The
  // destructor resets once more, which changes nothing.
  LayerMask::ResetLayerNames();
  EXPECT_EQ(LayerMask::NameToLayer("Wood"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
}

TEST_F(RaycastTest, BoxBoundsFollowTheTransform) {
  engine::BoxCollider* box = Box("box", {1, 2, 3});
  box->SetSize({2, 1, 1});
  box->transform()->SetEulerAngles({0, 90, 0});
  const engine::Bounds bounds = box->bounds();
  EXPECT_EQ(bounds.center, Vector3(1, 2, 3));
  // A quarter turn about y swaps the x and z extents, so (2, 1, 1) becomes (1, 1, 2) around an
  // unchanged centre.
  EXPECT_EQ(bounds.size(), Vector3(1, 1, 2));
}

}  // namespace
