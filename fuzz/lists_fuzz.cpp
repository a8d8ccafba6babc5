// libFuzzer target: any text as every key/value list of the data tables: hashed lists, name
// groups, parameter sets and string sets.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/hashed_lists.h"
#include "core/param_set.h"
#include "core/string_set.h"
#include "fuzz/support/fuzz_support.h"

// Hands one copy of the input to each parser in turn and discards the results, so a run fails only
// by crashing or tripping a sanitizer; the containers are locals, so no parsed list carries over
// to the next input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz::OpenQuietLog();
  // The explicit size keeps embedded zero bytes and needs no terminator; empty input is not passed
  // over, so the parsers meet empty text too.
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  num::HashedNameList names;
  names.Parse(text);
  names.ToString();
  num::IntList numbers;
  numbers.Parse(text);
  numbers.Sort();
  num::StringList strings;
  strings.Parse(text);
  num::HashedValueList values;
  values.Parse(text);
  for (const num::HashedValue& value : values) num::HashedValueList::FormatItem(value);
  num::HashedPairList pairs;
  pairs.Parse(text);
  num::HashedTextList texts;
  texts.Parse(text);
  texts.Find("name");
  num::HashedNameGroup group;
  group.Parse(text);
  // Parses the text afresh under rounding 0, 1 and 2.
  for (int rounding = 0; rounding < 3; ++rounding) {
    num::ParamSet params(text, rounding);
    params.GetInt("speed", 0);
    params.GetVec2("pos", Vec2(0, 0));
    params.GetString("label", "");
  }
  num::ParamSet quoted;
  quoted.ParseStrings(text, true);
  num::StringSet set(text);
  set.Get("hover", true);
  set.Get("down", false);
  return 0;
}
