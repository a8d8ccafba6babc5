#include "app/shell/cmdline_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "tests/support/log_capture.h"

namespace {

// The entry point's one option: the window size as two integers.
void DeclareSize(CmdLineParser& parser) {
  ASSERT_TRUE(parser.AddOption("size", CmdLineParser::kIntOption, 2));
}

std::vector<std::string> PopErrors(CmdLineParser& parser) {
  std::vector<std::string> texts;
  std::string text;
  while (parser.PopError(text)) texts.push_back(text);
  return texts;
}

struct SizeCase {
  const char* line;
  bool parsed;
  int width;
  int height;
  std::vector<std::string> errors;
};

TEST(CmdLineParserTest, ReadsTheSizeOption) {
  const SizeCase cases[] = {
      {"/size 800 600", true, 800, 600, {}},
      {"--size 800 600", true, 800, 600, {}},
      {"-size 800 600", true, 800, 600, {}},
      {"  -SIZE\t1024   768 ", true, 1024, 768, {}},
      {"-size \"800\" '600'", true, 800, 600, {}},
      {"-size -5 600", true, -5, 600, {}},
      {"-size 99999999999 600", true, 2147483647, 600, {}},
      {"-size 800",
       false,
       -1,
       -1,
       {"Not enough arguments '-size' at position 0", "Unrecognized parameter '800' at position 1"}},
      {"-size 800 wide", false, 800, 0, {"Invalid argument 'wide'"}},
      {"-size \"8 00\" 600", false, 0, 600, {"Invalid argument '8 00'"}},
      // Quotes come off only with something between them: two of them stay a value of their own.
      {"-size \"\" 600", false, 0, 600, {"Invalid argument '\"\"'"}},
      {"-size '' 600 -bogus", false, 0, 600, {"Invalid argument ''''", "Unrecognized parameter '-bogus' at position 3"}},
      {"-size \"7\" 600", true, 7, 600, {}},
      {"-fullscreen -size 800 600",
       false,
       800,
       600,
       {"Unrecognized parameter '-fullscreen' at position 0"}},
      {"-size 800 600 /", false, 800, 600, {"Unrecognized parameter '/' at position 3"}},
      {"---size 800 600",
       false,
       -1,
       -1,
       {"Unrecognized parameter '---size' at position 0", "Unrecognized parameter '800' at position 1",
        "Unrecognized parameter '600' at position 2"}},
      {"", false, -1, -1, {"No command line arguments"}},
      {" \t ", false, -1, -1, {"No command line arguments"}},
  };
  for (const SizeCase& c : cases) {
    CmdLineParser parser;
    DeclareSize(parser);
    EXPECT_EQ(parser.Parse(c.line), c.parsed) << c.line;
    EXPECT_EQ(parser.GetInt("size", -1, 0), c.width) << c.line;
    EXPECT_EQ(parser.GetInt("size", -1, 1), c.height) << c.line;
    EXPECT_EQ(PopErrors(parser), c.errors) << c.line;
  }
}

TEST(CmdLineParserTest, TextAndFlagOptionsKeepTheirValues) {
  CmdLineParser parser;
  ASSERT_TRUE(parser.AddOption("name", CmdLineParser::kTextOption, 1));
  ASSERT_TRUE(parser.AddOption("windowed", CmdLineParser::kFlagOption, 0));
  EXPECT_FALSE(parser.AddOption("name", CmdLineParser::kIntOption, 2));
  EXPECT_FALSE(parser.AddOption("other", 3, 1));
  EXPECT_EQ(parser.FindOption("other"), nullptr);
  EXPECT_TRUE(parser.Parse("-windowed /name \"Ann Lee\" -name 'x'"));
  const CmdLineParser::CmdLineInfo* name = parser.FindOption("NAME");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->texts, (std::vector<std::string>{"Ann Lee", "x"}));
  EXPECT_TRUE(parser.FindOption("windowed")->flag);
  EXPECT_EQ(parser.GetInt("name", 7, 0), 7) << "a text option has no integers";
}

TEST(CmdLineParserTest, ReportsEveryErrorAsAWarning) {
  LogCapture log;
  CmdLineParser parser;
  DeclareSize(parser);
  EXPECT_FALSE(parser.ReportErrors());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(parser.Parse("-x -size 800 y"));
  EXPECT_TRUE(parser.ReportErrors());
  ASSERT_EQ(log.Lines().size(), 3u);
  for (const LogCapture::Line& line : log.Lines()) EXPECT_EQ(line.level, MSG_WARNING);
  EXPECT_NE(log.Lines()[0].text.find("Invalid command line parameters!!"), std::string::npos);
  EXPECT_NE(log.Lines()[1].text.find("  * Unrecognized parameter '-x' at position 0"),
            std::string::npos);
  EXPECT_NE(log.Lines()[2].text.find("  * Invalid argument 'y'"), std::string::npos);
  EXPECT_FALSE(parser.ReportErrors()) << "the errors were taken";
}

}  // namespace
