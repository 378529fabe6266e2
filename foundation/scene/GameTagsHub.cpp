/*
 * Holds the getters in a function-local static map, built on first use, so registration during
 * static initialisation finds it ready. Lookups return a copy of the tags.
 */
#include "foundation/scene/GameTagsHub.h"

std::map<std::string, GameTagsHub::Getter>& GameTagsHub::Getters() {
  static std::map<std::string, Getter> getters;
  return getters;
}

std::vector<std::string> GameTagsHub::GetAllTags(const std::string& type) {
  const auto it = Getters().find(type);
  if (it == Getters().end() || !it->second) return {};
  const TarsinExtra::TagList* list = it->second();
  return list ? list->tags : std::vector<std::string>{};
}
