/*
 * Exercises picking a window size: each record gets a wanted size, 1366x768 here, and the
 * desktop's size, is offered display modes through Consider, and then names its pick through
 * Choose. The table-driven cases follow both the answer to each offer and the final pick. The
 * later tests cover forced sizes, which bypass the offers, and Setup, which starts a record again.
 * A last test pins down which aspect ratios count as wide.
 */
#include "graphics/window_resolution.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/support/log_capture.h"

namespace {

struct Offer {
  uint32_t width, height;
  // The answer expected at the moment of the offer; an accepted size may still be replaced by a
  // later one.
  bool accepted;
};

struct ChoiceCase {
  // Becomes the test's name suffix, so it must be unique and hold only characters that GoogleTest
  // allows in names.
  const char* name;
  uint32_t nativeWidth, nativeHeight;
  std::vector<Offer> offers;
  bool chosen;
  uint32_t width, height;
};

class WindowResolutionChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(WindowResolutionChoice, OffersAndChoice) {
  const ChoiceCase& c = GetParam();
  WindowResolution record(1366, 768, c.nativeWidth, c.nativeHeight);
  for (const Offer& offer : c.offers) {
    EXPECT_EQ(record.Consider(offer.width, offer.height), offer.accepted)
        << offer.width << "x" << offer.height;
  }
  // Starting from 1 shows that a failed Choose leaves the width alone, since a written zero would
  // be noticed.
  uint32_t width = 1, height = 1;
  ASSERT_EQ(record.Choose(&width, &height), c.chosen);
  if (c.chosen) {
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  } else {
    EXPECT_EQ(width, 1u);
  }
}

// In FullTieKeepsTheLater, 1376 and 1356 are both 10 away from 1366 at the same height, so the
// second offer wins. In PortraitDesktop, 720x1280 replaces 768x1366 although its width is farther
// off (646 against 598), its height being nearer (512 against 598).
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowResolutionChoice,
    ::testing::Values(
        ChoiceCase{"ExactWins", 1920, 1080,
                   {{1280, 720, false}, {1600, 900, true}, {1366, 768, true}, {1360, 768, false}},
                   true, 1366, 768},
        ChoiceCase{"CloserWidthReplaces", 1920, 1080, {{1280, 768, true}, {1360, 768, true}}, true, 1360, 768},
        ChoiceCase{"FartherWidthRejected", 1920, 1080, {{1360, 768, true}, {1280, 768, false}}, true, 1360, 768},
        ChoiceCase{"FullTieKeepsTheLater", 1920, 1080, {{1376, 800, true}, {1356, 800, true}}, true, 1356, 800},
        ChoiceCase{"LargerThanDesktopRejected", 1024, 768, {{1280, 768, false}, {1024, 768, true}}, true, 1024, 768},
        ChoiceCase{"ShapeMustMatchDesktop", 1280, 1024, {{1280, 800, false}, {1280, 960, true}}, true, 1280, 960},
        ChoiceCase{"PortraitDesktop", 768, 1366,
                   {{1366, 768, false}, {768, 1366, true}, {720, 1280, true}, {1024, 768, false}}, true, 720, 1280},
        ChoiceCase{"InvalidRecordRejectsAll", 1920, 0, {{1366, 768, false}}, false, 0, 0}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(WindowResolutionTest, ForcedSizeWinsAndWarns) {
  LogCapture log;
  WindowResolution record(1366, 768, 1920, 1080);
  // Gives the record an ordinary candidate, so the forced size has something to win over.
  record.Consider(1366, 768);
  record.SetForced(2560, 1440);
  uint32_t width = 0, height = 0;
  ASSERT_TRUE(record.Choose(&width, &height));
  EXPECT_EQ(width, 2560u);
  EXPECT_EQ(height, 1440u);
  EXPECT_TRUE(log.Contains("Forced res 2560x1440 is larger than native desktop res 1920x1080"));
  record.SetForced(768, 1024);
  ASSERT_TRUE(record.Choose(&width, &height));
  EXPECT_EQ(width, 768u);
  EXPECT_TRUE(log.Contains("Forced res 768x1024 is a different orientation from native desktop res 1920x1080"));
}

TEST(WindowResolutionTest, ForcedSizeWithAZeroIsIgnoredAndSetupKeepsIt) {
  WindowResolution record(1366, 768, 1920, 1080);
  record.SetForced(1280, 0);
  uint32_t width = 0, height = 0;
  EXPECT_FALSE(record.Choose(&width, &height));
  record.SetForced(1280, 720);
  // A desktop height of 0 makes Setup fail, yet the forced 1280x720 survives it.
  EXPECT_FALSE(record.Setup(1366, 768, 1920, 0));
  ASSERT_TRUE(record.Choose(&width, &height));
  EXPECT_EQ(width, 1280u);
}

TEST(WindowResolutionTest, SetupStartsTheCollectionOver) {
  WindowResolution record(1366, 768, 1920, 1080);
  EXPECT_TRUE(record.Consider(1366, 768));
  EXPECT_TRUE(record.Setup(1366, 768, 1920, 1080));
  // Farther from the wanted size than the exact match taken before Setup, so it is accepted only
  // because that match was forgotten.
  EXPECT_TRUE(record.Consider(1600, 900));
  uint32_t width = 0, height = 0;
  ASSERT_TRUE(record.Choose(&width, &height));
  EXPECT_EQ(width, 1600u);
}

// The limit lies above 1.5 and no higher than 1.6. Portrait shapes count by their inverse: 9/16 is
// as wide as 16/9, while 0.7 corresponds to about 1.43 and is not.
TEST(IsWideAspectTest, Shapes) {
  EXPECT_FALSE(IsWideAspect(4.0f / 3.0f));
  EXPECT_FALSE(IsWideAspect(1.25f));
  EXPECT_FALSE(IsWideAspect(1.5f));
  EXPECT_TRUE(IsWideAspect(1.6f));
  EXPECT_TRUE(IsWideAspect(16.0f / 9.0f));
  EXPECT_TRUE(IsWideAspect(9.0f / 16.0f));
  EXPECT_FALSE(IsWideAspect(0.7f));
}

}  // namespace
