#pragma once

#include <cstdint>
#include <string>

#include "hom/journal/hom_journal_goal_ui.h"
#include "hom/journal/hom_journal_story_tab_flip_ui.h"
#include "hom/journal/hom_journal_ui.h"
#include "ui/widget_ref.h"

namespace ui {
class UIScrollList;
}
struct JournalCharacterEntry;
struct JournalCharactersInfo;

// The game's journal screen: the framework's screen with the game's three tabs (the story pages,
// the goals, the characters, in that order), its own open and close sounds, and the HUD told to
// look at its journal button again whenever the journal closes or gains an entry. It always
// opens on the tab the framework picks, at the current page, whatever was asked. The system
// options make it (CreateJournalUI). Main thread only.
class MF2JournalUI : public hom::HOMJournalUI {
 public:
  static constexpr const char* kOpenSound = "journal_open";
  static constexpr const char* kCloseSound = "journal_close";
  // The journal listener under which an added entry reaches the HUD.
  static constexpr const char* kUpdateListener = "NotifyUpdateJournal";

  using HOMJournalUI::HOMJournalUI;

  // "journal_open", then the framework's open on no particular tab and page.
  void Open(const std::string& id, int page) override;
  // The HUD's journal refresh asked for, "journal_close", then the framework's close.
  void Close() override;
  // The framework's initialisation, then the journal's added entries told to the HUD.
  void Init() override;
  void CreateTabs() override;
};

// The story tab: the framework's page-flipping tab, whose arrows show only where a page lies
// that way, and whose second pair of arrows ("left_arrow1", "right_arrow1") turns the pages too.
class MF2JournalStoryTabUI : public hom::HOMJournalStoryTabFlipUI {
 public:
  using HOMJournalStoryTabFlipUI::HOMJournalStoryTabFlipUI;
  // Unhooks the second arrows, which outlive the tab in the journal panel.
  ~MF2JournalStoryTabUI() override;

  // The framework's binding, then the second arrows.
  void BindWidgets() override;
  // The framework's refresh, then the arrows shown only where the journal can go.
  void RefreshPageControls() override;

  std::string GetPanelName() const override { return "story"; }
  std::string GetTabName() const override { return "show_journal"; }
  std::string GetButtonName() const override { return "close_btn"; }
  std::string GetPageName() const override { return "flip_bg"; }
  std::string GetNextButtonName() const override { return "right_arrow"; }
  std::string GetPreviousButtonName() const override { return "left_arrow"; }
  std::string GetPageNumberName() const override { return "page_number"; }
  std::string GetFlipAreaName() const override { return "flip_bg"; }
  std::string GetFlipSoundName() const override { return "journal_page_flip"; }

 private:
  ui::WidgetRef nextButton2_;
  ui::WidgetRef previousButton2_;
};

// The goals tab: the framework's, listing an unfinished goal's steps in progress only, completed
// lines in green.
class MF2JournalGoalsTabUI : public hom::HOMJournalGoalsTabUI {
 public:
  using HOMJournalGoalsTabUI::HOMJournalGoalsTabUI;

  std::string GetPanelName() const override { return "goals"; }
  std::string GetTabName() const override { return "show_goals"; }
  std::string GetButtonName() const override { return "close_btn2"; }
  std::string GetPageName() const override { return "goals_bg"; }
  bool ListsCompletedGoals() const override { return false; }
  uint32_t GetCompletedColour() const override { return 0xFF00FF00u; }
  uint32_t GetIncompleteColour() const override { return 0xFFFFFFFFu; }
  int GetHistorySize() const override { return 5; }
};

// The characters tab: the scroll list "char_list" of the characters the player has met (those of
// the journal-characters table with at least one description whose keyword condition holds for
// the current profile), each shown with its image ("b" form while selected), and for the
// selected character its name in "char_name" and its unlocked descriptions in the scroll list
// "desc_list", each cell as tall as its text. Both lists keep table order. Every showing fills
// the lists again and selects the first character. Missing lists or cell widgets are left out.
class MF2JournalCharacterTabUI : public hom::HOMJournalTabUI {
 public:
  static constexpr const char* kCharacterList = "char_list";
  static constexpr const char* kDescriptionList = "desc_list";
  static constexpr const char* kImage = "char_image";
  static constexpr const char* kName = "char_name";
  static constexpr const char* kDescription = "char_desc";
  // Appended to a character's image name while it is selected.
  static constexpr const char* kSelectedSuffix = "b";

  using HOMJournalTabUI::HOMJournalTabUI;
  // Unhooks the lists, which outlive the tab in the journal panel.
  ~MF2JournalCharacterTabUI() override;

  // The framework's show, then the lists filled again.
  void Show(const std::string& id, int page) override;
  // The framework's binding, then the lists' callbacks and order; the descriptions' cells take
  // their own heights.
  void BindWidgets() override;

  std::string GetPanelName() const override { return "journal"; }
  std::string GetTabName() const override { return "characters_thumbnail"; }
  std::string GetButtonName() const override { return "close_btn"; }
  std::string GetPageName() const override { return "character_panel"; }

  ui::UIScrollList* GetCharacterList() const { return characters_; }
  ui::UIScrollList* GetDescriptionList() const { return descriptions_; }

 private:
  static void OnCharacterShown(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* tab);
  static void OnCharacterSelected(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* tab);
  static void OnCharacterDeselected(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* tab);
  static void OnDescriptionShown(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* tab);
  static bool CharacterAfter(void* a, void* b, void* userData);
  static bool DescriptionAfter(void* a, void* b, void* userData);

  void FillCharacters();
  void ShowDescriptions(const JournalCharactersInfo& character);

  ui::WeakRef<ui::UIScrollList> characters_;
  ui::WeakRef<ui::UIScrollList> descriptions_;
  // Set by a fill: the next character cell shown selects the first character.
  bool filled_ = false;
};

// The framework's journal screen (an MF2JournalUI once the system options made it); null while
// the journal is off.
hom::HOMJournalUI* GetJournalUI();
