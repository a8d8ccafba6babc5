/*
 * Builds rollers from short table texts and checks how the shown entry moves round a ring of
 * entries: which way it goes, how long a step lasts, where the two visible bands are drawn and
 * what a save or a clone keeps. SetIndex asks for a target, Update spends the time and GetIndex
 * changes when a step is complete, so the tests set an index, advance the clock and look at what
 * changed. Drawing is read back from graphics_, which has to be cleared just before the Render
 * under test.
 */
#include "ui/widgets/ui_roller_widget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/quad_bounds.h"
#include "tests/support/widget_fixture.h"

namespace {

using ui::UIRollerWidget;
using ui::UIWidget;

// The roller lies over pixels 100–200 × 50–150 of the 1000 × 500 screen.
const char* const kRoller = "Name = 'reel', Pos = { 0.1, 0.1 }, Size = { 0.1, 0.2 }";

// A count of 2 gives Entries = { 'ui/n0.png', 'ui/n1.png', }. A table constructor accepts the
// comma after the last entry, and a count of 0 gives an empty table.
std::string Entries(int count) {
  std::string list = "Entries = { ";
  for (int i = 0; i < count; ++i) list += "'ui/n" + std::to_string(i) + ".png', ";
  return list + "}";
}

class UIRollerWidgetTest : public WidgetTest {
 protected:
  // Registers n0 to n9, so a test that asks Entries for more than ten would name images that were
  // not added here.
  UIRollerWidgetTest() {
    for (int i = 0; i < 10; ++i) graphics_.AddImage("ui/n" + std::to_string(i) + ".png", 200, 400);
  }

  std::unique_ptr<UIRollerWidget> Roller(const std::string& keys) {
    return BuildKind<UIRollerWidget>(std::string("{ ") + kRoller + ", " + keys + " }");
  }

  // One change of the shown entry and the time it happened.
  struct Step {
    int index;
    float time;
  };
  // Updates in steps of 10 ms until the roll ends (at most 20 s).
  static std::vector<Step> RollOut(UIRollerWidget& roller) {
    // Times count from this call, not from SetIndex, and are read at the end of a 10 ms tick. Two
    // entries passed within one tick would leave one record. The tick limit keeps a roll that does
    // not end from hanging the test; the caller can then see that IsRolling is still true.
    std::vector<Step> steps;
    int shown = roller.GetIndex();
    for (int tick = 1; tick <= 2000 && roller.IsRolling(); ++tick) {
      roller.Update(0.01f);
      if (roller.GetIndex() != shown) {
        shown = roller.GetIndex();
        steps.push_back({shown, 0.01f * static_cast<float>(tick)});
      }
    }
    return steps;
  }
  static std::vector<int> Indices(const std::vector<Step>& steps) {
    std::vector<int> indices;
    for (const Step& step : steps) indices.push_back(step.index);
    return indices;
  }
};

TEST_F(UIRollerWidgetTest, TheShorterWayIsTakenAndEachStepRunsFasterByTheEntriesLeft) {
  // From 8 to 1 among ten entries is three steps forward (9, 0, 1) or seven back, so Dir = 0 has
  // to go forward.
  std::unique_ptr<UIRollerWidget> roller = Roller(Entries(10) + ", Current = 8, Dir = 0, Duration = 0.9");
  ASSERT_EQ(roller->GetIndex(), 8);
  roller->SetIndex(1, false);
  EXPECT_TRUE(roller->IsRolling());
  EXPECT_EQ(roller->GetTarget(), 1);
  const std::vector<Step> steps = RollOut(*roller);
  // An ASSERT because the time checks below index steps[0] to steps[2].
  ASSERT_EQ(Indices(steps), (std::vector<int>{9, 0, 1}));
  // Three entries to go: the first step takes a third of the duration, the next a half.
  EXPECT_NEAR(steps[0].time, 0.3f, 0.015f);
  // The tolerance grows by 10 ms per step: a step may be seen up to one tick late, and the delays
  // add up.
  EXPECT_NEAR(steps[1].time, 0.3f + 0.45f, 0.025f);
  EXPECT_NEAR(steps[2].time, 0.3f + 0.45f + 0.9f, 0.035f);
  EXPECT_FALSE(roller->IsRolling());
  EXPECT_EQ(roller->GetTarget(), -1);
}

TEST_F(UIRollerWidgetTest, TheDirectionDecidesTheWayRound) {
  // A path lists the entries shown after the start, the target included. From 2 to 8 is six steps
  // forward or four back, so Dir = 0 goes back through 1, 0 and 9. The 'default' row leaves Dir
  // out; its Name merely fills the place of a key.
  const struct {
    const char* keys;
    int from, to;
    std::vector<int> path;
  } cases[] = {
      {"Dir = -1", 8, 1, {7, 6, 5, 4, 3, 2, 1}},
      {"Dir = 1", 8, 1, {9, 0, 1}},
      {"Name = 'default'", 1, 8, {2, 3, 4, 5, 6, 7, 8}},  // forward by default
      {"Dir = 0", 2, 8, {1, 0, 9, 8}},
      {"Dir = 0", 2, 7, {3, 4, 5, 6, 7}},  // five either way: forward
  };
  for (const auto& c : cases) {
    std::unique_ptr<UIRollerWidget> roller = Roller(Entries(10) + ", " + c.keys + ", Current = " + std::to_string(c.from));
    roller->SetIndex(c.to, false);
    EXPECT_EQ(Indices(RollOut(*roller)), c.path) << c.keys << " from " << c.from << " to " << c.to;
  }
}

TEST_F(UIRollerWidgetTest, AnImmediateIndexStopsTheRollAndShowsTheEntryAtOnce) {
  std::unique_ptr<UIRollerWidget> roller = Roller(Entries(10));
  roller->SetIndex(4, false);
  // With four entries to go the first step lasts a quarter of the duration, so 0.1 s ends inside
  // it and the roll is still under way.
  roller->Update(0.1f);
  ASSERT_TRUE(roller->IsRolling());
  roller->SetIndex(5, true);
  EXPECT_EQ(roller->GetIndex(), 5);
  EXPECT_FALSE(roller->IsRolling());
  // Time enough for a left-over roll to 4 to show itself.
  roller->Update(5.0f);
  EXPECT_EQ(roller->GetIndex(), 5);
  // A roller at rest draws one entry and a rolling one draws two, so the single texture also
  // proves that the roll is gone.
  graphics_.Clear();
  roller->Render(false);
  EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"ui/n5.png"});

  // Indices are clamped; the current entry asks for no roll.
  roller->SetIndex(42, true);
  EXPECT_EQ(roller->GetIndex(), 9);
  roller->SetIndex(9, false);
  EXPECT_FALSE(roller->IsRolling());
  // -3 becomes 0, which differs from the 9 on show, so this call does start a roll.
  roller->SetIndex(-3, false);
  EXPECT_EQ(roller->GetTarget(), 0);
}

TEST_F(UIRollerWidgetTest, CurrentIsClampedToTheEntriesAndARollerWithoutEntriesShowsNothing) {
  std::unique_ptr<UIRollerWidget> three = Roller(Entries(3) + ", Current = 7");
  EXPECT_EQ(three->GetIndex(), 2);
  graphics_.Clear();
  EXPECT_TRUE(three->Render(false));
  EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"ui/n2.png"});
  EXPECT_EQ(Roller(Entries(3) + ", Current = -4")->GetIndex(), 0);

  // Entries that are not strings are skipped.
  EXPECT_EQ(Roller("Entries = { 'ui/n0.png', 5, {}, 'ui/n1.png' }")->GetEntryCount(), 2);

  // MouseOff names a registered image, so the empty draw list shows that the roller does not fall
  // back on it. Without entries the index is -1 and SetIndex has nothing to roll to.
  std::unique_ptr<UIRollerWidget> empty = Roller("Current = 2, MouseOff = 'ui/n0.png'");
  EXPECT_EQ(empty->GetIndex(), -1);
  empty->SetIndex(1, false);
  EXPECT_FALSE(empty->IsRolling());
  graphics_.Clear();
  EXPECT_FALSE(empty->Render(false));
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(UIRollerWidgetTest, ARollingStepSlidesTheNextEntryInWithinTheRectangle) {
  // A quarter of the way through a step; each entry as its visible band in pixels and in V.
  struct Band {
    const char* texture;
    float top, bottom, vTop, vBottom;
  };
  // The rectangle is 100 pixels high, so a quarter step is 25. Forward, the outgoing entry lies at
  // 75–175 and is cut at 150, which leaves V 0–0.75; the incoming one lies at -25–75 and shows its
  // last quarter from 50 on. Backward mirrors this: 25–125 is cut at 50, and 125–225 is cut at
  // 150.
  const struct {
    const char* dir;
    int from, to;
    Band outgoing, incoming;
  } cases[] = {
      // Forward: the current entry moves down and the next comes in from above.
      {"Dir = 1", 3, 4, {"ui/n3.png", 75, 150, 0.0f, 0.75f}, {"ui/n4.png", 50, 75, 0.75f, 1.0f}},
      // Backward: the current entry moves up and the previous comes in from below.
      {"Dir = -1", 0, 9, {"ui/n0.png", 50, 125, 0.25f, 1.0f}, {"ui/n9.png", 125, 150, 0.0f, 0.25f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir);
    std::unique_ptr<UIRollerWidget> roller =
        Roller(Entries(10) + ", Duration = 1, Current = " + std::to_string(c.from) + ", " + c.dir);
    roller->SetIndex(c.to, false);
    // With one entry to go the step lasts the whole duration of 1 s.
    roller->Update(0.25f);
    graphics_.Clear();
    roller->Render(false);
    ASSERT_EQ(graphics_.Draws().size(), 2u);
    // The outgoing entry is drawn first. The flag of QuadBoundsOf picks positions in pixels
    // (false) or texture coordinates (true).
    for (size_t i = 0; i < 2; ++i) {
      const Band& band = i == 0 ? c.outgoing : c.incoming;
      const RecordingGraphics::Draw& draw = graphics_.Draws()[i];
      EXPECT_EQ(draw.texture, band.texture);
      ExpectQuadBox(QuadBoundsOf(draw.vertices, 0, false), 100, band.top, 200, band.bottom, 1.0f);
      ExpectQuadBox(QuadBoundsOf(draw.vertices, 0, true), 0, band.vTop, 1, band.vBottom, 0.01f);
    }
  }
}

TEST_F(UIRollerWidgetTest, ATargetSetToTheEntryAStepIsLeavingStillEndsTheRoll) {
  std::unique_ptr<UIRollerWidget> roller = Roller(Entries(4) + ", Current = 1");
  roller->SetIndex(2, false);
  // Half way through the step GetIndex is still 1, so the new target equals the current entry. The
  // step is not turned back: it ends on 2 and the roll goes on through 3 and 0 until it reaches 1.
  roller->Update(0.5f);
  roller->SetIndex(1, false);  // back to the entry sliding out
  EXPECT_EQ(Indices(RollOut(*roller)), (std::vector<int>{2, 3, 0, 1}));
  EXPECT_FALSE(roller->IsRolling());
}

TEST_F(UIRollerWidgetTest, SavingWritesTheSettingsAndEntriesAndAClonedRollerRollsOnAlike) {
  std::unique_ptr<UIRollerWidget> roller = Roller(Entries(3) + ", Current = 1, Dir = -1, Duration = -2, Tip = 'hint'");
  const std::string saved = SaveText(*roller);
  EXPECT_NE(saved.find("Current = 1,"), std::string::npos);
  EXPECT_NE(saved.find("Dir = -1,"), std::string::npos);
  EXPECT_NE(saved.find("Duration = 1.000000,"), std::string::npos);  // a duration of 0 or less keeps 1
  EXPECT_NE(saved.find("Entries = \n   { \n      \"ui/n0.png\",\n      \"ui/n1.png\",\n      \"ui/n2.png\",\n   }, \n"),
            std::string::npos)
      << saved;
  EXPECT_EQ(saved.find("Tip"), std::string::npos);
  const std::unique_ptr<UIRollerWidget> reloaded = ReloadKind<UIRollerWidget>(saved);
  EXPECT_EQ(SaveText(*reloaded), saved);

  // One step back from 1 to 0, so it lasts the full 1 s. The clone is taken 0.3 s into it and has
  // to carry that progress along.
  roller->SetIndex(0, false);
  roller->Update(0.3f);
  std::unique_ptr<UIWidget> clone = roller->Clone();
  auto* copy = dynamic_cast<UIRollerWidget*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetEntryCount(), 3);
  EXPECT_TRUE(copy->IsRolling());
  copy->Update(0.69f);
  roller->Update(0.69f);
  EXPECT_EQ(copy->GetIndex(), 1);  // 0.3 + 0.69 < 1 s
  // 0.3 + 0.69 + 0.02 = 1.01 s ends the step in both. A clone that had begun the step afresh would
  // be at 0.71 s and still show 1.
  copy->Update(0.02f);
  roller->Update(0.02f);
  EXPECT_EQ(copy->GetIndex(), 0);
  EXPECT_EQ(roller->GetIndex(), 0);
}

}  // namespace
