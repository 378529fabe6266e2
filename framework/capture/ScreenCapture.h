#pragma once
// ScreenCapture: renders every camera into an off-screen picture of the
// screen's size and saves it as PNG in the document folder, once per
// capture. Headless nothing is drawn, so the picture is black.

#include <memory>
#include <string>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

class ScreenCapture {
 public:
  // Renders each enabled camera into the picture (each camera's own target
  // is restored after it) and marks the picture unsaved.
  static void Capture();
  // imagePath is the document path of filename. False when there is no
  // picture yet or it was saved already; a file error is logged as
  // "Exception " and the error, and gives false.
  static bool Save(const std::string& filename, std::string& imagePath);

  static bool fileNotSaved() { return fileNotSaved_; }
  static void ResetForTests();

 private:
  static void MakePictures();

  static inline std::unique_ptr<engine::Texture2D> texture;
  static inline std::unique_ptr<engine::RenderTexture> renderTexture;
  static inline bool fileNotSaved_ = false;
};
