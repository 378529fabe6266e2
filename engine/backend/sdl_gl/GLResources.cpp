/*
 * Keeps the GPU copies of meshes, textures and render textures, made on first use and looked up by
 * instance id. Upload and Texture compare the version they stored with the object's own and send
 * the data again only when the two differ. The colour picture of a render texture is passed on
 * from Texture to Target, which builds the framebuffer once. Sweep drops the entries whose object
 * has died, and ReleaseAll drops them all along with the default textures. Returned references
 * point into the maps, so they hold until one of those two erases the entry.
 */
#include "engine/backend/sdl_gl/GLResources.h"

#include <cstddef>

#include "engine/core/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Interleaved: position 3, normal 3, uv 2, uv2 2, colour 4.
constexpr int kFloatsPerVertex = 14;

GLuint SolidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  const std::uint8_t pixel[4] = {r, g, b, a};
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // GL's default minifying filter expects mipmaps. With level 0 alone the texture would be
  // incomplete and would not sample as its colour.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return id;
}

// How a pixel format is stored on the GPU. The first three fields go to glTexImage2D; the swizzle
// says which stored channel or constant a shader reads as r, g, b and a.
struct TextureLayout {
  GLint internalFormat;
  GLenum format;
  GLenum type;
  GLint swizzle[4];
};

TextureLayout LayoutOf(TextureFormat format) {
  switch (format) {
    case TextureFormat::RGB24: return {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, {GL_RED, GL_GREEN, GL_BLUE, GL_ONE}};
    // Texture2D reads R8 as (r, 0, 0, 1) and Alpha8 as (1, 1, 1, a); the GPU does the same.
    case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, {GL_RED, GL_ZERO, GL_ZERO, GL_ONE}};
    case TextureFormat::Alpha8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, {GL_ONE, GL_ONE, GL_ONE, GL_RED}};
    case TextureFormat::RFloat: return {GL_R32F, GL_RED, GL_FLOAT, {GL_RED, GL_ZERO, GL_ZERO, GL_ONE}};
    case TextureFormat::RGBA32: break;
  }
  // RGBA32 breaks out of the switch to land here, and so would a value that has no case.
  return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}};
}

}  // namespace

// Deletes no GPU object, since the maps hold bare GL names. ReleaseAll has to run before this,
// while the context is still current.
GLResources::~GLResources() = default;

void GLResources::CreateDefaults() {
  // white_ stands for all three textures, which are made and released together.
  if (white_) return;
  white_ = SolidTexture(255, 255, 255, 255);
  black_ = SolidTexture(0, 0, 0, 255);
  clear_ = SolidTexture(0, 0, 0, 0);
}

GLuint GLResources::FallbackTexture(const Shader& shader, const std::string& property) const {
  const ShaderPropertyInfo* info = shader.FindProperty(property);
  switch (info ? info->defaultTexture : DefaultTexture::White) {
    case DefaultTexture::Black: return black_;
    case DefaultTexture::Clear: return clear_;
    case DefaultTexture::White: break;
  }
  return white_;
}

// Packs the mesh into vertices_, a scratch buffer kept between uploads so its memory is reused.
// The positions set the count: 4 vertices give 4 * 14 = 56 floats. Any other stream must be either
// empty, which gives the default value, or at least as long as the positions, since it is read at
// the same index.
void GLResources::FillVertices(const Mesh& mesh) {
  const auto positions = mesh.vertices();
  const auto normals = mesh.normals();
  const auto uv = mesh.uv();
  const auto uv2 = mesh.uv2();
  const auto colors = mesh.colors();
  vertices_.resize(positions.size() * kFloatsPerVertex);
  float* out = vertices_.data();
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const Vector3 p = positions[i];
    const Vector3 n = normals.empty() ? Vector3::up : normals[i];
    const Vector2 t0 = uv.empty() ? Vector2::zero : uv[i];
    const Vector2 t1 = uv2.empty() ? Vector2::zero : uv2[i];
    const Color c = colors.empty() ? Color::white : colors[i];
    const float v[kFloatsPerVertex] = {p.x, p.y, p.z, n.x, n.y, n.z, t0.x, t0.y, t1.x, t1.y, c.r, c.g, c.b, c.a};
    std::copy(v, v + kFloatsPerVertex, out);
    out += kFloatsPerVertex;
  }
}

// The attribute layout is set once, when the entry is new, while the contents follow the mesh's
// version. Creating or refilling leaves no vertex array bound, so a caller binds the returned one
// afterwards.
const GLMesh& GLResources::Upload(const Mesh& mesh) {
  Entry<GLMesh>& e = meshes_[mesh.instanceId()];
  if (!e.life) {
    e.life = mesh.lifeline();
    glGenVertexArrays(1, &e.gl.vao);
    glGenBuffers(1, &e.gl.vbo);
    glGenBuffers(1, &e.gl.ibo);
    glBindVertexArray(e.gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.gl.vbo);
    // The index buffer binding is part of the vertex array's state, so this ties it to the mesh.
    // The vertex buffer binding is not; glVertexAttribPointer records it for each attribute
    // instead.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gl.ibo);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[5] = {3, 3, 2, 2, 4};
    std::size_t offset = 0;
    // offset counts floats. The attributes start at 0, 3, 6, 8 and 10, so colour begins at byte 40
    // of a 56-byte vertex. The sizes must add up to kFloatsPerVertex and keep the order
    // FillVertices writes.
    for (GLuint a = 0; a < 5; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offset * sizeof(float)));
      offset += static_cast<std::size_t>(sizes[a]);
    }
    glBindVertexArray(0);
  }
  if (e.version == mesh.version()) return e.gl;
  e.version = mesh.version();
  ++uploads_;

  FillVertices(mesh);
  indices_.clear();
  e.gl.submeshes.clear();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto tris = mesh.GetTriangles(s);
    // A range counts indices, not bytes. Submeshes of 6 and 3 indices become {0, 6} and {6, 3} in
    // the one index buffer they share.
    e.gl.submeshes.push_back({static_cast<std::uint32_t>(indices_.size()), static_cast<std::uint32_t>(tris.size())});
    for (int index : tris) indices_.push_back(static_cast<std::uint32_t>(index));
  }
  const GLenum usage = mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  const std::size_t vertexBytes = vertices_.size() * sizeof(float);
  const std::size_t indexBytes = indices_.size() * sizeof(std::uint32_t);
  // Brings the mesh's own index buffer back as the target of the index upload below. The vertex
  // buffer is not restored this way and has to be bound by hand.
  glBindVertexArray(e.gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.gl.vbo);
  // A dynamic mesh reallocates only to grow. With room for 224 bytes, a refill of 168 overwrites
  // the start and leaves the old tail, which the submesh ranges do not reach. A static mesh gets a
  // buffer of the exact size at each new version. A new entry has capacity 0, so its first data
  // allocates.
  if (vertexBytes > e.gl.vertexBytes || !mesh.isDynamic()) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices_.data(), usage);
    e.gl.vertexBytes = vertexBytes;
  } else if (vertexBytes > 0) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices_.data());
  }
  if (indexBytes > e.gl.indexBytes || !mesh.isDynamic()) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices_.data(), usage);
    e.gl.indexBytes = indexBytes;
  } else if (indexBytes > 0) {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices_.data());
  }
  glBindVertexArray(0);
  return e.gl;
}

// Pixels, filter and wrap are each updated only when they changed. An ordinary texture is left
// bound to the active texture unit, but a render texture's picture is not, so a caller should bind
// the returned name itself.
GLuint GLResources::Texture(const Texture2D& texture) {
  // This picture is already on the GPU, so it gets no entry in textures_ and keeps the linear
  // filter and clamped edges that Target gave it.
  if (const auto* picture = dynamic_cast<const RenderTextureColor*>(&texture)) return Target(picture->owner()).color;

  Entry<GLTexture>& e = textures_[texture.instanceId()];
  if (!e.life) {
    e.life = texture.lifeline();
    glGenTextures(1, &e.gl.id);
  }
  glBindTexture(GL_TEXTURE_2D, e.gl.id);
  const bool mips = texture.mipmapCount() > 1;
  if (e.version != texture.version()) {
    e.version = texture.version();
    ++uploads_;
    const TextureLayout layout = LayoutOf(texture.format());
    // Rows carry no padding: 3 pixels of RGB24 take 9 bytes, where the default alignment of 4
    // would step 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, layout.internalFormat, texture.width(), texture.height(), 0, layout.format,
                 layout.type, texture.UploadData().data());
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, layout.swizzle);
    // Without mipmaps, sampling must stop at level 0. 1000 is GL's own default and leaves the
    // whole chain open.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mips ? 1000 : 0);
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    // The minifying filter depends on there being mipmaps, which the new contents may have
    // changed, so -1 forces it to be set again below.
    e.gl.filter = -1;
  }
  const int filter = static_cast<int>(texture.filterMode);
  if (e.gl.filter != filter) {
    e.gl.filter = filter;
    GLint min = GL_LINEAR;
    GLint mag = GL_LINEAR;
    if (texture.filterMode == FilterMode::Point) {
      min = mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
      mag = GL_NEAREST;
    } else if (mips) {
      // Trilinear blends between two mipmap levels; the other smooth filter picks the nearest
      // level and blends only within it.
      min = texture.filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  }
  const int wrap = static_cast<int>(texture.wrapMode);
  if (e.gl.wrap != wrap) {
    e.gl.wrap = wrap;
    const GLint mode = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
  }
  return e.gl.id;
}

// Builds the framebuffer on the first call and returns it unchanged afterwards, so the size and
// depth are read once. An incomplete framebuffer is logged, and its entry is still returned.
GLRenderTarget& GLResources::Target(const RenderTexture& texture) {
  Entry<GLRenderTarget>& e = targets_[texture.instanceId()];
  if (e.life) return e.gl;
  e.life = texture.lifeline();
  // Made on first use, possibly in the middle of another camera's draw:
  // leave the bindings and the viewport as they were.
  GLint boundFramebuffer = 0;
  GLint viewport[4] = {};
  GLint boundTexture = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  GLboolean depthMask = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  GLRenderTarget& t = e.gl;
  t.width = texture.width();
  t.height = texture.height();
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  if (texture.depth() > 0) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    // Any depth other than 16 gets 24 bits, so asking for 32 gives 24 as well.
    glRenderbufferStorage(GL_RENDERBUFFER, texture.depth() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                          t.width, t.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Debug::LogError("RenderTexture '" + texture.name() + "': the framebuffer is not complete");
  // A picture nothing has drawn into yet is transparent.
  glViewport(0, 0, t.width, t.height);
  // glClear obeys the scissor box and the depth write mask. Left as the interrupted draw had them,
  // they could keep part of the picture or the whole depth buffer from being cleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | (t.depth ? GL_DEPTH_BUFFER_BIT : 0));
  glDepthMask(depthMask);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(boundFramebuffer));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
  if (scissor) glEnable(GL_SCISSOR_TEST);
  return t;
}

void GLResources::Free(GLMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
}

void GLResources::Free(GLTexture& t) { glDeleteTextures(1, &t.id); }

void GLResources::Free(GLRenderTarget& t) {
  glDeleteFramebuffers(1, &t.framebuffer);
  glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
}

// The entry shares ownership of the lifeline, so the alive flag can still be read after the object
// itself is gone.
void GLResources::Sweep() {
  auto sweep = [](auto& map) {
    for (auto it = map.begin(); it != map.end();) {
      if (!it->second.life || !it->second.life->alive) {
        // The GL names must be deleted before the erase, which loses them. erase returns the
        // following entry, so the loop advances without touching a dead iterator.
        Free(it->second.gl);
        it = map.erase(it);
      } else {
        ++it;
      }
    }
  };
  sweep(meshes_);
  sweep(textures_);
  sweep(targets_);
}

void GLResources::ReleaseAll() {
  for (auto& [id, e] : meshes_) Free(e.gl);
  for (auto& [id, e] : textures_) Free(e.gl);
  for (auto& [id, e] : targets_) Free(e.gl);
  meshes_.clear();
  textures_.clear();
  targets_.clear();
  if (white_) {
    const GLuint ids[3] = {white_, black_, clear_};
    glDeleteTextures(3, ids);
    // Zeroed so that a second ReleaseAll skips this block and CreateDefaults can make the textures
    // again.
    white_ = black_ = clear_ = 0;
  }
}

}  // namespace engine
