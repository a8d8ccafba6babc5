/*
 * Pairs the framework's data tables with functions that read and query them, and makes the Lua
 * files those functions read. HomTables gives the rows of file, global name and reading function;
 * PutTableInput stores an input under such a file name, either the raw bytes or Lua generated from
 * them; the row's function then builds the table afresh and walks its records. The file has to be
 * put in place before the function runs, since the function takes no arguments. In generated Lua
 * the bytes merely choose from two fixed lists, HomTableKeys and HostileLuaValues, so changing
 * either list changes what a stored input means.
 */
#include "fuzz/support/fuzz_hom_tables.h"

#include <memory>
#include <string>
#include <vector>

#include "core/string_utils.h"
#include "fuzz/support/fuzz_support.h"
#include "hom/checkpoints/checkpoint_manager.h"
#include "hom/data/action_data.h"
#include "hom/data/difficulty_data.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/map_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/data/reading_data.h"
#include "hom/data/room_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/data/sound_data.h"
#include "hom/data/transition_data.h"
#include "hom/data/water_data.h"
#include "hom/journal/hom_journal.h"
#include "hom/save/keyword_data.h"
#include "minigames/sequences/music_notes_data.h"
#include "minigames/tangram/tangram_data.h"
#include "minigames/tabletop/tripeaks_data.h"

namespace fuzz {
namespace {

// Every record is found again by its key, as the game finds records by name.
template <typename Table>
void FindEachRecord(const Table& table) {
  // Walks the records while looking each one up in the same container. The result is not compared;
  // the lookup just has to run cleanly on whatever keys the input produced. Null records are
  // passed over.
  for (const auto& [hash, record] : table.Records()) {
    if (record) table.Records().FindHash(hash);
  }
}

// The default query, which does nothing. It lets ReadHomTable call Query for every table without a
// special case.
template <typename Table>
void NoFurtherQuery(const Table&) {}

// The query is a template argument, not a parameter, so every instantiation is a plain function
// without arguments and fits in a row of HomTables.
template <typename Table, void (*Query)(const Table&) = NoFurtherQuery<Table>>
void ReadHomTable() {
  // A new table per call, freed at the end, so no records of one input are left for the next and
  // the destructor is exercised too.
  auto table = std::make_unique<Table>();
  table->Read();
  FindEachRecord(*table);
  Query(*table);
}

// Item lists: each entry matched against numbered names and its own item, as the mini-games pick
// their items.
void MatchListEntries(const hom::ItemListData& lists) {
  // An item table that is constructed but never read, so the matching here works without any item
  // records from a file.
  static const hom::ItemData noItems;
  for (const auto& [hash, list] : lists.Records()) {
    for (const hom::ItemListEntry& entry : list->Entries) {
      entry.MatchesItem("coin001", noItems);
      // Matches the entry against the very name it holds, whatever text the input put there; the
      // fixed "coin001" above is a name with a number at its end.
      entry.MatchesItem(entry.Item, noItems);
    }
  }
}

// Sounds: found under their name and kind, and each event's sound chosen.
void SelectSounds(const hom::SoundData& sounds) {
  for (const auto& [hash, info] : sounds.Records()) {
    // Looks the sound up by the name and kind taken from its own record, so the search runs on the
    // input's texts.
    sounds.FindSound(info->Name, info->Kind);
    for (const hom::SoundEventSlot& slot : info->Events) slot.Select();
  }
}

// Journal entries added with page texts of every kind, as the journal action adds them.
void AddJournalEntries(const hom::JournalData& journal) {
  // The journal takes the table through a static call, so it is shared by all journals. The table
  // belongs to ReadHomTable and is freed soon after this function, which is why the pointer is set
  // back to null at the end.
  HOMJournal::UseTable(&journal);
  {
    // The inner block destroys the book while the table is still set; only then is the table taken
    // away.
    HOMJournal book;
    for (const auto& [hash, info] : journal.Records()) {
      // The range "0-2147483647" covers 2147483648 pages, one more than an int can count, and
      // "2147483647--1" runs backwards to a negative end. A loop over such a range has to be
      // bounded by the journal, not by the text.
      for (const char* pages : {"", "1, 2-3", "-2147483648", "0-2147483647", "2147483647--1"}) {
        book.AddEntry(info->id, pages, HOMJournal::Select::kYes);
      }
    }
  }
  HOMJournal::UseTable(nullptr);
}

// Written by hand, not made from ReadHomTable: the table is queried right after its construction,
// with no Read call.
void ReadDifficulty() {
  hom::DifficultyData difficulty;
  std::vector<hom::DifficultyData::Candidate> candidates;
  // Nine candidates whose second value cycles through 0, 1 and 2: index 4 gets 1, index 8 gets 2.
  // That makes three of each, so the 5 asked for below are more than any single value can supply.
  for (int index = 0; index < 9; ++index) candidates.push_back({index, index % 3});
  for (int level = 0; level < hom::DifficultyData::kLevelCount; ++level) {
    // A fresh list for each level, so that no pick carries over.
    std::vector<int> chosen;
    difficulty.PickByDifficulty(candidates, 5, level, chosen);
  }
}

// Like ReadDifficulty, this uses the table as soon as it is constructed. Both collecting calls are
// given the same list, and the names it holds afterwards are looked up again.
void ReadKeywords() {
  KeywordData keywords;
  std::vector<const KeywordInfo*> list;
  keywords.CollectAll(list);
  keywords.CollectLevelled(list);
  for (const KeywordInfo* info : list) keywords.Find(info->name);
}

// The tracker the game derives, without the game's response to a reach.
class QuietCheckpointTracker : public hom::CheckpointTracker {
 public:
  using CheckpointTracker::CheckpointTracker;
  void OnReached(const hom::CheckpointInfo&) override {}
};

// Checkpoints reached one by one in file order, with the group and order queries of the hints.
void ReachCheckpoints(const hom::CheckpointManager& checkpoints) {
  // The tracker is local, so each input starts with a new one and none of its progress outlives
  // the call.
  QuietCheckpointTracker tracker(checkpoints);
  for (const hom::CheckpointInfo* record : checkpoints.Checkpoints()) {
    // The order matters: whether a checkpoint is next, and which candidates its group offers, is
    // asked before it is reached, and whether the group is complete is asked after. The queries
    // thus see every stage from nothing reached to all reached.
    tracker.IsNextByName(record->name, hom::GroupScope::kSameGroup, hom::NextRule::kStrict);
    tracker.CollectCandidates("keyword", record->group);
    tracker.Reach(record);
    tracker.IsGroupComplete(record->group, hom::NextRule::kLenient);
  }
}

}  // namespace

// The rows are built on the first call and live as long as the process, so callers may keep the
// reference. Most rows use ReadHomTable; a second template argument adds a query for that table,
// as with item lists, journal, sounds and checkpoints. Difficulty and Keywords have functions of
// their own. A new table needs a row with the file and global name its reader uses, or the input
// put in place will not be the one it reads.
const std::vector<HomTable>& HomTables() {
  using namespace hom;
  static const std::vector<HomTable> tables = {
      {tables::kRoom.file, tables::kRoom.table, ReadHomTable<RoomData>},
      {tables::kItems.file, tables::kItems.table, ReadHomTable<ItemData>},
      {tables::kItemStates.file, tables::kItemStates.table, ReadHomTable<ItemStateData>},
      {tables::kMinigames.file, tables::kMinigames.table, ReadHomTable<MinigameData>},
      {tables::kTransitions.file, tables::kTransitions.table, ReadHomTable<TransitionData>},
      {tables::kItemList.file, tables::kItemList.table, ReadHomTable<ItemListData, MatchListEntries>},
      {tables::kItemAnim.file, tables::kItemAnim.table, ReadHomTable<ItemAnimData>},
      {tables::kMinigameTransitions.file, tables::kMinigameTransitions.table, ReadHomTable<MinigameTransitionData>},
      {tables::kCombiLockDisplay.file, tables::kCombiLockDisplay.table, ReadHomTable<CombiLockDisplayData>},
      {tables::kLayoutItemLinks.file, tables::kLayoutItemLinks.table, ReadHomTable<LayoutItemLinkData>},
      {tables::kMinigameIndicators.file, tables::kMinigameIndicators.table, ReadHomTable<MinigameIndicatorData>},
      {tables::kJournal.file, tables::kJournal.table, ReadHomTable<JournalData, AddJournalEntries>},
      {tables::kHelp.file, tables::kHelp.table, ReadHomTable<HelpData>},
      {tables::kStorySummary.file, tables::kStorySummary.table, ReadHomTable<StorySummaryData>},
      {tables::kGroups.file, tables::kGroups.table, ReadHomTable<GroupData>},
      {tables::kCombinations.file, tables::kCombinations.table, ReadHomTable<CombinationData>},
      {tables::kRecipe.file, tables::kRecipe.table, ReadHomTable<RecipeData>},
      {tables::kPrerequisites.file, tables::kPrerequisites.table, ReadHomTable<PrerequisiteData>},
      {tables::kActions.file, tables::kActions.table, ReadHomTable<ActionData>},
      {tables::kActionTriggers.file, tables::kActionTriggers.table, ReadHomTable<ActionTriggerData>},
      {tables::kActionSequence.file, tables::kActionSequence.table, ReadHomTable<ActionSequenceData>},
      {tables::kHintActions.file, tables::kHintActions.table, ReadHomTable<HintActionData>},
      {tables::kHints.file, tables::kHints.table, ReadHomTable<HintTextData>},
      {tables::kGlobalHints.file, tables::kGlobalHints.table, ReadHomTable<GlobalHintData>},
      {tables::kGoals.file, tables::kGoals.table, ReadHomTable<GoalData>},
      {tables::kChapters.file, tables::kChapters.table, ReadHomTable<ChapterData>},
      {tables::kSounds.file, tables::kSounds.table, ReadHomTable<SoundData, SelectSounds>},
      {tables::kAmbientSFX.file, tables::kAmbientSFX.table, ReadHomTable<AmbientSFXData>},
      {tables::kEffects.file, tables::kEffects.table, ReadHomTable<EffectData>},
      {tables::kRoomFrame.file, tables::kRoomFrame.table, ReadHomTable<RoomFrameData>},
      {tables::kScroll.file, tables::kScroll.table, ReadHomTable<ScrollData>},
      {tables::kZoom.file, tables::kZoom.table, ReadHomTable<ZoomData>},
      {tables::kSnow.file, tables::kSnow.table, ReadHomTable<SnowData>},
      {tables::kActionEffects.file, tables::kActionEffects.table, ReadHomTable<ActionEffectData>},
      {tables::kEyes.file, tables::kEyes.table, ReadHomTable<EyesData>},
      {tables::kWater.file, tables::kWater.table, ReadHomTable<WaterData>},
      {tables::kVideoAnim.file, tables::kVideoAnim.table, ReadHomTable<VideoAnimData>},
      {tables::kVideoOverlay.file, tables::kVideoOverlay.table, ReadHomTable<VideoOverlayData>},
      {tables::kCursorFX.file, tables::kCursorFX.table, ReadHomTable<CursorFXData>},
      {tables::kMaps.file, tables::kMaps.table, ReadHomTable<MapData>},
      {tables::kMapArea.file, tables::kMapArea.table, ReadHomTable<MapAreaData>},
      {tables::kMapTasks.file, tables::kMapTasks.table, ReadHomTable<MapTaskData>},
      {DifficultyData::kFile, "Difficulty", ReadDifficulty},
      {KeywordData::kFile, "Keywords", ReadKeywords},
      {"infos/checkpoints.lua", "Checkpoints", ReadHomTable<CheckpointManager, ReachCheckpoints>},
      {MusicNotesData::kSource.file, MusicNotesData::kSource.table, ReadHomTable<MusicNotesData>},
      {TangramData::kSource.file, TangramData::kSource.table, ReadHomTable<TangramData>},
      {TripeaksData::kSource.file, TripeaksData::kSource.table, ReadHomTable<TripeaksData>},
      {TripeaksAnimData::kSource.file, TripeaksAnimData::kSource.table, ReadHomTable<TripeaksAnimData>},
  };
  return tables;
}

// Field names that generated entries draw from. GenerateHostileLua takes its key number modulo the
// length of this list, so adding, removing or moving a name makes the same input bytes select
// other fields.
const std::vector<std::string>& HomTableKeys() {
  // The literals are joined with nothing between them, so each one ends in a space. Without it the
  // last name of a line and the first of the next would fuse: "AnimationEnd" and "AppData" would
  // become one unknown key.
  static const std::vector<std::string> keys = Tokenize(
    "Action ActionOnWrongA ActionOnWrongB ActionRooms Actions ActiveHint ActiveKeyword "
    "ActiveText AddInventory AllowMinigameClick Ambient AmbientLoop AmbientSet AnimationEnd "
    "AppData BGItems Background BaseImage BaseItem BeginPart Behavior BlackList BlockDrag Body "
    "BGScene BorderX BorderY Bottom BottomLeft BottomRight CanDragPath CanDragRotate CanDragX CanDragY "
    "CanHint CardBack CardFace CardSelection CardShadow CanMouseScroll CanScroll CanShake CanShakeAcc Caption Chapter CheatActions "
    "Checkpoint CheckpointDone CheckpointStart ChildRotation Children ClearMouseItem "
    "ClearTooltip ClickContinue ClickTolerance CloseAction CloseAnim CombinationClickThru CombineFailed "
    "CompleteKeyword CompletedKeyword CompletedMessage CompletionKeyword Condition Connections "
    "CornerOffsetX CornerOffsetY CorrectAction CorrectState CorrectVolume Cursor CursorInvDrag CursorInvNo "
    "CursorInvOk CustomData CustomTransitionName Cutscene CycleCount DampingFactor DefaultDesc "
    "DeckC DeckOffsetX DeckOffsetY DefaultParams Delay DeleteA DeleteB Desc Description Difficulty DisableCombiTooltip "
    "DisableCombination DisableFacing DisableFailMsg DisableGenericSound DisableHint "
    "DisableHintFX DisableInteraction DisableSaveData DisableSkip DisableTouchScroll Distortion "
    "DoneKeyword DragConstrains DragParams DragPart Duration EmbedItem EmbedLayer EmptyImage "
    "EnableCombiHints EnableFailMsg EndActions EndDelayFX EndPart EnterKeyword Events ExactMatch "
    "ExcludeKeywords ExitAlignment ExitCursor ExitImage ExitItem ExitName ExitOffsetX "
    "ExitOffsetY ExitOverImage FadeIn FailAction FailTooltip FastSkip File FlyInFX Footstep "
    "FootstepC FootstepInterval ForceClose ForceCursor ForceDelete Foreground Frame Frames From "
    "FromIdx GainItems GameVersionExclude GameVersionInclude Global GlobalHint GlowFX Goal Group "
    "GroupC GroupName Guide HOFoundFX HiddenItems HideIfUnused HideItems Hint HintData HintFX HintID "
    "HintVideo Hotspot HoverMouse HoverTime ID Icon IconOffsetX IconOffsetY IconType IdlePart "
    "Image ImageSet IncludeKeywords InitialVariation Instant Intensity IntermediateSprite "
    "IntervalMax IntervalMin Inventory IsActive IsAdditive IsBlocking IsCE IsCorrect IsExternal "
    "IsGlowing IsGroup IsInventory IsLinear IsMask IsMilestone IsMultiItem IsOptional "
    "IsSparkling IsStatic IsTwoWay IsVisible IsWrong Item ItemA ItemAnim ItemAnimLayer ItemB "
    "ItemC ItemCurrent ItemHidden ItemID ItemList ItemLocked ItemSet ItemState ItemStates "
    "ItemTasks ItemText ItemVisible ItemVolume ItemVolumes Items Journal KeepResultOnCursor "
    "Keyword Keywords KeywordsActive KeywordsRemove Layout Left LeftClick Level LinkRotatePos "
    "LinkRotation Localized LockMouseItem LockedText Magnitude Map Mask MaxDistance MaxQuantity "
    "MaxRangeH MaxRangeV MetaData MidBottom MidLeft MidRight MidTop MouseDownPart MouseItem "
    "MouseUpPart MovePart MoveToFoundSlotSpeed Music Name NextGame NonZeroSum Offset OffsetX "
    "OffsetY OnAnimEnd OnChangeTo OnClose OnComplete OnDiscard OnDragAndDrop OnDragDone "
    "OnDragRotate OnDragToVolumeDone OnEndActions OnEnter OnFirstEnter OnFirstLoad OnHint "
    "OnLeftClick OnLoad OnMinigameClick OnMinigameCorrect OnMinigameWrong OnPickup OnResetGame "
    "OnSkipGame OnStart OnTriggerFailed OnUse OnWinGame OnWinNoHint OneWay Parameters Params "
    "PassiveState PileC PileOffsetX PileOffsetY PileSpacing PlayEffect Plural PostLoadAction Precache Prerequisite Priority ProcessOnMove "
    "ProcessOnStart Properties Pupil RandomMoveSpeed RenderDelay RenderOverUI Repeat RequisiteString "
    "ResetItem Result ResultAction ResultCustom ResultTarget ReturnFail ReturnOnCombineFail "
    "ReuseQuantity ReverseDamping RewardItem Right RightClick Room RoomFrom RoomTo Rooms "
    "RotateC Rotation RotationSpeed Round RoundMax RoundMin Rounds Rules SFXSet Scale ScaleIn ScaleX ScaleY "
    "ScrollSpeed ScrollThreshold SelectedFX ShadowX ShadowY Sequence ShadowFX ShowCurrent ShowExplicitHint "
    "ShowFindMessage ShowHint SignalActions SignalTransitions Singular Sound SparkleFX Speed "
    "SpeedUp SpriteSet Sprites Start StartAnim StartRoom StartTime State StateVolume StatusItem "
    "Subgame Text Time Title To ToIdx Tooltip Top TopLeft TopRight TriggerCorrect TriggerItem "
    "TriggerWrong Type UIDFrom UIDTo UIPanel UIType UndoAction UndoCustom UndoTarget Unlock "
    "UnmanagedAssets UpdateParent UseIndexedIcon UseMask UsedItems Var1 Var2 Var3 Variation "
    "VariationC Version Video WaitForPopups WaitForRoom WinDelay WinRoundFX WindDirectionX "
    "WindDirectionY WrongAction Zero easy hard medium ",
      " ", true);
  return keys;
}

namespace {

// Values at the edges of what the readers take, and some ordinary ones. The data's Lua states
// have no standard libraries, so the huge texts are written out.
const std::vector<std::string>& HostileLuaValues() {
  // Each element is Lua source, not a value, so texts carry their own quotes. 2147483648 and
  // -2147483649 lie one step outside the 32-bit int range, 0/0 evaluates to NaN, and 1e999
  // overflows to infinity. The position in the list counts, as a byte of the input picks by index.
  static const std::vector<std::string> values = [] {
    std::vector<std::string> made = {
        "2147483647", "-2147483648", "2147483648", "-2147483649", "0/0", "1e999", "-1e999", "1e300",
        "-1", "0", "1", "2", "3", "999", "1000", "0.5", "true", "false", "{}", "{ 1, 2 }", "{ {} }",
        "\"\"", "\"x\"", "\"coin\"", "\"1-3, -2147483648\"", "\"a[2147483647]\"",
        "\"spark[99999999999]\"", "\"easy\"", "\"item\"", "\"group\"", "\"keyword[x], item[y]\"",
        "\"(1, 2)\"", "\"default\"", "\"wait\"", "\"prompt\"", "\"starter\"",
        "\"gamestate\"", "\"popup_open\"", "\"panel_visible\""};
    // A text of 65536 nines: too large for any integer type when read as a number, and one
    // character longer than a 16-bit length can state.
    made.push_back("\"" + std::string(65536, '9') + "\"");
    std::string commas;
    // Gives 40000 characters that split at the commas into 20000 equal names, to load the readers
    // that take lists.
    for (int i = 0; i < 20000; ++i) commas += "a,";
    made.push_back("\"" + commas + "\"");
    return made;
  }();
  return values;
}

}  // namespace

// Turns the input into one global table of entries, three bytes per field: two pick the key, one
// the value. The bytes 1, 2, 5 give key number 1 * 256 + 2 = 258, which in a list of 100 keys is
// index 58, and value index 5, the text 1e999. The keys must be Lua names, or the text does not
// parse, and the list must not be empty, as its size is the divisor. Empty input gives a table
// with one empty entry.
std::string GenerateHostileLua(const char* global, const std::vector<std::string>& keys, const uint8_t* bytes,
                               size_t size) {
  const std::vector<std::string>& values = HostileLuaValues();
  std::string lua = std::string(global) + " = { {";
  // Written as at + 2 < size because size - 2 would wrap for inputs shorter than two bytes. One or
  // two bytes left at the end are ignored: of 7 bytes, the first 6 are used.
  for (size_t at = 0; at + 2 < size; at += 3) {
    // A zero byte closes an entry and opens the next.
    if (bytes[at] == 0) {
      // The other two bytes of the group are skipped as well. Two such groups in a row leave an
      // empty entry between them.
      lua += " },\n{";
      continue;
    }
    // The high byte is not zero here, so the number runs from 256 to 65535. The modulo brings it
    // into the list, and every key stays within reach.
    const size_t key = (static_cast<size_t>(bytes[at]) << 8 | bytes[at + 1]) % keys.size();
    lua += " " + keys[key] + " = " + values[bytes[at + 2] % values.size()] + ",";
  }
  // Closes the last entry and the table. The comma after the last field is legal in Lua.
  return lua + " } }\n";
}

// Returns whether the file was written. On false nothing has been stored, and the name may still
// hold the file of an earlier input, so the caller should not go on to read it.
bool PutTableInput(TableInput form, const char* file, const char* global, const std::vector<std::string>& keys,
                   const uint8_t* bytes, size_t size) {
  if (form == TableInput::kGenerated) {
    // No trial run is needed for this form: the text is a single assignment built from the value
    // list, with no loops or calls that could keep it from ending.
    const std::string lua = GenerateHostileLua(global, keys, bytes, size);
    PutFile(file, lua.data(), lua.size());
    return true;
  }
  // Raw bytes can be any Lua program, even one that never ends, so they are tried before the
  // table's reader gets to run them.
  if (!RunsBriefly(bytes, size)) return false;
  PutFile(file, bytes, size);
  return true;
}

}  // namespace fuzz
