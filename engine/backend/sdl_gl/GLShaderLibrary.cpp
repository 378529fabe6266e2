/*
 * Turns GLSL files into linked programs and hands them out by shader. Load builds one for each
 * shader registered by then, plus the one for the user interface; Program finds these and builds a
 * later shader on its first request. A build joins the files of each stage, compiles and links
 * them, then looks up the uniform locations once and stores them. Errors travel up as text, and a
 * step that fails deletes the GL objects it made. The GL work needs the context current.
 */
#include "engine/backend/sdl_gl/GLShaderLibrary.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperty.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct Source {
  std::string text;
  std::string files;  // for messages: "shaders/a.glsl + shaders/b.frag"
};

// Tries the resource roots in order and takes the first file that opens, so an earlier root
// overrides a later one. When none has it, text is left alone and error lists the paths tried.
bool ReadShaderFile(const std::string& file, std::string& text, std::string& error) {
  std::string looked;
  for (const std::filesystem::path& root : Resources::Roots()) {
    const std::filesystem::path path = root / "shaders" / file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      looked += (looked.empty() ? "" : ", ") + path.string();
      continue;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
  }
  error = "shader file 'shaders/" + file + "' not found (looked in " + looked + ")";
  return false;
}

bool Assemble(const std::vector<std::string>& files, Source& out, std::string& error) {
  // GLSL wants #version ahead of all other code, so it is written once here and the files must not
  // carry their own.
  out.text = "#version 330 core\n";
  out.files.clear();
  // Each file restarts the line count under its own number (1, 2, ...), so
  // a compiler message "2(14)" points at line 14 of the second file listed.
  int number = 0;
  for (const std::string& file : files) {
    std::string text;
    if (!ReadShaderFile(file, text, error)) return false;
    // The newline after the text keeps the next #line directive on its own line when a file does
    // not end with one.
    out.text += "#line 1 " + std::to_string(++number) + "\n" + text + "\n";
    out.files += (out.files.empty() ? "" : " + ") + ("shaders/" + file);
  }
  return true;
}

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // GL's length includes the closing null and is 0 when there is no log. One null byte is then
  // kept, and the loop below strips it, giving an empty string.
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (program) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

// Returns 0 with error set when compiling fails. The shader is already deleted then, so the caller
// has nothing to free.
GLuint Compile(GLenum stage, const Source& source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.text.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = source.files + " does not compile: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const Source& vertex, const Source& fragment, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // No attribute locations are bound before this, so the shader text has to place its inputs where
  // GLResources::Upload puts them: 0 to 4 for position, normal, uv, uv2 and colour.
  glLinkProgram(program);
  // An attached shader is only marked here and goes away with its program, so this suits a good
  // link and a failed one alike.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = vertex.files + " with " + fragment.files + " do not link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// A uniform the program does not use gets location -1, which the glUniform calls ignore, so a
// shader may leave out any of these names.
void Introspect(GLProgram& p) {
  p.model = glGetUniformLocation(p.id, "u_Model");
  p.view = glGetUniformLocation(p.id, "u_View");
  p.projection = glGetUniformLocation(p.id, "u_Projection");
  p.normalMatrix = glGetUniformLocation(p.id, "u_NormalMatrix");
  p.cameraPosition = glGetUniformLocation(p.id, "u_CameraPosition");
  p.lightDirection = glGetUniformLocation(p.id, "u_LightDirection");
  p.lightColor = glGetUniformLocation(p.id, "u_LightColor");
  p.ambientSky = glGetUniformLocation(p.id, "u_AmbientSky");
  p.ambientGround = glGetUniformLocation(p.id, "u_AmbientGround");
  p.screenSize = glGetUniformLocation(p.id, "u_ScreenSize");
  p.texture = glGetUniformLocation(p.id, "u_Texture");

  GLint count = 0;
  glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
  // A shader compiled on its first draw is made in the middle of a draw
  // list: the program in use is put back afterwards.
  GLint inUse = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &inUse);
  // glUniform1i writes to the program in use, so this one must be current while the sampler units
  // are set.
  glUseProgram(p.id);
  int unit = 0;
  for (GLint i = 0; i < count; ++i) {
    char name[128] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
    // A leading underscore marks a shader property. The u_ names have fields of their own above
    // and are left out of the list.
    if (name[0] != '_') continue;
    GLPropertyUniform u{name, glGetUniformLocation(p.id, name), type, -1};
    if (type == GL_SAMPLER_2D) {
      // Units count samplers only, in the order GL lists them: a sampler, a float and a sampler
      // get 0, -1 and 1. The program remembers its units, so setting them once is enough.
      u.textureUnit = unit++;
      glUniform1i(u.location, u.textureUnit);
    }
    p.properties.push_back(std::move(u));
  }
  if (p.texture >= 0) glUniform1i(p.texture, 0);
  glUseProgram(static_cast<GLuint>(inUse));
}

// Puts the label in front of whatever went wrong, as in "shader 'UI': shaders/ui.vert does not
// compile: ...". Uniforms are looked up only after a good link, as they need a valid program.
bool Build(const std::string& label, const std::vector<std::string>& vertexFiles,
           const std::vector<std::string>& fragmentFiles, GLProgram& out, std::string& error) {
  Source vertex, fragment;
  std::string why;
  if (!Assemble(vertexFiles, vertex, why) || !Assemble(fragmentFiles, fragment, why)) {
    error = "shader '" + label + "': " + why;
    return false;
  }
  out.id = Link(vertex, fragment, why);
  if (!out.id) {
    error = "shader '" + label + "': " + why;
    return false;
  }
  Introspect(out);
  return true;
}

}  // namespace

// The type declared in the shader picks the call, not the value, because GL rejects a call that
// does not match the uniform. The program must be in use. Types without a case, such as samplers
// and matrices, are left untouched.
void SetValueUniform(const GLPropertyUniform& u, const ShaderPropertyValue* value) {
  switch (u.type) {
    case GL_FLOAT: glUniform1f(u.location, ReadFloat(value)); break;
    case GL_INT:
    case GL_BOOL: glUniform1i(u.location, ReadInt(value)); break;
    case GL_FLOAT_VEC2: {
      const Vector4 v = ReadVector(value);
      glUniform2f(u.location, v.x, v.y);
      break;
    }
    case GL_FLOAT_VEC3: {
      const Vector4 v = ReadVector(value);
      glUniform3f(u.location, v.x, v.y, v.z);
      break;
    }
    case GL_FLOAT_VEC4: {
      const Vector4 v = ReadVector(value);
      glUniform4f(u.location, v.x, v.y, v.z, v.w);
      break;
    }
    default: break;
  }
}

// Deletes no program; Release has to be called first, with the context current.
GLShaderLibrary::~GLShaderLibrary() = default;

// All or nothing: the first failure releases the programs already built and returns false. It
// starts with Release, so loading again rebuilds everything and pointers handed out earlier become
// invalid.
bool GLShaderLibrary::Load(std::string& error) {
  Release();
  for (const Shader& shader : Shader::All()) {
    GLProgram program;
    program.shader = &shader;
    if (!Build(shader.name(), shader.vertexSources(), shader.fragmentSources(), program, error)) {
      Release();
      return false;
    }
    programs_.push_back(std::move(program));
  }
  if (!Build("UI", {"ui.vert"}, {"ui.frag"}, ui_, error)) {
    Release();
    return false;
  }
  loaded_ = true;
  return true;
}

// Clearing loaded_ makes Program return null from here on, rather than building new programs,
// until Load succeeds again.
void GLShaderLibrary::Release() {
  for (GLProgram& p : programs_)
    if (p.id) glDeleteProgram(p.id);
  programs_.clear();
  if (ui_.id) glDeleteProgram(ui_.id);
  ui_ = GLProgram();
  loaded_ = false;
}

// Finds the program by the shader's address, so a shader must stay where it is while it is in use.
// Null means there is nothing to draw with: no shader, not loaded, or a build that failed.
const GLProgram* GLShaderLibrary::Program(const Shader* shader) {
  if (!shader || !loaded_) return nullptr;
  for (const GLProgram& p : programs_)
    if (p.shader == shader) return p.id ? &p : nullptr;
  // Registered after Load. A failure stays as a program without an id, so
  // the error is logged once rather than every frame.
  GLProgram& program = programs_.emplace_back();
  // Set before the build, so that a failed entry is still found by the search above and not built
  // again.
  program.shader = shader;
  std::string error;
  if (Build(shader->name(), shader->vertexSources(), shader->fragmentSources(), program, error)) return &program;
  Debug::LogError("GL renderer: " + error + "; what it draws is skipped");
  return nullptr;
}

}  // namespace engine
