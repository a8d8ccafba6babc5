/*
 * Checks how parameters are put into localized texts, using a small string table written to a
 * temporary folder and loaded before each test.
 */
#include "core/localize.h"

#include <gtest/gtest.h>
#include <optional>

#include "core/strman.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

// Loads a string table into the process-wide one for the duration of a test.
class LocalizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table is written and loaded by a relative name, so the working folder has to be switched
    // first.
    folder_.emplace(dir_.Path());
    ASSERT_TRUE(lang::WriteStringTable("table.bin", {
        {"ONE_TXT", L"Found %PARAM% of %PARAM%"},
        {"NUM_TXT", L"%PARAM2% before %PARAM1%, %PARAM10%"},
        {"ITEM_TXT", L"lantern"},
    }));
    ASSERT_TRUE(lang::StrMan::Instance().Load("table.bin"));
  }
  void TearDown() override { folder_.reset(); }

  TempDir dir_;
  std::optional<ScopedWorkingFolder> folder_;
};

TEST_F(LocalizeTest, SingleParameterFillsTheFirstPlaceholder) {
  EXPECT_EQ(LocalizeParam("ONE_TXT", "3"), L"Found 3 of %PARAM%");
  // A key that is not in the table serves as the text itself and is still filled.
  EXPECT_EQ(LocalizeParam("Missing %PARAM%!", "x"), L"Missing x!");
}

TEST_F(LocalizeTest, ParametersFillInOrderAndStopAtAnEmptyOne) {
  EXPECT_EQ(LocalizeParams("ONE_TXT", {"3", "7", "ignored"}), L"Found 3 of 7");
  // The empty first parameter ends the filling; "7" does not move up into its place.
  EXPECT_EQ(LocalizeParams("ONE_TXT", {"", "7"}), L"Found %PARAM% of %PARAM%");
  EXPECT_EQ(LocalizeParams("NO_SUCH_TXT %PARAM%", {"3"}), L"NO_SUCH_TXT %PARAM%");
}

TEST_F(LocalizeTest, NumberedParametersAreLookedUpAndPlacedByNumber) {
  std::vector<std::string> parameters = {"ITEM_TXT", "two", "3", "4", "5", "6", "7", "8", "9", "ten"};
  EXPECT_EQ(LocalizeNumberedParams("NUM_TXT", parameters), L"two before lantern, ten");
  // Here an empty parameter leaves only its own placeholder, as does a number beyond the list.
  EXPECT_EQ(LocalizeNumberedParams("NUM_TXT", {"a", "", "c"}), L"%PARAM2% before a, %PARAM10%");
}

}  // namespace
