/*
 * Drives the functions that switch the language, load fonts, change the window mode and open file
 * dialogs. A language change passes through the string tables, the profile store, the UI manager,
 * the sprites and the fonts, so the tests look for its effect in each of them. Most of these are
 * process-wide singletons, and the fixture gives them a fresh game folder, a fake font maker and
 * one English table. The application and a UI panel write to one shared trace, which lets tests
 * compare the order of events. A derived fixture replaces the desktop's dialog program with a
 * small script.
 */
#include "app/shell/game_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/save/game_rms.h"
#include "core/log.h"
#include "core/strman.h"
#include "tests/support/fake_freetype_font.h"
#include "tests/support/popup_boxes.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/scoped_env.h"
#include "tests/support/startup_app.h"
#include "tests/support/widget_tables.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"
#include "ui/sprite_set.h"
#include "ui/text/ui_localization.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// The expected error messages below quote this path in full, so the two have to change together.
constexpr const char* kFontsFile = "fonts/fonts.lua";

class GameScriptTest : public GameFolderTest {
 protected:
  GameScriptTest() {
    AddLanguage("english", {{"HELLO", L"Hello"}});
    RescanLanguages();
    // The body runs after the members are built, so this maker is set after the application
    // exists. Fonts are then fakes that tests can recognise by type.
    graphics_.SetFreetypeFontMaker(&FakeFreetypeFont::Make);
    app_.LoadConfig(GameApp::kConfigFile);
    // Loading the configuration leaves its own traces, so both records are emptied last and a test
    // sees only what it caused.
    trace_.clear();
    log_.Clear();
  }
  // The body of a destructor runs before the members are destroyed, so the fonts go while
  // graphics_ still exists.
  ~GameScriptTest() override { FontManager::Instance().Shutdown(); }

  // Gives the index of the first log line that contains the text, or -1 if there is none, so that
  // two messages can be compared by position.
  int LineIndex(const std::string& text) const {
    for (size_t i = 0; i < log_.Lines().size(); ++i) {
      if (log_.Lines()[i].text.find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }

  RecordingGraphics graphics_;
  // trace_ belongs to the base class and is therefore built before the members that keep its
  // address.
  TracedGameApp app_{MakeHandler(1366, 768), &trace_};
  TracedUIPanel panel_{&trace_};
};

TEST_F(GameScriptTest, ALanguageThatDoesNotLoadFallsBackToTheDefaultOne) {
  AddFile(kFontsFile, "FONTS = { english = { { Name = 'Body', Face = 'DejaVuSans.ttf' } } }");
  // No table for klingon was written, so loading it fails and English has to take over everywhere,
  // including in the store.
  gamescript::SetupLanguage("klingon");
  const int warning = LineIndex("Could not load language klingon !!! File corrupt?");
  const int comment = LineIndex("Defaulting to default language english");
  // The index is used to read a log line below, so a missing message has to stop the test here.
  ASSERT_GE(warning, 0);
  EXPECT_GT(comment, warning);
  EXPECT_EQ(log_.Lines()[warning].level, MSG_WARNING);
  EXPECT_EQ(log_.Lines()[comment].level, MSG_COMMENT);
  EXPECT_EQ(app_.GetGameRMS()->GetLanguage(), "english");
  EXPECT_EQ(ui::UIManager::Instance().GetLanguage(), "english");
  EXPECT_EQ(lang::StrMan::Instance().GetText("HELLO", L""), L"Hello");
  EXPECT_EQ(gamescript::GetFontLanguage(), "english");
  EXPECT_NE(FontManager::Instance().GetFont("Body"), nullptr);
  // The texts are refreshed before the fonts are applied.
  EXPECT_GT(IndexOf("ui apply fonts"), IndexOf("ui refresh texts"));
}

TEST_F(GameScriptTest, AKnownLanguageBecomesCurrentEverywhere) {
  AddLanguage("german", {{"HELLO", L"Hallo"}});
  // In a language's table the named keys are settings of the language and the unnamed items are
  // fonts. Body has no line space of its own and still ends up with 2.
  AddFile(kFontsFile,
          "FONTS = { german = { CharSet = 238, LineSpace = 2, { Name = 'Body', Face = 'DejaVuSans.ttf' } } }");
  RescanLanguages();
  ui::SpriteSet& sprites = ui::SpriteSet::Instance();
  ui::SpriteDesc flag;
  flag.name = "flag";
  flag.imageFile = "ui_img/flag.png";
  flag.localised = true;
  sprites.SetOnDemandLoading(true);
  // The folder has no ui_img/flag.png, so the sprite is added but marked as failed. That mark is
  // what the language change has to clear.
  ASSERT_NE(sprites.AddSprite(flag), nullptr);
  ui::SpriteInstance* entry = sprites.Find("flag");
  ASSERT_TRUE(entry->HasFlag(ui::SpriteInstance::kFailed));
  gamescript::SetupLanguage("german");
  // The localised sprite will try its image again, in the new language.
  EXPECT_FALSE(entry->HasFlag(ui::SpriteInstance::kFailed));
  EXPECT_FALSE(log_.Contains("Could not load language"));
  EXPECT_EQ(app_.GetGameRMS()->GetLanguage(), "german");
  EXPECT_EQ(ui::UIManager::Instance().GetLanguage(), "german");
  EXPECT_EQ(lang::StrMan::Instance().GetText("HELLO", L""), L"Hallo");
  EXPECT_EQ(gamescript::GetFontLanguage(), "german");
  Font* body = FontManager::Instance().GetFont("Body");
  ASSERT_NE(body, nullptr);
  // The language's line space from the language list.
  EXPECT_EQ(body->GetLineSpacing(), 2);
}

TEST_F(GameScriptTest, AChosenLanguageGivesTheLocalisedWidgetsItsFontAndScale) {
  AddLanguage("german", {{"HELLO", L"Hallo"}});
  RescanLanguages();
  // The entry says 'German' while the test selects "german", so the match must ignore case.
  AddFile(ui::UILocalization::kFile,
          "UILocalization = { { Name = 'title', Language = 'German', Font = 'Big', Scale = 0.8 } }");
  ui::UILocalization& localization = ui::UILocalization::Instance();
  ASSERT_TRUE(localization.Reload());
  {
    // The widget stands alone, in no panel, and still has to follow the language. Its name 'title'
    // ties it to the entry. The inner block destroys it before the localisation data is cleared.
    ui::UIWidget title;
    ASSERT_TRUE(LoadWidgetTable(title, "{ Name = 'title', Font = 'Test', FontScale = 0.5 }"));
    title.PostLoad();
    gamescript::SetupLanguage("german");
    EXPECT_EQ(title.GetFontName(), "Big");
    EXPECT_FLOAT_EQ(title.GetFontScale(), 0.8f);
    // English has no entry: the widget's own font and scale come back.
    gamescript::SetupLanguage("english");
    EXPECT_EQ(title.GetFontName(), "Test");
    EXPECT_FLOAT_EQ(title.GetFontScale(), 0.5f);
  }
  // The localisation data is process-wide, so the 'title' entry would otherwise reach widgets of
  // later tests.
  localization.Clear();
}

TEST_F(GameScriptTest, FontDataErrorsAreLoggedAndLeaveTheFontsAlone) {
  struct Case {
    const char* text;  // null: no file
    const char* language;
    const char* error;
  };
  // The row without a file has to come first, because every later row writes one. A missing file
  // and one that does not parse give the same message. With MapTo the message names the target,
  // swiss, and not the language that was asked for.
  const Case cases[] = {
      {nullptr, "english", "Unable to load font data fonts/fonts.lua!"},
      {"FONTS = ", "english", "Unable to load font data fonts/fonts.lua!"},
      {"x = 1", "english", "Unable to load font data fonts/fonts.lua. No active FONTS object!"},
      {"FONTS = { english = { } }", "klingon", "Unable to load font data fonts/fonts.lua. No active language klingon!"},
      {"FONTS = { english = { } }", "", "Unable to load font data fonts/fonts.lua. No active language default!"},
      {"FONTS = { german = { MapTo = 'swiss' } }", "german",
       "Unable to load font data fonts/fonts.lua. No active language swiss!"},
  };
  // This font exists before any of the failing loads. Comparing pointers afterwards shows that it
  // is still the same object and was not made anew.
  Font* kept = FontManager::Instance().CreateBitmapFont("Kept", "fonts/kept.fnt");
  FontManager::Instance().SetDefaultFont(kept);
  for (const Case& c : cases) {
    if (c.text) AddFile(kFontsFile, c.text);
    log_.Clear();
    gamescript::LoadFontData(kFontsFile, c.language);
    EXPECT_TRUE(log_.Contains(MSG_ERROR, c.error)) << c.error;
    EXPECT_EQ(FontManager::Instance().GetFont("Kept"), kept);
    EXPECT_EQ(FontManager::Instance().GetDefaultFont(), kept);
  }
}

TEST_F(GameScriptTest, EntriesMakeFontsWithTheirProperties) {
  // The three entries cover a font with many properties, one with hardly any, and a bitmap font
  // whose other properties conflict with it.
  AddFile(kFontsFile,
          "FONTS = {\n"
          "  english = {\n"
          "    { Name = 'Default', Face = 'DejaVuSans.ttf', Width = 9, Height = 30, Weight = 700,\n"
          "      HasDropShadow = true, Border = true, LinePreOffset = 3, Color = { 0.5, 0.25, 1, 1 },\n"
          "      Highlight = { 1, 0, 0, 1 }, Highlights = { { 0, 1, 0, 1 }, { 0, 0, 1, 1 } } },\n"
          "    { Name = 'Small', File = 'DejaVuSans.ttf' },\n"
          "    { Name = 'Pixel', Bitmap = 'fonts/pixel.fnt', Face = 'ignored', Height = 99 },\n"
          "  },\n"
          "}\n");
  gamescript::LoadFontData(kFontsFile, "english");
  FontManager& fonts = FontManager::Instance();
  Font* title = fonts.GetFont("Default");
  ASSERT_NE(title, nullptr);
  // Being named 'Default' is what counts, not being first: the second load below has only 'Small'
  // in its list and leaves the default font unchanged.
  EXPECT_EQ(fonts.GetDefaultFont(), title);
  EXPECT_EQ(title->GetFace(), "DejaVuSans.ttf");
  EXPECT_EQ(title->GetWidth(), 9);
  EXPECT_EQ(title->GetPixelHeight(), 30);
  EXPECT_EQ(title->GetWeight(), 700);
  EXPECT_TRUE(title->HasOutline());
  EXPECT_EQ(title->GetLinePreOffset(), 3);
  EXPECT_FLOAT_EQ(title->GetColourMultiplier().x, 0.5f);
  EXPECT_FLOAT_EQ(title->GetColourMultiplier().y, 0.25f);
  // Colours are written as red, green, blue, alpha from 0 to 1 and stored with alpha on top, so {
  // 1, 0, 0, 1 } becomes 0xFFFF0000.
  EXPECT_EQ(title->GetHighlightColour(), 0xFFFF0000u);
  // The colours of the Highlights list are numbered from 1, in order: green is 1 and blue is 2.
  EXPECT_EQ(title->FindColour(0xFF00FF00u), 1);
  EXPECT_EQ(title->FindColour(0xFF0000FFu), 2);

  // File works like Face. All else is left out, so the values below are the defaults: height 20,
  // weight 500, no outline and an opaque yellow highlight.
  Font* small = fonts.GetFont("Small");
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->GetFace(), "DejaVuSans.ttf");
  EXPECT_EQ(small->GetPixelHeight(), 20);
  EXPECT_EQ(small->GetWeight(), 500);
  EXPECT_FALSE(small->HasOutline());
  EXPECT_EQ(small->GetHighlightColour(), 0xFFFFFF00u);
  EXPECT_NE(dynamic_cast<FakeFreetypeFont*>(small), nullptr);

  Font* pixel = fonts.GetFont("Pixel");
  ASSERT_NE(pixel, nullptr);
  // Bitmap wins over Face and Height: no FreeType font is made, and the 99 is not taken over.
  EXPECT_EQ(dynamic_cast<FakeFreetypeFont*>(pixel), nullptr);
  EXPECT_NE(pixel->GetPixelHeight(), 99);

  // Loading again replaces the fonts of the entries.
  AddFile(kFontsFile, "FONTS = { english = { { Name = 'Small', Face = 'DejaVuSans.ttf', Height = 12 } } }");
  gamescript::LoadFontData(kFontsFile, "english");
  // The font is fetched again because the load has replaced it; the earlier small pointer must not
  // be used from here on.
  ASSERT_NE(fonts.GetFont("Small"), nullptr);
  EXPECT_EQ(fonts.GetFont("Small")->GetPixelHeight(), 12);
  // A load replaces only the fonts it lists, so the default font from the first file is still
  // there.
  EXPECT_EQ(fonts.GetDefaultFont(), title);
}

TEST_F(GameScriptTest, ALanguageMappedToAnotherUsesItsFonts) {
  AddFile(kFontsFile,
          "FONTS = { english = { { Name = 'Body', Face = 'DejaVuSans.ttf', Height = 18 } },\n"
          "          german = { MapTo = 'english' } }\n");
  gamescript::LoadFontData(kFontsFile, "german");
  Font* body = FontManager::Instance().GetFont("Body");
  ASSERT_NE(body, nullptr);
  // The height of 18 stands only in the English entry, so it shows that the mapping was followed.
  EXPECT_EQ(body->GetPixelHeight(), 18);
  EXPECT_FALSE(log_.Contains(MSG_ERROR, "font data"));
}

TEST_F(GameScriptTest, LocalisedFontsNeedAtLeastTwoLanguages) {
  AddFile(kFontsFile,
          "FONTS = { english = { { Name = 'Plain', Face = 'DejaVuSans.ttf' },\n"
          "                      { Name = 'Local', Face = 'DejaVuSans.ttf', IsLocFont = true } } }\n");
  gamescript::LoadFontData(kFontsFile, "english");
  EXPECT_NE(FontManager::Instance().GetFont("Plain"), nullptr);
  // Only English is known so far, so the font marked IsLocFont is skipped while the plain one is
  // made.
  EXPECT_EQ(FontManager::Instance().GetFont("Local"), nullptr);
  AddLanguage("german", {{"HELLO", L"Hallo"}});
  // The number of languages comes from the language list, so it has to be read again before the
  // same file gives a different result.
  RescanLanguages();
  gamescript::LoadFontData(kFontsFile, "english");
  EXPECT_NE(FontManager::Instance().GetFont("Local"), nullptr);
}

TEST_F(GameScriptTest, LanguageFilesAreNamedOrGivenAsPaths) {
  AddLanguage("german", {{"HELLO", L"Hallo"}});
  // This makes the data folder, which has to exist before a string table is written into it.
  AddFile("data/.keep", "");
  ASSERT_TRUE(lang::WriteStringTable(folder_.File("data/custom.bin"), {{"HELLO", L"Custom"}}));
  ASSERT_TRUE(lang::WriteStringTable(folder_.File("plain.bin"), {{"HELLO", L"Plain"}}));
  struct Case {
    const char* nameOrPath;
    bool loads;
    const wchar_t* text;
  };
  // The rows depend on their order. A bare name is taken as a language, so "plain" fails although
  // plain.bin exists, and the text from the row before it stays. A backslash in a path works like
  // a slash.
  const Case cases[] = {
      {"german", true, L"Hallo"},    {"data/custom.bin", true, L"Custom"}, {"plain.bin", true, L"Plain"},
      {"plain", false, L"Plain"},    {"data\\custom.bin", true, L"Custom"},
  };
  for (const Case& c : cases) {
    trace_.clear();
    // A language that no load would set is put in first. Finding "english" afterwards shows that
    // the states were reloaded; after a failed load "none" is still there.
    ui::UIManager::Instance().SetLanguage("none");
    EXPECT_EQ(gamescript::LoadLanguageFile(c.nameOrPath), c.loads) << c.nameOrPath;
    EXPECT_EQ(lang::StrMan::Instance().GetText("HELLO", L""), c.text) << c.nameOrPath;
    EXPECT_EQ(IndexOf("ui refresh texts") >= 0, c.loads) << c.nameOrPath;
    // The game states reload, which hands the UI the store's language.
    EXPECT_EQ(ui::UIManager::Instance().GetLanguage() == "english", c.loads) << c.nameOrPath;
  }
  EXPECT_EQ(gamescript::LoadDefaultLanguage(), "english");
  EXPECT_EQ(lang::StrMan::Instance().GetText("HELLO", L""), L"Hello");
}

TEST_F(GameScriptTest, GoingWindowedNeedsADesktopThatHoldsTheFramedWindow) {
  FakeWindowHandler& window = app_.Handler();
  window.frameWidth = 10;
  window.frameHeight = 40;
  window.SetFullscreen(0, 0);
  // Entering full screen is itself recorded, so the list is emptied to show that the refused
  // switch leaves the window alone.
  window.calls.clear();
  EXPECT_TRUE(gamescript::IsFullscreen());
  EXPECT_FALSE(gamescript::GoWindowed());
  EXPECT_TRUE(window.calls.empty());
  EXPECT_EQ(PromptTexts(), "RESOLUTION_TOO_SMALL|RESOLUTION_TOO_SMALL_TXT|OK_TXT");

  // With its frame of 10 by 40 this window needs 1034 by 640, which the desktop holds, so the same
  // call now succeeds.
  window.SetBackBufferSize(1024, 600);
  // The stored flag is set to true first, so finding it false below shows that GoWindowed wrote
  // it.
  app_.GetGameRMS()->SetFullscreen(true);
  EXPECT_TRUE(gamescript::GoWindowed());
  EXPECT_EQ(window.calls, std::vector<std::string>{"windowed"});
  EXPECT_FALSE(gamescript::IsFullscreen());
  EXPECT_FALSE(app_.GetGameRMS()->IsFullscreen());
  EXPECT_TRUE(gamescript::GoFullscreen());
  EXPECT_TRUE(app_.GetGameRMS()->IsFullscreen());
  EXPECT_TRUE(gamescript::IsFullscreen());
}

// Stand-ins of the desktop's dialog helper on an otherwise empty $PATH.
class GameScriptDialogTest : public GameScriptTest {
 protected:
  // Writes a shell script named zenity that prints the answer and ends with the given status. The
  // answer is placed between single quotes, so it must not contain one itself. A second call
  // overwrites the first script.
  void AddZenity(const std::string& answer, int exitStatus) {
    const std::string script = "#!/bin/sh\nprintf '%s' '" + answer + "'\nexit " + std::to_string(exitStatus) + "\n";
    // Without the execute permission the script could not be started as a program.
    chmod(helpers_.Write("zenity", script).c_str(), 0755);
  }

  TempDir helpers_;
  // helpers_ has to be declared first because its path is used here. The search path then holds
  // only that folder, so an installed dialog program is not found, while the script names its
  // shell by full path.
  ScopedEnv path_{"PATH", helpers_.Path()};
};

TEST_F(GameScriptDialogTest, ACancelledDialogAnswersNothingAndReturnsToFullScreen) {
  FakeWindowHandler& window = app_.Handler();
  window.SetBackBufferSize(1024, 600);
  window.SetFullscreen(0, 0);
  window.calls.clear();
  // Status 1 with no output stands for a cancel. The window leaves full screen for the dialog and
  // has to return to it even then.
  AddZenity("", 1);
  EXPECT_EQ(gamescript::SaveFileDialog("lua", "", ""), "");
  EXPECT_EQ(window.calls, (std::vector<std::string>{"windowed", "full screen"}));
  EXPECT_TRUE(gamescript::IsFullscreen());

  AddZenity("/levels/room", 0);
  // The answer had no extension, so the requested one is appended: "/levels/room" becomes
  // "/levels/room.lua".
  EXPECT_EQ(gamescript::LoadFileDialog("lua", "", ""), "/levels/room.lua");
}

TEST_F(GameScriptDialogTest, WithoutAHelperTheDialogIsACancelWithAWarning) {
  // No script was added, so the search path leads to an empty folder. The missing helper has to
  // look like a cancel to the caller.
  EXPECT_EQ(gamescript::SaveFileDialog("", "", ""), "");
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Unable to show the file dialog \"Save Level\": No file dialog helper found"));
  EXPECT_TRUE(app_.Handler().calls.empty());
}

}  // namespace
