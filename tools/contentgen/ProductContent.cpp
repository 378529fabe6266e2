/*
 * Describes twelve products as signed distance shapes and renders each into a folder of PNGs.
 * Every product function returns an area, layers with one colour each, and optional marks; layer 0
 * is the area itself, and later layers are clipped to it when drawn, so they may overshoot.
 * WriteProductContent hands each product to its own thread, where WriteProduct saves the masks,
 * then the line overlay, then a coloured icon made from an enlarged copy. The colours are used
 * only for the icon, which indexes them in step with the layers.
 */
#include "tools/contentgen/ProductContent.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <string>

namespace contentgen {

namespace {

constexpr int kMaskSize = 512;
constexpr int kIconSize = 128;
// Products keep within about 0.58 of the centre; the icon enlarges them to its edge.
constexpr float kIconZoom = 1.6f;
constexpr float kPi = 3.14159265358979f;

// Mirror of a shape about the vertical axis, unioned with it.
Sdf Mirrored(const Sdf& half) {
  // The shape is captured by value because the returned function outlives the argument. Only one
  // side needs describing: a point at x = 0.3 also tests the half at x = -0.3, and the smaller
  // distance wins.
  return [half](V2 p) { return std::min(half(p), half({-p.x, p.y})); };
}

ProductArt Heart() {
  // The box is turned by 45 degrees to form the lower tip. The circles sit 0.3 * cos 45° = 0.212
  // beside and above its centre (-0.08 + 0.212 = 0.132), the middle of its upper sides, and their
  // radius matches its 0.3 extent, so the lobes run into the sides without a step. Change these
  // numbers together.
  const Sdf area = Union({Box({0, -0.08f}, {0.3f, 0.3f}, 0.03f, kPi / 4), Circle({-0.212f, 0.132f}, 0.3f),
                          Circle({0.212f, 0.132f}, 0.3f)});
  // The outline straddles the edge; after clipping to the area only its inner half is left, a rim
  // about 0.045 deep.
  return {"heart", false, area, {area, Outline(area, 0.045f)}, {{0.92f, 0.18f, 0.30f, 1}, {1.0f, 0.62f, 0.72f, 1}}, {}};
}

ProductArt StarProduct() {
  const Sdf area = Star({0, -0.03f}, 0.57f, 0.25f, 5, 0.035f);
  const Sdf inner = Star({0, -0.03f}, 0.3f, 0.14f, 5, 0.02f);
  // One dot for each arm, 0.35 to 0.39 from the star's centre at (0, -0.03), which puts them
  // between the tips of the inner star (0.3) and the outer one (0.57).
  const Sdf dots = Union({Circle({0, 0.36f}, 0.04f), Circle({0.33f, 0.08f}, 0.04f), Circle({-0.33f, 0.08f}, 0.04f),
                          Circle({0.2f, -0.32f}, 0.04f), Circle({-0.2f, -0.32f}, 0.04f)});
  return {"star",
          false,
          area,
          {area, inner, dots},
          {{1.0f, 0.80f, 0.15f, 1}, {1.0f, 0.55f, 0.10f, 1}, {0.98f, 0.97f, 0.88f, 1}},
          {}};
}

ProductArt Fish() {
  const Sdf body = Ellipse({0.08f, 0}, {0.36f, 0.25f});
  const Sdf tail = Polygon({{-0.18f, 0}, {-0.5f, 0.25f}, {-0.43f, 0}, {-0.5f, -0.25f}}, 0.03f);
  const Sdf fin = Polygon({{-0.04f, 0.18f}, {0.1f, 0.35f}, {0.2f, 0.2f}}, 0.02f);
  const Sdf area = Union({SmoothUnion(body, tail, 0.06f), fin});
  // The stripes are far taller than the body and count on the clip to the area to follow its
  // outline.
  const Sdf stripes = Union({Box({-0.04f, 0}, {0.04f, 0.4f}), Box({0.14f, 0}, {0.04f, 0.4f})});
  // The lower fin is missing from the area, so it only recolours the body: its tip at y = -0.3
  // passes the belly at about -0.25 and is cut off there.
  const Sdf fins = Union({tail, fin, Polygon({{0.0f, -0.12f}, {0.14f, -0.3f}, {0.18f, -0.12f}}, 0.02f)});
  return {"fish",
          false,
          area,
          {area, stripes, fins},
          {{1.0f, 0.55f, 0.20f, 1}, {0.98f, 0.96f, 0.90f, 1}, {0.20f, 0.52f, 0.88f, 1}},
          Circle({0.3f, 0.06f}, 0.04f)};
}

ProductArt Mushroom() {
  const Sdf cap = Offset(Intersect({Ellipse({0, 0.08f}, {0.49f, 0.39f}), HalfPlane({0, 0.05f}, {0, -1})}), 0.03f);
  // The stem ends at -0.24 + 0.28 = 0.04. It meets the cap only because the offset above lowers
  // the cap's flat underside from 0.05 to 0.02; without that overlap the area would fall into two
  // pieces.
  const Sdf stem = Box({0, -0.24f}, {0.16f, 0.28f}, 0.07f);
  const Sdf area = Union({cap, stem});
  const Sdf dots = Union({Circle({-0.26f, 0.2f}, 0.08f), Circle({0.04f, 0.34f}, 0.07f), Circle({0.27f, 0.17f}, 0.08f),
                          Circle({-0.02f, 0.13f}, 0.05f)});
  return {"mushroom",
          false,
          area,
          {area, cap, dots},
          {{0.98f, 0.90f, 0.76f, 1}, {0.90f, 0.20f, 0.18f, 1}, {1.0f, 1.0f, 0.97f, 1}},
          {}};
}

ProductArt Leaf() {
  // Two circles overlap in a lens with pointed ends: half its height is 0.56 - 0.3 = 0.26, half
  // its length sqrt(0.56² - 0.3²), about 0.47. It therefore starts near x = -0.42, and the stem's
  // inner end at -0.36 lies within it.
  const Sdf blade = Intersect({Circle({0.05f, -0.3f}, 0.56f), Circle({0.05f, 0.3f}, 0.56f)});
  const Sdf stem = Capsule({-0.36f, 0}, {-0.54f, -0.05f}, 0.03f);
  const Sdf veins = Union({Capsule({-0.42f, 0}, {0.44f, 0}, 0.018f), Capsule({-0.12f, 0}, {0.06f, 0.17f}, 0.014f),
                           Capsule({-0.12f, 0}, {0.06f, -0.17f}, 0.014f), Capsule({0.12f, 0}, {0.27f, 0.13f}, 0.012f),
                           Capsule({0.12f, 0}, {0.27f, -0.13f}, 0.012f)});
  const float turn = 0.6f;
  // Blade, stem and veins are laid out horizontally; the veins need the same turn about the same
  // point to stay on the blade.
  const Sdf area = Transform(Union({blade, stem}), {0, 0}, turn);
  return {
      "leaf", false, area, {area, Transform(veins, {0, 0}, turn)}, {{0.36f, 0.72f, 0.30f, 1}, {0.72f, 0.90f, 0.45f, 1}},
      {}};
}

ProductArt Cat() {
  const Sdf head = Ellipse({0, -0.1f}, {0.44f, 0.36f});
  const Sdf ear = Polygon({{-0.42f, 0.0f}, {-0.36f, 0.48f}, {-0.06f, 0.2f}}, 0.03f);
  const Sdf area = SmoothUnion(head, Mirrored(ear), 0.04f);
  const Sdf innerEar = Polygon({{-0.34f, 0.1f}, {-0.32f, 0.38f}, {-0.16f, 0.2f}}, 0.015f);
  const Sdf muzzle = Union({Ellipse({-0.08f, -0.27f}, {0.11f, 0.08f}), Ellipse({0.08f, -0.27f}, {0.11f, 0.08f})});
  const Sdf light = Union({Mirrored(innerEar), muzzle});
  const Sdf band = Outline(area, 0.035f);
  // Eyes and nose are marks, not a layer: they get no mask of their own and appear only as dark
  // shapes in the overlay and the icon.
  const Sdf eyes = Mirrored(Ellipse({-0.16f, -0.04f}, {0.05f, 0.075f}));
  const Sdf nose = Polygon({{-0.05f, -0.17f}, {0.05f, -0.17f}, {0, -0.22f}}, 0.01f);
  return {"cat",
          false,
          area,
          {area, light, band},
          {{0.96f, 0.62f, 0.26f, 1}, {1.0f, 0.86f, 0.80f, 1}, {0.78f, 0.40f, 0.14f, 1}},
          Union({eyes, nose})};
}

ProductArt Crown() {
  const Sdf body = Polygon(
      {{-0.46f, -0.22f}, {-0.46f, 0.27f}, {-0.23f, 0.04f}, {0, 0.36f}, {0.23f, 0.04f}, {0.46f, 0.27f}, {0.46f, -0.22f}},
      0.03f);
  const Sdf band = Box({0, -0.3f}, {0.48f, 0.1f}, 0.03f);
  const Sdf balls = Union({Circle({-0.45f, 0.31f}, 0.06f), Circle({0, 0.41f}, 0.06f), Circle({0.45f, 0.31f}, 0.06f)});
  const Sdf area = Union({body, band, balls});
  // The balls belong to the area and are listed again here, so they take the gems' colour instead
  // of the crown's.
  const Sdf gems =
      Union({Circle({-0.26f, -0.3f}, 0.05f), Circle({0, -0.3f}, 0.06f), Circle({0.26f, -0.3f}, 0.05f), balls});
  return {"crown",
          false,
          area,
          {area, band, gems},
          {{1.0f, 0.80f, 0.22f, 1}, {0.94f, 0.58f, 0.12f, 1}, {0.86f, 0.16f, 0.32f, 1}},
          {}};
}

ProductArt Butterfly() {
  const Sdf wings =
      Mirrored(Union({Ellipse({-0.25f, 0.16f}, {0.25f, 0.2f}), Ellipse({-0.19f, -0.2f}, {0.17f, 0.15f})}));
  const Sdf body = Capsule({0, -0.36f}, {0, 0.26f}, 0.055f);
  const Sdf antennae = Mirrored(Union({Capsule({0, 0.24f}, {-0.16f, 0.45f}, 0.02f), Circle({-0.16f, 0.45f}, 0.035f)}));
  // The rounded join fills the narrow notches between the antennae and the
  // wings, which would otherwise close to pixels touching corner to corner.
  const Sdf area = SmoothUnion(wings, Union({body, antennae}), 0.05f);
  const Sdf spots = Mirrored(Union({Circle({-0.3f, 0.2f}, 0.08f), Circle({-0.2f, -0.22f}, 0.06f)}));
  // The trim comes last in the layers, so in the icon body and antennae are painted over the wings
  // and spots.
  const Sdf trim = Union({Outline(area, 0.03f), body, antennae});
  return {"butterfly",
          false,
          area,
          {area, spots, trim},
          {{0.62f, 0.38f, 0.92f, 1}, {1.0f, 0.86f, 0.25f, 1}, {0.32f, 0.16f, 0.48f, 1}},
          {}};
}

ProductArt House() {
  const Sdf walls = Box({0, -0.22f}, {0.34f, 0.3f}, 0.02f);
  const Sdf roof = Polygon({{-0.48f, 0.04f}, {0, 0.46f}, {0.48f, 0.04f}}, 0.03f);
  // The chimney's foot at 0.3 - 0.14 = 0.16 is below the roof slope even at its outer side, x =
  // 0.3, where the slope is at about 0.2, so no gap opens beneath it.
  const Sdf chimney = Box({0.24f, 0.3f}, {0.06f, 0.14f}, 0.02f);
  const Sdf area = Union({walls, roof, chimney});
  // The door's lower edge, -0.36 - 0.16 = -0.52, is also that of the walls. The thin bars in the
  // marks repeat the windows' centres and height, so move both together.
  const Sdf openings = Union({Box({0, -0.36f}, {0.08f, 0.16f}, 0.03f), Box({-0.19f, -0.12f}, {0.08f, 0.08f}, 0.02f),
                              Box({0.19f, -0.12f}, {0.08f, 0.08f}, 0.02f)});
  return {"house",
          false,
          area,
          {area, openings, Union({roof, chimney})},
          {{0.98f, 0.86f, 0.62f, 1}, {0.36f, 0.62f, 0.92f, 1}, {0.86f, 0.30f, 0.24f, 1}},
          Union({Box({-0.19f, -0.12f}, {0.006f, 0.08f}), Box({0.19f, -0.12f}, {0.006f, 0.08f})})};
}

ProductArt Guitar() {
  const Sdf body = SmoothUnion(Circle({0, -0.2f}, 0.24f), Circle({0, 0.06f}, 0.18f), 0.08f);
  const Sdf neck = Box({0, 0.36f}, {0.045f, 0.2f}, 0.01f);
  const Sdf head = Box({0, 0.6f}, {0.075f, 0.08f}, 0.03f);
  const V2 pivot{0, 0.1f};
  const float turn = -0.6f, scale = 0.85f;
  // The guitar is modelled upright, and every part has to pass through here to stay aligned. The
  // shift brings the pivot to the origin, so the head's end, 0.58 above the pivot, lands 0.58 *
  // 0.85 = 0.49 from the centre.
  auto place = [&](const Sdf& s) { return Translate(Transform(s, pivot, turn, scale), {0, -0.1f}); };
  const Sdf area = place(Union({body, neck, head}));
  const Sdf details = place(Union({Ring({0, 0.02f}, 0.07f, 0.02f), Box({0, -0.24f}, {0.1f, 0.03f}, 0.01f)}));
  const Sdf strings = place(Union(
      {Box({-0.02f, 0.2f}, {0.004f, 0.44f}), Box({0.0f, 0.2f}, {0.004f, 0.44f}), Box({0.02f, 0.2f}, {0.004f, 0.44f})}));
  return {"guitar",
          false,
          area,
          {area, details, place(Union({neck, head}))},
          {{0.84f, 0.48f, 0.20f, 1}, {0.30f, 0.18f, 0.10f, 1}, {0.40f, 0.24f, 0.12f, 1}},
          strings};
}

ProductArt Dragon() {
  const Sdf skull = Ellipse({-0.12f, 0.04f}, {0.3f, 0.26f});
  const Sdf snout = Box({0.2f, -0.04f}, {0.24f, 0.13f}, 0.1f);
  const Sdf jaw = Box({0.12f, -0.18f}, {0.22f, 0.07f}, 0.06f);
  const Sdf neck = Box({-0.22f, -0.3f}, {0.16f, 0.2f}, 0.08f, 0.3f);
  const Sdf horns = Union({Polygon({{-0.3f, 0.18f}, {-0.48f, 0.43f}, {-0.17f, 0.25f}}, 0.02f),
                           Polygon({{-0.12f, 0.25f}, {-0.24f, 0.5f}, {-0.01f, 0.27f}}, 0.02f)});
  const Sdf spikes = Union({Polygon({{-0.38f, 0.04f}, {-0.52f, 0.06f}, {-0.41f, -0.06f}}, 0.015f),
                            Polygon({{-0.37f, -0.14f}, {-0.5f, -0.16f}, {-0.37f, -0.25f}}, 0.015f)});
  const Sdf head = SmoothUnion(SmoothUnion(SmoothUnion(skull, snout, 0.06f), jaw, 0.05f), neck, 0.06f);
  const Sdf area = Union({head, horns, spikes});
  // The belly is the part of the head below y = -0.13 and right of x = -0.05. The circle added to
  // it is the eye, whose pupil in the marks has the same centre.
  const Sdf belly = Union({Intersect({head, HalfPlane({0, -0.13f}, {0, 1}), HalfPlane({-0.05f, 0}, {-1, 0})}),
                           Circle({0.0f, 0.08f}, 0.06f)});
  const Sdf marks = Union(
      {Circle({0.0f, 0.08f}, 0.025f), Circle({0.38f, 0.02f}, 0.02f), Capsule({0.0f, -0.12f}, {0.36f, -0.12f}, 0.008f)});
  return {"dragon",
          true,
          area,
          {area, belly, Union({horns, spikes})},
          {{0.30f, 0.70f, 0.42f, 1}, {0.88f, 0.92f, 0.52f, 1}, {0.98f, 0.90f, 0.74f, 1}},
          marks};
}

ProductArt Trophy() {
  const Sdf bowl = Offset(Intersect({Circle({0, 0.2f}, 0.31f), HalfPlane({0, 0.42f}, {0, 1})}), 0.03f);
  // The half plane keeps the part of the ring left of x = -0.24, so the handle does not show as a
  // ring across the bowl; mirroring supplies the other one.
  const Sdf handle = Intersect({Ring({-0.33f, 0.24f}, 0.11f, 0.035f), HalfPlane({-0.24f, 0}, {1, 0})});
  const Sdf stem = Box({0, -0.22f}, {0.05f, 0.13f});
  const Sdf knot = Ellipse({0, -0.1f}, {0.09f, 0.05f});
  const Sdf plinth = Box({0, -0.32f}, {0.14f, 0.04f}, 0.02f);
  const Sdf base = Box({0, -0.42f}, {0.24f, 0.08f}, 0.03f);
  const Sdf area = Union({bowl, Mirrored(handle), stem, knot, plinth, base});
  const Sdf emblem = Union({Star({0, 0.17f}, 0.14f, 0.065f, 5, 0.01f), Box({0, 0.38f}, {0.3f, 0.025f})});
  return {"trophy",
          true,
          area,
          {area, emblem, Union({plinth, base})},
          {{1.0f, 0.80f, 0.26f, 1}, {0.94f, 0.52f, 0.12f, 1}, {0.46f, 0.26f, 0.12f, 1}},
          {}};
}

const Rgba kLine{0.24f, 0.14f, 0.08f, 1};

// Thin dark outlines of the product and of its layers, the product's marks,
// and a soft highlight inside its upper-left rim. lineWidth is the half
// width of the main outline in picture units.
void DrawOverlay(Image& image, const ProductArt& art, float lineWidth) {
  // Cutting a copy moved right and down out of the inset shape leaves a crescent along its upper
  // left. At a line width of 0.006 the inset is 0.015 and the move 0.036 each way.
  const Sdf inset = Offset(art.area, -2.5f * lineWidth);
  const float shift = 6.0f * lineWidth;
  image.Draw(Subtract(inset, Translate(inset, {shift, -shift})), {1, 1, 1, 0.45f});
  // Layer 0 is skipped because its edge is the main outline, drawn last so that it covers the ends
  // of the thinner lines.
  for (std::size_t i = 1; i < art.layers.size(); ++i)
    image.Draw(Intersect({Outline(art.layers[i], lineWidth * 0.6f), art.area}), {kLine.r, kLine.g, kLine.b, 0.6f});
  if (art.marks) image.Draw(Intersect({art.marks, art.area}), {kLine.r, kLine.g, kLine.b, 0.9f});
  image.Draw(Outline(art.area, lineWidth), {kLine.r, kLine.g, kLine.b, 0.95f});
}

// Scales the shapes about the centre but no line widths, which the caller passes separately. A
// product reaching 0.58 grows to 0.58 * 1.6 = 0.93, still inside the picture's edge at 1.
ProductArt Zoomed(const ProductArt& art, float zoom) {
  ProductArt out = art;
  out.area = Transform(art.area, {0, 0}, 0, zoom);
  for (Sdf& layer : out.layers) layer = Transform(layer, {0, 0}, 0, zoom);
  // Empty marks stay empty, so the test in DrawOverlay still skips them.
  if (art.marks) out.marks = Transform(art.marks, {0, 0}, 0, zoom);
  return out;
}

// White with alpha = coverage: masks are read by their alpha.
bool WriteMask(const std::filesystem::path& path, const Sdf& shape) {
  Image image(kMaskSize, kMaskSize, {1, 1, 1, 0});
  image.Draw(shape, {1, 1, 1, 1});
  return image.WritePng(path);
}

bool WriteProduct(const std::filesystem::path& root, const ProductArt& art) {
  const std::filesystem::path dir = root / "Products" / art.id;
  if (!WriteMask(dir / "area.png", art.area)) return false;
  for (std::size_t i = 0; i < art.layers.size(); ++i) {
    // For the first layer decal_0.png holds the same picture as area.png.
    const Sdf layer = i == 0 ? art.area : Intersect({art.layers[i], art.area});
    if (!WriteMask(dir / ("decal_" + std::to_string(i) + ".png"), layer)) return false;
  }
  // The transparent background carries the line colour, so a filtered texture does not blend the
  // lines' edges towards another colour.
  Image overlay(kMaskSize, kMaskSize, {kLine.r, kLine.g, kLine.b, 0});
  DrawOverlay(overlay, art, 0.006f);
  if (!overlay.WritePng(dir / "overlay.png")) return false;

  // The icon shows the product filling its square.
  const ProductArt zoomed = Zoomed(art, kIconZoom);
  Image icon(kIconSize, kIconSize, {1, 1, 1, 0});
  for (std::size_t i = 0; i < zoomed.layers.size(); ++i)
    icon.Draw(i == 0 ? zoomed.area : Intersect({zoomed.layers[i], zoomed.area}), zoomed.colors[i]);
  // Line widths are in picture units: 0.02 is 1.28 pixels on the 128-pixel icon, close to the 1.5
  // pixels that 0.006 gives on the 512-pixel overlay.
  DrawOverlay(icon, zoomed, 0.02f);
  return icon.WritePng(dir / "icon.png");
}

}  // namespace

std::vector<ProductArt> Products() {
  return {Heart(), StarProduct(), Fish(),  Mushroom(), Leaf(),   Cat(),
          Crown(), Butterfly(),   House(), Guitar(),   Dragon(), Trophy()};
}

bool WriteProductContent(const std::filesystem::path& root) {
  // One thread per product: each writes its own files from its own shapes,
  // so the bytes do not depend on the order the threads run in.
  const std::vector<ProductArt> products = Products();
  // The tasks refer to root and to elements of products, so both must outlive them. Declared after
  // products, the futures are destroyed first, and those from std::async wait for their thread.
  std::vector<std::future<bool>> done;
  for (const ProductArt& art : products)
    done.push_back(std::async(std::launch::async, [&root, &art] { return WriteProduct(root, art); }));
  bool ok = true;
  // get() stands on the left so that it runs for every product, even after a failure; swapped, &&
  // would skip the remaining calls and any exception held in them.
  for (std::future<bool>& result : done) ok = result.get() && ok;
  return ok;
}

}  // namespace contentgen
