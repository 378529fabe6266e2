#pragma once
// Compiles the built-in shaders (engine/render/Shader.h) and the UI's
// program from their GLSL sources under the asset roots' "shaders" folder,
// and keeps each program's uniforms: the engine's own (u_*) by location,
// the material properties (names starting with '_') as a list with their
// types and, for samplers, their texture units.

#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace engine {

class Shader;
struct ShaderPropertyValue;

struct GLPropertyUniform {
  std::string name;
  GLint location = -1;
  GLenum type = 0;
  int textureUnit = -1;  // samplers only
};

struct GLProgram {
  const Shader* shader = nullptr;  // null for the UI program
  GLuint id = 0;
  GLint model = -1;
  GLint view = -1;
  GLint projection = -1;
  GLint normalMatrix = -1;
  GLint cameraPosition = -1;
  GLint lightDirection = -1;
  GLint lightColor = -1;
  GLint ambientSky = -1;
  GLint ambientGround = -1;
  GLint screenSize = -1;
  GLint texture = -1;
  std::vector<GLPropertyUniform> properties;
};

// Sets a float, int, bool or vector property's uniform on the current
// program from value (the property's zero when it is null). Samplers are
// the caller's, who knows where the textures come from.
void SetValueUniform(const GLPropertyUniform& uniform, const ShaderPropertyValue* value);

class GLShaderLibrary {
 public:
  GLShaderLibrary() = default;
  ~GLShaderLibrary();
  GLShaderLibrary(const GLShaderLibrary&) = delete;
  GLShaderLibrary& operator=(const GLShaderLibrary&) = delete;

  // Needs a current context. On failure error names the shader and the
  // file (and holds the compiler's log) and nothing is kept.
  bool Load(std::string& error);
  void Release();

  const GLProgram* Find(const Shader* shader) const;
  const GLProgram& ui() const { return ui_; }

 private:
  std::vector<GLProgram> programs_;
  GLProgram ui_;
};

}  // namespace engine
