// The game's journal screen: its sounds and the HUD's journal refresh on opening, closing and
// added entries; its three tabs in order with their names; the story tab's arrows that show
// only where a page lies and its second pair of arrows; the goals tab's listing and colours; the
// characters tab filled from the journal-characters table by keyword conditions, its first
// character selected on every showing, and description cells as tall as their text.
#include "game/mf2_journal_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "core/string_utils.h"
#include "game/mf2_data.h"
#include "game/mf2_game_ui.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/checkpoints/checkpoint_manager.h"
#include "hom/data/hint_data.h"
#include "hom/journal/hom_journal.h"
#include "hom/save/hom_profile_data.h"
#include "hom/story/hom_goal_manager.h"
#include "tests/audio/audio_manager_fixture.h"
#include "tests/hom/journal/journal_screen_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_audio_provider.h"
#include "tests/support/fake_page_flip.h"
#include "tests/support/keyword_store.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/sprite_set.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

using Names = std::vector<std::string>;
using Select = HOMJournal::Select;

// Four rows: Ada's three descriptions, each behind a keyword of its own, and Bram's one.
constexpr const char* kJournalCharacterRows = R"({
  { CharName = "Ada", Image = "ada", Description = "ADA_MET", Keyword = "met_ada" },
  { CharName = "Bram", Image = "bram", Description = "BRAM_MET", Keyword = "met_bram" },
  { CharName = "Ada", Description = "ADA_LETTER", Keyword = "ada_letter" },
  { CharName = "Ada", Description = "ADA_BELL", Keyword = "ada_bell" },
})";

// The hall's goals, one started by "h_open", the other finished by "h_finished"; the cellar's
// single goal, done by "c_done".
constexpr const char* kJournalGoals = R"({
  { Name = "hall_open", GroupName = "hall", IncludeKeywords = "h_open", ExcludeKeywords = "h_opened" },
  { Name = "hall_done", GroupName = "hall", IncludeKeywords = "h_done", ExcludeKeywords = "h_finished" },
  { Name = "cellar_a", GroupName = "cellar", IncludeKeywords = "c", ExcludeKeywords = "c_done" },
})";

// A scroll list whose sample cell (0.3 × 0.1) is named after it.
std::string JournalScrollList(const std::string& name, const std::string& cellChildren) {
  // The sample is found by name, so both uses of the "_cell" suffix have to agree: "char_list"
  // makes the list and its child "char_list_cell". The trailing comma lets the results of several
  // calls be joined as siblings in one table.
  return "{ Type = 'scrolllist', Name = '" + name + "', Pos = { 0.5, 0.1 }, Size = { 0.3, 0.6 }, " +
         "CanScrollVert = true, SmoothScroll = false, Sample = '" + name + "_cell', Children = { { Name = '" +
         name + "_cell', Size = { 0.3, 0.1 }, Children = { " + cellChildren + " } } } },";
}

// The journal panel with the widgets of the game's three tabs, the goal list a list widget; the
// game's screen over the fixture's popups; the journal table's letter and map in the journal
// (five pages); the goal and character tables; a keyword store; the HUD (without its panel);
// page flips of no kind, so that pages turn at once; the characters' pictures "ada", "bram"
// and their selected forms as sprite-set entries.
class MF2JournalUITest : public JournalScreenFixture {
 protected:
  // The members, the keyword store among them, are built before this body runs, so the profile is
  // put back after the store's load and not wiped by it.
  MF2JournalUITest() {
    // The keyword store's load leaves no profile: the fixture's player comes back.
    HOMProfileData::Instance().Clear();
    HOMProfileData::Instance().Put(std::make_unique<HOMProfileData::Profile>("ann"), 0);
    ResetGameData();
    // The selected form of a picture is its name with a "b" added: "ada" becomes "adab" and "bram"
    // becomes "bramb". Both forms need a sprite here, as the tests read both names back from the
    // cells.
    for (const std::string image : {"ada", "adab", "bram", "bramb"}) {
      graphics_.AddImage(image + ".png", 64, 64);
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(image, image + ".png", 1));
    }
    dir_.Write(JournalCharactersData::kFile, std::string("JournalCharacters = ") + kJournalCharacterRows);
    // The description text starts 0.02 down its cell and is 0.05 tall, so it ends at 0.07 in a
    // sample cell of 0.1. The test of the cell's height rests on that gap of 0.03; change these
    // sizes and its expected number changes too.
    WriteJournalPanel({"show_journal", "close_btn", "flip_bg", "right_arrow", "left_arrow", "page_number",
                       "right_arrow1", "left_arrow1", "show_goals", "close_btn2", "goals_bg", "goal_title",
                       "goal_image", "goal_complete", "characters_thumbnail", "character_panel", "char_name",
                       "title", "body"},
                      "{ Type = 'list', Name = 'goal_list', Pos = { 0.1, 0.1 }, Size = { 0.3, 0.3 } }," +
                          JournalScrollList("char_list", Child("char_image")) +
                          JournalScrollList("desc_list",
                                     "{ Name = 'char_desc', Pos = { 0.0, 0.02 }, Size = { 0.3, 0.05 } },"));
    goals_ = WriteAndReadTable<hom::GoalData>(dir_, kJournalGoals);
    chapters_ = WriteAndReadTable<hom::ChapterData>(dir_, "{}");
    checkpoints_ = WriteAndReadTable<hom::CheckpointManager>(dir_, "{}");
    // The tracker is built on the checkpoint and chapter tables, and the goal manager below on the
    // tracker, so the tables are read first. Chapters and checkpoints are empty tables: the goals
    // alone matter here.
    tracker_ = std::make_unique<hom::HOMActionTriggerEvents>(*checkpoints_, *chapters_);
    tracker_->Recompute(hom::ReachedSource::kProfile);
    // The lambda dereferences the tables when it is called, not here, so they must still be held
    // by the fixture whenever a goal manager is made.
    options_.makeGoalManager = [this] { return std::make_unique<HOMGoalManager>(*goals_, *chapters_, *tracker_); };
    options_.makeScreen = [](hom::HOMPopupManager& popups) { return std::make_unique<MF2JournalUI>(popups); };
    hud_ = &MF2GameUI::Instance();
  }
  // The order matters: the screen goes first, since its lists point at the character records until
  // it does, and the game data that owns those records is reset last. The goal tables are members
  // and are still alive while this body runs.
  ~MF2JournalUITest() override {
    hom::HOMJournalUI::ResetInstance();
    MF2GameUI::ResetInstance();
    ResetGameData();
  }

  // A HUD with no refresh pending.
  void FreshHud() {
    // The pending flag is dropped by replacing the whole HUD, so hud_ has to be fetched again: the
    // old pointer refers to the instance just reset.
    MF2GameUI::ResetInstance();
    hud_ = &MF2GameUI::Instance();
    ASSERT_FALSE(hud_->IsJournalRefreshPending());
  }
  HOMJournal& Journal() {
    HOMJournal* journal = HOMJournal::GetCurrent();
    EXPECT_NE(journal, nullptr);
    return *journal;
  }
  template <typename Tab>
  Tab& TabAt(size_t index) {
    // A wrong index or a tab of another type throws here, from at() or from the cast to a
    // reference, so a changed tab order fails the test at once instead of handing back a bad tab.
    return dynamic_cast<Tab&>(*Screen().GetTabs().at(index));
  }
  // The tab shown as the journal would show it, its lists laid out.
  MF2JournalCharacterTabUI& ShowCharacters() {
    auto& tab = TabAt<MF2JournalCharacterTabUI>(2);
    tab.Show("", -1);
    LayOut(tab);
    return tab;
  }
  // Gives both lists their updates with no time passing. It has to run after a showing or a change
  // of selection and before cell widgets are read, because an item may have no cell until then.
  static void LayOut(MF2JournalCharacterTabUI& tab) {
    for (int i = 0; i < 2; ++i) {
      tab.GetCharacterList()->Update(0.0f);
      tab.GetDescriptionList()->Update(0.0f);
    }
  }
  // Reads the records behind the items, not their cells, so the answer doesn't depend on the
  // layout.
  static Names Characters(const MF2JournalCharacterTabUI& tab) {
    Names names;
    ui::UIScrollList* list = tab.GetCharacterList();
    for (int i = 0; i < list->GetItemCount(); ++i) {
      names.push_back(static_cast<const JournalCharactersInfo*>(list->GetItemData(i))->name);
    }
    return names;
  }
  // Reads the text the cells really show. An item without a cell still adds an entry, "(no cell)",
  // so the size of the result is the item count even before the list is laid out.
  static Names Descriptions(const MF2JournalCharacterTabUI& tab) {
    Names texts;
    ui::UIScrollList* list = tab.GetDescriptionList();
    for (int i = 0; i < list->GetItemCount(); ++i) {
      ui::UIWidget* cell = list->GetItemCellWidget(i);
      texts.push_back(cell ? cell->FindWidget("char_desc")->GetText() : "(no cell)");
    }
    return texts;
  }
  // The character cell's picture for states 0–2.
  static std::string ImageOf(const MF2JournalCharacterTabUI& tab, int index) {
    // Each state's name is followed by a space, the last one too, which is why the expected
    // strings look like "adab adab adab " with a space at the end.
    ui::UIWidget* cell = tab.GetCharacterList()->GetItemCellWidget(index);
    if (!cell) return "(no cell)";
    ui::UIWidget* image = cell->FindWidget("char_image");
    std::string names;
    for (int state = 0; state < 3; ++state) names += ui::UIWidget::GetImageName(image->GetImage(state)) + " ";
    return names;
  }

  FakePageFlips flips_{{}};
  ScopedKeywordStore store_;
  MF2GameUI* hud_ = nullptr;
  // Members are destroyed in reverse order, so the tracker, declared last, goes before the
  // checkpoint and chapter tables it was built on. Keep it below them.
  std::unique_ptr<hom::GoalData> goals_;
  std::unique_ptr<hom::ChapterData> chapters_;
  std::unique_ptr<hom::CheckpointManager> checkpoints_;
  std::unique_ptr<hom::HOMActionTriggerEvents> tracker_;
};

TEST_F(MF2JournalUITest, TheScreenHasTheGamesThreeTabsInOrderWithTheirNames) {
  ASSERT_EQ(Screen().GetTabs().size(), 3u);
  auto& story = TabAt<MF2JournalStoryTabUI>(0);
  auto& goals = TabAt<MF2JournalGoalsTabUI>(1);
  auto& characters = TabAt<MF2JournalCharacterTabUI>(2);
  const struct {
    hom::HOMJournalTabUI& tab;
    Names names;
  } tabs[] = {
      {story, {"story", "show_journal", "close_btn", "flip_bg"}},
      {goals, {"goals", "show_goals", "close_btn2", "goals_bg"}},
      {characters, {"journal", "characters_thumbnail", "close_btn", "character_panel"}},
  };
  // Each row gives the panel, tab, button and page names in that order. The story and characters
  // tabs share "close_btn", while the goals tab has a close button of its own.
  for (const auto& t : tabs) {
    EXPECT_EQ((Names{t.tab.GetPanelName(), t.tab.GetTabName(), t.tab.GetButtonName(), t.tab.GetPageName()}),
              t.names);
  }
  EXPECT_EQ((Names{story.GetNextButtonName(), story.GetPreviousButtonName(), story.GetPageNumberName(),
                   story.GetFlipAreaName(), story.GetFlipSoundName()}),
            (Names{"right_arrow", "left_arrow", "page_number", "flip_bg", "journal_page_flip"}));
  EXPECT_FALSE(goals.ListsCompletedGoals());
  // Opaque green and opaque white; the goals test meets them again as "FF00FF00" and "FFFFFFFF"
  // after the text of a row.
  EXPECT_EQ(goals.GetCompletedColour(), 0xFF00FF00u);
  EXPECT_EQ(goals.GetIncompleteColour(), 0xFFFFFFFFu);
  EXPECT_EQ(goals.GetHistorySize(), 5);
  EXPECT_EQ(goals.GetGoalListName(), "goal_list");
  EXPECT_EQ(goals.GetHistoryListName(), "goal_history_list");
  ASSERT_NE(characters.GetDescriptionList(), nullptr);
  // Only the description list may change the height of its cells, which lets a description's cell
  // shrink to its text; the portraits keep the sample's height.
  EXPECT_TRUE(characters.GetDescriptionList()->HasFlag(ui::UIScrollList::kResizableVert));
  EXPECT_FALSE(characters.GetCharacterList()->HasFlag(ui::UIScrollList::kResizableVert));
}

TEST_F(MF2JournalUITest, OpeningAndClosingPlayTheirSoundsAndClosingOrAnAddedEntryRefreshesTheHud) {
  audiotest::ResetBackend();
  audio::AudioManager& audio = audio::AudioManager::Instance();
  auto provider = std::make_unique<FakeAudioProvider>();
  // The order sets the event rows: row 0 is the opening sound and row 1 the closing one, as the
  // lambda below assumes.
  provider->events = {MF2JournalUI::kOpenSound, MF2JournalUI::kCloseSound};
  ASSERT_TRUE(audio.Init(provider.release(), audio::AudioManager::ProviderOwnership::kManagerDeletes, false));
  // Names the sounds asked for since the last call. The pending counts are read before the events
  // are processed, and then everything is stopped, so the opening sound isn't reported again when
  // the closing one is checked.
  const auto played = [&audio] {
    Names names;
    for (int row = 0; row < 2; ++row) {
      if (audio.GetEventData(row)->pending > 0) names.push_back(row == 0 ? "open" : "close");
    }
    audio.ProcessSoundEvents();
    audio.StopAllSounds();
    return names;
  };
  // Called for its effect alone: the screen must exist before the first entry is added, or its
  // listener would not hear of it.
  Screen();
  Journal().AddEntry("letter", "", Select::kYes);
  Journal().AddEntry("map", "", Select::kNo);
  EXPECT_TRUE(hud_->IsJournalRefreshPending()) << "the screen's listener heard of the entries";
  FreshHud();

  // Asked for the map's last page on the goals tab, the journal opens as the framework picks.
  Screen().Open("map", 2);
  Frame();
  EXPECT_EQ(played(), Names{"open"});
  EXPECT_TRUE(Screen().IsPanelVisible());
  EXPECT_EQ(Screen().GetCurrentTab(), Screen().GetTabs().front().get());
  // Entry 0 is the letter, added first, and not the map that was asked for.
  EXPECT_EQ(Journal().GetCurrentEntryIndex(), 0);
  EXPECT_EQ(Text("page_number"), "1");
  // Opening alone asks for no refresh. This also shows that the flag found after closing comes
  // from the closing.
  EXPECT_FALSE(hud_->IsJournalRefreshPending());

  Screen().Close();
  Frame();
  EXPECT_EQ(played(), Names{"close"});
  EXPECT_FALSE(Screen().IsPanelVisible());
  EXPECT_TRUE(hud_->IsJournalRefreshPending());
  FreshHud();

  // The panel is hidden by now, so the listener is shown to work while the journal is closed. The
  // fresh HUD above makes the diary the only possible cause.
  Journal().AddEntry("diary", "", Select::kNo);
  EXPECT_TRUE(hud_->IsJournalRefreshPending());
  // The device's thread stops before the process ends.
  audiotest::ResetBackend();
}

TEST_F(MF2JournalUITest, TheStoryArrowsShowOnlyWhereAPageLiesAndTheSecondPairTurnsToo) {
  Journal().AddEntry("letter", "", Select::kYes);
  Journal().AddEntry("map", "", Select::kNo);
  OpenNow();
  const struct {
    const char* click;
    const char* number;
    bool back;
    bool forward;
  } steps[] = {
      {nullptr, "1", false, true},         {"right_arrow1", "2", true, true}, {"right_arrow", "3", true, true},
      {"right_arrow1", "4", true, true},   {"right_arrow1", "5", true, false}, {"left_arrow1", "4", true, true},
      {"left_arrow", "3", true, true},     {"left_arrow1", "2", true, true},  {"left_arrow1", "1", false, true},
  };
  // The walk goes from page 1 to page 5 and back, mixing the two pairs of arrows. Only page 1
  // lacks a way back and only page 5 a way forward. The first row has no click and checks the
  // state just after opening.
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.click ? step.click : "open") + " to " + step.number);
    if (step.click) Click(step.click);
    EXPECT_EQ(Text("page_number"), step.number);
    EXPECT_EQ(Visible("left_arrow"), step.back);
    EXPECT_EQ(Visible("right_arrow"), step.forward);
  }
}

TEST_F(MF2JournalUITest, AnUnfinishedGoalHidesItsCompletedStepsAndCompletedLinesAreGreen) {
  const struct {
    const char* keywords;
    const char* title;
    Names rows;
  } cases[] = {
      {"h_open, h_done, h_finished", "hall", {"hall_open_longdesc FFFFFFFF"}},
      {"c, c_done", "cellar", {"cellar_a_longdesc FF00FF00"}},
  };
  // In the hall, "hall_open" is started but "h_opened" is not held, so the group is unfinished:
  // its open goal is listed in white and the finished "hall_done" is left out. In the cellar the
  // single goal is done, so the whole group is, and its line is listed in green.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keywords);
    store_.Clear();
    store_.Set(c.keywords);
    // The reset follows the change of keywords, so that the goals are worked out from this case's
    // keywords and not from those of the case before.
    HOMGoalManager::Instance()->Reset();
    auto& tab = TabAt<MF2JournalGoalsTabUI>(1);
    tab.Show("", -1);
    EXPECT_EQ(Text("goal_title"), c.title);
    Names rows;
    ui::UIListWidget* list = tab.GetGoalList();
    // The list is read until a row has no cell, which marks its end.
    for (int row = 0; list->GetCell(row, 0); ++row) {
      const ui::UIListWidget::Cell* cell = list->GetCell(row, 0);
      rows.push_back(WideToUtf8(cell->text) + " " + FormatString("%08X", cell->colour));
    }
    EXPECT_EQ(rows, c.rows);
  }
}

TEST_F(MF2JournalUITest, ACharacterIsListedOnceWithItsUnlockedDescriptionsAndOneWithNoneIsNot) {
  store_.Set("met_ada, ada_letter, ada_bell");
  MF2JournalCharacterTabUI& tab = ShowCharacters();
  EXPECT_EQ(Characters(tab), Names{"Ada"});
  // The same address, not just the same name: the list holds the table's own record. This is why
  // the lists must be emptied before the table is reset.
  EXPECT_EQ(tab.GetCharacterList()->GetSelectedData(), JournalCharactersData::Instance().Find("Ada"));
  EXPECT_EQ(Descriptions(tab), (Names{"ADA_MET", "ADA_LETTER", "ADA_BELL"}));
  EXPECT_EQ(Text("char_name"), "Ada");
  EXPECT_EQ(ImageOf(tab, 0), "adab adab adab ");

  // A later description alone lists the character, with that description only.
  store_.Clear();
  store_.Set("ada_bell");
  ShowCharacters();
  // The "ada_bell" row is the table's last and names no image, yet it is enough to list Ada: any
  // one of her keywords will do.
  EXPECT_EQ(Characters(tab), Names{"Ada"});
  EXPECT_EQ(Descriptions(tab), Names{"ADA_BELL"});
}

TEST_F(MF2JournalUITest, EveryShowingSelectsTheFirstCharacterWhoseImageTakesItsSelectedForm) {
  store_.Set("met_ada, met_bram, ada_letter");
  MF2JournalCharacterTabUI& tab = ShowCharacters();
  ASSERT_EQ(Characters(tab), (Names{"Ada", "Bram"}));
  ui::UIScrollList* list = tab.GetCharacterList();
  list->SelectIndex(1);
  // Selecting Bram takes the "b" form away from Ada's cell as well as giving it to his. Pictures
  // and name change at once, without a new layout.
  EXPECT_EQ(ImageOf(tab, 0), "ada ada ada ");
  EXPECT_EQ(ImageOf(tab, 1), "bramb bramb bramb ");
  EXPECT_EQ(Text("char_name"), "Bram");
  // The item count is already right here, but the text is compared only after the layout below has
  // given the new item its cell.
  EXPECT_EQ(Descriptions(tab).size(), 1u);
  LayOut(tab);
  EXPECT_EQ(Descriptions(tab), Names{"BRAM_MET"});

  // The tab is shown again while Bram is still selected, so the return to Ada proves that a
  // showing doesn't keep the earlier choice.
  ShowCharacters();
  EXPECT_EQ(list->GetSelectedData(), JournalCharactersData::Instance().Find("Ada"));
  EXPECT_EQ(ImageOf(tab, 0), "adab adab adab ");
  EXPECT_EQ(ImageOf(tab, 1), "bram bram bram ");
  EXPECT_EQ(Text("char_name"), "Ada");
  EXPECT_EQ(Descriptions(tab), (Names{"ADA_MET", "ADA_LETTER"}));
}

TEST_F(MF2JournalUITest, ADescriptionCellEndsWhereItsTextDoes) {
  store_.Set("met_ada");
  MF2JournalCharacterTabUI& tab = ShowCharacters();
  ui::UIWidget* cell = tab.GetDescriptionList()->GetItemCellWidget(0);
  ASSERT_NE(cell, nullptr);
  ui::UIWidget* text = cell->FindWidget("char_desc");
  // The bottom edges are compared in absolute positions, so the check holds wherever the list
  // lies. The next one pins the height itself: 0.02 above the text plus 0.05 of text makes 0.07.
  EXPECT_NEAR(cell->GetAbsolutePos().y + cell->GetSize().y, text->GetAbsolutePos().y + text->GetSize().y, 1e-5f);
  EXPECT_NEAR(cell->GetSize().y, 0.07f, 1e-5f) << "shrunk from the sample's 0.1";
}

TEST_F(MF2JournalUITest, WithoutAKeywordStoreOrItsListsTheCharacterTabShowsNothingNew) {
  // This panel has neither list and replaces the constructor's before the test first asks for the
  // screen, so the tab finds no list to hold.
  WriteJournalPanel({"characters_thumbnail", "character_panel", "char_name"});
  auto& tab = TabAt<MF2JournalCharacterTabUI>(2);
  EXPECT_EQ(tab.GetCharacterList(), nullptr);
  EXPECT_EQ(tab.GetDescriptionList(), nullptr);
  store_.Set("met_ada");
  // Even with a character unlocked, the showing has to cope with two null lists: the name stays
  // blank and the page still appears.
  tab.Show("", -1);
  EXPECT_EQ(Text("char_name"), "");
  EXPECT_TRUE(Visible("character_panel"));
}

TEST_F(MF2JournalUITest, TheListsLetGoOfTheCharactersWhenTheScreenGoes) {
  store_.Set("met_ada, met_bram");
  MF2JournalCharacterTabUI& tab = ShowCharacters();
  // Weak references tell whether the widgets themselves survive the screen; plain pointers could
  // not, and reading the counts through them might touch deleted widgets.
  ui::WeakRef<ui::UIScrollList> characters = tab.GetCharacterList();
  ui::WeakRef<ui::UIScrollList> descriptions = tab.GetDescriptionList();
  ASSERT_EQ(characters->GetItemCount(), 2);
  // One description, as Ada is selected on showing and only her "met_ada" keyword is held.
  ASSERT_EQ(descriptions->GetItemCount(), 1);
  hom::HOMJournalUI::ResetInstance();
  ASSERT_NE(characters.Get(), nullptr) << "the panel outlives the screen";
  // The run's reset deletes the records next: a later screen over this panel must not find them.
  EXPECT_EQ(characters->GetItemCount(), 0);
  EXPECT_EQ(descriptions->GetItemCount(), 0);
}

}  // namespace
