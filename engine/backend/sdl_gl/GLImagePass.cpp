#include "engine/backend/sdl_gl/GLImagePass.h"

#include "engine/backend/sdl_gl/GLResources.h"
#include "engine/backend/sdl_gl/GLShaderLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

constexpr char kSourceProperty[] = "_MainTex";
constexpr char kCopyShader[] = "Unlit/Texture";

// Clip-space corners with their uvs, as a strip.
constexpr float kQuad[] = {
    -1, -1, 0, 0, 0,  //
    1,  -1, 0, 1, 0,  //
    -1, 1,  0, 0, 1,  //
    1,  1,  0, 1, 1,  //
};

constexpr float kIdentity4[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr float kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Sets the program's uniforms: identity transforms (the quad is in clip
// space already), the properties from `material` (or a white _Color without
// one) and the source picture as _MainTex.
void SetUniforms(GLResources& resources, const GLProgram& p, const Material* material, GLuint source) {
  if (p.model >= 0) glUniformMatrix4fv(p.model, 1, GL_FALSE, kIdentity4);
  if (p.view >= 0) glUniformMatrix4fv(p.view, 1, GL_FALSE, kIdentity4);
  if (p.projection >= 0) glUniformMatrix4fv(p.projection, 1, GL_FALSE, kIdentity4);
  if (p.normalMatrix >= 0) glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, kIdentity3);
  const ShaderPropertyValue white = ShaderPropertyValue::ColorValue(Color(1, 1, 1, 1));
  for (const GLPropertyUniform& u : p.properties) {
    const ShaderPropertyValue* value = material ? material->FindValue(u.name) : (u.name == "_Color" ? &white : nullptr);
    if (u.type != GL_SAMPLER_2D) {
      SetValueUniform(u, value);
      continue;
    }
    // The unit is made active first: an upload on the way binds there.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
    GLuint id = source;
    if (u.name != kSourceProperty) {
      const Texture2D* texture = ReadTexture(value);
      id = texture ? resources.Texture(*texture) : resources.FallbackTexture(*p.shader, u.name);
    }
    glBindTexture(GL_TEXTURE_2D, id);
  }
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace

void GLImagePass::Create() {
  if (vao_) return;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kQuad), kQuad, GL_STATIC_DRAW);
  const GLsizei stride = 5 * sizeof(float);
  // The surface shaders' inputs: position at 0 and uv at 2; the normal, the
  // second uv and the vertex colour come from constants set at each draw.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GLImagePass::Release() {
  if (!vao_) return;
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  vao_ = vbo_ = 0;
}

void GLImagePass::DrawQuad(GLResources& resources, const GLProgram& program, const Material* material,
                           GLuint source) const {
  glUseProgram(program.id);
  SetUniforms(resources, program, material, source);
  glBindVertexArray(vao_);
  glVertexAttrib3f(1, 0, 0, -1);
  glVertexAttrib2f(3, 0, 0);
  glVertexAttrib4f(4, 1, 1, 1, 1);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glUseProgram(0);
}

void GLImagePass::Draw(GLResources& resources, GLShaderLibrary& shaders, const RenderTexture& source,
                       RenderTexture* destination, const RectInt& rect, const Material* material) {
  const GLProgram* program = material ? shaders.Program(material->shader()) : nullptr;
  // Copies draw through the plain texture shader rather than a framebuffer
  // blit, which a multisampled window does not take.
  const GLProgram* copy = shaders.Program(Shader::Find(kCopyShader));
  const bool readsSource = program && material->shader()->HasProperty(kSourceProperty);
  if (!copy && !readsSource) return;
  const GLRenderTarget& from = resources.Target(source);
  const GLuint to = destination ? resources.Target(*destination).framebuffer : 0;

  glBindFramebuffer(GL_FRAMEBUFFER, to);
  glViewport(rect.xMin(), rect.yMin(), rect.width(), rect.height());
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (readsSource) {
    DrawQuad(resources, *program, material, from.color);
  } else {
    DrawQuad(resources, *copy, nullptr, from.color);
    if (program) {
      // The shader's colour multiplies the copy.
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_DST_ALPHA, GL_ZERO);
      DrawQuad(resources, *program, material, from.color);
      glDisable(GL_BLEND);
    }
  }
  glDepthMask(GL_TRUE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
