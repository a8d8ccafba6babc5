#include "hom/data/hom_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/numbered_range.h"
#include "hom/data/difficulty_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/data/sound_data.h"
#include "tests/hom/data/data_table_fixture.h"

namespace {

struct ProbeInfo {
  std::string name;
  int count = 0;
  bool flag = false;
};

// A table over the shared loader: Name, Count (default 7) and Flag (default false).
template <int Tag>
class ProbeData : public hom::HOMDataTable<ProbeData<Tag>, ProbeInfo> {
 public:
  static constexpr hom::DataTableSource kSource{"infos/probe.lua", "Probe"};
  ProbeData() : hom::HOMDataTable<ProbeData<Tag>, ProbeInfo>(kSource) { ++constructed; }

  void ParseEntry(const script::LuaObject& entry) override {
    auto info = std::make_unique<ProbeInfo>();
    info->name = script::GetString(entry, "Name", "");
    info->count = script::GetInt(entry, "Count", 7);
    info->flag = script::GetBool(entry, "Flag", false);
    const std::string name = info->name;
    this->AddRecord(name, std::move(info));
  }

  inline static int constructed = 0;
};

// The same records read by a table of its own reader.
class OwnReaderData : public hom::HOMDataTable<OwnReaderData, ProbeInfo> {
 public:
  OwnReaderData() : HOMDataTable({"infos/probe.lua", "Probe"}) {}
  void LoadData() override {
    loaded = ForEachEntry([this](const script::LuaObject& entry) {
      auto info = std::make_unique<ProbeInfo>();
      info->name = script::GetString(entry, "Name", "");
      const std::string name = info->name;
      AddRecord(name, std::move(info));
    });
  }
  bool loaded = false;
};

class HOMDataTest : public DataTableTest {
 protected:
  void WriteProbe(const std::string& table) const {
    data_.Write("infos/probe.lua", "Probe = " + table);
  }

  template <typename Table>
  static std::vector<std::string> Names(const Table& table) {
    std::vector<std::string> names;
    for (const auto& [hash, info] : table.Records()) names.push_back(info->name);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(HOMDataTest, ReadsTheEntriesAtKeysOneToTheCountOfAllKeysAndKeepsTheFirstOfAKey) {
  const struct {
    const char* table;
    std::vector<std::string> names;
  } cases[] = {
      // Three keys: key 3 holds nil and is skipped.
      {R"({ {Name = "A"}, {Name = "B"}, x = 1 })", {"A", "B"}},
      // Two keys: only keys 1 and 2 are read, so B at key 3 is never seen.
      {R"({ [1] = {Name = "A"}, [3] = {Name = "B"} })", {"A"}},
      // A numeric Name counts as missing, and a nameless entry is dropped.
      {R"({ {Name = 12}, {Name = "A"}, {Count = 2} })", {"A"}},
      // Entries that are not tables are skipped.
      {R"({ "A", 5, {Name = "B"} })", {"B"}},
      // The later entry differing only in case is dropped: the first one's Count stays.
      {R"({ {Name = "Door", Count = 1}, {Name = "DOOR", Count = 2} })", {"Door"}},
      {R"(5)", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    WriteProbe(c.table);
    ProbeData<0> table;
    table.Read();
    EXPECT_EQ(Names(table), c.names);
    OwnReaderData own;
    own.Read();
    EXPECT_EQ(Names(own), c.names);
  }
  WriteProbe(cases[4].table);
  ProbeData<0> table;
  table.Read();
  ASSERT_NE(table.Find("door"), nullptr);
  EXPECT_EQ(table.Find("dOoR")->count, 1);
  EXPECT_EQ(table.Find("window"), nullptr);
  EXPECT_EQ(log_.Count(MSG_ERROR, ""), 0);
}

TEST_F(HOMDataTest, ValuesOfAnotherLuaTypeTakeTheDefaultAndNumbersReadAsBooleansCountWhenNotZero) {
  WriteProbe(R"({
    {Name = "zero", Flag = 0}, {Name = "two", Flag = 2}, {Name = "bool", Flag = true},
    {Name = "text", Flag = "yes", Count = "12"}, {Name = "num", Count = 12} })");
  ProbeData<0> table;
  table.Read();
  const struct {
    const char* name;
    bool flag;
    int count;
  } cases[] = {{"zero", false, 7}, {"two", true, 7},  {"bool", true, 7},
               {"text", false, 7}, {"num", false, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProbeInfo* info = table.Find(c.name);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->flag, c.flag);
    EXPECT_EQ(info->count, c.count);
  }
}

TEST_F(HOMDataTest, AMissingFileLogsOnceAndLeavesTheProcessTableEmpty) {
  ProbeData<1>& first = ProbeData<1>::Instance();
  ProbeData<1>& second = ProbeData<1>::Instance();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.Count(), 0);
  EXPECT_EQ(first.Find("A"), nullptr);
  EXPECT_EQ(log_.Count(MSG_ERROR, "Unable to load Script from infos/probe.lua!"), 1);
  EXPECT_EQ(first.GetState(), nullptr);
}

TEST_F(HOMDataTest, TheProcessTableIsBuiltOnceAndItsRecordsKeepTheirAddresses) {
  WriteProbe(R"({ {Name = "A"}, {Name = "B"} })");
  ProbeData<2>& table = ProbeData<2>::Instance();
  const ProbeInfo* a = table.Find("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(table.GetState(), nullptr);  // the Lua state lives only while the table reads

  // A changed file is not read again: the table stays as first built.
  WriteProbe(R"({ {Name = "C"} })");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(&ProbeData<2>::Instance(), &table);
    EXPECT_EQ(ProbeData<2>::Instance().Find("A"), a);
  }
  EXPECT_EQ(ProbeData<2>::constructed, 1);
  EXPECT_EQ(Names(table), (std::vector<std::string>{"A", "B"}));
}


// ---- hostile numbers --------------------------------------------------------------------------
// Numbered series, variation and burst counts, and difficulty weights at the ends of the int
// range, NaN, infinity, huge texts and values of the wrong type. Each is read and then queried as
// the game queries it, within a bounded time.

using NumberedClock = std::chrono::steady_clock;

// Far more than any reading or query of a bounded table takes, even under the sanitizers; the
// unbounded ones took minutes.
constexpr auto kNumberedQuickly = std::chrono::milliseconds(1500);

// A Lua text longer than any name or number a table holds.
std::string HugeNumberedLuaString() { return "\"" + std::string(1 << 20, '7') + "x\""; }

class NumberedSeriesTest : public SysOptDataTableTest {
 protected:
  int RefusalLines() const { return log_.Count(MSG_BADDATA, "above the limit of 1000"); }
};

TEST_F(NumberedSeriesTest, ItemListSeriesBeyondTheBoundAreRefusedWithALogLine) {
  const struct {
    std::string from;
    std::string to;
    std::vector<std::string> items;  // the list's entries, in order
    bool refused;
  } cases[] = {
      // The range that copied the whole entry once per index.
      {"0", "2147483647", {}, true},
      {"0", "1e999", {}, true},
      {"-2147483648", "2147483647", {"coin"}, false},
      {"2147483647", "-2147483648", {"coin"}, false},
      {"0/0", "2", {"coin000", "coin001", "coin002"}, false},
      {"-1e999", "1e999", {"coin"}, false},
      {"\"text\"", "{}", {"coin"}, false},
      {"true", HugeNumberedLuaString(), {"coin"}, false},
      {"0", "1000", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from + " .. " + c.to.substr(0, 20));
    log_.Clear();
    const NumberedClock::time_point start = NumberedClock::now();
    auto table = data_.Read<hom::ItemListData>("{ { Name = \"shelf\", Item = \"coin\", FromIdx = " + c.from +
                                               ", ToIdx = " + c.to + " } }");
    EXPECT_LT(NumberedClock::now() - start, kNumberedQuickly);
    const hom::ItemListInfo* shelf = table->Find("shelf");
    ASSERT_NE(shelf, nullptr);
    std::vector<std::string> items;
    for (const hom::ItemListEntry& entry : shelf->Entries) items.push_back(entry.Item);
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(log_.Count(MSG_BADDATA, "Item list shelf entry coin: the series"), c.refused ? 1 : 0);
  }
}

TEST_F(NumberedSeriesTest, ASeriesOfExactlyTheBoundEndingAtTheTopOfTheIntRangeIsKept) {
  auto table = ReadWithoutFaults<hom::ItemListData>(
      "{ { Name = \"shelf\", Item = \"coin\", FromIdx = 2147482648, ToIdx = 2147483647 } }");
  const hom::ItemListInfo* shelf = table->Find("shelf");
  ASSERT_NE(shelf, nullptr);
  ASSERT_EQ(shelf->Entries.size(), static_cast<size_t>(num::kMaxNumberedCount));
  EXPECT_EQ(shelf->Entries.front().Item, "coin2147482648");
  EXPECT_EQ(shelf->Entries.back().Item, "coin2147483647");
}

TEST_F(NumberedSeriesTest, VariationCountsAreHeldAtTheBoundAndMatchingStaysQuick) {
  const struct {
    std::string value;
    int count;
    bool logged;
  } cases[] = {
      // The count that made matching format 2^31 names.
      {"2147483647", 1000, true},
      {"1e999", 1000, true},
      {"-2147483648", INT_MIN, false},
      {"-1e999", INT_MIN, false},
      {"0/0", 0, false},
      {"\"many\"", 0, false},
      {HugeNumberedLuaString(), 0, false},
      {"{ 5 }", 0, false},
      {"1000", 1000, false},
      {"1001", 1000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.substr(0, 20));
    log_.Clear();
    auto table =
        data_.Read<hom::ItemListData>("{ { Name = \"shelf\", Item = \"cup\", VariationC = " + c.value + " } }");
    const hom::ItemListInfo* shelf = table->Find("shelf");
    ASSERT_NE(shelf, nullptr);
    ASSERT_EQ(shelf->Entries.size(), 1u);
    const hom::ItemListEntry& cup = shelf->Entries[0];
    EXPECT_EQ(cup.VariationC, c.count);
    EXPECT_EQ(log_.Count(MSG_BADDATA, "Item list cup VariationC: count"), c.logged ? 1 : 0);
    const NumberedClock::time_point start = NumberedClock::now();
    EXPECT_FALSE(cup.MatchesItem("spoon"));
    EXPECT_EQ(cup.MatchesItem("cup"), c.count <= 0);
    EXPECT_LT(NumberedClock::now() - start, kNumberedQuickly);
  }
}

TEST_F(NumberedSeriesTest, SoundSeriesAreBoundedOnRangeTimesVariations) {
  const struct {
    std::string from;
    std::string to;
    std::string variation;
    int records;
    bool refused;
  } cases[] = {
      // The entry that stored a full record under 2^62 names.
      {"0", "2147483647", "2147483647", 0, true},
      {"0", "9", "2147483647", 0, true},
      {"0", "1e999", "0", 0, true},
      {"0", "9", "100", 1000, false},
      {"0", "9", "101", 0, true},
      {"0", "1", "-2147483648", 2, false},
      {"0", "1", "0/0", 2, false},
      {"-2147483648", "2147483647", "2147483647", 1, false},
      {"\"x\"", HugeNumberedLuaString(), "{}", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from + " .. " + c.to.substr(0, 20) + " x " + c.variation);
    log_.Clear();
    const NumberedClock::time_point start = NumberedClock::now();
    auto table = data_.Read<hom::SoundData>("{ { Name = \"chime\", FromIdx = " + c.from + ", ToIdx = " + c.to +
                                            ", Variation = " + c.variation + " } }");
    EXPECT_LT(NumberedClock::now() - start, kNumberedQuickly);
    EXPECT_EQ(table->Count(), c.records);
    EXPECT_EQ(log_.Count(MSG_BADDATA, "Sound chime: the series"), c.refused ? 1 : 0);
  }
}

TEST_F(NumberedSeriesTest, CursorBurstCountsAreHeldAtTheBound) {
  const struct {
    std::string text;
    int count;
    bool logged;
  } cases[] = {
      // The count that burst 2^31 times on every press.
      {"2147483647", 1000, true},
      {"99999999999999999999", 1000, true},
      {"-2147483648", INT_MIN, false},
      {"nan", 0, false},
      {"inf", 0, false},
      {std::string(1 << 20, '9'), 1000, true},
      {"1000", 1000, false},
  };
  const char* const keys[] = {"MouseDownPart", "MouseUpPart", "BeginPart", "EndPart"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    log_.Clear();
    std::string entry = "{ Name = \"fx\"";
    for (const char* key : keys) entry += std::string(", ") + key + " = \"spark[" + c.text + "]\"";
    auto table = data_.Read<hom::CursorFXData>("{ " + entry + " } }");
    const hom::CursorFXInfo* fx = table->Find("fx");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->MouseDownPart, "spark");
    for (int count : {fx->MouseDownCount, fx->MouseUpCount, fx->BeginCount, fx->EndCount}) {
      EXPECT_EQ(count, c.count);
    }
    for (const char* key : keys) {
      EXPECT_EQ(log_.Count(MSG_BADDATA, std::string("Cursor effect ") + key + ": count"), c.logged ? 1 : 0) << key;
    }
  }
}

TEST_F(NumberedSeriesTest, DifficultyWeightsMustBeFiniteAndPickingStaysWithinTheCandidates) {
  const struct {
    std::string value;
    bool logged;
  } cases[] = {
      // Infinity passed the "not negative" check and made picking convert NaN to int.
      {"1e999", true},
      {"-1e999", true},
      {"0/0", true},
      {"3.4e38", false},
      {"1e300", true},
      {"2147483647", false},
      {"-2147483648", false},
      {"\"heavy\"", false},
      {HugeNumberedLuaString(), false},
      {"{}", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.substr(0, 20));
    log_.Clear();
    data_.Write("infos/difficulty.lua", "Difficulty = { { Difficulty = \"easy\", easy = " + c.value + ", medium = " +
                                            c.value + ", hard = 1 } }");
    hom::DifficultyData table;
    float sum = 0.0f;
    for (int itemClass = 0; itemClass < 3; ++itemClass) {
      const float weight = table.GetWeight(0, itemClass);
      EXPECT_TRUE(std::isfinite(weight)) << itemClass;
      EXPECT_GE(weight, 0.0f) << itemClass;
      sum += weight;
    }
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
    EXPECT_EQ(log_.Count(MSG_BADDATA, "Difficulty easy: weight \"easy\" is not a finite number"), c.logged ? 1 : 0);
    const std::vector<hom::DifficultyData::Candidate> candidates = {{0, 0}, {1, 1}, {2, 2}, {3, 0}};
    std::vector<int> chosen;
    // Rounding both halves of an even split up may pick one more than wanted, as the quotas say.
    const int picked = table.PickByDifficulty(candidates, 3, 0, chosen);
    EXPECT_EQ(picked, static_cast<int>(chosen.size()));
    EXPECT_GE(picked, 3);
    for (int index : chosen) EXPECT_TRUE(index >= 0 && index < 4) << index;
  }
}

}  // namespace
