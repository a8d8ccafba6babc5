/*
 * Each test fills a temporary folder with empty language packs and, where it needs one, a Lua
 * fonts script, then constructs a LangManager that finds both through relative paths. The packs
 * decide which languages exist, while the FONTS table only supplies properties for them. Files
 * therefore have to be written before the manager is constructed. Most tests use a local manager,
 * but the fonts file source and the shared instance are static and outlive a test.
 */
#include "ui/text/lang_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/working_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

class LangManagerTest : public ::testing::Test {
 protected:
  void AddPacks(const std::vector<std::string>& titles) {
    for (const std::string& title : titles) {
      dir_.Write("localization/" + title + ".bin", "");
    }
  }

  TempDir dir_;
  // Built from dir_, so dir_ has to be declared first; on destruction the working folder goes
  // before the directory it points to.
  ScopedWorkingFolder folder_{dir_.Path()};
  LogCapture log_;
};

// One expected row. The name is both the lookup key and the exact stored name, so it is written in
// lower case even where the pack is "German".
struct Expected {
  const char* name;
  const char* baseLanguage;
  int charSet;
  int lineSpace;
  bool eastAsian;
};

void ExpectLanguages(const lang::LangManager& manager, const std::vector<Expected>& expected) {
  for (const Expected& e : expected) {
    const lang::LangManager::LangInfo* info = manager.Find(e.name);
    // A failed ASSERT leaves only this helper: later rows are skipped, but the calling test goes
    // on.
    ASSERT_NE(info, nullptr) << e.name;
    EXPECT_EQ(info->name, e.name);
    EXPECT_EQ(info->baseLanguage, e.baseLanguage) << e.name;
    EXPECT_EQ(info->charSet, e.charSet) << e.name;
    EXPECT_EQ(info->lineSpace, e.lineSpace) << e.name;
    EXPECT_EQ(info->eastAsian, e.eastAsian) << e.name;
  }
}

const char* const kFonts =
    "FONTS = {\n"
    "  english = { CharSet = 0, LineSpace = 3 },\n"
    "  german = { LineSpace = 4 },\n"
    "  russian = { CharSet = 204 },\n"
    "  french = { MapTo = 'latin', CharSet = -1, LineSpace = 5 },\n"
    "  japanese = { MapTo = 'EastAsia' },\n"
    "  korean = { MapTo = 'fonts_eastasia' },\n"
    "  taiwanese = { MapTo = 'EASTASIA', BaseLanguage = 'Taiwanese' },\n"
    "  simplified = { MapTo = 'EastAsia', BaseLanguage = 'Chinese' },\n"
    "  thai = { MapTo = 'EastAsia' },\n"
    "  custom = { MapTo = 'EastAsia', BaseLanguage = 'japanese', CharSet = 77, LineSpace = 6 },\n"
    "}\n";

TEST_F(LangManagerTest, ReadsFontPropertiesPerLanguage) {
  dir_.Write("fonts/fonts.lua", kFonts);
  AddPacks({"english", "German", "russian", "french", "japanese", "korean", "taiwanese",
            "simplified", "thai", "custom"});
  // A file without the .bin extension must not become a language; the count below stays at the ten
  // packs.
  dir_.Write("localization/readme.txt", "");
  const lang::LangManager manager;
  EXPECT_EQ(manager.GetCount(), 10);
  // A LineSpace counts only beside a usable CharSet: german has none and french has -1, so both
  // get 1 and 0. Under an East Asian MapTo the base language picks the character set, so
  // simplified, based on Chinese, gets 134, while thai has no such default and keeps 1 and 0. The
  // explicit 77 and 6 of custom win over the Japanese values.
  ExpectLanguages(manager, {
                               {"english", "english", 0, 3, false},
                               {"german", "german", 1, 0, false},
                               {"russian", "russian", 204, 0, false},
                               {"french", "french", 1, 0, false},
                               {"japanese", "japanese", 128, 2, true},
                               {"korean", "korean", 129, 2, true},
                               {"taiwanese", "Taiwanese", 136, 2, true},
                               {"simplified", "Chinese", 134, 2, true},
                               {"thai", "thai", 1, 0, true},
                               {"custom", "japanese", 77, 6, true},
                           });
  EXPECT_EQ(manager.Find("GERMAN"), manager.Find("german"));
  EXPECT_EQ(manager.GetBaseLanguage("Simplified"), "Chinese");
  EXPECT_EQ(manager.GetBaseLanguage("Klingon"), "Klingon");
}

// Inheritance goes from the longer name to the shorter one it starts with: english_us takes
// english's 0 and 3, and its base language too. The name us gets nothing from english_us, and
// klingon has no shorter relative, so both keep the defaults.
TEST_F(LangManagerTest, LanguageWithoutEntryInheritsFromAShorterName) {
  dir_.Write("fonts/fonts.lua", kFonts);
  AddPacks({"english", "english_us", "english_us_tx", "klingon", "us"});
  const lang::LangManager manager;
  ExpectLanguages(manager, {
                               {"english_us", "english", 0, 3, false},
                               {"english_us_tx", "english", 0, 3, false},
                               {"klingon", "klingon", 1, 0, false},
                               {"us", "us", 1, 0, false},
                           });
  EXPECT_EQ(manager.GetBaseLanguage("english_us"), "english");
}

TEST_F(LangManagerTest, InheritsEastAsianProperties) {
  dir_.Write("fonts/fonts.lua", kFonts);
  AddPacks({"japanese_kansai", "japanese"});
  const lang::LangManager manager;
  ExpectLanguages(manager, {{"japanese_kansai", "japanese", 128, 2, true}});
}

// Two files give two list positions, both named in lower case, and a lookup returns the first.
// This needs a file system that tells the two titles apart.
TEST_F(LangManagerTest, TitlesDifferingInCaseShareOneEntry) {
  AddPacks({"english", "ENGLISH"});
  const lang::LangManager manager;
  ASSERT_EQ(manager.GetCount(), 2);
  EXPECT_EQ(manager.GetLanguage(0).name, "english");
  EXPECT_EQ(manager.GetLanguage(1).name, "english");
  EXPECT_EQ(manager.Find("English"), &manager.GetLanguage(0));
}

// Without properties to inherit, english_us stays its own base language.
TEST_F(LangManagerTest, MissingFontsFileLeavesDefaults) {
  AddPacks({"english", "english_us", "japanese"});
  const lang::LangManager manager;
  EXPECT_EQ(manager.GetCount(), 3);
  ExpectLanguages(manager, {
                               {"english", "english", 1, 0, false},
                               {"english_us", "english_us", 1, 0, false},
                               {"japanese", "japanese", 1, 0, false},
                           });
  EXPECT_EQ(manager.GetLanguage(0).file, "localization/english.bin");
}

TEST_F(LangManagerTest, FontsWithoutTableLeavesDefaults) {
  dir_.Write("fonts/fonts.lua", "FONTS = 'none'\n");
  AddPacks({"english", "english_us"});
  const lang::LangManager manager;
  ExpectLanguages(manager, {{"english_us", "english_us", 1, 0, false}});
}

// The list follows the packs, so ten entries in the fonts table create no language.
TEST_F(LangManagerTest, NoPacksGivesAnEmptyList) {
  dir_.Write("fonts/fonts.lua", kFonts);
  const lang::LangManager manager;
  EXPECT_EQ(manager.GetCount(), 0);
  EXPECT_EQ(manager.Find("english"), nullptr);
  EXPECT_EQ(manager.GetBaseLanguage("english"), "english");
}

TEST_F(LangManagerTest, FontsFileComesFromTheInstalledSource) {
  dir_.Write("data/other_fonts.lua", "FONTS = { english = { CharSet = 238 } }\n");
  AddPacks({"english"});
  lang::LangManager::SetFontsFileSource([] { return std::string("data/other_fonts.lua"); });
  const lang::LangManager manager;
  // The source is static, so it is cleared as soon as the manager is built; otherwise later tests
  // would read this path.
  lang::LangManager::SetFontsFileSource(nullptr);
  ExpectLanguages(manager, {{"english", "english", 238, 0, false}});
}

TEST_F(LangManagerTest, InstanceIsRebuiltOnlyByRescan) {
  AddPacks({"english"});
  // The shared instance may hold languages from an earlier test's folder, so it is rebuilt from
  // this one first.
  lang::LangManager::Rescan();
  lang::LangManager& first = lang::LangManager::Instance();
  dir_.Write("localization/german.bin", "");
  EXPECT_EQ(&lang::LangManager::Instance(), &first);
  EXPECT_EQ(first.GetCount(), 1);
  EXPECT_NE(first.Find("english"), nullptr);
  // The reference taken above is not used past this point, because the rescan rebuilds the
  // instance.
  lang::LangManager::Rescan();
  EXPECT_EQ(lang::LangManager::Instance().GetCount(), 2);
  EXPECT_NE(lang::LangManager::Instance().Find("german"), nullptr);
}

}  // namespace
