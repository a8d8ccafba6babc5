#include "hom/data/hom_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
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

}  // namespace
