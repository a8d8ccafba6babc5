// The system options' start-up and shutdown phases: which steps run, in which order, once each,
// and what they leave behind.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/save/game_rms.h"
#include "app/shell/auto_reload.h"
#include "app/shell/window_cursor.h"
#include "core/background_loader.h"
#include "cutscene/actors/cutscene.h"
#include "cutscene/vfx_entry_manager.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/actions/hom_action_complexlogic.h"
#include "hom/actions/hom_action_sequence.h"
#include "hom/actions/hom_action_trigger.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/audio/hom_audio.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/familybases/hom_minigame_colordrop_savedata.h"
#include "hom/familybases/hom_minigame_links_savedata.h"
#include "hom/familybases/hom_minigame_sequencer_savedata.h"
#include "hom/familybases/hom_minigame_swap_savedata.h"
#include "hom/familybases/hom_minigame_traceline_savedata.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/hom_sys_opt.h"
#include "hom/sys_opt_hooks.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/kinds/hom_cutscene_room_item.h"
#include "hom/items/kinds/hom_environment.h"
#include "hom/items/kinds/hom_item_click_mask.h"
#include "hom/items/kinds/hom_item_cutscene.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_rules.h"
#include "hom/minigame/hom_minigame_save_kinds.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/minigame/hom_minigame_ui_factory.h"
#include "hom/popups/hom_overlay_chapter.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_save_chunk_store.h"
#include "hom/save/keyword_hooks.h"
#include "hom/tutorial/hom_tutorial_overlays.h"
#include "hom/story/hom_chapter.h"
#include "hom/story/hom_goal_manager.h"
#include "script/state_cache.h"
#include "tests/support/app_fakes.h"
#include "tests/support/fake_environment.h"
#include "tests/support/fake_checkpoint_hooks.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/fake_keyword_hooks.h"
#include "tests/support/fake_overlay.h"
#include "tests/support/fake_slave_activators.h"
#include "tests/support/probe_minigame_save.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/dev/debug_menu.h"
#include "tutorial/tutorial_conditions.h"
#include "tutorial/tutorial_data.h"
#include "tutorial/tutorial_event.h"
#include "ui/ui_manager.h"
#include "vfx/background/bg_scene.h"
#include "vfx/background/bg_scene_cache.h"

namespace {

using hom::HOMSysOpt;

// A game that turns the start-up's optional parts on or off, has no room audio (the audio has
// its own tests) and counts its script reloads.
class SwitchedOptions : public HOMSysOpt {
 public:
  std::unique_ptr<hom::HOMAudioData> CreateAudioData(const std::string&) override { return nullptr; }
  bool UsesScriptCache() override { return scriptCache; }
  bool UsesBackgroundLoader() override { return backgroundLoader; }
  bool ShowsDebugMenus() override { return debugMenus; }
  bool OffersScriptReload() override { return scriptReload; }
  bool SavesHiddenObject() override { return hiddenObject; }
  bool SavesSwaps() override { return swaps; }
  bool SavesTimer() override { return timer; }

  bool scriptCache = false;
  bool backgroundLoader = false;
  bool debugMenus = false;
  bool scriptReload = true;
  bool hiddenObject = true;
  bool swaps = false;
  bool timer = true;
};

// Records the steps the options run, in order.
class StepRecorder {
 public:
  explicit StepRecorder(HOMSysOpt& options) {
    options.SetStepListener([this](const std::string& step) { steps.push_back(step); });
  }
  std::vector<std::string> steps;
};

// Runs in a folder of its own and puts back what the phases switch on in the process: the
// script cache, the background loader, the UI's widget cursors, the debug entry, the window
// cursor's setting.
class HOMSysOptPhasesTest : public ::testing::Test {
 protected:
  // The triggers' pending check count is process-wide: a forced check elsewhere leaves it raised.
  HOMSysOptPhasesTest() { hom::HOMActionTriggers::Instance().Reset(); }
  ~HOMSysOptPhasesTest() override {
    vfs::BackgroundLoader::Instance().Stop();
    script::StateCache::Instance().Reset();
    ui::UIManager::Instance().SetWidgetCursors(false);
    dd::DebugMenu::Instance().RemoveItem("Reload scripts", dd::DebugMenu::kSystemCategory);
    WindowCursor::Instance().SetCustomCursors(true);
    background::BGSceneCache::Instance().Clear();
    SDL_SetModState(KMOD_NONE);
  }

  const dd::DebugMenu::Item* ReloadEntry() const {
    for (const auto& item : dd::DebugMenu::Instance().GetItems()) {
      if (item->label == "Reload scripts") return item.get();
    }
    return nullptr;
  }

  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
};

TEST_F(HOMSysOptPhasesTest, ThePhasesRunOnceEachInTheirOrder) {
  SwitchedOptions options;
  options.scriptCache = true;
  options.backgroundLoader = true;
  options.debugMenus = true;
  StepRecorder recorder(options);
  EXPECT_EQ(options.phase, 0);
  const std::vector<std::vector<std::string>> phases = {
      {"item kinds", "item animation kinds", "minigame ui kinds", "minigame types", "hidden-object save kinds",
       "family save kinds", "combination logic", "room resources", "minigame save store",
       "minigame save kinds", "complex logic", "checkpoint events", "checkpoint hints", "journal layouts",
       "action triggers", "action sequences", "script cache"},
      {"shutdown callback", "room audio", "default cursors", "window cursor", "cursor pick", "checkpoint events"},
      {"room audio precache", "script reload", "background loader", "video",
       "room links", "room manager hooks", "room hooks", "drag tracker", "animsprite behaviours",
       "overlay animation properties", "tutorial",
       "cursor effects", "widget cursors"},
      {"background loader stop", "shown effects"},
      {"game state", "background scenes", "room audio stop", "drag tracker", "item queue",
       "cutscene bars", "item transitions", "room effects", "journal", "help screen", "popups and overlays", "story",
       "tutorial", "actions", "rooms", "room seams", "cutscene", "action triggers", "action sequences", "framework registries",
       "minigame saves", "item seams", "animsprite behaviours", "minigame kinds", "inventory", "goal manager",
       "checkpoint events", "framework slots"},
  };
  const std::function<void()> runs[] = {[&] { options.OnStartUp1(); }, [&] { options.OnStartUp2(); },
                                        [&] { options.OnStartUp3(); }, [&] { options.OnStartUp4(); },
                                        [&] { options.OnShutdown(); }};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i + 1);
    recorder.steps.clear();
    runs[i]();
    EXPECT_EQ(options.phase, i + 1);
    EXPECT_EQ(recorder.steps, phases[i]);
  }
  // A phase asked for again does nothing.
  recorder.steps.clear();
  for (const auto& run : runs) run();
  EXPECT_EQ(options.phase, 5);
  EXPECT_TRUE(recorder.steps.empty());
}

// Rooms held per game state are found through the state entered last (what tells an item's drag
// that its room is the live one), from start-up until the shutdown.
TEST_F(HOMSysOptPhasesTest, FromStartUpTheRoomManagerFindsTheRoomOfTheStateEnteredLast) {
  SwitchedOptions options;
  options.OnStartUp1();
  options.OnStartUp2();
  options.OnStartUp3();
  hom::HOMRoomManager& rooms = hom::HOMRoomManager::Instance();
  rooms.SetOwnerMode(hom::RoomOwnerMode::kPerOwner);
  {
    StateJournal journal;
    RecordingGameState state(journal);
    state.GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(state.OnEnter());
    ASSERT_NE(state.GetRoom(), nullptr);
    EXPECT_EQ(rooms.GetRoom(nullptr), state.GetRoom());
    state.OnExit();
    EXPECT_EQ(rooms.GetRoom(nullptr), nullptr) << "no state is entered";
  }
  options.OnShutdown();
  EXPECT_EQ(rooms.GetOwnerMode(), hom::RoomOwnerMode::kTopRoom);
}

// The rule and item-animation kinds a run registers are gone after its shutdown.
class PhaseItemAnim : public hom::HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  void Setup() override {}
  void Clear() override {}
  bool IsBusy() override { return false; }
};

hom::HOMMinigameItemAnim* MakePhaseItemAnim(hom::HOMMinigameBase* minigame) { return new PhaseItemAnim(minigame); }

TEST_F(HOMSysOptPhasesTest, TheMinigameKindsARunRegisteredGoWithItsShutdown) {
  SwitchedOptions options;
  options.OnStartUp1();
  hom::HOMMinigameRuleFactory& rules = hom::HOMMinigameRuleFactory::Instance();
  int made = 0;
  rules.Register("probe", [&made](const std::string&, const std::string&, hom::HOMMinigameBase*) {
    ++made;
    return std::unique_ptr<hom::HOMMinigameRule>();
  }, hom::HOMMinigameRuleFactory::Present::kKeep);
  hom::HOMMinigameItemAnimFactory& anims = hom::HOMMinigameItemAnimFactory::Instance();
  anims.Register(&MakePhaseItemAnim, "probe", false);
  EXPECT_NE(anims.Create("probe", nullptr), nullptr);
  rules.Create("probe", "", nullptr);
  EXPECT_EQ(made, 1);
  options.OnShutdown();
  rules.Create("probe", "", nullptr);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(anims.Create("probe", nullptr), nullptr);
}

// The framework's scene and collection games can be named in data from the first phase on.
TEST_F(HOMSysOptPhasesTest, TheFrameworkMinigameTypesARunRegisteredGoWithItsShutdown) {
  SwitchedOptions options;
  options.OnStartUp1();
  const hom::HOMMinigameFactory& games = hom::HOMMinigameFactory::Instance();
  const char* const keys[] = {"ho_normal",  "ho_slave",         "ho_extgroups", "ho_pair",
                              "ho_reverse", "ho_reverse_uiset", "closeup",      "col_memory"};
  for (const char* key : keys) EXPECT_TRUE(games.IsRegistered(key)) << key;
  options.OnShutdown();
  for (const char* key : keys) EXPECT_FALSE(games.IsRegistered(key)) << key;
}

// The framework's item animations come with the start-up and go with the shutdown.
TEST_F(HOMSysOptPhasesTest, TheFrameworkItemAnimationsARunRegisteredGoWithItsShutdown) {
  const char* const kinds[] = {"scale", "fade", "fade_correct", "rotscale", "toggle_sprite"};
  hom::HOMMinigameItemAnimFactory& anims = hom::HOMMinigameItemAnimFactory::Instance();
  SwitchedOptions options;
  options.OnStartUp1();
  for (const char* kind : kinds) EXPECT_NE(anims.Create(kind, nullptr), nullptr) << kind;
  options.OnShutdown();
  for (const char* kind : kinds) EXPECT_EQ(anims.Create(kind, nullptr), nullptr) << kind;
}

// The framework's mini-game UI kinds come with the start-up and go with the shutdown.
TEST_F(HOMSysOptPhasesTest, TheFrameworkMinigameUIKindsARunRegisteredGoWithItsShutdown) {
  hom::HOMMinigameUIFactory& kinds = hom::HOMMinigameUIFactory::Instance();
  SwitchedOptions options;
  const char* const names[] = {"default", "ui_generic", "UI_Counter", "ui_HO_counter", "Ui_SimonSays"};
  options.OnStartUp1();
  for (const char* kind : names) EXPECT_NE(kinds.Create(kind, nullptr, nullptr), nullptr) << kind;
  options.OnShutdown();
  for (const char* kind : names) EXPECT_EQ(kinds.Create(kind, nullptr, nullptr), nullptr) << kind;
}

// The mini-game library installs the environment engine and its creature kinds at start-up.
TEST_F(HOMSysOptPhasesTest, TheEnvironmentEngineAndCreatureKindsARunInstalledGoWithItsShutdown) {
  SwitchedOptions options;
  options.OnStartUp1();
  FakeEnvironmentEngine engine;
  hom::HOMRoom room;
  hom::HOMItemEnvironment owner(&room);
  FakeEnvironmentSimulation simulation(owner, engine);
  hom::HOMEnvironmentCritterFactory& critters = hom::HOMEnvironmentCritterFactory::Instance();
  critters.Register("default", [](hom::HOMEnvironmentSimulation& sim, const hom::EnvironmentCritterInfo* data) {
    return std::make_unique<FakeCritter>(sim, data);
  });
  EXPECT_NE(critters.Create("sprite", simulation, nullptr), nullptr);
  options.OnShutdown();
  EXPECT_EQ(hom::HOMEnvironmentEngine::Installed(), nullptr);
  EXPECT_EQ(critters.Create("sprite", simulation, nullptr), nullptr);
}

TEST_F(HOMSysOptPhasesTest, TheSlaveActivatorsGoWithTheShutdown) {
  SwitchedOptions options;
  options.OnStartUp1();
  FakeSlaveActivators activators;
  ASSERT_EQ(hom::HOSlaveActivators::Installed(), &activators);
  options.OnShutdown();
  EXPECT_EQ(hom::HOSlaveActivators::Installed(), nullptr);
}

// Rooms build their items by kind from the first phase until the shutdown.
TEST_F(HOMSysOptPhasesTest, TheItemKindsAreKnownFromTheFirstPhaseUntilShutdown) {
  SwitchedOptions options;
  options.OnStartUp1();
  const hom::HOMItemFactory& factory = hom::HOMItemFactory::Instance();
  for (const char* kind :
       {"effect", "axis", "hitpos", "bgscene", "biped", "vanim", "character", "waterfx", "clickzone", "environment",
        "cutscene", "container", "video", "PartCutscene", "SnowVFX", "P2DVFX"}) {
    EXPECT_TRUE(factory.HasKind(kind)) << kind;
  }
  EXPECT_TRUE(cutscene::ActorFactory::Instance().HasEntry(hom::HOMCutsceneRoomItem::kKind)) << "with the roomitem actor";
  EXPECT_EQ(hom::HOMChapter::GetCardMaker(), &hom::HOMOverlayChapter::Make) << "the chapter card comes with them";
  hom::HOMRoom room;
  {
    const std::unique_ptr<hom::HOMItemClickMask> exit = hom::HOMItemClickMask::Create(room);
    ASSERT_NE(exit, nullptr) << "the room frames' exits come with them";
    EXPECT_EQ(exit->GetTypeName(), "clickmask");
    const std::unique_ptr<hom::HOMItemCutscene> cutscene = hom::HOMItemCutscene::Create(&room);
    ASSERT_NE(cutscene, nullptr) << "START_CUTSCENE's items come with them";
    EXPECT_EQ(cutscene->GetTypeName(), "cutscene");
  }
  hom::HOMItem::SetPreviewLoad(true);
  options.OnShutdown();
  EXPECT_FALSE(hom::HOMItem::IsPreviewLoad());
  EXPECT_FALSE(factory.HasKind("biped"));
  EXPECT_FALSE(factory.HasKind("clickzone"));
  EXPECT_FALSE(factory.HasKind("video"));
  EXPECT_FALSE(cutscene::ActorFactory::Instance().HasEntry(hom::HOMCutsceneRoomItem::kKind));
  EXPECT_EQ(hom::HOMItemCutscene::Create(&room), nullptr);
  const std::unique_ptr<cutscene::Actor> next(cutscene::ActorFactory::Instance().Create("decal", nullptr));
  EXPECT_FLOAT_EQ(next->GetSortKey(), 0.0f) << "the run reset counts the actors from 0 again";
  EXPECT_EQ(hom::HOMChapter::GetCardMaker(), nullptr);
  EXPECT_EQ(hom::HOMItemClickMask::Create(room), nullptr);
}

TEST_F(HOMSysOptPhasesTest, ShutdownLeavesNoOverlayForTheNextRun) {
  std::vector<std::string> journal;
  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  popups.QueuePopup(std::make_unique<FakeOverlay>("waiting", hom::kOverlayStory, &journal), hom::OverlayPlace::kBack,
                    "", "", "");
  SwitchedOptions options;
  options.OnShutdown();
  EXPECT_EQ(popups.GetRequestCount(), 0u);
  EXPECT_EQ(journal, std::vector<std::string>{"waiting deleted"});
}

// The goal manager refers to the options that made it: a later run must not meet it.
TEST_F(HOMSysOptPhasesTest, ShutdownDropsTheGoalManagerTheOptionsMade) {
  {
    SwitchedOptions options;
    ASSERT_NE(HOMGoalManager::Instance(), nullptr);
    options.OnShutdown();
  }
  EXPECT_EQ(HOMGoalManager::Instance(), nullptr);
}

// The save store writes and reads the checkpoint record through the process's checkpoint events
// from the first phase until the shutdown.
TEST_F(HOMSysOptPhasesTest, TheCheckpointEventsHoldTheCheckpointRecordUntilShutdown) {
  SwitchedOptions options;
  options.OnStartUp1();
  EXPECT_EQ(hom::GetSaveChunkStore(hom::SaveChunkSlot::kCheckpoints), &hom::HOMActionTriggerEvents::Instance());
  options.OnShutdown();
  EXPECT_EQ(hom::GetSaveChunkStore(hom::SaveChunkSlot::kCheckpoints), nullptr);
  EXPECT_FALSE(hom::HOMActionTriggerEvents::Instance().IsEnabled());
}

// From the first phase the save store writes the primed triggers and the remembered sequences,
// and a keyword change asks the triggers for a check; the shutdown forgets all of it.
TEST_F(HOMSysOptPhasesTest, TheTriggersAndSequencesAreWiredUntilShutdown) {
  hom::HOMActionTriggers& triggers = hom::HOMActionTriggers::Instance();
  SwitchedOptions options;
  options.OnStartUp1();
  EXPECT_EQ(hom::GetSaveChunkStore(hom::SaveChunkSlot::kActionTriggers), &triggers);
  EXPECT_EQ(hom::GetSaveChunkStore(hom::SaveChunkSlot::kActionSequences), &hom::HOMActionSequences::Instance());
  hom::KeywordHooks::Instance().MarkTriggersForCheck();
  hom::KeywordHooks::Instance().MarkTriggersForCheck();
  EXPECT_EQ(triggers.GetChecksRequested(), 1);
  options.OnShutdown();
  EXPECT_EQ(triggers.GetChecksRequested(), 0);
  EXPECT_EQ(hom::GetSaveChunkStore(hom::SaveChunkSlot::kActionTriggers), nullptr);
  EXPECT_EQ(hom::GetSaveChunkStore(hom::SaveChunkSlot::kActionSequences), nullptr);
  hom::KeywordHooks::Instance().MarkTriggersForCheck();
  EXPECT_EQ(triggers.GetChecksRequested(), 0);
}

// Phase 1 registers with the save store each kind the switches name that a record module added.
TEST_F(HOMSysOptPhasesTest, PhaseOneRegistersTheSaveKindsTheSwitchesAskFor) {
  const std::vector<std::string> hiddenObject = {"ho_normal", "ho_extgroups", "ho_pair", "ho_reverse",
                                                 "ho_reverse_uiset", "ho_subset", "ho_sequence"};
  std::vector<std::string> withSlave = hiddenObject;
  withSlave.insert(withSlave.begin() + 5, "ho_slave");
  const std::vector<std::string> sequences = {"musicnotes", "password", "itemstates"};
  const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  const std::vector<std::string> everyKind =
      join({{"colordrop"}, withSlave, {"timer", "traceline"}, sequences, {"untangle", "pictureswap", "partswap"}});
  struct Case {
    const char* what;
    bool hiddenObject;
    bool slaveSaves;
    bool swaps;
    bool timer;
    std::vector<std::string> kinds;
  };
  const Case cases[] = {
      {"framework answers", true, false, false, true,
       join({{"colordrop"}, hiddenObject, {"timer", "traceline"}, sequences, {"untangle"}})},
      {"with slave saves restored", true, true, false, true,
       join({{"colordrop"}, withSlave, {"timer", "traceline"}, sequences, {"untangle"}})},
      {"with the swap games", true, false, true, true,
       join({{"colordrop"}, hiddenObject, {"timer", "traceline"}, sequences, {"untangle", "pictureswap", "partswap"}})},
      {"without hidden-object games and timers", false, true, false, false,
       join({{"colordrop", "traceline"}, sequences, {"untangle"}})},
  };
  const hom::HOMMinigameSaveStore& store = hom::HOMMinigameSaveStore::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& kind : everyKind) {
      hom::HOMMinigameSaveKinds::Instance().Add(kind, &ProbeMinigameSave::Create, &ProbeMinigameSave::Read,
                                                &ProbeMinigameSave::Write);
    }
    SwitchedOptions options;
    options.hiddenObject = c.hiddenObject;
    options.restoresSlaveSaves = c.slaveSaves;
    options.swaps = c.swaps;
    options.timer = c.timer;
    EXPECT_EQ(options.GetMinigameSaveKinds(), c.kinds);
    options.OnStartUp1();
    for (const std::string& kind : everyKind) {
      hom::MinigameInfo info;
      info.Name = "game";
      info.Type = kind;
      const bool asked = std::find(c.kinds.begin(), c.kinds.end(), kind) != c.kinds.end();
      EXPECT_EQ(store.HasRegistration(&info), asked) << kind;
    }
    options.OnShutdown();
  }
}

// Phase 1 offers the family records' kinds itself: with the framework's switches they are all
// registered but the swap games', which neither capture nor resume.
TEST_F(HOMSysOptPhasesTest, PhaseOneRegistersTheFamilyRecordsButTheSwaps) {
  SwitchedOptions options;
  options.OnStartUp1();
  const hom::HOMMinigameSaveStore& store = hom::HOMMinigameSaveStore::Instance();
  const hom::HOMMinigameSaveKinds& kinds = hom::HOMMinigameSaveKinds::Instance();
  const struct {
    const char* kind;
    hom::MinigameSaveCreator creator;
    bool registered;
  } cases[] = {
      {"colordrop", &hom::HOMColorDropSaveData::Create, true},
      {"traceline", &hom::HOMTraceLineSaveData::Create, true},
      {"musicnotes", &hom::HOMSequencerSaveData::Create, true},
      {"password", &hom::HOMSequencerSaveData::Create, true},
      {"itemstates", &hom::HOMSequencerSaveData::Create, true},
      {"untangle", &hom::HOMLinksSaveData::Create, true},
      {"pictureswap", &hom::HOMSwapSaveData::Create, false},
      {"partswap", &hom::HOMSwapSaveData::Create, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_NE(kinds.Find(c.kind), nullptr);
    EXPECT_EQ(kinds.Find(c.kind)->creator, c.creator);
    hom::MinigameInfo info;
    info.Name = "game";
    info.Type = c.kind;
    EXPECT_EQ(store.HasRegistration(&info), c.registered);
  }
  options.OnShutdown();
}

// From the first phase the framework's save writes and reads the mini-game records; the shutdown
// takes the store out of its chunk and empties it, its registrations, its suspended flag and the
// table of kinds.
TEST_F(HOMSysOptPhasesTest, TheMinigameSaveStoreIsTheMinigameChunkUntilShutdown) {
  hom::HOMMinigameSaveStore& store = hom::HOMMinigameSaveStore::Instance();
  hom::HOMMinigameSaveKinds& kinds = hom::HOMMinigameSaveKinds::Instance();
  kinds.Add("ho_normal", &ProbeMinigameSave::Create, &ProbeMinigameSave::Read, &ProbeMinigameSave::Write);
  SwitchedOptions options;
  options.OnStartUp1();
  EXPECT_EQ(hom::GetSaveChunkStore(hom::SaveChunkSlot::kMinigames), &store);
  hom::MinigameInfo info;
  info.Name = "study";
  info.Type = "ho_normal";
  ASSERT_TRUE(store.HasRegistration(&info));
  store.SetSuspended(true);
  options.OnShutdown();
  EXPECT_EQ(hom::GetSaveChunkStore(hom::SaveChunkSlot::kMinigames), nullptr);
  EXPECT_FALSE(store.IsSuspended());
  EXPECT_FALSE(store.HasRegistration(&info));
  EXPECT_EQ(kinds.Find("ho_normal"), nullptr);
}

// The script cache is switched on when asked for and otherwise left as it was.
TEST_F(HOMSysOptPhasesTest, PhaseOneSwitchesTheScriptCacheOnlyOn) {
  script::StateCache& cache = script::StateCache::Instance();
  const struct {
    bool before;
    bool asked;
    bool after;
  } cases[] = {{false, false, false}, {false, true, true}, {true, false, true}};
  for (const auto& c : cases) {
    cache.Reset();
    if (c.before) cache.Enable();
    SwitchedOptions options;
    options.scriptCache = c.asked;
    options.OnStartUp1();
    EXPECT_EQ(cache.IsEnabled(), c.after) << c.before << c.asked;
    options.OnShutdown();  // the phase's registrations must not reach the next test
  }
}

// A cursor manager that counts the cursors it applies.
class PhaseCountingCursors : public WindowCursorManager {
 public:
  using WindowCursorManager::WindowCursorManager;
  void OnCursorChosen(const WindowCursorMap*) override { ++chosen; }
  int chosen = 0;
};

// The window cursor takes the player's setting (the game's cursors unless the save store says
// the system cursor; without a store the game's), and the cursor manager applies its cursor at
// once though nothing asked for one.
TEST_F(HOMSysOptPhasesTest, PhaseTwoAppliesTheCursorSettingAtOnce) {
  // The framework's manager exists before the counting one, which is then the current manager.
  hom::HOMInteractionManager::Instance();
  WindowCursor cursor;
  PhaseCountingCursors cursors(cursor);
  cursors.AddCursorMap("default", "arrow", 0, "arrow", 0);
  const struct {
    const char* what;
    bool store;
    bool systemCursor;
    bool custom;
  } cases[] = {{"no save store", false, false, true},
               {"game's cursors", true, false, true},
               {"system cursor", true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeGameApp app(new FakeWindowHandler(1366, 768, 1920, 1080));
    if (c.store) {
      auto store = std::make_unique<GameRMS>(dir_.Path(), "save.rms");
      if (c.systemCursor) store->GetHeader().flags |= GameRMS::SETTING_SYSTEM_CURSOR;
      app.SetGameRMS(std::move(store));
    }
    WindowCursor::Instance().SetCustomCursors(!c.custom);
    cursors.chosen = 0;
    SwitchedOptions options;
    options.OnStartUp2();
    EXPECT_EQ(WindowCursor::Instance().HasCustomCursors(), c.custom);
    EXPECT_EQ(cursors.chosen, 1);
    options.OnShutdown();
  }
}

// An effect that only lives.
class LivingEffect : public hom::HOMEffect {
 public:
  explicit LivingEffect(const hom::EffectInfo* record) : HOMEffect(record) {}
  void Render(Vec2, float) override {}
};

// The callback phase 2 leaves with the application runs phase 4 in the application's shutdown,
// which stops the background loader; phase 5 then does not run phase 4 again.
TEST_F(HOMSysOptPhasesTest, TheApplicationsShutdownRunsPhaseFour) {
  SwitchedOptions options;
  options.backgroundLoader = true;
  StepRecorder recorder(options);
  {
    FakeGameApp app(new FakeWindowHandler(1366, 768, 1920, 1080));
    options.OnStartUp1();
    options.OnStartUp2();
    options.OnStartUp3();
    EXPECT_TRUE(vfs::BackgroundLoader::Instance().IsRunning());
    // An effect still on the screen (a hint's sparkle) holds a picture the application lets go of.
    hom::HOMEffectFactory::Instance().Register(
        "living", [](const hom::EffectInfo* record) { return std::make_unique<LivingEffect>(record); },
        hom::HOMEffectFactory::Present::kReplace);
    hom::EffectInfo sparkle;
    sparkle.Name = "sparkle";
    sparkle.Type = "living";
    ASSERT_NE(hom::HOMEffectManager::Instance().CreateEffect(&sparkle, Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f), "", 0, nullptr),
              nullptr);
    recorder.steps.clear();
    app.Shutdown();
    EXPECT_EQ(options.phase, 4);
    EXPECT_EQ(recorder.steps, (std::vector<std::string>{"background loader stop", "shown effects"}));
    EXPECT_FALSE(vfs::BackgroundLoader::Instance().IsRunning());
    EXPECT_EQ(hom::HOMEffectManager::Instance().GetEffectCount(), 0u) << "gone before the pictures";
  }
  recorder.steps.clear();
  options.OnShutdown();
  EXPECT_EQ(options.phase, 5);
  EXPECT_EQ(recorder.steps.front(), "game state");
}

// The cutscene entries that outlive the rooms, handed back to the cache or still held, go in the
// application's shutdown, before the graphics resources their sprites point at are deleted.
TEST_F(HOMSysOptPhasesTest, TheApplicationsShutdownDropsTheCutsceneEntries) {
  dir_.Write("cutscenes/cached.lua", "SnowVFX = {}\n");
  dir_.Write("cutscenes/held.lua", "SnowVFX = {}\n");
  SwitchedOptions options;
  {
    FakeGameApp app(new FakeWindowHandler(1366, 768, 1920, 1080));
    options.OnStartUp1();
    options.OnStartUp2();
    cutscene::VFXEntryManager& entries = cutscene::VFXEntryManager::Instance();
    cutscene::VFXEntry* cached = entries.Create("SnowVFX", "cached");
    ASSERT_NE(cached, nullptr);
    entries.Release(cached);
    ASSERT_NE(entries.Create("SnowVFX", "held"), nullptr);
    EXPECT_EQ(entries.GetCounts(), std::make_pair(1, 1));
    app.Shutdown();
    EXPECT_EQ(entries.GetCounts(), std::make_pair(0, 0));
  }
  options.OnShutdown();
}

// The last phase without phase 4 still stops the background loader first; with no loader
// running phase 4 does nothing.
TEST_F(HOMSysOptPhasesTest, TheLastPhaseStopsTheBackgroundLoaderFirst) {
  for (bool loader : {true, false}) {
    SCOPED_TRACE(loader);
    SwitchedOptions options;
    options.backgroundLoader = loader;
    StepRecorder recorder(options);
    options.OnStartUp3();
    EXPECT_EQ(vfs::BackgroundLoader::Instance().IsRunning(), loader);
    recorder.steps.clear();
    options.OnShutdown();
    EXPECT_FALSE(vfs::BackgroundLoader::Instance().IsRunning());
    ASSERT_FALSE(recorder.steps.empty());
    EXPECT_EQ(recorder.steps.front(), "background loader stop");
    EXPECT_EQ(options.phase, 5);
  }
}

// The reload entry appears only with debug menus, the reload key only while the reload is
// offered, and the UI's widget cursors come on last, after the video's cache times are set.
TEST_F(HOMSysOptPhasesTest, PhaseThreeOffersTheReloadAndReadiesTheUILast) {
  const struct {
    bool reload;
    bool debugMenus;
    bool entry;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "reload " << c.reload << " debug menus " << c.debugMenus);
    dd::DebugMenu::Instance().RemoveItem("Reload scripts", dd::DebugMenu::kSystemCategory);
    ui::UIManager::Instance().SetWidgetCursors(false);
    cutscene::VFXEntryManager::Instance().SetCacheTimes(-1.0f, -1.0f);
    SwitchedOptions options;
    options.scriptReload = c.reload;
    options.debugMenus = c.debugMenus;
    bool widgetCursorsBeforeLastStep = true;
    options.SetStepListener([&](const std::string& step) {
      if (step == "widget cursors") widgetCursorsBeforeLastStep = ui::UIManager::Instance().GetWidgetCursors();
    });
    options.OnStartUp3();
    EXPECT_FALSE(widgetCursorsBeforeLastStep);
    EXPECT_TRUE(ui::UIManager::Instance().GetWidgetCursors());
    EXPECT_FLOAT_EQ(cutscene::VFXEntryManager::Instance().GetUnloadTime(), 300.0f);
    EXPECT_FLOAT_EQ(cutscene::VFXEntryManager::Instance().GetDeleteTime(), 600.0f);
    const dd::DebugMenu::Item* entry = ReloadEntry();
    ASSERT_EQ(entry != nullptr, c.entry);
    if (entry) {
      EXPECT_EQ(entry->category, "System");
      EXPECT_EQ(entry->order, 9995);
    }
  }
}

// Both the debug entry and Ctrl+Alt+R drop the cached scripts nobody holds.
TEST_F(HOMSysOptPhasesTest, TheReloadDropsTheCachedScriptsNobodyHolds) {
  dir_.Write("held.lua", "Held = 1");
  dir_.Write("loose.lua", "Loose = 1");
  script::StateCache& cache = script::StateCache::Instance();
  SwitchedOptions options;
  options.scriptCache = true;
  options.debugMenus = true;
  options.OnStartUp1();
  options.OnStartUp3();
  const dd::DebugMenu::Item* entry = ReloadEntry();
  ASSERT_NE(entry, nullptr);
  const auto runEntry = [entry] { entry->action(entry->argument1, entry->argument2); };
  const auto pressKey = [] {
    SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_LALT));
    input::KeyState key;
    key.code = 'R';
    AutoReload::Instance().OnKeyDown(key);
  };
  for (const auto& reload : {std::function<void()>(runEntry), std::function<void()>(pressKey)}) {
    script::LuaState* held = cache.GetState("held.lua");
    ASSERT_NE(held, nullptr);
    cache.Release(cache.GetState("loose.lua"));
    ASSERT_EQ(cache.Entries().Count(), 2u);
    reload();
    EXPECT_EQ(cache.Entries().Count(), 1u);
    EXPECT_NE(cache.Entries().Find("held.lua"), nullptr);
    cache.Release(held);
    cache.ClearUnused(true);
  }
  options.OnShutdown();
}

// Phase 2 gives the interaction manager its built-in cursors; the last phase takes them away with
// its locks, so that the next run starts from none.
TEST_F(HOMSysOptPhasesTest, TheCursorsComeInPhaseTwoAndGoInTheLast) {
  hom::HOMInteractionManager& interaction = hom::HOMInteractionManager::Instance();
  SwitchedOptions options;
  options.OnStartUp2();
  EXPECT_EQ(interaction.GetEntryCount(), 8u);
  interaction.AddInputLock(hom::kLockClicks);
  options.OnShutdown();
  EXPECT_EQ(interaction.GetEntryCount(), 0u);
  EXPECT_FALSE(interaction.IsInputLocked(hom::kLockClicks));
}

// The last phase leaves the background-scene cache empty and the framework's slots empty.
TEST_F(HOMSysOptPhasesTest, TheTutorialsConditionsActionAndMessageKindsComeInPhaseThreeAndGoInTheLast) {
  SwitchedOptions options;
  options.OnStartUp1();
  options.OnStartUp2();
  options.OnStartUp3();
  const tutorial::TutorialConditionSet& tests = tutorial::TutorialConditionSet::Instance();
  for (const char* name : {"keyword", "inventory", "roomitem", "room", "minigame", "minigame_type"}) {
    EXPECT_NE(tests.Find(name), nullptr) << name;
  }
  EXPECT_NE(tutorial::TutorialActionSet::Instance().Find("action"), nullptr);
  tutorial::TutorialInfo step;
  for (const char* kind : {"message", "message_over", "dialog"}) {
    step.type = kind;
    EXPECT_NE(tutorial::TutorialEventFactory::Instance().CreateEvent(nullptr, &step), nullptr) << kind;
  }
  // Complex logic asks the current tutorial.
  const hom::ComplexLogicHooks& logic = hom::ComplexLogicHooks::Instance();
  EXPECT_TRUE(logic.hasTutorial && logic.tutorialEventName);
  std::vector<std::string> journal;
  hom::HOMTutorialOverlays::Install([&journal](const tutorial::TutorialInfo*, const std::string&) {
    return std::unique_ptr<hom::HOMOverlay>(std::make_unique<FakeOverlay>("step", hom::kOverlayTutorial, &journal));
  });
  options.OnShutdown();
  EXPECT_EQ(tests.Find("roomitem"), nullptr);
  EXPECT_EQ(tutorial::TutorialActionSet::Instance().Find("action"), nullptr);
  step.type = "message";
  EXPECT_EQ(tutorial::TutorialEventFactory::Instance().CreateEvent(nullptr, &step), nullptr);
  EXPECT_EQ(hom::HOMTutorialOverlays::Create(&step, "tutorial"), nullptr);
  EXPECT_FALSE(logic.hasTutorial || logic.tutorialEventName);
}

TEST_F(HOMSysOptPhasesTest, TheLastPhaseEmptiesTheSceneCacheAndTheSlots) {
  dir_.Write("empty.lua", "BGScene = {}");
  background::BGSceneCache& scenes = background::BGSceneCache::Instance();
  std::unique_ptr<background::BGScene> scene = scenes.Acquire("empty.lua");
  ASSERT_NE(scene, nullptr);
  scenes.Release(std::move(scene));
  ASSERT_EQ(scenes.GetFreeCount("empty.lua"), 1);
  FakeKeywordHooks keywordHooks;
  FakeCheckpointHooks checkpointHooks;
  const hom::MinigameTransitionData transitions;
  hom::HOMMinigameHolder::UseTransitionTable(&transitions);
  SwitchedOptions options;
  options.OnShutdown();
  EXPECT_EQ(scenes.GetFreeCount("empty.lua"), 0);
  EXPECT_EQ(&hom::HOMMinigameHolder::GetTransitionTable(), &hom::MinigameTransitionData::Instance());
  EXPECT_FALSE(hom::SysOptHooks::Instance().registerMinigameSaveKind);
  EXPECT_FALSE(hom::KeywordHooks::Instance().currentRoom);
  EXPECT_FALSE(hom::CheckpointHooks::Instance().testWithoutChapter);
  EXPECT_FALSE(hom::CheckpointHooks::Instance().isOpen);
}

}  // namespace
