/*
 * Checks how HashedParamList cuts a text into names with bracketed params, and how it hashes the
 * names. HashedParamPieces writes each entry as name=param, so a name without brackets ends in an
 * equals sign.
 */
#include "core/hashed_param_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hash_name.h"

namespace {

// name=param pieces, for comparison.
std::vector<std::string> HashedParamPieces(const std::string& text) {
  num::HashedParamList list;
  list.Parse(text);
  std::vector<std::string> pieces;
  for (const num::HashedParamList::Entry& entry : list.Entries()) pieces.push_back(entry.name + "=" + entry.param);
  return pieces;
}

TEST(HashedParamListTest, SplitsAtCommasAndBarsOutsideBrackets) {
  const struct {
    const char* text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"", {}},
      {"page_a", {"page_a="}},
      {"page_a[book_], page_b|seal", {"page_a=book_", "page_b=", "seal="}},
      // A condition in brackets keeps its own separators.
      {"open.png[door|key, lamp], shut.png", {"open.png=door|key, lamp", "shut.png="}},
      {"a,,b", {"a=", "=", "b="}},
      {"torn[unclosed", {"torn=unclosed"}},
  };
  // An empty item stays as an entry here: "a,,b" gives three pieces, the middle one a lone equals
  // sign. An unclosed bracket runs to the end of the text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HashedParamPieces(c.text), c.pieces);
  }
}

TEST(HashedParamListTest, NamesHashWithoutCaseAndAnEmptyNameHasNone) {
  num::HashedParamList list;
  // "[y]" has a param but no name; it still counts as an entry.
  list.Parse("Seal[x],[y]");
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.Entries()[0].hash, HashName("SEAL", false));
  EXPECT_EQ(list.Entries()[1].hash, num::HashedParamList::kNoName);
  list.Parse("other");
  EXPECT_EQ(list.Count(), 1u) << "a new parse replaces the entries";
}

}  // namespace
