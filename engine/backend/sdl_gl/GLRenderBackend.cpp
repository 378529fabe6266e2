/*
 * Draws the engine's frames with OpenGL: the items a camera sees, the interface on top, image
 * passes, and the reading back of pixels. Initialize needs a current context and sets ready_;
 * before it, and again after Release, the drawing and reading methods do nothing. DrawCamera binds
 * and clears a target, then lets the helpers set state, uniforms and textures item by item, while
 * DrawOverlay streams the interface into one pair of buffers. Both take GPU copies from resources_
 * and programs from shaders_, and both switch off the blending they used before returning.
 */
#include "engine/backend/sdl_gl/GLRenderBackend.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

// The sky and the ground seen by the soft daylight's ambient term: warm,
// never dark enough to read as black.
constexpr float kAmbientSky[3] = {0.46f, 0.46f, 0.48f};
constexpr float kAmbientGround[3] = {0.34f, 0.31f, 0.28f};

static_assert(sizeof(Color32) == 4, "read-back writes RGBA bytes straight into Color32s");

// The inverse transpose keeps normals at right angles to their surface under uneven scale: a model
// scaled by 2 along x gets 0.5 there. Reading just the upper 3 x 3 part leaves the translation
// out.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
  const Matrix4x4 inv = model.inverse();
  // The inverse transpose, column-major: column c holds row c of the inverse.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv(c, r);
}

}  // namespace

GLRenderBackend::GLRenderBackend() = default;

GLRenderBackend::~GLRenderBackend() = default;

bool GLRenderBackend::Initialize(std::string& error) {
  // Comes first so that a shader failure returns with ready_ still false and none of the buffers
  // below made.
  if (!shaders_.Load(error)) return false;
  resources_.CreateDefaults();
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiIbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  // The index buffer binding is stored in the bound vertex array, so DrawOverlay gets it back by
  // binding uiVao_; the GL_ARRAY_BUFFER binding is not stored there and has to be made again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  const GLsizei stride = sizeof(UIVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UIVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UIVertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(UIVertex, color)));
  glBindVertexArray(0);
  imagePass_.Create();
  glEnable(GL_MULTISAMPLE);
  GLint samples = 0;
  // GL_SAMPLES describes the bound framebuffer, so the window's has to be bound before the query.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetIntegerv(GL_SAMPLES, &samples);
  // One sample counts as none. A value above 0 later sends window reads through
  // ReadResolvedWindow.
  windowSamples_ = samples > 1 ? samples : 0;
  ready_ = true;
  return true;
}

void GLRenderBackend::Release() {
  if (uiVao_) {
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteBuffers(1, &uiIbo_);
    // Zeroed handles make a second Release skip this block, and zeroed sizes make DrawOverlay
    // allocate storage anew after another Initialize.
    uiVao_ = uiVbo_ = uiIbo_ = 0;
    uiVertexBytes_ = uiIndexBytes_ = 0;
  }
  imagePass_.Release();
  resources_.ReleaseAll();
  shaders_.Release();
  ready_ = false;
}

void GLRenderBackend::BeginFrame() {
  if (ready_) resources_.Sweep();
}

void GLRenderBackend::BindTarget(const CameraView& view) {
  if (view.target) {
    glBindFramebuffer(GL_FRAMEBUFFER, resources_.Target(*view.target).framebuffer);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  const RectInt box = PixelBox(view.pixelRect);
  glViewport(box.xMin(), box.yMin(), box.width(), box.height());
  // The target and viewport are set by now, so the camera draws over whatever colour and depth are
  // already there.
  if (view.clearFlags == CameraClearFlags::Nothing) return;
  // Clear only this camera's part of the target.
  glEnable(GL_SCISSOR_TEST);
  // glClear ignores the viewport, so the scissor box has to hold it to the camera's rectangle.
  glScissor(box.xMin(), box.yMin(), box.width(), box.height());
  // Clears obey the write masks: with depth writes still off from an earlier draw, the depth
  // buffer would keep its old values.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  GLbitfield mask = GL_DEPTH_BUFFER_BIT;
  // Depth is cleared in either case; the Depth flag keeps the colour, so this camera's picture
  // lies over the earlier one.
  if (view.clearFlags != CameraClearFlags::Depth) {
    const Color& c = view.background;
    glClearColor(c.r, c.g, c.b, c.a);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  glClear(mask);
  glDisable(GL_SCISSOR_TEST);
}

void GLRenderBackend::SetCameraUniforms(const GLProgram& p, const CameraView& view, const SceneLighting& lighting) {
  glUniformMatrix4fv(p.view, 1, GL_FALSE, view.view.data());
  glUniformMatrix4fv(p.projection, 1, GL_FALSE, view.projection.data());
  // A negative location means the program does not use that uniform.
  if (p.cameraPosition >= 0) glUniform3f(p.cameraPosition, view.position.x, view.position.y, view.position.z);
  if (p.lightDirection >= 0)
    glUniform3f(p.lightDirection, lighting.direction.x, lighting.direction.y, lighting.direction.z);
  if (p.lightColor >= 0) glUniform3f(p.lightColor, lighting.color.r, lighting.color.g, lighting.color.b);
  if (p.ambientSky >= 0) glUniform3fv(p.ambientSky, 1, kAmbientSky);
  if (p.ambientGround >= 0) glUniform3fv(p.ambientGround, 1, kAmbientGround);
}

void GLRenderBackend::SetProperties(const GLProgram& p, const DrawItem& item) {
  for (const GLPropertyUniform& u : p.properties) {
    const ShaderPropertyValue* value = ResolveProperty(item, u.name);
    if (u.type != GL_SAMPLER_2D) {
      SetValueUniform(u, value);
      continue;
    }
    // The unit is made active first: an upload on the way binds there.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
    const Texture2D* texture = ReadTexture(value);
    // With no texture to read, the sampler gets the fallback chosen by shader and property name,
    // so no texture of an earlier item stays bound to the unit.
    glBindTexture(GL_TEXTURE_2D,
                  texture ? resources_.Texture(*texture) : resources_.FallbackTexture(*item.material->shader(), u.name));
  }
  // Leaves unit 0 active, so that a later bind which selects no unit of its own goes there.
  glActiveTexture(GL_TEXTURE0);
}

void GLRenderBackend::ApplyState(const DrawItem& item) {
  // Items from this queue on blend and leave depth alone: opaque surfaces in front still hide
  // them, but they do not hide one another by depth. Their look therefore depends on the order of
  // the items.
  if (item.queue >= RenderQueue::kTransparentQueueStart) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  const Shader& shader = *item.material->shader();
  // A flip property above 0.5 swaps the culled side: Back becomes Front and Front becomes Back,
  // while Off stays as it is.
  CullMode cull = shader.cull();
  if (!shader.flipCullProperty().empty() && ReadFloat(ResolveProperty(item, shader.flipCullProperty())) > 0.5f)
    cull = cull == CullMode::Back ? CullMode::Front : cull == CullMode::Front ? CullMode::Back : cull;
  if (cull == CullMode::Off) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(cull == CullMode::Back ? GL_BACK : GL_FRONT);
  }
  // Front faces are clockwise on screen; a mirroring transform turns them over.
  glFrontFace(item.model.determinant() >= 0.0f ? GL_CW : GL_CCW);
}

void GLRenderBackend::DrawCamera(const CameraView& view, std::span<const DrawItem> items,
                                 const SceneLighting& lighting) {
  if (!ready_) return;
  BindTarget(view);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Colour blends by alpha; alpha accumulates coverage, so a picture drawn
  // over a transparent background keeps a true alpha channel.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Uniform values stay with their program, so the camera and light are sent once per program and
  // call. For items using programs A, B, A, the program is switched three times but the camera is
  // set twice. The list starts empty because the next call may bring another camera.
  primed_.clear();
  const GLProgram* current = nullptr;
  for (const DrawItem& item : items) {
    const GLProgram* program = shaders_.Program(item.material->shader());
    // An item whose shader gives no program is skipped; the others still draw.
    if (!program) continue;
    if (program != current) {
      glUseProgram(program->id);
      current = program;
      if (std::find(primed_.begin(), primed_.end(), program) == primed_.end()) {
        SetCameraUniforms(*program, view, lighting);
        primed_.push_back(program);
      }
    }
    ApplyState(item);
    glUniformMatrix4fv(program->model, 1, GL_FALSE, item.model.data());
    if (program->normalMatrix >= 0) {
      float normal[9];
      NormalMatrix(item.model, normal);
      glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, normal);
    }
    SetProperties(*program, item);
    const GLMesh& mesh = resources_.Upload(*item.mesh);
    // The sign is tested first, since a negative index cast to size_t would become a huge one.
    if (item.submesh < 0 || static_cast<std::size_t>(item.submesh) >= mesh.submeshes.size()) continue;
    const GLMesh::Range range = mesh.submeshes[static_cast<std::size_t>(item.submesh)];
    glBindVertexArray(mesh.vao);
    // With an index buffer bound, the last argument is an offset in bytes, not a pointer: a range
    // starting at index 6 begins at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(range.first) * sizeof(std::uint32_t)));
  }
  glBindVertexArray(0);
  glUseProgram(0);
  // The last item may have been a transparent one, which leaves depth writes off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

void GLRenderBackend::ClearScreen() {
  if (!ready_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Screen::width(), Screen::height());
  // A scissor box left on would confine the clear to its rectangle.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLRenderBackend::DrawOverlay() {
  if (!ready_) return;
  ui::CollectDrawLists(ui_);
  // Stored before the early return, so a frame without interface commands reports 0 and not the
  // previous count.
  lastUICommands_ = static_cast<int>(ui_.commands.size());
  if (ui_.commands.empty() || ui_.indices.empty()) return;

  const int width = Screen::width();
  const int height = Screen::height();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // Without the depth test the commands paint in list order, later ones over earlier ones.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  const GLProgram& p = shaders_.ui();
  glUseProgram(p.id);
  glUniform2f(p.screenSize, static_cast<float>(width), static_cast<float>(height));

  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  const std::size_t vertexBytes = ui_.vertices.size() * sizeof(UIVertex);
  const std::size_t indexBytes = ui_.indices.size() * sizeof(std::uint32_t);
  // Storage grows to twice the need and does not shrink between frames: 1000 bytes allocate 2000,
  // which then serve until a frame needs more. Allocating drops the old content, which does no
  // harm because the used part is written again below.
  if (vertexBytes > uiVertexBytes_) {
    uiVertexBytes_ = vertexBytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertexBytes_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), ui_.vertices.data());
  if (indexBytes > uiIndexBytes_) {
    uiIndexBytes_ = indexBytes * 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiIndexBytes_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), ui_.indices.data());

  glActiveTexture(GL_TEXTURE0);
  for (const UIDrawCommand& cmd : ui_.commands) {
    if (cmd.indexCount == 0) continue;
    // Commands reaching past the index list are skipped, because the GPU would read beyond the
    // data written this frame. The sum is made in size_t, so two large 32-bit values do not wrap
    // around on a 64-bit build.
    if (static_cast<std::size_t>(cmd.firstIndex) + cmd.indexCount > ui_.indices.size()) continue;
    if (cmd.clip) {
      // An empty clip rectangle hides the whole command, and glScissor reports an error for a
      // negative size.
      if (cmd.clipRect.width() <= 0 || cmd.clipRect.height() <= 0) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(cmd.clipRect.xMin(), cmd.clipRect.yMin(), cmd.clipRect.width(), cmd.clipRect.height());
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, cmd.texture ? resources_.Texture(*cmd.texture) : resources_.white());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(cmd.firstIndex) * sizeof(std::uint32_t)));
  }
  // The last command may have left its clip on, which would cut later draws and clears.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
}

void GLRenderBackend::DrawImage(const RenderTexture& source, RenderTexture* destination, const RectInt& rect,
                                const Material* material) {
  if (ready_) imagePass_.Draw(resources_, shaders_, source, destination, rect, material);
}

bool GLRenderBackend::ReadPixels(const RenderTexture* source, const RectInt& rect, std::span<Color32> out) {
  // Negative sides count as 0 before the cast, so they end in the `needed == 0` refusal below
  // instead of a huge size. A 540 x 960 rectangle needs 518400 pixels.
  const std::size_t needed = static_cast<std::size_t>(Mathf::Max(rect.width(), 0)) *
                             static_cast<std::size_t>(Mathf::Max(rect.height(), 0));
  if (!ready_ || out.size() < needed || needed == 0) return false;
  // glReadPixels cannot read a multisampled framebuffer, so the samples are first merged into a
  // plain one.
  if (!source && windowSamples_ > 0) return ReadResolvedWindow(rect, out);
  if (source) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resources_.Target(*source).framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The back buffer holds the frame just drawn, as long as the read comes before the swap.
    glReadBuffer(GL_BACK);
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(rect.xMin(), rect.yMin(), rect.width(), rect.height(), GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  // A render target is unbound again, so that later reads start from the window.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // The window has no alpha of its own: what it shows is opaque.
  if (!source)
    for (std::size_t i = 0; i < needed; ++i) out[i].a = 255;
  return true;
}

bool GLRenderBackend::ReadResolvedWindow(const RectInt& rect, std::span<Color32> out) {
  // A resolving blit takes the same rectangle on both sides, so the plain
  // framebuffer reaches to the rect's far corner.
  const int width = rect.xMax();
  // A 100 x 50 rectangle at (10, 20) needs a framebuffer of 110 x 70.
  const int height = rect.yMax();
  GLuint framebuffer = 0, color = 0;
  glGenFramebuffers(1, &framebuffer);
  glGenRenderbuffers(1, &color);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  // An incomplete framebuffer skips the copy but still passes through the cleanup below, so the
  // temporary objects are deleted before the error is returned.
  const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // The scissor box clips a blit as it does a draw.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(rect.xMin(), rect.yMin(), rect.xMax(), rect.yMax(), rect.xMin(), rect.yMin(), rect.xMax(),
                      rect.yMax(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The blit wrote to this framebuffer as the draw side; it now becomes the read side, so the
    // pixels come from the merged picture.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(rect.xMin(), rect.yMin(), rect.width(), rect.height(), GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  }
  // GL_FRAMEBUFFER binds both the draw and the read side, so the two return to the window
  // together.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &color);
  if (!complete) {
    Debug::LogError("window: no plain framebuffer of " + std::to_string(width) + " x " + std::to_string(height) +
                    " to read the multisampled window through");
    return false;
  }
  const std::size_t count = static_cast<std::size_t>(rect.width()) * static_cast<std::size_t>(rect.height());
  // The renderbuffer has an alpha channel, but the picture stands for the window, so it is made
  // opaque as in ReadPixels.
  for (std::size_t i = 0; i < count; ++i) out[i].a = 255;
  return true;
}

}  // namespace engine
