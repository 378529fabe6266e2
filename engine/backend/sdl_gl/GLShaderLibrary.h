#pragma once
// Compiles the registered shaders (engine/render/Shader.h) and the UI's
// program from their GLSL sources under the asset roots' "shaders" folder,
// and keeps each program's uniforms: the engine's own (u_*) by location,
// the material properties (names starting with '_') as a list with their
// types and, for samplers, their texture units.
//
// Load compiles what is registered at the time; a shader registered later
// is compiled on its first draw (the context is current then). Programs
// never move once made: the renderer keeps pointers to them in a frame.

#include <epoxy/gl.h>

#include <deque>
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
  GLuint id = 0;  // 0: the shader did not compile (and was logged)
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

  // Needs a current context. Compiles every shader registered so far and
  // the UI's program. On failure error names the shader and the file (and
  // holds the compiler's log) and nothing is kept.
  bool Load(std::string& error);
  void Release();

  // The shader's program, compiled now if it was registered after Load;
  // null for no shader, before Load, or when it does not compile (an
  // error names the shader and the file, once: later draws skip it).
  const GLProgram* Program(const Shader* shader);
  const GLProgram& ui() const { return ui_; }

 private:
  bool loaded_ = false;
  std::deque<GLProgram> programs_;
  GLProgram ui_;
};

}  // namespace engine
