#include "game/mf2_sys_opt.h"

#include "aids/aids_startup.h"
#include "aids/run_state.h"
#include "app/flow/game_flow_manager.h"
#include "app/screens/ui_popup.h"
#include "game/mf2_actions.h"
#include "game/mf2_pause_ui.h"
#include "game/mf2_room.h"
#include "game/mf2_video_state.h"
#include "game/run_state.h"
#include "hom/journal/hom_journal.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/states/hom_cutscene_bars.h"
#include "hom/story/hom_letterbox.h"
#include "hom/story/hom_chapter.h"
#include "minigames/minigames_startup.h"
#include "minigames/run_state.h"

MF2SysOpt::MF2SysOpt() = default;

MF2SysOpt::~MF2SysOpt() = default;

void MF2SysOpt::OnStartUp1() {
  HOMSysOpt::OnStartUp1();
  // Before the save store loads: each profile mode's record holds its journal only while the
  // journal is on.
  HOMJournal::SetEnabled(true);
  gameflow::UIPopupManager::SetLevelMode(true);
}

void MF2SysOpt::OnStartUp3() {
  HOMSysOpt::OnStartUp3();
  minigames::StartUp();
  aids::StartUp();
  MF2RegisterActions();
  hom::HOMRoomManager::Instance().SetOwnerMode(hom::RoomOwnerMode::kPerOwner);
  hom::HOMInteractionManager::Instance().LoadCursors(hom::HOMInteractionManager::kCursorsFile);
  // The bars over non-interactive scenes hide the cursor, fade twice as fast as the framework's
  // and stay a moment after the last scene, so that scenes in a row keep them in.
  hom::HOMCutsceneBars& bars = hom::HOMCutsceneBars::Instance();
  bars.hideCursor = true;
  bars.fadeSpeed = 2.0f;
  bars.holdTime = 0.1f;
  HOMLetterboxPanels& letterbox = HOMLetterboxPanels::Instance();
  letterbox.HookStoryStart();
  letterbox.HookStoryStop();
  // The chapter card fades in from black, its text with it and in step with its picture.
  hom::HOMChapter& chapters = hom::HOMChapter::Instance();
  chapters.fadeTextWithCard = chapters.syncFades = chapters.fadeInFromBlack = true;
  if (!pauseUI_) pauseUI_ = std::make_unique<MF2PauseUI>();
  hom::HOMPopupContainer::Instance().Register(pauseUI_.get());
  // Once the game's types are in, the console's command lines reach the table.
  AttachToConsole();
}

void MF2SysOpt::OnShutdown() {
  HOMSysOpt::OnShutdown();
  minigames::ResetMinigamesState();
  aids::ResetAidsState();
  game::ResetGameState();
  DetachFromConsole();
}

std::string MF2SysOpt::FormatCount(int count, int total, CountForm form) {
  if (form == CountForm::kWithTotal && count >= total) return std::string();
  return HOMSysOpt::FormatCount(count, total, form);
}

std::unique_ptr<hom::HOMRoom> MF2SysOpt::CreateRoom() { return std::make_unique<MF2Room>(); }

HOMVideoState* MF2SysOpt::GetVideoState() {
  return dynamic_cast<HOMVideoState*>(gameflow::GameFlowManager::Instance().Find(MF2VideoState::kName));
}
