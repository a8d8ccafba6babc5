// The checkpoint hints: registering "HintData" per room, the hint query by chapter and progress,
// the items a visible-only query leaves out, and their installation by the system options.
#include "hom/checkpoints/hom_checkpoint_hint.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/checkpoints/checkpoint_manager.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"

namespace {

using hom::CheckpointHintInfo;
using hom::CheckpointInfo;
using hom::HOMCheckpointHints;
using hom::VisibleOnly;
using Names = std::vector<std::string>;

constexpr const char* kHintRooms = R"({ { Name = "hall", File = "manor/hall" }, { Name = "study", File = "manor/study" } })";
// "sealed" may be used only once the keyword "seal_broken" is set.
constexpr const char* kHintItemTable = R"({
  { Name = "lamp", IsVisible = true, IsActive = true }, { Name = "key", IsVisible = true, IsActive = true },
  { Name = "book", IsVisible = true, IsActive = true }, { Name = "map", IsVisible = true, IsActive = true },
  { Name = "note", IsVisible = true, IsActive = true }, { Name = "sealed", IsVisible = true, IsActive = true },
})";
constexpr const char* kHintPrerequisites = R"({ { Item = "sealed", Keyword = "seal_broken" } })";
// Two checkpoints of the first chapter name the hall; an optional one lies between them; the
// second chapter's checkpoint names the study, and the third chapter's names every item of the
// study, the lamp twice.
constexpr const char* kHintCheckpoints = R"({
  { Name = "lit", Group = "ch1", HintData = "hall[lamp,key]" },
  { Name = "peek", Group = "ch1", IsOptional = true, HintData = "study[note]" },
  { Name = "opened", Group = "ch1", HintData = "hall[book; map | key]" },
  { Name = "far", Group = "ch2", HintData = "study[map]" },
  { Name = "all", Group = "ch3", HintData = "study[lamp, key, book, map, sealed, lamp]" },
})";
constexpr const char* kHintChapters = R"({ { Name = "ch1" }, { Name = "ch2" }, { Name = "ch3" } })";

// A tracker whose reached checkpoints do nothing more.
class QuietTracker : public hom::CheckpointTracker {
 public:
  using CheckpointTracker::CheckpointTracker;

 protected:
  void OnReached(const CheckpointInfo&) override {}
};

// The hints over the test's room, item, prerequisite, checkpoint and chapter tables, a tracker
// over its checkpoints with profile 0 current and chapter ch1 current; the hall and the study
// hold one live item of each record, whose changes no store keeps.
class HOMCheckpointHintTest : public ::testing::Test {
 protected:
  HOMCheckpointHintTest() {
    rooms_ = data_.Read<hom::RoomData>(kHintRooms);
    items_ = data_.Read<hom::ItemData>(kHintItemTable);
    prerequisites_ = data_.Read<hom::PrerequisiteData>(kHintPrerequisites);
    checkpoints_ = data_.Read<hom::CheckpointManager>(kHintCheckpoints);
    chapters_ = data_.Read<hom::ChapterData>(kHintChapters);
    hom::HOMRoom::UseRoomTable(rooms_.get());
    hom::HOMItem::UseItemTable(items_.get());
    hom::HOMItem::UsePrerequisiteTable(prerequisites_.get());
    tracker_ = std::make_unique<QuietTracker>(*checkpoints_);
    tracker_->Recompute(hom::ReachedSource::kProfile);
    hints_ = std::make_unique<HOMCheckpointHints>(*chapters_, *tracker_);
    SetChapter("ch1");
    hall_ = MakeRoom("hall");
    study_ = MakeRoom("study");
  }
  ~HOMCheckpointHintTest() override {
    hall_.reset();
    study_.reset();
    hints_.reset();
    hom::HOMItem::UsePrerequisiteTable(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
    hom::HOMRoom::UseRoomTable(nullptr);
  }

  std::unique_ptr<hom::HOMRoom> MakeRoom(const std::string& name) {
    auto room = std::make_unique<hom::HOMRoom>();
    room->SetName(name);
    room->SetPixelSize(800, 600);
    for (const char* itemName : {"lamp", "key", "book", "map", "note", "sealed"}) {
      auto item = std::make_unique<FakeItem>(room.get());
      item->Init(itemName, "", 80, 60, 160, 120, 5, "");
      room->AddItem(std::move(item));
    }
    return room;
  }
  void SetChapter(const std::string& name) {
    store_.Store().GetStringData().SetString("chapter_info", "current", name);
  }
  void RegisterAll() {
    for (const CheckpointInfo* checkpoint : checkpoints_->Checkpoints()) hints_->AddHintData(checkpoint);
  }
  // The names of the items the query appends, in order.
  Names Hinted(hom::HOMRoom* room, VisibleOnly visibleOnly) {
    std::vector<hom::HOMItem*> items;
    const int count = hints_->GetHintItems(items, room, visibleOnly);
    EXPECT_EQ(count, static_cast<int>(items.size()));
    Names names;
    for (const hom::HOMItem* item : items) names.push_back(item->GetName());
    return names;
  }
  // "checkpoint:item" for each entry of the room's record; empty without one.
  Names Entries(const std::string& room) {
    Names entries;
    if (const CheckpointHintInfo* record = hints_->Find(room)) {
      for (const auto& [checkpoint, item] : record->entries) entries.push_back(checkpoint->name + ":" + item->Name);
    }
    return entries;
  }
  hom::HOMItem* Item(hom::HOMRoom& room, const std::string& name) {
    return room.FindItem(name, hom::NeighbourSearch::kThisRoom);
  }

  DataFolder data_;
  ScopedKeywordStore store_;
  // The items' hidden and switched-off flags stay with this test.
  RecordingItemStore itemStore_;
  LogCapture log_;
  std::unique_ptr<hom::RoomData> rooms_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::PrerequisiteData> prerequisites_;
  std::unique_ptr<hom::CheckpointManager> checkpoints_;
  std::unique_ptr<hom::ChapterData> chapters_;
  std::unique_ptr<QuietTracker> tracker_;
  std::unique_ptr<HOMCheckpointHints> hints_;
  std::unique_ptr<hom::HOMRoom> hall_;
  std::unique_ptr<hom::HOMRoom> study_;
};

TEST_F(HOMCheckpointHintTest, HintDataRegistersTheKnownItemsOfAKnownRoomAndLogsTheRest) {
  struct Case {
    const char* hintData;
    Names entries;
    Names badData;
  };
  const Case cases[] = {
      {"", {}, {}},
      {"hall", {}, {}},
      {"hall[]", {}, {}},
      {"[lamp]", {}, {}},
      {"cellar[lamp,key]", {}, {"Checkpoint HintData 'cellar[lamp,key]' contains invalid room!!"}},
      {"hall[lamp,ghost,key]",
       {"c:lamp", "c:key"},
       {"Checkpoint HintData 'hall[lamp,ghost,key]' contains invalid item 'ghost' !!"}},
      {"HALL[ book ;map| key ]", {"c:book", "c:map", "c:key"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hintData);
    hints_->Clear();
    log_.Clear();
    CheckpointInfo checkpoint;
    checkpoint.name = "c";
    checkpoint.hintData = c.hintData;
    hints_->AddHintData(&checkpoint);
    EXPECT_EQ(Entries("hall"), c.entries);
    EXPECT_EQ(hints_->Count(), c.entries.empty() ? 0u : 1u);
    Names badData;
    for (const LogCapture::Line& line : log_.Lines()) {
      if (line.level == MSG_BADDATA) badData.push_back(line.text);
    }
    ASSERT_EQ(badData.size(), c.badData.size());
    for (size_t i = 0; i < badData.size(); ++i) {
      EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_checkpoint_hint", c.badData[i])) << badData[i];
    }
  }
  hints_->Clear();
  hints_->AddHintData(nullptr);
  EXPECT_EQ(hints_->Count(), 0u);
}

// Two checkpoints of one room both keep their items; the query gives those of the checkpoint
// that is next, and one behind optional checkpoints is next too.
TEST_F(HOMCheckpointHintTest, TwoCheckpointsOfOneRoomEachGiveTheirItemsWhenNext) {
  RegisterAll();
  EXPECT_EQ(Entries("hall"), (Names{"lit:lamp", "lit:key", "opened:book", "opened:map", "opened:key"}));
  EXPECT_EQ(Entries("study"),
            (Names{"peek:note", "far:map", "all:lamp", "all:key", "all:book", "all:map", "all:sealed", "all:lamp"}));

  EXPECT_EQ(Hinted(hall_.get(), VisibleOnly::kYes), (Names{"lamp", "key"}));
  EXPECT_EQ(Hinted(study_.get(), VisibleOnly::kYes), Names{});
  ASSERT_TRUE(tracker_->ReachByName("lit"));
  EXPECT_EQ(Hinted(hall_.get(), VisibleOnly::kYes), (Names{"book", "map", "key"}));
  EXPECT_EQ(Hinted(study_.get(), VisibleOnly::kYes), Names{"note"});
  ASSERT_TRUE(tracker_->ReachByName("opened"));
  EXPECT_EQ(Hinted(hall_.get(), VisibleOnly::kYes), Names{});
  EXPECT_EQ(Hinted(study_.get(), VisibleOnly::kYes), Names{}) << "the optional checkpoint was passed";
}

TEST_F(HOMCheckpointHintTest, OnlyTheCurrentChaptersCheckpointsCount) {
  RegisterAll();
  SetChapter("ch2");
  EXPECT_EQ(Hinted(hall_.get(), VisibleOnly::kNo), Names{});
  EXPECT_EQ(Hinted(study_.get(), VisibleOnly::kYes), Names{"map"});
}

TEST_F(HOMCheckpointHintTest, AVisibleOnlyQueryLeavesOutWhatTheHintMustNotPointAt) {
  RegisterAll();
  SetChapter("ch3");
  Item(*study_, "lamp")->SetVisible(false);
  Item(*study_, "key")->SetActive(false);
  auto state = std::make_unique<FakeItemState>(*Item(*study_, "book"));
  state->record.DisableHint = true;
  Item(*study_, "book")->AdoptItemState(std::move(state));
  EXPECT_EQ(Hinted(study_.get(), VisibleOnly::kNo), (Names{"lamp", "key", "book", "map", "sealed", "lamp"}));
  EXPECT_EQ(Hinted(study_.get(), VisibleOnly::kYes), Names{"map"});
  store_.Set("seal_broken");
  EXPECT_EQ(Hinted(study_.get(), VisibleOnly::kYes), (Names{"map", "sealed"}));
  // What the room's hint button asks.
  std::vector<hom::HOMItem*> collected;
  EXPECT_EQ(hints_->CollectItems(collected, *study_), 2);
  EXPECT_EQ(Hinted(nullptr, VisibleOnly::kNo), Names{});
}

TEST_F(HOMCheckpointHintTest, AnItemNamedByTwoEntriesComesTwice) {
  RegisterAll();
  SetChapter("ch3");
  store_.Set("seal_broken");
  EXPECT_EQ(Hinted(study_.get(), VisibleOnly::kYes), (Names{"lamp", "key", "book", "map", "sealed", "lamp"}));
}

TEST_F(HOMCheckpointHintTest, InsertKeepsTheFirstRecordOfARoom) {
  auto first = std::make_unique<CheckpointHintInfo>();
  first->room = rooms_->Find("hall");
  const CheckpointHintInfo* kept = first.get();
  EXPECT_TRUE(hints_->Insert("hall", std::move(first)));
  EXPECT_FALSE(hints_->Insert("HALL", std::make_unique<CheckpointHintInfo>()));
  EXPECT_FALSE(hints_->Insert("study", nullptr));
  EXPECT_EQ(hints_->Find("Hall"), kept);
  EXPECT_EQ(hints_->Count(), 1u);
}

// The system options install the process's hints, which every checkpoint the tracker takes on
// reaches, and the shutdown empties and removes them.
TEST_F(HOMCheckpointHintTest, TheSystemOptionsInstallTheProcesssHintsUntilShutdown) {
  {
    hom::HOMSysOpt options;
    options.OnStartUp1();
    HOMCheckpointHints& process = HOMCheckpointHints::Process();
    EXPECT_EQ(hom::HOMCheckpointHint::Instance(), &process);
    hom::HOMActionTriggerEvents events(*checkpoints_, *chapters_);
    events.Recompute(hom::ReachedSource::kProfile);
    ASSERT_NE(process.Find("hall"), nullptr);
    EXPECT_EQ(process.Find("hall")->entries.size(), 5u);
    EXPECT_EQ(process.Find("study")->entries.size(), 8u);
    options.OnShutdown();
    EXPECT_EQ(process.Count(), 0u);
    EXPECT_EQ(hom::HOMCheckpointHint::Instance(), nullptr);
  }
  // Without the options nobody registers.
  hom::HOMActionTriggerEvents events(*checkpoints_, *chapters_);
  events.Recompute(hom::ReachedSource::kProfile);
  EXPECT_EQ(HOMCheckpointHints::Process().Count(), 0u);
}

}  // namespace
