// The scene item's running actions, its drawing order with a glow, the choice of glow and its
// use on a click.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include <iterator>

#include "hom/actions/hom_action.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_glow_behavior.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"

namespace {

using hom::GlowActions;
using hom::GlowListing;
using hom::HOMItem;
using Lines = std::vector<std::string>;

// The raw string is parsed as the item table, and each record plays one part. The lamp has two
// glow names, so the journal tells its glows apart as "def" and "sel"; the door is the item with
// use actions; the box has neither and serves as the plain item.
constexpr const char* kItemActionItems = R"({
  { Name = "lamp", IsVisible = true, IsActive = true, IsGlowing = true, GlowFX = "def", SelectedFX = "sel" },
  { Name = "door", IsVisible = true, IsActive = true, OnUse = "PROBE[use]" },
  { Name = "box", IsVisible = true, IsActive = true },
})";

// A shared journal of what glows and items were asked to do, in order.
Lines& Journal() {
  // A function-local static outlives the single test, so the fixture's constructor has to empty it
  // or lines of an earlier test would show up in the next one's expectations.
  static Lines journal;
  return journal;
}

// A glow that logs its calls with its name and answers as the test sets it.
class LoggingGlow : public hom::HOMGlowBehavior {
 public:
  using HOMGlowBehavior::HOMGlowBehavior;
  // The call is logged first and then passed to the base, so that the glow really counts as
  // running and later frames behave as they would with an ordinary glow.
  void Start() override {
    Log("start");
    HOMGlowBehavior::Start();
  }
  void Stop() override {
    Log("stop");
    HOMGlowBehavior::Stop();
  }
  // Ends the glow through the base's Stop by its qualified name. Calling the override instead
  // would add a "stop" line after "handover", and the two ways of ending could no longer be told
  // apart in the journal.
  void HandOver() override {
    Log("handover");
    HOMGlowBehavior::Stop();
  }
  void Release() override { Log("release"); }
  void OnHoverDraw() override { Log("hover"); }
  void PreDraw(const Vec2&, const Vec2&, float) override { Log("predraw"); }
  // A true answer makes Render leave out the item's own draw, the hover call and the overlay; the
  // render test steers this through the flag.
  bool DrawInstead(const Vec2&, const Vec2&, float) override {
    Log("instead");
    return drawsInstead;
  }
  bool DrawAfter(const Vec2&, const Vec2&, float) override {
    Log("after");
    return drawsAfter;
  }
  // The other glow is ignored and both questions read the same flag, so a test sets "agrees" on
  // each of the two glows that meet.
  bool CanHandOverTo(const HOMGlowBehavior*) const override { return agrees; }
  bool CanTakeOverFrom(const HOMGlowBehavior*) const override { return agrees; }

  bool drawsInstead = false;
  bool drawsAfter = false;
  bool agrees = true;

 private:
  // Every line is the glow's name, a space and the call, as in "def start"; a glow with an empty
  // name is written as "-" so that its lines keep the same shape.
  void Log(const std::string& what) { Journal().push_back((GetName().empty() ? "-" : GetName()) + " " + what); }
};

class LoggingGlowFactory : public hom::HOMGlowFactory {
 public:
  // Installs itself for as long as the fixture lives, and the destructor puts null back so that no
  // pointer to the dead factory remains. It has to exist before the first item asks for its glows.
  LoggingGlowFactory() { Install(this); }
  ~LoggingGlowFactory() override { Install(nullptr); }
  // Whatever the name, the result is a LoggingGlow; the fixture's Glow() relies on this for its
  // unchecked cast.
  std::unique_ptr<hom::HOMGlowBehavior> Create(const std::string& name, HOMItem*) override {
    return std::make_unique<LoggingGlow>(name);
  }
};

// An item kind that logs its drawing.
class DrawingItem : public FakeItem {
 public:
  using FakeItem::FakeItem;
  // Only the fact of drawing is logged, without a name, which is why the expected lists hold a
  // bare "draw" and "overlay" among the named glow lines.
  void Draw(const Vec2&, const Vec2&, float) override { Journal().push_back("draw"); }
  void DrawOverlay(const Vec2&, const Vec2&, float) override { Journal().push_back("overlay"); }
};

// The value-driving probes: ALPHA[v] multiplies alpha by v, TURN[v] adds v degrees.
std::unique_ptr<hom::HOMAction> CreateAlpha(HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room) {
  auto probe = std::make_unique<ProbeAction>(target, record, room);
  probe->alphaChannel = true;
  // The parameter arrives as text and std::stof throws when it is no number, so the keyword needs
  // a numeric first parameter, such as ALPHA[0.5].
  probe->value1 = std::stof(record->value1);
  return probe;
}

std::unique_ptr<hom::HOMAction> CreateTurn(HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room) {
  auto probe = std::make_unique<ProbeAction>(target, record, room);
  probe->rotationChannel = true;
  // The angle is still the text's first parameter, but the probe carries it in value2; alpha
  // travels in value1.
  probe->value2 = std::stof(record->value1);
  return probe;
}

// MOVE[x|y] places the item at the sum of the offsets.
std::unique_ptr<hom::HOMAction> CreateMove(HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room) {
  auto probe = std::make_unique<ProbeAction>(target, record, room);
  probe->offsetChannel = true;
  // The two parameters, split at the bar, become x and y: MOVE[0.5|0.25] gives an offset of (0.5,
  // 0.25).
  probe->offset = Vec2(std::stof(record->value1), std::stof(record->value2));
  return probe;
}

// GLOW_FX[label] stands for a glow effect action.
class GlowEffectProbe : public ProbeAction {
 public:
  using ProbeAction::ProbeAction;
  // This answer is the only difference from a plain probe, and it decides which running actions
  // SetGlowing ends when it is told to stop the blocking ones.
  bool IsGlowEffect() const override { return true; }
};

std::unique_ptr<hom::HOMAction> CreateGlowEffect(HOMItem* target, const hom::ActionInfo* record,
                                                 hom::HOMRoom* room) {
  return std::make_unique<GlowEffectProbe>(target, record, room);
}

class HOMItemActionsTest : public ::testing::Test {
 protected:
  // Journals, action registry and factory are shared by the whole process, so they are put into a
  // known state here. The probes go in first and the file's own keywords follow with kReplace,
  // which lets them win over an earlier entry of the same name. The item table is installed before
  // any test makes an item.
  HOMItemActionsTest() {
    Journal().clear();
    ProbeJournal().clear();
    hom::HOMActionRegistry::Instance().Reset();
    hom::HOMActionFactory& factory = hom::HOMActionFactory::Instance();
    RegisterProbes(factory);
    factory.Register("ALPHA", &CreateAlpha, hom::HOMActionFactory::Replace::kReplace);
    factory.Register("TURN", &CreateTurn, hom::HOMActionFactory::Replace::kReplace);
    factory.Register("MOVE", &CreateMove, hom::HOMActionFactory::Replace::kReplace);
    factory.Register("GLOW_FX", &CreateGlowEffect, hom::HOMActionFactory::Replace::kReplace);
    table_ = data_.Read<hom::ItemData>(kItemActionItems);
    HOMItem::UseItemTable(table_.get());
    // With this size the pixel layout used by Make turns into round fractions: 80 / 800 and 60 /
    // 600 both give 0.1.
    room_.SetPixelSize(800, 600);
  }
  // The body runs before the members are destroyed, so the item class lets go of the table while
  // table_ still owns it, and the shared registries are emptied for the next test.
  ~HOMItemActionsTest() override {
    HOMItem::UseItemTable(nullptr);
    hom::HOMItemRegistry::Instance().Reset();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
  }

  // Each call adds another item, even for a name used before, and the earlier ones live on until
  // the test ends. The reference stays valid when the vector grows, because the vector holds
  // pointers and not the items themselves.
  DrawingItem& Make(const std::string& name) {
    items_.push_back(std::make_unique<DrawingItem>(&room_));
    items_.back()->Init(name, "", 80, 60, 160, 120, 5, "");
    return *items_.back();
  }
  // The cast is unchecked and the pointer is dereferenced, so pass only a glow that exists and was
  // made by the installed logging factory.
  static LoggingGlow& Glow(hom::HOMGlowBehavior* glow) { return *static_cast<LoggingGlow*>(glow); }
  size_t Pending(HOMItem& item) { return item.GetActionRunner().GetPending().size(); }

  hom::HOMSysOpt options_;
  DataFolder data_;
  LogCapture log_;
  LoggingGlowFactory glows_;
  RecordingItemStore store_;
  std::unique_ptr<hom::ItemData> table_;
  hom::HOMRoom room_;
  // Declared last and so destroyed first: the items go while the room, the table, the store and
  // the glow factory declared above still exist.
  std::vector<std::unique_ptr<DrawingItem>> items_;
};

TEST_F(HOMItemActionsTest, ActionsDoneAtOnceGoOthersRunOnTheirOwnItemAndALeftRoomCompletesThem) {
  DrawingItem& box = Make("box");
  DrawingItem& door = Make("door");
  box.RunActions("PROBE_NOW[now] PROBE[$door|handed] PROBE[kept]");
  // PROBE_NOW finishes within its own start, so its stop is logged before the next action
  // executes. The other two only execute and stay pending, one on the door through its "$door"
  // parameter and one on the box.
  EXPECT_EQ(ProbeJournal(), (Lines{"execute now", "stop now", "execute handed", "execute kept"}));
  ASSERT_EQ(Pending(box), 1u);
  ASSERT_EQ(Pending(door), 1u);
  // The action was started from the box's text, yet it must point to the item on whose list it
  // waits.
  EXPECT_EQ(door.GetActionRunner().GetPending()[0]->item, &door);

  // Nothing, and nothing kept, for an empty text or names that build no action.
  box.RunActions("");
  box.RunActions("NO_SUCH_KEYWORD[x]");
  EXPECT_EQ(Pending(box), 1u);
  EXPECT_EQ(ProbeJournal().size(), 4u);

  // Leaving the room settles what its items run; what they run afterwards completes at once.
  room_.Deactivate();
  ASSERT_TRUE(room_.IsInactive());
  // The count is read after the room was left, so the last check proves only that the late action
  // was not added, whatever the leaving did to the older one.
  const size_t pending = Pending(box);
  ProbeJournal().clear();
  box.RunActions("PROBE[late]");
  EXPECT_EQ(ProbeJournal(), (Lines{"execute late", "stop late"}));
  EXPECT_EQ(Pending(box), pending);
}

TEST_F(HOMItemActionsTest, RunningActionsDriveAlphaRotationAndPositionInTheSameFrame) {
  struct Case {
    const char* actions;
    float alpha;
    float rotation;
    Vec2 position;  // laid out at (0.1, 0.1)
  };
  // Alpha factors multiply (0.5 * 0.5 = 0.25) and are capped at 1, so 3 shows as 1. Turns add up
  // and wrap into 0 to 360: 350 + 20 = 370 becomes 10, and -30 becomes 330. Offsets add up to
  // (0.6, 0.35) and replace the layout position; added to it they would give (0.7, 0.45).
  const Case cases[] = {
      {"ALPHA[0.5] ALPHA[0.5]", 0.25f, 0.0f, Vec2(0.1f, 0.1f)},
      {"ALPHA[3]", 1.0f, 0.0f, Vec2(0.1f, 0.1f)},
      {"TURN[350] TURN[20]", 1.0f, 10.0f, Vec2(0.1f, 0.1f)},
      {"TURN[-30]", 1.0f, 330.0f, Vec2(0.1f, 0.1f)},
      {"MOVE[0.5|0.25] MOVE[0.1|0.1]", 1.0f, 0.0f, Vec2(0.6f, 0.35f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actions);
    DrawingItem& box = Make("box");
    box.RunActions(c.actions);
    // No update lies between running the actions and reading the values, so RunActions itself must
    // have applied them; otherwise the item would show its old state for a frame.
    EXPECT_FLOAT_EQ(box.GetAlpha(), c.alpha);
    EXPECT_FLOAT_EQ(box.GetRotation(), c.rotation);
    EXPECT_FLOAT_EQ(box.GetPosition(hom::Placement::kAbsolute).x, c.position.x);
    EXPECT_FLOAT_EQ(box.GetPosition(hom::Placement::kAbsolute).y, c.position.y);
  }
  // Driven values are not stored as the player's changes.
  EXPECT_EQ(store_.lines, Lines(std::size(cases), "restore box"));

  // Once the actions are done, the item keeps its last values and the list empties.
  DrawingItem& faded = Make("box");
  faded.RunActions("ALPHA[0.5]");
  // Five seconds outlast the probe's four, so a single update is enough to finish the action and
  // drop it from the list.
  faded.UpdateActions(5.0f);
  EXPECT_EQ(Pending(faded), 0u);
  EXPECT_FLOAT_EQ(faded.GetAlpha(), 0.5f);
}

TEST_F(HOMItemActionsTest, ActionsTheRoomRunsOnAnItemShowInTheSameFrame) {
  // Triggers, sequences and the room's own action texts reach the items through the room.
  const struct {
    const char* actions;
    float alpha;
    float rotation;
  } cases[] = {{"ALPHA[0.5]", 0.5f, 0.0f}, {"TURN[30]", 1.0f, 30.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.actions);
    DrawingItem& box = Make("box");
    // The box is only the target here and the room does the running, yet the action must land on
    // the box's own list and its value must be readable without an update.
    room_.RunActions(c.actions, &box, hom::ActionTiming::kNow, "");
    ASSERT_EQ(Pending(box), 1u);
    EXPECT_FLOAT_EQ(box.GetAlpha(), c.alpha);
    EXPECT_FLOAT_EQ(box.GetRotation(), c.rotation);
  }
}

TEST_F(HOMItemActionsTest, AnUpdateTicksTheActionsUnlessPausedAndKeepsAlphaInRange) {
  DrawingItem& box = Make("box");
  box.RunActions("PROBE[timed]");  // done 4 s after its start
  // The five paused seconds would be enough to finish the four-second probe, so its staying
  // pending shows that the pause held back the tick.
  box.SetPaused(true);
  box.Update(5.0f);
  EXPECT_EQ(Pending(box), 1u);
  box.SetPaused(false);
  // The value is set out of range on purpose: the update has to bring 3 back to 1, since no action
  // is driving the alpha here.
  box.SetAlpha(3.0f);
  box.Update(5.0f);
  EXPECT_EQ(Pending(box), 0u);
  EXPECT_EQ(ProbeJournal(), (Lines{"execute timed", "stop timed"}));
  EXPECT_FLOAT_EQ(box.GetAlpha(), 1.0f);
  EXPECT_TRUE(room_.IsVisibilityDirty());
}

TEST_F(HOMItemActionsTest, RenderDrawsInGlowOrderAndSkipsHiddenFadedAndShrunkenItems) {
  struct Case {
    const char* what;
    bool hidden;
    float alpha;
    float scale;
    bool glowRunning;
    bool hovered;
    bool drawsInstead;
    bool drawsAfter;
    Lines drawn;
  };
  // Hidden, nearly transparent and nearly zero-sized items must not even reach the glow, hence the
  // empty lists although their glow runs. In the last case "instead" suppresses the item's draw
  // and "after" is still asked, while the overlay is left out.
  const Case cases[] = {
      {"hidden", true, 1.0f, 1.0f, true, false, false, false, {}},
      {"faded", false, 0.0005f, 1.0f, true, false, false, false, {}},
      {"shrunken", false, 1.0f, 0.0005f, true, false, false, false, {}},
      {"no glow", false, 1.0f, 1.0f, false, false, false, false, {"draw"}},
      {"glow", false, 1.0f, 1.0f, true, false, false, false,
       {"def predraw", "def instead", "draw", "def after", "overlay"}},
      {"hovered glow", false, 1.0f, 1.0f, true, true, false, false,
       {"def predraw", "def instead", "draw", "def hover", "def after", "overlay"}},
      {"glow drawing instead and after", false, 1.0f, 1.0f, true, false, true, true,
       {"def predraw", "def instead", "def after"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawingItem& lamp = Make("lamp");
    lamp.SetHidden(c.hidden);
    lamp.SetAlpha(c.alpha);
    lamp.SetScale(c.scale);
    LoggingGlow& glow = Glow(lamp.GetDefaultGlow());
    // The qualified call starts the glow through the base and bypasses the logging override.
    if (c.glowRunning) glow.HOMGlowBehavior::Start();
    glow.drawsInstead = c.drawsInstead;
    glow.drawsAfter = c.drawsAfter;
    // Set in every round, also to null, so that the hover of an earlier lamp does not carry over
    // into the next case.
    room_.SetPointerItem(0, c.hovered ? &lamp : nullptr);
    // Cleared after all the setup, so that the journal holds nothing but the calls made by Render.
    Journal().clear();
    lamp.Render(Vec2(), 1.0f);
    EXPECT_EQ(Journal(), c.drawn);
  }
}

TEST_F(HOMItemActionsTest, TheSelectedGlowTakesOverFromTheDefaultOnlyWhenBothAgree) {
  struct Case {
    bool agree;
    Lines listing;  // the frame the item is listed
    Lines next;     // the frame after
    Lines unlisting;
  };
  const Case cases[] = {
      {true, {"def handover", "sel start"}, {}, {"sel handover", "def start"}},
      // Without agreement the default stops first; the selected glow starts on a later frame.
      {false, {"def stop"}, {"sel start"}, {"sel stop"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.agree);
    DrawingItem& lamp = Make("lamp");
    // One glow is asked whether it can hand over and the other whether it can take over, so both
    // get the flag.
    Glow(lamp.GetDefaultGlow()).agrees = c.agree;
    Glow(lamp.GetSelectedGlow()).agrees = c.agree;
    // The pointer on the lamp is what makes the default glow start in the first frame, before the
    // item is listed.
    room_.SetPointerItem(0, &lamp);
    Journal().clear();
    lamp.UpdateGlow(0.1f);
    EXPECT_EQ(Journal(), (Lines{"def start"}));

    // Being listed in the registry is what switches the choice from the default glow to the
    // selected one; the next UpdateGlow carries out the change.
    hom::HOMItemRegistry::Instance().SetGlowing(&lamp, true);
    Journal().clear();
    lamp.UpdateGlow(0.1f);
    EXPECT_EQ(Journal(), c.listing);
    Journal().clear();
    lamp.UpdateGlow(0.1f);
    EXPECT_EQ(Journal(), c.next);
    // Both ways end with the selected glow as the current one: with agreement after one frame,
    // without it after two.
    EXPECT_EQ(lamp.GetCurrentGlow(), lamp.GetSelectedGlow());

    hom::HOMItemRegistry::Instance().SetGlowing(&lamp, false);
    Journal().clear();
    lamp.UpdateGlow(0.1f);
    EXPECT_EQ(Journal(), c.unlisting);
    // The earlier lamp stays alive in items_, so the pointer is taken off it before the next round
    // makes its own lamp.
    room_.SetPointerItem(0, nullptr);
  }
}

TEST_F(HOMItemActionsTest, ANamedGlowStopsTheSwitchingUntilItIsRemoved) {
  DrawingItem& lamp = Make("lamp");
  // A name is enough to install the glow: it becomes the current one even though the call switches
  // glowing off and leaves the item unlisted.
  lamp.SetGlowing(false, GlowListing::kUnlisted, GlowActions::kKeep, "spark");
  ASSERT_NE(lamp.GetNamedGlow(), nullptr);
  EXPECT_EQ(lamp.GetCurrentGlow(), lamp.GetNamedGlow());
  // The same name again (case ignored) keeps it.
  const hom::HOMGlowBehavior* named = lamp.GetNamedGlow();
  // Comparing the pointers shows that the glow was kept and not replaced by an equal one, which
  // would have lost its running state.
  lamp.SetGlowing(false, GlowListing::kUnlisted, GlowActions::kKeep, "SPARK");
  EXPECT_EQ(lamp.GetNamedGlow(), named);

  room_.SetPointerItem(0, &lamp);
  hom::HOMItemRegistry::Instance().SetGlowing(&lamp, true);
  Journal().clear();
  // Hovered and listed, the lamp would normally change from "def" to "sel". With a named glow the
  // first update starts "spark", the second adds nothing, and the third, with both reasons gone,
  // stops it.
  lamp.UpdateGlow(0.1f);
  lamp.UpdateGlow(0.1f);
  room_.SetPointerItem(0, nullptr);
  hom::HOMItemRegistry::Instance().SetGlowing(&lamp, false);
  lamp.UpdateGlow(0.1f);
  EXPECT_EQ(Journal(), (Lines{"spark start", "spark stop"}));

  Journal().clear();
  // An empty name removes the named glow. It is stopped again, although the update above already
  // stopped it, then released, and the default becomes the current glow.
  lamp.SetGlowing(false, GlowListing::kUnlisted, GlowActions::kKeep, "");
  EXPECT_EQ(Journal(), (Lines{"spark stop", "spark release"}));
  EXPECT_EQ(lamp.GetNamedGlow(), nullptr);
  EXPECT_EQ(lamp.GetCurrentGlow(), lamp.GetDefaultGlow());
}

TEST_F(HOMItemActionsTest, ForcingTheGlowOnListsTheItemAndEndsItsGlowEffectsUnlessKept) {
  DrawingItem& lamp = Make("lamp");
  // Only the first of the two calls itself a glow effect, so the pair shows which actions are
  // ended and which are left alone.
  lamp.RunActions("GLOW_FX[old] PROBE[other]");
  lamp.SetGlowing(true, GlowListing::kListed, GlowActions::kKeep, "");
  EXPECT_EQ(Pending(lamp), 2u);
  EXPECT_TRUE(lamp.IsGlowing());

  ProbeJournal().clear();
  // The glow is already on and listed, but asking again with kStopBlocking still ends the effect:
  // "old" is stopped and removed while "other" keeps running.
  lamp.SetGlowing(true, GlowListing::kListed, GlowActions::kStopBlocking, "");
  EXPECT_EQ(ProbeJournal(), (Lines{"stop old"}));
  ASSERT_EQ(Pending(lamp), 1u);
  EXPECT_EQ(static_cast<const ProbeAction&>(*lamp.GetActionRunner().GetPending()[0]).Label(), "other");

  // Switched off, the item leaves the list whatever listing is asked for.
  lamp.SetGlowing(false, GlowListing::kListed, GlowActions::kStopBlocking, "");
  EXPECT_FALSE(lamp.IsGlowing());
  EXPECT_EQ(Pending(lamp), 1u);
}

TEST_F(HOMItemActionsTest, AStateThatIsNotPassiveTakesTheClickForItself) {
  struct Case {
    const char* what;
    const char* item;
    bool state;
    bool passive;
    Lines actions;
  };
  const Case cases[] = {
      {"a state that is not passive", "door", true, false, {}},
      {"a passive state", "door", true, true, {"execute use"}},
      {"no state", "door", false, false, {"execute use"}},
      {"no state and no use actions", "box", false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawingItem& item = Make(c.item);
    // Stays null in the cases without a state, and the click check at the end is skipped for them.
    FakeItemState* state = nullptr;
    if (c.state) {
      auto made = std::make_unique<FakeItemState>(item);
      made->record.PassiveState = c.passive;
      // The item takes over the state, so its record is filled in and the raw pointer kept before
      // the move; afterwards "made" is empty.
      state = made.get();
      item.AdoptItemState(std::move(made));
    }
    ProbeJournal().clear();
    item.OnUse(Vec2(0.2f, 0.2f));
    EXPECT_EQ(ProbeJournal(), c.actions);
    if (state) {
      // A state gets the click whether passive or not. Passivity only decides whether the item's
      // own use actions run as well.
      EXPECT_EQ(state->clicks, 1);
    }
  }
}

}  // namespace
