#pragma once
// The window's render backend: OpenGL 3.3 core. Each camera's draw list is
// drawn into its render texture or the window, then the user interface
// (engine::ui::CollectDrawLists) over the window in screen pixels. Needs the
// context current for everything from Initialize to Release.
//
// A multisampled window is read back through a resolve into a plain
// framebuffer: read straight, some drivers (Mesa's software one under Xvfb)
// give one sample a pixel, so a screenshot would show hard edges the window
// itself does not.

#include <string>
#include <vector>

#include "engine/backend/sdl_gl/GLImagePass.h"
#include "engine/backend/sdl_gl/GLResources.h"
#include "engine/backend/sdl_gl/GLShaderLibrary.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class GLRenderBackend final : public RenderBackend {
 public:
  GLRenderBackend();
  ~GLRenderBackend() override;

  // Compiles the shaders and makes the default textures; false with error
  // naming what failed.
  bool Initialize(std::string& error);
  // Frees every GPU object; later frames draw nothing.
  void Release();
  bool ready() const { return ready_; }
  // The samples a pixel of the window's own framebuffer; 0 when it has none.
  int windowSamples() const { return windowSamples_; }

  bool ReadPixels(const RenderTexture* source, const RectInt& rect, std::span<Color32> out) override;

  GLResources& resources() { return resources_; }
  int lastUICommands() const { return lastUICommands_; }

 protected:
  void BeginFrame() override;
  void DrawCamera(const CameraView& view, std::span<const DrawItem> items, const SceneLighting& lighting) override;
  void ClearScreen() override;
  void DrawOverlay() override;
  void DrawImage(const RenderTexture& source, RenderTexture* destination, const RectInt& rect,
                 const Material* material) override;

 private:
  void BindTarget(const CameraView& view);
  void SetCameraUniforms(const GLProgram& program, const CameraView& view, const SceneLighting& lighting);
  void SetProperties(const GLProgram& program, const DrawItem& item);
  void ApplyState(const DrawItem& item);
  // Reads rect of the window through a resolve of its samples.
  bool ReadResolvedWindow(const RectInt& rect, std::span<Color32> out);

  GLShaderLibrary shaders_;
  GLResources resources_;
  GLImagePass imagePass_;
  bool ready_ = false;
  int windowSamples_ = 0;
  GLuint uiVao_ = 0;
  GLuint uiVbo_ = 0;
  GLuint uiIbo_ = 0;
  std::size_t uiVertexBytes_ = 0;
  std::size_t uiIndexBytes_ = 0;
  UIDrawList ui_;
  int lastUICommands_ = 0;
  // Programs that already hold this camera's uniforms.
  std::vector<const GLProgram*> primed_;
};

}  // namespace engine
