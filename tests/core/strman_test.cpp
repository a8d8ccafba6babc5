/*
 * Builds string tables byte by byte, loads them and checks the lookups, the log lines and the
 * writer. A table is the tag "bcol" followed by records, each a counted key and a counted text in
 * little-endian UTF-16. The fixture gives every test a fresh folder and a log capture, and its
 * load helper writes the bytes there before loading them by the same relative name. The last test
 * covers the plain text form, whose parsed entries have the same key and text pairs that the
 * writer takes.
 */
#include "core/strman.h"

#include <gtest/gtest.h>
#include <optional>

#include "core/file_io.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace lang {
namespace {

// Shifting the value out lowest byte first fixes the byte order of the file, whatever the order of
// the machine. 7 becomes 07 00 00 00.
void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

// A record whose key and text are given as UTF-16 code units.
void PutRecord(std::string& out, const std::u16string& key, const std::u16string& text) {
  // The count is in UTF-16 units and not bytes: "OK_TXT" is written as 6 and then 12 bytes. No
  // terminator follows.
  for (const std::u16string* part : {&key, &text}) {
    PutU32(out, static_cast<uint32_t>(part->size()));
    for (char16_t unit : *part) {
      out.push_back(static_cast<char>(unit & 0xFF));
      out.push_back(static_cast<char>(unit >> 8));
    }
  }
}

// Runs the test inside a fresh game folder, since data paths are relative to it.
class StrManTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace(dir_.Path());
  }
  // Ends the working folder scope before dir_, the folder it points at, is destroyed with the
  // fixture.
  void TearDown() override { folder_.reset(); }

  // The name is used twice, below the temporary folder for writing and relative to the working
  // folder for loading. Both reach the same file because SetUp has made them one folder.
  bool LoadBytes(StrMan& table, const std::string& bytes, const std::string& name = "localization/test.bin") {
    dir_.Write(name, bytes);
    return table.Load(name);
  }

  TempDir dir_;
  LogCapture log_;
  std::optional<ScopedWorkingFolder> folder_;
};

TEST_F(StrManTest, AShownKeyTheTableLacksIsLoggedOnceAndShownAsTheKey) {
  std::string bytes = "bcol";
  PutRecord(bytes, u"OK_TXT", u"Okay");
  StrMan table;
  ASSERT_TRUE(LoadBytes(table, bytes));
  // Drops what the load itself logged, so the counts below concern the lookups alone.
  log_.Clear();
  EXPECT_EQ(table.GetShownText("OK_TXT"), L"Okay");
  EXPECT_EQ(table.GetShownText("NAME_ERROR"), L"NAME_ERROR");
  EXPECT_EQ(table.GetShownTextW(L"name_error"), L"name_error");
  EXPECT_EQ(table.GetShownText("NAME_ERROR"), L"NAME_ERROR");
  EXPECT_EQ(table.GetShownText("ERROR_NAME_EMPTY"), L"ERROR_NAME_EMPTY");
  EXPECT_EQ(table.GetShownText(""), L"");
  // Five lookups of missing keys and an empty one give two lines: the three spellings of
  // NAME_ERROR count as one key, and the empty key is not reported.
  EXPECT_EQ(log_.Count("No text for the string key"), 2) << "one line per missing key, whatever its case";
  EXPECT_EQ(log_.Count(MSG_WARNING, "No text for the string key NAME_ERROR"), 1);
  EXPECT_EQ(log_.Count(MSG_WARNING, "No text for the string key ERROR_NAME_EMPTY"), 1);
  EXPECT_EQ(log_.Count("OK_TXT"), 0);
  // Probing a key with a default of its own reports nothing.
  EXPECT_EQ(table.GetText("GAME_TITLE_CE", L""), L"");
  EXPECT_EQ(log_.Count("GAME_TITLE_CE"), 0);

  // A new table (another language) may lack other keys: each is told again.
  ASSERT_TRUE(LoadBytes(table, bytes));
  // Loading again has reset the memory of reported keys, so NAME_ERROR gives one more line and the
  // repeat after it none.
  log_.Clear();
  table.GetShownText("NAME_ERROR");
  table.GetShownText("NAME_ERROR");
  EXPECT_EQ(log_.Count(MSG_WARNING, "No text for the string key NAME_ERROR"), 1);
}

// A text passes for a key when it is in one piece, holds an underscore and uses plain ASCII
// letters. "Ada" and "1234" lack the underscore, "two words_here" has a blank, and the accented
// letters rule out the one before the empty text.
TEST(TextKeyTest, KeysAreToldFromWordsAndNames) {
  struct Case {
    const wchar_t* text;
    bool key;
  };
  const Case cases[] = {{L"NAME_ERROR", true},     {L"find_letter_shortdesc", true}, {L"OK_TXT", true},
                        {L"Ada", false},           {L"Please type a name.", false},  {L"two words_here", false},
                        {L"\u00C9T\u00C9_X", false}, {L"", false},                   {L"1234", false}};
  for (const Case& c : cases) EXPECT_EQ(LooksLikeTextKey(c.text), c.key) << WideToUtf8(c.text);
}

TEST_F(StrManTest, LooksUpKeysIgnoringCaseAndKeepsTheFirstRecord) {
  std::string bytes = "bcol";
  PutRecord(bytes, u"OK_TXT", u"Okay");
  PutRecord(bytes, u"ok_txt", u"Second");
  PutRecord(bytes, u"EMPTY_TXT", u"");
  PutRecord(bytes, u"", u"no key");
  PutRecord(bytes, u"CUT_TXT", std::u16string(u"ab\0cd", 5));
  PutRecord(bytes, u"CLEF_TXT", u"\U0001D11E!");
  StrMan table;
  ASSERT_TRUE(LoadBytes(table, bytes));
  EXPECT_EQ(table.GetText("Ok_Txt", L"default"), L"Okay");
  // A record with an empty text acts like a missing one, and the caller's default comes back.
  EXPECT_EQ(table.GetText("EMPTY_TXT", L"default"), L"default");
  EXPECT_EQ(table.GetText("", L"default"), L"default");
  // The record holds five units, but the text ends at the zero unit inside it.
  EXPECT_EQ(table.GetText("CUT_TXT", L""), L"ab");
  const std::wstring clef = table.GetText("CLEF_TXT", L"");
  // The clef is stored as a surrogate pair. Loading joins the pair into one wide character, so
  // three units give two characters.
  ASSERT_EQ(clef.size(), 2u);
  EXPECT_EQ(static_cast<uint32_t>(clef[0]), 0x1D11Eu);
  EXPECT_EQ(table.GetTextW(L"ok_TXT", L""), L"Okay");
  // Six records leave three entries: the repeated key, the empty text and the empty key add none.
  EXPECT_EQ(table.Count(), 3u);
}

TEST_F(StrManTest, RecordLengthLimits) {
  std::string longest = "bcol";
  // 4095 units is the longest key or text a record may have. One unit more makes the whole load
  // fail.
  PutRecord(longest, std::u16string(4095, u'K'), std::u16string(4095, u'T'));
  StrMan table;
  ASSERT_TRUE(LoadBytes(table, longest));
  EXPECT_EQ(table.GetText(std::string(4095, 'k'), L"").size(), 4095u);

  std::string tooLong = "bcol";
  PutRecord(tooLong, u"A_TXT", std::u16string(4096, u'T'));
  EXPECT_FALSE(LoadBytes(table, tooLong));
  EXPECT_TRUE(log_.Contains("Error in reading Loc file!  [MSG_ERROR]"));
}

TEST_F(StrManTest, ALoneTrailingLengthEndsTheTableCleanly) {
  std::string bytes = "bcol";
  PutRecord(bytes, u"A_TXT", u"a");
  // The length promises 7 units and the file ends right after it. That counts as the end of the
  // table, whereas a length followed by too few bytes is an error.
  PutU32(bytes, 7);
  StrMan table;
  EXPECT_TRUE(LoadBytes(table, bytes));
  EXPECT_EQ(log_.Count("Error in reading Loc file!"), 0);
  EXPECT_EQ(table.GetText("A_TXT", L""), L"a");
}

TEST_F(StrManTest, AFailedLoadKeepsThePreviousTable) {
  std::string good = "bcol";
  PutRecord(good, u"A_TXT", u"kept");
  StrMan table;
  ASSERT_TRUE(LoadBytes(table, good));

  std::string truncated = "bcol";
  PutRecord(truncated, u"B_TXT", u"new");
  PutRecord(truncated, u"C_TXT", u"cut short");
  // Three bytes less cuts the last text in the middle of a unit, while the B_TXT record before it
  // stays complete. B_TXT must still not show up afterwards, so records read before the failure
  // may not reach the live table.
  truncated.resize(truncated.size() - 3);
  std::string lengthPastEnd = "bcol";
  // Three units need six bytes, but two follow.
  PutU32(lengthPastEnd, 3);
  lengthPastEnd += "ab";

  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"only the tag", "bcol", "Error in reading Loc file!"},
      {"truncated record", truncated, "Error in reading Loc file!"},
      {"length past the end", lengthPastEnd, "Error in reading Loc file!"},
      {"wrong tag", "lcob" + good.substr(4), "Unable to load Language file localization/test.bin!"},
      {"short file", "bc", "Unable to load Language file localization/test.bin!"},
  };
  // All cases run on the same table, so A_TXT has to survive each failure in turn. A missing or
  // wrong tag gives the "Unable to load" message, and a fault in the records after a good tag
  // gives "Error in reading". A file with nothing but the tag counts as the latter.
  for (const Case& c : cases) {
    log_.Clear();
    EXPECT_FALSE(LoadBytes(table, c.bytes)) << c.what;
    EXPECT_TRUE(log_.Contains(c.message)) << c.what;
    EXPECT_EQ(table.GetText("A_TXT", L""), L"kept") << c.what;
    EXPECT_EQ(table.GetText("B_TXT", L"none"), L"none") << c.what;
  }
  log_.Clear();
  EXPECT_FALSE(table.Load("localization/missing.bin"));
  EXPECT_TRUE(log_.Contains("Unable to load Language file localization/missing.bin!  [MSG_ERROR]"));
  EXPECT_EQ(table.GetText("A_TXT", L""), L"kept");
}

TEST_F(StrManTest, WrittenTablesLoadBack) {
  const std::vector<std::pair<std::string, std::wstring>> entries = {
      {"HELLO_TXT", L"Hello"}, {"MULTI_TXT", L"line one\nline two"}, {"WIDE_TXT", L"\u00e9\u65e5\U0001F600"}};
  ASSERT_TRUE(WriteStringTable(dir_.File("written.bin"), entries));
  StrMan table;
  ASSERT_TRUE(table.Load("written.bin"));
  for (const auto& [key, text] : entries) EXPECT_EQ(table.GetText(key, L""), text) << key;
  // The writer does not create folders on the way; a path into a missing one makes it fail.
  EXPECT_FALSE(WriteStringTable(dir_.File("no/such/folder/x.bin"), entries));
}

// A record of 4096 units or more would stop every reader at it, losing the rest of the table.
TEST_F(StrManTest, WriterRefusesLengthsReadersStopAt) {
  const std::wstring longest(4095, L'T');
  ASSERT_TRUE(WriteStringTable(dir_.File("longest.bin"), {{"A_TXT", longest}}));
  StrMan table;
  ASSERT_TRUE(table.Load("longest.bin"));
  EXPECT_EQ(table.GetText("A_TXT", L""), longest);

  // Code points above U+FFFF take two units each.
  const std::wstring pairs(2048, static_cast<wchar_t>(0x1F600));
  const std::vector<std::pair<std::string, std::wstring>> tooLong[] = {
      {{"A_TXT", L"a"}, {"B_TXT", std::wstring(4096, L'T')}, {"C_TXT", L"c"}},
      {{"A_TXT", pairs}},
      {{std::string(4096, 'K'), L"k"}},
  };
  for (const auto& entries : tooLong) {
    log_.Clear();
    EXPECT_FALSE(WriteStringTable(dir_.File("long.bin"), entries)) << entries.back().first;
    EXPECT_TRUE(log_.Contains("Unable to write string table")) << entries.back().first;
    // Nothing may be left on disk, even in the first case, where a valid record comes before the
    // one that is too long.
    EXPECT_FALSE(DiskFileExists(dir_.File("long.bin").c_str()));
  }
}

TEST_F(StrManTest, CapacityHookHearsTheLongestText) {
  // Static, so that the lambda can write to it without a capture and still convert to a plain
  // function pointer.
  static uint32_t heard = 0;
  StrMan::SetTextCapacityHook([](uint32_t longest) { heard = longest; });
  std::string bytes = "bcol";
  PutRecord(bytes, u"A_TXT", u"four");
  PutRecord(bytes, u"B_TXT", u"longer text");
  StrMan table;
  ASSERT_TRUE(LoadBytes(table, bytes));
  // The hook belongs to the class and not to this table, so left in place it would be called by
  // loads in later tests.
  StrMan::SetTextCapacityHook(nullptr);
  // "longer text" has 11 characters, counted without a terminator.
  EXPECT_EQ(heard, 11u);
}

TEST(StringTableTextTest, KeysAndTextsWithCommentsBlankLinesAndLineBreaks) {
  std::vector<std::pair<std::string, std::wstring>> entries;
  std::string error;
  // Covers both line endings, blanks around a key and an empty text, which is kept as an entry.
  // The first '=' splits the line, so "two=2" stays in the text, and a backslash followed by n
  // becomes a line break.
  ASSERT_TRUE(ParseStringTableText("# a comment\r\n\n  \nOK_TXT=OK\r\n TWO_TXT =one\\ntwo=2\nEMPTY_TXT=\n",
                                   &entries, &error))
      << error;
  const std::vector<std::pair<std::string, std::wstring>> expected = {
      {"OK_TXT", L"OK"}, {"TWO_TXT", L"one\ntwo=2"}, {"EMPTY_TXT", L""}};
  EXPECT_EQ(entries, expected);
  for (const char* bad : {"A_TXT=a\nno equals sign\n", "=text without a key\n"}) {
    std::vector<std::pair<std::string, std::wstring>> some;
    EXPECT_FALSE(ParseStringTableText(bad, &some, &error)) << bad;
    // The message has to name the faulty line, counted from 1: the second line of the first text,
    // the only line of the other.
    EXPECT_NE(std::string::npos, error.find(bad[0] == '=' ? "line 1" : "line 2")) << error;
  }
}

}  // namespace
}  // namespace lang
