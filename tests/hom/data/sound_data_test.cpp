/*
 * Checks how sound entries become records, how a record's event slot picks a sound, and how
 * ambient effects and numbered names are read from text. An entry's name and target kind make its
 * key, and each event text becomes a slot of parts with an optional fallback. Select later chooses
 * among these parts by the conditions that hold in the current keyword store. That store and the
 * system options are surroundings that the calls do not receive as arguments, so a test must
 * create them before the call that depends on them. The last tests use the text helpers directly,
 * without the fixture.
 */
#include "hom/data/sound_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "hom/data/data_text.h"
#include "tests/hom/data/data_table_fixture.h"
#include "tests/support/keyword_store.h"

namespace {

using hom::SoundData;
using hom::SoundEventSlot;
using hom::SoundInfo;

// A comparable copy of one slot part, so that whole lists can be compared with EXPECT_EQ. The
// order here is sound, condition, kind, while the data text puts the condition first:
// "lit:on[loop]" is {"on", "lit", hom::kSoundLoop}. With no print function, gtest shows it as raw
// bytes, so the trace has to name the failing case.
struct Entry {
  std::string sound;
  std::string condition;
  hom::SoundKind kind;
  bool operator==(const Entry& other) const {
    return sound == other.sound && condition == other.condition && kind == other.kind;
  }
};

// Keeps the slot's order, which the expected lists rely on and which DefaultIndex counts in.
std::vector<Entry> Entries(const SoundEventSlot& slot) {
  std::vector<Entry> entries;
  for (const auto& e : slot.Entries) entries.push_back({e.Sound, e.Condition, e.Kind});
  return entries;
}

// Collects the Name stored in each record, not its key in the table, and sorts the names so that
// the order of Records() does not matter. Expected lists must be written in sorted order too.
template <typename Table>
std::vector<std::string> Keys(const Table& table) {
  std::vector<std::string> keys;
  for (const auto& [hash, info] : table.Records()) keys.push_back(info->Name);
  std::sort(keys.begin(), keys.end());
  return keys;
}

using SoundDataTest = SysOptDataTableTest;

// An unknown Type such as "crate" and a missing one both make an item. The kind is part of the
// lookup, so "door" is found as an item but not as a room, and the same name could serve both
// kinds.
TEST_F(SoundDataTest, RecordsAreFoundByNameInAnyCaseAndTheWordOfTheirTargetKind) {
  auto table = ReadWithoutFaults<SoundData>(R"({
    { Name = "Door", Type = "ITEM", OnUse = "creak" },
    { Name = "Hall", Type = "Room", OnEnter = "echo" },
    { Name = "Crate", Type = "crate", OnUse = "thud" },
    { Name = "Vase", OnUse = "clink" },
    { Name = "", Type = "room", OnUse = "lost" },
    { Type = "room", OnUse = "lost" },
  })");
  const struct {
    const char* name;
    hom::SoundTargetKind kind;
    bool found;
  } cases[] = {
      {"door", hom::kSoundTargetItem, true},       {"DOOR", hom::kSoundTargetItem, true},
      {"door", hom::kSoundTargetRoom, false},      {"hall", hom::kSoundTargetRoom, true},
      {"Hall", hom::kSoundTargetItem, false},      {"crate", hom::kSoundTargetItem, true},
      {"vase", hom::kSoundTargetItem, true},       {"", hom::kSoundTargetRoom, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "_" + hom::SoundTargetKindName(c.kind));
    EXPECT_EQ(table->FindSound(c.name, c.kind) != nullptr, c.found);
  }
  // The key is the name, "_" and the kind's word.
  ASSERT_NE(table->Find("hall_room"), nullptr);
  EXPECT_EQ(table->Find("hall_room")->Events[hom::kSoundOnEnter].Select(), "echo");
  // Six entries are read and four are stored. The one with an empty name and the one without a
  // name are dropped.
  EXPECT_EQ(table->Count(), 4);
  EXPECT_FALSE(table->HasGroupSounds());
}

// The flag tells that a named group entry was read, whether or not that entry could be stored. A
// group with an empty name leaves it unset, as the last case shows.
TEST_F(SoundDataTest, HasGroupSoundsOnceAGroupRecordIsReadEvenWhenItsKeyWasTaken) {
  const struct {
    const char* lua;
    bool groups;
  } cases[] = {
      {R"({ { Name = "gems", Type = "group", OnHover = "ding" } })", true},
      {R"({ { Name = "gems", Type = "GROUP" }, { Name = "Gems", Type = "group" } })", true},
      {R"({ { Name = "", Type = "group" }, { Name = "gems", Type = "item" } })", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lua);
    EXPECT_EQ(ReadWithoutFaults<SoundData>(c.lua)->HasGroupSounds(), c.groups);
  }
}

// The list of words follows the event numbers, because the loop uses one number to index both the
// words and the slots. A new event needs its word at the same place here.
TEST_F(SoundDataTest, EventWordsAreTheKeysOfTheirSlotsInNumberOrder) {
  const std::vector<std::string> words = {
      "OnPickup", "OnPickupFromUI", "OnUse",      "OnInventory", "OnDrop",
      "OnShow",   "OnHide",         "OnHint",     "OnHover",     "OnActivate",
      "OnDeactivate", "OnEndRound", "OnCorrect",  "OnWrong",     "OnEnter",
      "DragStart", "DragRelease",   "DragClick",  "ActiveLoop"};
  // Must be an ASSERT: with fewer words than events the loop below would index past the end of the
  // vector.
  ASSERT_EQ(static_cast<int>(words.size()), hom::kSoundEventCount);
  std::string entry = "{ { Name = 'all'";
  // Puts all events into one entry, each with a sound named after its word, so a text read into
  // the wrong slot gives a different name.
  for (const std::string& word : words) entry += ", " + word + " = 'snd_" + word + "'";
  auto table = ReadWithoutFaults<SoundData>(entry + " } }");
  const SoundInfo* info = table->FindSound("all", hom::kSoundTargetItem);
  ASSERT_NE(info, nullptr);
  for (int event = 0; event < hom::kSoundEventCount; ++event) {
    SCOPED_TRACE(words[event]);
    EXPECT_EQ(hom::SoundEventName(event), words[event]);
    EXPECT_EQ(info->Events[event].Select(), "snd_" + words[event]);
  }
  // The 19 events are numbered 0 to 18, so 19 is the first number past the end and -1 the last
  // before the start.
  EXPECT_STREQ(hom::SoundEventName(19), "invalid");
  EXPECT_STREQ(hom::SoundEventName(-1), "invalid");
  // An out-of-range target kind answers "item", the same kind that an unknown Type gets, and not
  // "invalid" as events do.
  EXPECT_STREQ(hom::SoundTargetKindName(9), "item");
  EXPECT_STREQ(hom::SoundTargetKindName(-1), "item");
  EXPECT_STREQ(hom::SoundTargetKindName(4), "gametype");
  EXPECT_EQ(hom::SoundTargetKindFromName("MiniGame"), hom::kSoundTargetMinigame);
  EXPECT_EQ(hom::SoundKindFromName("Music"), hom::kSoundMusic);
  // Words are matched whole and in any case. "loops" is not "loop", so it falls back to the
  // instant kind.
  EXPECT_EQ(hom::SoundKindFromName("loops"), hom::kSoundInstant);
}

// A text is cut at commas into parts, and each part is read as "condition:sound[kind]". An empty
// side of the colon is ignored, so "word:" and ":word" are both a plain sound, and a third piece
// is dropped: "c:s:x" is sound "s" under condition "c". DefaultIndex is the place of the first
// part without a condition, or -1 when there is none: "lit:on[loop], off" gives 1.
TEST_F(SoundDataTest, EventTextsGiveTheirSoundsConditionsKindsAndFallback) {
  const struct {
    const char* keys;
    std::vector<Entry> entries;
    int defaultIndex;
  } cases[] = {
      // One name: its kind comes from the event's "_Type" key.
      {"OnUse = 'creak', OnUse_Type = 'LOOP'", {{"creak", "", hom::kSoundLoop}}, 0},
      {"OnUse = 'creak', OnUse_Type = 'bells'", {{"creak", "", hom::kSoundInstant}}, 0},
      // A bracketed kind makes it a list part, and "_Type" is not read.
      {"OnUse = 'creak[sting]', OnUse_Type = 'loop'", {{"creak", "", hom::kSoundSting}}, 0},
      {"OnUse = 'creak[]', OnUse_Type = 'loop'", {{"creak", "", hom::kSoundInstant}}, 0},
      // Blanks and a stray separator around a name do not become part of it.
      {"OnUse = ' creak,', OnUse_Type = 'music'", {{"creak", "", hom::kSoundMusic}}, 0},
      {"OnUse = 'door [loop], bell'",
       {{"door", "", hom::kSoundLoop}, {"bell", "", hom::kSoundInstant}}, 0},
      // Colon forms.
      {"OnUse = 'word:'", {{"word", "", hom::kSoundInstant}}, 0},
      {"OnUse = ':word'", {{"word", "", hom::kSoundInstant}}, 0},
      {"OnUse = 'c:s:x'", {{"s", "c", hom::kSoundInstant}}, -1},
      {"OnUse = ' : '", {{"", "", hom::kSoundInstant}}, 0},
      // The first unconditional part is the fallback, wherever it stands.
      {"OnUse = 'lit:on[loop], off'",
       {{"on", "lit", hom::kSoundLoop}, {"off", "", hom::kSoundInstant}}, 1},
      {"OnUse = 'a:one, b:two'",
       {{"one", "a", hom::kSoundInstant}, {"two", "b", hom::kSoundInstant}}, -1},
      // A condition cannot hold "," (the list is cut there first) nor a "%c:" expression (the
      // part is cut at every ":").
      {"OnUse = 'a,b:snd'", {{"a", "", hom::kSoundInstant}, {"snd", "b", hom::kSoundInstant}}, 0},
      {"OnUse = '%c:lit:snd'", {{"lit", "%c", hom::kSoundInstant}}, -1},
      // Separators only, another Lua type, or nothing: no sound.
      {"OnUse = ' , ,'", {}, -1},
      {"OnUse = 5", {}, -1},
      {"OnUse_Type = 'loop'", {}, -1},
  };
  std::string lua = "{";
  for (size_t i = 0; i < std::size(cases); ++i) {
    // All cases share one table, and the row number in the name ties each record back to its case.
    lua += " { Name = 'case" + std::to_string(i) + "', " + cases[i].keys + " },";
  }
  auto table = ReadWithoutFaults<SoundData>(lua + " }");
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].keys);
    const SoundInfo* info = table->FindSound("case" + std::to_string(i), hom::kSoundTargetItem);
    // An entry whose event gives no sound still makes a record, with an empty slot.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Entries(info->Events[hom::kSoundOnUse]), cases[i].entries);
    EXPECT_EQ(info->Events[hom::kSoundOnUse].DefaultIndex, cases[i].defaultIndex);
    // An event without a key has no parts, so the OnUse text did not reach another slot.
    EXPECT_TRUE(info->Events[hom::kSoundOnPickup].Entries.empty());
  }
}

// Conditions are tested against the keyword store, and the last one that holds wins over earlier
// ones. With "a" and "b" both set, "a:one, b:two[music]" gives "two" as music. If none holds, the
// part at DefaultIndex answers, and without one the result is an empty name of the instant kind.
TEST_F(SoundDataTest, SelectPrefersTheLastConditionThatHoldsAndFallsBackToTheDefault) {
  auto table = ReadWithoutFaults<SoundData>(R"({
    { Name = "lamp", OnUse = "lit:on[loop], off[sting]", OnHover = "a:one, b:two[music]" },
  })");
  const SoundInfo* lamp = table->FindSound("lamp", hom::kSoundTargetItem);
  ASSERT_NE(lamp, nullptr);
  // Both references point into the table's record, so the table must stay alive as long as they
  // are used.
  const SoundEventSlot& use = lamp->Events[hom::kSoundOnUse];
  const SoundEventSlot& hover = lamp->Events[hom::kSoundOnHover];

  // No store yet: conditions are not tested, the default answers.
  hom::SoundKind kind = hom::kSoundLoop;
  // The kind starts as loop, which neither of the next two answers is, so the checks prove that
  // Select writes it even when it finds no sound.
  EXPECT_EQ(use.Select(&kind), "off");
  EXPECT_EQ(kind, hom::kSoundSting);
  EXPECT_EQ(hover.Select(&kind), "");
  EXPECT_EQ(kind, hom::kSoundInstant);

  const struct {
    const char* keywords;  // set in a fresh store, when not empty
    const char* use;
    const char* hover;
    hom::SoundKind hoverKind;
  } cases[] = {
      {"", "off", "", hom::kSoundInstant},
      {"lit", "on", "", hom::kSoundInstant},
      {"a", "off", "one", hom::kSoundInstant},
      {"a, b", "off", "two", hom::kSoundMusic},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keywords);
    // A new store for each pass keeps the keywords of one case from holding in the next. It ends
    // with the loop body.
    ScopedKeywordStore store;
    if (*c.keywords) store.Set(c.keywords);
    EXPECT_EQ(use.Select(), c.use);
    // Set back to a kind that no case expects, so a value left over from the last pass cannot
    // satisfy the check.
    kind = hom::kSoundLoop;
    EXPECT_EQ(hover.Select(&kind), c.hover);
    EXPECT_EQ(kind, c.hoverKind);
  }
}

// A series needs both indexes, with FromIdx not above ToIdx, and includes both ends. A positive
// Variation adds a second number to each name, so 1 to 3 with Variation 2 makes 3 * 2 = 6 records;
// -4 adds none. Otherwise the entry is stored once under its plain name. Numbers are padded to
// three digits and grow beyond that when needed.
TEST_F(SoundDataTest, ANumberedSeriesStoresACopyUnderEachNameAndNotTheName) {
  const struct {
    const char* keys;
    std::vector<std::string> names;
  } cases[] = {
      {"FromIdx = 1, ToIdx = 3", {"bell001", "bell002", "bell003"}},
      {"FromIdx = 1, ToIdx = 3, Variation = 2",
       {"bell001_001", "bell001_002", "bell002_001", "bell002_002", "bell003_001",
        "bell003_002"}},
      {"FromIdx = 0, ToIdx = 0, Variation = -4", {"bell000"}},
      {"FromIdx = 5, ToIdx = 2", {"bell"}},
      {"FromIdx = 5", {"bell"}},
      {"ToIdx = 3", {"bell"}},
      // Numbers written as text are unreadable and take their defaults.
      {"FromIdx = '1', ToIdx = 3", {"bell"}},
      {"FromIdx = 1, ToIdx = 1, Variation = '2'", {"bell001"}},
      // The last index of the int range still ends the series.
      {"FromIdx = 2147483647, ToIdx = 2147483647", {"bell2147483647"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    auto table = ReadWithoutFaults<SoundData>(std::string("{ { Name = 'bell', Type = 'effect', ") +
                                      "OnShow = 'lit:glow, ring', " + c.keys + " } }");
    // Compares the full list, so a plain "bell" stored beside its series would fail here.
    EXPECT_EQ(Keys(*table), c.names);
    for (const std::string& name : c.names) {
      const SoundInfo* info = table->FindSound(name, hom::kSoundTargetEffect);
      ASSERT_NE(info, nullptr) << name;
      // Each copy carries both parts of the event text. No keyword store exists here, so the
      // unconditional "ring" answers.
      EXPECT_EQ(info->Events[hom::kSoundOnShow].Select(), "ring");
      EXPECT_EQ(info->Events[hom::kSoundOnShow].Entries.size(), 2u);
    }
  }
}

using AmbientSFXDataTest = SysOptDataTableTest;

// The set comes first, then SFX_1, SFX_2 and so on until a key is missing or empty. "Hall" has no
// SFX_3, so "bang" in SFX_4 is not reached, and the empty SFX_1 of "Cellar" hides "x". Commas
// inside brackets do not split the set: "owl[night, !moon]" stays one effect.
TEST_F(AmbientSFXDataTest, EffectsComeFromTheSetAndTheNumberedKeysUpToTheFirstGap) {
  auto table = ReadWithoutFaults<hom::AmbientSFXData>(R"({
    { Name = "Hall", SFXSet = "owl, wind", SFX_1 = "drip", SFX_2 = "creak", SFX_4 = "bang" },
    { Name = "Cellar", SFXSet = "owl[night, !moon]; wind | rain[%moon]", SFX_1 = "" , SFX_2 = "x" },
    { Name = "Attic", SFX_1 = "bat", AmbientLoop = "wind_loop", Footstep = "step", FootstepC = 3,
      FootstepInterval = 0.5, IntervalMin = 1, IntervalMax = 2, UpdateParent = true },
    { Name = "Bare" },
    { Name = "", SFXSet = "lost" },
  })");
  // Five entries are read, and the one with the empty name is dropped.
  EXPECT_EQ(table->Count(), 4);
  const struct {
    const char* name;
    std::vector<std::string> sfx;
  } cases[] = {
      {"hall", {"owl", "wind", "drip", "creak"}},
      {"cellar", {"owl[night, !moon]", "wind", "rain[%moon]"}},
      {"attic", {"bat"}},
      {"bare", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const hom::AmbientSFXInfo* info = table->Find(c.name);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->SFX, c.sfx);
    // SFXCount must agree with the list, including 0 for "bare".
    EXPECT_EQ(info->SFXCount, static_cast<int>(c.sfx.size()));
  }
  const hom::AmbientSFXInfo& attic = *table->Find("Attic");
  EXPECT_EQ(attic.AmbientLoop, "wind_loop");
  EXPECT_EQ(attic.Footstep, "step");
  EXPECT_EQ(attic.FootstepC, 3);
  EXPECT_FLOAT_EQ(attic.FootstepInterval, 0.5f);
  EXPECT_FLOAT_EQ(attic.IntervalMin, 1.0f);
  EXPECT_FLOAT_EQ(attic.IntervalMax, 2.0f);
  EXPECT_TRUE(attic.UpdateParent);
  const hom::AmbientSFXInfo& bare = *table->Find("Bare");
  EXPECT_EQ(bare.FootstepC, 0);
  // Without their keys the interval limits are 5 and 10, while the other fields checked here are 0
  // or false.
  EXPECT_FLOAT_EQ(bare.IntervalMin, 5.0f);
  EXPECT_FLOAT_EQ(bare.IntervalMax, 10.0f);
  EXPECT_FALSE(bare.UpdateParent);
}

// The skip is a flag, not a counter: two calls of SkipFootsteps are used up by one
// TakeFootstepsAllowed, which answers false and clears it.
TEST_F(AmbientSFXDataTest, ASkipOfFootstepsIsTakenByTheNextAmbientOnly) {
  auto table = ReadWithoutFaults<hom::AmbientSFXData>("{}");
  EXPECT_TRUE(table->TakeFootstepsAllowed());
  table->SkipFootsteps();
  table->SkipFootsteps();
  EXPECT_FALSE(table->TakeFootstepsAllowed());
  EXPECT_TRUE(table->TakeFootstepsAllowed());
  EXPECT_TRUE(table->TakeFootstepsAllowed());
}

// The default stands in for an empty text only. Other text is read as far as it is a number, so
// "12abc" is 12 and "x" is 0 rather than 7. An integer too large for int stops at INT_MAX.
TEST(DataTextTest, NumbersOfDataTextsFallBackToTheDefaultOnlyWhenTheTextIsEmpty) {
  const struct {
    const char* text;
    int value;
  } ints[] = {{"", 7}, {"12abc", 12}, {"x", 0}, {" -3", -3}, {"99999999999", INT_MAX}};
  for (const auto& c : ints) EXPECT_EQ(hom::StrToIntDefault(c.text, 7), c.value) << c.text;
  const struct {
    const char* text;
    float value;
  } floats[] = {{"", 1.5f}, {"2.25s", 2.25f}, {"abc", 0.0f}, {"-4", -4.0f}};
  for (const auto& c : floats) EXPECT_FLOAT_EQ(hom::StrToFloatDefault(c.text, 1.5f), c.value);
}

TEST(DataTextTest, NumberedNamesFollowTheSystemOptionsAndAreTheBaseWithoutThem) {
  EXPECT_EQ(hom::IndexedName("coin", 3, 2), "coin");
  // The object is not passed to IndexedName. That it exists is enough to switch numbering on, so
  // the order of these lines matters.
  hom::HOMSysOpt options;
  EXPECT_EQ(hom::IndexedName("coin", 3, 2), "coin003_002");
  // A negative second number is left out together with its "_".
  EXPECT_EQ(hom::IndexedName("coin", 3, -1), "coin003");
}

}  // namespace
