#pragma once
// Builders for interfaces made in code: an overlay canvas, a child
// rectangle and its place in the parent, the image and the label most
// panels are made of, and a white rounded square to tint and nine-slice for
// cards, pills and discs.
//
// Every builder returns what it made or changed, so calls nest:
// AddLabel(Filling("Text", button), "PLAY", 76, Color::white, FontFace::Bold).

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

class Canvas;

// A root canvas drawn over the game at sortingOrder, kept across scene
// loads, scaled from the reference resolution. It brings an event system
// when the engine has none, or nothing on it could be pressed.
Canvas* NewOverlayCanvas(const std::string& name, int sortingOrder);

// A new object under parent with a RectTransform at its defaults.
RectTransform* NewRect(const std::string& name, Transform* parent);
// A new rectangle with these anchors, anchored position and size delta; the
// pivot stays at the centre.
RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 position, Vector2 size);
// A new rectangle anchored at the parent's centre.
RectTransform* Centred(const std::string& name, Transform* parent, Vector2 position, Vector2 size);
// A new rectangle covering the parent exactly.
RectTransform* Filling(const std::string& name, Transform* parent);

// Makes rect cover its parent exactly: anchors on the parent's corners, no
// offsets. The pivot stays.
RectTransform* Stretch(RectTransform* rect);
// Both anchors at anchor, then the anchored position and size. The pivot
// stays (the centre, unless set), so position places the centre.
RectTransform* Place(RectTransform* rect, Vector2 anchor, Vector2 position, Vector2 size);
// As Place, with the pivot at the anchor too: at a corner or an edge the
// rectangle lies inside the parent, position measured from that corner.
RectTransform* PlaceWithPivot(RectTransform* rect, Vector2 anchor, Vector2 position, Vector2 size);

// An image on rect's object.
Image* AddImage(RectTransform* rect, Color color, Sprite* sprite = nullptr, Image::Type type = Image::Type::Simple);
// A text centred in rect that takes no hits, so it never stands between a
// finger and the button under it.
Text* AddLabel(RectTransform* rect, std::string text, int size, Color color, FontFace font);

// A white square texture whose alpha is a rounded square with the given
// corner radius (one pixel of anti-aliasing), with the whole of it as a
// sprite whose border is the radius: sliced, the corners keep their
// roundness at any size; drawn whole with a radius near half the size, it
// is nearly a disc. With mipChain the texture keeps its edge smooth when
// drawn much smaller than its size (filtered trilinear). The sprite is
// declared last, so it goes before its texture.
struct RoundedSquare {
  std::unique_ptr<Texture2D> texture;
  std::unique_ptr<Sprite> sprite;
};
RoundedSquare MakeRoundedSquare(const std::string& name, int size, float radius, bool mipChain = false);

}  // namespace engine
