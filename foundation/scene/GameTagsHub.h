#pragma once
// GameTagsHub: the registry of tag lists by tag-type name, asked by the tag
// selector of the authoring tools.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace TarsinExtra {

struct TagList {
  std::vector<std::string> tags;
};

}  // namespace TarsinExtra

class GameTagsHub {
 public:
  // A getter may answer null (no list).
  using Getter = std::function<const TarsinExtra::TagList*()>;

  // The registered getters by tag-type name.
  static std::map<std::string, Getter>& Getters();

  // The tags of the list the getter of `type` returns; empty when there is
  // no getter, it answers null, or its list has no tags.
  static std::vector<std::string> GetAllTags(const std::string& type);

  static void ResetForTests() { Getters().clear(); }
};
