#pragma once
// The three stage tools as a level template places them: each tool object
// with its effects and emit ranges; the poses are written by the level and
// the visible model comes from the catalogue when the tool starts.
//
// Tool space: the origin is where the tool works on the wood.

#include "engine/core/Transform.h"
#include "workpiece/tools/ToolCarve.h"
#include "workpiece/tools/ToolCut.h"
#include "workpiece/tools/ToolPaint.h"

// Wood chips (fxNormal) and golden chips (fxSpecial), 3 to 6 a step.
ToolCarve* BuildToolCarve(engine::Transform* parent);
// A turning root (rot) that holds the model, the beam along the cut and the
// sawdust at the bit.
ToolCut* BuildToolCut(engine::Transform* parent);
// Paint drops thrown down onto the wood, 4 to 8 a step.
ToolPaint* BuildToolPaint(engine::Transform* parent);
