/*
 * Capture and Save work as a pair over shared static state: the first draws into the render
 * texture and sets the unsaved flag, the second clears the flag, copies the pixels into the
 * readable texture and writes them out. Both pictures are made at the first capture and reused.
 */
#include "framework/capture/ScreenCapture.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "framework/capture/PngFile.h"
#include "framework/platform/FileUtils.h"

void ScreenCapture::MakePictures() {
  if (texture && renderTexture) return;
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  texture = std::make_unique<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, false);
  texture->SetName("ScreenCapture");
  renderTexture = std::make_unique<engine::RenderTexture>(width, height, 16);
  renderTexture->SetName("ScreenCapture");
}

void ScreenCapture::Capture() {
  MakePictures();
  for (engine::Camera* camera : engine::Camera::allCameras()) {
    engine::RenderTexture* own = camera->targetTexture();
    camera->SetTargetTexture(renderTexture.get());
    camera->Render();
    // Without this the camera would go on drawing into the picture after the capture.
    camera->SetTargetTexture(own);
  }
  fileNotSaved_ = true;
}

bool ScreenCapture::Save(const std::string& filename, std::string& imagePath) {
  // Set before any test, so the caller gets the path even when the result is false.
  imagePath = FileUtils::GetDocumentPath(filename);
  if (!texture || !renderTexture || !fileNotSaved_) return false;
  // Cleared before the write, so after a file error another Save gives false until the next
  // Capture.
  fileNotSaved_ = false;
  renderTexture->ReadPixels(*texture, engine::RectInt(0, 0, renderTexture->width(), renderTexture->height()), 0, 0);
  texture->Apply();
  const std::string error = PngFile::WriteTexture(*texture, imagePath);
  if (!error.empty()) {
    engine::Debug::LogError("Exception " + error);
    return false;
  }
  return true;
}

void ScreenCapture::ResetForTests() {
  texture.reset();
  renderTexture.reset();
  fileNotSaved_ = false;
}
