#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/vec.h"

class HOMGameState;
class HOMGoalManager;
class HOMJournal;
class HOMVideoState;

namespace tutorial {
struct TutorialInfo;
}

namespace hom {

class HOMAmbientPlayer;
class HOMAudioData;
class HOMCursorEffects;
class HOMItem;
struct ItemInfo;
struct GlobalHintInfo;
class HOMDialogElement;
class HOMDragItem;
class HOMHelpScreen;
class HOMInventory;
class HOMInventorySlot;
class HOMJournalUI;
class HOMMinigameBase;
class HOMMinigameHolder;
class HOMRoom;
class HOMRoomTestHook;
class HOMTouchScroll;
class HOMTutorial;
class HOMTutorialTrigger;

// The hook object through which a game customises the hidden-object framework: it creates the
// framework's replaceable objects, answers its names, colours, durations, keys, limits and
// switches, and drives its start-up and shutdown phases. The game derives its own class, makes
// one object before the application and deletes it after the application; meanwhile Instance
// answers it. Main thread only.
//
// The phases, each run once, in this order (phase holds the last one run):
//   1. OnStartUp1, by the entry point right after making the options, before the application.
//   2. OnStartUp2, when the application starts its audio; registers phase 4 with the
//      application's shutdown.
//   3. OnStartUp3, when loading has finished, before the game's states are made; the game
//      registers its own types after the base's steps.
//   4. OnStartUp4, early in the application's shutdown, before the graphics go (or from phase 5
//      when it has not run): the background loader stops and the effects on the screen go.
//   5. OnShutdown, when the entry point deletes the options.
class HOMSysOpt {
 public:
  static constexpr const char* kSoundMapFile = "infos/soundmap.lua";

  // A developer key and the modifiers that must be held with it.
  struct KeyChord {
    int key = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
  };

  // The three images of a mini-game's rotate button.
  struct RotateIconNames {
    std::string off;
    std::string over;
    std::string click;
  };

  // Becomes the instance.
  HOMSysOpt();
  // Clears the instance.
  virtual ~HOMSysOpt();
  HOMSysOpt(const HOMSysOpt&) = delete;
  HOMSysOpt& operator=(const HOMSysOpt&) = delete;

  // The living system options, or null.
  static HOMSysOpt* Instance() { return instance_; }

  // ---- phases ----

  // Told the name of each step of the phases just before it runs.
  using StepListener = std::function<void(const std::string& step)>;

  // The item kinds of the framework; the mini-game save store in its chunk and the save kinds; the
  // script cache when UsesScriptCache.
  virtual void OnStartUp1();
  // Phase 4 joins the application's shutdown; the room audio starts with the sound map and the
  // generic sounds; the window cursor takes the player's cursor setting and the cursor manager
  // picks the cursor at once.
  virtual void OnStartUp2();
  // The room audio's deferred precaching, the script reload entry and key, the background loader,
  // ConfigureVideo, the room manager's room links, the drag tracker's subscriptions and, last, the
  // UI's widget cursors.
  virtual void OnStartUp3();
  // The background loader stops and its thread ends.
  virtual void OnStartUp4();
  // Phase 4 first when it has not run; then, in named steps, everything the run filled goes back
  // to the framework's empty default: users before what they use (the drag tracker and the item
  // transitions before the rooms, the journal screen before the popups, the goal manager before
  // the checkpoint events), the slots filled at start-up last.
  virtual void OnShutdown();

  // Registers the save kinds of each mini-game family whose switch answers true, in family
  // order, with the mini-game save store.
  virtual void RegisterMinigameSaveKinds();
  // The mini-game save kinds the switches ask for, in registration order.
  std::vector<std::string> GetMinigameSaveKinds();
  // The cutscene entries' cache times: resources go after 300 s idle, entries after 600 s.
  virtual void ConfigureVideo();
  // Drops every cached Lua state that nobody holds, then reloads the cutscene entries.
  virtual void ReloadScripts();

  // Null (the start) tells nobody.
  void SetStepListener(StepListener listener) { stepListener_ = std::move(listener); }

  // ---- creators: each object is the caller's; null when memory ran out ----

  virtual std::unique_ptr<HOMRoom> CreateRoom();
  // The runner of a mini-game over the room, for the mini-game overlay.
  virtual std::unique_ptr<HOMMinigameHolder> CreateMinigameHolder(HOMRoom* room);
  // The audio data built from the sound map; null when it cannot be made.
  virtual std::unique_ptr<HOMAudioData> CreateAudioData(const std::string& mapFile);
  virtual std::unique_ptr<HOMJournal> CreateJournal();
  virtual std::unique_ptr<HOMJournalUI> CreateJournalUI();
  virtual std::unique_ptr<HOMHelpScreen> CreateHelpScreen();
  virtual std::unique_ptr<HOMGoalManager> CreateGoalManager();
  // count slots of the inventory panel, as one array the panel frees.
  virtual std::unique_ptr<HOMInventorySlot[]> CreateSlotArray(int count);
  virtual std::unique_ptr<HOMInventory> CreateInventory();
  virtual std::unique_ptr<HOMDragItem> CreateDragItem();
  // A dialog over the room that runs the end actions when it closes.
  virtual std::unique_ptr<HOMDialogElement> CreateDialogElement(HOMRoom* room, const std::string& endActions);
  virtual std::unique_ptr<HOMTutorial> CreateTutorial(HOMGameState* gameState);
  virtual std::unique_ptr<HOMTutorialTrigger> CreateTutorialTrigger(HOMGameState* gameState);
  // The text a tutorial step's message overlay shows: the step's "Message".
  virtual std::wstring GetTutorialText(const tutorial::TutorialInfo& step);
  virtual std::unique_ptr<HOMTouchScroll> CreateTouchScroll();
  // A hook whose operations do nothing; made once and kept by the developers' room test.
  virtual std::unique_ptr<HOMRoomTestHook> CreateRoomTestHook();
  virtual std::unique_ptr<HOMAmbientPlayer> CreateAmbientPlayer();
  // The particle effects the window cursor carries.
  virtual std::unique_ptr<HOMCursorEffects> CreateCursorEffects();
  // The state that plays videos between rooms; none here, so the video action plays none.
  virtual HOMVideoState* GetVideoState() { return nullptr; }

  // ---- names ----

  // "icon_" + name + "_sm" and "icon_" + name + "_lg".
  virtual std::string GetSmallIconName(const std::string& name);
  virtual std::string GetLargeIconName(const std::string& name);
  // The name of a numbered item or state: the base alone while both numbers are below 0, the
  // base with the second number ("%s_%.3i") while the first is, else the first number with the
  // second behind it when that is at least 0 ("%s%.3i_%.3i"), else the first alone ("%s%.3i").
  virtual std::string FormatIndexedName(const std::string& base, int first, int second);
  // A panel counter: both numbers clamped to 0..99, "a/b" with both, else "a".
  enum class CountForm { kAlone, kWithTotal };
  virtual std::string FormatCount(int count, int total, CountForm form);
  // The profile mode of the main game.
  virtual std::string GetMainModeName() { return "main"; }
  // The cursor shown while an inventory item is held over something, by kind (0 accepted,
  // 1 refused, 2 dragging): the item record's own cursor name for the kind when it has one,
  // else the kind's default from the script constants "ITEM_CURSOR_INV_OK", "ITEM_CURSOR_INV_NO"
  // and "ITEM_CURSOR_INV_DRAG", read on the first call and kept (empty when missing). The record
  // may be null.
  virtual std::string GetInventoryCursorName(const ItemInfo* record, int kind);
  // The next GetInventoryCursorName reads the script constants again.
  static void ForgetInventoryCursorDefaults();
  // Colours the item for a mini-game that marks its wrongly placed pieces: mid grey when dim,
  // else white, opaque either way; answers the colour given.
  virtual Vec4 GetItemTint(HOMItem* item, bool dim);
  // The images of a mini-game's rotate button; false for a game without one.
  virtual bool GetRotateIconName(RotateIconNames& names);
  // Which of the mouse manager's two stored button states (0 the first, 1 the second) counts as
  // the primary button for the mini-games' own buttons; a game for left-handed players may swap
  // them.
  virtual int GetPrimaryButtonIndex() { return 0; }

  // Inventory panel widgets; the slot names are formats of the slot number.
  virtual std::string GetInvLeftArrowName() { return "inv_left_arrow"; }
  virtual std::string GetInvRightArrowName() { return "inv_right_arrow"; }
  virtual std::string GetInvSlotName() { return "inv_slot%i"; }
  virtual std::string GetInvSlotQuantityName() { return "inv_slot%i_quantity"; }
  virtual std::string GetInvSlotIconName() { return "inv_slot%i_icon"; }
  // Find-list widgets.
  virtual std::string GetHOListName() { return "ho_list"; }
  virtual std::string GetHOScrollListName() { return "ho_scrolllist"; }
  virtual std::string GetHOSpriteScrollListName() { return "ho_sprite_scrolllist"; }
  virtual std::string GetHOTextName() { return "ho_text"; }
  virtual std::string GetHOSampleTextName() { return "ho_sample_text"; }
  virtual std::string GetHOSpriteSampleIconName() { return "ho_sprite_sample_icon"; }
  virtual std::string GetHOLeaveName() { return "ho_leave"; }
  virtual std::string GetHOList2Name() { return "ho_list2"; }
  virtual std::string GetHOLeave2Name() { return "ho_leave2"; }
  // Mini-game panel widgets.
  virtual std::string GetHintButtonName() { return "hintbtn"; }
  virtual std::string GetMinigameCloseName() { return "minigame_close"; }
  virtual std::string GetMinigameSkipName() { return "minigame_skip"; }
  virtual std::string GetMinigameResetName() { return "minigame_reset"; }
  virtual std::string GetMinigameProgressName() { return "minigame_progress"; }
  virtual std::string GetMinigamePanelName() { return "panel_minigame"; }
  virtual std::string GetActiveAreaName() { return "active_area"; }
  // The action keyword that removes an item once it was taken.
  virtual std::string GetHideActionName() { return "HIDE_ITEM"; }
  // The background effect of a dialog overlay that names none.
  virtual std::string GetDialogEffect() { return std::string(); }
  // Appended to names by the story.
  virtual std::string GetUnlockedSuffix() { return "_unlocked"; }
  // The item transition of found hidden-object items.
  virtual std::string GetDefaultItemTransition() { return "found_item"; }
  // The glow effect kind of hinted items.
  virtual std::string GetGlowKind() { return "colorize_y"; }
  // Whether a find list draws an unfound entry with its own scene item in the highlight colour
  // while a close-up with a slave game is open over its room.
  virtual bool HighlightsUnreachableEntries() { return false; }
  // Whether hidden-object games give no ordinary room hint when nothing on the list can be
  // hinted.
  virtual bool DisablesRoomHintsInHO() { return false; }
  // Whether a find list also refuses items that can never show and items with an "OnUse"
  // action (else only items without a record are refused).
  virtual bool ValidatesFindItemsStrictly() { return false; }
  // Separates the entries of find-list texts.
  virtual std::wstring GetListSeparator() { return L", "; }
  // The cursor a mini-game shows over the room outside its play area when its record names none.
  virtual std::string GetDefaultExitCursorName() { return "down"; }
  // A text the mini-game holder keeps.
  virtual std::string GetMinigameTitle(int /*index*/) { return std::string(); }

  // The small icon of an item shown count times: with a count below 0 the inventory's count
  // (at least 1); a count of 0 or less gives the plain small icon, else the small icon, "_" and
  // the count.
  std::string GetSmallIconNameCounted(const std::string& itemName, int count);
  // The same with the large icon; the inventory is asked only while UsesInventoryCountIcons.
  std::string GetIndexedIconName(const std::string& itemName, int count);
  // A record's icons: empty without a record; counted by the inventory when the record uses
  // indexed icons (the large one only while UsesInventoryCountIcons), else the plain icon.
  std::string GetRecordSmallIconName(const ItemInfo* record);
  std::string GetRecordLargeIconName(const ItemInfo* record);
  // A scene item's icons: empty without an item; its data record's icons when it has one, else
  // the plain icons of its own name.
  std::string GetItemSmallIconName(const HOMItem* item);
  std::string GetItemIconName(const HOMItem* item);

  // ---- item hooks ----

  // The item-done hook of the keyword refresh: the item turns inactive and loses its hint,
  // sparkle and hover glow.
  virtual void ResetItemFlags(HOMItem& item);

  // ---- colours ----

  virtual Vec4 GetNormalColor() { return Vec4(1.0f, 1.0f, 1.0f, 1.0f); }
  virtual Vec4 GetDimColor() { return Vec4(0.5f, 0.5f, 0.5f, 1.0f); }
  virtual Vec4 GetHighlightColor() { return Vec4(0.75f, 0.75f, 0.0f, 1.0f); }
  virtual Vec4 GetYellowColor() { return Vec4(1.0f, 1.0f, 0.0f, 1.0f); }

  // ---- durations, distances and limits ----

  // Room messages, hint texts and mini-game messages, in seconds.
  virtual float GetMessageDuration() { return 4.0f; }
  // The colour depth of the pictures of the game state that screen fades capture.
  static constexpr int kCaptureDepth = 32;
  virtual int GetCaptureDepth() const { return kCaptureDepth; }
  virtual float GetShortMessageDuration() { return 1.0f; }
  // A mini-game's end delay, in seconds.
  virtual float GetEndDelayTime() { return 2.0f; }
  // Fades by kind, in seconds: 1 is quick, 2 quicker, every other kind half a second.
  virtual float GetFadeTime(int kind);
  // Jigsaw pieces snap within this many units.
  virtual float GetSnapDistance() { return 10.0f; }
  // How far, in screen pixels, the reverse hidden-object game's icon may be dropped from an
  // item's place and still place it.
  virtual float GetPlacementTolerance() { return 10.0f; }
  // The ring step of the click search, in reference pixels.
  virtual float GetClickRingRadius() { return 20.0f; }
  // The most live actions at once.
  virtual int GetMaxActions() { return 500; }
  // Colour depth of the render targets of transitions, overlay fades and the background cache.
  virtual int GetRenderTargetBits() { return 32; }
  // The values an item takes for its data modes 1 to 3.
  virtual int GetItemModeValue1() { return 1; }
  virtual int GetItemModeValue2() { return 2; }
  virtual int GetItemModeValue3() { return 3; }
  // Whether an item whose record has no "HintID" may be hinted.
  virtual bool HintsWithoutHintId() { return true; }
  // Whether the items' developer overlay shows their hint priorities.
  virtual bool ShowsHintNumbers() { return false; }
  // The default of one find-list panel parameter.
  virtual int GetFindListDefault() { return -1; }
  // Whether the find-list UI gives its list widget back the panel's column count on Release.
  virtual bool RestoresListColumns() { return false; }
  // Whether the find-list UI shows its entries as text when the game does not ask for a list.
  virtual bool DefaultsToTextList() { return false; }
  // Whether the find-list UI's text stops at the first entry that would not fit its widget
  // (found entries are then never kept listed).
  virtual bool FitsTextList() { return false; }
  // Whether the clickable find-list UI takes a scroll-list item's release as a click in the game.
  virtual bool ForwardsListReleases() { return false; }

  // ---- developer keys (virtual-key codes) ----

  // F1: the layout editor; the running mini-game's editor.
  virtual int GetEditorKey() { return 112; }
  virtual int GetMinigameEditorKey() { return 112; }
  // Space skips the running mini-game in developer mode.
  virtual int GetMinigameSkipKey() { return 32; }
  // 'D' toggles debug rendering in developer mode.
  virtual int GetDebugKey() { return 68; }
  // Ctrl+'D' shows or hides the debug menu; only Ctrl is asked for.
  virtual KeyChord GetDebugMenuKey() { return KeyChord{68, true, false, false}; }
  // Ctrl+Shift+'C' without Alt toggles the current profile's cheat flag.
  virtual KeyChord GetCheatKey() { return KeyChord{67, true, true, false}; }
  // 'R' reloads the scripts.
  virtual int GetReloadKey() { return 82; }

  // ---- the application's flags ----

  // The application's developer flag: its current profile is a developer profile. False
  // without an application.
  virtual bool IsDeveloperMode();
  virtual bool AllowsEditors() { return IsDeveloperMode(); }
  virtual bool UsesDeveloperKeys() { return IsDeveloperMode(); }
  // False without an application.
  virtual bool IsCollectorsEdition();

  // ---- switches ----

  // Inventory and items.
  virtual bool UsesIndexedInventory() { return false; }
  virtual bool EnablesExtraItemUses() { return false; }
  // Item use kinds: 0 (an inventory item on the scene) always, 1 and 2 with the extra uses.
  virtual bool IsKindEnabled(int kind);
  virtual bool UsesHeldItemHover() { return false; }
  virtual bool ShowsRoomHintLinks(HOMRoom* /*room*/) { return false; }
  // The room's hint button may point at combinations and places beside the record's switch.
  virtual bool UsesCombinationHints(HOMRoom* /*room*/) { return false; }
  virtual bool UsesIconForInventoryFlight() { return true; }
  // Picture lists show a pressed picture of their own (the bonus menu's concept art).
  virtual bool UsesPressImages() { return false; }
  virtual bool UsesAliasIcon() { return true; }
  virtual bool ItemTransitionOption() { return false; }
  virtual bool UsesRoomClickText() { return true; }
  virtual bool ShowsItemHintCounts() { return false; }
  virtual bool ScalesItemsToRoomSize() { return true; }
  virtual bool FitsItemsToScreen() { return true; }
  virtual bool UsesSpriteSets() { return true; }
  virtual bool UsesSpriteFallback() { return true; }
  // Whether a sprite item named after an image file takes the sheet sprite of the file's title,
  // and whether only sheet sprites flagged as localised are taken so.
  virtual bool UsesSheetSpritesForItems() { return true; }
  virtual bool PrefersOnlyLocalizedSheetSprites() { return true; }
  virtual bool ItemsNeedActivation() { return true; }
  virtual bool ShowsInventoryUseText() { return true; }
  virtual bool UsesInventoryCountIcons() { return true; }
  virtual bool PicksItemStatesEachFrame() { return false; }
  virtual bool UsesDropSound() { return false; }
  virtual bool UsesRoomProfileModes() { return false; }
  virtual bool UsesFullBlurStrength() { return true; }
  // The room effect "blur" fades in to fully opaque whatever its look, and the room then stops
  // drawing the items it covers.
  virtual bool UsesOpaqueRoomBlur() { return true; }
  // Particle effects that emit from several points at once (the hint sparkles) emit half as much.
  virtual bool ReducesParticleEmission() { return false; }
  virtual bool UsesClickRingSearch() { return false; }
  // A held item clicked into empty space goes back with the room's combine-failed message.
  virtual bool ShowsCombineFailMessage() { return false; }
  virtual bool PicksWithHeldItem() { return false; }
  // Rooms keep a copy of their pointer items and let a pointer keep its item only while it is
  // down; a press clears them.
  virtual bool CopiesPointerItems() { return false; }
  // An item taken from the inventory plays its "OnPickupFromUI" sound instead of "OnPickup",
  // and shows its tooltip as a message.
  virtual bool PlaysPickupFromUISound() { return false; }
  // Whether an item picked from a mini-game's list plays its record's pick-up-from-the-UI sound
  // rather than its pick-up sound.
  virtual bool GetItemSoundFlag() { return false; }
  virtual bool ShowsItemNameOnPickup() { return false; }
  // Mini-games.
  virtual bool SwapOnClick() { return true; }
  // The swap mini-games put a rotate button on the selected piece instead of turning it by click.
  virtual bool UsesRotatorItem() { return false; }
  // A dragged mini-game piece keeps the distance between the pointer and its centre at the press.
  virtual bool KeepsGrabOffset() { return false; }
  virtual bool ShowsMinigameExtraButton() { return false; }
  // Whether the generic mini-game UI shows its panel root at Setup and hides it at Release.
  virtual bool ShowsMinigamePanel() { return false; }
  virtual bool TracksMinigameTime() { return false; }
  // A mini-game with a "HintID" is shown (at its start) or its room's HUD is gone (every tick):
  // its room shows the record's message, briefly at priority 0 when shown, else for the message
  // time at priority -1. Nothing without a room or a record.
  virtual void OnMinigameRoom(HOMMinigameBase* minigame, bool shown);
  // Appends the rule texts every such mini-game gets before its record's "Rules"; none here.
  virtual void AddDefaultRules(HOMMinigameBase* /*minigame*/, std::vector<std::string>& /*rules*/) {}
  // Mini-games clamp their items again when the display switches between full screen and window.
  virtual bool MinigamesFollowDisplay() { return false; }
  virtual bool PlaysMinigameWinSound(HOMMinigameBase* /*minigame*/) { return true; }
  virtual bool ConfirmsSkip() { return false; }
  virtual bool MinigamesListenForInput() { return false; }
  // Find lists.
  virtual bool UsesFindListRowCount() { return false; }
  virtual bool UsesFindList() { return false; }
  virtual bool ShowsFoundEntries() { return false; }
  virtual bool UsesFoundItemCounter() { return false; }
  // Journal, dialogs and tutorial.
  virtual bool HasJournalGoalsTab() { return false; }
  // A copy of the global hint's text (empty without a record), for a game that words it its own
  // way.
  virtual std::string GetRecordText(const GlobalHintInfo* record);
  // The journal's story tab turns its pages with a page flip rather than at once.
  virtual bool FlipsJournalPages() { return false; }
  virtual bool DialogRendersInUI() { return false; }
  virtual bool DialogSkipsEndActionsOnExit() { return true; }
  virtual bool UsesTutorialTrigger() { return false; }
  // Input.
  virtual bool UsesTouchScroll() { return false; }
  virtual bool UsesTouchInput() { return false; }
  virtual bool UsesMultiTouch() { return false; }
  // Start-up.
  virtual bool UsesScriptCache() { return false; }
  virtual bool UsesBackgroundLoader() { return false; }
  virtual bool ShowsDebugMenus() { return false; }
  virtual bool OffersScriptReload() { return true; }
  // Handed to the audio manager's start: the loading theme starts at once and the music goes on
  // by itself.
  virtual bool StartsMusicAtStartUp() { return true; }
  // The mini-game save kinds phase 1 registers, by family.
  virtual bool SavesColorDrop() { return true; }
  virtual bool SavesHiddenObject() { return true; }
  virtual bool SavesTimer() { return true; }
  virtual bool SavesTraceLine() { return true; }
  virtual bool SavesSequences() { return true; }
  virtual bool SavesUntangle() { return true; }
  virtual bool SavesSwaps() { return false; }

  // The last phase run: 0 after construction, then 1 to 5.
  int phase = 0;
  // When set, the slave hidden-object game keeps its progress: its save kind "ho_slave" is
  // registered with the other hidden-object kinds. Off in the framework; nothing sets it.
  bool restoresSlaveSaves = false;
  // When set, the item-attribute actions add an item's sparkle again after changing it.
  bool readdsSparkles = false;
  // The developer information switch the developer keys toggle: rooms then mark the item under
  // the mouse for the room information.
  bool developerInfo = false;
  // When set, every open mini-game plays on; otherwise only the registry's active one does. Off in
  // the framework.
  bool allMinigamesPlay = false;
  // When set, the base item animation moves items and changes their images at once, answering
  // for the mini-game; no game turns it on.
  uint8_t instantItemPlacement = 0;
  // When set, the group-pairs game titles its last group with the record's reward item instead of
  // the group's name. Off in the framework; the game layer may set it.
  uint8_t rewardTitlesLastGroup = 0;

 protected:
  // Tells the listener, then runs the step; a game's phases name their own steps the same way.
  void RunStep(const char* name, const std::function<void()>& step);

 private:
  // The application's shutdown callback: phase 4 of the living options.
  static void RunStartUp4OfInstance();
  static void ReloadScriptsOfInstance();
  void AddScriptReload();

  using InventoryCursorDefaults = std::array<std::string, 3>;

  inline static HOMSysOpt* instance_ = nullptr;
  // Read from the script constants by the first GetInventoryCursorName of a run.
  inline static std::optional<InventoryCursorDefaults> inventoryCursorDefaults_;
  StepListener stepListener_;
};

}  // namespace hom
