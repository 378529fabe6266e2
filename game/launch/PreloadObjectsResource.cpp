/*
 * Turns the asset's list of names into objects in two stages. ReadAsset resolves each name to a
 * build function through the table of shipped templates while the asset loads, so an unknown name
 * fails there. The hook then only loads the asset and runs the stored functions in list order,
 * with no lookup left to do.
 */
#include "game/launch/PreloadObjectsResource.h"

#include <array>
#include <utility>

#include "engine/math/Color.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "foundation/logging/SuperLog.h"
#include "foundation/text/TextFormat.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundManagerTemplate.h"

namespace TarsinExtra {
namespace {

struct ShippedTemplate {
  std::string_view name;
  engine::GameObject* (*build)(engine::Transform* parent);
};

engine::GameObject* MakeSoundManager(engine::Transform* parent) { return BuildSoundManager(parent)->gameObject(); }

// A new row here is enough to make a name loadable, as both the lookup and the error text walk
// this table; the array's size has to grow with it.
constexpr std::array<ShippedTemplate, 1> kShipped{{{"SoundManager", &MakeSoundManager}}};

std::string ShippedNames() {
  std::string names;
  // Appended piece by piece: a temporary string put in front of another trips
  // GCC 12's -Wrestrict at -O3 (a false positive in libstdc++).
  for (const ShippedTemplate& shipped : kShipped) {
    if (!names.empty()) names += ", ";
    names += '"';
    names += shipped.name;
    names += '"';
  }
  return names;
}

}  // namespace

ObjectTemplate<engine::GameObject> PreloadObjectsResource::FindShippedTemplate(std::string_view name) {
  for (const ShippedTemplate& shipped : kShipped)
    if (shipped.name == name) return shipped.build;
  return {};
}

void PreloadObjectsResource::OnAfterSceneLoadRuntimeMethod() {
  const auto* resource = engine::Resources::Load<PreloadObjectsResource>(AssetName);
  if (!resource || resource->preloadObjects.empty()) return;
  SuperLog::Log(TextFormat::Format("Preloading {0} objects", resource->preloadObjects.size()), nullptr, "Core",
                engine::Color::magenta);
  for (const Entry& entry : resource->preloadObjects) ObjectUtils::InstantiatePrefab(entry.build);
}

void ReadAsset(engine::JsonReader& in, PreloadObjectsResource& out) {
  in.Optional("isOn", out.isOn);
  if (!in.Has("preloadObjects")) return;
  engine::JsonReader list = in.Member("preloadObjects");
  // Checked before any entry is built: 32 names pass, 33 fail with both numbers in the message.
  if (list.ArraySize() > PreloadObjectsResource::MaxObjects)
    list.Fail("lists " + std::to_string(list.ArraySize()) + " objects, more than the limit of " +
              std::to_string(PreloadObjectsResource::MaxObjects));
  // A list that is present replaces what was there, while an absent one has returned above and
  // left it alone. Duplicates are kept, so a name listed twice is made twice.
  out.preloadObjects.clear();
  for (std::size_t i = 0; i < list.ArraySize(); ++i) {
    engine::JsonReader element = list.Element(i);
    PreloadObjectsResource::Entry entry;
    element.Read(entry.name);
    entry.build = PreloadObjectsResource::FindShippedTemplate(entry.name);
    if (!entry.build)
      element.Fail("names no preloadable object: \"" + entry.name + "\" (known: " + ShippedNames() + ")");
    out.preloadObjects.push_back(std::move(entry));
  }
}

}  // namespace TarsinExtra
