// The mini-game base's life cycle and frame: the play area, layout, rules and item animation
// with its layer item, start, end and tick in their order, winning, rounds, parameters, the
// colour-only effect passes, the editor's closing and what a deleted game leaves behind.
#include "hom/minigame/hom_minigame_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "hom/data/minigame_side_data.h"
#include "hom/data/room_data.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "tests/hom/minigame/hom_minigame_probe.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_minigame_editor.h"
#include "tests/support/recording_graphics.h"
#include "ui/dev/debug_menu.h"

namespace minigame_probe {
namespace {

using Lines = std::vector<std::string>;

// Takes probe games through their life and checks the order in which the base calls its parts.
// Rules, item animation and UI are attached first, StartGame sets them going, Tick advances queued
// steps, UI and rules, and EndGame or the destructor takes everything down. The parts write into
// one journal, while the presentation keeps the effects and layer items it was asked for. Rounds
// come from a holder that a test moves by hand, and listeners on the shared registry have to be
// removed before their local lists go.
int DebugEntries(const std::string& group) {
  const auto& items = dd::DebugMenu::Instance().GetItems();
  return static_cast<int>(std::count_if(items.begin(), items.end(), [&](const auto& item) { return item->category == group; }));
}

// Game events carry no item record, so the user data's word is the whole line.
void NoteEvent(hom::HOMMinigameBase*, void* listener, void* userData) {
  static_cast<Lines*>(listener)->push_back(static_cast<const char*>(userData));
}

// A room without items gives a full-screen area with empty bounds whatever its scroll bounds say.
// With items the scroll bounds decide, and there is no visible tolerance: 0.99999 is already less
// than the full screen.
TEST_F(MinigameBaseTest, PlayAreaComesFromTheScrollBoundsOfARoomWithItems) {
  const struct {
    bool withItems;
    Vec2 max;
    bool fullScreen;
    Vec2 areaMax;
  } cases[] = {
      {false, Vec2(0.5f, 0.5f), true, Vec2(0.0f, 0.0f)},
      {true, Vec2(1.0f, 1.0f), true, Vec2(1.0f, 1.0f)},
      {true, Vec2(0.99999f, 1.0f), false, Vec2(0.99999f, 1.0f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max.x);
    BoundedRoom room;
    room.scrollMax = c.max;
    if (c.withItems) room.AddItem(std::make_unique<FakeItem>(&room));
    // Setup is not called, so the area has to be known from the room alone.
    ProbeMinigame game(&room, &journal_);
    // Starts at -1 so that the zeros expected below prove the bounds were written.
    Vec2 min(-1.0f, -1.0f);
    Vec2 max(-1.0f, -1.0f);
    game.GetLayoutBounds(&min, &max);
    EXPECT_EQ(game.IsFullScreenPlayArea(), c.fullScreen);
    EXPECT_FLOAT_EQ(max.x, c.areaMax.x);
    EXPECT_FLOAT_EQ(max.y, c.areaMax.y);
    EXPECT_FLOAT_EQ(min.x, 0.0f);
    // A full-screen area takes every point, even one off the screen.
    EXPECT_EQ(game.IsPointInPlayArea(Vec2(1.5f, 0.5f)), c.fullScreen);
  }
}

TEST_F(MinigameBaseTest, AMissingLayoutIsLoggedAndTheGameGoesOnWithout) {
  ProbeMinigame& game = MakeGame();
  // An empty name means that no layout is wanted, so it is not logged as a failure.
  game.LoadLayout("");
  EXPECT_TRUE(log_.Lines().empty());
  game.LoadLayout("nowhere");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Failed to load layout nowhere for minigame!!!"));
  EXPECT_EQ(game.GetLayout(), nullptr);
  // Nothing is compared here; the start and the tick have to get through with a null layout.
  game.StartGame();
  game.Tick(0.1f);
}

TEST_F(MinigameBaseTest, ALayoutTakesTheItemLinksOfItsNameFollowedByTheRoomsName) {
  DataFolder data;
  data.Write("layouts/pantry_layout.lua", "Waypoints = { { UID = 1, Pos = { 0.2, 0.7 }, Type = 1 } }");
  // Both links carry the layout's name and differ in their room, so the room's name has to make
  // the choice.
  data.Write("infos/layout_itemlinks.lua",
             "LayoutItemLinks = { { Name = 'pantry_layout', Room = 'Pantry', Item = 'tray', Type = 2 }, "
             "{ Name = 'pantry_layout', Room = 'Cellar', Item = 'jug', Type = 2 } }");
  hom::LayoutItemLinkData::Instance().Read();
  hom::RoomInfo pantry;
  pantry.Name = "Pantry";
  room_.SetInfo(&pantry);
  FakeItem* tray = AddItem("tray");
  // The jug is in the room too, so its link is left out for naming the Cellar and not for want of
  // the item.
  AddItem("jug");
  ProbeMinigame& game = MakeGame();
  game.LoadLayout("pantry_layout");
  ASSERT_NE(game.GetLayout(), nullptr);
  EXPECT_EQ(game.GetLayout()->GetWaypoints().size(), 1u);
  ASSERT_EQ(game.GetLayout()->GetItemLinks().size(), 1u);
  // The link is already resolved to the room's item when loading returns, which is why the items
  // are added first.
  EXPECT_EQ(game.GetLayout()->GetItemLinks()[0]->item.Get(), tray);
  game_.reset();
  // The room info is a local of this test, so the fixture's room must let go of it.
  room_.SetInfo(nullptr);
  // The process's table goes back to an empty one for the tests after.
  data.Write("infos/layout_itemlinks.lua", "LayoutItemLinks = {}");
  hom::LayoutItemLinkData::Instance().Read();
}

TEST_F(MinigameBaseTest, RulesTakeTheDefaultsFirstThenTheRecord) {
  ProbeOptions options;
  {
    ProbeMinigame& game = MakeGame();
    game.SetupRules();
    // With neither defaults nor a text in the record no rules object is made. Null rules forbid
    // nothing: the game can be played and left, and it is not busy.
    EXPECT_EQ(game.GetRules(), nullptr);
    EXPECT_TRUE(game.CanInteract());
    EXPECT_FALSE(game.IsBusy());
    EXPECT_TRUE(game.CanExit(false));
  }
  options.defaultRule = true;
  record_.Rules = "probe[x]";
  ProbeMinigame& game = MakeGame();
  game.SetupRules();
  ASSERT_NE(game.GetRules(), nullptr);
  Lines names;
  for (const auto& rule : game.GetRules()->GetRules()) names.push_back(rule->GetName() + "[" + rule->GetParameters() + "]");
  // The record's "probe[x]" is split into the name probe and the parameter x, and joins the list
  // after the default rule.
  EXPECT_EQ(names, (Lines{"first[]", "probe[x]"}));
}

// A number is taken as the layer itself, while an item's name gives the layer one below that item:
// shelf is on 5, so the answer is 4. An unknown name logs two lines, one for the failed search and
// one for the unusable value.
TEST_F(MinigameBaseTest, ItemAnimLayerPicksALayerOrLogsWhyItCannot) {
  AddItem("shelf", 5);
  const struct {
    const char* value;
    int layer;  // -1: no layer item
    std::vector<const char*> logged;
  } cases[] = {
      {"0", 0, {}},
      {"shelf", 4, {}},
      {"-9999", -1, {"lockbox: Invalid ItemAnimLayer data '-9999' !!"}},
      {"ghost",
       -1,
       {"lockbox: Could not find item 'ghost' in room !!", "lockbox: Invalid ItemAnimLayer data 'ghost' !!"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    log_.Clear();
    presentation_.layerItems.clear();
    record_.ItemAnimLayer = c.value;
    ProbeMinigame& game = MakeGame();
    game.SetupItemAnim("probe");
    // A bad layer costs the layer item but not the animation, which is made in all four cases.
    ASSERT_NE(game.GetItemAnim(), nullptr);
    Lines logged;
    for (const auto& line : log_.Lines()) {
      if (line.level == MSG_BADDATA) logged.push_back(line.text);
    }
    // Has to stop the test on a mismatch, because the loop below indexes both lists together.
    ASSERT_EQ(logged.size(), c.logged.size());
    for (size_t i = 0; i < logged.size(); ++i) EXPECT_NE(logged[i].find(c.logged[i]), std::string::npos) << logged[i];
    if (c.layer < 0) {
      EXPECT_TRUE(presentation_.layerItems.empty());
      EXPECT_EQ(game.GetItemAnimLayer(), nullptr);
      continue;
    }
    ASSERT_EQ(presentation_.layerItems.size(), 1u);
    const FakeLayerItem* layer = presentation_.layerItems[0];
    EXPECT_EQ(game.GetItemAnimLayer(), layer);
    EXPECT_EQ(layer->request.layer, c.layer);
    EXPECT_EQ(layer->request.name, "lockbox_itemanimlayer");
  }
}

// The layer item is placed over the play area, so its size is the difference of the scroll bounds:
// 0.9 - 0.1 = 0.8 wide and 0.7 - 0.2 = 0.5 high.
TEST_F(MinigameBaseTest, TheLayerItemDrawsTheAnimationInsteadOfTheGamesPasses) {
  room_.scrollMin = Vec2(0.1f, 0.2f);
  room_.scrollMax = Vec2(0.9f, 0.7f);
  record_.ItemAnimLayer = "3";
  ProbeMinigame& game = MakeGame();
  game.SetupItemAnim("probe");
  ASSERT_EQ(presentation_.layerItems.size(), 1u);
  FakeLayerItem* layer = presentation_.layerItems[0];
  EXPECT_FLOAT_EQ(layer->request.position.x, 0.1f);
  EXPECT_FLOAT_EQ(layer->request.position.y, 0.2f);
  EXPECT_FLOAT_EQ(layer->request.size.x, 0.8f);
  EXPECT_FLOAT_EQ(layer->request.size.y, 0.5f);
  EXPECT_NE(std::find(room_.GetItems().begin(), room_.GetItems().end(), layer), room_.GetItems().end());
  Take();
  game.Render(Vec2(), 1.0f);
  game.RenderOver(Vec2(), 1.0f);
  // The game's passes must leave the animation out here, or it would be drawn twice in a frame.
  EXPECT_TRUE(Only(Take(), "anim").empty());
  layer->Draw(Vec2(), Vec2(), 1.0f);
  // One draw of the layer item does both passes, the upper one last.
  EXPECT_EQ(Take(), (Lines{"anim render", "anim render over"}));
  // Without its layer item the game's own passes draw the animation.
  game.EndGame();
  // Ending the game removes the layer item but not the animation, so the passes below have
  // something to draw.
  EXPECT_EQ(game.GetItemAnimLayer(), nullptr);
  Take();
  game.Render(Vec2(), 1.0f);
  game.RenderOver(Vec2(), 1.0f);
  EXPECT_EQ(Only(Take(), "anim"), (Lines{"anim render", "anim render over"}));
}

TEST_F(MinigameBaseTest, StartEndAndTickRunTheirStepsInOrder) {
  record_.Rules = "probe";
  ProbeMinigame& game = MakeGame();
  RecordingMinigameUI ui(&room_, &journal_);
  game.SetUI(&ui);
  game.SetupRules();
  game.SetupItemAnim("probe");
  Take();
  game.StartGame();
  // The UI is ready before the animation and the rules start, so a rule's start can rely on it.
  EXPECT_EQ(Take(), (Lines{"ui setup", "game init ui", "anim animate moves 1", "rule probe start"}));

  auto step = std::make_unique<RecordingQueuedStep>("one", &journal_);
  game.QueueItemAnim(std::move(step));
  game.QueueItemAnim(std::make_unique<RecordingQueuedStep>("two", &journal_));
  // A step queued into an empty queue starts at once; the second waits for the first to end.
  EXPECT_EQ(Take(), (Lines{"step one start"}));
  game.Tick(0.5f);
  // The step is deleted before the game hears that it finished, so the game must not touch it
  // then. The next step starts in the same tick but gets its first update in a later one, and the
  // UI and the rules see the queue already moved on.
  EXPECT_EQ(Take(), (Lines{"anim update", "step one update", "step one end", "step one deleted", "game step finished",
                           "step two start", "ui update", "rule probe tick"}));
  EXPECT_FLOAT_EQ(game.GetElapsed(), 0.5f);

  game.EndGame();
  // Step two is ended properly although it was never updated. The queue is emptied before the
  // animation, the UI and the rules are shut down.
  EXPECT_EQ(Take(), (Lines{"step two end", "step two deleted", "anim clear", "ui release", "rule probe end"}));
  // The UI is a local and the game belongs to the fixture, so the pointer is cleared before the UI
  // goes.
  game.SetUI(nullptr);
}

// A probe game whose editor is the fake one its opening makes; it journals the editor's closing.
class EditingProbeGame : public ProbeMinigame {
 public:
  EditingProbeGame(hom::HOMRoom* room, PartJournal* journal, EditorJournal* editors)
      : ProbeMinigame(room, journal), journal_(journal), editors_(editors) {}
  bool HasEditor() const override { return true; }
  void ToggleEditor(bool open) override {
    if (open) {
      editor_ = std::make_unique<FakeMinigameEditor>(*this, editors_);
    } else if (editor_) {
      // Just a request: the editor object stays valid until the game's next tick deletes it, and
      // asking without an editor does nothing.
      editor_->RequestClose();
    }
  }
  void OnEditorClosed() override { journal_->push_back("game editor closed"); }

 private:
  PartJournal* journal_;
  EditorJournal* editors_;
};

TEST_F(MinigameBaseTest, AnEditorAskedToCloseIsClosedAndDeletedByTheNextTick) {
  EditorJournal editors;
  EditingProbeGame game(&room_, &journal_, &editors);
  game.Setup(&record_);
  // Makes StartGame itself open the editor, so the test does not call ToggleEditor(true).
  game.SetOpenEditorOnStart(true);
  game.StartGame();
  ASSERT_TRUE(game.IsEditorOpen());
  game.Tick(0.1f);
  // A tick without a request leaves the editor alone, so the closing further down is due to the
  // request.
  EXPECT_TRUE(game.IsEditorOpen());
  game.ToggleEditor(false);
  EXPECT_TRUE(game.IsEditorOpen()) << "until the next tick";
  EXPECT_TRUE(Only(Take(), "game editor").empty());
  game.Tick(0.1f);
  EXPECT_FALSE(game.IsEditorOpen());
  // The editor is closed before it is deleted, and each happens once.
  EXPECT_EQ(editors, (EditorJournal{"made gamebase", "close", "deleted"}));
  EXPECT_EQ(Only(Take(), "game editor"), (Lines{"game editor closed"}));
}

TEST_F(MinigameBaseTest, AGameWithAHintIdTellsTheRoomHookItsStartAndAMissingHUD) {
  ProbeOptions options;
  {
    ProbeMinigame& game = MakeGame();
    game.StartGame();
    game.Tick(0.1f);
    // Without a hint id the room hook hears neither the start nor the absent HUD.
    EXPECT_TRUE(options.roomHook.empty());
  }
  record_.HintID = "lockbox_hint";
  ProbeMinigame& game = MakeGame();
  game.StartGame();
  EXPECT_EQ(options.roomHook, (Lines{"shown"}));
  game.Tick(0.1f);
  game.Tick(0.1f);
  // The missing HUD is told in each tick and not just once, so a hook has to bear the repetition.
  EXPECT_EQ(options.roomHook, (Lines{"shown", "gone", "gone"}));
}

TEST_F(MinigameBaseTest, AGameWonWhileItsAnimationIsBusyPlaysItsEndEffectOnceIdle) {
  ProbeMinigame& game = MakeGame();
  game.SetupItemAnim("probe");
  // Prepares the end effect without starting it; the tick after the win does that.
  game.PlayEndDelayFX(false);
  ASSERT_EQ(presentation_.names, (Lines{"default"}));
  ProbeGameAnim::last->busy = true;
  game.Win();
  Take();
  game.Tick(0.1f);
  // The filter text fits both "start" and "skip", so neither may have happened while the animation
  // is busy.
  EXPECT_TRUE(Only(Take(), "effect default s").empty());
  // The win stays pending, which is how a later tick knows that the effect is still owed.
  EXPECT_TRUE(game.IsWon());
  ProbeGameAnim::last->busy = false;
  game.Tick(0.1f);
  // The effect is started and then skipped by force within this one tick.
  EXPECT_EQ(Only(Take(), "effect default s"), (Lines{"effect default start", "effect default skip forced"}));
  // The pending win is cleared together with the start, so the following tick does not play the
  // effect again.
  EXPECT_FALSE(game.IsWon());
  game.Tick(0.1f);
  EXPECT_TRUE(Only(Take(), "effect default s").empty());
}

TEST_F(MinigameBaseTest, WinRunsOnceAndSkipGameEveryTime) {
  Lines events;
  hom::HOMMinigameManager::Instance().GetEvent(hom::HOMMinigameManager::kWon).SetListener(&events, &NoteEvent,
                                                                                            const_cast<char*>("won"));
  record_.Rules = "probe";
  ProbeMinigame& game = MakeGame();
  game.SetupRules();
  game.Win();
  game.Win();
  // The second Win() finds the game won and sends nothing, neither an event nor a rule or game
  // call.
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(Take(), (Lines{"rule probe win", "game own win"}));
  EXPECT_TRUE(game.IsEndedEarly());
  game.SkipGame();
  game.SkipGame();
  // SkipGame does not look at the earlier win: one event from Win() and two from the skips make
  // three.
  EXPECT_EQ(events.size(), 3u);
  EXPECT_EQ(Take(), (Lines{"rule probe win", "game own win", "rule probe win", "game own win"}));
  // The registry would otherwise keep a pointer to the local list after the test.
  hom::HOMMinigameManager::Instance().GetEvent(hom::HOMMinigameManager::kWon).RemoveListener(&events);
}

TEST_F(MinigameBaseTest, EndRoundFinishesOnlyTheLastRound) {
  Lines events;
  hom::HOMMinigameManager::Instance().GetEvent(hom::HOMMinigameManager::kFinished).SetListener(
      &events, &NoteEvent, const_cast<char*>("finished"));
  record_.Rounds = 2;
  record_.Rules = "probe";
  RoundHolder holder(&journal_);
  ProbeMinigame& game = MakeGame();
  game.SetHolder(&holder);
  game.SetupRules();
  Take();
  game.EndRound();
  // At index 0 of two rounds the game stops and the rules hear that the round is over, but no
  // finished event is sent, since another round follows.
  EXPECT_TRUE(game.IsRoundEnded());
  EXPECT_TRUE(game.IsStopped());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Take(), (Lines{"rule probe round over"}));
  // The holder's status item is marked for an update, because the end of a round changes what it
  // shows.
  EXPECT_TRUE(holder.IsStatusItemDirty());
  holder.SetRoundIndex(1);
  // Clears the mark of the ended round, so the next EndRound() counts for round two.
  game.RestartGame();
  EXPECT_FALSE(game.IsRoundEnded());
  Take();
  game.EndRound();
  EXPECT_EQ(events, (Lines{"finished"}));
  // The rules finish a round played to its end, not one skipped.
  EXPECT_EQ(Take(), (Lines{"rule probe finish"}));
  hom::HOMMinigameManager::Instance().GetEvent(hom::HOMMinigameManager::kFinished).RemoveListener(&events);
}

// Rounds are numbered from the index plus one, so index 2 is round 3 of 3 and the last. A game of
// one round is in its last whatever the index says, and without a holder the round is 1 and also
// counts as the last.
TEST_F(MinigameBaseTest, LastRoundFollowsTheHoldersRoundIndex) {
  const struct {
    int rounds;
    bool withHolder;
    int index;
    bool last;
  } cases[] = {
      {1, true, 0, true}, {1, true, 3, true}, {3, true, 0, false}, {3, true, 1, false},
      {3, true, 2, true}, {3, false, 0, true},
  };
  RoundHolder holder(&journal_);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rounds) + " rounds, index " + std::to_string(c.index));
    record_.Rounds = c.rounds;
    holder.SetRoundIndex(c.index);
    ProbeMinigame& game = MakeGame();
    if (c.withHolder) game.SetHolder(&holder);
    EXPECT_EQ(game.IsLastRound(), c.last);
    EXPECT_EQ(game.GetRound(), c.withHolder ? c.index + 1 : 1);
  }
  // A game that was never set up has no record, and the question still has to be answerable.
  ProbeMinigame bare(&room_, &journal_);
  EXPECT_TRUE(bare.IsLastRound());
}

// The brackets hold the value and quotes around it are dropped, so label['gold'] answers gold. An
// absent key gives the caller's fallback.
TEST_F(MinigameBaseTest, ParametersAnswerTheirValuesAndABareKeyCountsAsOne) {
  record_.Parameters.Parse("speed[2.5],hard,label['gold']", true);
  ProbeMinigame& game = MakeGame();
  EXPECT_FLOAT_EQ(game.GetParamFloat("speed", -1.0f), 2.5f);
  EXPECT_FLOAT_EQ(game.GetParamFloat("hard", -1.0f), 1.0f);
  EXPECT_FLOAT_EQ(game.GetParamFloat("absent", -1.0f), -1.0f);
  EXPECT_EQ(game.GetParamString("label", "none"), "gold");
  EXPECT_EQ(game.GetParamString("absent", "none"), "none");
  ProbeMinigame bare(&room_, &journal_);
  // Without a record the fallback comes back as well, so parameters may be asked before Setup.
  EXPECT_FLOAT_EQ(bare.GetParamFloat("speed", -1.0f), -1.0f);
}

// The fallback and the lower bound are both -1, so the answer alone cannot tell a clamped value
// from a refused one; the log line, "using -1" or "refused", does. NaN has no nearest bound and is
// refused even when clamping is asked for. An absent key is no error and logs nothing.
TEST_F(MinigameBaseTest, AWholeNumberParameterOutsideItsRangeIsClampedOrRefusedWithOneLine) {
  using num::OutOfRange;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* key;
    float value;
    OutOfRange rule;
    int answer;
    const char* line;
  } cases[] = {
      {"count", 7.0f, OutOfRange::kClamp, 7, nullptr},
      {"other", 7.0f, OutOfRange::kClamp, -1, nullptr},
      // Ids past the data bound name no waypoint: they are refused, counts clamped.
      {"count", 3.0e9f, OutOfRange::kRefuse, -1,
       "infos/minigames.lua: minigame lockbox: \"count\" 3000000000 is outside -1 to 100; refused"},
      {"count", 1.0e30f, OutOfRange::kClamp, 100, "\"count\" 1e+30 is outside -1 to 100; using 100"},
      {"count", -2147483648.0f, OutOfRange::kClamp, -1, "\"count\" -2147483648 is outside -1 to 100; using -1"},
      {"count", nan, OutOfRange::kClamp, -1, "\"count\" nan is outside -1 to 100; refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    log_.Clear();
    record_.Parameters = num::ParamSet();
    // Set as a number, which gets NaN and values far beyond an int into the record without going
    // through its text form.
    record_.Parameters.SetFloat(c.key, c.value, true);
    ProbeMinigame& game = MakeGame();
    EXPECT_EQ(game.GetParamInt("count", -1, -1, 100, c.rule), c.answer);
    // The empty text matches any line of that level, so this counts all complaints and shows there
    // is no second one.
    EXPECT_EQ(log_.Count(MSG_BADDATA, ""), c.line ? 1 : 0);
    if (c.line) {
      EXPECT_EQ(log_.Count(MSG_BADDATA, c.line), 1);
    }
  }
  // A bare key counts as one, as it does for the real-number reader.
  record_.Parameters = num::ParamSet();
  record_.Parameters.Parse("count", true);
  EXPECT_EQ(MakeGame().GetParamInt("count", -1, -1, 100, OutOfRange::kClamp), 1);
}

TEST_F(MinigameBaseTest, ColourOnlyEffectsAreWrappedInTheColourWriteMask) {
  RecordingGraphics graphics;
  // Two effects are needed, one for the won round and one for the end, so the record has a round
  // effect and more than one round.
  record_.WinRoundFX = "sparkle";
  RoundHolder holder(&journal_);
  record_.Rounds = 2;
  ProbeMinigame& game = MakeGame();
  game.SetHolder(&holder);
  game.PlayEndDelayFX(false);
  game.PlayWinRoundFX();
  game.SetupItemAnim("probe");
  const auto masks = [&] {
    Lines calls;
    for (const std::string& call : graphics.Calls()) {
      // A match at position 0 means the call starts with this text, and the space after the number
      // keeps 10 from matching a longer state number.
      if (call.rfind("state " + std::to_string(kRenderColourWrite) + " ", 0) == 0) calls.push_back(call);
    }
    // Cleared at each reading, so the second result does not include calls of the first three
    // passes.
    graphics.Clear();
    return calls;
  };
  game.Render(Vec2(), 1.0f);
  game.RenderOver(Vec2(), 1.0f);
  game.RenderUI(Vec2(), 1.0f);
  // With the switch off the mask state is not touched at all, not even to set its normal value.
  EXPECT_TRUE(masks().empty());
  game.SetEffectsColourOnly(true);
  game.Render(Vec2(), 1.0f);
  game.RenderOver(Vec2(), 1.0f);
  game.RenderUI(Vec2(), 1.0f);
  // Four effect passes: each effect's Render and RenderOver.
  const Lines wrapped = {"state 10 7", "state 10 255", "state 10 7", "state 10 255",
                         "state 10 7", "state 10 255", "state 10 7", "state 10 255"};
  // Each pass sets 7 before the effect and 255 after it, so nothing drawn later inherits the
  // narrow mask. Two effects with two passes each give four pairs, and the animation's passes add
  // none.
  EXPECT_EQ(masks(), wrapped);
}

TEST_F(MinigameBaseTest, AGameDeletedWithoutEndGameLeavesNothingBehind) {
  ProbeOptions options;
  options.debugMenus = true;
  record_.ItemAnimLayer = "2";
  ProbeMinigame& game = MakeGame();
  game.SetupItemAnim("probe");
  game.StartGame();
  ASSERT_EQ(presentation_.layerItems.size(), 1u);
  // Skip and win; the reset entry is for games that can be reset, which this one is not.
  EXPECT_EQ(DebugEntries("lockbox"), 2);
  const size_t items = room_.GetItems().size();
  game_.reset();
  // One item fewer: the layer item is taken out of the room by the destructor, which does here
  // what EndGame would have done.
  EXPECT_EQ(room_.GetItems().size(), items - 1);
  EXPECT_EQ(DebugEntries("lockbox"), 0);
  // The registry must not go on naming a deleted game as the active one.
  EXPECT_EQ(hom::HOMMinigameManager::Instance().GetActive(), nullptr);
}

}  // namespace
}  // namespace minigame_probe
