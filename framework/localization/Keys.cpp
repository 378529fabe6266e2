/*
 * Loads the key list and searches it from front to back for an exact, case-sensitive match.
 */
#include "framework/localization/Keys.h"

#include <algorithm>

#include "engine/resources/Resources.h"

const Keys* Keys::Load() { return engine::Resources::Load<Keys>("Localization/Keys"); }

bool Keys::Contains(std::string_view key) const { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

void ReadAsset(engine::JsonReader& in, Keys& out) { in.Field("keys", out.keys); }
