// What the bot reads of the data folder on disk: the saved gold, and nothing
// when there is no readable file; the preference entries of purchases, as
// the open store has written them through, each only as its own type.

#include <fstream>

#include <gtest/gtest.h>

#include "engine/prefs/PrefsStore.h"
#include "framework/storage/AbstractDataStorage.h"
#include "game/bot/BotOwned.h"
#include "game/bot/BotSaves.h"
#include "tests/engine/resources/TempFolder.h"

namespace {

TEST(BotSavesTest, ReadsTheGoldTheLastSaveWroteNotWhatIsInMemory) {
  testsupport::TempFolder folder;
  BinaryDataStorage storage(folder.path() / BinaryDataStorage::FileName);
  EXPECT_FALSE(BotSaves::SavedGold(folder.path()));  // nothing saved yet
  storage.SetGold(1234);
  ASSERT_TRUE(storage.Save());
  storage.SetGold(2000);  // not saved
  ASSERT_TRUE(BotSaves::SavedGold(folder.path()));
  EXPECT_EQ(*BotSaves::SavedGold(folder.path()), 1234);
  ASSERT_TRUE(storage.Save());
  EXPECT_EQ(*BotSaves::SavedGold(folder.path()), 2000);
}

TEST(BotSavesTest, ADamagedFileOrOneWithoutGoldReadsAsNothing) {
  testsupport::TempFolder folder;
  {
    std::ofstream out(folder.path() / BinaryDataStorage::FileName, std::ios::binary);
    out << "not a data file";
  }
  EXPECT_FALSE(BotSaves::SavedGold(folder.path()));

  testsupport::TempFolder empty;
  BinaryDataStorage storage(empty.path() / BinaryDataStorage::FileName);
  storage.SetDiamond(5);
  ASSERT_TRUE(storage.Save());
  EXPECT_FALSE(BotSaves::SavedGold(empty.path()));
}

TEST(BotSavesTest, ReadsPreferenceEntriesTheOpenStoreWroteThrough) {
  testsupport::TempFolder folder;
  EXPECT_FALSE(BotSaves::SavedText(folder.path(), "ColorSet_sunset"));  // no file yet
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open(folder.path() / BotSaves::kPrefsFile));
  EXPECT_FALSE(BotSaves::SavedTrue(folder.path(), "ColorSet_sunset"));
  store.SetString("ColorSet_sunset", "1");
  store.SetString("_mtool_cut_router_unlocked", "0");
  store.SetInt("WORKSHOP_LEVEL", 4);
  store.SetFloat("WORKSHOP_UPGRADE_PROGRESS", 0.5f);
  // Read while the game's store still holds the file open.
  EXPECT_TRUE(BotSaves::SavedTrue(folder.path(), "ColorSet_sunset"));
  EXPECT_FALSE(BotSaves::SavedTrue(folder.path(), "_mtool_cut_router_unlocked"));
  EXPECT_EQ(BotSaves::SavedInt(folder.path(), "WORKSHOP_LEVEL"), 4);
  // Each entry only as the type it was written with.
  EXPECT_FALSE(BotSaves::SavedText(folder.path(), "WORKSHOP_LEVEL"));
  EXPECT_FALSE(BotSaves::SavedInt(folder.path(), "ColorSet_sunset"));
  EXPECT_FALSE(BotSaves::SavedInt(folder.path(), "WORKSHOP_UPGRADE_PROGRESS"));
  store.SetInt("WORKSHOP_LEVEL", 5);
  EXPECT_EQ(BotSaves::SavedInt(folder.path(), "WORKSHOP_LEVEL"), 5);
  store.Close();
  EXPECT_EQ(BotSaves::SavedInt(folder.path(), "WORKSHOP_LEVEL"), 5);
}

TEST(BotSavesTest, APurchaseIsSavedOnceTheFileHoldsEachThingItBought) {
  testsupport::TempFolder folder;
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open(folder.path() / BotSaves::kPrefsFile));
  const auto item = [](const char* key, bool owned) { return BotOwned::Item{key, key, 250, owned}; };
  const BotOwned before({item("", true), item("k_grinder", false)}, {item("k_sunset", false)}, 2, 12);
  const BotOwned after({item("", true), item("k_grinder", true)}, {item("k_sunset", true)}, 3, 12);
  EXPECT_TRUE(before.SavedSince(before, folder.path()));  // nothing bought
  store.SetString("k_grinder", "1");
  EXPECT_FALSE(after.SavedSince(before, folder.path()));
  store.SetString("k_sunset", "1");
  EXPECT_FALSE(after.SavedSince(before, folder.path()));  // the workshop still says 2
  store.SetInt("WORKSHOP_LEVEL", 2);
  EXPECT_FALSE(after.SavedSince(before, folder.path()));
  store.SetInt("WORKSHOP_LEVEL", 3);
  EXPECT_TRUE(after.SavedSince(before, folder.path()));
  store.SetString("k_grinder", "0");
  EXPECT_FALSE(after.SavedSince(before, folder.path()));
}

TEST(BotSavesTest, AFileThatIsNoPreferenceStoreReadsAsNothing) {
  testsupport::TempFolder folder;
  folder.Write(BotSaves::kPrefsFile, "not a database at all, just some text");
  EXPECT_FALSE(BotSaves::SavedText(folder.path(), "ColorSet_sunset"));
  EXPECT_FALSE(BotSaves::SavedInt(folder.path(), "WORKSHOP_LEVEL"));
}

}  // namespace
