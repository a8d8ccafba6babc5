// The application's configuration, language choice, window title, archives and edition tags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/game_app.h"
#include "app/save/game_rms.h"
#include "core/archive.h"
#include "core/archive_writer.h"
#include "core/log.h"
#include "core/strman.h"
#include "core/vfs.h"
#include "graphics/render_host.h"
#include "tests/support/startup_app.h"
#include "ui/ui_manager.h"
#include "ui/ui_version_replacer.h"

namespace {

std::wstring Text(const std::string& key) { return lang::StrMan::Instance().GetText(key, L"<none>"); }

class GameAppConfigTest : public GameFolderTest {
 protected:
  GameAppConfigTest() {
    AddLanguage("english", {{"HELLO", L"Hello"}});
    AddLanguage("german", {{"HELLO", L"Hallo"}});
    AddLanguage("french", {{"HELLO", L"Bonjour"}});
    RescanLanguages();
  }

  void WriteArchive(const std::string& name) {
    vfs::ArchiveWriter writer;
    ASSERT_TRUE(writer.AddFile(name + ".txt", "x", 1));
    ASSERT_TRUE(writer.Write(folder_.File(name)));
  }
};

TEST_F(GameAppConfigTest, TheSystemLanguagesTablesLoadAtOnceElseEnglishOnes) {
  struct Case {
    const char* systemLanguage;
    const wchar_t* expected;
  };
  for (const Case& c : {Case{"german", L"Hallo"}, Case{"klingon", L"Hello"}}) {
    lang::StrMan::Instance().Clear();
    FakeWindowHandler* handler = MakeHandler();
    handler->systemLanguage = c.systemLanguage;
    TracedGameApp app(handler, &trace_);
    EXPECT_EQ(Text("HELLO"), c.expected) << c.systemLanguage;
  }
}

TEST_F(GameAppConfigTest, TheLogOpensAtTheGivenPathWithItsFirstLine) {
  const std::string path = folder_.File("user/morrowfane2.log");
  // The test's own log gives way for the application's.
  Log::Instance().Close();
  { TracedGameApp app(MakeHandler(), &trace_, path); }
  const std::string text = ReadFileBytes(path);
  Log::Instance().Close();
  EXPECT_NE(text.find("SESSION STARTING"), std::string::npos) << text;
  EXPECT_NE(text.find("Logfile created  [MSG_INIT]"), std::string::npos) << text;
}

// The language: "Language" ("auto" in any case: the system's), the stored language when known
// unless "ForceLang", then the string tables with their fallbacks.
TEST_F(GameAppConfigTest, TheConfigurationAndTheStoreChooseTheLanguage) {
  struct Case {
    const char* config;
    const char* stored;
    const char* expectedLanguage;
    const wchar_t* expectedText;
  };
  const Case cases[] = {
      {nullptr, "", "german", L"Hallo"},
      {"Config = { }", "", "german", L"Hallo"},
      {"Config = { Language = 'AUTO' }", "", "german", L"Hallo"},
      {"Config = { Language = 'french' }", "", "french", L"Bonjour"},
      {"Config = { Language = 'french' }", "german", "german", L"Hallo"},
      {"Config = { Language = 'french', ForceLang = true }", "german", "french", L"Bonjour"},
      {"Config = { Language = 'french' }", "klingon", "french", L"Bonjour"},
      {"Config = { Language = 'auto' }", "klingon", "german", L"Hallo"},
      {"Config = { Language = 'dutch' }", "", "english", L"Hello"},
      {"Config = { Language = 'french', ForceLang = false }", "", "french", L"Bonjour"},
      {"Config = { Language = ", "french", "french", L"Bonjour"},
  };
  for (const Case& c : cases) {
    if (c.config) AddFile("config.ini", c.config);
    lang::StrMan::Instance().Clear();
    FakeWindowHandler* handler = MakeHandler();
    handler->systemLanguage = "german";
    TracedGameApp app(handler, &trace_);
    app.storedLanguage = c.stored;
    lang::StrMan::Instance().Clear();
    app.LoadConfig(GameApp::kConfigFile);
    const std::string label = std::string(c.config ? c.config : "no file") + " / stored " + c.stored;
    ASSERT_NE(app.GetGameRMS(), nullptr);
    EXPECT_EQ(app.GetGameRMS()->GetLanguage(), c.expectedLanguage) << label;
    EXPECT_EQ(Text("HELLO"), c.expectedText) << label;
  }
}

TEST_F(GameAppConfigTest, WithoutEnglishTheFirstKnownLanguageIsTaken) {
  ASSERT_EQ(0, std::remove(folder_.File("localization/english.bin").c_str()));
  RescanLanguages();
  AddFile("config.ini", "Config = { Language = 'dutch' }");
  TracedGameApp app(MakeHandler(), &trace_);
  app.LoadConfig(GameApp::kConfigFile);
  EXPECT_EQ(app.GetGameRMS()->GetLanguage(), "french");
  EXPECT_EQ(Text("HELLO"), L"Bonjour");
}

// "EnableBaby" is a boolean in the settings file; the renderer reads it through its host.
TEST_F(GameAppConfigTest, TheRendererReadsTheSettingsSwitchesAsBooleansOrNumbers) {
  struct Case {
    const char* config;
    bool expected;
  };
  const Case cases[] = {
      {"Config = { EnableBaby = false }", false}, {"Config = { EnableBaby = true }", true},
      {"Config = { EnableBaby = 0 }", false},     {"Config = { EnableBaby = 1 }", true},
      {"Config = { }", true},
  };
  for (const Case& c : cases) {
    AddFile("config.ini", c.config);
    TracedGameApp app(MakeHandler(), &trace_);
    app.LoadConfig(GameApp::kConfigFile);
    EXPECT_EQ(RenderHost::CurrentConfigBool("EnableBaby", true), c.expected) << c.config;
  }
}

TEST_F(GameAppConfigTest, TheOtherKeysReachTheirUsers) {
  AddFile("config.ini",
          "Config = { SaveFile = 'mine', SaveFolder = 'Elsewhere', LogTimestamp = true,\n"
          "           RemapConsole = 120, ForceWidth = 800, CheatProfileName = 'dev' }");
  TracedGameApp app(MakeHandler(), &trace_);
  EXPECT_EQ(app.GetSaveName(), "kxt");
  EXPECT_EQ(app.GetConfigInt("RemapConsole", 0), 0);
  EXPECT_EQ(app.GetCheatProfileName(), GameApp::kDefaultCheatProfileName);
  app.LoadConfig(GameApp::kConfigFile);
  EXPECT_EQ(app.GetSaveName(), "mine");
  EXPECT_EQ(app.GetSaveFileName(), "mine.rms");
  EXPECT_EQ(app.GetGameRMS()->GetSavePath(), folder_.Path() + "/user/mine.rms");
  EXPECT_EQ(app.Handler().GetSubFolder(), "Elsewhere");
  EXPECT_EQ(app.GetConfigInt("RemapConsole", 0), 120);
  EXPECT_EQ(app.GetConfigInt("ForceHeight", 7), 7);
  EXPECT_EQ(app.GetConfigString("SaveFile", ""), "mine");
  EXPECT_TRUE(app.GetConfigBool("LogTimestamp", false));
  EXPECT_EQ(app.GetCheatProfileName(), "dev");
  // A time stamp comes before the source position.
  log_.Clear();
  LOG_COMMENT("stamped");
  ASSERT_EQ(log_.Lines().size(), 1u);
  const size_t source = log_.Lines()[0].text.find(".\\");
  EXPECT_NE(source, std::string::npos);
  EXPECT_GT(source, 0u) << log_.Lines()[0].text;
}

// The save is named after "SaveFile" in the user folder: only a plain file name is taken.
TEST_F(GameAppConfigTest, ASaveFileThatIsNoPlainFileNameIsRefusedWithOneLine) {
  struct Case {
    const char* value;  // Lua text
    const char* expected;
  };
  const Case cases[] = {
      {"'mine'", "mine"},
      {"'my save 2'", "my save 2"},
      {"'x/../../../../../escape'", "kestrix"},
      {"'sub/save'", "kestrix"},
      {"'back\\\\slash'", "kestrix"},
      {"'..'", "kestrix"},
      {"'a..b'", "kestrix"},
      {"'/tmp/absolute'", "kestrix"},
      {"'c:save'", "kestrix"},
      {"'line\\nbreak'", "kestrix"},
      {"'tab\\tbed'", "kestrix"},
      {"''", "kestrix"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    AddFile("config.ini", std::string("Config = { SaveFile = ") + c.value + " }");
    TracedGameApp app(MakeHandler(), &trace_);
    log_.Clear();
    app.LoadConfig(GameApp::kConfigFile);
    EXPECT_EQ(app.GetSaveName(), c.expected);
    EXPECT_EQ(app.GetGameRMS()->GetSavePath(), folder_.Path() + "/user/" + c.expected + ".rms");
    const bool refused = std::string(c.expected) == "kestrix";
    EXPECT_EQ(log_.Count(MSG_BADDATA, "\"SaveFile\" in config.ini is not a plain file name"), refused ? 1 : 0);
  }
}

TEST_F(GameAppConfigTest, TheTitleFallsBackFromTheEditionKey) {
  struct Case {
    std::vector<std::pair<std::string, std::wstring>> table;
    bool collectors;
    const char* fallback;
    const char* expected;
  };
  const Case cases[] = {
      {{{"GAME_TITLE_CE", L"Collector's"}, {"GAME_TITLE_SE", L"Standard"}, {"GAME_TITLE", L"Plain"}},
       true, "", "Collector's"},
      {{{"GAME_TITLE_CE", L"Collector's"}, {"GAME_TITLE_SE", L"Standard"}, {"GAME_TITLE", L"Plain"}},
       false, "", "Standard"},
      {{{"GAME_TITLE_SE", L"Standard"}, {"GAME_TITLE", L"Plain"}}, true, "", "Plain"},
      {{{"MY_TITLE", L"Mine"}}, false, "MY_TITLE", "Mine"},
      {{{"OTHER", L"x"}}, false, "Just a title", "Just a title"},
      {{{"OTHER", L"x"}}, false, "", ""},
  };
  for (const Case& c : cases) {
    AddLanguage("english", c.table);
    if (c.collectors) WriteArchive("ce_mf.arc");
    WriteArchive("mf.arc");
    TracedGameApp app(MakeHandler(), &trace_);
    app.MountArchives();
    ASSERT_EQ(app.IsCollectorsEdition(), c.collectors);
    app.GetWindowTitle(c.fallback);
    EXPECT_EQ(app.Handler().GetTitle(), c.expected) << c.fallback;
    vfs::VFS::Instance().UnmountAll();
    std::remove(folder_.File("ce_mf.arc").c_str());
  }
}

std::vector<std::string> MountedArchives() {
  std::vector<std::string> names;
  for (const auto& archive : vfs::VFS::Instance().GetArchives()) names.push_back(archive->GetPath());
  return names;
}

TEST_F(GameAppConfigTest, ArchivesMountMainFirstThenCollectorsThenTheOthers) {
  for (const char* name : {"b.arc", "a.arc", "german.arc", "ce_mf.arc", "mf.arc"}) WriteArchive(name);
  TracedGameApp app(MakeHandler(), &trace_);
  app.MountArchives();
  EXPECT_EQ(MountedArchives(), (std::vector<std::string>{"mf.arc", "ce_mf.arc", "a.arc", "b.arc", "german.arc"}));
  EXPECT_TRUE(app.IsCollectorsEdition());
  EXPECT_EQ(log_.Count(MSG_ERROR, "archive"), 0);
}

TEST_F(GameAppConfigTest, TheStandardEditionMountsWithoutAnError) {
  WriteArchive("mf.arc");
  TracedGameApp app(MakeHandler(), &trace_);
  app.MountArchives();
  EXPECT_EQ(MountedArchives(), std::vector<std::string>{"mf.arc"});
  EXPECT_FALSE(app.IsCollectorsEdition());
  EXPECT_EQ(log_.Count(MSG_ERROR, "archive"), 0);
}

TEST_F(GameAppConfigTest, ADamagedCollectorsArchiveIsOneLineAndANotice) {
  WriteArchive("mf.arc");
  AddFile("ce_mf.arc", "not an archive at all");
  TracedGameApp app(MakeHandler(), &trace_);
  EXPECT_TRUE(app.MountArchives());
  EXPECT_EQ(MountedArchives(), std::vector<std::string>{"mf.arc"});
  EXPECT_FALSE(app.IsCollectorsEdition());
  EXPECT_EQ(log_.Count(MSG_ERROR, "ce_mf.arc"), 1);
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "ce_mf.arc cannot be used: the game starts as the standard edition"));
  EXPECT_TRUE(app.HasPendingNotices());
  EXPECT_EQ(GameApp::GetNoticeKey(GameApp::kNoticeCollectorsArchiveDamaged), L"COLLECTORS_ARCHIVE_DAMAGED_TXT");
}

TEST_F(GameAppConfigTest, WithoutTheMainArchiveNothingMounts) {
  for (const char* name : {"a.arc", "ce_mf.arc"}) WriteArchive(name);
  TracedGameApp app(MakeHandler(), &trace_);
  app.MountArchives();
  EXPECT_TRUE(MountedArchives().empty());
  EXPECT_FALSE(app.IsCollectorsEdition());
  EXPECT_TRUE(log_.Contains("No archive mf.arc"));
  // The developers' folder without the archive is no error.
  EXPECT_EQ(log_.Count(MSG_ERROR, "archive"), 0);
}

TEST_F(GameAppConfigTest, EditionTagsFollowTheEditionAndThePlatform) {
  struct Case {
    bool collectorsArchive;
    bool deluxe;
    bool platformTags;
    std::vector<const char*> set;
    std::vector<const char*> unset;
  };
  const Case cases[] = {
      {true, true, true, {"ce", "arc", "pc"}, {"se", "deluxe"}},
      {false, true, true, {"deluxe", "arc", "pc"}, {"ce", "se"}},
      {false, false, true, {"se", "arc", "pc"}, {"ce"}},
      {false, false, false, {"se"}, {"arc", "pc"}},
  };
  WriteArchive("mf.arc");
  for (const Case& c : cases) {
    if (c.collectorsArchive) WriteArchive("ce_mf.arc");
    TracedGameApp app(MakeHandler(), &trace_);
    app.deluxe = c.deluxe;
    app.platformTags = c.platformTags;
    app.MountArchives();
    app.SetupEditionTags();
    for (const char* tag : c.set) EXPECT_TRUE(UIVersionReplacer::Instance().HasTag(tag)) << tag;
    for (const char* tag : c.unset) EXPECT_FALSE(UIVersionReplacer::Instance().HasTag(tag)) << tag;
    vfs::VFS::Instance().UnmountAll();
    std::remove(folder_.File("ce_mf.arc").c_str());
  }
  // Without any archive the platform tags leave "arc" out.
  TracedGameApp app(MakeHandler(), &trace_);
  app.SetupEditionTags();
  EXPECT_TRUE(UIVersionReplacer::Instance().MatchVersion("se+pc"));
  EXPECT_FALSE(UIVersionReplacer::Instance().HasTag("arc"));
}

TEST_F(GameAppConfigTest, PathsAreLocalisedWithForwardSlashesOutsideEnglish) {
  struct Case {
    const char* language;
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"german", "wallpapers/w1.jpg", "wallpapers_german/w1.jpg"},
      {"german", "a\\b\\w1.jpg", "a\\b_german/w1.jpg"},
      {"german", "w1.jpg", "./_german/w1.jpg"},
      {"ENGLISH", "wallpapers/w1.jpg", "wallpapers/w1.jpg"},
  };
  TracedGameApp app(MakeHandler(), &trace_);
  for (const Case& c : cases) {
    ui::UIManager::Instance().SetLanguage(c.language);
    std::string path = c.path;
    app.LocalizePath(path);
    EXPECT_EQ(path, c.expected) << c.language << " " << c.path;
  }
}

}  // namespace
