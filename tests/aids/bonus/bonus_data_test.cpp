// The bonus content's tables: what each reads of an entry, the repeats they refuse, the orders the
// replay lists sort by and the unlock keyword of a cutscene.
#include "aids/bonus/bonus_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids/run_state.h"
#include "core/log.h"
#include "tests/support/data_folder.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"

namespace {

// The tables are singletons that outlive a test, so the destructor resets them; otherwise the next
// test would see this one's entries. Its body runs before the members are destroyed, so the data
// folder and log capture still exist during the reset.
class BonusDataTest : public ::testing::Test {
 protected:
  ~BonusDataTest() override { aids::ResetAidsState(); }

  DataFolder data_;
  LogCapture log_;
};

TEST_F(BonusDataTest, ARepeatedCutsceneKeepsTheFirstRecordButUsesUpItsOrder) {
  // Of five entries two become records: the second repeats a name in other case, the third has no
  // name and the fourth is a string.
  data_.Write("infos/cutscene_list.lua", R"(CutsceneList = {
    { Name = 'intro[video]', Image = 'intro.png', Title = 'First', ce = true },
    { Name = 'INTRO[video]', Image = 'other.png', Title = 'Second' },
    { Image = 'nameless.png' },
    'not a table',
    { Name = 'hall', Image = 'hall.png', ImageOn = 'hall_on.png', Title = 'Hall' },
  })");
  // The file has to be written before the table is first used, because the table is read once and
  // then kept.
  const CutsceneListData& table = CutsceneListData::Instance();
  ASSERT_EQ(table.Count(), 2u);
  // The lookup uses a third spelling to show that case does not matter in Find either.
  const CutsceneListInfo* intro = table.Find("Intro[Video]");
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->Title, "First");
  EXPECT_EQ(intro->order, 0);
  EXPECT_TRUE(intro->ce);
  EXPECT_EQ(intro->GetImageOn(), "intro.png") << "no ImageOn: the Image stands in";
  const CutsceneListInfo* hall = table.Find("hall");
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->order, 2) << "the refused repeat used up 1, the nameless entry nothing";
  EXPECT_FALSE(hall->ce);
  EXPECT_EQ(hall->GetImageOn(), "hall_on.png");
}

// The order here is the number of records already stored, not a running counter: locks takes 0,
// LOCKS is refused, and tiles takes 1. The same layout in the cutscene list would give the last
// entry 2.
TEST_F(BonusDataTest, AReplayEntryTakesTheCountBeforeItAndMayLeaveItsRoomEmpty) {
  data_.Write("infos/minigame_replay.lua", R"(MinigameReplay = {
    { Name = 'locks', Room = 'Vault', Title = 'Locks', Image = 'locks.png', ImageOn = 'locks_on.png' },
    { Name = 'LOCKS', Room = 'Attic' },
    { Name = 'tiles' },
  })");
  const MinigameReplayData& table = MinigameReplayData::Instance();
  ASSERT_EQ(table.Count(), 2u);
  const MinigameReplayInfo* locks = table.Find("locks");
  ASSERT_NE(locks, nullptr);
  EXPECT_EQ(locks->Room, "Vault");
  EXPECT_EQ(locks->Title, "Locks");
  EXPECT_EQ(locks->GetImageOn(), "locks_on.png");
  const MinigameReplayInfo* tiles = table.Find("tiles");
  ASSERT_NE(tiles, nullptr);
  // A missing Room reads as empty and does not cause the entry to be refused.
  EXPECT_EQ(tiles->Room, "");
  EXPECT_EQ(tiles->order, 1) << "the refused repeat added nothing to count";
}

TEST_F(BonusDataTest, WallpapersReadTheirFieldsByAspectSuffix) {
  data_.Write("infos/wallpapers.lua", R"(Wallpapers = {
    { Name = 'both', Icon4x3 = 'i43.png', Icon16x9 = 'i169.png', Image4x3 = 'w43.jpg', Image16x9 = 'w169.jpg' },
    { Name = 'wide', Icon16x9 = 'wide_icon.png', Image16x9 = 'wide.jpg' },
  })");
  const WallpaperData& table = WallpaperData::Instance();
  const WallpaperInfo* both = table.Find("both");
  ASSERT_NE(both, nullptr);
  // Index 0 selects the 4x3 pair and index 1 the 16x9 pair.
  EXPECT_EQ(both->GetIcon(0), "i43.png");
  EXPECT_EQ(both->GetImage(0), "w43.jpg");
  EXPECT_EQ(both->GetIcon(1), "i169.png");
  EXPECT_EQ(both->GetImage(1), "w169.jpg");
  const WallpaperInfo* wide = table.Find("wide");
  ASSERT_NE(wide, nullptr);
  // The fields are read directly here, which shows that the missing 4x3 names stay empty in the
  // record and are not filled from the 16x9 ones.
  EXPECT_EQ(wide->Icon4x3, "");
  EXPECT_EQ(wide->Image4x3, "");
  EXPECT_EQ(wide->Icon16x9, "wide_icon.png");
  EXPECT_EQ(wide->Image16x9, "wide.jpg");
}

// A repeated Name used to stay in the file-order list, while the screens showed entries 0 to
// Count - 1: every repeat pushed a valid track off the end.
TEST_F(BonusDataTest, ARepeatedTrackIsLoggedAndEveryOtherTrackStaysListed) {
  // The repeat sits in the middle on purpose: with THEME refused, finale has to move up from
  // position 3 to index 2.
  data_.Write("infos/soundtrack.lua", R"(Soundtrack = {
    { Name = 'theme', Title = 'Theme', ImageOff = 'off.png', ImageOn = 'on.png' },
    { Name = 'waltz', Title = 'Waltz' },
    { Name = 'THEME', Title = 'Theme again' },
    { Name = 'finale', Title = 'Finale' },
  })");
  const SoundtrackData& table = SoundtrackData::Instance();
  std::vector<std::string> titles;
  // Walks the list as a screen would, from 0 to Count - 1, and relies on GetItem being non-null
  // for each of those indices.
  for (size_t i = 0; i < table.Count(); ++i) titles.push_back(table.GetItem(static_cast<int>(i))->Title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Theme", "Waltz", "Finale"}));
  // The log has to name the repeat as the file spells it, in capitals, so the entry can be found
  // there.
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "THEME"));
  const SoundtrackInfo* theme = table.GetItem(0);
  EXPECT_EQ(theme->ImageOff, "off.png");
  EXPECT_EQ(theme->ImageOn, "on.png");
}

TEST_F(BonusDataTest, GetItemOutsideTheListIsNull) {
  data_.Write("infos/conceptart.lua", R"(ConceptArt = {
    { Name = 'hall', IconOff = 'a', IconOn = 'b', ImageOff = 'c', ImageOn = 'd' },
    { Name = 'tower' },
  })");
  const ConceptArtData& table = ConceptArtData::Instance();
  ASSERT_EQ(table.Count(), 2u);
  // With two records the valid indices are 0 and 1, so -1 and 2 are the nearest ones outside on
  // either side.
  EXPECT_EQ(table.GetItem(-1), nullptr);
  EXPECT_EQ(table.GetItem(2), nullptr);
  // An ASSERT, because the next line dereferences the item.
  ASSERT_NE(table.GetItem(0), nullptr);
  EXPECT_EQ(table.GetItem(0)->ImageOn, "d");
  EXPECT_EQ(table.GetItem(1)->Name, "tower");
}

TEST_F(BonusDataTest, MissingOrBrokenFilesGiveEmptyTables) {
  // Three ways to fail: a global that is not a table, a file cut off in the middle so that it does
  // not parse, and, for the other three tables, no file at all.
  data_.Write("infos/wallpapers.lua", "Wallpapers = 'no table'");
  data_.Write("infos/conceptart.lua", "ConceptArt = { { Name = 'cut off'");
  EXPECT_EQ(SoundtrackData::Instance().Count(), 0u);
  // In an empty table even index 0 is outside the list.
  EXPECT_EQ(SoundtrackData::Instance().GetItem(0), nullptr);
  EXPECT_EQ(WallpaperData::Instance().Count(), 0u);
  EXPECT_EQ(ConceptArtData::Instance().Count(), 0u);
  EXPECT_EQ(CutsceneListData::Instance().Count(), 0u);
  EXPECT_EQ(MinigameReplayData::Instance().Count(), 0u);
}

TEST_F(BonusDataTest, TheRunResetReadsTheTablesAgain) {
  data_.Write("infos/cutscene_list.lua", "CutsceneList = { { Name = 'intro' } }");
  // This first use is what reads the file, so the rewrite below goes unnoticed until the reset.
  EXPECT_EQ(CutsceneListData::Instance().Count(), 1u);
  data_.Write("infos/cutscene_list.lua", "CutsceneList = { { Name = 'intro' }, { Name = 'outro' } }");
  EXPECT_EQ(CutsceneListData::Instance().Count(), 1u) << "read once";
  aids::ResetAidsState();
  // The reset only forgets the records; the new file is read when the table is next asked for.
  EXPECT_EQ(CutsceneListData::Instance().Count(), 2u);
}

TEST_F(BonusDataTest, ACutsceneIsUnlockedByItsNameBeforeTheBracketAndTheSuffix) {
  // Everything from the bracket on is dropped before the suffix is added; a name without a bracket
  // is used whole.
  EXPECT_EQ(CutsceneListData::UnlockKeyword("chapter2_intro[stream]"), "chapter2_intro_unlocked");
  EXPECT_EQ(CutsceneListData::UnlockKeyword("outro"), "outro_unlocked");
  // Has to come before the store below is created, since it checks the answer when there is none.
  EXPECT_FALSE(CutsceneListData::IsUnlocked("chapter2_intro[stream]")) << "no save store";
  ScopedKeywordStore store;
  // A store without the keyword also means locked, so the change after Set is due to the keyword
  // alone.
  EXPECT_FALSE(CutsceneListData::IsUnlocked("chapter2_intro[stream]"));
  store.Set("chapter2_intro_unlocked");
  EXPECT_TRUE(CutsceneListData::IsUnlocked("chapter2_intro[stream]"));
  // The argument is a cutscene name, not a keyword: this call looks for
  // chapter2_intro_unlocked_unlocked, which was never set.
  EXPECT_FALSE(CutsceneListData::IsUnlocked("chapter2_intro_unlocked")) << "the suffix is added once more";
}

}  // namespace
