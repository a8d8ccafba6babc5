// The sample game's data checked the way the engine will read it: the generator runs into a
// temporary game folder, and every file the data names must be there and decode.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "aids/guide/guide_data.h"
#include "app/shell/game_script.h"
#include "core/archive.h"
#include "core/disk_path.h"
#include "core/log.h"
#include "core/strman.h"
#include "core/string_utils.h"
#include "core/vfs.h"
#include "graphics/screen.h"
#include "platform/bass/byte_source.h"
#include "platform/bass/decoder.h"
#include "platform/d3dx9/d3dx9.h"
#include "platform/theora/video_clip.h"
#include "platform/theora/video_manager.h"
#include "platform/win32/cursor_file.h"
#include "script/scripthelper.h"
#include "tests/support/fake_freetype_font.h"
#include "tests/support/font_fixtures.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "tools/sample_content/guide_artwork.h"
#include "tools/sample_content/sample_content.h"
#include "ui/fonts/font_manager.h"
#include "ui/text/char_class.h"
#include "ui/text/ui_text_box.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using script::LuaObject;

constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;

std::string DataFolder() {
  const char* folder = std::getenv("RVL_SAMPLE_DATA");
  return folder ? folder : "data";
}

// The files the engine reads by these names while it starts, loads and shows its menus.
const char* const kStartUpFiles[] = {
    "scripts/console.lua", "scripts/swear.lua", "scripts/credits.lua", "fonts/fonts.lua",
    "fonts/ui_localization.lua", "distro/distro.lua", "distro/sprites.lua", "ui_img/loadingsprites.lua",
    "ui_img/blue.png", "ui_img/cursor.png", "infos/spritelist.lua", "infos/popup_anim.lua",
    "infos/soundmap.lua", "infos/ui_version.lua", "infos/achievements.lua", "infos/achievementtriggers.lua",
    "sounds/soundbank.lua", "cursors/cursors.lua",
};

// Each panel the engine loads, the root name it is addressed by and the widgets it binds.
struct ExpectedPanel {
  const char* file;
  const char* root;
  std::vector<const char*> widgets;
};
const std::vector<ExpectedPanel>& Panels() {
  static const std::vector<ExpectedPanel> panels = {
      {"ui/loading.ui", "loading", {"LoadingProgress", "Disclaimer_txt"}},
      {"ui/video_splash.ui", "video_splash", {"skip_btn"}},
      {"ui/fade_panel.ui", "fade_panel", {}},
      {"ui/yesno.ui", "YesNo", {"YesNoText", "YesWidget", "NoWidget"}},
      {"ui/prompt.ui", "Prompt", {"namebox", "messagebox", "btn_ok"}},
      {"ui/settings.ui",
       "Settings",
       {"HintsOn", "FULLSCREEN_ON", "SYSTEMCURSOR_ON", "NOTIFICATION_ON", "Music_volume1", "Music_volume2",
        "Sound_volume1", "Sound_volume2", "vo_volume1", "vo_volume2", "gamma_level", "Credits", "Language",
        "Resume"}},
      {"ui/language.ui", "language", {"language_1", "flag_1", "OkBtn", "arrowup", "arrowdown"}},
      {"ui/profile.ui", "Profile", {"ProfileEntry1", "arrowup", "arrowdown", "OkBtn", "NewProfile", "DeleteProfile"}},
      {"ui/createprofile.ui", "CreateProfile", {"NAME", "OKWidget", "CancelButton"}},
      {"ui/pause.ui", "pause", {"button1", "button2", "button3", "button4", "button5"}},
      {"ui/game_screen.ui",
       "game_screen",
       {"panel_topcenter", "panel_tooltip", "tooltip_text", "panel_bottomcenter", "HintBtn", "current_goal",
        "GoalsBtn", "JournalBtn", "JournalBtn_image", "MapBtn", "MenuBtn", "InstructionsBtn", "panel_guide", "GuideBtn",
        "panel_inventory",
        "inv_left_arrow", "inv_right_arrow", "inv_slot1", "inv_slot1_icon", "inv_slot1_quantity", "inv_slot5",
        "inv_slot5_icon", "inv_slot5_quantity", "minigame_panels", "panel_goals", "panel_globalhint",
        "globalhint_text", "panel_instructions", "instructions_txt", "panel_npchint", "npchint_text"}},
      // The cards' and puzzles' panel, and the cabinet's find list.
      {"ui/panel_minigame.ui",
       "panel_minigame",
       {"active_area", "minigame_skip", "no_skip", "SkipFX", "minigame_progress", "minigame_close"}},
      {"ui/panel_minigame_ho.ui", "panel_minigame_ho", {"active_area", "ho_list_ground", "ho_list", "minigame_close"}},
      {"ui/panel_minigame_ho2.ui", "panel_minigame_ho2", {"active_area"}},
      {"ui/panel_minigame_hopair.ui", "panel_minigame_hopair", {"active_area"}},
      {"ui/panel_minigame_hoguess.ui", "panel_minigame_hoguess", {"active_area"}},
      {"ui/gain_item.ui", "gain_item", {"PromptText", "PromptIcon", "Prompt2", "PromptOK"}},
      {"ui/help.ui", "help", {"title", "text", "image", "leftarrow", "rightarrow", "close_button"}},
      {"ui/basic_popup.ui", "basic_popup", {"Title", "Body", "OKWidget"}},
      {"framework/editor_panel.ui", "editor_panel", {"ArrowUp", "ArrowDown", "Exit", "Entry1", "Text1", "Entry36", "Text36"}},
      {"framework/editor_selection.ui", "editor_selection", {"ArrowUp", "ArrowDown", "Exit", "Slider", "Entry1", "Entry19"}},
      {"framework/editor_videobj.ui",
       "editor_videobj",
       {"NameEntry", "XEntry", "YEntry", "RotEntry", "ScaleEntry", "ImageEntry", "SFXEntry", "EventEntry", "VisibleEntry",
        "FlippedEntry", "AdditiveEntry", "ClickableEntry", "CanMaskEntry", "IsMaskEntry"}},
      {"framework/editor_timeline.ui", "editor_timeline", {"ScrubTxt", "scrub", "ArrowUp", "ArrowDown"}},
      {"ui/image_popup.ui", "image_popup", {"Title", "Body", "Image", "OKWidget"}},
      {"ui/guide_toc.ui",
       "guide_toc",
       {"exit_btn", "chapter_1", "chapter_1_text", "chapter_1_image", "chapter_4", "chapter_4_text", "chapter_4_image"}},
      {"ui/guide_page.ui",
       "guide_page",
       {"layouts", "scroll_up", "scroll_down", "prev_btn", "next_btn", "exit_btn", "shutdown_btn", "thumbnail_1",
        "thumbnail_1_image", "thumbnail_1_caption", "thumbnail_5", "thumbnail_5_image", "thumbnail_5_caption"}},
      {"ui/guide_popup.ui", "guide_popup", {"title", "image", "caption", "prev_btn", "next_btn", "exit_btn"}},
      // The layouts of the guide's pages.
      {"ui/guide_text.ui", "guide_text", {"guide_text_title", "guide_text_image", "guide_text_caption", "guide_text_body"}},
      {"ui/guide_picture.ui",
       "guide_picture",
       {"guide_picture_title", "guide_picture_image", "guide_picture_caption", "guide_picture_body"}},
      {"ui/dialog.ui", "dialog", {}},
      {"ui/achievement.ui", "achievement", {"achievement_close"}},
      {"ui/show_achievement.ui",
       "show_achievement",
       {"achievement_icon01", "achievement_icon04", "achievement_scrollup", "achievement_scrolldown", "title_text",
        "desc_text", "progress_text", "progress_bar", "achievement_close"}},
      {"ui/credits.ui", "credits", {"Credits0", "ReturnWidget", "Version"}},
      {"ui/main_menu.ui",
       "main_menu",
       {"PLAY_GAME", "EPILOGUE", "SETTINGS", "ACHIEVEMENTS", "bonus", "CHANGE_USER", "QUIT_GAME", "PlayerName",
        "panel_top", "panel_bottom", "Version"}},
      {"ui/difficulty.ui",
       "difficulty",
       {"DIFF_EASY", "DIFF_NORMAL", "DIFF_HARD", "desc_txt", "enable_achievements", "diff_cancel"}},
      {"ui/collectibles.ui", "collectibles", {"progress", "progress_txt", "close_btn"}},
      {"ui/story.ui",
       "story",
       {"story_main_frame", "story_text2", "story_text_container", "story_text", "story_controls", "btn_skip",
        "btn_left", "btn_right", "panel_top", "panel_bottom"}},
      {"ui/story_summary.ui", "story_summary", {"title", "image", "text", "close_btn"}},
      // The collector's edition's extras and the screens they open.
      {"ui/bonus_ce.ui",
       "bonus_ce",
       {"guide_btn", "wallpaper_btn", "conceptart_btn", "soundtrack_btn", "cutscene_btn", "minigame_btn", "exit_btn"}},
      {"ui/wallpaper_ce.ui", "wallpaper_ce", {"scroll_list", "exit_btn"}},
      {"ui/wallpaper_popup.ui", "wallpaper_popup", {"scroll_list", "wallpaper_confirm", "exit_btn"}},
      {"ui/concept_art_ce.ui", "concept_art_ce", {"scroll_list", "exit_btn"}},
      {"ui/concept_art_popup_ce.ui", "concept_art_popup_ce", {"scroll_list", "exit_btn"}},
      {"ui/soundtrack_ce.ui",
       "soundtrack_ce",
       {"scroll_list", "soundtrack_play", "soundtrack_stop", "soundtrack_slider", "soundtrack_slider_bg",
        "soundtrack_title", "exit_btn"}},
      {"ui/cutscene_list.ui", "cutscene_list", {"scrolllist", "video_icon", "video_title", "cancel_btn"}},
      {"ui/minigame_list.ui", "minigame_list", {"scrolllist", "video_icon", "video_title", "cancel_btn"}},
      {"ui/ce_cutscene.ui", "ce_cutscene", {}},
  };
  return panels;
}

// The widget kinds the panel files may name.
const std::set<std::string> kWidgetKinds = {"widget", "slider", "verslider", "progress", "dropdown", "checkbox",
                                            "part2d", "banner", "multiline", "graph", "polyline", "movie",
                                            "calendar", "flexeffect", "list", "scrolllist", "touchscroll",
                                            "coverflow", "biped", "drag", "roller", "video", "dial",
                                            "autoarrange", "stream"};
// The widget keys that name image files or sprites.
const char* const kImageKeys[] = {"MouseOff", "MouseOver", "MouseClick", "DisabledImg", "ProgressFull",
                                  "ProgressEmpty", "CheckedImg", "UncheckedImg", "SliderIcon"};

class SampleContentTest : public ::testing::Test {
 protected:
  // The game folder is made once for all the tests: the generator takes a few seconds.
  static void SetUpTestSuite() {
    folder_ = new TempDir;
    std::string error;
    made_ = sample::MakeMedia(folder_->File("media"), Game(), sample::kSystemFontFolder, &error) &&
            sample::PackGame(DataFolder(), folder_->File("media"), Game(), &error) && BuildStringTable(&error);
    madeError_ = new std::string(error);
  }
  static void TearDownTestSuite() {
    delete folder_;
    delete madeError_;
  }

  static std::string Game() { return folder_->File("game"); }

  static bool BuildStringTable(std::string* error) {
    std::vector<std::pair<std::string, std::wstring>> entries;
    const std::string table = Game() + "/localization/english.bin";
    return lang::ParseStringTableText(ReadFileBytes(DataFolder() + "/localization/english.txt"), &entries, error) &&
           CreateDiskDirectory((Game() + "/localization").c_str()) && lang::WriteStringTable(table, entries);
  }

  void SetUp() override {
    ASSERT_TRUE(made_) << *madeError_;
    working_ = std::make_unique<ScopedWorkingFolder>(Game());
    vfs::VFS::Instance().UnmountAll();
    ASSERT_NE(nullptr, vfs::VFS::Instance().Mount("mf.arc", 1).archive);
    ASSERT_NE(nullptr, vfs::VFS::Instance().Mount(sample::kCollectorsArchive, 1).archive);
    ASSERT_TRUE(lang::StrMan::Instance().Load("localization/english.bin"));
  }
  void TearDown() override {
    vfs::VFS::Instance().UnmountAll();
    lang::StrMan::Instance().Clear();
    working_.reset();
  }

  // Runs a data file in a fresh state, as data files are run (without Lua's libraries; the
  // console's state has them), and hands the state to check; false when it does not run.
  static bool RunFile(const std::string& file, const std::function<void(script::LuaState*)>& check = nullptr,
                      bool libraries = false) {
    script::LuaState* state = script::CreateState(libraries);
    const bool ran = state && script::DoFile(state, file);
    if (ran && check) check(state);
    script::DestroyState(state);
    return ran;
  }

  // Whether the archive mounted at the index ("mf.arc" first, then the collector's edition's)
  // holds the file.
  static bool InArchive(const std::string& name, size_t archive) {
    return vfs::VFS::Instance().GetArchives().at(archive)->HasEntry(vfs::VFS::MakeArchiveKey(name));
  }
  static bool InArchive(const std::string& name) { return InArchive(name, 0) || InArchive(name, 1); }

  static std::vector<std::string> Strings(const LuaObject& array) {
    std::vector<std::string> out;
    for (int i = 1; i <= array.GetCount(); ++i) out.push_back(script::ToString(array.RawGetAt(i), ""));
    return out;
  }

  // The image files of the sprites of a sprite-set file, by sprite name.
  static void ReadSprites(const std::string& file, std::vector<std::pair<std::string, std::string>>* out) {
    EXPECT_TRUE(RunFile(file, [&](script::LuaState* state) {
      const LuaObject sprites = script::GetGlobal(state, "Sprites");
      for (int i = 1; i <= sprites.GetCount(); ++i) {
        const LuaObject entry = sprites.RawGetAt(i);
        out->emplace_back(script::GetString(entry, "Name", ""), script::GetString(entry, "ImageFile", ""));
      }
    })) << file;
  }

  static std::vector<std::pair<std::string, std::string>> AllSprites() {
    std::vector<std::pair<std::string, std::string>> sprites;
    ReadSprites("distro/sprites.lua", &sprites);
    ReadSprites("ui_img/loadingsprites.lua", &sprites);
    EXPECT_TRUE(RunFile("infos/spritelist.lua", [&](script::LuaState* state) {
      for (const char* list : {"Sprites", "SpritesCE"}) {
        for (const std::string& file : Strings(script::GetGlobal(state, list))) ReadSprites(file, &sprites);
      }
    }));
    return sprites;
  }

  // An image name of the data: a sprite of a loaded sprite set, or an image file.
  static void ExpectImage(const std::string& name, const std::string& where) {
    for (const auto& sprite : AllSprites()) {
      if (strcasecmp(sprite.first.c_str(), name.c_str()) == 0) return;
    }
    EXPECT_TRUE(vfs::VFS::Instance().FileExists(name)) << where << " names the missing image " << name;
  }

  static TempDir* folder_;
  static bool made_;
  static std::string* madeError_;
  std::unique_ptr<ScopedWorkingFolder> working_;
};

TempDir* SampleContentTest::folder_ = nullptr;
bool SampleContentTest::made_ = false;
std::string* SampleContentTest::madeError_ = nullptr;

// Visits every widget record of a panel table, with its parent's record (nil for the root).
void VisitWidgets(const LuaObject& widget, const std::function<void(const LuaObject&)>& visit) {
  visit(widget);
  const LuaObject children = script::GetField(widget, "Children");
  for (int i = 1; i <= children.GetCount(); ++i) VisitWidgets(children.RawGetAt(i), visit);
}

// Decodes an image file of the game folder; width 0 when it does not decode.
struct Decoded {
  int width = 0;
  int height = 0;
  float darkest = 1.0f;
  float brightest = 0.0f;
};
Decoded DecodeImage(const std::string& name) {
  Decoded decoded;
  vfs::FileData file;
  D3DXIMAGE_INFO info;
  if (!vfs::VFS::Instance().ReadFile(name, file) ||
      D3DXGetImageInfoFromFileInMemory(file.data, file.size, &info) != D3D_OK) {
    return decoded;
  }
  int width = 0, height = 0, components = 0;
  stbi_uc* pixels = stbi_load_from_memory(file.data, static_cast<int>(file.size), &width, &height, &components, 4);
  if (!pixels) return decoded;
  EXPECT_EQ(info.Width, static_cast<uint32_t>(width)) << name;
  EXPECT_EQ(info.Height, static_cast<uint32_t>(height)) << name;
  decoded.width = width;
  decoded.height = height;
  for (int i = 0; i < width * height; ++i) {
    const stbi_uc* p = pixels + 4 * i;
    const float luma = (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f * p[3] / 255.0f;
    decoded.darkest = std::min(decoded.darkest, luma);
    decoded.brightest = std::max(decoded.brightest, luma);
  }
  stbi_image_free(pixels);
  return decoded;
}

TEST_F(SampleContentTest, StartUpFilesAreInTheArchiveAndTheEditableOnesBesideIt) {
  for (const char* file : kStartUpFiles) EXPECT_TRUE(InArchive(file)) << file;
  for (const ExpectedPanel& panel : Panels()) EXPECT_TRUE(InArchive(panel.file)) << panel.file;
  // Read from disk: an archived copy would shadow the player's edits and the language list.
  for (const char* file : {"config.ini", "localization/english.bin"}) {
    EXPECT_TRUE(IsRegularDiskFile(file)) << file;
    EXPECT_FALSE(InArchive(file)) << file;
  }
  EXPECT_FALSE(InArchive("localization/english.txt"));
}

TEST_F(SampleContentTest, TheCollectorsEditionsFilesAreInItsOwnArchiveOnly) {
  for (const char* file : {"infos/guide_entries.lua", "ui/guide_toc.ui"}) {
    EXPECT_TRUE(InArchive(file, 1)) << file;
    EXPECT_FALSE(InArchive(file, 0)) << file;
  }
  EXPECT_FALSE(InArchive("infos/room.lua", 1));
}

// The entries of an extras' table: each record's texts by key.
std::vector<std::map<std::string, std::string>> ExtrasRecords(const std::string& file, const char* table,
                                                              const std::vector<const char*>& keys) {
  std::vector<std::map<std::string, std::string>> records;
  script::LuaState* state = script::CreateState(false);
  EXPECT_TRUE(state && script::DoFile(state, file)) << file;
  const LuaObject entries = state ? script::GetGlobal(state, table) : LuaObject();
  for (int i = 1; i <= entries.GetCount(); ++i) {
    std::map<std::string, std::string> record;
    for (const char* key : keys) record[key] = script::GetString(entries.RawGetAt(i), key, "");
    records.push_back(record);
  }
  if (state) script::DestroyState(state);
  return records;
}

// The names of a data table's records.
std::set<std::string> RecordNames(const std::string& file, const char* table) {
  std::set<std::string> names;
  for (const auto& record : ExtrasRecords(file, table, {"Name"})) names.insert(record.at("Name"));
  return names;
}

TEST_F(SampleContentTest, TheExtrasTablesNameTheirPicturesMusicStoriesAndGames) {
  const auto tracks = ExtrasRecords("infos/soundtrack.lua", "Soundtrack", {"Name", "Title", "ImageOff", "ImageOn"});
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_EQ(tracks[0].at("Name"), "theme_main");
  for (const auto& track : tracks) {
    EXPECT_TRUE(IsRegularDiskFile(Game() + "/music/" + track.at("Name") + ".ogg")) << track.at("Name");
    for (const char* key : {"ImageOff", "ImageOn"}) ExpectImage(track.at(key), "soundtrack " + track.at("Name"));
    EXPECT_NE(L"", lang::StrMan::Instance().GetText(track.at("Title"), L"")) << track.at("Title");
  }
  const auto wallpapers =
      ExtrasRecords("infos/wallpapers.lua", "Wallpapers", {"Name", "Icon4x3", "Icon16x9", "Image4x3", "Image16x9"});
  ASSERT_EQ(wallpapers.size(), 2u);
  for (const auto& wallpaper : wallpapers) {
    for (const char* key : {"Icon4x3", "Icon16x9"}) ExpectImage(wallpaper.at(key), "wallpaper " + wallpaper.at("Name"));
    // The desktop's tool is handed a file of the game folder.
    for (const char* key : {"Image4x3", "Image16x9"}) {
      EXPECT_TRUE(IsRegularDiskFile(Game() + "/" + wallpaper.at(key))) << wallpaper.at(key);
      EXPECT_FALSE(InArchive(wallpaper.at(key))) << wallpaper.at(key);
    }
  }
  const auto sketches =
      ExtrasRecords("infos/conceptart.lua", "ConceptArt", {"Name", "IconOff", "IconOn", "ImageOff", "ImageOn"});
  EXPECT_EQ(sketches.size(), 3u);
  for (const auto& sketch : sketches) {
    for (const char* key : {"IconOff", "IconOn", "ImageOff", "ImageOn"}) ExpectImage(sketch.at(key), sketch.at("Name"));
  }
  // Each story and game exists under its name, each replay room too.
  std::set<std::string> stories = RecordNames("infos/cutscene.lua", "Storyboard");
  for (const std::string& video : RecordNames("infos/video_storyboard.lua", "VideoStoryboard")) stories.insert(video + "[video]");
  const auto replayed = ExtrasRecords("infos/cutscene_list.lua", "CutsceneList", {"Name", "Title", "Image", "ImageOn"});
  EXPECT_EQ(replayed.size(), 3u);
  const auto games = ExtrasRecords("infos/minigame_replay.lua", "MinigameReplay", {"Name", "Title", "Image", "ImageOn", "Room"});
  const std::set<std::string> minigames = RecordNames("infos/minigames.lua", "Minigames");
  std::set<std::string> replayable;
  for (const auto& game : games) replayable.insert(game.at("Name"));
  EXPECT_EQ(replayable, minigames) << "every mini-game of the sample is replayed once solved";
  EXPECT_EQ(games.size(), minigames.size());
  const std::set<std::string> rooms = RecordNames("infos/room.lua", "Room");
  for (const auto& entry : replayed) EXPECT_EQ(stories.count(entry.at("Name")), 1u) << entry.at("Name");
  for (const auto& game : games) {
    EXPECT_EQ(minigames.count(game.at("Name")), 1u) << game.at("Name");
    EXPECT_EQ(rooms.count(game.at("Room")), 1u) << game.at("Room");
  }
  for (const auto* list : {&replayed, &games}) {
    for (const auto& entry : *list) {
      for (const char* key : {"Image", "ImageOn"}) ExpectImage(entry.at(key), entry.at("Name"));
      EXPECT_NE(L"", lang::StrMan::Instance().GetText(entry.at("Title"), L"")) << entry.at("Title");
    }
  }
  for (const char* file : {"infos/soundtrack.lua", "infos/cutscene_list.lua", "ui/bonus_ce.ui", "bonus/btn_play.png"}) {
    EXPECT_TRUE(InArchive(file, 1) && !InArchive(file, 0)) << file << " is the collector's edition's";
  }
  for (const char* sprite : {"btn_play", "btn_stop"}) ExpectImage(sprite, "the soundtrack's pause button");
}

TEST_F(SampleContentTest, EveryScriptAndPanelRunsAsLua) {
  std::vector<std::string> files;
  vfs::VFS::Instance().GetArchives().front()->FindFiles(files, "/", "lua,ui");
  EXPECT_GE(files.size(), std::size(kStartUpFiles));
  LogCapture log;
  for (const std::string& file : files) EXPECT_TRUE(RunFile(file, nullptr, file == "scripts/console.lua")) << file;
  EXPECT_TRUE(RunFile("config.ini", [](script::LuaState* state) {
    EXPECT_EQ("kestrix", script::GetString(script::GetGlobal(state, "Config"), "SaveFile", ""));
  }));
  EXPECT_EQ(0, log.Count("[MSG_ERROR]"));
  EXPECT_EQ(0, log.Count("[MSG_SCRIPT]"));
}

TEST_F(SampleContentTest, ConsoleScriptDefinesTheStartUpCalls) {
  EXPECT_TRUE(RunFile("scripts/console.lua", [](script::LuaState* state) {
    for (const char* function : {"OnStartUp", "SetupLanguage", "ReloadGame"}) {
      EXPECT_TRUE(script::GetGlobal(state, function).IsFunction()) << function;
    }
    EXPECT_TRUE(state->DoString("OnStartUp() SetupLanguage('english') ReloadGame()"));
    EXPECT_EQ("english", script::ToString(script::GetGlobal(state, "CurrentLanguage"), ""));
    EXPECT_GT(script::GetGlobalFloat(state, "Console", "BackgroundHeight", 0.0f), 0.0f);
  }, true));
}

// The names of the fonts fonts.lua makes for English.
std::set<std::string> FontNames(script::LuaState* state) {
  std::set<std::string> names;
  const LuaObject english = script::GetField(script::GetGlobal(state, "FONTS"), "english");
  for (int i = 1; i <= english.GetCount(); ++i) names.insert(script::GetString(english.RawGetAt(i), "Name", ""));
  return names;
}

TEST_F(SampleContentTest, PanelsHaveTheirNamesWidgetsAndKeys) {
  std::set<std::string> fonts;
  ASSERT_TRUE(RunFile("fonts/fonts.lua", [&](script::LuaState* state) { fonts = FontNames(state); }));
  for (const ExpectedPanel& expected : Panels()) {
    SCOPED_TRACE(expected.file);
    std::set<std::string> names;
    EXPECT_TRUE(RunFile(expected.file, [&](script::LuaState* state) {
      const LuaObject panel = script::GetGlobal(state, "Panel");
      ASSERT_TRUE(panel.IsTable());
      EXPECT_EQ(expected.root, script::GetString(panel, "Name", ""));
      VisitWidgets(panel, [&](const LuaObject& widget) {
        const std::string name = script::GetString(widget, "Name", "");
        EXPECT_FALSE(name.empty());
        names.insert(ToLower(name));
        EXPECT_EQ(1u, kWidgetKinds.count(ToLower(script::GetString(widget, "Type", "widget")))) << name;
        for (const char* key : {"Pos", "Size"}) {
          const LuaObject value = script::GetField(widget, key);
          EXPECT_TRUE(value.IsTable() && value.GetCount() == 2 && value.RawGetAt(1).IsNumber() &&
                      value.RawGetAt(2).IsNumber())
              << name << "." << key;
        }
        for (const char* key : kImageKeys) {
          const std::string image = script::GetString(widget, key, "");
          if (!image.empty()) ExpectImage(image, std::string(expected.file) + " " + name);
        }
        const std::string font = script::GetString(widget, "Font", "SmallFont");
        EXPECT_EQ(1u, fonts.count(font)) << name << " uses the unknown font " << font;
        const LuaObject text = script::GetField(widget, "Text");
        EXPECT_TRUE(text.IsNil() || text.IsString()) << name;
        const std::string key = script::ToString(text, "");
        if (!key.empty() && script::GetBool(widget, "Localize", true)) {
          EXPECT_NE(L"", lang::StrMan::Instance().GetText(key, L"")) << name << " shows the unknown text " << key;
        }
      });
    })) << expected.file;
    for (const char* widget : expected.widgets) EXPECT_EQ(1u, names.count(ToLower(widget))) << widget;
  }
}

TEST_F(SampleContentTest, EveryPanelLoadsThroughTheUIManager) {
  ui::UIManager& manager = ui::UIManager::Instance();
  manager.Reset();
  LogCapture log;
  for (const ExpectedPanel& expected : Panels()) {
    SCOPED_TRACE(expected.file);
    ui::UIWidget* panel = manager.LoadPanel(expected.file);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(expected.root, panel->GetName());
    EXPECT_EQ(panel, manager.FindPanel(expected.root));
    for (const char* widget : expected.widgets) EXPECT_NE(nullptr, panel->FindWidget(widget)) << widget;
  }
  EXPECT_EQ(Panels().size(), manager.GetPanels().size());
  EXPECT_EQ(0, log.Count("Unable to load UI panel"));
  EXPECT_EQ(0, log.Count("Unable to create child!"));
  manager.Reset();
}

// A data table's records by "Name" (lower case), each with the value of its field `key`.
std::map<std::string, std::string> NamedRecords(const std::string& file, const char* table, const char* key) {
  std::map<std::string, std::string> records;
  script::LuaState* state = script::CreateState(false);
  EXPECT_TRUE(state && script::DoFile(state, file)) << file;
  const LuaObject array = state ? script::GetGlobal(state, table) : LuaObject();
  for (int i = 1; array.IsTable() && i <= array.GetCount(); ++i) {
    const LuaObject record = array.RawGetAt(i);
    records[ToLower(script::GetString(record, "Name", ""))] = script::GetString(record, key, "");
  }
  script::DestroyState(state);
  return records;
}

bool IsKnownText(const std::string& key) { return !lang::StrMan::Instance().GetText(key, L"").empty(); }

// Every page of the guide shows in one of its layouts, in one of its chapters, in words of the
// string table, and leads where its links say: a page link to a page, a picture link to a picture
// of a set. Where the game opens the guide, a page names the game's chapter and the checkpoint it
// helps to reach, or the rooms and mini-games it helps in.
TEST_F(SampleContentTest, TheGuidesPagesNameKnownChaptersLayoutsAndPages) {
  LogCapture log;
  const guide::GuideEntryData entries;
  const guide::GuideChapterData chapters;
  const guide::GuideImageData pictures;
  const std::map<std::string, std::string> gameChapters = NamedRecords("infos/chapters.lua", "Chapters", "Name");
  const std::map<std::string, std::string> checkpoints = NamedRecords("infos/checkpoints.lua", "Checkpoints", "Group");
  const std::map<std::string, std::string> rooms = NamedRecords("infos/room.lua", "Room", "Name");
  const std::map<std::string, std::string> minigames = NamedRecords("infos/minigames.lua", "Minigames", "Name");
  ASSERT_FALSE(entries.GetEntries().empty());
  ASSERT_FALSE(checkpoints.empty());
  for (const guide::GuideEntry* entry : entries.GetEntries()) {
    SCOPED_TRACE(entry->name);
    EXPECT_NE(chapters.Find(entry->chapter), nullptr) << entry->chapter;
    const std::string layout = "ui/" + entry->layout + ".ui";
    EXPECT_TRUE(std::any_of(Panels().begin(), Panels().end(),
                            [&layout](const ExpectedPanel& panel) { return layout == panel.file; }))
        << layout;
    for (const std::string& key : {entry->title, entry->caption}) {
      if (!key.empty()) {
        EXPECT_TRUE(IsKnownText(key)) << key;
      }
    }
    EXPECT_FALSE(entry->bodyItems.empty());
    for (const guide::GuideBodyItem& item : entry->bodyItems) {
      EXPECT_TRUE(IsKnownText(item.text)) << item.text;
      if (item.linkKind == "page") {
        EXPECT_NE(entries.Find(item.linkTarget), nullptr) << item.linkTarget;
      } else if (item.linkKind == "set") {
        const auto [set, picture] = SplitBrackets(item.linkTarget, '[', ']');
        const guide::GuideImageSet* found = pictures.FindSet(set);
        ASSERT_NE(found, nullptr) << item.linkTarget;
        EXPECT_GE(found->IndexOfName(picture, -1), 0) << item.linkTarget;
      } else {
        EXPECT_TRUE(item.linkKind.empty()) << item.linkKind;
      }
    }
    if (!entry->thumbnails.empty()) {
      EXPECT_NE(pictures.FindSet(entry->thumbnails), nullptr) << entry->thumbnails;
    }
    if (gameChapters.count(ToLower(entry->locationInfo))) {
      // The checkpoint it leads to; the guide looks it up in the chapter's checkpoints.
      const auto checkpoint = checkpoints.find(ToLower(entry->locationData));
      ASSERT_NE(checkpoint, checkpoints.end()) << entry->locationData;
    } else {
      for (const std::string& name : Tokenize(entry->locationInfo, ",;|", true)) {
        EXPECT_TRUE(rooms.count(ToLower(name)) || minigames.count(ToLower(name))) << name;
      }
    }
  }
  for (const guide::GuideChapter* chapter : chapters.GetChapters()) {
    EXPECT_NE(entries.GetFirstOfChapter(chapter->name), nullptr) << chapter->name;
    EXPECT_TRUE(IsKnownText(chapter->name)) << chapter->name;
  }
  EXPECT_EQ(0, log.Count(MSG_WARNING, "Invalid guide entry data"));
}

// Whatever step the player is at, the bar's guide button finds its page: every checkpoint the
// game must reach, but the first (reached as the game begins), is the one a page leads to, and
// that page names one of the game's chapters (the one current while the step lies ahead).
TEST_F(SampleContentTest, EveryStepOfTheGameHasItsGuidePage) {
  const guide::GuideEntryData entries;
  const std::map<std::string, std::string> chapters = NamedRecords("infos/chapters.lua", "Chapters", "Name");
  std::vector<std::string> steps;  // in the game's order
  EXPECT_TRUE(RunFile("infos/checkpoints.lua", [&](script::LuaState* state) {
    const LuaObject checkpoints = script::GetGlobal(state, "Checkpoints");
    for (int i = 1; i <= checkpoints.GetCount(); ++i) {
      const LuaObject record = checkpoints.RawGetAt(i);
      if (script::GetBool(record, "IsOptional", false)) continue;
      steps.push_back(script::GetString(record, "Name", ""));
    }
  }));
  ASSERT_GT(steps.size(), 1u);
  for (size_t i = 1; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i]);
    const std::vector<guide::GuideEntry*> all = entries.GetEntries();
    const auto page = std::find_if(all.begin(), all.end(), [&](const guide::GuideEntry* entry) {
      return strcasecmp(entry->locationData.c_str(), steps[i].c_str()) == 0;
    });
    ASSERT_NE(page, all.end()) << "no page leads to it";
    EXPECT_EQ(chapters.count(ToLower((*page)->locationInfo)), 1u) << (*page)->locationInfo;
  }
}

// Every picture the guide names is drawn, decodes at the guide's size and shows more than one
// colour; the pop-up titles a picture by its file name and captions it, both string keys. A page's
// set fits its strip of five thumbnails.
TEST_F(SampleContentTest, TheGuidesPicturesAreDrawnAndNamedInTheStringTable) {
  const guide::GuideEntryData entries;
  const guide::GuideChapterData chapters;
  const guide::GuideImageData pictures;
  std::set<std::string> named;
  for (const guide::GuideEntry* entry : entries.GetEntries()) {
    if (!entry->image.empty()) named.insert(entry->image);
    if (const guide::GuideImageSet* set = pictures.FindSet(entry->thumbnails)) {
      EXPECT_LE(set->pictures.size(), 5u) << entry->thumbnails;
    }
  }
  for (const guide::GuideChapter* chapter : chapters.GetChapters()) named.insert(chapter->image);
  ASSERT_FALSE(pictures.Records().IsEmpty());
  for (const auto& [hash, picture] : pictures.Records()) {
    named.insert(picture->image);
    EXPECT_TRUE(IsKnownText(picture->image)) << picture->image;
    EXPECT_TRUE(IsKnownText(picture->caption)) << picture->caption;
  }
  for (const std::string& name : named) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(InArchive(name, 1));
    const Decoded decoded = DecodeImage(name);
    EXPECT_EQ(sample::kGuidePictureWidth, decoded.width);
    EXPECT_EQ(sample::kGuidePictureHeight, decoded.height);
    EXPECT_GT(decoded.brightest - decoded.darkest, 0.2f) << "nearly one colour";
  }
}

TEST_F(SampleContentTest, TheEngineTextKeysAreInTheStringTable) {
  const lang::StrMan& strings = lang::StrMan::Instance();
  for (const char* key : {"GAME_TITLE", "OK_TXT", "YES_TXT", "NO_TXT", "QUIT_YES_NO", "RESOLUTION_TOO_SMALL",
                          "RESOLUTION_TOO_SMALL_TXT", "PORTRAIT_MODE_IS_NOT_SUPPORTED_TXT", "NO_SOUND_DETECTED_TXT",
                          "UNKNOWN_APPWARNING_ERROR", "CONFIRM_DELETE_PROFILE", "TOO_MANY_PROFILES",
                          "DEFAULT_NAME", "DEFAULT_LOC", "GAME_OVER_TXT", "FINISH_MAIN_GAME_FIRST"}) {
    EXPECT_NE(L"", strings.GetText(key, L"")) << key;
  }
  EXPECT_NE(std::wstring::npos, strings.GetText("TOO_MANY_PROFILES_TXT", L"").find(L"%PARAM%"));
}

// Every widget below the panel, depth first.
void CollectWidgets(ui::UIWidget* widget, std::vector<ui::UIWidget*>* out) {
  out->push_back(widget);
  std::vector<ui::UIWidget*> children;
  widget->GetChildren(children);
  for (ui::UIWidget* child : children) CollectWidgets(child, out);
}

bool IsWordCharacter(wchar_t c) { return lang::IsLetter(c) || lang::IsDigit(c); }

// What is wrong with the widget's text as its font lays it out in the widget on the current
// screen; empty when it fits.
std::string TextFault(const ui::UITextBox& box) {
  const std::wstring& text = box.GetText();
  Font* font = box.GetFont();
  if (!font) return "has no font";
  const Vec2 inner = box.GetInnerSize();
  // The width the text is drawn in, as a draw lays it out.
  const float width = std::trunc(static_cast<float>(g_screen.width) * inner.x);
  Font::GlyphTable glyphs;
  Font::LineTable lines;
  int lineCount = 0;
  int charCount = 0;
  font->SetScale(box.GetFontScale());
  font->BreakLines(text, width, glyphs, lines, &lineCount, &charCount);
  font->SetScale(1.0f);
  if (lineCount == 0) return "has a character wider than the widget";
  const float lineHeight = static_cast<float>(font->GetPixelHeight() + font->GetLineSpacing()) * box.GetFontScale();
  const int held = static_cast<int>(static_cast<float>(g_screen.height) * inner.y / lineHeight);
  std::string fault;
  if (lineCount > held) {
    fault = "needs " + std::to_string(lineCount) + " lines where " + std::to_string(held) + " fit; ";
  }
  for (int i = 0; i + 1 < lineCount; ++i) {
    const int end = lines[i].end;
    if (end > 0 && end < static_cast<int>(text.size()) && IsWordCharacter(text[end - 1]) &&
        IsWordCharacter(text[end])) {
      fault += "breaks inside a word after \"" + WideToUtf8(text.substr(lines[i].start, end - lines[i].start)) + "\"";
    }
  }
  return fault;
}

TEST_F(SampleContentTest, EveryTextFitsItsWidgetInItsOwnFontAtBothScreenSizes) {
  const FreetypeFontScope fontScope;
  for (const auto& screen : {std::pair<int, int>{1366, 768}, std::pair<int, int>{1280, 720}}) {
    SCOPED_TRACE(std::to_string(screen.first) + " x " + std::to_string(screen.second));
    RecordingGraphics graphics(screen.first, screen.second);
    graphics.SetFreetypeFontMaker(&FakeFreetypeFont::Make);
    // The fonts as the game makes them for English.
    gamescript::LoadFontData("fonts/fonts.lua", "english");
    ASSERT_NE(nullptr, FontManager::Instance().GetFont("ButtonFont"));
    ui::UIManager& manager = ui::UIManager::Instance();
    manager.Reset();
    int checked = 0;
    for (const ExpectedPanel& expected : Panels()) {
      ui::UIWidget* panel = manager.LoadPanel(expected.file);
      ASSERT_NE(nullptr, panel) << expected.file;
      std::vector<ui::UIWidget*> widgets;
      CollectWidgets(panel, &widgets);
      for (ui::UIWidget* widget : widgets) {
        const ui::UITextBox& box = widget->GetTextBox();
        if (box.GetText().empty()) continue;
        ++checked;
        EXPECT_EQ("", TextFault(box)) << expected.file << " " << widget->GetName() << " \""
                                      << WideToUtf8(box.GetText()) << "\" in " << box.GetFontName();
      }
    }
    EXPECT_GT(checked, 20);
    manager.Reset();
    FontManager::Instance().Shutdown();
  }
}

// Each mini-game of the sample tells its own rules by the bar's (i) button, and the difficulty box
// says what each difficulty does: the texts are in the string table and fit their boxes in their
// fonts at both screen sizes.
TEST_F(SampleContentTest, EveryMiniGamesInstructionsAndEachDifficultysTextFitTheirBoxes) {
  const FreetypeFontScope fontScope;
  const std::set<std::string> minigames = RecordNames("infos/minigames.lua", "Minigames");
  ASSERT_GE(minigames.size(), 13u);
  const lang::StrMan& strings = lang::StrMan::Instance();
  const std::wstring general = strings.GetText("no_specific_help_txt", L"");
  const struct {
    const char* panel;
    const char* box;
    std::vector<std::string> keys;
  } boxes[] = {
      {"ui/game_screen.ui", "instructions_txt", [&minigames] {
         std::vector<std::string> keys;
         for (const std::string& game : minigames) keys.push_back(game + "_help");
         return keys;
       }()},
      {"ui/difficulty.ui", "desc_txt", {"DIFF_EASY_DESC", "DIFF_NORMAL_DESC", "DIFF_HARD_DESC"}},
  };
  for (const auto& screen : {std::pair<int, int>{1366, 768}, std::pair<int, int>{1280, 720}}) {
    SCOPED_TRACE(std::to_string(screen.first) + " x " + std::to_string(screen.second));
    RecordingGraphics graphics(screen.first, screen.second);
    graphics.SetFreetypeFontMaker(&FakeFreetypeFont::Make);
    gamescript::LoadFontData("fonts/fonts.lua", "english");
    ui::UIManager& manager = ui::UIManager::Instance();
    manager.Reset();
    for (const auto& shown : boxes) {
      ui::UIWidget* panel = manager.LoadPanel(shown.panel);
      ASSERT_NE(nullptr, panel) << shown.panel;
      ui::UIWidget* box = panel->FindWidget(shown.box);
      ASSERT_NE(nullptr, box) << shown.box;
      for (const std::string& key : shown.keys) {
        const std::wstring text = strings.GetText(key, L"");
        ASSERT_NE(L"", text) << key << " is in the string table";
        EXPECT_NE(general, text) << key;
        box->SetTextW(text);
        EXPECT_EQ("", TextFault(box->GetTextBox())) << key << " \"" << WideToUtf8(text) << "\"";
      }
    }
    manager.Reset();
    FontManager::Instance().Shutdown();
  }
}

// The tutorial's steps show their texts in the engine's boxes: the starter's question in the
// yes/no box, each prompt's title (its step's name) and text in the prompt box. Each is a key of
// the string table and its English text fits its box in the box's font at both screen sizes.
TEST_F(SampleContentTest, TheTutorialsTextsAreKnownAndFitTheirBoxes) {
  struct Shown {
    std::string file, widget, key;
  };
  std::vector<Shown> shown;
  EXPECT_TRUE(RunFile("infos/tutorial.lua", [&](script::LuaState* state) {
    const LuaObject steps = script::GetGlobal(state, "Tutorial");
    ASSERT_TRUE(steps.IsTable());
    for (int i = 1; i <= steps.GetCount(); ++i) {
      const LuaObject step = steps.RawGetAt(i);
      const std::string type = script::GetString(step, "Type", "");
      const std::string message = script::GetString(step, "Message", "");
      if (type == "starter") shown.push_back({"ui/yesno.ui", "YesNoText", message});
      if (type == "prompt") {
        shown.push_back({"ui/prompt.ui", "namebox", script::GetString(step, "Name", "")});
        shown.push_back({"ui/prompt.ui", "messagebox", message});
      }
    }
  }));
  ASSERT_GE(shown.size(), 7u) << "the question and three prompts";
  EXPECT_EQ(shown.front().key, "TUTORIAL_START_TXT") << "the first step asks the question";
  const lang::StrMan& strings = lang::StrMan::Instance();
  const FreetypeFontScope fontScope;
  for (const auto& screen : {std::pair<int, int>{1366, 768}, std::pair<int, int>{1280, 720}}) {
    SCOPED_TRACE(std::to_string(screen.first) + " x " + std::to_string(screen.second));
    RecordingGraphics graphics(screen.first, screen.second);
    graphics.SetFreetypeFontMaker(&FakeFreetypeFont::Make);
    gamescript::LoadFontData("fonts/fonts.lua", "english");
    ui::UIManager& manager = ui::UIManager::Instance();
    manager.Reset();
    for (const Shown& text : shown) {
      SCOPED_TRACE(text.key);
      const std::wstring english = strings.GetText(text.key, L"");
      ASSERT_NE(L"", english) << "a key of the string table";
      ui::UIWidget* panel = manager.LoadPanel(text.file);
      ASSERT_NE(nullptr, panel) << text.file;
      ui::UIWidget* widget = panel->FindWidget(text.widget);
      ASSERT_NE(nullptr, widget) << text.widget;
      widget->SetTextW(english);
      EXPECT_EQ("", TextFault(widget->GetTextBox())) << text.file << " " << text.widget;
    }
    manager.Reset();
    FontManager::Instance().Shutdown();
  }
}

// The colour wheel's pictures match what the picker reads from them: hue 0 (red) straight above
// the wheel's centre and a quarter turn clockwise to its right, nothing at the centre; the
// square's overlay white at the top, black at the bottom and clear at the middle of its right
// edge (the hue itself); the alpha bar clear at its top and solid at its bottom.
TEST_F(SampleContentTest, TheColourWheelsPicturesMatchThePicksOfThePicker) {
  struct Pixel {
    const char* file;
    int x, y;
    int red, green, blue, alpha;
  };
  const Pixel pixels[] = {
      {"framework/color_wheel.png", 97, 10, 255, 0, 0, 255},     {"framework/color_wheel.png", 184, 97, 128, 255, 0, 255},
      {"framework/color_wheel.png", 97, 97, -1, -1, -1, 0},      {"framework/color_mask.png", 50, 0, 255, 255, 255, 255},
      {"framework/color_mask.png", 50, 100, 0, 0, 0, 255},       {"framework/color_mask.png", 100, 50, -1, -1, -1, 0},
      {"framework/alpha_mask.png", 16, 0, -1, -1, -1, 0},     {"framework/alpha_mask.png", 16, 194, 255, 255, 255, 255},
  };
  for (const Pixel& p : pixels) {
    SCOPED_TRACE(std::string(p.file) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
    vfs::FileData file;
    ASSERT_TRUE(vfs::VFS::Instance().ReadFile(p.file, file));
    int width = 0, height = 0, components = 0;
    stbi_uc* image = stbi_load_from_memory(file.data, static_cast<int>(file.size), &width, &height, &components, 4);
    ASSERT_NE(image, nullptr);
    const stbi_uc* at = image + 4 * (p.y * width + p.x);
    const int expected[4] = {p.red, p.green, p.blue, p.alpha};
    for (int channel = 0; channel < 4; ++channel) {
      if (expected[channel] >= 0) {
        EXPECT_NEAR(at[channel], expected[channel], 8) << "channel " << channel;
      }
    }
    stbi_image_free(image);
  }
}

// The layout editor's level list: the sample's own panel and the framework's fall-back both name
// the three widgets it binds, the list scrolls with the slider, and every picture they or the
// list built in code name is drawn.
TEST_F(SampleContentTest, TheLevelListPanelsAndTheirPicturesArePresent) {
  for (const char* file : {"ui/levellist.ui", "framework/levellist.ui"}) {
    SCOPED_TRACE(file);
    std::set<std::string> names;
    EXPECT_TRUE(RunFile(file, [&](script::LuaState* state) {
      const LuaObject panel = script::GetGlobal(state, "Panel");
      ASSERT_TRUE(panel.IsTable());
      EXPECT_EQ("levellist", script::GetString(panel, "Name", ""));
      VisitWidgets(panel, [&](const LuaObject& widget) {
        const std::string name = script::GetString(widget, "Name", "");
        names.insert(name);
        if (name == "list") {
          EXPECT_EQ("vslider", script::GetString(widget, "VertScrollBar", ""));
        }
        for (const char* key : kImageKeys) {
          const std::string image = script::GetString(widget, key, "");
          if (!image.empty()) ExpectImage(image, std::string(file) + " " + name);
        }
      });
    }));
    EXPECT_EQ(names, (std::set<std::string>{"levellist", "filter", "list", "vslider"}));
  }
  for (const char* picture : {"framework/blue.png", "framework/dark.png", "framework/button_off.png",
                              "framework/slider_button.png", "framework/alpha_mask.png"}) {
    EXPECT_GT(DecodeImage(picture).width, 0) << picture;
  }
}

TEST_F(SampleContentTest, NamedImagesDecodeAtTheirSizes) {
  for (const auto& sprite : AllSprites()) {
    SCOPED_TRACE(sprite.first);
    EXPECT_GT(DecodeImage(sprite.second).width, 0) << sprite.second;
  }
  for (const char* background : {"ui_img/menu_bg.png", "ui_img/loading_bg.png"}) {
    const Decoded decoded = DecodeImage(background);
    EXPECT_EQ(kScreenWidth, decoded.width) << background;
    EXPECT_EQ(kScreenHeight, decoded.height) << background;
    EXPECT_GT(decoded.brightest - decoded.darkest, 0.3f) << background << " is nearly one colour";
  }
  // The loading spinner's strip holds its eight square frames side by side.
  const Decoded spinner = DecodeImage("ui_img/loading_spinner.png");
  EXPECT_EQ(8 * spinner.height, spinner.width);
  // A popup's frame image has the popup's own size, so its border is not stretched.
  for (const ExpectedPanel& expected : Panels()) {
    RunFile(expected.file, [&](script::LuaState* state) {
      const LuaObject panel = script::GetGlobal(state, "Panel");
      const std::string frame = script::GetString(panel, "MouseOff", "");
      if (frame.find("panel_") == std::string::npos) return;
      const Vec2 size = script::GetVec2(panel, "Size", Vec2(0, 0));
      const Decoded decoded = DecodeImage(frame);
      EXPECT_EQ(std::lround(size.x * kScreenWidth), decoded.width) << expected.file;
      EXPECT_EQ(std::lround(size.y * kScreenHeight), decoded.height) << expected.file;
    });
  }
}

TEST_F(SampleContentTest, BootPagesCursorsAndFontsAreThere) {
  EXPECT_TRUE(RunFile("distro/distro.lua", [](script::LuaState* state) {
    const LuaObject pages = script::GetGlobal(state, "Pages");
    ASSERT_GE(pages.GetCount(), 2);
    for (int i = 1; i <= pages.GetCount(); ++i) {
      const LuaObject page = pages.RawGetAt(i);
      const std::string image = script::GetString(page, "Image", "");
      if (script::GetString(page, "Type", "sprite") == "theora") {
        EXPECT_TRUE(IsRegularDiskFile(image)) << image;  // videos stream from disk
      } else {
        ExpectImage(image, "distro/distro.lua");
      }
    }
  }));
  EXPECT_TRUE(RunFile("cursors/cursors.lua", [](script::LuaState* state) {
    const LuaObject cursors = script::GetGlobal(state, "Cursors");
    ASSERT_GE(cursors.GetCount(), 1);
    for (int i = 1; i <= cursors.GetCount(); ++i) {
      const LuaObject cursor = cursors.RawGetAt(i);
      const std::string name = script::GetString(cursor, "Name", "");
      SCOPED_TRACE(name);
      const std::string bytes = ReadFileBytes("cursors/" + name + ".cur");
      win32::CursorFile file;
      ASSERT_EQ(win32::CursorFileError::kNone,
                win32::ReadCursorFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &file));
      // The file's hot spot and the sprite form's offset point at the same pixel.
      EXPECT_EQ(script::GetInt(cursor, "OffsetX", -1), file.frames[0].hotX);
      EXPECT_EQ(script::GetInt(cursor, "OffsetY", -1), file.frames[0].hotY);
      const Decoded sprite = DecodeImage(script::GetString(cursor, "Image", ""));
      EXPECT_EQ(file.frames[0].width, sprite.width);
      EXPECT_EQ(file.frames[0].height, sprite.height);
    }
  }));
  EXPECT_TRUE(RunFile("fonts/fonts.lua", [](script::LuaState* state) {
    const LuaObject english = script::GetField(script::GetGlobal(state, "FONTS"), "english");
    const std::set<std::string> names = FontNames(state);
    for (int i = 1; i <= english.GetCount(); ++i) {
      const LuaObject font = english.RawGetAt(i);
      const std::string file = script::GetString(font, "File", script::GetString(font, "Face", ""));
      EXPECT_TRUE(IsRegularDiskFile("fonts/" + file + ".ttf")) << file;
    }
    // The default font, the widgets' default, the console's and the credits' fonts.
    for (const char* name : {"Default", "SmallFont", "verdana", "MediumFont", "BigFont"}) {
      EXPECT_EQ(1u, names.count(name)) << name;
    }
  }));
  EXPECT_TRUE(RunFile("scripts/credits.lua", [](script::LuaState* state) {
    EXPECT_GE(script::GetGlobal(state, "CREDITS").GetCount(), 10);
    const std::string music = script::GetString(script::GetGlobal(state, "AUDIO"), "Music", "");
    EXPECT_TRUE(IsRegularDiskFile("music/" + music + ".ogg")) << music;
  }));
  // The engine's own first font is made from the face "arial" before the font data loads.
  EXPECT_TRUE(IsRegularDiskFile("fonts/arial.ttf"));
}

// The length in seconds and the loudest sample of a sound file, decoded by the audio library.
std::pair<double, float> DecodeSound(const std::string& name, bool fromDisk) {
  vfs::FileData file;
  const bool read = fromDisk ? vfs::ReadDiskFile(name, file, 0) : vfs::VFS::Instance().ReadFile(name, file);
  if (!read) return {0.0, 0.0f};
  bass::DecodeError error;
  std::unique_ptr<bass::PcmSource> source = bass::OpenVorbis(bass::MakeMemorySource(file.data, file.size), &error);
  if (!source) return {0.0, 0.0f};
  std::vector<float> samples(4096 * source->Channels());
  float loudest = 0.0f;
  for (size_t got; (got = source->Read(samples.data(), 4096)) > 0;) {
    for (size_t i = 0; i < got * source->Channels(); ++i) loudest = std::max(loudest, std::fabs(samples[i]));
  }
  return {static_cast<double>(source->Length()) / source->Rate(), loudest};
}

// A clip of the game folder opens at that size.
void ExpectClipAtSize(const std::string& file, int width, int height) {
  theora::VideoManager manager(1);
  theora::VideoClip* clip = manager.CreateVideoClip(file);
  ASSERT_NE(nullptr, clip) << file << ": " << manager.GetOpenError();
  EXPECT_EQ(width, clip->GetWidth()) << file;
  EXPECT_EQ(height, clip->GetHeight()) << file;
  manager.DestroyVideoClip(clip);
}

// The records of a table file's global, in file order.
std::vector<LuaObject> Records(script::LuaState* state, const char* global) {
  std::vector<LuaObject> records;
  const LuaObject table = script::GetGlobal(state, global);
  for (int i = 1; i <= table.GetCount(); ++i) records.push_back(table.RawGetAt(i));
  return records;
}

TEST_F(SampleContentTest, TheRoomsLayersItemsStatesAndEffectsAreThere) {
  // The values of one key of a table file's records.
  const auto Names = [](const std::string& file, const char* global, const char* key) {
    std::set<std::string> names;
    EXPECT_TRUE(RunFile(file, [&](script::LuaState* state) {
      for (const LuaObject& record : Records(state, global)) names.insert(script::GetString(record, key, ""));
    })) << file;
    return names;
  };
  const std::set<std::string> items = Names("infos/items.lua", "Items", "Name");
  std::set<std::string> sprites;
  for (const auto& sprite : AllSprites()) sprites.insert(sprite.first);
  // Each room's file: its layers' pictures at the layers' sizes, each layer an item.
  int rooms = 0;
  for (const std::string& file : Names("infos/room.lua", "Room", "File")) {
    SCOPED_TRACE(file);
    ++rooms;
    const std::string folder = file.substr(0, file.find('/'));
    EXPECT_TRUE(RunFile(file, [&](script::LuaState* state) {
      const std::vector<LuaObject> layers = Records(state, "Layers");
      EXPECT_FALSE(layers.empty());
      for (const LuaObject& layer : layers) {
        const std::string descriptor = script::GetString(layer, "Name", "");
        const size_t open = descriptor.find('[');
        const std::string name = descriptor.substr(0, open);
        const std::string kind = open == std::string::npos ? std::string() : descriptor.substr(open);
        EXPECT_EQ(1u, items.count(name)) << name << " has no item record";
        // A text layer ("name[font:params]") draws words, not a picture; the water, a flock and
        // a book draw no picture of their own either.
        if (kind.rfind("[font:", 0) == 0 || kind.rfind("[waterfx:", 0) == 0 || kind.rfind("[animsprite:", 0) == 0 ||
            kind.rfind("[book:", 0) == 0) {
          continue;
        }
        // A stream layer plays the clip of its name from disk, at the layer's size.
        if (kind == "[stream]") {
          ExpectClipAtSize("video/" + name + ".ogv", script::GetInt(layer, "Width", 0),
                           script::GetInt(layer, "Height", 0));
          continue;
        }
        const std::string image = script::GetString(layer, "Image", "");
        // A character layer ("name[character:file]") plays the animation its image names, from
        // the file "character/<file>.lua".
        if (kind.rfind("[character:", 0) == 0) {
          EXPECT_TRUE(RunFile("character/" + kind.substr(11, kind.size() - 12) + ".lua", [&](script::LuaState* file) {
            EXPECT_TRUE(script::GetGlobal(file, image.c_str()).IsTable()) << name << " plays " << image;
          })) << name;
          continue;
        }
        // A cutscene layer plays the cutscene file of its name.
        if (kind == "[video]" || kind == "[PartCutscene]" || kind == "[SnowVFX]" || kind == "[cutscene]") {
          EXPECT_TRUE(RunFile("cutscenes/" + name + ".lua")) << name;
          continue;
        }
        // An effect layer's image names its data: a smoke or lightning file, or a record of the
        // soft bodies' or the eyes' table.
        if (kind == "[smoke]" || kind == "[lightning]") {
          EXPECT_TRUE(RunFile("effects/" + image + ".lua", [](script::LuaState*) {})) << name;
          continue;
        }
        // A lens ("name[zoom]") takes its frame and mask from its record of the zoom table.
        if (kind == "[zoom]") {
          EXPECT_EQ(1u, Names("infos/zoom.lua", "Zoom", "Name").count(name)) << name;
          continue;
        }
        if (kind == "[rope]" || kind == "[eyes]") {
          const bool rope = kind == "[rope]";
          EXPECT_EQ(1u, Names(rope ? "infos/softbodies.lua" : "infos/eyes.lua", rope ? "Softbodies" : "Eyes", "Name")
                            .count(image))
              << name;
          continue;
        }
        const Decoded picture = DecodeImage(folder + "/" + image);
        EXPECT_EQ(script::GetInt(layer, "Width", 0), picture.width) << name;
        EXPECT_EQ(script::GetInt(layer, "Height", 0), picture.height) << name;
      }
    }));
  }
  // The hall, the study, the tower, the map, the mini-games' cabinet and card table, the
  // puzzles' tapestry, pane and bead board, the strongbox, the chimes and the letter rack, and
  // the card game's baize, the tangram's tray, the signal board, the scale and the clockwork.
  EXPECT_EQ(rooms, 17);
  // What the items, states and combinations name exists.
  EXPECT_TRUE(RunFile("infos/items.lua", [&](script::LuaState* state) {
    for (const LuaObject& item : Records(state, "Items")) {
      const std::string name = script::GetString(item, "Name", "");
      const std::string yields = script::GetString(item, "AddInventory", "");
      if (!yields.empty()) {
        EXPECT_EQ(1u, items.count(yields)) << name;
      }
      if (script::GetBool(item, "IsInventory", false) && yields.empty()) {
        EXPECT_EQ(1u, sprites.count("icon_" + name + "_lg")) << name << " has no inventory icon";
      }
    }
  }));
  for (const std::string& image : Names("infos/itemstates.lua", "ItemStates", "Image")) {
    EXPECT_GT(DecodeImage("rooms/" + image).width, 0) << image;
  }
  for (const char* key : {"ItemA", "ItemB"}) {
    for (const std::string& item : Names("infos/combinations.lua", "Combinations", key)) {
      EXPECT_EQ(1u, items.count(item)) << item;
    }
  }
  for (const std::string& file : Names("infos/effects.lua", "Effects", "File")) {
    EXPECT_GT(DecodeImage(file).width, 0) << file;
  }
  // The game's own glint, hints and journal trail each show a picture of their own.
  std::map<std::string, std::string> effectPictures;
  EXPECT_TRUE(RunFile("infos/effects.lua", [&](script::LuaState* state) {
    for (const LuaObject& effect : Records(state, "Effects")) {
      effectPictures[script::GetString(effect, "Name", "")] = script::GetString(effect, "File", "");
    }
  }));
  std::set<std::string> gamePictures;
  for (const char* name : {"vfx_glint", "vfx_hint", "vfx_hint_indirect", "vfx_add_journal"}) {
    const std::string& file = effectPictures[name];
    EXPECT_GT(DecodeImage(file).width, 0) << name;
    gamePictures.insert(file);
  }
  EXPECT_EQ(gamePictures.size(), 4u) << "no two of the game's effects share a picture";
  // The ink blots' pictures and the particles along their rims.
  EXPECT_TRUE(RunFile("infos/inkblot_transition.lua", [&](script::LuaState* state) {
    for (const LuaObject& record : Records(state, "InkblotTransition")) {
      const LuaObject blots = script::GetField(record, "Inkblots");
      ASSERT_GT(blots.GetCount(), 0) << script::GetString(record, "Name", "");
      for (int i = 1; i <= blots.GetCount(); ++i) {
        const LuaObject blot = blots.RawGetAt(i);
        EXPECT_GT(DecodeImage(script::GetString(blot, "Inkblot", "")).width, 0);
        EXPECT_TRUE(RunFile("effects/" + script::GetString(blot, "Effect", "") + ".p2d"));
      }
    }
  }));
  EXPECT_TRUE(RunFile("infos/room_frame.lua", [&](script::LuaState* state) {
    for (const LuaObject& frame : Records(state, "RoomFrame")) {
      for (const char* piece : {"TopLeft", "TopRight", "BottomLeft", "BottomRight", "Top", "Bottom", "Left", "Right"}) {
        EXPECT_GT(DecodeImage(script::GetString(frame, piece, "")).width, 0) << piece;
      }
    }
  }));
  // The cursor's particles are "effects/<part>.p2d", a burst count in brackets aside.
  EXPECT_TRUE(RunFile("infos/cursorfx.lua", [&](script::LuaState* state) {
    for (const LuaObject& effect : Records(state, "CursorFX")) {
      for (const char* part : {"MovePart", "DragPart", "MouseDownPart"}) {
        const std::string name = script::GetString(effect, part, "");
        EXPECT_TRUE(RunFile("effects/" + name.substr(0, name.find('[')) + ".p2d")) << name;
      }
    }
  }));
}

// The storyboard's pages: each background scene runs and its picture fills the screen, each text
// is in the string table, and the pages lead to one another or to the end. The storyboard's blank
// ground is there, under the name the engine asks for.
TEST_F(SampleContentTest, TheStoryboardsPagesHaveTheirScenesTextsAndNeighbours) {
  EXPECT_GT(DecodeImage("ui_img/blank_storyboard.jpg").width, 0);
  std::set<std::string> pages;
  std::vector<std::string> links;
  EXPECT_TRUE(RunFile("infos/cutscene.lua", [&](script::LuaState* state) {
    for (const LuaObject& page : Records(state, "Storyboard")) {
      const std::string name = script::GetString(page, "Name", "");
      SCOPED_TRACE(name);
      pages.insert(name);
      std::string picture;
      EXPECT_TRUE(RunFile("storyboard/" + script::GetString(page, "BGScene", "") + ".lua", [&](script::LuaState* scene) {
        picture = script::GetString(script::GetField(script::GetGlobal(scene, "BGScene"), "Info"), "BackgroundImg", "");
      }));
      const Decoded decoded = DecodeImage(picture);
      EXPECT_EQ(kScreenWidth, decoded.width) << picture;
      EXPECT_EQ(kScreenHeight, decoded.height) << picture;
      const std::string text = script::GetString(page, "Text", "");
      EXPECT_NE(L"", lang::StrMan::Instance().GetText(text, L"")) << text;
      links.push_back(script::GetString(page, "Next", ""));
      const std::string previous = script::GetString(page, "Prev", "");
      if (!previous.empty()) links.push_back(previous);
    }
  }));
  EXPECT_EQ(1u, pages.count("letter_story")) << "the portrait's story opens on the page of its name";
  for (const std::string& link : links) EXPECT_TRUE(link == "END" || pages.count(link) == 1) << link;
}

TEST_F(SampleContentTest, SoundsAndMusicDecode) {
  std::vector<std::string> files;
  EXPECT_TRUE(RunFile("sounds/soundbank.lua", [&](script::LuaState* state) {
    const LuaObject bank = script::GetGlobal(state, "SoundBank");
    for (int i = 1; i <= bank.GetCount(); ++i) files.push_back(script::GetString(bank.RawGetAt(i), "Filename", ""));
  }));
  for (const char* name : {"button_press", "button_over", "screen_transition", "sound_test"}) {
    EXPECT_TRUE(RunFile("sounds/soundbank.lua", [&](script::LuaState* state) {
      const LuaObject bank = script::GetGlobal(state, "SoundBank");
      bool found = false;
      for (int i = 1; i <= bank.GetCount(); ++i) found |= script::GetString(bank.RawGetAt(i), "Name", "") == name;
      EXPECT_TRUE(found) << name;
    }));
  }
  for (const std::string& file : files) {
    const auto [seconds, loudest] = DecodeSound(file, false);
    EXPECT_GT(seconds, 0.02) << file;
    EXPECT_GT(loudest, 0.05f) << file << " is silent";
  }
  // Music streams from disk: "music/" + the sound map's name + ".ogg".
  EXPECT_TRUE(RunFile("infos/soundmap.lua", [](script::LuaState* state) {
    const LuaObject map = script::GetGlobal(state, "SoundMap");
    for (int i = 1; i <= map.GetCount(); ++i) {
      const LuaObject entry = map.RawGetAt(i);
      if (script::GetString(entry, "Type", "") != "music") continue;
      const std::string file = "music/" + script::GetString(entry, "Name", "") + ".ogg";
      const auto [seconds, loudest] = DecodeSound(file, true);
      EXPECT_NEAR(8.0, seconds, 0.05) << file;
      EXPECT_GT(loudest, 0.05f) << file;
    }
  }));
}

TEST_F(SampleContentTest, BootVideoPlaysWithSound) {
  theora::VideoManager manager(1);
  theora::VideoClip* clip = manager.CreateVideoClip("video/boot_intro.ogv");
  ASSERT_NE(nullptr, clip) << manager.GetOpenError();
  EXPECT_EQ(640, clip->GetWidth());
  EXPECT_EQ(360, clip->GetHeight());
  EXPECT_NEAR(2.5f, clip->GetDuration(), 0.1f);
  EXPECT_EQ(2, clip->GetAudioChannels());
  manager.DestroyVideoClip(clip);
}

TEST_F(SampleContentTest, PackingRefusesTwoFilesUnderOneArchiveKey) {
  TempDir data;
  data.Write("config.ini", "Config = {}");
  // The same key as a generated picture.
  data.Write("ui_img/logo.png", "not a picture");
  LogCapture log;
  std::string error;
  EXPECT_FALSE(sample::PackGame(data.Path(), folder_->File("media"), data.File("game"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(log.Contains("clashes with an earlier entry"));
}

}  // namespace
