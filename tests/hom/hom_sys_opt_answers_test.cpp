// The framework's own answers to the questions every framework part asks the system options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hom/data/hint_data.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/recording_rooms.h"

namespace {

using hom::HOMSysOpt;

// A game that allows the extra item uses.
class ExtraUsesOptions : public HOMSysOpt {
 public:
  // The one answer this type changes. With it, IsKindEnabled accepts kinds 1 and 2 as well as 0.
  bool EnablesExtraItemUses() override { return true; }
};

TEST(HOMSysOptAnswersTest, NamesColoursDurationsKeysAndLimits) {
  HOMSysOpt options;
  // Each row keeps its answer as a std::string, so the later comparison is by text and not by
  // pointer.
  const struct {
    std::string answer;
    const char* expected;
  } names[] = {
      {options.GetSmallIconName("key"), "icon_key_sm"},
      {options.GetLargeIconName("key"), "icon_key_lg"},
      {options.GetMainModeName(), "main"},
      {options.GetInvLeftArrowName(), "inv_left_arrow"},
      {options.GetInvRightArrowName(), "inv_right_arrow"},
      {options.GetInvSlotName(), "inv_slot%i"},
      {options.GetInvSlotQuantityName(), "inv_slot%i_quantity"},
      {options.GetInvSlotIconName(), "inv_slot%i_icon"},
      {options.GetHOListName(), "ho_list"},
      {options.GetHOScrollListName(), "ho_scrolllist"},
      {options.GetHOSpriteScrollListName(), "ho_sprite_scrolllist"},
      {options.GetHOTextName(), "ho_text"},
      {options.GetHOSampleTextName(), "ho_sample_text"},
      {options.GetHOSpriteSampleIconName(), "ho_sprite_sample_icon"},
      {options.GetHOLeaveName(), "ho_leave"},
      {options.GetHOList2Name(), "ho_list2"},
      {options.GetHOLeave2Name(), "ho_leave2"},
      {options.GetHintButtonName(), "hintbtn"},
      {options.GetMinigameCloseName(), "minigame_close"},
      {options.GetMinigameSkipName(), "minigame_skip"},
      {options.GetMinigameResetName(), "minigame_reset"},
      {options.GetMinigameProgressName(), "minigame_progress"},
      {options.GetMinigamePanelName(), "panel_minigame"},
      {options.GetActiveAreaName(), "active_area"},
      {options.GetHideActionName(), "HIDE_ITEM"},
      {options.GetDefaultItemTransition(), "found_item"},
      {options.GetGlowKind(), "colorize_y"},
      {options.GetUnlockedSuffix(), "_unlocked"},
      {options.GetDialogEffect(), ""},
  };
  for (const auto& name : names) EXPECT_EQ(name.answer, name.expected);
  EXPECT_EQ(options.GetListSeparator(), L", ");
  HOMSysOpt::RotateIconNames rotate;
  // The names come back through the struct passed in, and the return value says that there are
  // some.
  EXPECT_TRUE(options.GetRotateIconName(rotate));
  // Joining the three names with blanks checks them in one comparison, and a failure prints all of
  // them together.
  EXPECT_EQ(rotate.off + " " + rotate.over + " " + rotate.click, "icon_rotate_off icon_rotate_over icon_rotate_click");

  const struct {
    Vec4 answer;
    Vec4 expected;
  } colours[] = {
      {options.GetNormalColor(), {1.0f, 1.0f, 1.0f, 1.0f}},
      {options.GetDimColor(), {0.5f, 0.5f, 0.5f, 1.0f}},
      {options.GetHighlightColor(), {0.75f, 0.75f, 0.0f, 1.0f}},
      {options.GetYellowColor(), {1.0f, 1.0f, 0.0f, 1.0f}},
  };
  // The components are compared one by one because EXPECT_FLOAT_EQ takes single floats; it also
  // tolerates tiny rounding differences.
  for (const auto& colour : colours) {
    EXPECT_FLOAT_EQ(colour.answer.x, colour.expected.x);
    EXPECT_FLOAT_EQ(colour.answer.y, colour.expected.y);
    EXPECT_FLOAT_EQ(colour.answer.z, colour.expected.z);
    EXPECT_FLOAT_EQ(colour.answer.w, colour.expected.w);
  }

  // These two durations come back below in the mini-game messages: 4 seconds for the long one, 1
  // second for the short one.
  EXPECT_FLOAT_EQ(options.GetMessageDuration(), 4.0f);
  EXPECT_FLOAT_EQ(options.GetShortMessageDuration(), 1.0f);
  EXPECT_FLOAT_EQ(options.GetEndDelayTime(), 2.0f);
  EXPECT_FLOAT_EQ(options.GetSnapDistance(), 10.0f);
  EXPECT_FLOAT_EQ(options.GetPlacementTolerance(), 10.0f);
  EXPECT_FLOAT_EQ(options.GetClickRingRadius(), 20.0f);
  EXPECT_EQ(options.GetMaxActions(), 500);
  EXPECT_EQ(options.GetRenderTargetBits(), 32);
  EXPECT_EQ(options.GetFindListDefault(), -1);
  // Three single-digit values are packed into one number so that their order counts too: 1 * 100 +
  // 2 * 10 + 3 = 123, while swapping the first two would give 213.
  EXPECT_EQ(options.GetItemModeValue1() * 100 + options.GetItemModeValue2() * 10 + options.GetItemModeValue3(), 123);

  EXPECT_EQ(options.GetEditorKey(), 112);
  // Both editors answer to the same key, so a change to one of them has to consider the other.
  EXPECT_EQ(options.GetMinigameEditorKey(), 112);
  EXPECT_EQ(options.GetMinigameSkipKey(), 32);
  EXPECT_EQ(options.GetDebugKey(), 68);
  EXPECT_EQ(options.GetReloadKey(), 82);
  // The debug menu shares key 68 with GetDebugKey and differs by needing Ctrl, so code that
  // handles the plain key has to look at the modifiers as well.
  const HOMSysOpt::KeyChord menu = options.GetDebugMenuKey();
  EXPECT_EQ(menu.key, 68);
  EXPECT_TRUE(menu.ctrl);
  const HOMSysOpt::KeyChord cheat = options.GetCheatKey();
  EXPECT_EQ(cheat.key, 67);
  EXPECT_TRUE(cheat.ctrl);
  EXPECT_TRUE(cheat.shift);
  EXPECT_FALSE(cheat.alt);
}

// Without an application there is neither a developer nor a collector's edition.
TEST(HOMSysOptAnswersTest, WithoutAnApplicationNoDeveloperFlags) {
  HOMSysOpt options;
  EXPECT_FALSE(options.IsDeveloperMode());
  EXPECT_FALSE(options.AllowsEditors());
  EXPECT_FALSE(options.UsesDeveloperKeys());
  EXPECT_FALSE(options.IsCollectorsEdition());
}

TEST(HOMSysOptAnswersTest, FadeTimesByKind) {
  HOMSysOpt options;
  const struct {
    int kind;
    float seconds;
  } cases[] = {{1, 0.33f}, {2, 0.25f}, {3, 0.5f}, {0, 0.5f}, {-1, 0.5f}};
  // Kinds 1 and 2 have times of their own. Kinds 3, 0 and -1 all give half a second, so an unknown
  // or negative kind still yields a usable fade time.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(options.GetFadeTime(c.kind), c.seconds) << "kind " << c.kind;
}

TEST(HOMSysOptAnswersTest, IndexedNamesAndCounts) {
  HOMSysOpt options;
  const struct {
    int first;
    int second;
    const char* expected;
  } names[] = {
      {-1, -1, "item"}, {3, -1, "item003"}, {-1, 7, "item_007"}, {1, 2, "item001_002"}, {1234, 0, "item1234_000"},
  };
  // A negative index leaves its part out, while 0 is a real index and is written. The first number
  // follows the name directly and the second comes after an underscore, both padded to at least
  // three digits: 1 and 2 give "item001_002", and 1234 keeps its four digits.
  for (const auto& c : names) EXPECT_EQ(options.FormatIndexedName("item", c.first, c.second), c.expected);

  using Form = HOMSysOpt::CountForm;
  const struct {
    int count;
    int total;
    Form form;
    const char* expected;
  } counts[] = {
      {120, 5, Form::kWithTotal, "99/5"}, {-3, 0, Form::kAlone, "0"},      {4, 7, Form::kAlone, "4"},
      {0, 300, Form::kWithTotal, "0/99"}, {3, -2, Form::kWithTotal, "3/0"},
  };
  // Count and total are each held within 0 to 99: 120 of 5 becomes "99/5", 0 of 300 becomes
  // "0/99", and a total of -2 becomes 0. The kAlone form leaves the total out, so 4 of 7 reads
  // "4".
  for (const auto& c : counts) EXPECT_EQ(options.FormatCount(c.count, c.total, c.form), c.expected);
}

TEST(HOMSysOptAnswersTest, ItemUseKindsFollowTheExtraUses) {
  HOMSysOpt plain;
  // Both objects live at once, so each answer has to come from the object asked and not from
  // whichever one HOMSysOpt::Instance() returns.
  ExtraUsesOptions extra;
  const struct {
    int kind;
    bool plain;
    bool extra;
  } cases[] = {{0, true, true}, {1, false, true}, {2, false, true}, {3, false, false}, {-1, false, false}};
  // Kind 0 is enabled for both objects, kinds 1 and 2 depend on the extra uses, and values outside
  // 0 to 2 are refused even with them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(plain.IsKindEnabled(c.kind), c.plain);
    EXPECT_EQ(extra.IsKindEnabled(c.kind), c.extra);
  }
}

// The instance is the living options object, and only while it lives.
// A mini-game with a room and a record: its message briefly at priority 0 when it is shown, for
// the message time at priority -1 when its room's HUD has gone; nothing without either.
TEST(HOMSysOptAnswersTest, AMinigamesRoomShowsItsRecordsMessageShortOrLong) {
  HOMSysOpt options;
  MessageLineRoom room;
  hom::MinigameInfo record;
  record.Name = "lock";
  // The message shows this id; the record's Name never appears in the expected lines.
  record.HintID = "LOCK_HINT";
  MinigameTrace trace;
  {
    // This game has a room but no record, so there is no hint to show. The null game after it must
    // be ignored without being read.
    FakeMinigame bare("bare", &trace, &room);
    options.OnMinigameRoom(&bare, true);
    options.OnMinigameRoom(nullptr, true);
  }
  EXPECT_TRUE(room.messages.empty()) << "no record, or no game";
  // The opposite case: a record with a hint, but no room to show it in.
  FakeMinigame roomless("roomless", &trace, nullptr, &record);
  options.OnMinigameRoom(&roomless, true);
  EXPECT_TRUE(room.messages.empty());
  FakeMinigame game("game", &trace, &room, &record);
  options.OnMinigameRoom(&game, true);
  options.OnMinigameRoom(&game, false);
  // Each entry reads hint, seconds, priority. Passing true gives the short duration of 1 at
  // priority 0, and passing false gives the full 4 at priority -1, in the order of the two calls.
  EXPECT_EQ(room.messages, (std::vector<std::string>{"LOCK_HINT|1|0", "LOCK_HINT|4|-1"}));
}

// The answer is the record's text, kept after the record goes; no record gives an empty text.
TEST(HOMSysOptAnswersTest, RecordTextIsACopyOfTheGlobalHintsText) {
  HOMSysOpt options;
  EXPECT_EQ(options.GetRecordText(nullptr), "");
  // Declared outside the block so that it outlives the record and can be compared after the record
  // is destroyed.
  std::string text;
  {
    hom::GlobalHintInfo record;
    record.hint = "HINT_OPEN_THE_BOX";
    record.item = "key";
    text = options.GetRecordText(&record);
    // Changing the hint after the call shows that the answer does not follow later edits of the
    // record.
    record.hint = "changed";
  }
  EXPECT_EQ(text, "HINT_OPEN_THE_BOX");
}

TEST(HOMSysOptAnswersTest, InstanceLivesWithTheObject) {
  // Holds because the other tests keep their options as locals, which are gone when they end. An
  // options object with static lifetime in this program would break it.
  EXPECT_EQ(HOMSysOpt::Instance(), nullptr);
  {
    ExtraUsesOptions options;
    // ExtraUsesOptions does nothing to register itself, so a derived object becomes the instance
    // through its base class alone.
    EXPECT_EQ(HOMSysOpt::Instance(), &options);
    EXPECT_FALSE(options.readdsSparkles);
  }
  EXPECT_EQ(HOMSysOpt::Instance(), nullptr);
}

}  // namespace
