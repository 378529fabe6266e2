// What the bot reads of the data file on disk: the saved gold, and nothing
// when there is no readable file.

#include <fstream>

#include <gtest/gtest.h>

#include "framework/storage/AbstractDataStorage.h"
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

}  // namespace
