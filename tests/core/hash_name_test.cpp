/*
 * Pins down exact results of the small core helpers: the name hash, rounding up to a power of two,
 * case-insensitive lookup in a string list, and a guard that restores a variable at scope end. The
 * hash cases fix literal values, so a change to the seed, the multiplier or the byte handling
 * shows up here.
 */
#include "core/hash_name.h"

#include <gtest/gtest.h>

namespace {

struct HashCase {
  const char* name;
  bool ignoreCase;
  uint32_t expected;
};

TEST(HashNameTest, KnownValues) {
  // The hash starts at 17 and, per byte, multiplies by 65599 and XORs the byte in, modulo 2^32.
  // For "a": 17 * 65599 = 0x11042F, and XOR 0x61 gives 0x11044E. Null hashes like the empty
  // string.
  const HashCase cases[] = {
      {"", false, 17u},
      {"", true, 17u},
      {nullptr, true, 17u},
      {"a", false, 0x11044Eu},
      {"a", true, 0x11046Eu},
      {"A", false, 0x11046Eu},
      {"A", true, 0x11046Eu},
      // (17 * 65599) ^ 0xFFFFFF80: the byte is sign-extended.
      {"\x80", false, (17u * 65599u) ^ 0xFFFFFF80u},
      {"\xFF", true, (17u * 65599u) ^ 0xFFFFFFFFu},
      {"ab", false, ((17u * 65599u ^ 'a') * 65599u) ^ 'b'},
  };
  for (const HashCase& c : cases) {
    EXPECT_EQ(HashName(c.name, c.ignoreCase), c.expected)
        << (c.name ? c.name : "(null)") << " ignoreCase=" << c.ignoreCase;
  }
}

TEST(HashNameTest, OnlyAsciiLettersAreUpperCased) {
  EXPECT_EQ(HashName("hello_world1", true), HashName("HELLO_WORLD1", false));
  EXPECT_NE(HashName("hello", false), HashName("HELLO", false));
  // Bytes outside a..z keep their value when ignoring case ('{' is just above 'z', 0xE9 is é).
  EXPECT_EQ(HashName("{\xE9", true), HashName("{\xE9", false));
  // The backtick is just below 'a', the other edge of the converted range.
  EXPECT_EQ(HashName("`", true), HashName("`", false));
}

TEST(HashNameTest, StopsAtFirstZeroByte) {
  // The explicit length keeps the bytes after the zero; without it the string would already end at
  // "ab".
  const std::string withZero("ab\0cd", 5);
  EXPECT_EQ(HashName(withZero, false), HashName("ab", false));
  const std::string leadingZero("\0x", 2);
  EXPECT_EQ(HashName(leadingZero, false), 17u);
}

TEST(NextPowerOfTwoTest, Table) {
  // Results start at 2, and exact powers return themselves. Above 2^30 the next power doesn't fit
  // in int32_t, so the result is 0.
  const std::pair<int32_t, int32_t> cases[] = {
      {-5, 2}, {0, 2}, {1, 2}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {1000, 1024}, {1024, 1024},
      {1025, 2048}, {(1 << 30) - 1, 1 << 30}, {1 << 30, 1 << 30}, {(1 << 30) + 1, 0},
      {INT32_MAX, 0},
  };
  for (const auto& [n, expected] : cases) EXPECT_EQ(NextPowerOfTwo(n), expected) << n;
}

TEST(StringVectorContainsNoCaseTest, ComparesIgnoringCase) {
  const std::vector<std::string> names = {"Alpha", "beta"};
  EXPECT_TRUE(StringVectorContainsNoCase(names, "ALPHA"));
  EXPECT_TRUE(StringVectorContainsNoCase(names, "Beta"));
  EXPECT_FALSE(StringVectorContainsNoCase(names, "gamma"));
  EXPECT_FALSE(StringVectorContainsNoCase(names, nullptr));
  EXPECT_FALSE(StringVectorContainsNoCase({}, "alpha"));
}

TEST(ScopedRestoreTest, RestoresOnEveryExit) {
  int flag = 1;
  {
    ScopedRestore<int> restore(&flag, 5);
    EXPECT_EQ(flag, 5);
    flag = 9;
  }
  // The value from before the guard returns, not the 9 assigned inside the scope.
  EXPECT_EQ(flag, 1);
  bool busy = false;
  auto work = [&busy]() {
    ScopedRestore<bool> restore(&busy, true);
    // The return value is settled while busy is still true; the guard resets it afterwards, on the
    // early return too.
    if (busy) return 1;
    return 0;
  };
  EXPECT_EQ(work(), 1);
  EXPECT_FALSE(busy);
}

}  // namespace
