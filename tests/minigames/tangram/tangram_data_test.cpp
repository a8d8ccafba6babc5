// The tangram table: records by name (the first of a name stays, a nameless one is dropped), the
// defaults, the image sets split at "," and "|", and a missing file.
#include "minigames/tangram/tangram_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "script/state_data_abstract.h"
#include "tests/support/data_folder.h"

namespace {

using hom::TangramData;
using hom::TangramInfo;

// Gives each test a fresh data folder of its own, so a table file written by one test is not there
// for the next.
class TangramDataTest : public ::testing::Test {
 protected:
  DataFolder data_;
};

TEST_F(TangramDataTest, RecordsAreKeptByNameWithTheirImageSetsAndDefaults) {
  const std::unique_ptr<TangramData> table = data_.Read<TangramData>(R"({
    { Name = "Garden", File = "garden", BGScene = "scenes/garden_bg", Layer = 3,
      OverlayImageSet = "a.png | b.png", ColorImageSet = " tiles/red ,tiles/blue|tiles/green " },
    { Name = "garden", File = "other" },
    { File = "nameless" },
    "not a table",
    { Name = "Plain" },
  })");
  // Five entries leave two. "garden" differs from "Garden" only in case, so it counts as the same
  // name, and the string is skipped without spoiling the records after it.
  EXPECT_EQ(table->Count(), 2);
  const TangramInfo* garden = table->Find("GARDEN");
  ASSERT_NE(garden, nullptr);
  EXPECT_EQ(garden->Name, "Garden");
  EXPECT_EQ(garden->File, "garden");
  EXPECT_EQ(garden->BGScene, "scenes/garden_bg");
  EXPECT_EQ(garden->Layer, 3);
  EXPECT_EQ(garden->OverlayImageSet, (std::vector<std::string>{"a.png", "b.png"}));
  // The source string mixes both separators: " tiles/red ,tiles/blue|tiles/green " gives three
  // entries, each with the spaces around it trimmed.
  EXPECT_EQ(garden->ColorImageSet, (std::vector<std::string>{"tiles/red", "tiles/blue", "tiles/green"}));

  const TangramInfo* plain = table->Find("plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->File, "");
  EXPECT_EQ(plain->BGScene, "");
  // A record that gives no layer reads as -1, which keeps it apart from an explicit layer 0.
  EXPECT_EQ(plain->Layer, -1);
  EXPECT_TRUE(plain->OverlayImageSet.empty());
  EXPECT_TRUE(plain->ColorImageSet.empty());
  EXPECT_EQ(table->Find("nameless"), nullptr);
}

TEST_F(TangramDataTest, AFileThatIsMissingOrBrokenGivesAnEmptyTable) {
  // This folder has no "infos/tangram.lua". A table is listed in the registry while it lives.
  const std::unique_ptr<TangramData> missing = DataFolder::Read<TangramData>();
  EXPECT_EQ(missing->Count(), 0);
  EXPECT_EQ(missing->Find("Garden"), nullptr);
  // Registration goes with the object's lifetime and not with a successful read, so even the empty
  // table must be listed. The search compares addresses, hence the base pointer.
  const auto& listed = script::StateDataRegistry::Instance().Tables();
  const script::StateDataBase* table = missing.get();
  EXPECT_NE(std::find(listed.begin(), listed.end(), table), listed.end());
  // The first text is cut off before its closing braces and is no valid Lua, the second holds a
  // number where a table is wanted, and the third is valid but sets a global of another name.
  for (const char* text : {"TangramData = { { Name = \"Garden\" ", "TangramData = 5", "Tangram = { { Name = \"Garden\" } }"}) {
    SCOPED_TRACE(text);
    data_.Write(TangramData::kSource.file, text);
    const std::unique_ptr<TangramData> table = DataFolder::Read<TangramData>();
    EXPECT_EQ(table->Count(), 0);
    EXPECT_EQ(table->Find("Garden"), nullptr);
  }
}

}  // namespace
