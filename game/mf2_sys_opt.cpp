#include "game/mf2_sys_opt.h"

#include "aids/aids_startup.h"
#include "aids/run_state.h"
#include "app/flow/game_flow_manager.h"
#include "app/screens/ui_popup.h"
#include "core/strman.h"
#include "cutscene/dialog/dialog_data.h"
#include "game/mf2_actions.h"
#include "game/mf2_ce_bonus_ui.h"
#include "game/mf2_collectibles_ui.h"
#include "game/mf2_drag_item.h"
#include "game/mf2_journal_ui.h"
#include "game/mf2_minigame_ui.h"
#include "game/mf2_pause_ui.h"
#include "game/mf2_popups.h"
#include "game/mf2_profile.h"
#include "game/mf2_room.h"
#include "game/mf2_room_transitions.h"
#include "game/mf2_strategy_guide.h"
#include "game/mf2_transitions.h"
#include "game/mf2_tuning.h"
#include "game/mf2_tutorial.h"
#include "game/mf2_video_state.h"
#include "game/minigames/mf2_crazy_eyes.h"
#include "game/minigames/mf2_itemanim_monkeytimer.h"
#include "game/minigames/mf2_itemanim_multiswap.h"
#include "game/minigames/mf2_itemanim_orbit3d.h"
#include "game/minigames/mf2_minigame_hogems.h"
#include "game/minigames/mf2_minigame_hoguess.h"
#include "game/minigames/mf2_minigame_linkmazeindicator.h"
#include "game/minigames/mf2_minigame_nodeinfect.h"
#include "game/minigames/mf2_minigame_potionswap.h"
#include "game/minigames/mf2_minigame_rule_bossfight.h"
#include "game/minigames/mf2_minigame_scaleswap.h"
#include "game/minigames/mf2_minigame_tabbedjigsaw.h"
#include "game/minigames/mf2_minigame_timer.h"
#include "game/minigames/mf2_minigame_triggerswap.h"
#include "game/minigames/mf2_rule_clickpenalty.h"
#include "game/run_state.h"
#include "graphics/dx9/dx9_graphics.h"
#include "hom/journal/hom_journal.h"
#include "hom/data/minigame_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_rules.h"
#include "hom/minigame/hom_minigame_ui_factory.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/states/hom_cutscene_bars.h"
#include "hom/transitions/hom_room_transition.h"
#include "hom/story/hom_letterbox.h"
#include "hom/story/hom_chapter.h"
#include "minigames/minigames_startup.h"
#include "minigames/run_state.h"
#include "vfx/effects/vfx_splashtrans.h"

namespace {

// The framework's family number of the find-list hidden-object scene.
constexpr int kFindListFamily = 1;
// A mini-game's hint at its start shows briefly and before other messages; while it runs, for
// the usual time and behind them.
constexpr float kStartHintSeconds = 1.0f;
constexpr int kStartHintPriority = 0;
constexpr float kRunningHintSeconds = 4.0f;
constexpr int kRunningHintPriority = -1;

// The name a hint key takes for the difficulty; every value but 1 to 3 names easy.
const char* DifficultyName(int difficulty) {
  switch (difficulty) {
    case 1:
      return "medium";
    case 2:
      return "hard";
    case 3:
      return "insane";
    default:
      return "easy";
  }
}

// The key's form for the current difficulty when the string tables know it, else the key.
std::string HintKeyForDifficulty(const std::string& key) {
  const int difficulty = GetProfileValue(profile::kDifficulty);
  if (difficulty == 0) return key;
  const std::string tuned = key + "_" + DifficultyName(difficulty);
  return lang::StrMan::Instance().HasEntry(tuned) ? tuned : key;
}

}  // namespace

MF2SysOpt::MF2SysOpt() { Dx9Graphics::multithreadedDevice = true; }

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
  RunStep("minigame library", [] { minigames::StartUp(); });
  RunStep("room per game state",
          [] { hom::HOMRoomManager::Instance().SetOwnerMode(hom::RoomOwnerMode::kPerOwner); });
  RunStep("game cursors",
          [] { hom::HOMInteractionManager::Instance().LoadCursors(hom::HOMInteractionManager::kCursorsFile); });
  // The game's item transitions and eye behaviours belong beside its action keywords.
  RunStep("game actions", [] { MF2RegisterActions(); });
  RunStep("game item transitions", [] { MF2RegisterItemTransitions(); });
  RunStep("game eye behaviours", [] { MF2RegisterEyeBehaviors(); });
  // The difficulty, collectibles and bonus-content popups belong beside the pause menu.
  RunStep("game popups", [this] {
    if (!pauseUI_) pauseUI_ = std::make_unique<MF2PauseUI>();
    if (!difficultyUI_) difficultyUI_ = std::make_unique<MF2DifficultyUI>();
    if (!collectiblesUI_) collectiblesUI_ = std::make_unique<MF2CollectiblesUI>();
    hom::HOMPopupContainer& popups = hom::HOMPopupContainer::Instance();
    popups.Register(pauseUI_.get());
    popups.Register(difficultyUI_.get());
    popups.Register(collectiblesUI_.get());
  });
  RunStep("game kinds", [this] { RegisterGameKinds(); });
  // The guide's engine first, then the guide, whose pages it makes.
  RunStep("player aids", [] { aids::StartUp(); });
  // The guide and its panels belong to the collector's edition's archive: a standard edition
  // makes none, and logs no error for panels it never had.
  RunStep("strategy guide", [this] {
    if (IsCollectorsEdition()) MF2StrategyGuide::Instance().Init();
  });
  // The bonus menu makes its screens as its panel loads: after the guide it opens.
  RunStep("bonus menu", [this] {
    if (!IsCollectorsEdition()) return;
    if (!bonusUI_) bonusUI_ = std::make_unique<MF2CEBonusUI>();
    hom::HOMPopupContainer::Instance().Register(bonusUI_.get());
  });
  // Once the game's types are in, the console's command lines reach the table.
  RunStep("console commands", [this] { AttachToConsole(); });
  // The bars over non-interactive scenes hide the cursor, fade twice as fast as the framework's
  // and stay a moment after the last scene, so that scenes in a row keep them in.
  RunStep("cutscene bars", [] {
    hom::HOMCutsceneBars& bars = hom::HOMCutsceneBars::Instance();
    bars.hideCursor = true;
    bars.fadeSpeed = 2.0f;
    bars.holdTime = 0.1f;
  });
  // The chapter card fades in from black, its text with it and in step with its picture.
  RunStep("chapter card", [] {
    hom::HOMChapter& chapters = hom::HOMChapter::Instance();
    chapters.fadeTextWithCard = chapters.syncFades = chapters.fadeInFromBlack = true;
  });
  // The game's splashes give each primitive its picture.
  RunStep("splash primitives", [] { vfx::SetSplashPrimitiveImage(""); });
  RunStep("letterbox", [] {
    HOMLetterboxPanels& letterbox = HOMLetterboxPanels::Instance();
    letterbox.HookStoryStart();
    letterbox.HookStoryStop();
  });
  RunStep("dialog animations", [] {
    cutscene::DialogAnimData::SetDefaultEnter("fadein");
    cutscene::DialogAnimData::SetDefaultLeave("fadeout");
  });
  // The lose-focus popup is made last, over every panel loaded before it.
  RunStep("lose-focus popup", [] { MF2LoseFocusPopup::Instance(); });
}

void MF2SysOpt::OnShutdown() {
  // Before the framework's last phase, which takes the guide's engine out of its slot: the guide
  // would reach no pages to close afterwards.
  MF2StrategyGuide::Instance().Shutdown();
  HOMSysOpt::OnShutdown();
  minigames::ResetMinigamesState();
  aids::ResetAidsState();
  game::ResetGameState();
  DetachFromConsole();
}

void MF2SysOpt::RegisterGameKinds() {
  // Mini-games first, then the screens, the rules, the item animations and the ink-blot room
  // transition, each entered with its class; a game kind replaces a framework kind of the same key.
  constexpr bool kReplace = true;
  hom::HOMMinigameFactory& games = hom::HOMMinigameFactory::Instance();
  games.Register("mf_linkmaze", &hom::HOMMinigameFactory::Make<MF2MinigameLinkMazeIndicator>, kReplace);
  games.Register("mf_potionswap", &hom::HOMMinigameFactory::Make<MF2MinigamePotionSwap>, kReplace);
  games.Register("mf_scaleswap", &hom::HOMMinigameFactory::Make<MF2MinigameScaleSwap>, kReplace);
  games.Register("mf_tabbed_jigsaw", &hom::HOMMinigameFactory::Make<MF2MinigameTabbedJigsaw>, kReplace);
  games.Register("mftiming", &hom::HOMMinigameFactory::Make<MF2MinigameTimer>, kReplace);
  MF2RegisterTriggerSwap(games);
  MF2RegisterHOGems(games);
  MF2RegisterNodeInfect(games);
  MF2RegisterHOGuess(games);
  MF2RegisterMinigameUIs(hom::HOMMinigameUIFactory::Instance());
  hom::HOMMinigameRuleFactory& rules = hom::HOMMinigameRuleFactory::Instance();
  MF2RegisterClickPenalty(rules);
  MF2RegisterBossRules(rules);
  hom::HOMMinigameItemAnimFactory& anims = hom::HOMMinigameItemAnimFactory::Instance();
  anims.Register(&MF2MonkeyTimerAnim::Make, "monkeytimer", kReplace);
  anims.Register(&MF2Orbit3DAnim::Make, "orbit3d", kReplace);
  anims.Register(&MF2MultiSwapAnim::MakeByDistance, "multiswap", kReplace);
  anims.Register(&MF2MultiSwapAnim::MakeConstant, "multiswap_c", kReplace);
  hom::HOMRoomTransitionFactory::Instance().Register(MF2RoomTransitionInkblot::kKind, &MF2RoomTransitionInkblot::Make,
                                                     hom::HOMRoomTransitionFactory::Replace::kYes);
}

std::unique_ptr<hom::HOMTutorial> MF2SysOpt::CreateTutorial(HOMGameState* gameState) {
  return std::make_unique<MF2Tutorial>(gameState);
}

void MF2SysOpt::OnMinigameRoom(hom::HOMMinigameBase* minigame, bool shown) {
  hom::HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  const hom::MinigameInfo* record = minigame ? minigame->GetInfo() : nullptr;
  if (!room || !record) return;
  const std::string key = HintKeyForDifficulty(record->HintID);
  if (shown) {
    room->ShowMessage(key, kStartHintSeconds, kStartHintPriority);
  } else {
    room->ShowMessage(key, kRunningHintSeconds, kRunningHintPriority);
  }
}

float MF2SysOpt::GetMessageDuration() {
  if (!messageDuration_) messageDuration_ = GetShowHintTime();
  return *messageDuration_;
}

void MF2SysOpt::AddDefaultRules(hom::HOMMinigameBase* minigame, std::vector<std::string>& rules) {
  if (!minigame) return;
  if (minigame->GetTag() == kFindListFamily) rules.push_back(MF2RuleClickPenalty::kKind);
  const std::string boss = MF2BossRuleFor(minigame);
  if (!boss.empty()) rules.push_back(boss);
}

std::string MF2SysOpt::FormatCount(int count, int total, CountForm form) {
  if (form == CountForm::kWithTotal && count >= total) return std::string();
  return HOMSysOpt::FormatCount(count, total, form);
}

std::unique_ptr<hom::HOMJournalUI> MF2SysOpt::CreateJournalUI() { return std::make_unique<MF2JournalUI>(); }

std::unique_ptr<hom::HOMRoom> MF2SysOpt::CreateRoom() { return std::make_unique<MF2Room>(); }

std::unique_ptr<hom::HOMDragItem> MF2SysOpt::CreateDragItem() { return std::make_unique<MF2DragItem>(); }

HOMVideoState* MF2SysOpt::GetVideoState() {
  return dynamic_cast<HOMVideoState*>(gameflow::GameFlowManager::Instance().Find(MF2VideoState::kName));
}
