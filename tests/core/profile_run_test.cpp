/*
 * Drives the profiling groups with a fake clock, so frame lengths and elapsed times are exact.
 * Collection starts disabled; once enabled, time added between BeginFrame and EndFrame gathers in
 * a group's current value and is folded into its last, max and average when the frame ends. The
 * remaining tests cover the overlay text, stamps made with no run active, and two file name
 * helpers.
 */
#include "core/profile_run.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_dir.h"

namespace {

// The clock is declared before groups because groups is built from it, and members are constructed
// in declaration order.
struct ProfilingTest : ::testing::Test {
  FakeClock clock{10.0};
  util::ProfilingGroupSet groups{clock};

  // One frame of the given length in which each listed group gets the given seconds.
  void Frame(double length, const std::vector<std::pair<const char*, float>>& adds) {
    // Seconds given to the groups are independent of the frame length, which comes from the clock
    // moved between begin and end.
    groups.BeginFrame();
    for (const auto& add : adds) groups.Add(add.first, add.second);
    clock.now += length;
    groups.EndFrame();
  }

  // Yields the names in the set's own iteration order, which the overlay test relies on.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (auto entry : groups) names.push_back(entry.second->name);
    return names;
  }
};

TEST_F(ProfilingTest, RenderAndUiExistFromTheStart) {
  EXPECT_EQ(groups.Count(), 2u);
  ASSERT_NE(groups.Find("Render"), nullptr);
  ASSERT_NE(groups.Find("UI"), nullptr);
  EXPECT_EQ(groups.Find("Render")->name, "Render");
  EXPECT_EQ(util::ProfilingGroup::Instance().Find("ui")->name, "UI");
}

// Even a full begin and end cycle leaves no trace: the unknown group is not created and the frame
// is not counted.
TEST_F(ProfilingTest, DisabledCollectionAddsNothing) {
  Frame(0.5, {{"Physics", 0.25f}, {"Render", 0.25f}});
  EXPECT_EQ(groups.Count(), 2u);
  EXPECT_EQ(groups.Find("Physics"), nullptr);
  EXPECT_EQ(groups.Find("Render")->current, 0.0f);
  EXPECT_EQ(groups.Find("Render")->frames, 0);
  EXPECT_EQ(groups.GetFrameCount(), 0);
}

TEST_F(ProfilingTest, EndFrameWithoutABegunFrameCountsNothing) {
  groups.SetEnabled(true);
  groups.Add("Render", 0.25f);
  groups.EndFrame();
  EXPECT_EQ(groups.GetFrameCount(), 0);
  EXPECT_EQ(groups.Find("Render")->frames, 0);
  // The added time stays pending, as there was no frame to fold it into.
  EXPECT_EQ(groups.Find("Render")->current, 0.25f);
}

TEST_F(ProfilingTest, NamesIgnoreLetterCase) {
  groups.SetEnabled(true);
  // Two spellings add up to 0.125 + 0.25 = 0.375 in one group, which keeps the name it was first
  // given.
  Frame(0.5, {{"Physics", 0.125f}, {"PHYSICS", 0.25f}, {"render", 0.5f}});
  EXPECT_EQ(groups.Count(), 3u);
  EXPECT_EQ(groups.Find("physics")->last, 0.375f);
  EXPECT_EQ(groups.Find("physics")->name, "Physics");
  EXPECT_EQ(groups.Find("Render")->last, 0.5f);
}

TEST_F(ProfilingTest, AveragesCoverTheFramesOfEachGroup) {
  groups.SetEnabled(true);
  Frame(0.5, {{"Render", 0.25f}});
  // Adds within a frame are summed before max and average see them, so this frame counts as 0.25
  // for Render.
  Frame(0.25, {{"Render", 0.125f}, {"Render", 0.125f}});
  Frame(0.75, {{"Render", 0.5f}, {"Late", 0.375f}});

  const util::ProfilingGroup& render = *groups.Find("Render");
  EXPECT_EQ(render.frames, 3);
  EXPECT_FLOAT_EQ(render.Average(), (0.25f + 0.25f + 0.5f) / 3);
  EXPECT_EQ(render.max, 0.5f);
  EXPECT_EQ(render.last, 0.5f);
  // A group made in the third frame averages over its own single frame.
  EXPECT_EQ(groups.Find("Late")->frames, 1);
  EXPECT_EQ(groups.Find("Late")->Average(), 0.375f);
  EXPECT_EQ(groups.Find("UI")->Average(), 0.0f);

  EXPECT_EQ(groups.GetFrameCount(), 3);
  // The frames last 0.5 + 0.25 + 0.75 = 1.5 seconds, or 0.5 on average over three.
  EXPECT_FLOAT_EQ(groups.AverageFrameTime(), 0.5f);
  EXPECT_FLOAT_EQ(groups.GetLastFrameTime(), 0.75f);
  EXPECT_FLOAT_EQ(groups.GetMaxFrameTime(), 0.75f);
}

TEST_F(ProfilingTest, BeginFrameDiscardsTimeAddedBetweenFrames) {
  groups.SetEnabled(true);
  // Without the reset in BeginFrame, last would come out as 3.25.
  groups.Add("Render", 3.0f);
  Frame(0.5, {{"Render", 0.25f}});
  EXPECT_EQ(groups.Find("Render")->last, 0.25f);
}

TEST_F(ProfilingTest, ScopeAddsItsElapsedTimeToItsGroup) {
  groups.SetEnabled(true);
  groups.BeginFrame();
  {
    // The inner block ends the scope before EndFrame; its destructor adds the time, which must
    // happen while the frame is open.
    util::ProfileScope scope("Minigame_Tick", groups);
    clock.now += 0.125;
  }
  groups.EndFrame();
  EXPECT_EQ(groups.Find("minigame_tick")->last, 0.125f);
}

TEST_F(ProfilingTest, OverlayListsTheTotalThenEveryGroupInSetOrder) {
  std::vector<util::ProfilingOverlayLine> overlay = groups.GetOverlay();
  ASSERT_FALSE(overlay.empty());
  EXPECT_EQ(overlay[0].text, "Total: 0.0000");

  groups.SetEnabled(true);
  Frame(0.5, {{"Render", 0.25f}, {"Ai", 0.0625f}});
  Frame(0.25, {{"Render", 0.125f}});
  overlay = groups.GetOverlay();
  // No fixed group order is assumed: each line is matched to its group by name.
  const std::vector<std::string> names = Names();
  ASSERT_EQ(overlay.size(), names.size() + 1);
  EXPECT_FLOAT_EQ(overlay[0].x, 0.8f);
  EXPECT_FLOAT_EQ(overlay[0].y, 0.1f);
  // Averages over two frames: the total is (0.5 + 0.25) / 2 = 0.375 and Render is (0.25 + 0.125) /
  // 2 = 0.1875. Ai had time in the first frame only, but the second counts too, giving 0.03125,
  // printed as 0.0312.
  EXPECT_EQ(overlay[0].text, "Total: 0.3750");
  const std::map<std::string, std::string> expected = {
      {"Render", "Render: 0.1875"}, {"UI", "UI: 0.0000"}, {"Ai", "Ai: 0.0312"}};
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_FLOAT_EQ(overlay[i + 1].x, 0.8f);
    EXPECT_FLOAT_EQ(overlay[i + 1].y, 0.14f + 0.02f * i);
    EXPECT_EQ(overlay[i + 1].text, expected.at(names[i]));
  }
}

// Passes if the calls return, with a null pointer and an empty string among their arguments.
TEST(RunProfileManagerTest, StampsWithoutARunAreHarmless) {
  util::RunProfileManager& manager = util::RunProfileManager::Instance();
  EXPECT_EQ(&manager, &util::RunProfileManager::Instance());
  manager.BeginStamp("Overlay Tick 1", nullptr);
  manager.EndStamp("Overlay Tick 1", "");
}

// Slash, backslash and drive colon all end the directory part. The bare name loses just its last
// extension, and a dot in a folder name does not count as one.
TEST(FileNameTest, SplitFileName) {
  const struct {
    const char* path;
    const char* bare;
    const char* full;
  } cases[] = {
      {"ui/panels/main.ui", "main", "main.ui"},
      {"ui\\panels\\main.ui", "main", "main.ui"},
      {"c:\\game\\arc.tar.gz", "arc.tar", "arc.tar.gz"},
      {"d:readme", "readme", "readme"},
      {"folder.d/noext", "noext", "noext"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitFileName(c.path, false), c.bare) << c.path;
    EXPECT_EQ(SplitFileName(c.path, true), c.full) << c.path;
  }
}

TEST(FileNameTest, FileExistsOnDisk) {
  TempDir dir;
  const std::string path = dir.Write("exists_on_disk.txt", "x");
  EXPECT_TRUE(FileExistsOnDisk(path.c_str()));
  EXPECT_FALSE(FileExistsOnDisk((path + ".missing").c_str()));
}

}  // namespace
