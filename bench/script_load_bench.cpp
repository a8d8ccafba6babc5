// Loading a 10,000-record data table through the state holder and its getters, next to plain
// Lua (luaL_dofile and a raw table walk) on the same file; and the dialect translator's cost on
// files that use none of its forms.
#include <benchmark/benchmark.h>
#include <lua.hpp>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/log.h"
#include "platform/luaplus/lua_dialect.h"
#include "platform/luaplus/lua_state.h"
#include "script/scripthelper.h"
#include "script/state_holder.h"

namespace {

constexpr int kRecords = 10000;
constexpr const char* kFile = "infos/items.lua";

// An "infos"-style table; with listSeparators the texts hold '|' lists, which makes the
// translator look at the file token by token before passing it on.
std::string MakeTable(bool listSeparators) {
  std::ostringstream text;
  text << "Items = {\n";
  for (int i = 0; i < kRecords; ++i) {
    // The fields repeat in short cycles: record 47 gets Room room_7, Count 5, Visible true, Scale
    // 1.5 and Pos { 0.7, 0.25 }. Both variants have the same length, since only the character
    // between the two action names differs.
    text << "  { Name = \"item_" << i << "\", Room = \"room_" << i % 40 << "\", Action = \""
         << (listSeparators ? "GO_MAP|SET_HINT_STATE" : "GO_MAP,SET_HINT_STATE")
         << "\", Count = " << i % 7 << ", Visible = " << (i % 2 ? "true" : "false")
         << ", Scale = " << 1.0 + (i % 5) * 0.25 << ", Pos = { 0." << i % 10 << ", 0.25 }"
         << ", Color = { 1, 0.5, 0, 1 } },\n";
  }
  text << "}\n";
  return text.str();
}

// Works in a private folder with the two generated files.
class Fixture {
 public:
  Fixture() {
    char pattern[] = "/tmp/rvl_bench_XXXXXX";
    folder_ = mkdtemp(pattern);
    if (chdir(folder_.c_str()) != 0) {
      std::abort();
    }
    // The output stream below does not create folders, so infos has to exist first.
    std::system("mkdir -p infos");
    plain_ = MakeTable(false);
    lists_ = MakeTable(true);
    // Only the plain table goes to disk; the one with lists is run from memory. The unnamed stream
    // closes at the end of the statement, so the file is complete before a benchmark reads it.
    std::ofstream(kFile) << plain_;
    Log::Instance().Open((folder_ + "/bench.log").c_str(), false);
  }
  ~Fixture() {
    // The log lies inside the folder, so it is closed before the folder is deleted.
    Log::Instance().Close();
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  const std::string& Plain() const { return plain_; }
  const std::string& Lists() const { return lists_; }

 private:
  std::string folder_;
  std::string plain_;
  std::string lists_;
};

// The fixture is built on the first call, shared by the later benchmarks and destroyed when the
// process ends. Callers reach it before their timed loop, which keeps generating the tables out of
// the figures.
Fixture& Files() {
  static Fixture fixture;
  return fixture;
}

void StateHolderLoadAndRead(benchmark::State& state) {
  Files();
  for (auto _ : state) {
    script::StateHolder holder;
    if (!holder.Load(kFile)) {
      state.SkipWithError("load failed");
      return;
    }
    const script::LuaObject items = holder.FindObject("Items");
    const int count = items.GetCount();
    double sum = 0;
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject entry = items.RawGetAt(i);
      // Lengths and numbers are summed so that the result of each getter is used: item_7, at index
      // 8, adds 6 + 6 + 21 + 0 + 1 + 1.5 + 0.7 + 0.5 = 36.7.
      sum += script::GetString(entry, "Name", "").size();
      sum += script::GetString(entry, "Room", "").size();
      sum += script::GetString(entry, "Action", "").size();
      sum += script::GetInt(entry, "Count", 0);
      sum += script::GetBool(entry, "Visible", false);
      sum += script::GetFloat(entry, "Scale", 1);
      sum += script::GetVec2(entry, "Pos", Vec2()).x;
      sum += script::GetVec4(entry, "Color", Vec4()).y;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(StateHolderLoadAndRead)->Unit(benchmark::kMillisecond);

// Expects a table on top of the stack and leaves the stack as it found it; an element that is no
// number counts as 0.
double RawNumberAt(lua_State* L, int index) {
  lua_rawgeti(L, -1, index);
  const double value = lua_tonumber(L, -1);
  lua_pop(L, 1);
  return value;
}

void PlainLuaLoadAndWalk(benchmark::State& state) {
  Files();
  for (auto _ : state) {
    lua_State* L = luaL_newstate();
    if (luaL_dofile(L, kFile) != 0) {
      state.SkipWithError("load failed");
      lua_close(L);
      return;
    }
    // Items stays on top of the stack between records; each round pushes one record over it and
    // must pop it, or the next lua_rawgeti would index the wrong value.
    lua_getglobal(L, "Items");
    const int count = static_cast<int>(lua_objlen(L, -1));
    double sum = 0;
    for (int i = 1; i <= count; ++i) {
      lua_rawgeti(L, -1, i);
      for (const char* key : {"Name", "Room", "Action"}) {
        // The key goes on top, so the record is at -2; lua_rawget replaces the key with the value,
        // and one pop brings the record back to the top.
        lua_pushstring(L, key);
        lua_rawget(L, -2);
        sum += lua_objlen(L, -1);
        lua_pop(L, 1);
      }
      for (const char* key : {"Count", "Scale"}) {
        lua_pushstring(L, key);
        lua_rawget(L, -2);
        sum += lua_tonumber(L, -1);
        lua_pop(L, 1);
      }
      lua_pushstring(L, "Visible");
      lua_rawget(L, -2);
      sum += lua_toboolean(L, -1);
      lua_pop(L, 1);
      for (const char* key : {"Pos", "Color"}) {
        lua_pushstring(L, key);
        lua_rawget(L, -2);
        // Both numbers of Pos and the first two of Color are added, 0.7 + 0.25 + 1 + 0.5 for
        // item_7, so this sum differs from the state holder's, which takes just Pos.x and Color.y.
        sum += RawNumberAt(L, 1) + RawNumberAt(L, 2);
        lua_pop(L, 1);
      }
      lua_pop(L, 1);
    }
    lua_close(L);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(PlainLuaLoadAndWalk)->Unit(benchmark::kMillisecond);

// Running a buffer through our layer (translator included) against Lua's own load and run.
void RunThroughLayer(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    luaplus::LuaState* lua = luaplus::LuaState::Create(false);
    benchmark::DoNotOptimize(lua->DoBuffer(text.data(), text.size()));
    luaplus::LuaState::Destroy(lua);
  }
}

void RunWithLuaAlone(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    lua_State* L = luaL_newstate();
    // Zero means success for both calls. A chunk that fails to compile leaves a message in place
    // of a function, so the && keeps lua_pcall from running it.
    benchmark::DoNotOptimize(luaL_loadbuffer(L, text.data(), text.size(), nullptr) == 0 &&
                             lua_pcall(L, 0, 0, 0) == 0);
    lua_close(L);
  }
}

void LayerRunPlainTable(benchmark::State& state) { RunThroughLayer(state, Files().Plain()); }
void LuaRunPlainTable(benchmark::State& state) { RunWithLuaAlone(state, Files().Plain()); }
void LayerRunTableWithListSeparators(benchmark::State& state) {
  RunThroughLayer(state, Files().Lists());
}
// Lua reads a '|' inside quotes as plain text, so it runs this table untranslated.
void LuaRunTableWithListSeparators(benchmark::State& state) {
  RunWithLuaAlone(state, Files().Lists());
}
void TranslatorAloneOnPlainTable(benchmark::State& state) {
  const std::string& text = Files().Plain();
  for (auto _ : state) {
    benchmark::DoNotOptimize(luaplus::TranslateDialect(text.data(), text.size()).changed);
  }
}
void TranslatorAloneOnListSeparators(benchmark::State& state) {
  const std::string& text = Files().Lists();
  for (auto _ : state) {
    benchmark::DoNotOptimize(luaplus::TranslateDialect(text.data(), text.size()).changed);
  }
}
// One expression of state.range(0) operators: the translation's time grows with it linearly.
void TranslatorAloneOnOperatorChain(benchmark::State& state) {
  // A range of 3 would give x = 1 | 1 | 1 | 1; the text has 5 + 4n characters and is built before
  // the timed loop.
  std::string text = "x = 1";
  for (int64_t i = 0; i < state.range(0); ++i) text += " | 1";
  for (auto _ : state) {
    benchmark::DoNotOptimize(luaplus::TranslateDialect(text.data(), text.size()).changed);
  }
  state.SetComplexityN(state.range(0));
}
// Range runs the sizes 1000, 4096 and 32000, stepping by powers of 8, and Complexity fits a growth
// curve to the times using the n given to SetComplexityN.
BENCHMARK(TranslatorAloneOnOperatorChain)->Range(1000, 32000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(LayerRunPlainTable)->Unit(benchmark::kMillisecond);
BENCHMARK(LuaRunPlainTable)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerRunTableWithListSeparators)->Unit(benchmark::kMillisecond);
BENCHMARK(LuaRunTableWithListSeparators)->Unit(benchmark::kMillisecond);
BENCHMARK(TranslatorAloneOnPlainTable)->Unit(benchmark::kMillisecond);
BENCHMARK(TranslatorAloneOnListSeparators)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
