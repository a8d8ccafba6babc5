#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/flow/transition.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/states/hom_game_state.h"
#include "hom/tutorial/hom_tutorial.h"
#include "tutorial/tutorial_data.h"

// What the game state, its rooms, halves and tutorial were asked, in order, one line per call.
using StateJournal = std::vector<std::string>;

// A room writing the game state's calls into the journal as "<what> <room name>": update (with
// time) or idle update, activate, deactivate, suspend, transition start, transition done,
// unload.
class JournalRoom : public hom::HOMRoom {
 public:
  JournalRoom(StateJournal& journal, const std::string& name) : journal_(journal) { SetName(name); }

  void Update(float seconds) override {
    SetUpdated(true);
    Note(seconds > 0.0f ? "update" : "idle update");
  }
  void Activate() override {
    Note("activate");
    HOMRoom::Activate();
  }
  void Deactivate() override {
    Note("deactivate");
    HOMRoom::Deactivate();
  }
  void Suspend() override {
    Note("suspend");
    HOMRoom::Suspend();
  }
  void OnTransitionStart() override { Note("transition start"); }
  void OnTransitionDone() override { Note("transition done"); }
  void Unload() override { Note("unload"); }

 private:
  void Note(const std::string& what) { journal_.push_back(what + " " + GetName()); }
  StateJournal& journal_;
};

// A transition half whose motion lasts the given seconds (no hold); "delete <name>" on
// deletion. Whether the room keeps running under it is settable.
class TimedHalf : public gameflow::GameTransition {
 public:
  TimedHalf(StateJournal& journal, const std::string& name, float seconds, bool keepsRoomRunning)
      : GameTransition(name), journal_(journal), keepsRoomRunning_(keepsRoomRunning) {
    Motion().duration = seconds;
    Motion().remaining = seconds;
    Hold().duration = 0.0f;
    Hold().remaining = 0.0f;
  }
  ~TimedHalf() override { journal_.push_back("delete " + GetName()); }
  bool AllowsStateUpdate() const override { return keepsRoomRunning_; }

 private:
  StateJournal& journal_;
  bool keepsRoomRunning_;
};

// A tutorial over empty data whose pause and navigation switches a test sets.
class SwitchTutorial : public hom::HOMTutorial {
 public:
  SwitchTutorial(HOMGameState* state, const tutorial::TutorialData& data) : HOMTutorial(state, data) {}
  bool IsGamePaused() const override { return pauses; }
  bool IsNavigationBlocked() const override { return blocksNavigation; }

  bool pauses = false;
  bool blocksNavigation = false;
};

// System options whose rooms are journal rooms named after the order made ("R1", "R2" …) and
// whose tutorial is a switch tutorial over empty data.
class GameStateOptions : public hom::HOMSysOpt {
 public:
  explicit GameStateOptions(StateJournal& journal) : journal_(journal) {}
  std::unique_ptr<hom::HOMRoom> CreateRoom() override {
    return std::make_unique<JournalRoom>(journal_, "R" + std::to_string(++made));
  }
  std::unique_ptr<hom::HOMTutorial> CreateTutorial(HOMGameState* state) override {
    return std::make_unique<SwitchTutorial>(state, tutorialData);
  }
  bool IsDeveloperMode() override { return developerMode; }

  tutorial::TutorialData tutorialData;
  int made = 0;
  bool developerMode = false;

 private:
  StateJournal& journal_;
};

// A game state writing its hooks into the journal: "load <name>" (a name in `broken` fails and
// leaves no room), "free <dt>", "busy", "save", "tutorial finished". A loaded room takes the
// name and the record of that name from `records`.
class RecordingGameState : public HOMGameState {
 public:
  // The camera is not owned and may be null.
  explicit RecordingGameState(StateJournal& journal, camera::AbstractCamera* camera = nullptr)
      : HOMGameState(camera, "", "", ""), journal_(journal) {}
  ~RecordingGameState() override { ReleaseRoom(); }

  bool LoadRoom(const std::string& name) override {
    journal_.push_back("load " + name);
    hom::HOMRoomManager& rooms = hom::HOMRoomManager::Instance();
    LeaveRoom();
    if (broken.count(name) != 0) return false;
    hom::HOMRoom* room = rooms.AcquireRoom(this, hom::RoomPlacement::kStacked);
    room->SetName(name);
    auto record = records.find(name);
    room->SetInfo(record == records.end() ? nullptr : &record->second);
    SetRoom(room);
    return true;
  }
  void OnFreeFrame(float dt, int /*flag*/) override { journal_.push_back(dt > 0.0f ? "free" : "free idle"); }
  void OnBusyFrame(float /*dt*/) override { journal_.push_back("busy"); }
  void OnTutorialFinished() override { journal_.push_back("tutorial finished"); }
  bool CanCancelStateChange(const std::string& stateName) override { return cancellable.count(stateName) != 0; }
  std::string GetStateTransitionName(const std::string& stateName) override { return "to " + stateName; }
  bool HasHUD() override { return hasHUD; }

  // Room records by name, for rooms that look their transitions up.
  std::map<std::string, hom::RoomInfo> records;
  std::set<std::string> broken;
  std::set<std::string> cancellable;
  bool hasHUD = false;

 protected:
  bool WriteSave() override {
    journal_.push_back("save");
    return true;
  }

 private:
  StateJournal& journal_;
};
