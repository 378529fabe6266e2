// The dormant content kit: item flags and group selections in the
// preference store, tag matching, the tag-driven sprite sequence and quest
// texts.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "framework/uikit/ContentItems.h"
#include "framework/uikit/Quests.h"
#include "framework/uikit/TagAnimator.h"
#include "framework/uikit/TagsSelector.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace TarsinExtra;
using Tags = std::vector<std::string>;

class ContentKitTest : public testsupport::EngineTest {};

TEST_F(ContentKitTest, ItemFlagsLiveInThePreferenceStore) {
  ContentItem item;
  item.contentID = "oak";
  // The stored keys are built from this prefix plus a suffix for each flag, such as "_unlock" or
  // "_new". Changing the format would orphan flags that are already saved.
  EXPECT_EQ(item.DataKey(), "_content_oak");
  EXPECT_FALSE(item.IsUnlocked());
  item.SetIsUnlocked(true);
  item.SetIsNew(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("_content_oak_unlock"), 1);
  EXPECT_TRUE(item.IsReallyNew());
  // Buying ends the "really new" state although the new flag itself was not reset.
  item.SetIsBought(true);
  EXPECT_FALSE(item.IsReallyNew());
  engine::PlayerPrefs::SetInt("_content_oak_new", 7);  // any count above 0 is true
  EXPECT_TRUE(item.IsNew());

  ContentItem given;
  given.contentID = "pine";
  given.preUnlocked = true;
  // For an item unlocked from the start the setter has no effect: the item stays unlocked and no
  // key is written.
  given.SetIsUnlocked(false);
  EXPECT_TRUE(given.IsUnlocked());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("_content_pine_unlock"));
}

TEST_F(ContentKitTest, GroupSelectionIsStoredAsIdentifiers) {
  ContentGroupOf<ContentItem> group;
  group.groupID = "woods";
  for (const char* id : {"oak", "pine", "ash"}) {
    auto item = std::make_shared<ContentItem>();
    item->contentID = id;
    group.items.push_back(item);
  }
  // Nothing has been stored for this group yet, so there is no selection to resolve.
  EXPECT_EQ(group.SelectedContent(), nullptr);
  group.SetSelectedContent(group.items[0]);
  group.SetSelectedContent(group.items[1]);  // single choice: replaces
  EXPECT_EQ(group.SelectString(), "pine");

  group.isMultipleSelect = true;
  // With multiple choice, toggling an unselected item appends it, giving "pine;ash"; toggling
  // pine, already in the list, then takes it out and leaves "ash".
  group.ToggleSelection(group.items[2]);
  EXPECT_EQ(engine::PlayerPrefs::GetString("_contentgroup_woods_select"), "pine;ash");
  group.ToggleSelection(group.items[1]);
  EXPECT_EQ(group.SelectString(), "ash");

  // The results follow the order of the string, not that of the items, and an unknown identifier
  // keeps its place as null. Callers must therefore check each entry.
  group.SetSelectString("ash;birch;oak");
  const auto selected = group.SelectedContents();
  ASSERT_EQ(selected.size(), 3u);
  EXPECT_EQ(selected[0], group.items[2]);
  EXPECT_EQ(selected[1], nullptr);  // no item has that identifier
  group.isMultipleSelect = false;
  // The stored string still names three identifiers, but single choice yields one item: oak, not
  // ash, which comes first in the string.
  EXPECT_EQ(group.SelectedContents(), (std::vector<std::shared_ptr<ContentItem>>{group.items[0]}));
}

// LeftBroader means that every selector tag occurs in the other set, as {red} does in {red,
// round}; LeftNarrower is the reverse. An empty other set is contained in anything, so {red}
// against {} is narrower although the two share no tag.
TEST(TagsSelectorTest, MatchKindsCompareTheSelectorsSetWithTheOther) {
  struct Case {
    Tags left;
    Tags right;
    bool any, broader, narrower, equal;
  };
  const std::vector<Case> cases{
      {{"red", "round"}, {"round", "red"}, true, true, true, true},
      {{"red"}, {"red", "round"}, true, true, false, false},
      {{"red", "round"}, {"red"}, true, false, true, false},
      {{"red"}, {"blue"}, false, false, false, false},
      {{"red"}, {}, false, false, true, false},
      {{}, {"red"}, false, false, false, false},  // a selector without tags matches nothing
  };
  using M = TagsSelector::MatchType;
  for (const Case& c : cases) {
    TagsSelector selector("colour");
    selector.tags = c.left;
    EXPECT_EQ(selector.MatchTags(&c.right, M::Any), c.any);
    EXPECT_EQ(selector.MatchTags(&c.right, M::LeftBroader), c.broader);
    EXPECT_EQ(selector.MatchTags(&c.right, M::LeftNarrower), c.narrower);
    EXPECT_EQ(selector.MatchTags(&c.right, M::Equal), c.equal);
    EXPECT_FALSE(selector.MatchTags(nullptr, M::Any));
  }
}

TEST(TagsSelectorTest, AdvancedGroupsMatchWhenAnyGroupDoes) {
  TagsSelectorAdvanced selector("colour");
  selector.SetAllTagsGroups({{"red", "round"}, {"blue"}});
  // Each group is packed into one string, its tags joined by "$#;#$", so a group fits where the
  // plain selector keeps a single tag.
  EXPECT_EQ(selector.tags, (Tags{"red$#;#$round", "blue"}));
  const Tags blueSquare{"blue", "square"};
  const Tags green{"green"};
  // The first group fails, as neither red nor round is present, but blue alone is contained in
  // {blue, square}, and one matching group is enough.
  EXPECT_TRUE(selector.MatchTags(&blueSquare, TagsSelector::MatchType::LeftBroader));
  EXPECT_FALSE(selector.MatchTags(&green, TagsSelector::MatchType::Any));
  EXPECT_EQ(TagsSelectorAdvanced::RepresentTagsGroup("red$#;#$round"), "red, round");
  EXPECT_EQ(TagsSelectorAdvanced::RepresentTagsGroup(""), "*");
  // Splitting this at the separators gives an empty piece, "red" and two more empty pieces. The
  // empty ones are dropped, leaving a group with one tag.
  selector.tags = {"$#;#$red$#;#$$#;#$"};
  EXPECT_EQ(selector.AllTagsGroups(), (std::vector<Tags>{{"red"}}));
}

// Stands in for a game object that can be animated; the renderer is looked up on its own object,
// so the test has to add a SpriteRenderer there.
class Tile : public engine::Behaviour, public ITagAnimated {
 public:
  std::vector<std::string> Tags() const override { return {"wood", "tile"}; }
  engine::SpriteRenderer* Renderer() const override { return GetComponent<engine::SpriteRenderer>(); }
};

TEST_F(ContentKitTest, TagAnimatorShowsEachSpriteInTurnThenFinishes) {
  engine::Texture2D texture(4, 4);
  std::vector<std::unique_ptr<engine::Sprite>> frames;
  for (int i = 0; i < 3; ++i) frames.push_back(engine::Sprite::Create(&texture));
  engine::GameObject* go = engine::GameObject::Create("Tile");
  go->AddComponent<engine::SpriteRenderer>();
  auto* tile = go->AddComponent<Tile>();
  auto* animator = engine::GameObject::Create("Animator", go->transform())->AddComponent<TagAnimator>();
  // The animator is handed plain pointers, so the frames vector has to stay alive while it plays.
  animator->animations.push_back({"burn", {frames[0].get(), frames[1].get(), frames[2].get()}});
  animator->animations.push_back({"empty", {}});

  // Three requests are refused with null: a negative duration, a name with no animation, and an
  // animation without sprites.
  EXPECT_EQ(TagAnimator::Animate(tile, "burn", -1), nullptr);
  EXPECT_EQ(TagAnimator::Animate(tile, "melt", 1), nullptr);
  EXPECT_EQ(TagAnimator::Animate(tile, "empty", 1), nullptr);

  int finished = 0;
  // The first sprite shows at once, so three sprites have two gaps: 0.5 / 2 = 0.25 s. They appear
  // at 0, 0.25 and 0.5 s, and the animation finishes as the last one appears.
  auto live = TagAnimator::Animate(tile, "burn", 0.5f);  // a sprite every 0.25 s
  ASSERT_NE(live, nullptr);
  live->onFinished = [&] { ++finished; };
  EXPECT_EQ(live->guid.size(), 36u);
  auto* renderer = go->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(renderer->sprite(), frames[0].get());
  // Two steps of 0.125 s make one gap of 0.25 s. These values are exact in binary, so no rounding
  // can push a sprite change into the next step.
  Run(2, 0.125);
  EXPECT_EQ(renderer->sprite(), frames[1].get());
  Run(2, 0.125);
  EXPECT_EQ(renderer->sprite(), frames[2].get());
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(animator->liveAnimations.empty());

  auto stopped = TagAnimator::Animate(tile, "burn", 10);
  stopped->onFinished = [&] { ++finished; };
  // Stopping with true still runs the callback, at once and long before the 10 s are over, so the
  // count goes from 1 to 2.
  stopped->Stop(true);
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(animator->liveAnimations.empty());
  // The tile is on the parent object, so this also shows that the search does not climb to it.
  EXPECT_EQ(animator->GetTags(), Tags{});  // no tagged component on the animator's own object
}

TEST(QuestTest, TextsShowTheParametersOfTheChosenStep) {
  auto blueprint = std::make_shared<QuestBlueprint>();
  blueprint->title = "Carve <req> pieces";
  blueprint->description = "Earn <rew> gold for <req>";
  // Each entry is a requirement followed by a reward. Index 1 therefore puts 10 in place of <req>
  // and 250.5 in place of <rew>.
  blueprint->paramList = {{5, 100}, {10, 250.5f}};
  Quest quest;
  quest.connectedBlueprint = blueprint;
  quest.paramIndex = 1;
  EXPECT_EQ(quest.Title(), "Carve 10 pieces");
  EXPECT_EQ(quest.Description(), "Earn 250.5 gold for 10");
  quest.paramIndex = 9;  // clamped to the last step
  EXPECT_EQ(quest.Requirement(), 10);
  // Clamping works at the lower end too: -3 becomes step 0, whose reward is 100.
  quest.paramIndex = -3;
  EXPECT_EQ(quest.Reward(), 100);
  // A quest without a blueprint answers with zero and empty text, so it can be queried before it
  // is connected.
  Quest unbound;
  EXPECT_EQ(unbound.Requirement(), 0);
  EXPECT_EQ(unbound.Title(), "");
}

}  // namespace
