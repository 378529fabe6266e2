#pragma once
// SupportTest: a scene component for trying the texture-to-mesh pass and
// the flat mesh builder on test pictures (red > 0.5 carved, green > 0.5
// inside). A test converts a picture, shows one flat mesh per region over a
// 10 x 10 square at height 0, paints a preview picture per region (its cells
// white, outer loop blue, holes red; the raw loops at half strength) and
// keeps the loops for the debug drawing. The meshes and previews of a test
// belong to the component and are replaced by the next test.
//
// Every fifth frame it runs Test5 again. `woodpiece --texmesh FILE.png`
// opens a scene that tests FILE.png this way and draws the loops as lines
// (TexToMeshTestScene::Register).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture2D.h"
#include "foundation/utils/ObjectUtils.h"
#include "workpiece/support/TexMeshData.h"

class SupportTest : public engine::Behaviour {
 public:
  static constexpr float AreaSize = 10;  // the square the meshes and loops are drawn over

  // A shape of the debug drawing, in world space.
  struct WireCube {
    engine::Vector3 center;
    float size = 0;
    engine::Color color;
  };
  struct Line {
    engine::Vector3 from;
    engine::Vector3 to;
    engine::Color color;
  };

  // Authored.
  std::vector<engine::Texture2D*> texs;  // Test1 .. Test5 use entries 0 to 4
  engine::Ref<engine::Transform> mfParent;
  TarsinExtra::ObjectTemplate<engine::MeshFilter> mfTemplate;

  // The last result; none before the first test.
  const std::optional<Support::TexMeshData>& data() const { return data_; }
  const std::vector<std::unique_ptr<engine::Texture2D>>& previews() const { return previews_; }
  // How many tests have run, for views that follow the results.
  int testCount() const { return testCount_; }

  void Test1() { TestAt(0); }
  void Test2() { TestAt(1); }
  void Test3() { TestAt(2); }
  void Test4() { TestAt(3); }
  void Test5() { TestAt(4); }
  void Test(engine::Texture2D* texture);

  void Update() override;

  // The loops of the last result as the scene view draws them: a wire cube
  // on each point and a line to the next point, coloured from the loop's
  // start to its end.
  void DrawGizmos(std::vector<WireCube>& cubes, std::vector<Line>& lines) const;

 private:
  // A missing entry is reported once, not on every periodic retest.
  void TestAt(int index);

  std::optional<Support::TexMeshData> data_;
  std::vector<std::unique_ptr<engine::Texture2D>> previews_;
  std::vector<std::unique_ptr<engine::Mesh>> meshes_;
  std::vector<int> reportedMissing_;
  int testCount_ = 0;
};

namespace TexToMeshTestScene {

constexpr const char* SceneName = "Scenes/TexMesh";

// The largest picture the scene takes: the conversion's time and memory
// grow with the pixel count (an 8000 x 8000 picture takes most of a minute).
constexpr int kMaxPictureSide = 2048;
constexpr std::uint64_t kMaxPictureBytes = 64ull << 20;

// Reads the picture and registers the scene that tests it: the region
// meshes, the loops as lines, a camera from above. False (after an error
// naming the file and what is wrong with it) when the picture cannot be read,
// is larger than the limits above, or has nothing to turn into a mesh.
bool Register(engine::SceneManager& scenes, const std::filesystem::path& picture);

// The scene's objects for a texture the caller keeps alive.
SupportTest* Build(engine::Texture2D* picture);

}  // namespace TexToMeshTestScene
