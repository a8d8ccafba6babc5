/*
 * Prepares a bonus menu's files before a test and gives the test short calls to drive the screens.
 * The constructor empties the run state, then writes tables, pictures and panels assembled from
 * the string builders at the top. A test next registers a menu or a screen with the popup
 * container, which loads the panels, so a file to be changed or removed must be handled before
 * that. Opening and pressing are requests: Open settles by itself, while a test that calls Release
 * settles before asking IsShown. The destructor clears the same singletons for the next test.
 */
#pragma once

// The bonus menu's screens over their tables and panels, written into the test's game folder:
// three wallpapers, three concept pictures and three tracks, the eight bonus panels, and the
// popup manager's boxes. The run's bonus state and popups are emptied around each test.

#include <gtest/gtest.h>

#include <string>

#include "aids/run_state.h"
#include "app/screens/ui_popup.h"
#include "app/shell/run_state.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/states/hom_game_state.h"
#include "tests/support/popup_boxes.h"
#include "tests/support/sprite_fixtures.h"
#include "tests/support/widget_fixture.h"
#include "ui/sprite_set.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace bonustest {

// A popup panel with "exit_btn" and the children given (table constructors, each ending in ',').
inline std::string BonusPanel(const std::string& name, const std::string& children) {
  // The children land between the exit button's comma and the closing braces, so several pieces
  // can be joined as long as each ends in a comma; a trailing comma is legal in a Lua table.
  return "Panel = { Name = '" + name + "', Size = { 1, 1 }, Children = { { Name = 'exit_btn', Size = { 0.05, 0.05 } }, " +
         children + " } }";
}

// A list "scroll_list" showing `across` cells side by side, one row, scrolling across.
inline std::string PictureList(int across) {
  // The width follows the cell width of 0.1: for three cells it becomes 0.300000, for one
  // 0.100000, so exactly `across` cells fit.
  return "{ Type = 'scrolllist', Name = 'scroll_list', Pos = { 0.1, 0.1 }, Size = { " + std::to_string(0.1 * across) +
         ", 0.1 }, CanScrollHorz = true, SmoothScroll = false, Sample = 'cell', Children = { { Name = 'cell', Size = { "
         "0.1, 0.1 } } } },";
}

// Three rows, each cell with the five widgets of a track.
inline std::string TrackList() {
  // The list is 0.3 high and a track 0.1, so the three tracks of the soundtrack table fit without
  // scrolling.
  return "{ Type = 'scrolllist', Name = 'scroll_list', Pos = { 0.1, 0.1 }, Size = { 0.5, 0.3 }, CanScrollVert = true, "
         "SmoothScroll = false, Sample = 'track', Children = { { Name = 'track', Size = { 0.5, 0.1 }, Children = { "
         "{ Name = 'soundtrack_play', Size = { 0.05, 0.05 } }, { Name = 'soundtrack_stop', Size = { 0.05, 0.05 } }, "
         "{ Type = 'slider', Name = 'soundtrack_slider', Pos = { 0.1, 0 }, Size = { 0.3, 0.02 } }, "
         "{ Name = 'soundtrack_slider_bg', Pos = { 0.1, 0 }, Size = { 0.3, 0.02 } }, "
         "{ Name = 'soundtrack_title', Pos = { 0.1, 0.05 }, Size = { 0.3, 0.02 } } } } } },";
}

// The list of the two replay screens. Its name has no underscore, unlike the picture and track
// lists, which is why Settle looks for both names. Three cells of 0.1 fit in its width.
inline std::string ReplayList() {
  return "{ Type = 'scrolllist', Name = 'scrolllist', Pos = { 0.1, 0.1 }, Size = { 0.3, 0.1 }, CanScrollHorz = true, "
         "CanSort = true, SmoothScroll = false, Sample = 'cell', Children = { { Name = 'cell', Size = { 0.1, 0.1 }, "
         "Children = { { Name = 'video_icon', Size = { 0.05, 0.05 } }, { Name = 'video_title', Size = { 0.1, 0.02 } } "
         "} } } },";
}

// A replay screen closes with "cancel_btn" where BonusPanel has "exit_btn".
inline std::string ReplayPanel(const std::string& name) {
  return "Panel = { Name = '" + name + "', Size = { 1, 1 }, Children = { { Name = 'cancel_btn', Size = { 0.05, 0.05 } }, " +
         ReplayList() + " } }";
}

// The buttons that the tests press by name. The last entry ends in a comma, as BonusPanel needs.
constexpr const char* kBonusButtons =
    "{ Name = 'guide_btn', Size = { 0.05, 0.05 } }, { Name = 'wallpaper_btn', Size = { 0.05, 0.05 } }, "
    "{ Name = 'conceptart_btn', Size = { 0.05, 0.05 } }, { Name = 'soundtrack_btn', Size = { 0.05, 0.05 } }, "
    "{ Name = 'cutscene_btn', Size = { 0.05, 0.05 } }, { Name = 'minigame_btn', Size = { 0.05, 0.05 } },";

// The game folder dir_ and the pictures in graphics_ come from WidgetTest; being base members,
// they outlive this class's destructor.
class BonusScreensTest : public WidgetTest {
 protected:
  BonusScreensTest() {
    // Leftovers of an earlier test are cleared before anything is written or registered.
    app::ResetRunState();
    hom::HOMPopupManager::ResetInstance();
    WritePopupBoxes(dir_);
    // The tower has no Image16x9, so the table also holds an entry with a single full picture.
    dir_.Write("infos/wallpapers.lua", R"(Wallpapers = {
      { Name = 'hall', Icon4x3 = 'hall_i43.png', Icon16x9 = 'hall_i169.png', Image4x3 = 'hall43.jpg', Image16x9 = 'hall169.jpg' },
      { Name = 'study', Icon4x3 = 'study_i43.png', Icon16x9 = 'study_i169.png', Image4x3 = 'study43.jpg', Image16x9 = 'study169.jpg' },
      { Name = 'tower', Icon4x3 = 'tower_i43.png', Icon16x9 = 'tower_i169.png', Image4x3 = 'tower43.jpg' },
    })");
    dir_.Write("infos/conceptart.lua", R"(ConceptArt = {
      { Name = 'sketch', IconOff = 'sketch_off.png', IconOn = 'sketch_on.png', ImageOff = 'sketch_big.png', ImageOn = 'sketch_big_on.png' },
      { Name = 'map', IconOff = 'map_off.png', IconOn = 'map_on.png', ImageOff = 'map_big.png', ImageOn = 'map_big_on.png' },
      { Name = 'door', IconOff = 'door_off.png', IconOn = 'door_on.png', ImageOff = 'door_big.png', ImageOn = 'door_big_on.png' },
    })");
    dir_.Write("infos/soundtrack.lua", R"(Soundtrack = {
      { Name = 'theme', Title = 'Theme', ImageOff = 'theme_off.png', ImageOn = 'theme_on.png' },
      { Name = 'waltz', Title = 'Waltz', ImageOff = 'waltz_off.png', ImageOn = 'waltz_on.png' },
      { Name = 'finale', Title = 'Finale', ImageOff = 'finale_off.png', ImageOn = 'finale_on.png' },
    })");
    // Six entries, twice what the list shows at once, so it can scroll by three. They are not in
    // alphabetical order, which keeps file order and sorted order apart.
    dir_.Write("infos/cutscene_list.lua", R"(CutsceneList = {
      { Name = 'zeta', Title = 'Zeta' }, { Name = 'alpha', Title = 'Alpha' }, { Name = 'mu', Title = 'Mu' },
      { Name = 'beta', Title = 'Beta' }, { Name = 'omega', Title = 'Omega' }, { Name = 'kappa', Title = 'Kappa' },
    })");
    // An empty table: the mini-game list has a panel to open but no entries.
    dir_.Write("infos/minigame_replay.lua", "MinigameReplay = { }");
    // Pictures exist for part of the tables. The map, door, waltz and finale have rows but no
    // image here.
    for (const char* image :
         {"hall_i43.png", "hall_i169.png", "study_i43.png", "study_i169.png", "tower_i43.png", "tower_i169.png",
          "sketch_off.png", "sketch_on.png", "sketch_big.png", "sketch_big_on.png", "theme_off.png", "theme_on.png",
          "btn_play.png", "btn_stop.png"}) {
      graphics_.AddImage(image, 4, 4);
    }
    // The pause button's pictures are sprites of the sprite set.
    for (const char* sprite : {"btn_play", "btn_stop"}) {
      // The sprite "btn_play" points at "btn_play.png", which the loop above has just added.
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(sprite, std::string(sprite) + ".png"));
    }
    dir_.Write("ui/bonus_ce.ui", BonusPanel("bonus_ce", kBonusButtons));
    dir_.Write("ui/wallpaper_ce.ui", BonusPanel("wallpaper_ce", PictureList(3)));
    // One cell wide, so a single wallpaper shows at a time, with the confirm button joined after
    // the list.
    dir_.Write("ui/wallpaper_popup.ui",
               BonusPanel("wallpaper_popup", PictureList(1) + " { Name = 'wallpaper_confirm', Size = { 0.05, 0.05 } },"));
    dir_.Write("ui/concept_art_ce.ui", BonusPanel("concept_art_ce", PictureList(3)));
    dir_.Write("ui/concept_art_popup_ce.ui", BonusPanel("concept_art_popup_ce", PictureList(1)));
    dir_.Write("ui/soundtrack_ce.ui", BonusPanel("soundtrack_ce", TrackList()));
    dir_.Write("ui/cutscene_list.ui", ReplayPanel("cutscene_list"));
    dir_.Write("ui/minigame_list.ui", ReplayPanel("minigame_list"));
  }
  // Runs after the members of a derived fixture are gone, so it works through singletons and free
  // functions alone.
  ~BonusScreensTest() override {
    hom::HOMPopupContainer::ResetInstance();
    hom::HOMPopupManager::ResetInstance();
    app::ResetRunState();
    aids::ResetAidsState();
    HOMGameState::ResetGlobals();
  }

  static hom::HOMPopupContainer& Popups() { return hom::HOMPopupContainer::Instance(); }
  // The text is empty, so no cheat is asked for; the record is handed on untouched as the popup's
  // argument.
  static void Open(const std::string& name, void* record = nullptr) {
    Popups().OpenPopup(name, std::string(), record);
    Settle();
  }
  // The shell's requests carried out and the shown lists laid out.
  static void Settle() {
    // Repeated because showing one popup can request another, as the bonus menu does for its list;
    // a later pass shows and lays out what an earlier one asked for. No time passes.
    for (int i = 0; i < 3; ++i) {
      gameflow::UIPopupManager::Instance().Update(0.0f);
      for (const auto& popup : gameflow::UIPopupManager::Instance().GetPopups()) {
        ui::UIWidget* panel = popup->GetPanel();
        // A hidden popup's list is left alone until it is shown.
        if (!panel || !popup->IsVisible()) continue;
        for (const char* name : {"scroll_list", "scrolllist"}) {
          if (auto* list = static_cast<ui::UIScrollList*>(panel->FindScrollList(name))) list->Update(0.0f);
        }
      }
    }
  }
  // False both for a popup the manager does not know and for one that is hidden.
  static bool IsShown(const std::string& name) {
    const gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().FindPopup(name);
    return popup && popup->IsVisible();
  }
  static void CloseAll() { hom::HOMPopupManager::Instance().CloseAll(hom::CloseMode::kImmediate); }
  // A release of the named child of the popup's panel, as a click on it ends.
  static bool Release(const hom::HOMUIPopup& popup, const std::string& child) {
    // False when the panel or the child is missing, or when the event reports false. It does not
    // settle.
    ui::UIWidget* panel = popup.GetPanel();
    ui::UIWidget* widget = panel ? panel->FindWidget(child) : nullptr;
    return widget && widget->FireEvent(ui::UIWidget::kEventLmbRelease);
  }
  // The picture of the widget's state.
  static std::string StateImage(ui::UIWidget* widget, int state) {
    // The state is first turned into the image slot it uses, then the slot into a picture and its
    // name.
    return ui::UIWidget::GetImageName(widget->GetImage(widget->GetImageState(state)));
  }
};

}  // namespace bonustest
