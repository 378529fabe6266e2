#pragma once
// Tag selectors: a set of tags of one tag family and how it matches
// another set. The selector's set is the left one, L; the other, R:
//   Any           they share a tag
//   LeftBroader   every tag of L is in R
//   LeftNarrower  every tag of R is in L
//   Equal         both
// A selector without tags, or a missing right set, matches nothing.
// TagsSelectorAdvanced holds groups of tags, each stored as one entry
// joined by SEP_STR, and matches when any group does.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/scene/GameTagsHub.h"

namespace TarsinExtra {

class TagsSelector {
 public:
  enum class MatchType { Any = 0, LeftBroader = 1, LeftNarrower = 2, Equal = 3 };

  explicit TagsSelector(std::string tagType = {}) : type(std::move(tagType)) {}
  virtual ~TagsSelector() = default;

  std::string type;
  std::vector<std::string> tags;

  bool HasTag(const std::string& tag) const;
  virtual bool MatchTags(const std::vector<std::string>* other, MatchType match) const;

  static bool Match(const std::vector<std::string>& left, const std::vector<std::string>* right, MatchType match);
  static std::vector<std::string> GetAllTags(const std::string& tagType) { return GameTagsHub::GetAllTags(tagType); }
  static std::map<std::string, GameTagsHub::Getter>& Getters() { return GameTagsHub::Getters(); }
};

class TagsSelectorAdvanced : public TagsSelector {
 public:
  static constexpr std::string_view SEP_STR = "$#;#$";

  using TagsSelector::TagsSelector;

  bool MatchTags(const std::vector<std::string>* other, MatchType match) const override;
  // "*" for an empty group, else its tags joined by ", ".
  static std::string RepresentTagsGroup(const std::string& group);

  // Every entry split at the separator, empty pieces dropped.
  std::vector<std::vector<std::string>> AllTagsGroups() const;
  void SetAllTagsGroups(const std::vector<std::vector<std::string>>& groups);
};

}  // namespace TarsinExtra
