#pragma once
// Test: a one-shot check of the texture trim. Trim replaces `trim` with the
// visible part of `from` (an RGBA texture, 8 bits a channel, no mipmaps);
// null when `from` shows no pixel or cannot be read.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture2D.h"

class Test : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "Test";

  const engine::Texture2D* from = nullptr;
  std::unique_ptr<engine::Texture2D> trim;

  void Trim();
};
