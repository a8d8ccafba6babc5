/*
 * Feeds logic expressions to the evaluator and checks both the result and the terms it asks about.
 * Terms answers from a fixed table and records its calls, which tells a term that was evaluated
 * from one that was skipped. A result of -1 stands for an error, whether it comes from the text or
 * from a term that answers -1.
 */
#include "core/evaluate_logic.h"

#include <gtest/gtest.h>

#include <map>

namespace util {
namespace {

struct Call {
  std::string left;
  int op;
  std::string right;
  bool operator==(const Call& other) const {
    return left == other.left && op == other.op && right == other.right;
  }
};

// Terms A and C are true, B is false; every call is recorded.
struct Terms {
  std::vector<Call> calls;
  // Names missing from the table answer 1, so terms such as KEY and ITEM count as true.
  static int Answer(const std::string& left, int op, const std::string& right, void* self) {
    auto* terms = static_cast<Terms*>(self);
    terms->calls.push_back({left, op, right});
    static const std::map<std::string, int> values = {{"A", 1}, {"B", 0}, {"C", 1}, {"E", -1}, {"N", 5}};
    const auto it = values.find(left);
    return it == values.end() ? 1 : it->second;
  }
  std::vector<std::string> Lefts() const {
    std::vector<std::string> lefts;
    for (const Call& call : calls) lefts.push_back(call.left);
    return lefts;
  }
};

int Evaluate(const std::string& text, Terms& terms, const std::string& replacements = "") {
  return EvaluateLogic(text, &Terms::Answer, &terms, replacements);
}

// Operators run from left to right without precedence. In "A | B & B" the true A skips the first
// B, then the second B is asked and makes the result 0. In "B & !(A) | C" the false B skips the
// group, and C still decides. Unbalanced brackets fail before a term is asked.
TEST(EvaluateLogicTest, ResultsAndWhichTermsReachTheCallback) {
  struct Case {
    const char* text;
    int result;
    std::vector<std::string> called;
  } cases[] = {
      {"A & B", 0, {"A", "B"}},
      {"A | B", 1, {"A"}},
      {"B & C", 0, {"B"}},
      {"A | B & B", 0, {"A", "B"}},
      {"!B", 1, {"B"}},
      {"!!A", -1, {}},
      {"A & !", -1, {"A"}},
      {"A & (B | C)", 1, {"A", "B", "C"}},
      {"(B | C) & A", 1, {"B", "C", "A"}},
      {"(A) ", 1, {"A"}},
      {"B & (C | A)", 0, {"B"}},
      {"B & !(A) | C", 1, {"B", "C"}},
      {"!(B) & A", 1, {"B", "A"}},
      {"( A", -1, {}},
      {"A )", -1, {}},
      {"()", -1, {}},
      {"(", -1, {}},
      {"A & (B | (C & A))", 1, {"A", "B", "C", "A"}},
      {"", -1, {}},
      {"   ", -1, {}},
      {"A & E", -1, {"A", "E"}},
      {"N", 5, {"N"}},
      {"N & A", 0, {"N", "A"}},
      {"A &", 1, {"A"}},
      {"ITEM[a&b]", 1, {"ITEM[a&b]"}},
      {"ITEM{x|y} & B", 0, {"ITEM{x|y}", "B"}},
      {"ITEM[a", -1, {}},
      {"A & [", -1, {"A"}},
      {"KEY!B", 1, {"B"}},  // a negation drops the term text before it
      // "!=" as the last thing in the text still ends the last term.
      {"A & B!=", -1, {"A"}},  // an empty right operand
      {"A & KEY=3!=", 1, {"A", "KEY"}},
      {"(A) !=", -1, {"A"}},
  };
  for (const Case& c : cases) {
    Terms terms;
    EXPECT_EQ(Evaluate(c.text, terms), c.result) << c.text;
    EXPECT_EQ(terms.Lefts(), c.called) << c.text;
  }
}

// A term is split at its first operator, so "KEY==3" leaves "=3" on the right. Brackets, which
// shield & and | in the test above, do not shield a comparison: "ITEM[a=b]" is cut in two.
TEST(EvaluateLogicTest, ComparisonsReachTheCallbackWithTheirCodes) {
  struct Case {
    const char* text;
    Call call;
  } cases[] = {
      {"KEY>=3", {"KEY", LOGIC_GREATER_EQUAL, "3"}},
      {"KEY != 3", {"KEY", LOGIC_NOT_EQUAL, "3"}},
      {"KEY=3", {"KEY", LOGIC_EQUAL, "3"}},
      {"KEY==3", {"KEY", LOGIC_EQUAL, "=3"}},
      {"KEY<2", {"KEY", LOGIC_LESS, "2"}},
      {"KEY <= 2", {"KEY", LOGIC_LESS_EQUAL, "2"}},
      {"KEY > 2", {"KEY", LOGIC_GREATER, "2"}},
      {"ITEM[a=b]", {"ITEM[a", LOGIC_EQUAL, "b]"}},
      {"=5", {"=5", LOGIC_EQUAL, "5"}},
      {"\tKEY\t", {"KEY", LOGIC_NONE, ""}},
      {"KEY=3!=", {"KEY", LOGIC_EQUAL, "3!="}},  // only the first operator splits the term
  };
  for (const Case& c : cases) {
    Terms terms;
    Evaluate(c.text, terms);
    ASSERT_EQ(terms.calls.size(), 1u) << c.text;
    EXPECT_EQ(terms.calls[0], c.call) << c.text;
  }
  Terms terms;
  // An empty right operand fails before the callback runs.
  EXPECT_EQ(Evaluate("KEY=", terms), -1);
  EXPECT_TRUE(terms.calls.empty());
}

TEST(EvaluateLogicTest, ReplacementPairsApplyBeforeParsing) {
  Terms terms;
  // The pair "^|" turns ^ into |, so the text parsed is "B | A".
  EXPECT_EQ(Evaluate("B ^ A", terms, "^|"), 1);
  EXPECT_EQ(EvaluateLogic("A", nullptr, nullptr), -1);
}

TEST(EvaluateLogicTest, NestingIsBoundedInsteadOfExhaustingTheStack) {
  auto nested = [](int depth) { return std::string(depth, '(') + "A" + std::string(depth, ')'); };
  Terms terms;
  // 200 levels must still work and 10000 must be refused; the limit lies in between.
  EXPECT_EQ(Evaluate(nested(200), terms), 1);
  EXPECT_EQ(Evaluate(nested(10000), terms), -1);
  EXPECT_EQ(Evaluate(std::string(10000, '(') + "A", terms), -1);
}

}  // namespace
}  // namespace util
