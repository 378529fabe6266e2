#pragma once
// The three kinds of tools. Each model tool names its kind, which stands in
// for a test of its class: the catalogue picks the selection and the list of
// a model class by it.

#include <string_view>

enum class ToolKind { Carve = 0, Cut = 1, Paint = 2 };

// "Carve", "Cut", "Paint".
std::string_view ToolKindName(ToolKind kind);
