#pragma once
// Quest records: blueprints with texts and parameter steps, and quests
// made from them. The game carries these records but runs no quests, so
// there is no tracking or storage here.
//
// A blueprint's title and description may hold the markers "<req>" and
// "<rew>", which a quest shows as its requirement and reward.

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/JsonReader.h"

namespace TarsinExtra {

struct QuestParams {
  float requirement = 0;
  float reward = 0;
};

struct QuestEventConfig {
  std::string evt;
  std::string trackType;
};

struct QuestBlueprint {
  std::string id;
  std::string title;
  std::string description;
  std::vector<QuestParams> paramList;
  std::vector<QuestEventConfig> events;
};

// The configuration asset "QuestResources", loaded on first use.
struct QuestResources {
  int activeQuestCount = 3;
  int comingQuestCount = 3;
  bool autoClaimQuests = false;
  bool autoSaveQuests = true;
  bool allowSameBlueprint = true;
  bool allowSameQuest = false;
  std::vector<QuestBlueprint> blueprints;

  // The loaded asset; the defaults above (after the load's error line)
  // when it cannot be read.
  static const QuestResources& Instance();
};

void ReadAsset(engine::JsonReader& in, QuestParams& out);
void ReadAsset(engine::JsonReader& in, QuestEventConfig& out);
void ReadAsset(engine::JsonReader& in, QuestBlueprint& out);
void ReadAsset(engine::JsonReader& in, QuestResources& out);

class Quest {
 public:
  std::string blueprintID;
  int paramIndex = 0;
  bool acquired = false;
  std::shared_ptr<const QuestBlueprint> connectedBlueprint;

  std::string Title() const;
  std::string Description() const;
  // The blueprint's entry at paramIndex, clamped to the list; null when
  // there is no blueprint or the list is empty.
  const QuestParams* Params() const;
  float Requirement() const;
  float Reward() const;

 private:
  std::string Filled(const std::string& text) const;
};

}  // namespace TarsinExtra
