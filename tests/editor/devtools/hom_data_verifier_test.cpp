// The data verifier: the room checks, the whole-table checks of texts and items, and the report.
#include "editor/devtools/hom_data_verifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/strman.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "ui/skip_textures.h"
#include "ui/sprite_set.h"

namespace {

using Lines = std::vector<std::string>;
using hom::HOMDataVerifier;

// Most tests here get by on what is missing from a list, so a record added here changes the item
// check's result: one without IsInventory that nothing places, hands out or rewards adds a "1
// <name>" line to its expected list.
constexpr const char* kVerifierTestItems = R"({
  { Name = "key_foyer" }, { Name = "foyer_lamp" }, { Name = "foyer_clock" }, { Name = "foyer_intro" },
  { Name = "foyer_outro" }, { Name = "chest", AddInventory = "coin" }, { Name = "coin" }, { Name = "gem" },
  { Name = "orphan" }, { Name = "lantern", IsInventory = true }, { Name = "rope", IsInventory = true },
  { Name = "knife", IsInventory = true }, { Name = "shard" },
})";

// Entries as "<kind> <text>".
Lines Described(const HOMDataVerifier& verifier) {
  Lines lines;
  // The kind goes first as a digit, so sorting the lines as plain text groups them by kind and
  // then by text: "1 orphan" comes before "7 rope".
  for (const HOMDataVerifier::Entry& entry : verifier.GetEntries()) {
    lines.push_back(std::to_string(entry.kind) + " " + entry.text);
  }
  return lines;
}

// A game folder with the item table, a loaded room "foyer" whose images lie in "rooms", system
// options for the icon names and an empty sprite set.
class DataVerifierTest : public ::testing::Test {
 protected:
  DataVerifierTest() {
    items_ = data_.Read<hom::ItemData>(kVerifierTestItems);
    // The table is handed over as a raw pointer while items_ keeps ownership, so the destructor
    // has to withdraw it before the members go.
    hom::HOMItem::UseItemTable(items_.get());
    // The reward is the one thing that accounts for the gem, which no test places in a room.
    games_ = data_.Read<hom::MinigameData>(R"({ { Name = "vault", Type = "probe", RewardItem = "gem" } })");
    hom::HOMMinigameHolder::UseMinigameTable(games_.get());
    foyer_.Name = "foyer";
    foyer_.File = "rooms/foyer.lua";
    // The base path is put before a layer's image name: foyer_lamp.png is looked for, and
    // reported, as rooms/foyer_lamp.png.
    room_.SetBasePath("rooms");
  }
  ~DataVerifierTest() override {
    // Members are destroyed after this body has run. Clearing here lets the placed items go while
    // the tables and the room are still in place.
    items_placed_.clear();
    // The sprite set is shared by the whole process; sets left in it would be found by the next
    // test.
    ui::SpriteSet::Instance().Reset();
    hom::HOMMinigameHolder::UseMinigameTable(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
  }

  // The returned pointer stays owned by items_placed_. It remains valid as more items are placed,
  // because the vector moves the owning pointers and not the items.
  FakeItem* Place(const std::string& name, const std::string& kind, const std::string& image = std::string(),
                  const std::string& params = std::string()) {
    items_placed_.push_back(std::make_unique<FakeItem>(&room_, kind));
    items_placed_.back()->Init(name, image, 0, 0, 10, 10, 0, params);
    return items_placed_.back().get();
  }
  // Gives the items in the order they were placed, which the first test relies on when it compares
  // the findings unsorted.
  std::vector<hom::HOMItem*> Placed() const {
    std::vector<hom::HOMItem*> list;
    for (const auto& item : items_placed_) list.push_back(item.get());
    return list;
  }
  static void AddSet(const std::string& name, const std::string& file) {
    // The scope has to last until AddSprite has returned: the set is registered by name and file
    // only, with no texture made for a picture that may not exist.
    ui::SkipTextures::Scope noTextures;
    ui::SpriteDesc desc;
    desc.name = name;
    desc.imageFile = file;
    ui::SpriteSet::Instance().AddSprite(desc);
  }

  // Declared first, so it is there when the constructor's body reads the tables from it, and it is
  // destroyed last.
  DataFolder data_;
  LogCapture log_;
  hom::HOMSysOpt options_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::MinigameData> games_;
  hom::RoomInfo foyer_;
  hom::HOMRoom room_;
  // Declared after room_, whose address each item is given, so the items can never outlive the
  // room.
  std::vector<std::unique_ptr<FakeItem>> items_placed_;
  HOMDataVerifier verifier_;
};

TEST_F(DataVerifierTest, ARoomsSpriteAndCutsceneItemsAreCheckedOnce) {
  // The two files written here are the ones that must not be reported: a picture for key_foyer,
  // and the film that foyer_outro names in its parameters.
  data_.Write("rooms/key_foyer.png", "png");
  data_.Write("cutscenes/outro.lua", "-- outro");
  Place("key_foyer", "sprite", "key_foyer.png");
  // The item table ignores case: the record is key_foyer's, the name is not the room's.
  Place("Key_Foyer", "sprite", "key_foyer.png");
  Place("foyer_lamp", "sprite", "foyer_lamp.png");
  // The image is a sprite set's name, not a file. The verifier follows the set to rooms/clock.png,
  // which is not on disk, and reports that path.
  Place("foyer_clock", "sprite", "clock_set");
  // With no parameters the film is named after the item, which gives cutscenes/foyer_intro.lua.
  Place("foyer_intro", "cutscene");
  Place("foyer_outro", "Video", "", "outro");
  // Without a record an item is not looked at, nor is a kind other than sprites and films.
  Place("stray_thing", "sprite", "stray.png");
  Place("shard", "hotspot", "nowhere.png");
  AddSet("clock_set", "rooms/clock.png");
  verifier_.CheckRoom(foyer_, Placed());
  const Lines expected = {
      "6 Item Key_Foyer in the room foyer",
      "2 Item: foyer_lamp Sprite: rooms/foyer_lamp.png",
      "2 Item: foyer_clock Sprite: rooms/clock.png",
      "3 Item: foyer_intro FileName: cutscenes/foyer_intro.lua",
  };
  // Compared without sorting, so the order of the findings, that of the placed items, is checked
  // too.
  EXPECT_EQ(Described(verifier_), expected);
  verifier_.CheckRoom(foyer_, Placed());
  EXPECT_EQ(Described(verifier_), expected) << "a room is examined once";
}

TEST_F(DataVerifierTest, TheItemCheckReportsWhatNoRoomOrGameUsedAndInventoryWithoutIcons) {
  // Placed: the lantern (inventory, no icons) and the chest, which hands out the coin.
  Place("lantern", "");
  // The chest's AddInventory names the coin, so placing the chest accounts for both records.
  Place("chest", "");
  // This has to come before CheckItems, which judges the records by the names gathered so far.
  // Being placed also spares the lantern the icon finding, though it has no icons.
  verifier_.CheckRoom(foyer_, Placed());
  // The knife has both icons, the rope lacks its large one's file.
  data_.Write("ui/icon_knife_sm.png", "png");
  data_.Write("ui/icon_knife_lg.png", "png");
  data_.Write("ui/icon_rope_sm.png", "png");
  AddSet("icon_knife_sm", "ui/icon_knife_sm.png");
  AddSet("icon_knife_lg", "ui/icon_knife_lg.png");
  AddSet("icon_rope_sm", "ui/icon_rope_sm.png");
  // The set is registered but its file is never written. One missing file is enough for "7 rope",
  // and an unplaced inventory item gets no "1" line besides.
  AddSet("icon_rope_lg", "ui/icon_rope_lg.png");
  // A mini-game's used item counts as placed.
  verifier_.RegisterItemName("SHARD");
  // The shard was registered in upper case and is still missing from the findings, so names are
  // matched without regard to case.
  verifier_.CheckItems();
  Lines reported = Described(verifier_);
  std::sort(reported.begin(), reported.end());
  // The gem is the mini-game's reward; every item without a record of its own is skipped.
  EXPECT_EQ(reported, (Lines{"1 foyer_clock", "1 foyer_intro", "1 foyer_lamp", "1 foyer_outro", "1 key_foyer",
                             "1 orphan", "7 rope"}));
}

TEST_F(DataVerifierTest, TheTextCheckReadsTheEnglishTableApartFromTheGamesOwn) {
  const auto items = data_.Read<hom::ItemData>(R"({
    { Name = "a", Description = "desc_a", Tooltip = "tip_a", HintID = "hint_a" },
    { Name = "b", HintID = "hint_b", ShowExplicitHint = true },
    { Name = "c", HintID = "hint_c", ShowExplicitHint = true },
  })");
  hom::HOMItem::UseItemTable(items.get());
  // The record takes the place of the key hint_b: hb_text and hb_room are looked up instead, and
  // hb_room is found. The explicit text is still looked up under the item's own key, as
  // hint_b_explicit.
  const auto hints = data_.Read<hom::HintTextData>(R"({
    { Name = "hint_b", Keyword1 = "k", Desc1 = "hb_text", Keyword2 = "k2", Desc2 = "", Room1 = "foyer", RoomDesc1 = "hb_room" },
  })");
  data_.Write("localization/readme.txt", "string tables");
  ASSERT_TRUE(lang::WriteStringTable(data_.Dir().Path() + "/localization/english.bin",
                                     {{"desc_a", L"A lamp"}, {"hb_room", L"In the foyer"}, {"hint_c", L"Look up"},
                                      {"hint_c_explicit", L"The shelf"}}));
  // The French table lacks three texts the English one has. If the check read the loaded language,
  // hb_room, hint_c and hint_c_explicit would be reported as well.
  ASSERT_TRUE(lang::WriteStringTable(data_.Dir().Path() + "/localization/french.bin", {{"desc_a", L"Une lampe"}}));
  lang::StrMan& live = lang::StrMan::Instance();
  ASSERT_TRUE(live.Load("localization/french.bin"));
  verifier_.CheckLocalization(*hints);
  // Without "ShowExplicitHint" only the key itself; a hint record's texts in its place; its
  // empty texts skipped.
  // (The records come in the table's order.)
  Lines reported = Described(verifier_);
  std::sort(reported.begin(), reported.end());
  EXPECT_EQ(reported, (Lines{"5 Hint hb_text", "5 Hint hint_a", "5 Hint hint_b_explicit", "5 Tooltip tip_a"}));
  // The player's language stays.
  EXPECT_EQ(live.GetText("desc_a", L""), L"Une lampe");
  // The string manager outlives the test, so the French text would otherwise be there for later
  // ones.
  live.Clear();
}

// The report's lines as the log's tags-off file would hold them.
class VerifierReportTest : public ::testing::Test {
 protected:
  Lines ReportLines(HOMDataVerifier& verifier) {
    LogCapture log;
    verifier.Report();
    Lines lines;
    for (const LogCapture::Line& line : log.Lines()) {
      EXPECT_EQ(line.level, MSG_COMMENT);
      EXPECT_NE(line.text.find("\\hom_verifier.cpp("), std::string::npos) << line.text;
      // Cuts the file tag off the front and the level tag off the back. The end is searched from
      // the right, so a "  [" inside the message itself does not shorten it.
      const size_t start = line.text.find("> ") + 2;
      const size_t end = line.text.rfind("  [");
      lines.push_back(line.text.substr(start, end - start));
    }
    return lines;
  }
};

// The parentheses matter: with braces this would be a list of two characters, "A-", instead of 65
// dashes.
const std::string kFrame(65, '-');

TEST_F(VerifierReportTest, EntriesAreGroupedByKindAndSortedByTextUnderTheirHeaders) {
  HOMDataVerifier verifier;
  // The entries go in as kinds 5, 0 and 5 with b before a, so neither the grouping nor the sorting
  // can come out right by chance.
  verifier.Add(HOMDataVerifier::kMissingLocalization, "Tooltip b");
  hom::RoomInfo missing;
  missing.Name = "missing";
  missing.File = "rooms/missing.lua";
  verifier.ReportUnloadableRoom(missing);
  verifier.Add(HOMDataVerifier::kMissingLocalization, "Tooltip a");
  verifier.SetPrefix(" * ");
  // A header carries the prefix once and an entry twice, " * " + " * " + "Tooltip a"; frames and
  // blank lines carry none.
  const Lines expected = {
      kFrame, "-----------------------Testing started---------------------------", kFrame,
      " ", " ", " ", " * ERROR: MISSING ROOMS (UNUSED?):", " ",
      " *  * Cannot load rooms/missing.lua for room missing",
      " ", " ", " ", " * WARNING: EITHER LOC IS MISSING OR ENTRY IS UNUSED:", " ",
      " *  * Tooltip a", " *  * Tooltip b",
      kFrame, "-----------------------Testing finished--------------------------", kFrame, " ", " ",
  };
  EXPECT_EQ(ReportLines(verifier), expected);
  EXPECT_EQ(verifier.GetEntries().size(), 3u) << "the report keeps what it wrote";
}

TEST_F(VerifierReportTest, AnEmptyVerifierWritesTheFrameOnlyAndEveryKindHasItsHeader) {
  HOMDataVerifier verifier;
  EXPECT_EQ(ReportLines(verifier), (Lines{kFrame, "-----------------------Testing started---------------------------", kFrame,
                                          kFrame, "-----------------------Testing finished--------------------------", kFrame,
                                          " ", " "}));
  // The last two cases lie just outside the kinds at either end and must get the fallback text.
  const struct {
    int kind;
    const char* header;
  } cases[] = {
      {0, "ERROR: MISSING ROOMS (UNUSED?):"},
      {1, "ERROR: NO ROOM CONTAINS THESE ITEMS (UNUSED OR NOT MARKED AS INVENTORY?):"},
      {2, "ERROR: NO SPRITE FOUND FOR THESE ITEMS:"},
      {3, "ERROR: NO CUTSCENE/VIDEO FOUND:"},
      {4, "ERROR: MINIGAME CHECK:"},
      {5, "WARNING: EITHER LOC IS MISSING OR ENTRY IS UNUSED:"},
      {6, "WARNING: ITEM NAME DOESN'T CORRESPOND TO ROOM NAME:"},
      {7, "WARNING: ITEMS MARKED AS INVENTORY BUT NO ICONS FOUND:"},
      {8, "you forgot to add type description :P"},
      {-1, "you forgot to add type description :P"},
  };
  for (const auto& c : cases) EXPECT_STREQ(HOMDataVerifier::GetKindHeader(c.kind), c.header) << c.kind;
}

}  // namespace
