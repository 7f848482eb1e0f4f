/*
 * Tests that saves survive interrupted writes, obstacles in the folder and damaged files, that a
 * lock has one holder, and that clock times are parsed strictly. The write tests repeat one write,
 * allowing one step more each round until it goes through, and after each round read the save back
 * with a fresh storage. Each test works in a temporary folder that the fixture removes.
 */
#include "engine/system/storage.h"

#include <unistd.h>

#include <fstream>
#include <functional>

#include "support/game_test.h"

namespace fs = std::filesystem;

namespace {

// Gives up at one step of a write, as a crash or a full disk would.
struct FailingStorage : FileStorage {
  using FileStorage::FileStorage;
  // Grants as many steps as stepsLeft says and refuses from then on: with 2 it answers true, true,
  // false. The count goes on below zero, so a refusal is final.
  bool MayGoOn() override { return stepsLeft-- > 0; }
  int stepsLeft = 0;
};

class StorageTest : public GameTest {
 protected:
  ~StorageTest() override { fs::remove_all(folder); }
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("pearlfall-storage-" + std::to_string(getpid()));
};

TEST_F(StorageTest, AFaultAtAnyStepLeavesTheOldOrTheNewContent) {
  int faults = 0;
  for (bool written = false; !written; ++faults) {
    // Every round starts from a completed "old", whatever the interrupted write before it left
    // behind.
    ASSERT_TRUE(FileStorage(folder).Write("save", "old"));
    FailingStorage failing(folder);
    failing.stepsLeft = faults;
    written = failing.Write("save", "new");
    EXPECT_EQ(game.TakeErrors().empty(), written);
    // An interrupted write may already have put the new content in place, so either is accepted
    // then; a write that reports success must give "new".
    EXPECT_THAT(FileStorage(folder).Read("save", nullptr).value_or("lost"),
                testing::AnyOf(written ? "new" : "old", "new"));
  }
  // Counts the rounds, the successful one included, so at least four steps were made to fail. If
  // the write did not ask MayGoOn(), the first round would succeed and the count would be 1.
  EXPECT_GT(faults, 4);
  EXPECT_EQ(fs::status(folder / "save").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// What a sync tool or a hand leaves in the way of a write: none may cost the save, nor the copy before it.
TEST_F(StorageTest, ALinkToNothingOrAFolderInTheWayCostsNoSave) {
  const struct {
    const char* layout;
    std::function<void()> make;
    std::string error;  // logged by a write that went through
  } cases[] = {
      {"the file links to nothing",
       [&] {
         // Here the backup is the only good copy, so the dead link must not be moved over it.
         std::ofstream(folder / "save.bak") << "old";
         fs::create_symlink(folder / "nowhere", folder / "save");
       },
       ""},
      {"a folder stands at the backup",
       [&] {
         std::ofstream(folder / "save") << "old";
         // The entry inside matters: a folder with content can be neither removed by a plain
         // remove nor replaced by a rename.
         fs::create_directories(folder / "save.bak" / "inside");
       },
       "save.bak is in the way of a write; it is kept as save.bak.damaged-1"},
      {"a folder stands at the temporary",
       [&] {
         std::ofstream(folder / "save") << "old";
         fs::create_directories(folder / "save.tmp" / "inside");
       },
       "save.tmp is in the way of a write; it is kept as save.tmp.damaged-1"},
      {"the temporary links to nothing in a folder that is not there",
       [&] {
         std::ofstream(folder / "save") << "old";
         // The link's target lies in a missing folder, so opening the temporary for writing would
         // fail instead of creating the target.
         fs::create_symlink(folder / "gone" / "nowhere", folder / "save.tmp");
       },
       "save.tmp is in the way of a write; it is kept as save.tmp.damaged-1"},
  };
  for (const auto& [layout, make, error] : cases) {
    SCOPED_TRACE(layout);
    bool written = false;
    for (int faults = 0; !written && faults < 10; ++faults) {
      // The layout is rebuilt each round, because a failed attempt may already have moved the
      // obstacle aside.
      fs::remove_all(folder);
      fs::create_directories(folder);
      make();
      FailingStorage failing(folder);
      failing.stepsLeft = faults;
      written = failing.Write("save", "new");
      const std::vector<std::string> errors = game.TakeErrors();
      EXPECT_THAT(FileStorage(folder).Read("save", nullptr).value_or("lost"),
                  testing::AnyOf(written ? "new" : "old", "new"));
      if (written && !error.empty()) {
        EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr(error)));
      } else if (written) {
        EXPECT_THAT(errors, testing::IsEmpty());
      }
    }
    ASSERT_TRUE(written);
    EXPECT_EQ(ReadFile(folder / "save"), "new");
    EXPECT_EQ(ReadFile(folder / "save.bak"), "old");
  }
}

// Left by a killed write, it may no longer be the game's to write, or may share its content with another file.
TEST_F(StorageTest, ALeftoverTemporaryIsReplacedRatherThanWrittenInto) {
  fs::create_directories(folder);
  std::ofstream(folder / "save") << "old";
  std::ofstream(folder / "other") << "mine";
  // The temporary is now a second name for the other file. Writing into it would change "mine", so
  // it has to be unlinked and made anew.
  fs::create_hard_link(folder / "other", folder / "save.tmp");
  fs::permissions(folder / "other", fs::perms::owner_read);
  ASSERT_TRUE(FileStorage(folder).Write("save", "new"));
  EXPECT_EQ(ReadFile(folder / "save"), "new");
  EXPECT_EQ(ReadFile(folder / "other"), "mine");
}

TEST_F(StorageTest, AnUnreadablePreferenceFileIsSetAsideAndTheLastGoodOneUsed) {
  FileStorage storage(folder);
  game.environment.storage = &storage;
  game.Boot();
  for (int coins : {1, 2}) {
    Prefs::SetInt("coins", coins);
    // Each step saves, so the file ends up with 2 and its backup with 1. That is why 1 comes back
    // once the file is broken.
    game.Step();
  }
  game.Close();
  // Written after Close(), so the running game cannot replace the cut-off text with a good file.
  std::ofstream(folder / "preferences.json") << "{\"coins\": ";

  game.Boot();
  EXPECT_EQ(Prefs::GetInt("coins"), 1);
  ExpectError("unreadable");
  Prefs::SetInt("coins", 3);
  // The later change must not cost the damaged file, which stays under its new name with its
  // content as it was.
  game.Close();
  EXPECT_EQ(ReadFile(folder / "preferences.json.damaged-1"), "{\"coins\": ");
}

TEST_F(StorageTest, OnlyOneHolderGetsTheLock) {
  std::optional<FileStorage> first(folder);
  EXPECT_EQ(first->Lock("save"), "");
  // The lock belongs to the storage object, not the process: a second object is refused even here,
  // and destroying the first one frees it.
  EXPECT_EQ(FileStorage(folder).Lock("save"), "is already running.");
  first.reset();
  EXPECT_EQ(FileStorage(folder).Lock("save"), "");
}

TEST_F(StorageTest, ALockThatCannotBeTakenAtAllIsRefusedToo) {
  // A folder in the lock file's place cannot be opened as a file. The answer must then give this
  // reason rather than claim that the game is running.
  fs::create_directories(folder / "save.lock");
  EXPECT_THAT(FileStorage(folder).Lock("save"), testing::HasSubstr("cannot lock its save in " + folder.string()));
  std::ofstream(folder / "file") << "";
  EXPECT_THAT(FileStorage(folder / "file").Lock("save"), testing::HasSubstr("Not a directory"));
}

TEST(WallClockTest, ParsesOnlyRealTimesInItsOwnFormat) {
  // 2024 is a leap year, so February 29 exists and one second more leads to March 1. The same day
  // in 2023 is refused, as are unpadded numbers, hour 24 and trailing characters.
  EXPECT_EQ(WallClock::Format(*WallClock::Parse("2024-02-29 23:59:59") + std::chrono::seconds(1)),
            "2024-03-01 00:00:00");
  for (const char* text :
       {"", "2023-02-29 10:00:00", "2024-1-5 10:00:00", "2024-01-05 24:00:00", "2024-01-05 10:00:00Z"}) {
    EXPECT_FALSE(WallClock::Parse(text)) << text;
  }
}

}  // namespace
