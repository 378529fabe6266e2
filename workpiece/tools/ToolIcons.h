#pragma once
// Shop icons of the shipped tools, drawn in code: a side view of each tool
// in its own colours on a round cream badge, anti-aliased from distance
// fields. They are generated when the catalogue loads, not stored as files.
//
// Canvas units: the icon is the unit square, x to the right, y up.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

struct ShippedModelTool;

class ToolIconCanvas {
 public:
  static constexpr int Size = 128;

  ToolIconCanvas();

  void Circle(engine::Vector2 centre, float radius, engine::Color color);
  // A stroke of the given radius from a to b with round ends.
  void Capsule(engine::Vector2 a, engine::Vector2 b, float radius, engine::Color color);
  // A box by centre and half size, turned by degrees, corners rounded by `round`.
  void Box(engine::Vector2 centre, engine::Vector2 halfSize, float degrees, engine::Color color, float round = 0);
  // A simple polygon, either winding.
  void Polygon(std::span<const engine::Vector2> points, engine::Color color);

  engine::Color Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * Size + x)]; }
  std::unique_ptr<engine::Texture2D> ToTexture(const std::string& name) const;

 private:
  // Blends color over every pixel by the coverage of the shape whose signed
  // distance (negative inside, canvas units) the function gives.
  void Fill(const std::function<float(engine::Vector2)>& distance, engine::Color color);

  std::vector<engine::Color> pixels_;
};

// The icon of a shipped tool, named "<model name> Icon".
std::unique_ptr<engine::Texture2D> MakeToolIcon(const ShippedModelTool& model);

void PaintIconCarvePen(ToolIconCanvas& canvas);
void PaintIconCarveGrinder(ToolIconCanvas& canvas);
void PaintIconCarveStraight(ToolIconCanvas& canvas);
void PaintIconCutDrill(ToolIconCanvas& canvas);
void PaintIconCutJigsaw(ToolIconCanvas& canvas);
void PaintIconCutRouter(ToolIconCanvas& canvas);
void PaintIconPaintSpray(ToolIconCanvas& canvas);
void PaintIconPaintBrush(ToolIconCanvas& canvas);
void PaintIconPaintRoller(ToolIconCanvas& canvas);
