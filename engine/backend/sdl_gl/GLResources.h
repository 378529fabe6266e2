#pragma once
// The GPU copies of engine objects: meshes and textures uploaded when their
// version changes, render textures as framebuffers. Entries are keyed by
// the object's instance id and watch its lifeline, so a destroyed mesh or
// texture frees its GPU copy at the next Sweep (or when a new object reuses
// nothing: ids are never reused). Every call needs the context current.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Mesh;
class Shader;
class RenderTexture;
class Texture2D;

struct GLMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  std::size_t vertexBytes = 0;  // buffer capacities
  std::size_t indexBytes = 0;
  struct Range {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };
  std::vector<Range> submeshes;
};

struct GLRenderTarget {
  GLuint framebuffer = 0;
  GLuint color = 0;
  GLuint depth = 0;
  int width = 0;
  int height = 0;
};

class GLResources {
 public:
  GLResources() = default;
  ~GLResources();
  GLResources(const GLResources&) = delete;
  GLResources& operator=(const GLResources&) = delete;

  // The built-in 1x1 textures.
  void CreateDefaults();
  GLuint white() const { return white_; }
  GLuint black() const { return black_; }
  GLuint clear() const { return clear_; }
  // The built-in texture a shader's texture property falls back to when no
  // texture is set (white for a property the shader does not declare).
  GLuint FallbackTexture(const Shader& shader, const std::string& property) const;

  const GLMesh& Upload(const Mesh& mesh);
  // The texture to bind for t: its upload, or a render texture's picture.
  GLuint Texture(const Texture2D& texture);
  GLRenderTarget& Target(const RenderTexture& texture);

  // Frees what belongs to destroyed objects.
  void Sweep();
  void ReleaseAll();

  std::size_t meshCount() const { return meshes_.size(); }
  std::size_t textureCount() const { return textures_.size(); }
  std::uint64_t uploads() const { return uploads_; }

 private:
  template <class T>
  struct Entry {
    std::shared_ptr<Lifeline> life;
    std::uint64_t version = 0;
    T gl;
  };
  struct GLTexture {
    GLuint id = 0;
    int filter = -1;
    int wrap = -1;
  };

  static void Free(GLMesh& mesh);
  static void Free(GLTexture& texture);
  static void Free(GLRenderTarget& target);
  void FillVertices(const Mesh& mesh);

  std::unordered_map<std::int64_t, Entry<GLMesh>> meshes_;
  std::unordered_map<std::int64_t, Entry<GLTexture>> textures_;
  std::unordered_map<std::int64_t, Entry<GLRenderTarget>> targets_;
  GLuint white_ = 0;
  GLuint black_ = 0;
  GLuint clear_ = 0;
  std::uint64_t uploads_ = 0;
  std::vector<float> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
