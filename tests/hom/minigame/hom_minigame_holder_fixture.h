#pragma once

// The fixture the holder tests share: a "minigames.lua" of a handful of records, the probe
// family "probe" built through the mini-game factory, scripted rooms the room manager lends out,
// and recorders for the action triggers, the registry's events, the room actions and the saves.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/popups/hom_reward_popup.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_item_state_store.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_inventory.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame_parts.h"
#include "tests/support/fake_trigger_events.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"

namespace holder_test {

using Lines = std::vector<std::string>;

// The records: plain, three rounds, a trigger item, a completion keyword, a next game, background
// items, status and reset items, an unknown type, a game whose setup fails, and one in a room of
// its own.
constexpr const char* kHolderRecords = R"({
  { Name = "plain", Type = "probe", OnStart = "BELL[start]", OnClose = "BELL[close]", ClearTooltip = 7 },
  { Name = "rounds", Type = "probe", Rounds = 3 },
  { Name = "trigger", Type = "probe", TriggerItem = "lever" },
  { Name = "keyed", Type = "probe", CompletionKeyword = "solved", CompletedMessage = "Done already",
    CompletedKeyword = "solved" },
  { Name = "won", Type = "probe", RewardItem = "coin,gem[3]", OnWinGame = "BELL[win]",
    OnWinNoHint = "@BELL[nohint]", OnSkipGame = "BELL[skip]", OnComplete = "BELL[complete]",
    CompletedKeyword = "won_it", NextGame = "plain[slide_in,slide_out]" },
  { Name = "backdrop", Type = "probe", BGItems = "bg", Rounds = 3 },
  { Name = "single", Type = "probe", BGItems = "bg", Rounds = 1 },
  { Name = "endless", Type = "probe", BGItems = "bg", Rounds = 2147483647 },
  { Name = "status", Type = "probe", StatusItem = "lamp[win[green],stuck[red],wrong[amber],default[off]]",
    ResetItem = "reset_a[x:1]; reset_b|missing" },
  { Name = "bare_status", Type = "probe", StatusItem = "lamp" },
  { Name = "nosuchtype", Type = "teleporter" },
  { Name = "broken", Type = "probe", Parameters = "fail" },
  { Name = "closeup", Type = "probe", Room = "Vault", BlackList = "hidden_list" },
  { Name = "lostroom", Type = "probe", Room = "Nowhere" },
})";

// What the probe games of a test do and answer; the factory's creator cannot carry it.
struct ProbeScript {
  Lines journal;
  // CheckGameOver's answers, first to last; false once used up.
  std::deque<bool> gameOver;
  bool resettable = false;
  std::string forcedUI;
  int statusFlags = 0;
};

// The probe family: set up from its record ("fail" in its parameters makes its setup fail) and
// journaling its life as "game <call>".
class HolderProbeGame : public hom::HOMMinigameBase {
 public:
  inline static ProbeScript* script = nullptr;
  // Games made so far: a game's serial tells it from a deleted one that had its address.
  inline static int made = 0;

  explicit HolderProbeGame(hom::HOMRoom* room) : HOMMinigameBase(room), serial(++made) {}
  ~HolderProbeGame() override { Note("deleted"); }
  static hom::HOMMinigameBase* Make(hom::HOMRoom* room) { return new HolderProbeGame(room); }

  void Setup(const hom::MinigameInfo* record) override {
    Note(std::string("setup with holder ") + (GetHolder() ? "set" : "missing"));
    HOMMinigameBase::Setup(record);
    if (record && record->Parameters.GetBool("fail", false)) SetSetupFailed();
  }
  void StartGame() override {
    Note("start");
    HOMMinigameBase::StartGame();
  }
  void VerifyData() override { Note("verify data"); }
  // Kept apart from the journal: every game made over another is told.
  void OnRegisteredOverAnother(hom::HOMMinigameBase* other) override {
    const auto* probe = dynamic_cast<const HolderProbeGame*>(other);
    registeredOver = probe ? probe->serial : -1;
  }
  void EndGame() override {
    Note("end");
    HOMMinigameBase::EndGame();
  }
  bool CheckGameOver() override {
    Note("check");
    if (script->gameOver.empty()) return false;
    const bool over = script->gameOver.front();
    script->gameOver.pop_front();
    return over;
  }
  bool StartRound(int round) override {
    Note("round " + std::to_string(round));
    return HOMMinigameBase::StartRound(round);
  }
  void OnTriggerFailed(hom::HOMItem* item) override { Note("trigger failed " + item->GetName()); }
  bool CaptureSave(const hom::MinigameInfo* record) override {
    Note("capture " + (record ? record->Name : std::string("none")));
    return false;
  }
  bool IsResettable() const override { return script->resettable; }
  std::string GetForcedUIType() const override { return script->forcedUI; }
  void GetStatusFlags(int* flags) const override { *flags |= script->statusFlags; }
  void Render(const Vec2& origin, float) override { Note("render at " + Point(origin)); }
  void RenderOver(const Vec2& origin, float) override { Note("render over at " + Point(origin)); }
  // Ends the round as a family does when the puzzle is solved.
  void Solve() { EndRound(); }

  const int serial;
  // The serial of the game this one was registered over; 0 when none, -1 for another family.
  int registeredOver = 0;

 private:
  static std::string Point(const Vec2& at) {
    char text[48];
    std::snprintf(text, sizeof text, "%g,%g", at.x, at.y);
    return text;
  }
  void Note(const std::string& call) const {
    if (script) script->journal.push_back("game " + call);
  }
};

// The rooms' catalogue: which names load and the items each gets.
struct RoomCatalogue {
  std::map<std::string, std::vector<std::string>> rooms;
  Lines journal;
};

// A room that loads from the catalogue instead of room files, and journals its updates, draws and
// messages as "<room> <what>".
class ScriptedRoom : public hom::HOMRoom {
 public:
  explicit ScriptedRoom(RoomCatalogue* catalogue) : catalogue_(catalogue) {}
  bool Load(const std::string& name) override {
    const auto it = catalogue_->rooms.find(name);
    if (it == catalogue_->rooms.end()) return false;
    SetName(name);
    for (const std::string& itemName : it->second) AddNamedItem(itemName);
    return true;
  }
  FakeItem* AddNamedItem(const std::string& itemName) {
    auto item = std::make_unique<FakeItem>(this);
    item->Init(itemName, std::string(), 0, 0, 10, 10, 0, std::string());
    FakeItem* added = item.get();
    AddItem(std::move(item));
    return added;
  }
  void Update(float seconds) override { Note("update " + std::to_string(static_cast<int>(seconds * 1000))); }
  void Render(const Vec2&, float) override { Note(IsColourOnly() ? "render colour only" : "render"); }
  void RenderOverlay(const Vec2&, float) override { Note("render overlay"); }
  void OnClick(const Vec2& point, hom::PointerButton button, int pointer) override {
    Note(std::string(button == hom::PointerButton::kSecondary ? "right click" : "click") + " " +
         std::to_string(pointer));
    HOMRoom::OnClick(point, button, pointer);
  }
  void OnMouseMove(const Vec2& from, const Vec2& to) override {
    Note("move");
    HOMRoom::OnMouseMove(from, to);
  }
  void ShowMessage(const std::string& text, float seconds, int arg) override {
    Note("message '" + text + "' " + std::to_string(static_cast<int>(seconds)) + " " + std::to_string(arg));
  }
  hom::HOMItemClickMask* GetClickMask() const override { return clickMask; }

  // The room's click mask when a test gives it one.
  hom::HOMItemClickMask* clickMask = nullptr;

 private:
  void Note(const std::string& what) { catalogue_->journal.push_back(GetName() + " " + what); }
  RoomCatalogue* catalogue_;
};

class ScriptedRoomOptions : public hom::HOMSysOpt {
 public:
  explicit ScriptedRoomOptions(RoomCatalogue* catalogue) : catalogue_(catalogue) {}
  std::unique_ptr<hom::HOMRoom> CreateRoom() override { return std::make_unique<ScriptedRoom>(catalogue_); }
  bool PlaysMinigameWinSound(hom::HOMMinigameBase*) override { return false; }
  bool IsDeveloperMode() override { return developer; }

  bool developer = false;

 private:
  RoomCatalogue* catalogue_;
};

// The registry's events as "<event> <game record>" (with " from <record>" for kOpenedFromOther).
class EventRecorder {
 public:
  EventRecorder() {
    const std::pair<hom::HOMMinigameManager::MinigameEvent, const char*> kNames[] = {
        {hom::HOMMinigameManager::kOpened, "opened"},     {hom::HOMMinigameManager::kStarted, "started"},
        {hom::HOMMinigameManager::kNextRound, "round"},   {hom::HOMMinigameManager::kEnded, "ended"},
        {hom::HOMMinigameManager::kClosed, "closed"},     {hom::HOMMinigameManager::kOpenedFromOther, "next"},
    };
    for (const auto& [event, name] : kNames) {
      slots_.push_back(std::make_unique<Slot>(Slot{this, event, name}));
      hom::HOMMinigameManager::Instance().GetEvent(event).SetListenerEx(slots_.back().get(), &EventRecorder::OnEvent,
                                                                       nullptr);
    }
  }
  ~EventRecorder() {
    for (const auto& slot : slots_) hom::HOMMinigameManager::Instance().GetEvent(slot->event).RemoveListener(slot.get());
  }
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  Lines lines;

 private:
  struct Slot {
    EventRecorder* recorder;
    hom::HOMMinigameManager::MinigameEvent event;
    const char* name;
  };
  static std::string NameOf(const hom::HOMMinigameBase* game) {
    return game && game->GetInfo() ? game->GetInfo()->Name : std::string("none");
  }
  static void OnEvent(hom::HOMMinigameBase* game, hom::HOMMinigameBase* other, void* listener, void*) {
    const Slot& slot = *static_cast<Slot*>(listener);
    std::string line = std::string(slot.name) + " " + NameOf(game);
    if (other) line += " from " + NameOf(other);
    slot.recorder->lines.push_back(line);
  }

  std::vector<std::unique_ptr<Slot>> slots_;
};

class HolderTest : public ::testing::Test {
 protected:
  HolderTest() {
    HolderProbeGame::script = &script_;
    ProbeJournal().clear();
    RegisterProbes(hom::HOMActionFactory::Instance());
    for (const char* keyword : {"BELL", "SHOW_ITEM", "HIDE_ITEM"}) {
      hom::HOMActionFactory::Instance().Register(keyword, &CreateProbeNow, hom::HOMActionFactory::Replace::kReplace);
    }
    hom::HOMMinigameFactory::Instance().Register("probe", &HolderProbeGame::Make, true);
    records_ = data_.Read<hom::MinigameData>(kHolderRecords);
    hom::HOMMinigameHolder::UseMinigameTable(records_.get());
    catalogue_.rooms["Vault"] = {"lever", "door"};
    own_ = static_cast<ScriptedRoom*>(rooms_.AcquireRoom(nullptr, hom::RoomPlacement::kStacked));
    own_->SetName("Hall");
    for (const char* name : {"lever", "lamp", "reset_a", "reset_b", "bg_001_001", "bg_001_002", "bg_002_001",
                             "bg_003_001", "bg_004_001"}) {
      own_->AddNamedItem(name);
    }
    own_->SortItems();
  }
  ~HolderTest() override {
    holders_.clear();
    hom::HOMPopupManager::ResetInstance();
    hom::HOMRewardPopup::ResetInstance();
    rooms_.Reset();
    hom::HOMMinigameManager::Instance().Reset();
    hom::HOMMinigameFactory::Instance().Reset();
    hom::HOMMinigameHolder::UseMinigameTable(nullptr);
    hom::HOMMinigameHolder::UseTransitionTable(nullptr);
    hom::HOMMinigameHolder::SetDetachesRooms(false);
    // The states the status item took were recorded for the next room.
    hom::HOMItemStateStore::DefaultStore().Clear();
    hom::HOMActionFactory::Instance().Reset();
    HolderProbeGame::script = nullptr;
  }

  // A holder over the own room, kept until the test ends.
  hom::HOMMinigameHolder& MakeHolder() {
    holders_.push_back(std::make_unique<hom::HOMMinigameHolder>(own_));
    return *holders_.back();
  }
  HolderProbeGame* Game(const hom::HOMMinigameHolder& holder) {
    return static_cast<HolderProbeGame*>(holder.GetMinigame());
  }
  hom::HOMItem* OwnItem(const std::string& name) { return own_->FindItem(name, hom::NeighbourSearch::kThisRoom); }
  int References(const hom::HOMRoom* room) { return rooms_.GetReferenceCount(room); }
  Lines TakeJournal() {
    Lines taken;
    taken.swap(script_.journal);
    return taken;
  }

  LogCapture log_;
  ProbeScript script_;
  EventRecorder events_;
  RoomCatalogue catalogue_;
  ScriptedRoomOptions options_{&catalogue_};
  DataFolder data_;
  std::unique_ptr<hom::MinigameData> records_;
  FakeTriggerEvents triggers_;
  PartJournal presentationJournal_;
  ScopedPresentation presentation_{&presentationJournal_};
  hom::HOMRoomManager& rooms_ = hom::HOMRoomManager::Instance();
  ScriptedRoom* own_ = nullptr;
  std::vector<std::unique_ptr<hom::HOMMinigameHolder>> holders_;
};

}  // namespace holder_test
