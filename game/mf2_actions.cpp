/*
 * Carries out the game's own action keywords. MF2RegisterActions ties each keyword to a creator
 * function, which builds the action from its target item, data record and room; Execute then reads
 * Var1 and Var2 from the record and changes profile values, the HUD, the map or the companion.
 * Profile values hold the lasting state, and the HUD is told to refresh after they are written.
 * Most actions set done before they check their data, so that an early return still counts as
 * finished. GO_MAP with a question is the exception: it stays unfinished until Answer is called.
 */
#include "game/mf2_actions.h"

#include <strings.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/flow/game_flow_manager.h"
#include "app/screens/achievements.h"
#include "app/screens/ui_popup.h"
#include "app/shell/game_app.h"
#include "core/bounded_number.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "game/mf2_game_state.h"
#include "game/mf2_endscene_state.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_map_state.h"
#include "game/mf2_pella.h"
#include "game/mf2_popups.h"
#include "game/mf2_profile.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/action_data.h"
#include "hom/data/hom_data.h"
#include "hom/data/map_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/keyboard_manager.h"

namespace {

// ShowYesNo is given no popup name, so this has to match the one it uses, or OnStop could not take
// the question away.
constexpr const char* kGoMapQuestionPopup = "yesno";
constexpr const char* kGoMapTransition = "go_map";
constexpr const char* kGoLocketTransition = "go_locket";
constexpr const char* kCollectibleTransition = "collectible";
// Below this much play time in all the game is finished fast.
constexpr int kEndGameFastSeconds = 6 * 60 * 60;
constexpr int kEndGameHardDifficulty = 2;
// The hint button's pictures are numbered by their style; the HUD adds one to it.
constexpr int kMaxHintButtonStyle = 1000;

// Compares the state's name without regard to case; it says nothing about the state's class, so
// GO_AREA still checks its cast.
bool MapShows() {
  return strcasecmp(gameflow::GameFlowManager::Instance().GetCurrentStateName().c_str(), MF2MapState::kName) == 0;
}

// A missing record reads as empty text here and in the two helpers below, so it takes the same
// path as a record whose value was left unset.
std::string Var1(const hom::ActionInfo* record) { return record ? record->value1 : std::string(); }
std::string Var2(const hom::ActionInfo* record) { return record ? record->value2 : std::string(); }
std::string RecordName(const hom::ActionInfo* record) { return record ? record->name : std::string(); }

// The main game and the epilogue keep separate values, so finishing one or enabling its map leaves
// the other's value as it was. The mode is looked up at each call.
int MapValueIndex() { return IsEpilogueMode() ? profile::kEpilogueMapEnabled : profile::kMapEnabled; }
int FinishedValueIndex() { return IsEpilogueMode() ? profile::kEpilogueFinished : profile::kMainFinished; }

// A developer holding Ctrl earns the end-of-game achievements whose conditions are about how the
// game was played, to try them out.
bool ForcesEndGameAchievements() {
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  return options && options->IsDeveloperMode() && input::IsCtrlDown();
}

// What an enabling action needs to know of its button.
struct ButtonEnabling {
  // The profile value that holds the button's state; above 0 means enabled.
  int valueIndex;
  const char* enabledComment;
  const char* noItemWarning;
  const char* noRoomWarning;
  const char* transition;
  // Called with quiet false, which lets the button zoom in.
  void (MF2GameUI::*refresh)(bool quiet);
};

// The value is set and the button refreshed (zooming in) even when there is no item to fly there.
void EnableButton(hom::HOMAction& action, const ButtonEnabling& button) {
  // Set first because the branch for an already enabled button returns early.
  action.done = true;
  if (GetProfileValue(button.valueIndex) > 0) {
    LOG_COMMENT(button.enabledComment);
    return;
  }
  hom::HOMItem* item = action.item.Get();
  hom::HOMRoom* room = action.room.Get();
  if (!item) {
    LOG_WARNING(button.noItemWarning);
  } else if (!room) {
    LOG_WARNING(button.noRoomWarning);
  } else {
    room->StartItemTransition(item, button.transition);
  }
  // Written before the refresh, so that a refresh reading the value finds the button enabled.
  SetProfileValue(button.valueIndex, 1);
  (MF2GameUI::Instance().*button.refresh)(false);
}

// Serves the actions whose constructor takes just these three arguments. The area and locket
// effect actions need a fourth, the direction of change, and so have creators of their own below,
// two keywords sharing one class.
template <typename Action>
std::unique_ptr<hom::HOMAction> CreateGameAction(hom::HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room) {
  return std::make_unique<Action>(target, record, room);
}

std::unique_ptr<hom::HOMAction> CreateOpenArea(hom::HOMItem* target, const hom::ActionInfo* record,
                                               hom::HOMRoom* room) {
  return std::make_unique<MF2ActionOpenArea>(target, record, room, MF2ActionOpenArea::Change::kOpen);
}

std::unique_ptr<hom::HOMAction> CreateCloseArea(hom::HOMItem* target, const hom::ActionInfo* record,
                                                hom::HOMRoom* room) {
  return std::make_unique<MF2ActionOpenArea>(target, record, room, MF2ActionOpenArea::Change::kClose);
}

std::unique_ptr<hom::HOMAction> CreateStartLocketFX(hom::HOMItem* target, const hom::ActionInfo* record,
                                                    hom::HOMRoom* room) {
  return std::make_unique<MF2ActionLocketFX>(target, record, room, MF2ActionLocketFX::Change::kStart);
}

std::unique_ptr<hom::HOMAction> CreateStopLocketFX(hom::HOMItem* target, const hom::ActionInfo* record,
                                                   hom::HOMRoom* room) {
  return std::make_unique<MF2ActionLocketFX>(target, record, room, MF2ActionLocketFX::Change::kStop);
}

}  // namespace

// --- The map -------------------------------------------------------------------------------------

void MF2ActionGoMap::Execute() {
  if (MapShows()) {
    LOG_WARNING("Cannot go map because we are already in map!!");
    done = true;
    return;
  }
  const std::string question = Var1(info);
  if (question.empty()) {
    done = true;
    GoToMap(nullptr, MapEntry::kZoomOut);
    return;
  }
  // The shared pointer owns just a small cell holding this action's address, not the action
  // itself. The cell goes when the action is destroyed, after which lock() in a handler gives null
  // and a late answer does nothing. Capturing a plain this would leave the handlers with a
  // dangling pointer.
  self_ = std::make_shared<MF2ActionGoMap*>(this);
  const std::weak_ptr<MF2ActionGoMap*> self = self_;
  // Builds one handler per button: answer(true) for yes and answer(false) for no, each with its
  // own copy of the weak pointer.
  const auto answer = [self](bool yes) {
    return [self, yes](int, ui::UIWidget*) {
      if (const auto alive = self.lock()) (*alive)->Answer(yes);
    };
  };
  gameflow::UIPopupManager::Instance().ShowYesNo(Utf8ToWide(question), answer(true), answer(false),
                                                 gameflow::PopupTiming::kAnimated, L"YES_TXT", L"NO_TXT",
                                                 gameflow::PopupLayer::kNormal, gameflow::PopupBlocking::kNonBlocking);
  // done stays false here, so the action keeps running until Answer sets it.
  questionOpen_ = true;
}

void MF2ActionGoMap::Answer(bool yes) {
  // Lets one answer through: a second one, or one that arrives after OnStop, finds the flag down
  // and is ignored.
  if (!questionOpen_) return;
  questionOpen_ = false;
  done = true;
  if (yes) GoToMap(nullptr, MapEntry::kZoomOut);
}

void MF2ActionGoMap::OnStop() {
  if (!questionOpen_) return;
  // Lowered before the popup is hidden, so that a handler run by the hiding could not open the
  // map.
  questionOpen_ = false;
  gameflow::UIPopupManager::Instance().HidePopup(kGoMapQuestionPopup, nullptr, gameflow::PopupTiming::kAnimated);
}

void MF2ActionGoArea::Execute() {
  done = true;
  if (!item) {
    LOG_WARNING("Cannot go area because we don't have a valid item!!");
    return;
  }
  if (!MapShows()) {
    LOG_WARNING("Cannot go area because we are not in map!!");
    return;
  }
  // Var1 wins over the item's own name, so an item can lead to an area that is named differently.
  // The item is needed in both cases, since the map's travel starts from it.
  const std::string name = Var1(info).empty() ? item->GetName() : Var1(info);
  const hom::MapAreaInfo* area = hom::MapAreaData::Instance().Find(name);
  if (!area) {
    LOG_WARNING("Cannot go area because item does not have any MapAreaInfo!!");
    return;
  }
  // Uses the name from the area's record instead of the text that was looked up, so the state is
  // filed under the record's own spelling.
  SetMapAreaState(area->name, MapAreaState::kVisited);
  if (auto* map = dynamic_cast<MF2MapState*>(gameflow::GameFlowManager::Instance().GetCurrentState())) {
    map->StartArea(area, item);
  }
}

void MF2ActionOpenArea::Execute() {
  done = true;
  const std::string area = Var1(info);
  if (area.empty()) {
    LOG_WARNING("Open/Close area action requires Var1 to be set!!");
    return;
  }
  // Var2 counts for opening alone; a closing action that carries one shows no popup.
  const bool open = change_ == Change::kOpen;
  SetMapAreaState(area, open ? MapAreaState::kOpen : MapAreaState::kClosed);
  const std::string message = Var2(info);
  if (open && !message.empty()) MF2MapUnlockPopup::Instance().Show(area, message);
  // Comes after the state change, because the glow is to reflect the new state.
  MF2GameUI::Instance().RefreshMapGlow();
}

// --- The HUD's buttons ---------------------------------------------------------------------------

void MF2ActionEnableMap::Execute() {
  // The index is picked when the action runs, so the same keyword enables the main map or the
  // epilogue's, depending on the mode at that moment.
  EnableButton(*this, {MapValueIndex(), "Map already enabled, ignoring another Enable Map action",
                 "Enable map action requires a valid item!!", "Enable map action requires a valid room!!",
                 kGoMapTransition, &MF2GameUI::RefreshMapButton});
}

void MF2ActionEnableLocket::Execute() {
  EnableButton(*this, {profile::kLocketEnabled, "Locket already enabled, ignoring another Enable Locket action",
                 "Enable locket action requires a valid item!!", "Enable locket action requires a valid room!!",
                 kGoLocketTransition, &MF2GameUI::RefreshLocketButton});
}

void MF2ActionDisableLocket::Execute() {
  done = true;
  // Zero and below both count as disabled, the counterpart of the test above 0 in EnableButton.
  if (GetProfileValue(profile::kLocketEnabled) <= 0) {
    LOG_COMMENT("Locket already disabled, ignoring another Disable Locket action");
    return;
  }
  SetProfileValue(profile::kLocketEnabled, 0);
  MF2GameUI::Instance().RefreshLocketButton(false);
}

void MF2ActionCollectibleFX::Execute() {
  done = true;
  if (!item) {
    LOG_WARNING("Collectible fx action requires a valid item!!");
    return;
  }
  hom::HOMRoom* itemRoom = room.Get();
  if (!itemRoom) {
    LOG_WARNING("Collectible fx action requires a valid room!!");
    return;
  }
  // The arrival actions travel inside the transition's name, in square brackets: a Var1 of "ABC"
  // gives "collectible[ABC]". With Var1 empty the plain "collectible" still flies, after a
  // warning.
  std::string transition = kCollectibleTransition;
  const std::string onArrival = Var1(info);
  if (onArrival.empty()) {
    LOG_WARNING("Collectible fx action should have the actual achievement action declared in VAR1");
  } else {
    transition += "[" + onArrival + "]";
  }
  itemRoom->StartItemTransition(item.Get(), transition);
}

void MF2ActionLocketFX::Execute() {
  done = true;
  // Starts and stops are counted, so overlapping effects do not end each other: two starts and one
  // stop leave 1, and the glow still has a reason. A stop at 0 leaves the value alone, so it
  // cannot cancel a later start.
  const int count = GetProfileValue(profile::kLocketEffects);
  if (change_ == Change::kStart) {
    // The count comes from the save: held at the int's end.
    AddProfileValue(profile::kLocketEffects, 1);
  } else if (count > 0) {
    SetProfileValue(profile::kLocketEffects, count - 1);
  }
  MF2GameUI::Instance().RequestLocketRefresh();
}

// --- The end of the game -------------------------------------------------------------------------

void MF2ActionEndGame::Execute() {
  done = true;
  const std::string scene = Var1(info);
  if (scene.empty()) {
    LOG_WARNING("End game action requires Var1 to be set!!");
    return;
  }
  const int finishedIndex = FinishedValueIndex();
  // Has to be read before the value is set to 1 further down; otherwise every run would look like
  // a repeat and the closing actions and achievements would be skipped.
  const bool finishedBefore = GetProfileValue(finishedIndex) > 0;
  // Comes before EarnAchievements, whose test for a fast finish reads the total play time and has
  // to include the current session.
  AddSessionPlayTime();
  if (!finishedBefore) {
    const std::string closing = Var2(info);
    // Without a room or closing actions this step is skipped, but the achievements are still
    // earned.
    if (hom::HOMRoom* endRoom = room.Get(); endRoom && !closing.empty()) {
      endRoom->RunActions(closing, nullptr, hom::ActionTiming::kNow, std::string());
    }
    EarnAchievements();
  }
  SetProfileValue(finishedIndex, 1);
  // Until the credits have run: a program ended during the end scene shows them at its next start.
  SetProfileValue(profile::kCreditsPending, 1);
  StartEndScene(scene);
}

// Runs on the first finish alone. The epilogue has its notices held too but sets none of the
// keywords below, which belong to the main game.
void MF2ActionEndGame::EarnAchievements() const {
  Achievements* achievements = GameApp::CurrentAchievements();
  if (!achievements) {
    LOG_ERROR("Failed to get achievement system on End Game action!!");
    return;
  }
  // The notices wait for the main menu, after the end scene and the credits.
  achievements->SetHeld(true);
  if (IsEpilogueMode()) return;
  // Stands in for the conditions on hints, plays and time; the hard difficulty one has to be met
  // even by a developer holding Ctrl.
  const bool forced = ForcesEndGameAchievements();
  achievements->SetKeyword("achiev_endgame");
  if (GetProfileValue(profile::kDifficulty) == kEndGameHardDifficulty) achievements->SetKeyword("achiev_finish_hardcore");
  if (forced || GetProfileValue(profile::kChapterHints) == 0) achievements->SetKeyword("achiev_nohint_chapter");
  if (forced || GetProfileValue(profile::kTotalHints) == 0) achievements->SetKeyword("achiev_nohint_all");
  // Exactly one play of the main game counts, so a second start loses the award.
  if (forced || GetProfileValue(profile::kMainPlays) == 1) achievements->SetKeyword("achiev_all_straight");
  // Six hours are 21600 seconds: a total of 21599 earns the award, 21600 does not.
  if (forced || GetProfileValue(profile::kPlayTime) < kEndGameFastSeconds) {
    achievements->SetKeyword("achiev_finish_6hours");
  }
}

// --- Hints and the companion ---------------------------------------------------------------------

void MF2ActionNPCHint::Execute() {
  done = true;
  const std::string key = Var1(info);
  if (key.empty()) {
    LOG_WARNING("NPC Hint action requires Var1 to be set!!");
    return;
  }
  MF2GameUI::Instance().ShowNPCHint(key, Var2(info));
}

void MF2ActionHintState::Execute() {
  done = true;
  const std::string style = Var1(info);
  if (style.empty()) {
    LOG_WARNING("Hint State action requires Var1 to be set!!");
    return;
  }
  // A text that is no number is style 0, as before.
  const num::DataPlace place{hom::tables::kActions.file, info ? info->name : std::string()};
  // strtod reads the leading number and the result is held within 0 to 1000, so "-4" gives 0,
  // "5000" gives 1000 and "7" stays 7. The value is stored before the HUD is asked to refresh its
  // pictures.
  SetProfileValue(profile::kHintButtonStyle,
                  num::ClampInt(std::strtod(style.c_str(), nullptr), 0, kMaxHintButtonStyle, place, "Var1"));
  MF2GameUI::Instance().RefreshHintButtonImages();
}

void MF2ActionSetPella::Execute() {
  done = true;
  const std::string pet = Var1(info);
  if (pet.empty()) {
    LOG_BADDATA(RecordName(info) << " Set Pella action requires Var1 to be set!!");
    return;
  }
  // With no companion widget at the moment the action ends without effect; the pet is not
  // remembered for a later one.
  if (MF2PellaWidget* widget = MF2PellaWidget::GetCurrent()) widget->SetPet(pet);
}

void MF2ActionPellaAction::Execute() {
  done = true;
  const std::string action = Var1(info);
  if (action.empty()) {
    LOG_BADDATA(RecordName(info) << " Pella Action requires Var1 to be set!!");
    return;
  }
  MF2PellaWidget* widget = MF2PellaWidget::GetCurrent();
  // A widget may exist with no pet in it, so both are checked before the action is passed on.
  if (widget && widget->GetPet()) widget->PerformAction(action);
}

// Because the first creator is kept, calling this again changes nothing, and a creator registered
// earlier for one of these keywords stays in force. OPEN_AREA and CLOSE_AREA, like the two locket
// effect keywords, differ only in the creator they name, so swapping those would reverse their
// meaning without a compile error.
void MF2RegisterActions() {
  hom::HOMActionFactory& factory = hom::HOMActionFactory::Instance();
  const hom::HOMActionFactory::Replace keep = hom::HOMActionFactory::Replace::kKeepFirst;
  factory.Register("GO_MAP", &CreateGameAction<MF2ActionGoMap>, keep);
  factory.Register("GO_AREA", &CreateGameAction<MF2ActionGoArea>, keep);
  factory.Register("OPEN_AREA", &CreateOpenArea, keep);
  factory.Register("CLOSE_AREA", &CreateCloseArea, keep);
  factory.Register("ENABLE_GAMEMAP", &CreateGameAction<MF2ActionEnableMap>, keep);
  factory.Register("ENABLE_LOCKET", &CreateGameAction<MF2ActionEnableLocket>, keep);
  factory.Register("DISABLE_LOCKET", &CreateGameAction<MF2ActionDisableLocket>, keep);
  factory.Register("COLLECTIBLE_FX", &CreateGameAction<MF2ActionCollectibleFX>, keep);
  factory.Register("START_LOCKET_FX", &CreateStartLocketFX, keep);
  factory.Register("STOP_LOCKET_FX", &CreateStopLocketFX, keep);
  factory.Register("END_GAME", &CreateGameAction<MF2ActionEndGame>, keep);
  factory.Register("NPC_HINT", &CreateGameAction<MF2ActionNPCHint>, keep);
  factory.Register("SET_HINT_STATE", &CreateGameAction<MF2ActionHintState>, keep);
  factory.Register("SET_PELLA", &CreateGameAction<MF2ActionSetPella>, keep);
  factory.Register("PELLA_ACTION", &CreateGameAction<MF2ActionPellaAction>, keep);
}
