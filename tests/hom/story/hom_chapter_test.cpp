// The chapter manager: starts refused, the progress made consistent with the chapter (items,
// keywords, global hints, goals, the recorded chapter, the profile mode), actions and cheat
// actions, when the card is queued and what it releases, the cutscene in front of it, the card's
// closing that lets the next chapter in, and the save store's profile changes that forget it.
#include "hom/story/hom_chapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/shell/run_state.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_prerequisite_watcher.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/rooms/hom_room_res_man.h"
#include "hom/save/hom_profile_data.h"
#include "hom/story/hom_story.h"
#include "hom/story/hom_story_board_element.h"
#include "tests/hom/data/data_table_fixture.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/fake_inventory.h"
#include "tests/support/fake_overlay.h"
#include "tests/support/keyword_store.h"
#include "tests/support/probe_actions.h"

namespace {

using hom::HOMChapter;
using hom::HOMPopupManager;
using Reached = HOMChapter::Reached;
using RoomLoad = HOMChapter::RoomLoad;
using Names = std::vector<std::string>;

constexpr float kChapterFrame = 0.1f;

constexpr const char* kChapterItems = R"({
  { Name = "gem", IsInventory = 1 }, { Name = "cup", IsInventory = 1 }, { Name = "chalk", IsInventory = 1 },
})";

// "two" lies in the hall, where the game starts; "three" in the attic; "card_only" has no room.
constexpr const char* kChapterRecords = R"({
  { Name = "one", Room = "hall" },
  { Name = "two", Room = "hall", Cutscene = "intro", GainItems = "gem[0], cup[2]", UsedItems = "chalk",
    Keywords = "door[3], lamp", Actions = "PROBE_NOW[actions]", CheatActions = "PROBE_NOW[cheat]",
    OnEndActions = "PROBE_NOW[end]", GlobalHint = "find_key", Goal = "hall[open_door]" },
  { Name = "three", Room = "attic", Actions = "PROBE_NOW[actions]" },
  { Name = "card_only", Desc = "CARD_TXT", Actions = "PROBE_NOW[actions]", CheatActions = "PROBE_NOW[cheat]",
    OnEndActions = "PROBE_NOW[end]" },
  { Name = "bad_goal", Goal = "nowhere[x]" },
})";

// "for_one" belongs to another chapter of the same (empty) group: passed over.
constexpr const char* kGlobalHints = R"({
  { Hint = "look", IncludeKeywords = "h_look", ExcludeKeywords = "h_look_done" },
  { Hint = "for_one", Chapter = "one", IncludeKeywords = "h_one", ExcludeKeywords = "h_one_done" },
  { Hint = "find_key", IncludeKeywords = "h_key", ExcludeKeywords = "h_key_done" },
  { Hint = "later", IncludeKeywords = "h_later" },
})";

// The attic belongs to a mode of its own; the hall to the main one.
constexpr const char* kChapterRooms = R"({ { Name = "hall" }, { Name = "attic", Subgame = "attic" } })";

constexpr const char* kChapterGoals = R"({
  { Name = "yard_goal", GroupName = "yard", IncludeKeywords = "g_yard", ExcludeKeywords = "g_yard_done" },
  { Name = "first", GroupName = "hall", IncludeKeywords = "g_first", ExcludeKeywords = "g_first_done" },
  { Name = "open_door", GroupName = "hall", IncludeKeywords = "g_door", ExcludeKeywords = "g_door_done" },
  { Name = "after", GroupName = "hall", IncludeKeywords = "g_after" },
  { Name = "cellar_goal", GroupName = "cellar", IncludeKeywords = "g_cellar" },
})";

// A game state whose room loads are announced to the room manager, as the game's are; it
// counts the profile-mode changes it is told of.
class AnnouncingGameState : public RecordingGameState {
 public:
  using RecordingGameState::RecordingGameState;
  bool LoadRoom(const std::string& name) override {
    const bool loaded = RecordingGameState::LoadRoom(name);
    if (loaded) hom::HOMRoomManager::Instance().OnRoomLoaded(GetRoom());
    return loaded;
  }
  void OnProfileModeChanged() override { ++modeChanges; }
  // Noted as "<chapter> <number> <room>"; answers showsMessages.
  bool ShowChapterMessage(const hom::ChapterInfo& chapter, int number, hom::HOMRoom* room) override {
    chapterMessages.push_back(chapter.name + " " + std::to_string(number) + " " + (room ? room->GetName() : "-"));
    return showsMessages;
  }
  int modeChanges = 0;
  Names chapterMessages;
  bool showsMessages = false;
};

// A journal room that also notes the messages it is asked to show, as "<text> <seconds> <priority>".
class MessageRoom : public JournalRoom {
 public:
  MessageRoom(StateJournal& journal, const std::string& name, Names* messages)
      : JournalRoom(journal, name), messages_(messages) {}
  void ShowMessage(const std::string& text, float seconds, int priority) override {
    std::ostringstream line;
    line << text << " " << seconds << " " << priority;
    messages_->push_back(line.str());
  }

 private:
  Names* messages_;
};

// Options whose rooms may each carry a profile mode and note the messages they show.
class ChapterOptions : public GameStateOptions {
 public:
  explicit ChapterOptions(StateJournal& journal) : GameStateOptions(journal), journal_(journal) {}
  bool UsesRoomProfileModes() override { return profileModes; }
  std::unique_ptr<hom::HOMRoom> CreateRoom() override {
    return std::make_unique<MessageRoom>(journal_, "R" + std::to_string(++made), &roomMessages);
  }
  bool profileModes = false;
  Names roomMessages;

 private:
  StateJournal& journal_;
};

// A resource manager noting the names it releases, installed while it lives.
class ReleasingResources : public hom::HOMRoomResMan {
 public:
  ReleasingResources() { Install(this); }
  ~ReleasingResources() override { Install(nullptr); }
  Names released;

 protected:
  void ReleaseResource(const hom::RoomResourceEntry& entry) override { released.push_back(entry.name); }
};

// A manager over the test's tables, a game state entered in the hall, a keyword store and an
// inventory holding two cups and a piece of chalk. Cards are fake overlays of the chapter type;
// each made card is noted in `Cards` as "<chapter>", with " after actions" when the chapter's
// actions had already run. Queued overlays are noted in `queued_` as "<type> <name>".
class HOMChapterTest : public DataTableTest {
 protected:
  HOMChapterTest() {
    app::ResetRunState();
    HOMPopupManager::ResetInstance();
    gameflow::GameFlowManager::Instance().SetTransitions(nullptr);
    ProbeJournal().clear();
    Cards().clear();
    RegisterProbes(hom::HOMActionFactory::Instance());
    items_ = data_.Read<hom::ItemData>(kChapterItems);
    hom::HOMItem::UseItemTable(items_.get());
    chapters_ = data_.Read<hom::ChapterData>(kChapterRecords);
    hints_ = data_.Read<hom::GlobalHintData>(kGlobalHints);
    goals_ = data_.Read<hom::GoalData>(kChapterGoals);
    rooms_ = data_.Read<hom::RoomData>(kChapterRooms);
    inventory_.Add("cup", hom::HOMInventory::Arrival::kArrived, 2);
    inventory_.Add("chalk", hom::HOMInventory::Arrival::kArrived, 1);
    HOMChapter::SetCardMaker(&MakeCard);
    manager_ = std::make_unique<HOMChapter>(*chapters_, *hints_, *goals_, *rooms_);
    HOMPopupManager::Instance().OnQueued.SetListener(this, &NoteQueued, &queued_);
    for (const char* name : {"hall", "attic"}) state_->records[name].Name = name;
    state_->GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
    EXPECT_TRUE(state_->OnEnter());
    state_->Update(kChapterFrame);
    log_.Clear();
  }
  ~HOMChapterTest() override {
    HOMPopupManager::Instance().OnQueued.RemoveListener(this);
    manager_.reset();
    HOMChapter::SetCardMaker(nullptr);
    // The entered state's watcher follows this test's inventory.
    hom::HOMPrerequisiteWatcher& watcher = hom::HOMPrerequisiteWatcher::Instance();
    watcher.Detach(watcher.GetState());
    state_.reset();
    app::ResetRunState();
    HOMPopupManager::ResetInstance();
    HOMStory::ResetInstance();
    hom::HOMRoomManager::Instance().Reset();
    HOMGameState::ResetGlobals();
    hom::HOMActionRegistry::Instance().Reset();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMItem::UseItemTable(nullptr);
    ProbeJournal().clear();
  }

  static Names& Cards() {
    static Names cards;
    return cards;
  }
  static std::unique_ptr<hom::HOMOverlay> MakeCard(const std::string& chapter) {
    const Names& runs = ProbeJournal();
    const bool after = std::find(runs.begin(), runs.end(), "execute actions") != runs.end();
    Cards().push_back(chapter + (after ? " after actions" : ""));
    return std::make_unique<FakeOverlay>(chapter, hom::kOverlayChapter, &cardCalls_);
  }
  static void NoteQueued(hom::HOMOverlay* overlay, void* /*listener*/, void* queued) {
    static_cast<Names*>(queued)->push_back(std::to_string(overlay->GetType()) + " " + overlay->GetName());
  }

  bool Holds(const std::string& keyword) { return store_.Store().TestKeyword(keyword); }
  std::string InfoString(const std::string& key) {
    std::string value;
    store_.Store().GetStringData().GetString("chapter_info", key, value, nullptr, nullptr, 2);
    return value;
  }
  int Runs(const std::string& label) const {
    const Names& runs = ProbeJournal();
    return static_cast<int>(std::count(runs.begin(), runs.end(), "execute " + label));
  }
  int Warnings() const { return log_.Count(MSG_WARNING, "Warning!!"); }

  inline static Names cardCalls_;
  StateJournal journal_;
  ChapterOptions options_{journal_};
  ScopedKeywordStore store_;
  FakeInventory inventory_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::ChapterData> chapters_;
  std::unique_ptr<hom::GlobalHintData> hints_;
  std::unique_ptr<hom::GoalData> goals_;
  std::unique_ptr<hom::RoomData> rooms_;
  std::unique_ptr<HOMChapter> manager_;
  std::unique_ptr<AnnouncingGameState> state_ = std::make_unique<AnnouncingGameState>(journal_);
  Names queued_;
};

TEST_F(HOMChapterTest, TheCardDefaultsAreFiveSecondsScaleOneAndSkipSpeedFour) {
  EXPECT_FLOAT_EQ(manager_->cardTime, 5.0f);
  EXPECT_FLOAT_EQ(manager_->cardTimeScale, 1.0f);
  EXPECT_FLOAT_EQ(manager_->cardSkipSpeed, 4.0f);
  EXPECT_EQ(manager_->GetCurrent(), nullptr);
}

TEST_F(HOMChapterTest, ReachedByPlayTheProgressIsMadeConsistentWithOneWarningPerMismatch) {
  store_.Set("lamp, door[1]");
  ASSERT_TRUE(manager_->Start("two", Reached::kByPlay, RoomLoad::kKeep));
  // A keyword held at 1 and required at 3 ends at 3; one already held is left alone.
  EXPECT_EQ(store_.Store().GetKeywordLevel("door"), 3);
  EXPECT_EQ(store_.Store().GetKeywordLevel("lamp"), 1);
  // "gem[0]" demands and adds one; two cups are enough; the chalk should have been used up.
  EXPECT_EQ(inventory_.GetCount("gem"), 1);
  EXPECT_EQ(inventory_.GetCount("cup"), 2);
  EXPECT_FALSE(inventory_.HasItem("chalk", hom::HOMInventory::UnitCheck::kAtLeastOne,
                                  hom::HOMInventory::CompleteCheck::kAny));
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Warning!! Reached chapter 'two' without enough of items 'gem' !!"));
  EXPECT_EQ(log_.Count(MSG_WARNING, "Warning!! Reached chapter 'two', item 'chalk' should have been completely used up!!"), 1);
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Warning!! Reached chapter 'two' without having keyword 'door' being set!!"));
  EXPECT_EQ(Warnings(), 3);
  // The chapter's actions ran, its cheat actions did not.
  EXPECT_EQ(Runs("actions"), 1);
  EXPECT_EQ(Runs("cheat"), 0);
  EXPECT_EQ(InfoString("current"), "two");
}

TEST_F(HOMChapterTest, ADeveloperJumpLogsNoWarningsAndRunsTheCheatActions) {
  ASSERT_TRUE(manager_->Start("two", Reached::kByJump, RoomLoad::kKeep));
  EXPECT_EQ(store_.Store().GetKeywordLevel("door"), 3);
  EXPECT_EQ(inventory_.GetCount("gem"), 1);
  EXPECT_EQ(Warnings(), 0);
  EXPECT_EQ(Runs("actions"), 1);
  EXPECT_EQ(Runs("cheat"), 1);
}

TEST_F(HOMChapterTest, TheChapterInfoHoldsThePreviousAndTheCurrentChapter) {
  ASSERT_TRUE(manager_->Start("card_only", Reached::kByPlay, RoomLoad::kKeep));
  EXPECT_EQ(InfoString("prev"), "one");  // "one" counted as current: its keywords are reached
  EXPECT_EQ(InfoString("current"), "card_only");
  manager_->Reset();
  ASSERT_TRUE(manager_->Start("two", Reached::kByPlay, RoomLoad::kKeep));
  EXPECT_EQ(InfoString("prev"), "card_only");
  EXPECT_EQ(InfoString("current"), "two");
}

// Play begins on a profile without a recorded chapter: the chapter its keywords reach is
// recorded, and stays the current one while play sets the keywords of the chapter to come.
TEST_F(HOMChapterTest, PlayBeginningWithoutARecordedChapterRecordsTheChapterOfItsProgress) {
  EXPECT_EQ(chapters_->GetRecordedChapter(), nullptr);
  manager_->RecordChapterOfProgress();
  EXPECT_EQ(InfoString("current"), "one");
  EXPECT_EQ(InfoString("prev"), "");
  EXPECT_EQ(manager_->GetCurrent(), nullptr) << "recorded, neither applied nor presented";
  EXPECT_TRUE(queued_.empty());
  EXPECT_EQ(Runs("actions"), 0);
  store_.Set("door[3], lamp");
  ASSERT_NE(chapters_->GetCurrentChapter(), nullptr);
  EXPECT_EQ(chapters_->GetCurrentChapter()->name, "one") << "the record, not the keywords, tells the chapter";
  ASSERT_TRUE(manager_->Start("two", Reached::kByPlay, RoomLoad::kKeep));
  EXPECT_EQ(InfoString("prev"), "one");
  EXPECT_FALSE(log_.Contains(MSG_WARNING, "restarting"));
  EXPECT_FALSE(log_.Contains(MSG_WARNING, "without having keyword"));
}

TEST_F(HOMChapterTest, ARecordedChapterIsKeptWhenPlayBegins) {
  ASSERT_TRUE(manager_->Start("card_only", Reached::kByPlay, RoomLoad::kKeep));
  manager_->Reset();
  manager_->RecordChapterOfProgress();
  EXPECT_EQ(InfoString("current"), "card_only");
  EXPECT_EQ(InfoString("prev"), "one");
}

TEST_F(HOMChapterTest, TheChaptersGlobalHintAndGoalAreApplied) {
  hints_->SetCursor(3);
  ASSERT_TRUE(manager_->Start("two", Reached::kByJump, RoomLoad::kKeep));
  struct Case {
    const char* keyword;
    bool holds;
  };
  for (const Case& c : {// Hints up to the target: started; before it: done. Another chapter's: untouched.
                        Case{"h_look", true}, Case{"h_look_done", true}, Case{"h_one", false},
                        Case{"h_one_done", false}, Case{"h_key", true}, Case{"h_key_done", false},
                        Case{"h_later", false},
                        // Earlier groups done; in the target group the goals before it done, it started.
                        Case{"g_yard", true}, Case{"g_yard_done", true}, Case{"g_first", true},
                        Case{"g_first_done", true}, Case{"g_door", true}, Case{"g_door_done", false},
                        Case{"g_after", false}, Case{"g_cellar", false}}) {
    EXPECT_EQ(Holds(c.keyword), c.holds) << c.keyword;
  }
  EXPECT_EQ(hints_->GetCursor(), 2);
}

TEST_F(HOMChapterTest, AGoalGroupThatDoesNotExistIsLoggedAndTheChapterStillStarts) {
  EXPECT_TRUE(manager_->Start("bad_goal", Reached::kByPlay, RoomLoad::kKeep));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Goal nowherefor chapter bad_goal doesn't exist!"));
}

TEST_F(HOMChapterTest, RefusedStartsChangeNothingAndTheFirstChapterContinues) {
  EXPECT_FALSE(manager_->Start("nine", Reached::kByPlay, RoomLoad::kKeep));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Could not find data for chapter 'nine' !!"));
  EXPECT_EQ(manager_->GetCurrent(), nullptr);
  EXPECT_EQ(InfoString("current"), "");

  ASSERT_TRUE(manager_->Start("card_only", Reached::kByPlay, RoomLoad::kKeep));
  ProbeJournal().clear();
  EXPECT_FALSE(manager_->Start("two", Reached::kByPlay, RoomLoad::kKeep));
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Already started chapter 'card_only', cannot start another chapter 'two' !!"));
  EXPECT_EQ(manager_->GetCurrent()->name, "card_only");
  EXPECT_EQ(InfoString("current"), "card_only");
  EXPECT_EQ(inventory_.GetCount("gem"), 0);
  EXPECT_EQ(ProbeJournal(), Names{});
  EXPECT_EQ(Cards(), Names{"card_only after actions"});
}

TEST_F(HOMChapterTest, TheCardIsQueuedAtOnceInTheLoadedRoomAndAfterTheRoomChangeElsewhere) {
  ASSERT_TRUE(manager_->Start("two", Reached::kByPlay, RoomLoad::kKeep));
  EXPECT_EQ(Cards(), Names{"two after actions"});
  EXPECT_EQ(queued_, Names{"5 two"});
  manager_->Reset();
  HOMPopupManager::ResetInstance();  // the first card goes: an overlay holds the room change
  Cards().clear();

  ASSERT_TRUE(manager_->Start("three", Reached::kByPlay, RoomLoad::kKeep));
  EXPECT_TRUE(manager_->HasRoomChangeStarted());
  EXPECT_EQ(Cards(), Names{});
  EXPECT_EQ(state_->GetNextRoom(), "attic");
  // The attic has no transition record and the flow no screen transitions: the room changes at
  // once, and its announced load brings the card.
  for (int frame = 0; frame < 5 && Cards().empty(); ++frame) state_->Update(kChapterFrame);
  EXPECT_EQ(state_->GetRoom()->GetName(), "attic");
  EXPECT_EQ(Cards(), Names{"three after actions"});
}

TEST_F(HOMChapterTest, AForcedRoomLoadDoesNotBringTheCardBeforeTheChapterIsApplied) {
  ASSERT_TRUE(manager_->Start("three", Reached::kByPlay, RoomLoad::kLoad));
  EXPECT_EQ(state_->GetRoom()->GetName(), "attic");
  EXPECT_EQ(Cards(), Names{"three after actions"});
  EXPECT_FALSE(log_.Contains("Failed to force room load"));
}

TEST_F(HOMChapterTest, TheCutsceneIsQueuedWhenTheCardStartsAndTheEndActionsRunOnTheRoom) {
  ASSERT_TRUE(manager_->Start("two", Reached::kByPlay, RoomLoad::kKeep));
  HOMPopupManager::Instance().Update(kChapterFrame);
  EXPECT_TRUE(manager_->HasCutsceneStarted());
  EXPECT_EQ(queued_, (Names{"5 two", "3 story"}));
  // Placed, the cutscene plays over the card.
  HOMPopupManager::Instance().Update(kChapterFrame);
  const auto& entries = HOMPopupManager::Instance().GetEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].overlay->GetType(), hom::kOverlayStory);
  EXPECT_EQ(entries[1].overlay->GetType(), hom::kOverlayChapter);
  manager_->RunEndActions();
  EXPECT_EQ(Runs("end"), 1);
}

// Once the card has gone, a chapter with a message has it shown: by the game state when it shows
// it itself, else by the room for the global hints' time and priority, the chapter's number
// appended to the text key. A chapter without a message shows none.
TEST_F(HOMChapterTest, TheChapterMessageIsTheStatesToShowElseTheRoomsWithTheChapterNumber) {
  const struct {
    const char* chapter;
    bool stateShows;
    Names stateCalls;
    Names roomMessages;
  } cases[] = {
      {"card_only", true, {"card_only 4 hall"}, {}},
      {"card_only", false, {"card_only 4 hall"}, {"CARD_TXT4 4 99"}},
      {"one", false, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.chapter) + (c.stateShows ? ", the state shows it" : ""));
    state_->chapterMessages.clear();
    state_->showsMessages = c.stateShows;
    options_.roomMessages.clear();
    ASSERT_TRUE(manager_->Start(c.chapter, Reached::kByPlay, RoomLoad::kKeep));
    manager_->ShowChapterMessage();
    EXPECT_EQ(state_->chapterMessages, c.stateCalls);
    EXPECT_EQ(options_.roomMessages, c.roomMessages);
    manager_->Reset();
    HOMPopupManager::ResetInstance();
  }
}

TEST_F(HOMChapterTest, ACardClosedBeforeItsCutsceneLetsANewChapterStart) {
  for (hom::CloseMode mode : {hom::CloseMode::kAnimated, hom::CloseMode::kImmediate}) {
    SCOPED_TRACE(mode == hom::CloseMode::kAnimated ? "animated" : "immediate");
    ASSERT_TRUE(manager_->Start("card_only", Reached::kByPlay, RoomLoad::kKeep));
    HOMPopupManager::Instance().Update(kChapterFrame);
    HOMPopupManager::Instance().CloseAll(mode);
    EXPECT_EQ(manager_->GetCurrent(), nullptr);
    EXPECT_TRUE(manager_->Start("one", Reached::kByPlay, RoomLoad::kKeep));
    manager_->Reset();
    HOMPopupManager::ResetInstance();
  }
}

TEST_F(HOMChapterTest, WithoutAStateOrARoomTheActionsAreNotRunAndTheErrorsAreLogged) {
  state_->ReleaseRoom();
  ASSERT_TRUE(manager_->Start("card_only", Reached::kByJump, RoomLoad::kKeep));
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Error!! There is no room loaded in the active state to execute chapter actions!!"));
  EXPECT_TRUE(
      log_.Contains(MSG_ERROR, "Error!! There is no room loaded in the active state to execute chapter cheat actions!!"));
  manager_->RunEndActions();
  EXPECT_TRUE(
      log_.Contains(MSG_ERROR, "Error!! There is no room loaded in the active state to execute chapter end actions!!"));
  manager_->Reset();
  state_->OnExit();
  ASSERT_TRUE(manager_->Start("card_only", Reached::kByJump, RoomLoad::kKeep));
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Error!! There is no active state to execute chapter actions!!"));
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Error!! There is no active state to execute chapter cheat actions!!"));
  manager_->RunEndActions();
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Error!! There is no active state to execute chapter end actions!!"));
  EXPECT_EQ(Runs("actions") + Runs("cheat") + Runs("end"), 0);
}

TEST_F(HOMChapterTest, AChapterInARoomOfAnotherModeSwitchesTheProfileAndTellsTheState) {
  HOMProfileData& profiles = HOMProfileData::Instance();
  profiles.Clear();
  profiles.Put(std::make_unique<HOMProfileData::Profile>("player"), 0);
  profiles.SetCurrent(0);
  struct Case {
    bool profileModes;
    const char* chapter;
    const char* mode;  // the profile's mode afterwards
    int modeChanges;
  };
  for (const Case& c : {Case{false, "three", "main", 0},
                        // The hall's mode is the main one the profile stands in already.
                        Case{true, "one", "main", 0}, Case{true, "three", "attic", 1},
                        // Already in the attic's mode: nothing changes.
                        Case{true, "three", "attic", 1}}) {
    SCOPED_TRACE(std::string(c.chapter) + (c.profileModes ? " with modes" : ""));
    options_.profileModes = c.profileModes;
    ASSERT_TRUE(manager_->Start(c.chapter, Reached::kByPlay, RoomLoad::kKeep));
    const HOMProfileData::ProfileMode* mode = profiles.GetCurrent()->GetCurrentMode();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->name, c.mode);
    EXPECT_EQ(state_->modeChanges, c.modeChanges);
    manager_->Reset();
    HOMPopupManager::ResetInstance();
  }
  EXPECT_EQ(log_.Count("Changing profile mode"), 1);
  EXPECT_TRUE(
      log_.Contains(MSG_COMMENT, "Changing profile mode from 'main' to 'attic' when starting chapter 'three' ..."));
  profiles.Clear();
}

TEST_F(HOMChapterTest, TheCardLetsGoOfWhatOtherRoomsLeftLoadedAndItsRoomDoesNotUse) {
  ReleasingResources resources;
  // The cellar was visited earlier and is no longer loaded; the hall shares one picture with it.
  state_->records["cellar"].Name = "cellar";
  JournalRoom cellar(journal_, "cellar");
  cellar.SetInfo(&state_->records["cellar"]);
  resources.BeginRoom(cellar);
  resources.AddResource("cellar.png", &cellar, hom::kResourceSprite);
  resources.AddResource("shared.png", &cellar, hom::kResourceSprite);
  resources.BeginRoom(*state_->GetRoom());
  resources.AddResource("shared.png", state_->GetRoom(), hom::kResourceSprite);

  ASSERT_TRUE(manager_->Start("two", Reached::kByPlay, RoomLoad::kKeep));
  ASSERT_EQ(Cards(), Names{"two after actions"});
  EXPECT_EQ(resources.released, Names{"cellar.png"});
  EXPECT_EQ(resources.FindRecord("cellar"), nullptr);
  EXPECT_NE(resources.FindRecord("hall"), nullptr);
}

TEST_F(HOMChapterTest, AddingOrSelectingAProfileForgetsTheChapterAndMakesTheFirstGlobalHintCurrent) {
  // The process's manager over the process's tables, read from this test's files.
  hom::ChapterData::Instance().Read();
  hom::GlobalHintData& hints = hom::GlobalHintData::Instance();
  hints.Read();
  HOMGameRMS& store = store_.Store();
  struct Case {
    const char* what;
    std::function<void()> change;
    bool forgetsChapter;
  };
  for (const Case& c : {Case{"added", [&store] { EXPECT_TRUE(store.AddProfile("player", "en", "")); }, true},
                        Case{"selected", [&store] { store.SelectProfile(0); }, true},
                        // Resetting a profile's progress leaves the presentation alone.
                        Case{"reset", [&store] { store.ResetProfileKeepingMarked(0); }, false}}) {
    SCOPED_TRACE(c.what);
    HOMChapter::ResetInstance();
    ASSERT_TRUE(HOMChapter::StartChapter("card_only", Reached::kByJump, RoomLoad::kKeep));
    hints.SetCursor(2);
    c.change();
    EXPECT_EQ(HOMChapter::Instance().GetCurrent() == nullptr, c.forgetsChapter);
    EXPECT_EQ(hints.GetCursor(), 0);
  }
  HOMChapter::ShutdownInstance();
  HOMProfileData::Instance().Clear();
  // The process's tables as a run without these files has them.
  data_.Write("infos/chapters.lua", "Chapters = {}");
  data_.Write("infos/globalhints.lua", "GlobalHints = {}");
  hom::ChapterData::Instance().Read();
  hints.Read();
}

}  // namespace
