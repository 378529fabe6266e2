/*
 * Maps each tool kind to fixed text; other values give "Unknown".
 */
#include "workpiece/tools/ToolKind.h"

std::string_view ToolKindName(ToolKind kind) {
  switch (kind) {
    case ToolKind::Carve: return "Carve";
    case ToolKind::Cut: return "Cut";
    case ToolKind::Paint: return "Paint";
  }
  return "Unknown";
}
