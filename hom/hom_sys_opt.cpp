#include "hom/hom_sys_opt.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "app/save/game_rms.h"
#include "app/shell/auto_reload.h"
#include "app/shell/game_app.h"
#include "app/shell/window_cursor.h"
#include "core/background_loader.h"
#include "core/string_utils.h"
#include "cutscene/actors/cutscene.h"
#include "cutscene/cache_release.h"
#include "cutscene/cutscene_startup.h"
#include "cutscene/dialog/dialog.h"
#include "cutscene/story/story_player.h"
#include "cutscene/vfx_entry_manager.h"
#include "hom/hom_dev_tools.h"
#include "hom/actions/hom_action_complexlogic.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_genfx.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/actions/hom_action_sequence.h"
#include "hom/actions/hom_action_trigger.h"
#include "hom/actions/hom_deferred_room_actions.h"
#include "hom/audio/hom_audio.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/checkpoints/hom_checkpoint_hint.h"
#include "hom/data/checkpoint_hooks.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/effects/hom_room_fx.h"
#include "hom/familybases/hom_family_save_kinds.h"
#include "hom/hom_strategyguide.h"
#include "hom/hom_verifier.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/input/hom_key_bindings.h"
#include "hom/input/hom_touch_scroll.h"
#include "hom/itemanims/hom_minigame_action_anims.h"
#include "hom/itemanims/hom_minigame_icon_move_anim.h"
#include "hom/itemanims/hom_minigame_image_copy_anims.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/itemanims/hom_minigame_moveanim.h"
#include "hom/itemanims/hom_minigame_rotscale_anim.h"
#include "hom/itemanims/hom_minigame_simple_move_anim.h"
#include "hom/itemanims/hom_minigame_toggle_sprite_anim.h"
#include "hom/items/hom_ambient_player.h"
#include "hom/items/hom_cursor_effects.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_drag_tracker.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item_combination.h"
#include "hom/items/hom_inventory_slot.h"
#include "hom/items/hom_glow_behavior.h"
#include "hom/items/hom_hotspot.h"
#include "hom/items/hom_item.h"
#include "hom/items/kinds/hom_item_animsprite.h"
#include "hom/items/hom_item_axis.h"
#include "hom/items/hom_item_bg_scene.h"
#include "hom/items/hom_item_biped.h"
#include "hom/items/hom_item_character.h"
#include "hom/items/kinds/hom_cutscene_room_item.h"
#include "hom/items/kinds/hom_item_book.h"
#include "hom/items/kinds/hom_item_cutscene.h"
#include "hom/items/kinds/hom_item_graph.h"
#include "hom/items/kinds/hom_item_lightning.h"
#include "hom/items/kinds/hom_item_puzzle.h"
#include "hom/items/kinds/hom_item_vfxentry.h"
#include "hom/items/kinds/hom_item_proximity_indicator.h"
#include "hom/items/kinds/hom_item_stream.h"
#include "hom/items/kinds/hom_item_video_switch.h"
#include "hom/items/hom_item_effect.h"
#include "hom/items/hom_item_hitpos.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_queue.h"
#include "hom/items/hom_item_state_logic.h"
#include "hom/items/hom_prerequisite_watcher.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/hom_item_sprite_kind.h"
#include "hom/items/hom_item_state.h"
#include "hom/items/kinds/hom_item_colormix.h"
#include "hom/items/kinds/hom_item_eyes.h"
#include "hom/items/kinds/hom_item_zoom.h"
#include "hom/items/kinds/hom_item_critter.h"
#include "hom/items/kinds/hom_item_scroll.h"
#include "hom/items/kinds/hom_item_softbody.h"
#include "hom/items/kinds/hom_item_text.h"
#include "hom/items/kinds/hom_item_widget.h"
#include "hom/items/hom_item_vertex_anim.h"
#include "hom/items/hom_item_water_fx.h"
#include "hom/items/kinds/hom_environment.h"
#include "hom/items/kinds/hom_item_click_mask.h"
#include "hom/items/kinds/hom_item_click_zone.h"
#include "hom/items/kinds/hom_smoke.h"
#include "hom/journal/hom_journal.h"
#include "hom/journal/hom_journal_layout.h"
#include "hom/journal/hom_journal_layouts.h"
#include "hom/journal/hom_journal_ui.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_counter_ui.h"
#include "hom/minigame/hom_minigame_end_delay.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_overlayanim.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_rules.h"
#include "hom/minigame/hom_minigame_save_kinds.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/minigame/hom_minigame_sequence_message_ui.h"
#include "hom/minigame/hom_minigame_ui_factory.h"
#include "hom/popups/hom_help_screen.h"
#include "hom/popups/hom_overlay_effect.h"
#include "hom/popups/hom_overlay_chapter.h"
#include "hom/popups/hom_overlay_video.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/popups/hom_reward_popup.h"
#include "hom/popups/hom_story_summary.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_particle_editor.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_frame.h"
#include "hom/rooms/hom_room_hooks.h"
#include "hom/rooms/hom_room_loader.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/rooms/hom_room_res_man.h"
#include "hom/rooms/hom_room_tables.h"
#include "hom/rooms/hom_room_test_hook.h"
#include "hom/save/hom_item_state_store.h"
#include "hom/save/hom_save_chunk_store.h"
#include "hom/save/keyword_hooks.h"
#include "hom/scenes/ho_save_data.h"
#include "hom/scenes/ho_slave_activator_data.h"
#include "hom/scenes/ho_slave_activators.h"
#include "hom/scenes/hom_minigame_closeup.h"
#include "hom/scenes/hom_minigame_col_allpair.h"
#include "hom/scenes/hom_minigame_col_grouppair.h"
#include "hom/scenes/hom_minigame_col_memory.h"
#include "hom/scenes/hom_minigame_ho_ui.h"
#include "hom/scenes/hom_minigame_ho_sprite_ui.h"
#include "hom/scenes/hom_minigame_zoom_ui.h"
#include "hom/scenes/hom_minigame_col_oddone.h"
#include "hom/scenes/hom_minigame_col_onlypair.h"
#include "hom/scenes/hom_minigame_ho.h"
#include "hom/scenes/hom_minigame_ho_counter_ui.h"
#include "hom/scenes/hom_minigame_ho_extgroups.h"
#include "hom/scenes/hom_minigame_ho_pair.h"
#include "hom/scenes/hom_minigame_ho_reverse.h"
#include "hom/scenes/hom_minigame_ho_slave.h"
#include "hom/story/hom_dialog_element.h"
#include "hom/story/hom_goal_manager.h"
#include "hom/story/hom_story.h"
#include "hom/states/hom_cutscene_bars.h"
#include "hom/transitions/hom_find_list_positions.h"
#include "hom/transitions/hom_scene_view.h"
#include "hom/transitions/hom_transition_factory.h"
#include "hom/transitions/hom_transition_manager.h"
#include "hom/tutorial/hom_tutorial.h"
#include "hom/tutorial/hom_tutorial_conditions.h"
#include "hom/tutorial/hom_tutorial_messages.h"
#include "hom/tutorial/hom_tutorial_overlays.h"
#include "hom/tutorial/hom_tutorial_trigger.h"
#include "hom/sys_opt_hooks.h"
#include "hom/states/hom_map_camera_move.h"
#include "hom/transitions/hom_room_transition.h"
#include "hom/states/hom_game_state.h"
#include "hom/story/hom_chapter.h"
#include "script/script_constants.h"
#include "script/state_cache.h"
#include "tutorial/run_state.h"
#include "tutorial/tutorial_data.h"
#include "ui/dev/debug_menu.h"
#include "ui/ui_manager.h"
#include "vfx/background/bg_scene_cache.h"

namespace hom {
namespace {

constexpr const char* kReloadScriptsLabel = "Reload scripts";
constexpr int kReloadScriptsOrder = 9995;
// Idle seconds after which a cached cutscene entry lets its resources go, and is deleted.
constexpr float kVideoUnloadTime = 300.0f;
constexpr float kVideoDeleteTime = 600.0f;

// The save kinds of the hidden-object games, "ho_sequence" last; "ho_slave" goes after the
// reverse games while slave saves are restored.
constexpr const char* kHiddenObjectSaveKinds[] = {"ho_normal", "ho_extgroups", "ho_pair", "ho_reverse",
                                                  "ho_reverse_uiset"};
constexpr const char* kSlaveSaveKind = "ho_slave";
constexpr const char* kSubsetSaveKinds[] = {"ho_subset", "ho_sequence"};
constexpr const char* kSequenceSaveKinds[] = {"musicnotes", "password", "itemstates"};
constexpr const char* kSwapSaveKinds[] = {"pictureswap", "partswap"};

// The inventory's count of the item; 1 when it holds none, so that the first icon shows.
int InventoryCountOf(const std::string& itemName) {
  return std::max(1, HOMInventory::Instance().GetCount(itemName));
}

std::string CountedIconName(const std::string& icon, int count) {
  return count <= 0 ? icon : icon + "_" + std::to_string(count);
}

}  // namespace

HOMSysOpt::HOMSysOpt() { instance_ = this; }

// The goal manager is made by these options (a game's own kind over its own tables), so it
// cannot outlive them: the next options would be handed a manager they did not make.
HOMSysOpt::~HOMSysOpt() {
  if (instance_ != this) return;
  HOMGoalManager::DestroyInstance();
  instance_ = nullptr;
}

void HOMSysOpt::RunStep(const char* name, const std::function<void()>& step) {
  if (stepListener_) stepListener_(name);
  step();
}

void HOMSysOpt::OnStartUp1() {
  if (phase >= 1) return;
  phase = 1;
  RunStep("item kinds", [] {
    // The cutscene library's installations come first: the entry kinds are item kinds too, and
    // the shutdown's cutscene step takes them out.
    cutscene::StartUp();
    RegisterSpriteItemKinds(HOMItemFactory::Instance());
    RegisterEffectItemKind(HOMItemFactory::Instance());
    RegisterAxisItemKind(HOMItemFactory::Instance());
    RegisterHitPosItemKind(HOMItemFactory::Instance());
    RegisterBGSceneItemKind(HOMItemFactory::Instance());
    RegisterBipedItemKind(HOMItemFactory::Instance());
    RegisterVertexAnimItemKind(HOMItemFactory::Instance());
    RegisterCharacterItemKind(HOMItemFactory::Instance());
    RegisterWaterFXItemKind(HOMItemFactory::Instance());
    RegisterTextItemKind(HOMItemFactory::Instance());
    RegisterClickZoneItemKind(HOMItemFactory::Instance());
    RegisterEnvironmentItemKind(HOMItemFactory::Instance());
    RegisterCutsceneItemKind(HOMItemFactory::Instance());
    RegisterVFXEntryItemKinds(HOMItemFactory::Instance());
    RegisterStreamItemKind(HOMItemFactory::Instance());
    RegisterVideoSwitchItemKind(HOMItemFactory::Instance());
    RegisterProximityIndicatorItemKind(HOMItemFactory::Instance());
    RegisterRoomItemActor();
    RegisterSmokeItemKind(HOMItemFactory::Instance());
    RegisterGraphItemKind(HOMItemFactory::Instance());
    RegisterAnimSpriteItemKind(HOMItemFactory::Instance());
    RegisterLightningItemKind(HOMItemFactory::Instance());
    RegisterPuzzleItemKind(HOMItemFactory::Instance());
    RegisterWidgetItemKinds(HOMItemFactory::Instance());
    RegisterColorMixItemKind(HOMItemFactory::Instance());
    RegisterEyesItemKind(HOMItemFactory::Instance());
    RegisterZoomItemKind(HOMItemFactory::Instance());
    RegisterSoftbodyItemKinds(HOMItemFactory::Instance());
    RegisterScrollItemKind(HOMItemFactory::Instance());
    RegisterCritterItemKind(HOMItemFactory::Instance());
    RegisterBookItemKind(HOMItemFactory::Instance());
    // The room frames' exits; the shutdown's room seams empty the slot.
    HOMItemClickMask::SetMaker(&HOMItemClickMask::Make);
    // START_CUTSCENE's items; the shutdown's room seams empty the slot.
    HOMItemCutscene::SetMaker(&HOMItemCutscene::Make);
    // START_VIDEO_OVERLAY's and the hint videos' overlays; the shutdown's popups step empties
    // the slot.
    HOMOverlayVideo::SetMaker(&HOMOverlayVideo::Make);
    // The chapter card comes with the item kinds; the chapter manager's shutdown takes it out.
    HOMChapter::SetCardMaker(&HOMOverlayChapter::Make);
  });
  // The framework's own item animations; the shutdown empties their factory.
  RunStep("item animation kinds", [] {
    HOMMinigameItemAnimFactory& anims = HOMMinigameItemAnimFactory::Instance();
    RegisterActionItemAnims(anims);
    RegisterRotScaleItemAnim(anims);
    RegisterToggleSpriteItemAnim(anims);
    RegisterSimpleMoveItemAnim(anims);
    RegisterImageCopyItemAnims(anims);
    RegisterIconMoveItemAnim(anims);
    RegisterMoveItemAnim(anims);
  });
  // The framework's mini-game UI kinds; the shutdown empties their factory.
  // The find-list UI also answers where the found-item flights land; the shutdown's item
  // transitions step takes that answer out.
  RunStep("minigame ui kinds", [] {
    HOMMinigameUIFactory::Instance().RegisterFrameworkKinds();
    RegisterFindListUI(HOMMinigameUIFactory::Instance());
    RegisterSpriteFindListUIs(HOMMinigameUIFactory::Instance());
    RegisterSequenceMessageUI(HOMMinigameUIFactory::Instance());
    RegisterZoomUIs(HOMMinigameUIFactory::Instance());
    RegisterCounterUI(HOMMinigameUIFactory::Instance());
    RegisterFindListCounterUI(HOMMinigameUIFactory::Instance());
  });
  // The framework's mini-game types; the shutdown empties their factory.
  RunStep("minigame types", [] {
    HOMMinigameFactory& games = HOMMinigameFactory::Instance();
    RegisterFindListGame(games);
    RegisterSlaveFindListGame(games);
    RegisterExtGroupsFindListGame(games);
    RegisterPairFindListGame(games);
    RegisterReverseFindListGames(games);
    RegisterCloseUpGame(games);
    RegisterColAllPairGame(games);
    RegisterColGroupPairGame(games);
    RegisterColOddOneGame(games);
    RegisterColOnlyPairGame(games);
    RegisterColMemoryGames(games);
    // The find-list hint asks the slave activators for the ways into close-ups; the shutdown
    // forgets their table and uninstalls them.
    HOSlaveActivators::Install(&SlaveActivators::Process());
  });
  // The framework's save records offer their kinds before the store registers the ones asked
  // for; the shutdown empties the table.
  RunStep("hidden-object save kinds", [] { AddHOSaveKinds(HOMMinigameSaveKinds::Instance()); });
  RunStep("family save kinds", [] { AddFamilySaveKinds(HOMMinigameSaveKinds::Instance()); });
  RunStep("combination logic", [] {
    // Stateless, so one for the process serves every run.
    static HOMCombinationLogic logic;
    HOMItemStateLogic::Install(&logic);
  });
  // One for the process; the shutdown empties it and takes it out, the next run puts it back.
  RunStep("room resources", [] {
    static HOMRoomResMan resources;
    HOMRoomResMan::Install(&resources);
  });
  // The save store writes and reads the mini-game records as its mini-game chunk, and registers
  // the kinds the record modules offer.
  RunStep("minigame save store", [] {
    SetSaveChunkStore(SaveChunkSlot::kMinigames, &HOMMinigameSaveStore::Instance());
    SysOptHooks::Instance().registerMinigameSaveKind = [](const std::string& kind) {
      HOMMinigameSaveKinds::Instance().RegisterWith(kind, HOMMinigameSaveStore::Instance());
    };
  });
  RunStep("minigame save kinds", [this] { RegisterMinigameSaveKinds(); });
  RunStep("complex logic", [] {
    KeywordHooks::Instance().evaluateComplexLogic = &HOMActionComplexLogic::Evaluate;
  });
  // The save store writes and reads the checkpoint record through the process's tracker.
  RunStep("checkpoint events",
          [] { SetSaveChunkStore(SaveChunkSlot::kCheckpoints, &HOMActionTriggerEvents::Instance()); });
  // Every checkpoint the tracker takes on hands its "HintData" to the process's hints, which the
  // rooms' hint button asks first. The shutdown clears and uninstalls them.
  RunStep("checkpoint hints", [] {
    HOMCheckpointHint::Install(&HOMCheckpointHints::Process());
    HOMActionTriggerEvents::SetHintRegistrar(
        [](const CheckpointInfo& checkpoint) { HOMCheckpointHints::Process().AddHintData(&checkpoint); });
  });
  // The journal and its screen plant and fill the page layouts; the shutdown clears them.
  RunStep("journal layouts", [] { HOMJournalLayouts::Install(&HOMJournalLayout::Instance()); });
  // The save store writes and reads the primed triggers and the sequences left unfinished; a
  // keyword change asks the triggers for a check.
  RunStep("action triggers", [] {
    SetSaveChunkStore(SaveChunkSlot::kActionTriggers, &HOMActionTriggers::Instance());
    KeywordHooks::Instance().markTriggersForCheck = [] {
      HOMActionTriggers::Instance().RequestCheck(CheckForce::kIfIdle);
    };
  });
  RunStep("action sequences",
          [] { SetSaveChunkStore(SaveChunkSlot::kActionSequences, &HOMActionSequences::Instance()); });
  // Both of the cache's switches: states are kept, and dropped at the application's shutdown.
  if (UsesScriptCache()) RunStep("script cache", [] { script::StateCache::Instance().Enable(); });
}

void HOMSysOpt::OnStartUp2() {
  if (phase >= 2) return;
  phase = 2;
  RunStep("shutdown callback", [] {
    if (!GameApp::Current) return;
    GameApp::Current->AddShutdownCallback(&HOMSysOpt::RunStartUp4OfInstance, true);
    // The cutscene entries cached past the rooms hold textures: they go before the graphics do.
    GameApp::Current->AddShutdownCallback(&cutscene::ReleaseCutsceneEntries, false);
  });
  RunStep("room audio", [] { HOMAudioManager::Instance().Init(kSoundMapFile, true); });
  RunStep("default cursors", [] { HOMInteractionManager::Instance().RegisterDefaultCursors(); });
  RunStep("window cursor", [] {
    const GameRMS* store = GameRMS::Instance();
    WindowCursor::Instance().SetCustomCursors(!(store && store->UsesSystemCursor()));
  });
  RunStep("cursor pick", [] {
    if (WindowCursorManager* cursors = WindowCursorManager::Current()) cursors->Update(true);
  });
  RunStep("checkpoint events", [] { HOMActionTriggerEvents::Instance().Enable(); });
}

void HOMSysOpt::OnStartUp3() {
  if (phase >= 3) return;
  phase = 3;
  RunStep("room audio precache", [] { HOMAudioManager::Instance().DeferredPrecache(); });
  if (OffersScriptReload()) RunStep("script reload", [this] { AddScriptReload(); });
  if (UsesBackgroundLoader()) RunStep("background loader", [] { vfs::BackgroundLoader::Instance().Start(); });
  RunStep("video", [this] { ConfigureVideo(); });
  RunStep("room links", [] { HOMRoomManager::Instance().LoadRoomLinks(); });
  // Rooms held per game state are found through the state entered last; a room's own sounds
  // play through the room audio. The shutdown's room reset empties these again.
  RunStep("room manager hooks", [] {
    RoomManagerHooks hooks;
    hooks.currentState = [] { return ::HOMGameState::GetCurrent(); };
    hooks.stateName = [](const ::HOMGameState* state) { return state ? state->GetName() : std::string(); };
    hooks.playRoomSound = [](HOMRoom& room, SoundEventId event) { HOMAudioManager::Instance().PlayRoomSound(&room, event); };
    HOMRoomManager::Instance().SetHooks(std::move(hooks));
  });
  // The rooms reach the current game state through these; the shutdown's room seams empty them.
  RunStep("room hooks", [] { ::HOMGameState::InstallRoomHooks(); });
  RunStep("drag tracker", [] { HOMDragTracker::Instance().Startup(); });
  RunStep("animsprite behaviours", [] { HOMItemAnimSprite::RegisterBehaviors(); });
  RunStep("overlay animation properties", [] { HOMOverlayAnimProperties::RegisterAll(); });
  RunStep("tutorial", [] {
    HOMTutorialConditions::Register();
    HOMTutorialMessages::Register();
    HOMTutorial::InstallComplexLogicHooks();
  });
  // The first use of the cursor-effect table: without records the cursor carries no effect.
  RunStep("cursor effects", [this] {
    if (CursorFXData::Instance().Count() > 0) WindowCursor::Instance().SetEffect(CreateCursorEffects());
  });
  // Last: widgets ask for their cursors only once the framework is ready to show them.
  RunStep("widget cursors", [] { ui::UIManager::Instance().SetWidgetCursors(true); });
}

void HOMSysOpt::OnStartUp4() {
  if (phase >= 4) return;
  phase = 4;
  RunStep("background loader stop", [] {
    vfs::BackgroundLoader& loader = vfs::BackgroundLoader::Instance();
    if (loader.IsRunning()) loader.Stop();
  });
  // The application lets go of every picture before the last steps run: the effects still on
  // the screen (a hint's sparkle on the bar) go while theirs are there.
  RunStep("shown effects", [] { HOMEffectManager::Instance().Clear(); });
}

void HOMSysOpt::OnShutdown() {
  if (phase >= 5) return;
  if (phase < 4) OnStartUp4();
  phase = 5;
  // The game state leans on everything below: its globals, room-transition and map camera kinds
  // and the chapter manager go first.
  RunStep("game state", [] {
    ::HOMGameState::ResetGlobals();
    HOMRoomTransitionFactory::Instance().Clear();
    HOMMapCameraMoveFactory::Instance().Reset();
    HOMChapter::ShutdownInstance();
  });
  RunStep("background scenes", [] { background::BGSceneCache::Instance().Clear(); });
  RunStep("room audio stop", [] { HOMAudioManager::Instance().Shutdown(); });
  // The gestures go before the popups, rooms and items they follow.
  RunStep("drag tracker", [] { HOMDragTracker::Instance().Shutdown(); });
  // Scripted clicks go with the items and mini-game overlays they wait for; the prerequisite
  // watcher lets go of the game state it was bound to.
  RunStep("item queue", [] {
    HOMItemQueue::Instance().Shutdown();
    HOMPrerequisiteWatcher& watcher = HOMPrerequisiteWatcher::Instance();
    watcher.Detach(watcher.GetState());
  });
  // The cutscene bars give back the UI, the cursor and the input locks and forget their clients;
  // the scene list is read again in the next run.
  RunStep("cutscene bars", [] {
    HOMCutsceneBars::ResetInstance();
    HOMNonInteractiveScenes::ResetInstance();
  });
  // Transitions go before the rooms and items they carry, undelivered; the game's kinds and the
  // later subsystems' answers leave with them.
  RunStep("item transitions", [] {
    HOMItemTransitionManager::Instance().Reset();
    HOMItemTransitionFactory::Instance().Reset();
    HOMFindListPositions::Install(nullptr);
    HOMSceneView::Install(nullptr);
  });
  // Effects go before the rooms and items they belong to; a dropped effect plays no sound.
  RunStep("room effects", [] {
    HOMEffectManager::Instance().Reset();
    HOMEffectFactory::Instance().Reset();
    HOMRoomFXFactory::Instance().Reset();
  });
  // The journal screen unhooks itself from the popup manager before the popups go; the journal
  // is switched off with its entry kinds, listeners and layouts.
  RunStep("journal", [] {
    HOMJournalUI::ResetInstance();
    HOMJournal::ResetProcessState();
    HOMJournalLayouts::Install(nullptr);
    HOMJournalLayout::Instance().Clear();
  });
  // The help screen unhooks itself from the popup manager before the popups go.
  RunStep("help screen", [] { HOMHelpScreen::ResetInstance(); });
  // Overlays go first: what they own may still call into the registries below.
  RunStep("popups and overlays", [] {
    HOMRewardPopup::ResetInstance();
    HOMStorySummaryPopup::ResetInstance();
    HOMPopupContainer::ResetInstance();
    HOMPopupManager::ResetInstance();
    HOMOverlayVideo::SetMaker(nullptr);
    HOMOverlayVideo::UseEntryTable(nullptr);
  });
  // The story goes after the story overlays, whose destruction still reaches it; the makers of
  // overlay animations, background effects, video stories and dialog runners leave with it.
  RunStep("story", [] {
    HOMStory::ResetInstance();
    HOMOverlayAnims::Install(nullptr);
    HOMOverlayEffects::Install(nullptr);
    cutscene::StoryPlayerMakers::Install(nullptr, nullptr);
    cutscene::DialogMakers::Install(nullptr, nullptr);
  });
  // The framework's condition tests, action and event kinds leave the tutorial's registries;
  // the mini-game library's tutorial overlay maker goes with them.
  RunStep("tutorial", [] {
    tutorial::ResetTutorialState();
    HOMTutorialOverlays::Install(nullptr);
  });
  // The game's keywords, the actions a run leaked and its room requests stay out of the next run.
  RunStep("actions", [] {
    HOMActionFactory::Instance().Reset();
    HOMActionRegistry::Instance().Reset();
    HOMStrKeywordSets::Instance().Clear();
    HOMActionGenFX::UseCurveTable(nullptr);
  });
  // Rooms go before the registries their items and actions report to.
  RunStep("rooms", [] {
    HOMRoomManager::Instance().Reset();
    BackgroundRoomPreloader::Instance().DropAll();
  });
  RunStep("room seams", [] {
    HOMRoom::UseRoomTable(nullptr);
    HOMRoomFrame::SetMaker(nullptr);
    HOMRoomFrame::UseFrameTable(nullptr);
    HOMItemClickMask::SetMaker(nullptr);
    HOMItemCutscene::SetMaker(nullptr);
    HOMItemPuzzle::SetSystemMaker(nullptr);
    HOMItemText::UseFormatTable(nullptr);
    HOMItemEyes::UseEyesTable(nullptr);
    HOMItemZoom::UseZoomTable(nullptr);
    HOMItemSoftbody::UseSoftbodyTable(nullptr);
    HOMScrollLayer::UseScrollTable(nullptr);
    HOMItemCritter::UseCritterTable(nullptr);
    HOMItemProximityIndicator::UseIndicatorTable(nullptr);
    HOMMinigameHolder::UseTransitionTable(nullptr);
    HOMMinigameHolder::UseMinigameTable(nullptr);
    HOMMinigameHolder::SetDetachesRooms(false);
    if (HOMRoomResMan* resources = HOMRoomResMan::Instance()) resources->Reset();
    HOMRoomResMan::Install(nullptr);
    HOMVerifier::Install(nullptr);
    HOMCheckpointHint::Install(nullptr);
    HOMCheckpointHints::Process().Clear();
    HOMItemStateLogic::Install(nullptr);
    HOMParticleEditorSlot::Install(nullptr);
    RoomTables::Reset();
    RoomHooks::Reset();
  });
  // After the rooms, whose items let go of their cutscene entries, characters and actors.
  RunStep("cutscene", [] { cutscene::ResetCutsceneState(); });
  // After the rooms, whose sequences remembered their progress as they went.
  RunStep("action triggers", [] { HOMActionTriggers::Instance().Reset(); });
  RunStep("action sequences", [] { HOMActionSequences::Instance().Reset(); });
  RunStep("framework registries", [] {
    HOMTouchScroll::ResetInstance();
    HOMInteractionManager::Instance().Reset();
    HOMKeyBindings::Instance().Reset();
    HOMItemRegistry::Instance().Reset();
    HOMMinigameManager::Instance().Reset();
  });
  // After the mini-games, which may still capture their progress as they close.
  RunStep("minigame saves", [] {
    HOMMinigameSaveStore::Instance().Reset();
    HOMMinigameSaveKinds::Instance().Clear();
  });
  RunStep("item seams", [] {
    HOMItem::UseItemTable(nullptr);
    HOMItem::UsePrerequisiteTable(nullptr);
    HOMItemState::UseStateTable(nullptr);
    HOMItemState::ClearDraggedItems();
    HOMDragItem::ResetInstance();
    HOMItemFactory::Instance().Reset();
    cutscene::ActorFactory::Instance().Remove(HOMCutsceneRoomItem::kKind);
    HOMItem::SetPreviewLoad(false);
    HOMItem::SetHitInactiveItems(false);
    HOMGlowFactory::Install(nullptr);
    HOMGlowBehavior::UseFrameTimer(nullptr);
    HOMHotspotFactory::Install(nullptr);
    // The environment engine's creature kinds and its slot; the rooms took their simulations along.
    HOMEnvironmentCritterFactory::Instance().Reset();
    HOMEnvironmentEngine::Install(nullptr);
    HOMItemStateStore::SetCurrent(nullptr);
    HOMItemStateStore::DefaultStore().Clear();
    HOMItemStateStore::DefaultStore().lockCount = 0;
  });
  RunStep("animsprite behaviours", [] { HOMItemAnimSprite::BehaviorFactory().Clear(); });
  RunStep("minigame kinds", [] {
    HOMMinigameRuleFactory::Instance().Reset();
    HOMMinigameItemAnimFactory::Instance().Reset();
    HOMMinigameUIFactory::Instance().Reset();
    HOMMinigameFactory::Instance().Reset();
    HOMMinigamePresentation::Reset();
    HOMMinigameEndDelay::ForgetMessageTime();
    HOMOverlayAnimProperties::Instance().Reset();
    SlaveActivators::Process().Reset();
    HOSlaveActivators::Install(nullptr);
  });
  RunStep("inventory", [] {
    HOMInventory::ResetProcessState();
    ForgetInventoryCursorDefaults();
  });
  // The manager refers to the checkpoint tracker and the system options that made it.
  RunStep("goal manager", [] { HOMGoalManager::DestroyInstance(); });
  // The next run takes events only once enabled again, and loads its own progress.
  RunStep("checkpoint events", [] {
    HOMActionTriggerEvents::SetInstance(nullptr);
    HOMActionTriggerEvents::SetHintRegistrar(nullptr);
    HOMActionTriggerEvents& events = HOMActionTriggerEvents::Instance();
    events.Disable();
    events.ClearAll();
  });
  RunStep("framework slots", [] {
    for (int i = 0; i < kSaveChunkSlotCount; ++i) SetSaveChunkStore(static_cast<SaveChunkSlot>(i), nullptr);
    KeywordHooks::Reset();
    ComplexLogicHooks::Reset();
    HOMActionComplexLogic::UseTables({});
    SysOptHooks::Reset();
    CheckpointHooks::Reset();
    HOMGuideEngine::Install(nullptr);
    HOMDevTools::Reset();
  });
}

void HOMSysOpt::RunStartUp4OfInstance() {
  if (instance_) instance_->OnStartUp4();
}

void HOMSysOpt::ReloadScriptsOfInstance() {
  if (instance_) instance_->ReloadScripts();
}

void HOMSysOpt::AddScriptReload() {
  if (ShowsDebugMenus()) {
    dd::DebugMenu::Instance().AddItem(
        kReloadScriptsLabel, dd::DebugMenu::kSystemCategory, kReloadScriptsOrder, false,
        [](uintptr_t, uintptr_t) { ReloadScriptsOfInstance(); }, 0, 0, nullptr, 0);
  }
  AutoReload::Instance().Register(GetReloadKey(), [](int) { ReloadScriptsOfInstance(); }, 0);
}

void HOMSysOpt::RegisterMinigameSaveKinds() {
  for (const std::string& kind : GetMinigameSaveKinds()) SysOptHooks::Instance().RegisterMinigameSaveKind(kind);
}

std::vector<std::string> HOMSysOpt::GetMinigameSaveKinds() {
  std::vector<std::string> kinds;
  if (SavesColorDrop()) kinds.push_back("colordrop");
  if (SavesHiddenObject()) {
    kinds.insert(kinds.end(), std::begin(kHiddenObjectSaveKinds), std::end(kHiddenObjectSaveKinds));
    if (restoresSlaveSaves) kinds.push_back(kSlaveSaveKind);
    kinds.insert(kinds.end(), std::begin(kSubsetSaveKinds), std::end(kSubsetSaveKinds));
  }
  if (SavesTimer()) kinds.push_back("timer");
  if (SavesTraceLine()) kinds.push_back("traceline");
  if (SavesSequences()) kinds.insert(kinds.end(), std::begin(kSequenceSaveKinds), std::end(kSequenceSaveKinds));
  if (SavesUntangle()) kinds.push_back("untangle");
  if (SavesSwaps()) kinds.insert(kinds.end(), std::begin(kSwapSaveKinds), std::end(kSwapSaveKinds));
  return kinds;
}

void HOMSysOpt::ConfigureVideo() { cutscene::VFXEntryManager::Instance().SetCacheTimes(kVideoUnloadTime, kVideoDeleteTime); }

void HOMSysOpt::ReloadScripts() {
  script::StateCache::Instance().ClearUnused(false);
  cutscene::VFXEntryManager::Instance().ClearAll(cutscene::VFXEntryManager::ClearMode::kCachedOnly);
}

std::unique_ptr<HOMRoom> HOMSysOpt::CreateRoom() { return std::make_unique<HOMRoom>(); }

std::unique_ptr<HOMMinigameHolder> HOMSysOpt::CreateMinigameHolder(HOMRoom* room) {
  return std::make_unique<HOMMinigameHolder>(room);
}

std::unique_ptr<HOMAudioData> HOMSysOpt::CreateAudioData(const std::string& mapFile) {
  return std::make_unique<HOMAudioData>(mapFile);
}

std::unique_ptr<HOMJournal> HOMSysOpt::CreateJournal() { return std::make_unique<HOMJournal>(); }

std::unique_ptr<HOMJournalUI> HOMSysOpt::CreateJournalUI() { return std::make_unique<HOMJournalUI>(); }

std::unique_ptr<HOMHelpScreen> HOMSysOpt::CreateHelpScreen() { return std::make_unique<HOMHelpScreen>(); }

std::unique_ptr<HOMGoalManager> HOMSysOpt::CreateGoalManager() { return std::make_unique<HOMGoalManager>(); }

std::unique_ptr<HOMInventorySlot[]> HOMSysOpt::CreateSlotArray(int count) {
  return std::make_unique<HOMInventorySlot[]>(static_cast<size_t>(std::max(count, 0)));
}

std::unique_ptr<HOMInventory> HOMSysOpt::CreateInventory() { return std::make_unique<HOMInventory>(); }

std::unique_ptr<HOMDragItem> HOMSysOpt::CreateDragItem() { return std::make_unique<HOMDragItem>(); }

std::unique_ptr<HOMDialogElement> HOMSysOpt::CreateDialogElement(HOMRoom* room, const std::string& endActions) {
  return std::make_unique<HOMDialogElement>(room, endActions);
}

std::unique_ptr<HOMTutorial> HOMSysOpt::CreateTutorial(HOMGameState* gameState) {
  return std::make_unique<HOMTutorial>(gameState);
}

std::unique_ptr<HOMTutorialTrigger> HOMSysOpt::CreateTutorialTrigger(HOMGameState* gameState) {
  return std::make_unique<HOMTutorialTrigger>(gameState);
}

std::wstring HOMSysOpt::GetTutorialText(const tutorial::TutorialInfo& step) { return Utf8ToWide(step.message); }

std::unique_ptr<HOMTouchScroll> HOMSysOpt::CreateTouchScroll() { return std::make_unique<HOMTouchScroll>(); }

std::unique_ptr<HOMRoomTestHook> HOMSysOpt::CreateRoomTestHook() { return std::make_unique<HOMRoomTestHook>(); }

std::unique_ptr<HOMAmbientPlayer> HOMSysOpt::CreateAmbientPlayer() { return std::make_unique<HOMAmbientPlayer>(); }

std::unique_ptr<HOMCursorEffects> HOMSysOpt::CreateCursorEffects() { return std::make_unique<HOMCursorEffects>(); }

std::string HOMSysOpt::GetSmallIconName(const std::string& name) { return "icon_" + name + "_sm"; }

std::string HOMSysOpt::GetLargeIconName(const std::string& name) { return "icon_" + name + "_lg"; }

std::string HOMSysOpt::FormatIndexedName(const std::string& base, int first, int second) {
  if (first < 0 && second < 0) return base;
  if (first < 0) return FormatString("%s_%.3i", base.c_str(), second);
  if (second >= 0) return FormatString("%s%.3i_%.3i", base.c_str(), first, second);
  return FormatString("%s%.3i", base.c_str(), first);
}

std::string HOMSysOpt::FormatCount(int count, int total, CountForm form) {
  const int shown = std::clamp(count, 0, 99);
  if (form == CountForm::kAlone) return FormatString("%i", shown);
  return FormatString("%i/%i", shown, std::clamp(total, 0, 99));
}

void HOMSysOpt::ForgetInventoryCursorDefaults() { inventoryCursorDefaults_.reset(); }

std::string HOMSysOpt::GetInventoryCursorName(const ItemInfo* record, int kind) {
  if (!inventoryCursorDefaults_) {
    inventoryCursorDefaults_ = InventoryCursorDefaults{
        script::GetConstantString("ITEM_CURSOR_INV_OK", ""),
        script::GetConstantString("ITEM_CURSOR_INV_NO", ""),
        script::GetConstantString("ITEM_CURSOR_INV_DRAG", ""),
    };
  }
  const InventoryCursorDefaults& defaults = *inventoryCursorDefaults_;
  if (kind < 0 || kind >= static_cast<int>(defaults.size())) return std::string();
  // The record's cursors start with its plain cursor; the inventory kinds follow it.
  if (record && !record->Cursors[kind + 1].empty()) return record->Cursors[kind + 1];
  return defaults[kind];
}

std::string HOMSysOpt::GetSmallIconNameCounted(const std::string& itemName, int count) {
  if (count < 0) count = InventoryCountOf(itemName);
  return CountedIconName(GetSmallIconName(itemName), count);
}

std::string HOMSysOpt::GetIndexedIconName(const std::string& itemName, int count) {
  if (count < 0 && UsesInventoryCountIcons()) count = InventoryCountOf(itemName);
  return CountedIconName(GetLargeIconName(itemName), count);
}

std::string HOMSysOpt::GetRecordSmallIconName(const ItemInfo* record) {
  if (!record) return std::string();
  return record->UseIndexedIcon ? GetSmallIconNameCounted(record->Name, -1) : GetSmallIconName(record->Name);
}

std::string HOMSysOpt::GetRecordLargeIconName(const ItemInfo* record) {
  if (!record) return std::string();
  return record->UseIndexedIcon ? GetIndexedIconName(record->Name, -1) : GetLargeIconName(record->Name);
}

std::string HOMSysOpt::GetItemSmallIconName(const HOMItem* item) {
  if (!item) return std::string();
  const ItemInfo* record = item->GetInfo();
  return record ? GetRecordSmallIconName(record) : GetSmallIconName(item->GetName());
}

std::string HOMSysOpt::GetItemIconName(const HOMItem* item) {
  if (!item) return std::string();
  const ItemInfo* record = item->GetInfo();
  return record ? GetRecordLargeIconName(record) : GetLargeIconName(item->GetName());
}

void HOMSysOpt::ResetItemFlags(HOMItem& item) { item.ClearDoneFlags(); }

Vec4 HOMSysOpt::GetItemTint(HOMItem* item, bool dim) {
  const float shade = dim ? 0.5f : 1.0f;
  const Vec4 colour(shade, shade, shade, 1.0f);
  if (item) item->SetColor(colour);
  return colour;
}

bool HOMSysOpt::GetRotateIconName(RotateIconNames& names) {
  names = RotateIconNames{"icon_rotate_off", "icon_rotate_over", "icon_rotate_click"};
  return true;
}

float HOMSysOpt::GetFadeTime(int kind) {
  switch (kind) {
    case 1:
      return 0.33f;
    case 2:
      return 0.25f;
    default:
      return 0.5f;
  }
}

void HOMSysOpt::OnMinigameRoom(HOMMinigameBase* minigame, bool shown) {
  HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  const MinigameInfo* record = minigame ? minigame->GetInfo() : nullptr;
  if (!room || !record) return;
  if (shown) {
    room->ShowMessage(record->HintID, GetShortMessageDuration(), 0);
  } else {
    room->ShowMessage(record->HintID, GetMessageDuration(), -1);
  }
}

std::string HOMSysOpt::GetRecordText(const GlobalHintInfo* record) { return record ? record->hint : std::string(); }

bool HOMSysOpt::IsDeveloperMode() { return GameApp::Current && GameApp::Current->IsCheatProfile(); }

bool HOMSysOpt::IsCollectorsEdition() { return GameApp::Current && GameApp::Current->IsCollectorsEdition(); }

bool HOMSysOpt::IsKindEnabled(int kind) {
  switch (kind) {
    case 0:
      return true;
    case 1:
    case 2:
      return EnablesExtraItemUses();
    default:
      return false;
  }
}

}  // namespace hom
