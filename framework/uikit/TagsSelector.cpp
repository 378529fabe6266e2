/*
 * Compares sets of tags as whole strings by linear search, so order and duplicates do not count.
 * The plain selector matches its tags as one set; the advanced one splits each entry into a group
 * first and tries the groups in turn. Both rely on the static Match for the comparison itself.
 */
#include "framework/uikit/TagsSelector.h"

#include <algorithm>

namespace TarsinExtra {
namespace {

bool Contains(const std::vector<std::string>& set, const std::string& tag) {
  return std::find(set.begin(), set.end(), tag) != set.end();
}

// True for an empty `from`, which is why MatchTags must reject a selector without tags beforehand.
bool AllIn(const std::vector<std::string>& from, const std::vector<std::string>& in) {
  return std::all_of(from.begin(), from.end(), [&](const std::string& tag) { return Contains(in, tag); });
}

std::vector<std::string> Split(const std::string& text, std::string_view separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // `start` may equal the size after a trailing separator; that last round adds nothing and ends
  // the loop. "a$#;#$b" gives "a", then resumes at 1 + 5 = 6 and gives "b".
  while (start <= text.size()) {
    const std::size_t end = text.find(separator, start);
    const std::size_t stop = end == std::string::npos ? text.size() : end;
    if (stop > start) pieces.push_back(text.substr(start, stop - start));
    if (end == std::string::npos) break;
    start = end + separator.size();
  }
  return pieces;
}

}  // namespace

bool TagsSelector::HasTag(const std::string& tag) const { return Contains(tags, tag); }

bool TagsSelector::MatchTags(const std::vector<std::string>* other, MatchType match) const {
  if (tags.empty()) return false;
  return Match(tags, other, match);
}

bool TagsSelector::Match(const std::vector<std::string>& left, const std::vector<std::string>* right,
                         MatchType match) {
  if (!right) return false;
  switch (match) {
    case MatchType::Any:
      return std::any_of(left.begin(), left.end(), [&](const std::string& tag) { return Contains(*right, tag); });
    // {a} against {a, b} passes here and fails LeftNarrower, since b is not in the left set.
    case MatchType::LeftBroader: return AllIn(left, *right);
    case MatchType::LeftNarrower: return AllIn(*right, left);
    case MatchType::Equal: return AllIn(left, *right) && AllIn(*right, left);
  }
  return false;
}

bool TagsSelectorAdvanced::MatchTags(const std::vector<std::string>* other, MatchType match) const {
  // This counts entries, not tags: an empty entry becomes an empty group, which LeftBroader
  // matches with any right set given.
  if (tags.empty()) return false;
  const auto groups = AllTagsGroups();
  return std::any_of(groups.begin(), groups.end(),
                     [&](const std::vector<std::string>& group) { return Match(group, other, match); });
}

std::string TagsSelectorAdvanced::RepresentTagsGroup(const std::string& group) {
  if (group.empty()) return "*";
  std::string shown;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = group.find(SEP_STR, start);
    shown += group.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (end == std::string::npos) return shown;
    shown += ", ";
    start = end + SEP_STR.size();
  }
}

std::vector<std::vector<std::string>> TagsSelectorAdvanced::AllTagsGroups() const {
  std::vector<std::vector<std::string>> groups;
  for (const std::string& entry : tags) groups.push_back(Split(entry, SEP_STR));
  return groups;
}

// A tag must not contain SEP_STR, or it reads back as several. An empty group is stored as an
// empty entry and reads back as an empty group.
void TagsSelectorAdvanced::SetAllTagsGroups(const std::vector<std::vector<std::string>>& groups) {
  tags.clear();
  for (const auto& group : groups) {
    std::string joined;
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (i > 0) joined += SEP_STR;
      joined += group[i];
    }
    tags.push_back(joined);
  }
}

}  // namespace TarsinExtra
