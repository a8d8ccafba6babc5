// The sample's paragraphs as a player reads them in the running program, each in the box the game
// shows it in, with the real font at the real box sizes (text is laid out on the reference screen
// whatever the window's size): every popup's, story's and mini-game instructions' text wraps
// without leaving a word alone on its last line, and every line stands inside its box with air
// between it and the box's edge. Over the card table the instructions tablet, shown by the bar's
// (i) button, hides none of the dealt cards.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/string_utils.h"
#include "core/strman.h"
#include "core/vec.h"
#include "editor/devtools/hom_cheat_minigame_ho.h"
#include "game/mf2_app.h"
#include "game/mf2_game_ui.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/scenes/hom_minigame_col_memory.h"
#include "tests/game/chapter_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/game/text_layout.h"
#include "tests/support/game_player.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/artwork.h"
#include "tools/sample_content/card_artwork.h"
#include "ui/text/ui_text_box.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// The air, in pixels of the reference screen, every line keeps from its box's edge: clear of the
// tablets' gold edges and the frames' borders.
constexpr float kEdgeAir = 12.0f;
// Rounding of the measured text against the label's own box.
constexpr float kMeasureSlack = 1e-4f;
// The name a new player of these tests gives, put in for a text's parameter.
constexpr const char* kPlayerName = "Ada";

// A label of a panel file and the texts the game shows in it; the ground is the widget whose
// picture frames the label (its edge is the box a reader sees).
struct TextBox {
  const char* file;
  const char* panel;
  const char* ground;
  const char* label;
  std::vector<std::string> keys;
};

// Each mini-game's instructions, and the text of one without its own.
std::vector<std::string> InstructionKeys() {
  std::vector<std::string> keys = {MF2GameUI::kNoHelpKey};
  for (const auto& slot : hom::MinigameData::Instance().Records()) {
    const std::string& name = slot.second->Name;
    // A developer's cheat copy of a scene, made by an earlier test in the process, is no
    // mini-game of the sample.
    if (name.rfind(hom::HOMCheatMinigameHO::kRecordPrefix, 0) == 0) continue;
    keys.push_back(name + MF2GameUI::kHelpKeySuffix);
  }
  return keys;
}

// The names of the things the player carries, which the reward popup gives as its title.
std::vector<std::string> CarriedNames() {
  std::set<std::string> names;
  for (const auto& slot : hom::ItemData::Instance().Records()) {
    if (slot.second->IsInventory && !slot.second->Description.empty()) names.insert(slot.second->Description);
  }
  return std::vector<std::string>(names.begin(), names.end());
}

std::vector<TextBox> SampleTextBoxes() {
  const std::vector<std::string> achievementBodies = {
      "ACHIEV_FIRST_FIND_BODY", "ACHIEV_AMULET_BODY", "ACHIEV_LETTER_BODY", "ACHIEV_BELL_BODY"};
  std::vector<std::string> achievementTexts = achievementBodies;
  for (const std::string& body : achievementBodies) achievementTexts.push_back(body + "_locked");
  return {
      {"ui/game_screen.ui", "game_screen", "panel_instructions", "instructions_txt", InstructionKeys()},
      {"ui/story.ui", "story", "story_text_container", "story_text", {"STORY_LETTER_PAGE1", "STORY_LETTER_PAGE2"}},
      {"ui/story_summary.ui", "story_summary", "story_summary", "text", {"STORY_LETTER_TEXT"}},
      {"ui/chapter.ui", "chapter", "chapter", "desc_text", {"CHAPTER_1", "CHAPTER_2"}},
      {"ui/prompt.ui",
       "Prompt",
       "Prompt",
       "namebox",
       {"NAME_ERROR", "TOO_MANY_PROFILES", "RESOLUTION_TOO_SMALL", "tutorial_hint", "tutorial_help",
        "tutorial_achievement", "nodeinfect_no_moves_header", "TRIPEAKS_NO_MORE_MOVES_TITLE"}},
      {"ui/prompt.ui",
       "Prompt",
       "Prompt",
       "messagebox",
       {"RESOLUTION_TOO_SMALL_TXT", "PORTRAIT_MODE_IS_NOT_SUPPORTED_TXT", "NO_SOUND_DETECTED_TXT",
        "COLLECTORS_ARCHIVE_DAMAGED_TXT", "UNKNOWN_APPWARNING_ERROR", "TOO_MANY_PROFILES_TXT", "ERROR_NAME_EMPTY",
        "ERROR_NAME_TOO_LONG", "ERROR_NAME_ALLSPACE", "ERROR_NAME_DUPLICATE", "TUTORIAL_HINT_TXT", "TUTORIAL_HELP_TXT",
        "TUTORIAL_ACHIEVEMENT_TXT", "nodeinfect_no_moves_txt", "TRIPEAKS_NO_MORE_MOVES", "txt_wallpaper_confirmed",
        "txt_wallpaper_failed"}},
      {"ui/yesno.ui",
       "YesNo",
       "YesNo",
       "YesNoText",
       {"TUTORIAL_START_TXT", "CONFIRM_DELETE_PROFILE", "QUIT_YES_NO", "RESOLUTION_TOO_SMALL_TXT"}},
      {"ui/achievement.ui", "achievement", "achievement", "achievement_body", achievementBodies},
      {"ui/show_achievement.ui", "show_achievement", "achievement_details", "desc_text", achievementTexts},
      {"ui/gain_item.ui", "gain_item", "gain_item", "PromptText", CarriedNames()},
      {"ui/gain_item.ui", "gain_item", "gain_item", "Prompt2", {"REWARD_FOUND_TXT"}},
      {"ui/map_unlock.ui", "map_unlock", "map_unlock", "message_txt", {"MAP_UNLOCKED_TXT"}},
      {"ui/help.ui", "help", "help", "text", {"HELP_ITEMS_TEXT", "HELP_INVENTORY_TEXT", "HELP_HINTS_TEXT"}},
  };
}

// The text as the game shows it: its parameter filled with the player's name.
std::wstring ShownWithName(const std::string& key) {
  std::wstring text = lang::StrMan::Instance().GetShownText(key);
  const std::wstring parameter = L"%PARAM%";
  for (size_t at = text.find(parameter); at != std::wstring::npos; at = text.find(parameter, at)) {
    text.replace(at, parameter.size(), Utf8ToWide(kPlayerName));
  }
  return text;
}

// Every line of the label's text, where the font draws it, inside the label's box, and with air
// inside the ground's edge.
void ExpectLinesInsideTheBox(const ui::UIWidget& label, const ui::UIWidget& ground) {
  const DrawnText text = DrawnTextOf(label);
  const Vec2 top = text.position;
  const Vec2 bottom = top + text.size;
  const Vec2 labelTop = label.GetAbsolutePos();
  const Vec2 labelBottom = labelTop + label.GetSize();
  const int lines = label.GetTextBox().GetLineCount();
  EXPECT_GE(top.y, labelTop.y - kMeasureSlack) << "the first line stands over the label's box";
  EXPECT_LE(bottom.y, labelBottom.y + kMeasureSlack) << lines << " lines reach below the label's box";
  const Vec2 air(kEdgeAir / sample::kScreenWidth, kEdgeAir / sample::kScreenHeight);
  const Vec2 groundTop = ground.GetAbsolutePos() + air;
  const Vec2 groundBottom = ground.GetAbsolutePos() + ground.GetSize() - air;
  EXPECT_GE(top.x, groundTop.x) << "a line touches the box's left edge";
  EXPECT_LE(bottom.x, groundBottom.x) << "a line touches the box's right edge";
  EXPECT_GE(top.y, groundTop.y) << "the first line touches the box's top edge";
  EXPECT_LE(bottom.y, groundBottom.y) << "the last of " << lines << " lines touches the box's bottom edge";
}

void ExpectTextsFit(const TextBox& box) {
  ui::UIManager& widgets = ui::UIManager::Instance();
  const bool loaded = widgets.FindPanel(box.panel) != nullptr;
  ui::UIWidget* panel = widgets.LoadPanel(box.file);
  ASSERT_NE(panel, nullptr) << box.file;
  ui::UIWidget* ground = panel->GetName() == box.ground ? panel : panel->FindWidget(box.ground);
  ui::UIWidget* label = panel->FindWidget(box.label);
  ASSERT_NE(ground, nullptr) << box.ground;
  ASSERT_NE(label, nullptr) << box.label;
  const std::string before = label->GetSourceText();
  for (const std::string& key : box.keys) {
    SCOPED_TRACE(std::string(box.label) + " showing " + key);
    ASSERT_TRUE(lang::StrMan::Instance().HasEntry(key));
    label->SetTextW(ShownWithName(key));
    ASSERT_FALSE(LaidOutLines(*label).empty());
    ExpectNoLoneLastWord(label);
    ExpectLinesInsideTheBox(*label, *ground);
  }
  label->SetText(before);
  if (!loaded) widgets.RemovePanel(panel, ui::PanelRemoval::kDelete);
}

// Whether two rectangles, each given by its top-left corner and size, share any area.
bool Overlap(const Vec2& a, const Vec2& aSize, const Vec2& b, const Vec2& bSize) {
  return a.x < b.x + bSize.x && b.x < a.x + aSize.x && a.y < b.y + bSize.y && b.y < a.y + aSize.y;
}

class MF2TextBoxesTest : public SampleGameFixture {};

TEST_F(MF2TextBoxesTest, EveryPopupStoryAndInstructionsTextLeavesNoWordAloneInsideItsBox) {
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  for (const TextBox& box : SampleTextBoxes()) {
    SCOPED_TRACE(box.file);
    ASSERT_NO_FATAL_FAILURE(ExpectTextsFit(box));
  }
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

TEST_F(MF2TextBoxesTest, TheInstructionsOverTheCardTableHideNoCard) {
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  constexpr const char* kCardGame = "card_memory";
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "hall_card_table", sample::kHallCardTablePlace, kCardGame));
  ClickBar(*app, MF2GameUI::kInstructionsButton);
  ASSERT_TRUE(TickUntilPuzzle(*app, [] { return !MF2GameUI::Instance().IsAnyPanelMoving(); }));
  ASSERT_EQ(MF2GameUI::Instance().GetPanelState(MF2GameUI::kInstructionsPanel), MF2GameUI::kShown);
  const ui::UIWidget* tablet = BarWidget("panel_instructions");
  ASSERT_NE(tablet, nullptr);
  ASSERT_TRUE(tablet->IsVisible());

  auto* cards = dynamic_cast<hom::HOMMinigameColMemory*>(hom::HOMMinigameManager::Instance().FindByName(kCardGame));
  ASSERT_NE(cards, nullptr);
  ASSERT_EQ(cards->GetEntries().size(), 8u) << "eight cards are dealt";
  for (const auto& card : cards->GetEntries()) {
    const hom::HOMItem* item = card->item.Get();
    ASSERT_NE(item, nullptr);
    const Vec2 corner = item->GetPosition(hom::Placement::kAbsolute);
    EXPECT_FALSE(Overlap(tablet->GetAbsolutePos(), tablet->GetSize(), corner, item->GetSize()))
        << item->GetName() << " at (" << corner.x * sample::kScreenWidth << ", " << corner.y * sample::kScreenHeight
        << ") lies under the instructions";
  }
  ASSERT_NO_FATAL_FAILURE(ClosePuzzle(*app, kCardGame));
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

}  // namespace
