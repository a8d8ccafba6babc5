#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/shell/run_state.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_item_state_store.h"
#include "hom/states/hom_game_state.h"
#include "hom/tutorial/hom_tutorial.h"
#include "hom/tutorial/hom_tutorial_conditions.h"
#include "hom/tutorial/hom_tutorial_overlays.h"
#include "hom/tutorial/hom_tutorial_trigger.h"
#include "tests/hom/data/data_table_fixture.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tutorial/run_state.h"
#include "tutorial/tutorial_data.h"
#include "tutorial/tutorial_event.h"

// Options whose tutorials and triggers are the framework's over the test's table, with the
// trigger switched on.
class TutorialStateOptions : public GameStateOptions {
 public:
  using GameStateOptions::GameStateOptions;
  std::unique_ptr<hom::HOMTutorial> CreateTutorial(HOMGameState* state) override {
    return std::make_unique<hom::HOMTutorial>(state, *steps);
  }
  std::unique_ptr<hom::HOMTutorialTrigger> CreateTutorialTrigger(HOMGameState* state) override {
    return std::make_unique<hom::HOMTutorialTrigger>(state, *steps);
  }
  bool UsesTutorialTrigger() override { return triggers; }

  const tutorial::TutorialData* steps = nullptr;
  bool triggers = true;
};

// The framework's tutorials over a small "infos/tutorial.lua" in the test's game folder, in a
// game state entered in the room "hall" (records "hall" and "attic"), with a keyword store, the
// framework's conditions registered and a new run's popups. Put back afterwards.
class HOMTutorialFixture : public DataTableTest {
 protected:
  static constexpr float kFrame = 0.1f;

  HOMTutorialFixture() {
    app::ResetRunState();
    hom::HOMPopupManager::ResetInstance();
    tutorial::ResetTutorialState();
    hom::HOMTutorialConditions::Register();
    for (const char* name : {"hall", "attic"}) state_->records[name].Name = name;
  }
  ~HOMTutorialFixture() override {
    tutorial_.reset();
    state_.reset();
    tutorial::ResetTutorialState();
    hom::HOMTutorialOverlays::Install(nullptr);
    app::ResetRunState();
    hom::HOMPopupManager::ResetInstance();
    hom::HOMRoomManager::Instance().Reset();
    HOMGameState::ResetGlobals();
    // Placed items record their shows in the process's store; a later test's item of the same
    // name must not take them up.
    hom::HOMItemStateStore::DefaultStore().Clear();
  }

  // Reads a fresh table whose "Tutorial" global is the Lua text given.
  const tutorial::TutorialData& Load(const std::string& steps) {
    data_.Write(tutorial::TutorialData::kFile, std::string(tutorial::TutorialData::kTable) + " = " + steps);
    steps_ = std::make_unique<tutorial::TutorialData>();
    steps_->Read();
    options_.steps = steps_.get();
    return *steps_;
  }

  // A tutorial of the kind over the table loaded last, for the game state, started at the step.
  template <typename Kind = hom::HOMTutorial>
  Kind& Start(const std::string& step) {
    auto made = std::make_unique<Kind>(state_.get(), *steps_);
    Kind& started = *made;
    tutorial_ = std::move(made);
    started.Start(step);
    return started;
  }

  // Enters the game state in the room and runs a frame, so that the room is the current one.
  void EnterIn(const std::string& room) {
    state_->GoToRoom(room, -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(state_->OnEnter());
    state_->Update(kFrame);
  }

  // A visible item of the current room.
  hom::HOMItem* Place(const std::string& name) {
    hom::HOMRoom* room = state_->GetRoom();
    auto item = std::make_unique<FakeItem>(room);
    item->Init(name, "", 100, 100, 200, 100, 1, "");
    item->SetVisible(true);
    item->SetActive(true);
    hom::HOMItem* placed = item.get();
    room->AddItem(std::move(item));
    return placed;
  }

  // The game state's own tutorial, as its StartTutorial made it; null without one.
  hom::HOMTutorial* StateTutorial() const { return static_cast<hom::HOMTutorial*>(state_->GetTutorial()); }

  // The name of the running step of the test's tutorial, else of the state's; empty without one.
  std::string Step() const {
    const tutorial::Tutorial* running = tutorial_ ? tutorial_.get() : state_->GetTutorial();
    const tutorial::TutorialEvent* event = running ? running->GetEvent() : nullptr;
    return event ? event->GetInfo()->name : "";
  }

  std::unique_ptr<ScopedKeywordStore> keywords_ = std::make_unique<ScopedKeywordStore>();
  StateJournal journal_;
  TutorialStateOptions options_{journal_};
  std::unique_ptr<RecordingGameState> state_ = std::make_unique<RecordingGameState>(journal_);
  std::unique_ptr<tutorial::TutorialData> steps_;
  std::unique_ptr<tutorial::Tutorial> tutorial_;
};
