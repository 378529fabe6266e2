/*
 * Takes a snapshot of what is owned and compares two of them. Look copies names, keys, costs and
 * ownership into item lists in catalogue order, and Counts sums them up. Since, CostSince and
 * SavedSince all find the gains through New, which pairs items by index, so the three agree on
 * what was bought. The workshop is handled apart from the lists, by its level.
 */
#include "game/bot/BotOwned.h"

#include "game/bot/BotSaves.h"
#include "game/colors/ColorResources.h"
#include "game/workshop/WorkshopController.h"
#include "workpiece/GameConfig.h"
#include "workpiece/GamePrefs.h"
#include "workpiece/ToolResources.h"

BotOwned BotOwned::Look() {
  BotOwned owned;
  const GameConfig* config = GameConfig::TryInstance();
  if (ToolResources* tools = ToolResources::TryInstance()) {
    for (const ScriptTool* tool : tools->AllTools()) {
      Item item;
      // SavedSince skips an item with an empty key, so a tool unlocked from the start is not
      // looked for on disk.
      item.key = tool->isPreUnlocked ? std::string() : tool->UnlockedKey();
      item.name = BotLines::ToolName(tool->modelToolName, tool->guid);
      item.cost = config ? config->shopUnlockCost : 0;
      item.owned = tool->IsUnlocked();
      owned.tools_.push_back(std::move(item));
    }
  }
  if (ColorResources* colors = ColorResources::TryInstance()) {
    for (const ColorSet& set : colors->colorSets) {
      Item item;
      item.key = set.IsDefault() ? std::string() : set.OwnershipKey();
      item.name = set.nameSet.empty() ? set.id : set.nameSet;
      item.cost = set.cost.Value();
      item.owned = set.CanUse();
      owned.packs_.push_back(std::move(item));
    }
  }
  if (const WorkshopController* workshop = WorkshopController::Current()) {
    owned.workshop_ = WorkshopController::Level();
    owned.workshopMax_ = workshop->MaxLevel();
  }
  return owned;
}

BotLines::Owned BotOwned::Counts() const {
  BotLines::Owned counts;
  for (const Item& tool : tools_) counts.tools += tool.owned ? 1 : 0;
  for (const Item& pack : packs_) counts.packs += pack.owned ? 1 : 0;
  counts.toolsTotal = static_cast<int>(tools_.size());
  counts.packsTotal = static_cast<int>(packs_.size());
  counts.workshop = workshop_;
  counts.workshopMax = workshopMax_;
  return counts;
}

std::vector<const BotOwned::Item*> BotOwned::New(const std::vector<Item>& now, const std::vector<Item>& before) {
  std::vector<const Item*> added;
  // A catalogue that came (or went) between the two is no purchase.
  if (now.size() != before.size()) return added;
  // If before reads owned, not, not and now reads owned, not, owned, the result is a pointer to
  // the third item alone. The pointers lead into now, so they hold good only while that vector
  // lives unchanged.
  for (std::size_t i = 0; i < now.size(); ++i) {
    const bool had = before[i].owned;
    if (now[i].owned && !had) added.push_back(&now[i]);
  }
  return added;
}

BotLines::Bought BotOwned::Since(const BotOwned& before) const {
  BotLines::Bought bought;
  for (const Item* tool : New(tools_, before.tools_)) bought.tools.push_back(tool->name);
  for (const Item* pack : New(packs_, before.packs_)) bought.packs.push_back(pack->name);
  // A workshop that was not there before (the game scene came) is no upgrade.
  if (before.workshopMax_ > 0 && workshop_ > before.workshop_) bought.workshop = workshop_;
  return bought;
}

double BotOwned::CostSince(const BotOwned& before) const {
  double cost = 0;
  for (const Item* tool : New(tools_, before.tools_)) cost += tool->cost;
  for (const Item* pack : New(packs_, before.packs_)) cost += pack->cost;
  // Workshop upgrades are free.
  return cost;
}

bool BotOwned::SavedSince(const BotOwned& before, const std::filesystem::path& folder) const {
  for (const auto* list : {&tools_, &packs_}) {
    // Since list points at a member of this object, its address tells which list of before belongs
    // to it.
    const std::vector<Item>& old = list == &tools_ ? before.tools_ : before.packs_;
    for (const Item* item : New(*list, old))
      if (!item->key.empty() && !BotSaves::SavedTrue(folder, item->key)) return false;
  }
  if (before.workshopMax_ > 0 && workshop_ != before.workshop_) {
    const std::optional<int> saved = BotSaves::SavedInt(folder, GamePrefs::WORKSHOP_LEVEL);
    // A missing entry counts as level 0, so a rise from 0 to 1 is not taken as saved until the
    // entry reads 1.
    if (saved.value_or(0) != workshop_) return false;
  }
  return true;
}
