/*
 * Helpers that build user-interface objects in code: a root canvas, rectangles under a parent,
 * images and labels on those rectangles, and a generated rounded-square sprite. The rectangle
 * helpers either create a new object or adjust an existing one, and return the rectangle so calls
 * can be nested, for example passing Centred straight to AddLabel.
 */
#include "engine/ui/UiBuilders.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

Canvas* NewOverlayCanvas(const std::string& name, int sortingOrder) {
  GameObject* root = GameObject::CreateWith<RectTransform>(name);
  DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  root->AddComponent<CanvasScaler>();
  // Adds an event system only when none exists. The search also finds one that is not current, so
  // further canvases do not bring duplicates.
  if (!EventSystem::current() && !FindObjectOfType<EventSystem>()) root->AddComponent<EventSystem>();
  return canvas;
}

RectTransform* NewRect(const std::string& name, Transform* parent) {
  // The cast holds because the object is created with a RectTransform as its transform.
  return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 position, Vector2 size) {
  RectTransform* rect = NewRect(name, parent);
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

RectTransform* Centred(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
  return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

RectTransform* Filling(const std::string& name, Transform* parent) {
  return MakeRect(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

// Gives an existing rectangle the layout that Filling gives a new one.
RectTransform* Stretch(RectTransform* rect) {
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  return rect;
}

RectTransform* Place(RectTransform* rect, Vector2 anchor, Vector2 position, Vector2 size) {
  rect->SetAnchors(anchor, anchor);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

// Using the anchor as pivot makes the position the distance between matching points: with {1, 1},
// the rectangle's top right corner from the parent's.
RectTransform* PlaceWithPivot(RectTransform* rect, Vector2 anchor, Vector2 position, Vector2 size) {
  rect->SetPivot(anchor);
  return Place(rect, anchor, position, size);
}

Image* AddImage(RectTransform* rect, Color color, Sprite* sprite, Image::Type type) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->sprite = sprite;
  image->type = type;
  image->color = color;
  return image;
}

Text* AddLabel(RectTransform* rect, std::string text, int size, Color color, FontFace font) {
  auto* label = rect->gameObject()->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->font = font;
  label->alignment = TextAnchor::MiddleCenter;
  label->color = color;
  // Keeps the label from catching pointer hits meant for the control it sits on.
  label->raycastTarget = false;
  return label;
}

// The sprite is created from a bare pointer while the returned struct owns the texture, so keep
// the struct for as long as the sprite is in use.
RoundedSquare MakeRoundedSquare(const std::string& name, int size, float radius, bool mipChain) {
  RoundedSquare square;
  square.texture = std::make_unique<Texture2D>(size, size, TextureFormat::RGBA32, mipChain);
  square.texture->SetName(name);
  if (mipChain) square.texture->filterMode = FilterMode::Trilinear;
  const float half = static_cast<float>(size) / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Signed distance from the pixel's centre to the square shrunk by the
      // radius; the rounded edge lies at `radius` from it.
      const float px = std::abs(static_cast<float>(x) + 0.5f - half) - (half - radius);
      const float py = std::abs(static_cast<float>(y) + 0.5f - half) - (half - radius);
      // The first term applies outside the shrunk square, the second inside it. With size 16 and
      // radius 4, pixel (0, 0) has px = py = 3.5, distance 4.95 and alpha 0, while (0, 8) has
      // distance 3.5 and alpha 1.
      const float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f);
      // The 0.5 centres a one-pixel ramp on the edge, which smooths the corners.
      square.texture->SetPixel(x, y, Color(1, 1, 1, std::clamp(radius - outside + 0.5f, 0.0f, 1.0f)));
    }
  }
  square.texture->Apply();
  const float side = static_cast<float>(size);
  // Borders as wide as the radius keep the corners unstretched when the sprite is sliced.
  square.sprite = Sprite::Create(square.texture.get(), Rect(0, 0, side, side), {0.5f, 0.5f}, 100.0f,
                                 Vector4(radius, radius, radius, radius));
  return square;
}

}  // namespace engine
