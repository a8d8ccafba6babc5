// The journal's characters page in the running program: a new player in the hall has met the
// steward, whom the page lists alone with his first description and his portrait, selected; once
// the keywords of the steward's story, the tower and the bell's ringing are held (set here as the
// story's steps set them), the page lists the steward and the bell, each with both descriptions.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/vec.h"
#include "game/mf2_app.h"
#include "game/mf2_data.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_journal_ui.h"
#include "graphics/graphics.h"
#include "hom/journal/hom_journal_ui.h"
#include "hom/save/hom_game_rms.h"
#include "tests/game/chapter_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/canvas.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

constexpr const char* kSteward = "CHAR_STEWARD";
constexpr const char* kBell = "CHAR_BELL";
constexpr const char* kCharactersButton = "characters_thumbnail";
// The keywords of the steward's story, of the tower reached and of the bell rung.
constexpr const char* kLaterKeywords = "heard_bell_story, tower_reached, bell_rung";
// The steward's head in his portrait: its middle at (48, 34) of the 96-pixel picture.
const sample::Colour kStewardFace = sample::Rgb(0xC8B8A0);
constexpr float kStewardFaceX = 48.0f / 96.0f;
constexpr float kStewardFaceY = 34.0f / 96.0f;

MF2JournalCharacterTabUI* CharacterTab() {
  hom::HOMJournalUI* journal = hom::HOMJournalUI::Instance();
  return journal ? dynamic_cast<MF2JournalCharacterTabUI*>(journal->GetCurrentTab()) : nullptr;
}

// The characters the page lists, by name.
std::set<std::string> ListedCharacters() {
  std::set<std::string> names;
  const ui::UIScrollList* list = CharacterTab() ? CharacterTab()->GetCharacterList() : nullptr;
  for (int i = 0; list && i < list->GetItemCount(); ++i) {
    names.insert(static_cast<const JournalCharactersInfo*>(list->GetItemData(i))->name);
  }
  return names;
}

// The description keys the page shows for the selected character, in their order.
std::vector<std::string> ShownDescriptions() {
  std::vector<std::string> keys;
  const ui::UIScrollList* list = CharacterTab() ? CharacterTab()->GetDescriptionList() : nullptr;
  for (int i = 0; list && i < list->GetItemCount(); ++i) {
    keys.push_back(static_cast<const JournalCharacterEntry*>(list->GetItemData(i))->description);
  }
  return keys;
}

const JournalCharactersInfo* SelectedCharacter() {
  const ui::UIScrollList* list = CharacterTab() ? CharacterTab()->GetCharacterList() : nullptr;
  return list ? static_cast<const JournalCharactersInfo*>(list->GetSelectedData()) : nullptr;
}

// The journal opened from the bar and turned to its characters page by the tab's button.
void OpenCharactersPage(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(ClickBar(app, MF2GameUI::kJournalButton));
  hom::HOMJournalUI* journal = hom::HOMJournalUI::Instance();
  ASSERT_NE(journal, nullptr);
  ASSERT_TRUE(TickUntilPuzzle(app, [journal] {
    return journal->IsPanelVisible() && journal->GetRoot() && !journal->GetRoot()->IsAnimating();
  })) << "the journal opens";
  ui::UIWidget* button = journal->GetRoot()->FindWidget(kCharactersButton);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->IsVisible()) << "the story page offers the characters";
  Click(app, button);
  ASSERT_TRUE(TickUntilPuzzle(app, [] { return CharacterTab() != nullptr && SelectedCharacter() != nullptr; }))
      << "the characters page shows with its first character chosen";
  EXPECT_FALSE(button->IsVisible()) << "the page's own button hides";
}

void CloseJournal(GameApp& app) {
  hom::HOMJournalUI* journal = hom::HOMJournalUI::Instance();
  Click(app, journal->GetRoot()->FindWidget("close_btn"));
  ASSERT_TRUE(TickUntilPuzzle(app, [journal] {
    return !journal->IsPanelVisible() && journal->GetRoot() && !journal->GetRoot()->IsAnimating();
  })) << "the journal closes";
}

// The character's descriptions, as many as the keys the page shows for it once selected.
std::vector<std::string> DescriptionsOf(const char* name) {
  std::vector<std::string> keys;
  const JournalCharactersInfo* character = JournalCharactersData::Instance().Find(name);
  if (!character) return keys;
  for (const JournalCharacterEntry& entry : character->entries) keys.push_back(entry.description);
  return keys;
}

class MF2JournalCharactersTest : public SampleGameFixture {};

TEST_F(MF2JournalCharactersTest, TheStewardIsMetInTheHallAndTheBellJoinsHimWithTheStorysKeywords) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  ASSERT_NO_FATAL_FAILURE(OpenCharactersPage(*app));
  EXPECT_EQ(ListedCharacters(), std::set<std::string>{kSteward}) << "only the steward has been met";
  EXPECT_EQ(SelectedCharacter()->name, kSteward);
  EXPECT_EQ(ShownDescriptions(), std::vector<std::string>{"CHAR_STEWARD_MET"});
  ui::UIWidget* root = hom::HOMJournalUI::Instance()->GetRoot();
  EXPECT_EQ(root->FindWidget(MF2JournalCharacterTabUI::kName)->GetText(), "The steward");
  const ui::UIWidget* portrait =
      CharacterTab()->GetCharacterList()->GetItemCellWidget(0)->FindWidget(MF2JournalCharacterTabUI::kImage);
  ASSERT_NE(portrait, nullptr);
  const std::unique_ptr<ScreenshotRequest> page = TakeScreenshot(*app);
  ASSERT_NE(page, nullptr);
  const Vec2 face =
      portrait->GetAbsolutePos() + Vec2(portrait->GetSize().x * kStewardFaceX, portrait->GetSize().y * kStewardFaceY);
  EXPECT_TRUE(CloseTo(PixelAt(*page, face), kStewardFace)) << "the steward's portrait shows";
  ASSERT_NO_FATAL_FAILURE(CloseJournal(*app));

  HOMGameRMS::Instance()->SetKeywords(kLaterKeywords, HOMGameRMS::KeywordStorage::Permanent, 0,
                                      HOMGameRMS::KeywordNotify::Silent);
  ASSERT_NO_FATAL_FAILURE(OpenCharactersPage(*app));
  EXPECT_EQ(ListedCharacters(), (std::set<std::string>{kSteward, kBell}));
  for (const char* name : {kSteward, kBell}) {
    SCOPED_TRACE(name);
    ui::UIScrollList* list = CharacterTab()->GetCharacterList();
    const JournalCharactersInfo* character = JournalCharactersData::Instance().Find(name);
    ASSERT_NE(character, nullptr);
    ui::UIWidget* cell = list->GetCellWidgetOf(character);
    ASSERT_NE(cell, nullptr) << "the character's portrait shows in the list";
    Click(*app, cell);
    TickFrames(*app, 2);
    ASSERT_TRUE(hom::HOMJournalUI::Instance()->IsPanelVisible()) << "choosing a character keeps the journal open";
    ASSERT_EQ(SelectedCharacter(), character);
    EXPECT_EQ(ShownDescriptions(), DescriptionsOf(name)) << "both descriptions are unlocked";
    EXPECT_EQ(ShownDescriptions().size(), 2u);
  }
  EXPECT_EQ(root->FindWidget(MF2JournalCharacterTabUI::kName)->GetText(), "The tower's bell");
  ASSERT_NO_FATAL_FAILURE(CloseJournal(*app));
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  ExpectNoErrors(log);
}

}  // namespace
