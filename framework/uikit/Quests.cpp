/*
 * Reads quest configuration from JSON and turns a blueprint's texts into what a quest shows. Title
 * and Description pass through Filled, which takes its numbers from Requirement and Reward, and
 * these both rely on Params to pick the entry.
 */
#include "framework/uikit/Quests.h"

#include <algorithm>

#include "engine/resources/Resources.h"
#include "foundation/text/TextFormat.h"

namespace TarsinExtra {
namespace {

void ReplaceAll(std::string& text, const std::string& marker, const std::string& value) {
  // The search resumes after the inserted value, so a value that contains the marker is not
  // replaced again. The marker must not be empty, as it would match at every position.
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
    text.replace(at, marker.size(), value);
}

}  // namespace

void ReadAsset(engine::JsonReader& in, QuestParams& out) {
  in.Optional("requirement", out.requirement);
  in.Optional("reward", out.reward);
}

void ReadAsset(engine::JsonReader& in, QuestEventConfig& out) {
  in.Optional("evt", out.evt);
  in.Optional("trackType", out.trackType);
}

void ReadAsset(engine::JsonReader& in, QuestBlueprint& out) {
  in.Optional("id", out.id);
  in.Optional("title", out.title);
  in.Optional("description", out.description);
  in.Optional("paramList", out.paramList);
  in.Optional("events", out.events);
}

void ReadAsset(engine::JsonReader& in, QuestResources& out) {
  in.Optional("activeQuestCount", out.activeQuestCount);
  in.Optional("comingQuestCount", out.comingQuestCount);
  in.Optional("autoClaimQuests", out.autoClaimQuests);
  in.Optional("autoSaveQuests", out.autoSaveQuests);
  in.Optional("allowSameBlueprint", out.allowSameBlueprint);
  in.Optional("allowSameQuest", out.allowSameQuest);
  in.Optional("blueprints", out.blueprints);
}

const QuestResources& QuestResources::Instance() {
  if (const QuestResources* loaded = engine::Resources::Load<QuestResources>("QuestResources")) return *loaded;
  // Built once and kept for the program's life, so the returned reference stays valid.
  static const QuestResources defaults;
  return defaults;
}

const QuestParams* Quest::Params() const {
  // The empty check must come first: last would be -1, and clamp needs its low bound not above its
  // high one.
  if (!connectedBlueprint || connectedBlueprint->paramList.empty()) return nullptr;
  const int last = static_cast<int>(connectedBlueprint->paramList.size()) - 1;
  // With three entries, index 7 gives the last and -1 the first. The pointer leads into the
  // blueprint's own list.
  return &connectedBlueprint->paramList[static_cast<std::size_t>(std::clamp(paramIndex, 0, last))];
}

float Quest::Requirement() const {
  const QuestParams* p = Params();
  return p ? p->requirement : 0.0f;
}

float Quest::Reward() const {
  const QuestParams* p = Params();
  return p ? p->reward : 0.0f;
}

std::string Quest::Filled(const std::string& text) const {
  std::string filled = text;
  // The format builds the marker "<req>"; a quest without parameters shows 0 in its place.
  ReplaceAll(filled, TextFormat::Format("<{0}>", "req"), TextFormat::Format("{0}", Requirement()));
  ReplaceAll(filled, TextFormat::Format("<{0}>", "rew"), TextFormat::Format("{0}", Reward()));
  return filled;
}

std::string Quest::Title() const { return connectedBlueprint ? Filled(connectedBlueprint->title) : std::string(); }
std::string Quest::Description() const {
  return connectedBlueprint ? Filled(connectedBlueprint->description) : std::string();
}

}  // namespace TarsinExtra
