/*
 * Draws a set of round customer portraits and writes each as a PNG. A table of client descriptions
 * supplies colours and features, and one routine paints every client from back to front by calling
 * a drawing step for each layer. The steps share nothing but the image and the description, so
 * their order alone decides what covers what. Shapes are signed distance functions placed relative
 * to common head and card measures, and a last pass clears what lies outside the card.
 */
#include "tools/contentgen/ClientContent.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tools/contentgen/ArtKit.h"
#include "tools/contentgen/Image.h"

namespace contentgen {

namespace {

enum class Hair { Short, Long, Afro, Bun, Sides, Curly };
enum class Hat { None, Cap, Beanie, Straw };
enum class Glasses { None, Round, Square };
enum class Neck { Tee, Collar };

// The first five fields are filled by position in Clients(), so their order must not change
// without changing that table. The others have defaults that mean a plain face, and are set by
// name where needed.
struct Client {
  Rgba card, skin, hair, shirt;
  Hair style;
  Hat hat = Hat::None;
  Rgba hatColor{};
  Glasses glasses = Glasses::None;
  Rgba frame{};
  Neck neck = Neck::Tee;
  bool openSmile = false;
  bool freckles = false;
  bool moustache = false;
  bool earrings = false;
};

// The head's centre and half sizes; every feature is placed from them.
constexpr V2 kHead{0, 0.1f};
constexpr V2 kHeadRadii{0.4f, 0.44f};
// kEyeY is a height in the picture, not an offset from the head's centre as most feature positions
// are. DrawFace subtracts kHead.y before passing it to H, while DrawGlasses uses it directly.
constexpr float kEyeY = 0.12f, kEyeX = 0.155f;
// The card's radius, shared by the background, the rim and the final clip so that their edges
// agree.
constexpr float kCard = 0.97f;

// Turns an offset from the head's centre into a picture point, so features placed through it move
// along with kHead.
V2 H(float x, float y) { return {kHead.x + x, kHead.y + y}; }

// Light from the top left over a round form centred at c with radius r.
float Lit(V2 p, V2 c, float r) {
  // The offset in units of the radius: the centre gives 0.5, and the upper left edge point (-0.6,
  // 0.8) gives 0.5 + 0.5 * 0.87 = 0.935. Points far outside are clamped.
  const V2 n = (p - c) * (1.0f / r);
  return std::clamp(0.5f + 0.5f * (-0.45f * n.x + 0.75f * n.y), 0.0f, 1.0f);
}

// A depth of 0.12 shades from 0.88 on the dark side to 1.12 on the lit side, with the plain base
// colour at the centre. The arguments are captured by value because the returned function outlives
// this call.
std::function<Rgba(V2)> Rounded(Rgba base, V2 c, float r, float depth = 0.12f) {
  return [=](V2 p) { return Shade(base, 1.0f - depth + 2.0f * depth * Lit(p, c, r)); };
}

std::function<Rgba(V2)> Flat(Rgba c) {
  return [=](V2) { return c; };
}

Sdf Above(float y) { return HalfPlane({0, y}, {0, -1}); }
Sdf Below(float y) { return HalfPlane({0, y}, {0, 1}); }

// The hair around the head's top: a shell a little larger than the head with
// the face cut out below a hairline, thin at the sides, and a side-swept
// fringe over the forehead.
Sdf HairCap(float hairline, float grow) {
  const Sdf shell = Ellipse(H(0, 0.03f), {kHeadRadii.x + grow, kHeadRadii.y + grow});
  const float top = kHead.y + hairline;
  // The ellipse is centred its own half height below the hairline, so its top touches it: a
  // hairline of 0.26 puts the top at y = 0.36 and the centre at -0.1. It is 0.035 narrower than
  // the head, which with a grow of 0.035 leaves 0.07 of hair at each side.
  const Sdf face = Ellipse({kHead.x, top - 0.46f}, {kHeadRadii.x - 0.035f, 0.46f});
  const Sdf fringe = Transform(Ellipse(H(-0.1f, hairline + 0.02f), {0.3f, 0.1f}), H(-0.1f, hairline + 0.02f), -0.3f);
  // The outer intersection keeps the tilted fringe from sticking out past the shell; the inner cut
  // ends the side hair just above the head's centre.
  return Intersect({shell, Union({Intersect({Subtract(shell, face), Above(kHead.y + 0.02f)}), fringe})});
}

// Circles of radius r along an arc of the given radius around c, from a0 to a1 (radians).
Sdf Curls(V2 c, float radius, float r, float a0, float a1, int count) {
  std::vector<Sdf> parts;
  for (int i = 0; i < count; ++i) {
    // Both ends of the arc get a circle, so count must be at least 2. The Afro's 15 circles run
    // from -27 to 207 degrees in steps of about 16.7.
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(count - 1);
    parts.push_back(Circle({c.x + radius * std::cos(a), c.y + radius * std::sin(a)}, r));
  }
  // The nearest circle decides the distance, which makes this a union of them all. The list is
  // copied into the function because the local one dies on return.
  return [parts](V2 p) {
    float d = 1e9f;
    for (const Sdf& s : parts) d = std::min(d, s(p));
    return d;
  };
}

constexpr float kPi = std::numbers::pi_v<float>;

void DrawCard(Image& image, const Client& c) {
  Fill(image, Circle({0, 0}, kCard), [&](V2 p) {
    // The light spot lies up and to the left, in line with Lit. The blend's lower edge is below
    // zero, so even at the spot's centre about 7 percent of the darker tone is mixed in.
    return Mix(Shade(c.card, 1.12f), Shade(c.card, 0.93f), Smoothstep(-0.2f, 1.0f, Length(p - V2{-0.25f, 0.35f})));
  });
  // A light disc behind the head lifts it off the card.
  Fill(image, Circle(H(0, 0.05f), 0.66f), Flat(Rgba{1, 1, 1, 0.18f}));
}

// Paints only the hair that the neck and head will later cover in part. DrawFrontHair adds the
// rest over the face, so a new style may need a case in both.
void DrawBackHair(Image& image, const Client& c) {
  const auto hair = Rounded(c.hair, kHead, 0.7f, 0.1f);
  switch (c.style) {
    case Hair::Long:
      Fill(image,
           Union({Ellipse(H(0, 0.04f), {kHeadRadii.x + 0.09f, kHeadRadii.y + 0.07f}),
                  Box(H(0, -0.36f), {kHeadRadii.x + 0.08f, 0.34f}, 0.24f)}),
           Rounded(Shade(c.hair, 0.88f), kHead, 0.7f, 0.1f));
      break;
    case Hair::Afro: {
      const V2 centre = H(0, 0.12f);
      Fill(image, Union({Ellipse(centre, {0.55f, 0.5f}), Curls(centre, 0.5f, 0.13f, -0.15f * kPi, 1.15f * kPi, 15)}),
           hair);
      break;
    }
    case Hair::Bun:
      // The bun reaches from 0.36 to 0.66 above the head's centre and the head's top is at 0.44,
      // so the head covers its foot and no gap shows.
      Fill(image, Circle(H(0, kHeadRadii.y + 0.07f), 0.15f), hair);
      Fill(image, Box(H(0, kHeadRadii.y - 0.04f), {0.12f, 0.03f}, 0.03f), Flat(Shade(c.hair, 0.7f)));
      break;
    case Hair::Curly:
      Fill(image, Curls(kHead, 0.4f, 0.11f, -0.1f * kPi, 1.1f * kPi, 13), hair);
      break;
    case Hair::Short:
    case Hair::Sides:
      break;
  }
}

void DrawShirt(Image& image, const Client& c) {
  // The ellipse's top is at y = -0.5, and the neck drawn later reaches down to -0.52, so the two
  // overlap. The lower part runs far past the card and is clipped at the end.
  Fill(image, Ellipse({0, -1.08f}, {0.8f, 0.58f}), Rounded(c.shirt, {0, -0.7f}, 0.9f, 0.1f));
}

// The neck and the neckline: over long hair, which falls behind the neck.
void DrawNeck(Image& image, const Client& c) {
  const Rgba skinShade = Shade(c.skin, 0.84f);
  // The neck, with the chin's shadow across its top.
  Fill(image, Box({0, -0.36f}, {0.125f, 0.16f}, 0.06f),
       [&](V2 p) { return Mix(skinShade, Shade(c.skin, 0.72f), Smoothstep(-0.34f, -0.24f, p.y)); });
  if (c.neck == Neck::Tee) {
    Fill(image, Intersect({Circle({0, -0.49f}, 0.14f), Below(-0.49f)}), Flat(skinShade));
    // The darker band runs along the edge of the skin half disc and starts slightly higher, which
    // covers the seam between skin and shirt.
    Fill(image, Intersect({Ring({0, -0.49f}, 0.15f, 0.028f), Below(-0.47f)}), Flat(Shade(c.shirt, 0.8f)));
  } else {
    // The open wedge of skin goes first so that the collar's two flaps can overlap its sides.
    Fill(image, Polygon({{-0.14f, -0.49f}, {0.14f, -0.49f}, {0, -0.72f}}), Flat(skinShade));
    const Rgba collar = Hex(0xFBF7EE);
    Fill(image, Polygon({{-0.16f, -0.47f}, {-0.02f, -0.58f}, {-0.05f, -0.66f}, {-0.27f, -0.6f}}, 0.01f), Flat(collar));
    Fill(image, Polygon({{0.16f, -0.47f}, {0.27f, -0.6f}, {0.05f, -0.66f}, {0.02f, -0.58f}}, 0.01f), Flat(collar));
    for (float y : {-0.8f, -0.92f}) Fill(image, Circle({0, y}, 0.025f), Flat(Shade(c.shirt, 0.7f)));
  }
}

void DrawHead(Image& image, const Client& c) {
  for (float side : {-1.0f, 1.0f}) {
    // The ear's centre is just inside the head's edge. The head is painted after both ears and
    // hides their inner halves, so they look attached.
    const V2 ear = H(side * kHeadRadii.x * 0.98f, -0.02f);
    Fill(image, Ellipse(ear, {0.075f, 0.095f}), Rounded(c.skin, ear, 0.1f, 0.1f));
    Fill(image, Ellipse(ear + V2{side * 0.01f, 0}, {0.035f, 0.055f}), Flat(Shade(c.skin, 0.82f)));
    if (c.earrings)
      Fill(image, Circle(ear + V2{0, -0.1f}, 0.028f), Rounded(Hex(0xF4C542), ear + V2{0, -0.1f}, 0.03f, 0.2f));
  }
  Fill(image, Ellipse(kHead, kHeadRadii), Rounded(c.skin, kHead, kHeadRadii.y, 0.09f));
}

void DrawFrontHair(Image& image, const Client& c) {
  const auto hair = Rounded(c.hair, H(0, 0.2f), 0.5f, 0.12f);
  const auto shine = Flat(Rgba{1, 1, 1, 0.16f});
  switch (c.style) {
    case Hair::Short:
    case Hair::Long:
    case Hair::Bun: {
      // Under a cap only short sideburns show below the bill.
      const Sdf cap = HairCap(0.26f, 0.035f);
      // With a cap the hair's lower limit rises from 0.02 to 0.07 above the head's centre; the cap
      // itself starts at 0.2.
      Fill(image, c.hat == Hat::Cap ? Intersect({cap, Above(kHead.y + 0.07f)}) : cap, hair);
      // A ring cut to a narrow height band leaves a short curved gleam on the hair.
      Fill(image, Intersect({Ring(H(-0.05f, 0.02f), 0.36f, 0.03f), Above(kHead.y + 0.3f), Below(kHead.y + 0.42f)}),
           shine);
      break;
    }
    case Hair::Afro:
      // The front curls follow only the upper arc, about 32 to 148 degrees, which keeps them off
      // the eyes, and the ellipse trims their outer bumps.
      Fill(
          image,
          Intersect({Curls(H(0, 0.05f), 0.33f, 0.1f, 0.18f * kPi, 0.82f * kPi, 9), Ellipse(H(0, 0.1f), {0.5f, 0.48f})}),
          hair);
      break;
    case Hair::Curly:
      Fill(image, Curls(H(0, 0.0f), 0.36f, 0.085f, 0.12f * kPi, 0.88f * kPi, 10), hair);
      break;
    case Hair::Sides:
      // Two tufts and a thin line over the crown leave the rest of the head bare.
      for (float side : {-1.0f, 1.0f}) Fill(image, Ellipse(H(side * 0.36f, 0.14f), {0.085f, 0.15f}), hair);
      Fill(image, Intersect({Ring(kHead, kHeadRadii.y - 0.02f, 0.02f), Above(kHead.y + 0.34f)}),
           Flat(Shade(c.hair, 0.95f)));
      break;
  }
}

void DrawFace(Image& image, const Client& c) {
  const Rgba ink = Hex(0x3A2620);
  // Brows are normally the hair colour darkened with ink. The Sides style skips the ink, so light
  // hair keeps light brows.
  const Rgba brow = Shade(c.style == Hair::Sides ? c.hair : Mix(c.hair, ink, 0.3f), 0.9f);
  for (float side : {-1.0f, 1.0f}) {
    // H adds kHead.y back, so the eye ends up at y = 0.14, the same height DrawGlasses uses for
    // its lenses.
    const V2 eye = H(side * kEyeX, kEyeY - kHead.y + 0.02f);
    Fill(image, Ellipse(eye, {0.048f, 0.062f}), Flat(ink));
    // The glint has the same offset in both eyes, as one light would give, while the brows below
    // are mirrored by side.
    Fill(image, Circle(eye + V2{0.016f, 0.022f}, 0.018f), Flat(Rgba{1, 1, 1, 0.95f}));
    Fill(image, Capsule(eye + V2{-side * 0.06f, 0.115f}, eye + V2{side * 0.065f, 0.13f}, 0.019f), Flat(brow));
    Fill(image, Circle(H(side * 0.245f, -0.1f), 0.075f), Flat(Hex(0xF27C7C, 0.3f)));
  }
  if (c.freckles)
    for (float side : {-1.0f, 1.0f})
      for (V2 f : {V2{0.19f, -0.06f}, V2{0.25f, -0.04f}, V2{0.22f, -0.12f}, V2{0.29f, -0.1f}})
        Fill(image, Circle(H(side * f.x, f.y), 0.014f), Flat(Hex(0xB5683A, 0.55f)));
  // The nose: a soft shade below a small light.
  Fill(image, Ellipse(H(0, -0.07f), {0.045f, 0.034f}), Flat(Shade(c.skin, 0.84f)));
  Fill(image, Circle(H(-0.012f, -0.06f), 0.014f), Flat(Rgba{1, 1, 1, 0.3f}));

  const V2 mouth = H(0, -0.2f);
  if (c.openSmile) {
    // The mouth is an ellipse with its top cut flat. A slightly larger copy forms the dark inside
    // and border, then the teeth and the tongue are each clipped to the mouth so that neither can
    // spill over the lip line.
    const Sdf open = Intersect({Ellipse(mouth, {0.14f, 0.11f}), Below(mouth.y + 0.015f)});
    Fill(image, Offset(open, 0.005f), Flat(Hex(0x7E2F2C)));
    Fill(image, Intersect({open, Above(mouth.y - 0.03f)}), Flat(Hex(0xFFFDF8)));
    Fill(image, Intersect({open, Circle(mouth + V2{0, -0.13f}, 0.08f)}), Flat(Hex(0xE9787A)));
  } else {
    const V2 arc = mouth + V2{0, 0.07f};
    const float r = 0.13f, cut = arc.y - 0.05f;
    // Half the chord where the arc is cut, 0.05 below its centre: sqrt(0.0169 - 0.0025) = 0.12.
    // The two small circles sit there and round off the ends of the smile, so this must follow any
    // change to the radius or the cut.
    const float end = std::sqrt(r * r - 0.05f * 0.05f);
    Fill(image,
         Union({Intersect({Ring(arc, r, 0.02f), Below(cut)}), Circle({arc.x - end, cut}, 0.02f),
                Circle({arc.x + end, cut}, 0.02f)}),
         Flat(Hex(0x8A3A33)));
  }
  if (c.moustache) {
    const auto grey = Rounded(c.hair, H(0, -0.12f), 0.15f, 0.12f);
    // The halves mirror each other: x and the tilt both change sign.
    Fill(image, Transform(Ellipse(H(-0.075f, -0.135f), {0.085f, 0.04f}), H(-0.075f, -0.135f), 0.18f), grey);
    Fill(image, Transform(Ellipse(H(0.075f, -0.135f), {0.085f, 0.04f}), H(0.075f, -0.135f), -0.18f), grey);
  }
}

void DrawGlasses(Image& image, const Client& c) {
  if (c.glasses == Glasses::None) return;
  const float y = kEyeY + 0.02f;
  // Frame parts are collected and painted after both lenses, so the pale lens tint never lies over
  // a frame.
  std::vector<Sdf> frames;
  for (float side : {-1.0f, 1.0f}) {
    const V2 eye{side * kEyeX, y};
    const Sdf lens = c.glasses == Glasses::Round ? Circle(eye, 0.1f) : Box(eye, {0.11f, 0.08f}, 0.035f);
    Fill(image, lens, Flat(Rgba{1, 1, 1, 0.22f}));
    frames.push_back(Outline(lens, 0.017f));
    // The arm starts at 0.265, the outer edge of a square lens, and ends just inside the head's
    // edge at 0.39.
    frames.push_back(Capsule({side * (kEyeX + 0.11f), y + 0.02f}, {side * (kHeadRadii.x - 0.01f), y + 0.04f}, 0.015f));
  }
  // The bridge ends at 0.055 on each side, which is where a round lens begins (0.155 - 0.1); a
  // square one begins at 0.045 and overlaps it.
  frames.push_back(Capsule({-0.055f, y + 0.02f}, {0.055f, y + 0.02f}, 0.016f));
  for (const Sdf& f : frames) Fill(image, f, Flat(c.frame));
}

void DrawHat(Image& image, const Client& c) {
  const Rgba color = c.hatColor;
  switch (c.hat) {
    case Hat::None:
      break;
    case Hat::Cap: {
      const float edge = kHead.y + 0.2f;
      Fill(image, Intersect({Ellipse(H(0, 0.06f), {kHeadRadii.x + 0.035f, kHeadRadii.y + 0.04f}), Above(edge)}),
           Rounded(color, H(0, 0.3f), 0.45f, 0.14f));
      // The bill's flat top lies 0.01 above the cap's lower edge, so the two overlap and no hair
      // shows through a seam.
      Fill(image, Intersect({Ellipse({0, edge}, {kHeadRadii.x + 0.13f, 0.1f}), Below(edge + 0.01f)}),
           Flat(Shade(color, 0.78f)));
      Fill(image, Circle(H(0, 0.33f), 0.07f), Flat(Hex(0xFFFFFF, 0.92f)));
      Fill(image, Star(H(0, 0.33f), 0.05f, 0.022f, 5, 0.004f), Flat(color));
      Fill(image, Circle(H(0, kHeadRadii.y + 0.07f), 0.035f), Flat(Shade(color, 0.85f)));
      break;
    }
    case Hat::Beanie: {
      const float band = kHead.y + 0.22f;
      Fill(image, Intersect({Ellipse(H(0, 0.1f), {kHeadRadii.x + 0.04f, kHeadRadii.y + 0.06f}), Above(band)}),
           Rounded(color, H(0, 0.35f), 0.45f, 0.14f));
      Fill(image, Circle(H(0, kHeadRadii.y + 0.18f), 0.1f),
           Rounded(Hex(0xFFF6E8), H(0, kHeadRadii.y + 0.18f), 0.1f, 0.12f));
      // The band reaches from 0.055 below the knitted dome's cut edge to 0.095 above it, which
      // hides the cut.
      const Sdf rib = Box({0, band + 0.02f}, {kHeadRadii.x + 0.06f, 0.075f}, 0.06f);
      Fill(image, rib, Flat(Shade(color, 0.88f)));
      // Eleven grooves, 0.075 apart, run from x = -0.375 to 0.375. They are taller than the band,
      // and the intersection trims them to its rounded outline.
      for (int i = -5; i <= 5; ++i)
        Fill(image, Intersect({rib, Box({static_cast<float>(i) * 0.075f, band + 0.02f}, {0.012f, 0.1f})}),
             Flat(Shade(color, 0.74f)));
      break;
    }
    case Hat::Straw: {
      const float brimY = kHead.y + 0.27f;
      Fill(image, Ellipse({0, brimY}, {0.72f, 0.13f}), [&](V2 p) {
        return Mix(Shade(color, 0.85f), Shade(color, 1.06f), Smoothstep(brimY - 0.13f, brimY + 0.13f, p.y));
      });
      Fill(image, Box({0, brimY + 0.15f}, {0.3f, 0.17f}, 0.12f), Rounded(color, {0, brimY + 0.2f}, 0.4f, 0.12f));
      // The ribbon is slightly wider than the crown and then cut to the crown's box, so its ends
      // follow the hat's sides exactly.
      Fill(image, Intersect({Box({0, brimY + 0.06f}, {0.305f, 0.05f}), Box({0, brimY + 0.15f}, {0.3f, 0.17f}, 0.12f)}),
           Flat(Hex(0x3E8ED0)));
      // A few woven lines on the brim.
      for (float k : {0.7f, 0.86f})
        Fill(image, Intersect({Outline(Ellipse({0, brimY}, {0.72f * k, 0.13f * k}), 0.006f), Below(brimY - 0.02f)}),
             Flat(Shade(color, 0.82f)));
      break;
    }
  }
}

void DrawRim(Image& image, const Client& c) {
  Fill(image, Ring({0, 0}, 0.925f, 0.022f), Flat(Rgba{1, 1, 1, 0.95f}));
  // The circle is drawn inward by the line's width, so the clip at kCard doesn't shave the dark
  // edge.
  Fill(image, Outline(Circle({0, 0}, kCard - 0.014f), 0.014f), Flat(Shade(c.card, 0.72f)));
}

// Everything outside the card is clear: the alpha falls off with the card's coverage.
void ClipToCard(Image& image) {
  const float px = image.PixelSize();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const float c = Coverage(Length(image.Point(x, y)) - kCard, px);
      Rgba& p = image.At(x, y);
      p.a *= c;
      // A fully clear pixel is reset as a whole, so no leftover colour stays behind a zero alpha.
      if (p.a <= 0.0f) p = {};
    }
}

// The order is the layering: long hair falls over the shirt but behind the neck, the fringe covers
// the forehead, glasses lie over the fringe and the hat over both. Clipping must come last,
// because the shirt and other shapes run past the card.
Image Portrait(const Client& c) {
  Image image(kClientPortraitSize, kClientPortraitSize);
  DrawCard(image, c);
  DrawShirt(image, c);
  DrawBackHair(image, c);
  DrawNeck(image, c);
  DrawHead(image, c);
  DrawFace(image, c);
  DrawFrontHair(image, c);
  DrawGlasses(image, c);
  DrawHat(image, c);
  DrawRim(image, c);
  ClipToCard(image);
  return image;
}

std::vector<Client> Clients() {
  // The entries below use indexes 0 to 7, so kClientPortraits must be at least 8; a larger value
  // would add clients with only default values until they are described here.
  std::vector<Client> all(kClientPortraits);
  all[0] = {Hex(0xFFE08A), Hex(0xF4CDAE), Hex(0x7A4A2A), Hex(0x4A90D9), Hair::Short};
  all[0].openSmile = true;
  all[1] = {Hex(0xB5E8CF), Hex(0xC68C63), Hex(0x2B2321), Hex(0xE85D5D), Hair::Long};
  all[1].glasses = Glasses::Round;
  all[1].frame = Hex(0x7A2E2A);
  all[2] = {Hex(0xFFC8A2), Hex(0x7B4A30), Hex(0x221B19), Hex(0x5BBF6A), Hair::Afro};
  all[2].openSmile = true;
  all[2].earrings = true;
  all[3] = {Hex(0xA8D6F5), Hex(0xF8DCC8), Hex(0xC8642B), Hex(0x9B6FD1), Hair::Bun};
  all[3].freckles = true;
  all[4] = {Hex(0xD9C8F2), Hex(0xE3B391), Hex(0xC4C0BB), Hex(0x9A6A46), Hair::Sides};
  all[4].glasses = Glasses::Square;
  all[4].frame = Hex(0xB8862B);
  all[4].neck = Neck::Collar;
  all[4].moustache = true;
  all[5] = {Hex(0x9EDFD8), Hex(0x5F3B27), Hex(0x1E1917), Hex(0xF6C343), Hair::Short};
  all[5].hat = Hat::Cap;
  all[5].hatColor = Hex(0xE14B4B);
  all[5].openSmile = true;
  all[6] = {Hex(0xFFC3D7), Hex(0xF1C6A3), Hex(0xE8C26A), Hex(0xF28C38), Hair::Long};
  all[6].hat = Hat::Beanie;
  all[6].hatColor = Hex(0x3FB3A3);
  all[7] = {Hex(0xCFE8A6), Hex(0xA86B47), Hex(0x3F281D), Hex(0x2FA9A0), Hair::Curly};
  all[7].hat = Hat::Straw;
  all[7].hatColor = Hex(0xEFCB7E);
  all[7].glasses = Glasses::Square;
  all[7].frame = Hex(0x2B2321);
  all[7].neck = Neck::Collar;
  all[7].openSmile = true;
  return all;
}

}  // namespace

// Stops at the first picture that can't be written and returns false, leaving those already
// written in place. The number in each file name is the client's index in Clients(), so reordering
// that table changes which face a name shows.
bool WriteClientContent(const std::filesystem::path& root) {
  const std::vector<Client> clients = Clients();
  for (std::size_t i = 0; i < clients.size(); ++i)
    if (!Portrait(clients[i]).WritePng(root / "Clients" / ("client_" + std::to_string(i) + ".png"))) return false;
  return true;
}

}  // namespace contentgen
