/*
 * Reads water table text through the table fixture and checks the records that come out: values,
 * defaults, colour levels, random waves and the fallback for unknown names. Each test reads its
 * own table, so none depends on another. The entries that Find returns are used only while that
 * table is in scope.
 */
#include "hom/data/water_data.h"

#include <gtest/gtest.h>

#include "tests/hom/data/data_table_fixture.h"
#include "tests/support/water_table.h"

namespace {

using hom::WaterInfo;

class WaterDataTest : public DataTableTest {};

TEST_F(WaterDataTest, EntriesTakeTheirKeysAndDefaultsAndColoursBecomeClampedLevels) {
  const auto table = ReadWithoutFaults<hom::WaterData>(kWaterTableText);
  // The nameless entry is dropped.
  EXPECT_EQ(table->Count(), 6);

  // The lookup ignores case: POND here and pond in the later tests both find an entry.
  const WaterInfo* pond = table->Find("POND");
  ASSERT_NE(pond, nullptr);
  EXPECT_EQ(pond->Surface, "pond.png");
  // Colour fractions are scaled by 255, so 0.2 gives 51 and 0.4 gives 102.
  EXPECT_FLOAT_EQ(pond->ColorR, 0.2f * 255.0f);
  EXPECT_FLOAT_EQ(pond->ColorG, 0.4f * 255.0f);
  EXPECT_FLOAT_EQ(pond->ColorB, 255.0f);
  EXPECT_FLOAT_EQ(pond->WaveTime, 0.5f);
  EXPECT_FLOAT_EQ(pond->WavePowerPressed, 80.0f);
  EXPECT_FLOAT_EQ(pond->WavePowerIdle, 5.0f);
  EXPECT_EQ(pond->Width, 40);
  // A height that is not a number keeps the default.
  EXPECT_EQ(pond->Height, 60);

  const WaterInfo* plain = table->Find("old_style");
  ASSERT_NE(plain, nullptr);
  EXPECT_FLOAT_EQ(plain->ColorR, 127.5f);
  EXPECT_FLOAT_EQ(plain->WaveTime, 0.25f);
  EXPECT_FLOAT_EQ(plain->WavePowerPressed, 100.0f);
  EXPECT_FLOAT_EQ(plain->WavePowerIdle, 10.0f);
  EXPECT_EQ(plain->Width, 60);
  EXPECT_FLOAT_EQ(plain->IntervalMin, -1.0f);
  EXPECT_FLOAT_EQ(plain->IntervalMax, -1.0f);
  EXPECT_FALSE(plain->RandomWave);

  const WaterInfo* loud = table->Find("loud");
  ASSERT_NE(loud, nullptr);
  EXPECT_FLOAT_EQ(loud->ColorR, 255.0f);
  EXPECT_FLOAT_EQ(loud->ColorG, 0.0f);
  EXPECT_FLOAT_EQ(loud->ColorB, 127.5f);
}

TEST_F(WaterDataTest, RandomWavesNeedIntervalsThatDoNotRunBackwardsBelowZero) {
  const auto table = ReadWithoutFaults<hom::WaterData>(kWaterTableText);
  const struct {
    const char* name;
    bool random;
  } cases[] = {{"rain", true}, {"dry", false}, {"pond", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WaterInfo* info = table->Find(c.name);
    // A missing entry ends the test here, so the unchecked lookups of rain after the loop never
    // dereference null.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->RandomWave, c.random);
  }
  EXPECT_FLOAT_EQ(table->Find("rain")->IntervalMin, 2.0f);
  EXPECT_FLOAT_EQ(table->Find("rain")->IntervalMax, 5.0f);
}

TEST_F(WaterDataTest, NamesWithoutAnEntryFallBackToOldStyleWhenThereIsOne) {
  const auto table = ReadWithoutFaults<hom::WaterData>(kWaterTableText);
  EXPECT_EQ(table->FindOrFallback("pond"), table->Find("pond"));
  EXPECT_EQ(table->FindOrFallback("lake"), table->Find("old_style"));
  // This table has no old_style entry, so an unknown name has nothing to fall back to and the
  // answer is null.
  const auto bare = ReadWithoutFaults<hom::WaterData>(R"({ {Name = "pond"} })");
  EXPECT_EQ(bare->FindOrFallback("lake"), nullptr);
}

}  // namespace
