#pragma once
// The full-screen pass of image effects in the window: a picture copied
// onto (part of) another, through a material's shader or unchanged. A
// shader that reads _MainTex gets the source there and draws the result;
// one that reads no texture tints: the source is copied, then the shader's
// output multiplies it. Needs the context current from Create to Release.

#include <epoxy/gl.h>

#include "engine/math/RectInt.h"

namespace engine {

class GLResources;
class GLShaderLibrary;
struct GLProgram;
class Material;
class RenderTexture;

class GLImagePass {
 public:
  void Create();
  void Release();

  // destination null: the window.
  void Draw(GLResources& resources, GLShaderLibrary& shaders, const RenderTexture& source,
            RenderTexture* destination, const RectInt& rect, const Material* material);

 private:
  void DrawQuad(GLResources& resources, const GLProgram& program, const Material* material, GLuint source) const;

  GLuint vao_ = 0;
  GLuint vbo_ = 0;
};

}  // namespace engine
