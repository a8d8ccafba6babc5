// The game's system options: the renderer's switch, the third phase's steps and what they leave
// behind, the hook answers, the mini-games' hint messages, the message duration and the default
// rules.
#include "game/mf2_sys_opt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "aids/guide/guide_engine_bridge.h"
#include "app/flow/transition.h"
#include "app/screens/ui_popup.h"
#include "app/shell/run_state.h"
#include "core/strman.h"
#include "cutscene/dialog/dialog_data.h"
#include "game/mf2_drag_item.h"
#include "game/mf2_journal_ui.h"
#include "game/mf2_popups.h"
#include "game/mf2_profile.h"
#include "game/mf2_room.h"
#include "game/mf2_room_transitions.h"
#include "game/mf2_strategy_guide.h"
#include "game/mf2_tutorial.h"
#include "game/minigames/mf2_crazy_eyes.h"
#include "game/minigames/mf2_itemanim_monkeytimer.h"
#include "game/minigames/mf2_itemanim_multiswap.h"
#include "game/minigames/mf2_itemanim_orbit3d.h"
#include "graphics/dx9/dx9_graphics.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_strategyguide.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_drag_item.h"
#include "hom/journal/hom_journal_ui.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/scenes/hom_minigame_collection.h"
#include "hom/states/hom_cutscene_bars.h"
#include "hom/transitions/hom_room_transition.h"
#include "hom/story/hom_chapter.h"
#include "tests/game/game_tables_fixture.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/recording_rooms.h"
#include "ui/dev/console.h"
#include "vfx/effects/vfx_eyes.h"
#include "vfx/effects/vfx_splashtrans.h"

namespace {

using MF2SysOptTest = GameTablesTest;

// The Text overloads turn an answer of each type into a string, so that one table of hooks can
// hold them all. The overload is picked by the static type of the hook's return value, so a hook
// whose return type changes may print differently.
std::string Text(bool value) { return value ? "true" : "false"; }
std::string Text(int value) { return std::to_string(value); }
// %g drops trailing zeros, so 20.0f reads "20" and 0.75f reads "0.75"; the expected strings in the
// hook table are written in that form.
std::string Text(float value) {
  char line[32];
  std::snprintf(line, sizeof line, "%g", value);
  return line;
}
std::string Text(const Vec4& colour) {
  char line[64];
  std::snprintf(line, sizeof line, "(%g, %g, %g, %g)", colour.x, colour.y, colour.z, colour.w);
  return line;
}
// Narrows character by character, with no encoding step, so it suits only plain text such as the
// ", " separator it is used for.
std::string Text(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The flag is static and outlives any one test, so it is cleared first; a true value afterwards
// can then only come from constructing the options.
TEST(MF2SysOptSwitchTest, TheOptionsAskForAMultithreadedDeviceBeforeTheRendererExists) {
  Dx9Graphics::multithreadedDevice = false;
  MF2SysOpt options;
  EXPECT_TRUE(Dx9Graphics::multithreadedDevice);
}

// The game's answers and the framework's defaults it keeps, read from the game's options, so
// that a change of either shows here.
TEST(MF2SysOptHooksTest, EveryAnswerOfTheGameAndEveryDefaultItKeeps) {
  // The lambdas in the table hold this object by reference, so it has to be declared before the
  // table and outlive it.
  MF2SysOpt options;
  // One row per hook. The answer is a function, so the hook is called in the loop below and not
  // while the table is built; the name labels a failure, since every row shares one EXPECT line.
  struct Hook {
    const char* name;
    std::function<std::string()> answer;
    const char* expected;
  };
  // The rows for CreateRoom and CreateTutorial use dynamic_cast, which a class derived from the
  // game's would also pass. The row for CreateDragItem compares typeid names, so it demands
  // exactly MF2DragItem.
  const Hook hooks[] = {
      // The game's own answers.
      {"CreateRoom", [&] { return Text(dynamic_cast<MF2Room*>(options.CreateRoom().get()) != nullptr); }, "true"},
      {"CreateTutorial",
       [&] { return Text(dynamic_cast<MF2Tutorial*>(options.CreateTutorial(nullptr).get()) != nullptr); }, "true"},
      {"CreateDragItem", [&] { return std::string(typeid(*options.CreateDragItem()).name()); },
       typeid(MF2DragItem).name()},
      {"UsesIndexedInventory", [&] { return Text(options.UsesIndexedInventory()); }, "true"},
      {"EnablesExtraItemUses", [&] { return Text(options.EnablesExtraItemUses()); }, "true"},
      {"PlaysPickupFromUISound", [&] { return Text(options.PlaysPickupFromUISound()); }, "true"},
      {"UsesRoomProfileModes", [&] { return Text(options.UsesRoomProfileModes()); }, "true"},
      {"UsesTutorialTrigger", [&] { return Text(options.UsesTutorialTrigger()); }, "true"},
      {"GetDefaultItemTransition", [&] { return options.GetDefaultItemTransition(); }, "found_item_ui"},
      {"HighlightsUnreachableEntries", [&] { return Text(options.HighlightsUnreachableEntries()); }, "true"},
      {"IsDeveloperMode", [&] { return Text(options.IsDeveloperMode()); }, "false"},
      {"AllowsEditors", [&] { return Text(options.AllowsEditors()); }, "false"},
      {"UsesDeveloperKeys", [&] { return Text(options.UsesDeveloperKeys()); }, "false"},
      // The framework's defaults the game keeps.
      {"GetMainModeName", [&] { return options.GetMainModeName(); }, "main"},
      {"GetInvLeftArrowName", [&] { return options.GetInvLeftArrowName(); }, "inv_left_arrow"},
      {"GetInvRightArrowName", [&] { return options.GetInvRightArrowName(); }, "inv_right_arrow"},
      {"GetInvSlotName", [&] { return options.GetInvSlotName(); }, "inv_slot%i"},
      {"GetInvSlotQuantityName", [&] { return options.GetInvSlotQuantityName(); }, "inv_slot%i_quantity"},
      {"GetInvSlotIconName", [&] { return options.GetInvSlotIconName(); }, "inv_slot%i_icon"},
      {"GetHOListName", [&] { return options.GetHOListName(); }, "ho_list"},
      {"GetHOScrollListName", [&] { return options.GetHOScrollListName(); }, "ho_scrolllist"},
      {"GetHOSpriteScrollListName", [&] { return options.GetHOSpriteScrollListName(); }, "ho_sprite_scrolllist"},
      {"GetHOTextName", [&] { return options.GetHOTextName(); }, "ho_text"},
      {"GetHOSampleTextName", [&] { return options.GetHOSampleTextName(); }, "ho_sample_text"},
      {"GetHOSpriteSampleIconName", [&] { return options.GetHOSpriteSampleIconName(); }, "ho_sprite_sample_icon"},
      {"GetHOLeaveName", [&] { return options.GetHOLeaveName(); }, "ho_leave"},
      {"GetHOList2Name", [&] { return options.GetHOList2Name(); }, "ho_list2"},
      {"GetHOLeave2Name", [&] { return options.GetHOLeave2Name(); }, "ho_leave2"},
      {"GetHintButtonName", [&] { return options.GetHintButtonName(); }, "hintbtn"},
      {"GetMinigameCloseName", [&] { return options.GetMinigameCloseName(); }, "minigame_close"},
      {"GetMinigameSkipName", [&] { return options.GetMinigameSkipName(); }, "minigame_skip"},
      {"GetMinigameResetName", [&] { return options.GetMinigameResetName(); }, "minigame_reset"},
      {"GetMinigameProgressName", [&] { return options.GetMinigameProgressName(); }, "minigame_progress"},
      {"GetMinigamePanelName", [&] { return options.GetMinigamePanelName(); }, "panel_minigame"},
      {"GetActiveAreaName", [&] { return options.GetActiveAreaName(); }, "active_area"},
      {"GetNormalColor", [&] { return Text(options.GetNormalColor()); }, "(1, 1, 1, 1)"},
      {"GetDimColor", [&] { return Text(options.GetDimColor()); }, "(0.5, 0.5, 0.5, 1)"},
      {"GetHighlightColor", [&] { return Text(options.GetHighlightColor()); }, "(0.75, 0.75, 0, 1)"},
      {"GetYellowColor", [&] { return Text(options.GetYellowColor()); }, "(1, 1, 0, 1)"},
      {"GetItemModeValue1", [&] { return Text(options.GetItemModeValue1()); }, "1"},
      {"GetItemModeValue2", [&] { return Text(options.GetItemModeValue2()); }, "2"},
      {"GetItemModeValue3", [&] { return Text(options.GetItemModeValue3()); }, "3"},
      {"GetHideActionName", [&] { return options.GetHideActionName(); }, "HIDE_ITEM"},
      {"GetRenderTargetBits", [&] { return Text(options.GetRenderTargetBits()); }, "32"},
      {"GetUnlockedSuffix", [&] { return options.GetUnlockedSuffix(); }, "_unlocked"},
      {"GetGlowKind", [&] { return options.GetGlowKind(); }, "colorize_y"},
      {"GetListSeparator", [&] { return Text(options.GetListSeparator()); }, ", "},
      {"GetMinigameSkipKey", [&] { return Text(options.GetMinigameSkipKey()); }, "32"},
      {"GetClickRingRadius", [&] { return Text(options.GetClickRingRadius()); }, "20"},
  };
  // The left side is a std::string, so it is compared with the expected C string by content and
  // not by address. EXPECT lets the loop go on, so one run reports every hook that differs.
  for (const Hook& hook : hooks) EXPECT_EQ(hook.answer(), hook.expected) << hook.name;
  // The journal stays out of the table because it needs a null check first: typeid on a
  // dereferenced null pointer throws std::bad_typeid instead of giving a readable failure.
  const std::unique_ptr<hom::HOMJournalUI> journal = options.CreateJournalUI();
  ASSERT_NE(journal, nullptr);
  EXPECT_EQ(typeid(*journal), typeid(MF2JournalUI)) << "the game's journal screen";
}

// The game's steps of the third phase, after the framework's.
const std::vector<std::string> kGameSteps = {
    "minigame library", "room per game state", "game cursors",     "game actions",      "game item transitions",
    "game eye behaviours",
    "game popups",      "game kinds",          "player aids",      "strategy guide",    "bonus menu",        "console commands",
    "cutscene bars",    "chapter card",        "splash primitives", "letterbox",        "dialog animations",
    "lose-focus popup",
};

// The game's item animations by key (each "multiswap" key with its duration) and its eye
// behaviours, as the third phase registers them.
void ExpectGameItemAnimsAndEyes() {
  // The trace is declared before the minigame that keeps a pointer to it, so it is destroyed after
  // it. The lookups below rely on the third phase's registrations, so this helper has to be called
  // after OnStartUp3.
  MinigameTrace trace;
  FakeMinigame minigame("board", &trace);
  const hom::HOMMinigameItemAnimFactory& anims = hom::HOMMinigameItemAnimFactory::Instance();
  // The created animation is a temporary that lives until the end of the statement, long enough
  // for the cast to look at its type.
  EXPECT_NE(dynamic_cast<MF2MonkeyTimerAnim*>(anims.Create("MonkeyTimer", &minigame).get()), nullptr);
  EXPECT_NE(dynamic_cast<MF2Orbit3DAnim*>(anims.Create("orbit3d", &minigame).get()), nullptr);
  // Expected times for the same half-unit move: the first key gives 2 * 5 * 0.5 = 5 seconds,
  // scaled by the length, while the second gives a flat 2 seconds with no length in it.
  const struct {
    const char* key;
    float seconds;
  } swaps[] = {{"multiswap[2]", 2.0f * 5.0f * 0.5f}, {"multiswap_c[2]", 2.0f}};
  for (const auto& swap : swaps) {
    SCOPED_TRACE(swap.key);
    std::unique_ptr<hom::HOMMinigameItemAnim> made = anims.Create(swap.key, &minigame);
    // A borrowed view of the object that "made" owns, needed to reach the members of the concrete
    // class. The ASSERT after it ends this helper on a wrong type, but the calling test carries
    // on.
    auto* anim = dynamic_cast<MF2MultiSwapAnim*>(made.get());
    ASSERT_NE(anim, nullptr);
    anim->Setup();
    anim->SetAnimateMoves(1);
    // The room comes before the two items that point to it, so it is destroyed after them.
    hom::HOMRoom room;
    FakeItem a(&room);
    FakeItem b(&room);
    // A move half a unit long.
    ASSERT_TRUE(anim->MoveItemPair(&a, &b, 0, 0, Vec2(0.0f, 0.0f), Vec2(0.5f, 0.0f), 0, 0));
    // Exactly one group must come from the one move; the ASSERT also keeps front() from being
    // called on an empty container.
    ASSERT_EQ(anim->GetGroups().size(), 1u);
    EXPECT_FLOAT_EQ(anim->GetGroups().front()->counter.duration, swap.seconds);
  }
  vfx::VFXEyes eyes;
  for (const char* name : {"crazy_eyes", "crazy_eyes_sel"}) {
    eyes.SetBehavior(name);
    // dynamic_cast of a null pointer gives null, so a name that yields no behaviour fails the
    // check instead of crashing.
    EXPECT_NE(dynamic_cast<MF2CrazyEyes*>(eyes.GetBehavior()), nullptr) << name;
  }
}

// The room-transition factory makes the game's ink-blot halves under "inkblot".
void ExpectGameInkblotTransition() {
  // The record names the transition by its custom name only, so the lookup depends on the kind
  // being registered under exactly that key.
  hom::TransitionInfo record;
  record.CustomTransitionName = MF2RoomTransitionInkblot::kKind;
  std::unique_ptr<gameflow::GameTransition> from, to;
  // Create fills both halves through the addresses passed in. ASSERT stops here on failure, as the
  // two casts below would otherwise add failures that say nothing new.
  ASSERT_TRUE(hom::HOMRoomTransitionFactory::Instance().Create(record, "hall", "study", nullptr, &from, &to));
  EXPECT_NE(dynamic_cast<MF2RoomTransitionInkblot*>(from.get()), nullptr);
  EXPECT_NE(dynamic_cast<MF2RoomTransitionInkblot*>(to.get()), nullptr);
}

// Follows one run from start to end: the phase runs, its effects are read while the options live,
// OnShutdown takes the guide engine down, and the inner block destroys the options before the run
// state is reset. The checks after the block compare the shared singletons with the framework's
// values.
TEST_F(MF2SysOptTest, TheThirdPhaseRunsTheGamesStepsInOrderAndTheRunsEndPutsTheFrameworksValuesBack) {
  const console::Console& console = console::Console::Instance();
  {
    MF2SysOpt options;
    std::vector<std::string> steps;
    // The listener has to be in place before OnStartUp3, or the steps would go by unrecorded.
    options.SetStepListener([&steps](const std::string& step) { steps.push_back(step); });
    options.OnStartUp3();
    // Guards the iterator arithmetic below: with fewer steps than expected names, the start of the
    // tail would lie before the beginning of the vector.
    ASSERT_GE(steps.size(), kGameSteps.size());
    // Only the tail is compared, so the framework may run any number of steps before the game's.
    // With 30 steps recorded and 18 game steps, entries 12 to 29 must match the list and entry 11
    // must be the framework's last.
    EXPECT_EQ(std::vector<std::string>(steps.end() - static_cast<long>(kGameSteps.size()), steps.end()), kGameSteps);
    EXPECT_EQ(steps[steps.size() - kGameSteps.size() - 1], "widget cursors") << "after the framework's last step";

    EXPECT_EQ(hom::HOMRoomManager::Instance().GetOwnerMode(), hom::RoomOwnerMode::kPerOwner);
    EXPECT_NE(hom::HOMPopupContainer::Instance().Find("pause"), nullptr);
    EXPECT_EQ(hom::HOMPopupContainer::Instance().Find("bonus_ce"), nullptr) << "only the collector's edition";
    EXPECT_NE(gameflow::UIPopupManager::Instance().FindPopup(MF2LoseFocusPopup::kName), nullptr);
    EXPECT_TRUE(hom::HOMMinigameFactory::Instance().IsRegistered("mf_triggerswap"));
    ExpectGameInkblotTransition();
    // One handler exactly, which also makes the front() on the next line valid.
    ASSERT_EQ(console.GetCommandHandlers().size(), 1u);
    // The cast selects the HOMConsole base of the options, whose address can differ from that of
    // the whole object when a class has several bases.
    EXPECT_EQ(console.GetCommandHandlers().front().owner, static_cast<hom::HOMConsole*>(&options));
    const hom::HOMCutsceneBars& bars = hom::HOMCutsceneBars::Instance();
    EXPECT_TRUE(bars.hideCursor);
    EXPECT_FLOAT_EQ(bars.fadeSpeed, 2.0f);
    EXPECT_FLOAT_EQ(bars.holdTime, 0.1f);
    const hom::HOMChapter& chapters = hom::HOMChapter::Instance();
    EXPECT_TRUE(chapters.fadeTextWithCard && chapters.syncFades && chapters.fadeInFromBlack);
    EXPECT_EQ(vfx::GetSplashPrimitiveImage(), "");
    // The game replaces the framework's "enter" and "exit" with its own pair; the end of the test
    // expects the old names back.
    EXPECT_EQ(cutscene::DialogAnimData::GetDefaultEnter(), "fadein");
    EXPECT_EQ(cutscene::DialogAnimData::GetDefaultLeave(), "fadeout");
    ExpectGameItemAnimsAndEyes();
    // The player aids' engine stands ready; the guide that would stand on it is the collector's
    // edition's, and this one is a standard edition.
    ASSERT_NE(hom::HOMGuideEngine::Instance(), nullptr);
    // ASSERT and not EXPECT, because the next line calls through this pointer.
    ASSERT_NE(guide::GuideEngineBridge::Existing(), nullptr);
    EXPECT_EQ(guide::GuideEngineBridge::Existing()->GetFrameworkGuide(), nullptr);
    // Called explicitly while the options still exist, so that its effect on the guide engine and
    // the bridge can be told apart from that of the reset further down.
    options.OnShutdown();
    EXPECT_EQ(hom::HOMGuideEngine::Instance(), nullptr);
    EXPECT_EQ(guide::GuideEngineBridge::Existing(), nullptr);
  }
  // Runs after the options are gone, so what is checked from here on is the state a following run
  // would start with.
  app::ResetRunState();
  EXPECT_FALSE(hom::HOMRoomTransitionFactory::Instance().IsRegistered(MF2RoomTransitionInkblot::kKind));
  EXPECT_TRUE(console.GetCommandHandlers().empty());
  EXPECT_EQ(vfx::GetSplashPrimitiveImage(), "img/circle.png");
  EXPECT_EQ(cutscene::DialogAnimData::GetDefaultEnter(), "enter");
  EXPECT_EQ(cutscene::DialogAnimData::GetDefaultLeave(), "exit");
}

class MF2SysOptMessageTest : public GameTablesTest {
 protected:
  // The string tables are a process-wide singleton, so the keys a test put there are cleared here.
  // A destructor runs even when the test failed or was skipped.
  ~MF2SysOptMessageTest() override { lang::StrMan::Instance().Clear(); }

  void SetUp() override {
    GameTablesTest::SetUp();
    // A skip inside the base SetUp only returns from that function, so this one has to ask for
    // itself before it goes on to add a player.
    if (IsSkipped()) return;
    AddPlayer("ada");
    record_.Name = "board";
    record_.HintID = "K";
  }

  // The string tables know exactly these keys.
  static void Know(const std::vector<std::string>& keys) {
    // Know replaces the whole set and does not add to it. Without the Clear, the "K_hard" of the
    // first difficulty case would still be known in the second, which expects plain "K".
    lang::StrMan& tables = lang::StrMan::Instance();
    tables.Clear();
    for (const std::string& key : keys) {
      // A new entry for each key, since the table takes ownership of it through the move.
      auto entry = std::make_unique<lang::StrEntry>();
      entry->key = key;
      entry->text = L"text";
      tables.Insert(key, std::move(entry));
    }
  }

  // The tests lend the trace, room and record to their local minigames by pointer; as fixture
  // members these outlive every local of a test body.
  MF2SysOpt options_;
  MinigameTrace trace_;
  MessageLineRoom room_;
  hom::MinigameInfo record_;
};

TEST_F(MF2SysOptMessageTest, AMinigamesHintShowsTheDifficultysFormOfItsKeyWhenTheTablesKnowIt) {
  // The shown string joins the message key with two values that depend on "starting": "1|0" when
  // it is true and "4|-1" when it is false.
  struct Case {
    int difficulty;
    std::vector<std::string> known;
    bool starting;
    const char* shown;
  };
  // Difficulties 1, 2 and 3 look for the _medium, _hard and _insane forms. Difficulty 0 shows
  // plain "K" even when "K_easy" is known, while the out-of-range 7 does use "K_easy". With no
  // matching form the plain key is shown, although the tables do not hold it either.
  const Case cases[] = {
      {2, {"K_hard"}, true, "K_hard|1|0"},
      {2, {}, true, "K|1|0"},
      {2, {"K_hard"}, false, "K_hard|4|-1"},
      {0, {"K_easy"}, true, "K|1|0"},
      {1, {"K_medium", "K_hard"}, true, "K_medium|1|0"},
      {3, {"K_insane"}, false, "K_insane|4|-1"},
      {7, {"K_easy", "K_hard"}, true, "K_easy|1|0"},
  };
  FakeMinigame minigame("board", &trace_, &room_, &record_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // The same options object serves every case, so the difficulty has to be read afresh at each
    // call and not kept from the first one.
    SetProfileValue(profile::kDifficulty, c.difficulty);
    Know(c.known);
    room_.messages.clear();
    options_.OnMinigameRoom(&minigame, c.starting);
    // Comparing the whole list also proves that each call shows one message and no more.
    EXPECT_EQ(room_.messages, std::vector<std::string>{c.shown});
  }
}

// Covers three gaps: a minigame without a room, one without a record, and no minigame at all. The
// recordless one does have the room, so a message sent for it would land in the list checked at
// the end.
TEST_F(MF2SysOptMessageTest, WithoutItsRoomOrItsRecordAMinigameShowsNothing) {
  FakeMinigame roomless("roomless", &trace_, nullptr, &record_);
  FakeMinigame recordless("recordless", &trace_, &room_, nullptr);
  options_.OnMinigameRoom(&roomless, true);
  options_.OnMinigameRoom(&recordless, true);
  options_.OnMinigameRoom(nullptr, false);
  EXPECT_TRUE(room_.messages.empty());
}

// The constant goes from 6 to 9 between two calls on one object, and the second call still answers
// 6. A new object then gives 4, so the kept value belongs to the object and is not shared by the
// class.
TEST_F(MF2SysOptTest, TheMessageDurationIsReadOnceAndKeptForTheRun) {
  UseConstants(R"({ Name = "SHOW_HINT_TIME", Data = 6 })");
  MF2SysOpt options;
  EXPECT_FLOAT_EQ(options.GetMessageDuration(), 6.0f);
  UseConstants(R"({ Name = "SHOW_HINT_TIME", Data = 9 })");
  EXPECT_FLOAT_EQ(options.GetMessageDuration(), 6.0f);
  UseConstants("");
  EXPECT_FLOAT_EQ(MF2SysOpt().GetMessageDuration(), 4.0f) << "the next run's options read again";
}

// The minigame's tag decides: tag 1 gets "click_penalty" and the collection's family kind gets
// nothing.
TEST(MF2SysOptRulesTest, AFindListScenePunishesMisclicksAndOtherGamesGetNoRule) {
  MF2SysOpt options;
  MinigameTrace trace;
  FakeMinigame findList("list", &trace);
  findList.SetTag(1);
  FakeMinigame collection("collection", &trace);
  collection.SetTag(hom::HOMMinigameCollection::kFamilyKind);
  // The list starts with an entry, to show that the rule is appended behind what is already there
  // and does not replace it.
  std::vector<std::string> rules = {"given"};
  options.AddDefaultRules(&findList, rules);
  EXPECT_EQ(rules, (std::vector<std::string>{"given", "click_penalty"}));
  // Emptied before the second call, so that an empty list afterwards means nothing was added for
  // the collection.
  rules.clear();
  options.AddDefaultRules(&collection, rules);
  EXPECT_TRUE(rules.empty());
}

}  // namespace
