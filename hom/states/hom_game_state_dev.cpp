// The developer tools of the hidden-object game state: the save-level keys, the editor keys,
// the debug keys, the key bindings, the debug-menu entries, the log reports and screenshots.

#include <strings.h>

#include <memory>
#include <string>
#include <utility>

#include "app/flow/ui_state.h"
#include "app/save/game_rms.h"
#include "app/screens/achievements.h"
#include "app/shell/game_app.h"
#include "core/file_io.h"
#include "core/log.h"
#include "graphics/graphics.h"
#include "graphics/resman.h"
#include "graphics/screen.h"
#include "hom/actions/hom_action_trigger.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/data/hint_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_dev_tools.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/input/hom_key_bindings.h"
#include "hom/journal/hom_journal_ui.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_game_rms.h"
#include "hom/states/hom_game_state.h"
#include "platform/win32/win32_folders.h"
#include "ui/dev/console.h"
#include "ui/dev/debug_menu.h"
#include "ui/dev/memory_profile.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "vfx/effects/vfx_partgrid.h"

namespace {

// Both ends are inclusive, so six digit keys stand for save levels 0 to 5: a key's level is its
// distance from the first key.
constexpr int kFirstSaveLevelKey = '1';
constexpr int kLastSaveLevelKey = '6';

// DebugEntry::category is an index into this array, so inserting or moving a name shifts the rows
// of kMenuEntries to other headings. RemoveDebugMenu walks the same names to take the entries out
// again.
const char* const kMenuCategories[] = {"System", "Goals and hints", "Data Tests", "Achievements"};

// The next screenshot number of the run, probed upward from 0 past files that exist.
int g_nextScreenshot = 0;
// The string is built on the first call, so ScreenshotStem can build on it without depending on
// the order in which globals are initialised.
const std::string& ScreenshotFolder() {
  static const std::string folder = "screenshots";
  return folder;
}
const std::string& ScreenshotStem() {
  static const std::string stem = ScreenshotFolder() + "/screenshot_";
  return stem;
}
constexpr int kScreenshotBitmap = 8;

hom::HOMSysOpt* Options() { return hom::HOMSysOpt::Instance(); }

// This question and the two below answer false while no options object exists, so the developer
// features they guard stay off until the options are there.
bool IsDeveloperMode() { return Options() && Options()->IsDeveloperMode(); }

bool AllowsEditors() { return Options() && Options()->AllowsEditors(); }

bool UsesDeveloperKeys() { return Options() && Options()->UsesDeveloperKeys(); }

// The match is exact in both directions: a chord of Ctrl alone is not met while Ctrl and Shift are
// both held. The debug-menu chord in HandleDebugMenuKeys is looser and tests Ctrl only when the
// chord asks for it.
bool HeldModifiersAre(bool ctrl, bool shift, bool alt) {
  return input::IsCtrlDown() == ctrl && input::IsShiftDown() == shift && input::IsAltDown() == alt;
}

// The room at the top of the chain of parent rooms.
hom::HOMRoom* TopMostRoom(hom::HOMRoom* room) {
  while (room && room->GetParentRoom()) room = room->GetParentRoom();
  // A room without a parent is returned as it is, and null stays null. The walk ends at the first
  // room without a parent, so the chain must not loop.
  return room;
}

// ---- the key bindings' callbacks: the user data is the state ----

HOMGameState* BoundState(void* userData) {
  // Null user data is logged as a programming error and then handed back as null, which is why the
  // callbacks below still test the result before they use it.
  if (!userData) LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
  return static_cast<HOMGameState*>(userData);
}

// The state serves here only as proof that the binding was made properly; the achievements
// themselves belong to the application, and none may be current.
void ClearAchievementsKey(void* userData, int /*value*/) {
  if (!BoundState(userData)) return;
  if (Achievements* achievements = GameApp::CurrentAchievements()) achievements->ClearAll();
}

void DumpInfoKey(void* userData, int /*value*/) {
  if (HOMGameState* state = BoundState(userData)) state->DumpInfo();
}

void JournalKey(void* userData, int /*value*/) {
  if (!BoundState(userData)) return;
  if (hom::HOMJournalUI* journal = hom::HOMJournalUI::Instance()) journal->AddAllEntries();
}

void TutorialKey(void* userData, int /*value*/) {
  if (HOMGameState* state = BoundState(userData)) state->StartTutorial(std::string());
}

void PositionKey(void* userData, int /*value*/) {
  if (HOMGameState* state = BoundState(userData)) state->LogPositionInfo();
}

// Shared by the Ctrl+Shift+P binding and the "Toggle Profiler" menu entry, so both flip the same
// flag of the state.
void ToggleProfiler(HOMGameState& state) { state.SetShowProfiling(!state.ShowsProfiling()); }

void ProfilerKey(void* userData, int /*value*/) {
  if (HOMGameState* state = BoundState(userData)) ToggleProfiler(*state);
}

// The value is the digit the binding was registered with, and it picks the action set: Ctrl+3
// arrives with 3 and runs "test_cheat3" in the current room. Without a room the key does nothing.
void CheatActionsKey(void* userData, int value) {
  HOMGameState* state = BoundState(userData);
  if (state && state->GetRoom()) {
    state->GetRoom()->RunActions("test_cheat" + std::to_string(value), nullptr, hom::ActionTiming::kNow,
                                 std::string());
  }
}

// One row of the table that both RegisterKeyBindings and UnregisterKeyBindings walk, so a row
// added there is also taken out again without further code.
struct KeyBinding {
  int key;
  unsigned modifiers;
  hom::HOMKeyBindings::Callback callback;
};

// A key may appear more than once as long as its modifiers differ, as 'P' does here: registering
// and unregistering both pass the key together with its modifiers.
const KeyBinding kBindings[] = {
    {'K', hom::kCtrl, &DumpInfoKey},       {'J', hom::kCtrl, &JournalKey},
    {'T', hom::kCtrl, &TutorialKey},       {'P', hom::kCtrl, &PositionKey},
    {'P', hom::kCtrl | hom::kShift, &ProfilerKey},
};

// ---- the debug menu's actions: the first argument is the entry's value, the second the state ----

HOMGameState& MenuState(uintptr_t state) { return *reinterpret_cast<HOMGameState*>(state); }

void SaveGameEntry(uintptr_t /*value*/, uintptr_t /*state*/) {
  if (GameRMS* store = GameRMS::Instance()) store->Save();
}

// A numbered copy of the save as it stands, kept beside the save, which is then written as usual.
void SaveSnapshotEntry(uintptr_t /*value*/, uintptr_t /*state*/) {
  GameRMS* store = GameRMS::Instance();
  if (!store) return;
  store->SaveSnapshot(nullptr);
  store->Save();
}

// The entry's value carries the screenshot flags, so the two menu rows share this action: 0 keeps
// the UI in the picture and kScreenshotHideUI takes it out.
void ScreenshotEntry(uintptr_t flags, uintptr_t state) { MenuState(state).RequestScreenshot(static_cast<int>(flags)); }

void FrameRateEntry(uintptr_t /*value*/, uintptr_t state) {
  MenuState(state).SetShowFrameRate(!MenuState(state).ShowsFrameRate());
}

void ProfilerEntry(uintptr_t /*value*/, uintptr_t state) { ToggleProfiler(MenuState(state)); }

void MemoryProfileEntry(uintptr_t /*value*/, uintptr_t /*state*/) {
  // A current profile means profiling is on, so the null test yields the opposite of the present
  // condition and the entry works as a toggle.
  MemoryProfile::Enable(MemoryProfile::Current() == nullptr);
}

void DebugRenderingEntry(uintptr_t /*value*/, uintptr_t state) { MenuState(state).ToggleDebugRendering(); }

void OutputLogEntry(uintptr_t /*value*/, uintptr_t state) { MenuState(state).DumpInfo(); }

void OutputMemLogEntry(uintptr_t /*value*/, uintptr_t state) { MenuState(state).DumpMemoryReport(); }

void ConsoleEntry(uintptr_t /*value*/, uintptr_t /*state*/) {
  console::Console& console = console::Console::Instance();
  console.SetOpen(!console.IsOpen());
}

void GlobalHintEntry(uintptr_t /*value*/, uintptr_t state) { MenuState(state).ForceGlobalHintUpdate(); }

void TestDataEntry(uintptr_t /*value*/, uintptr_t /*state*/) {
  hom::HOMDevTools* tools = hom::HOMDevTools::Instance();
  hom::HOMRoomTestHook* hook = hom::HOMDevTools::GetRoomTestHook();
  // The test needs both the tools and the hook through which it reaches the rooms; if either is
  // absent, the entry does nothing.
  if (tools && hook) tools->RunRoomDataTest(*hook);
}

void TestAssetsEntry(uintptr_t /*value*/, uintptr_t /*state*/) {
  hom::HOMDevTools* tools = hom::HOMDevTools::Instance();
  // The check returns a number, and a result above 0 means that errors were found. This line adds
  // a single pointer to the log, however many there were.
  if (tools && tools->RunAssetCheck() > 0) LOG_BADDATA("Asset check found errors; check log");
}

void TestKeywordsEntry(uintptr_t /*value*/, uintptr_t /*state*/) {
  hom::HOMDevTools* tools = hom::HOMDevTools::Instance();
  if (tools && tools->RunKeywordsCheck() > 0) LOG_BADDATA("Keywords check found errors; check log");
}

// The application hosts the run of every room, which the developer tools make.
void RunAllRoomsEntry(uintptr_t /*value*/, uintptr_t /*state*/) {
  if (GameApp::Current) GameApp::Current->StartServer(std::string());
}

void GrantAchievementsEntry(uintptr_t /*value*/, uintptr_t /*state*/) {
  if (Achievements* achievements = GameApp::CurrentAchievements()) achievements->CompleteAll();
}

void ClearAchievementsEntry(uintptr_t /*value*/, uintptr_t /*state*/) {
  if (Achievements* achievements = GameApp::CurrentAchievements()) achievements->ClearAll();
}

// One row of the debug menu. The category is an index into kMenuCategories, closes is false on the
// four "Toggle" rows, and value reaches the action as its first argument; the state's address is
// not in the row, since BuildDebugMenu supplies it when it adds the entry.
struct DebugEntry {
  int category;
  const char* label;
  int id;
  bool closes;
  dd::DebugMenu::Action action;
  uintptr_t value;
};

// Must equal the position of "Achievements" in kMenuCategories, because BuildDebugMenu compares it
// with a row's category to leave those rows out when no achievements are current.
constexpr int kAchievementsCategory = 3;

// The ids are distinct but do not follow the order of the rows: "Run all rooms" has 9018 and
// stands before 9016. A new row needs an id that is not used here yet.
const DebugEntry kMenuEntries[] = {
    {0, "Save Game", 9001, true, &SaveGameEntry, 0},
    {0, "Save Snapshot", 9002, true, &SaveSnapshotEntry, 0},
    {0, "Take Screenshot", 9003, true, &ScreenshotEntry, 0},
    {0, "Take Screenshot (No UI)", 9004, true, &ScreenshotEntry, HOMGameState::kScreenshotHideUI},
    {0, "Toggle FPS", 9005, false, &FrameRateEntry, 0},
    {0, "Toggle Profiler", 9006, false, &ProfilerEntry, 0},
    {0, "Toggle Memory Profile", 9007, false, &MemoryProfileEntry, 0},
    {0, "Toggle Debug Rendering", 9008, false, &DebugRenderingEntry, 0},
    {0, "Output Log", 9009, true, &OutputLogEntry, 0},
    {0, "Output MemLog", 9010, true, &OutputMemLogEntry, 0},
    {0, "Console", 9011, true, &ConsoleEntry, 0},
    {1, "Force update global hint", 9012, true, &GlobalHintEntry, 0},
    {2, "Test data", 9013, true, &TestDataEntry, 0},
    {2, "Test assets", 9014, true, &TestAssetsEntry, 0},
    {2, "Test keywords", 9015, true, &TestKeywordsEntry, 0},
    {2, "Run all rooms", 9018, true, &RunAllRoomsEntry, 0},
    {kAchievementsCategory, "Add all achievements", 9016, true, &GrantAchievementsEntry, 0},
    {kAchievementsCategory, "Clear all achievements", 9017, true, &ClearAchievementsEntry, 0},
};

// ---- the reports' frame ----

const char* const kPlusLine = "++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++";
const char* const kBlankFrameLine = "+                                                                              +";
const std::string kDashLine(97, '-');

// Level tags off and auto-flush on for the length of a report; tags back on afterwards.
class ReportScope {
 public:
  // A report that passes false, as LogPositionInfo does, leaves the log's flush mode as it finds
  // it.
  explicit ReportScope(bool autoFlush) {
    Log::Instance().SetTags(false);
    if (autoFlush) Log::Instance().SetAutoFlush(true);
  }
  // Running in the destructor, this turns the tags back on at every return from a report. It sets
  // them to true instead of restoring an earlier value, so a scope nested in another would bring
  // the tags back before the outer report ends.
  ~ReportScope() { Log::Instance().SetTags(true); }
  // Copying is ruled out because the destructor of a copy would turn the tags on while the report
  // is still being written.
  ReportScope(const ReportScope&) = delete;
  ReportScope& operator=(const ReportScope&) = delete;
};

void Line(const std::string& text) { LOG_COMMENT(text); }

void Blanks(int count) {
  // Each blank is a line holding one space, and a count of 0 writes nothing.
  for (int i = 0; i < count; ++i) Line(" ");
}

// The framed title: "+ " and the title padded to the frame's width.
void Frame(const std::string& title) {
  std::string titled = "+ " + title;
  // Resizing pads a short title with spaces and cuts a long one. With the closing "+" the line has
  // 80 characters: the title "END" gives 5 characters with its "+ " prefix, then 74 spaces, then
  // the "+".
  titled.resize(79, ' ');
  Line(kPlusLine);
  Line(kBlankFrameLine);
  Line(titled + "+");
  Line(kBlankFrameLine);
  Line(kPlusLine);
}

}  // namespace

// ---- keys ----

bool HOMGameState::HandleSaveLevelKey(int key) {
  // Other keys leave at once with false, so OnKeyDown goes on to offer them to the next handler.
  if (key < kFirstSaveLevelKey || key > kLastSaveLevelKey) return false;
  if (!IsDeveloperMode() || !input::IsCtrlDown() || !input::IsAltDown()) return false;
  // The distance from the first key is the level, so '1' asks for level 0 and '6' for level 5. The
  // key counts as used only if SetSaveLevel accepts the level; Shift plays no part.
  return SetSaveLevel(key - kFirstSaveLevelKey);
}

// Feeds keys to an editor that is already open; OpenEditor is the counterpart that opens one.
// OnKeyDown calls this one first, so the key that opened an editor closes it on the next press
// instead of opening it anew.
bool HOMGameState::HandleOpenEditorKey(int key) {
  if (editedLayout_) {
    hom::HOMSysOpt* options = Options();
    hom::HOMDevEditor* editor = LayoutEditor();
    // The editor key closes the editor and is not passed on to it, while other keys go to the
    // editor.
    if (editor && options && key == options->GetEditorKey()) {
      CloseLayoutEditor();
    } else if (editor) {
      editor->OnKeyDown(key);
    }
    // The key is used up even when the layout has no editor any more. The layout then lives on
    // until the next UpdateEditors, and the game behind it must not react in between.
    return true;
  }
  if (!gridEditor_) return false;
  if (key == kGridEditorKey) {
    gridEditor_.reset();
  } else {
    gridEditor_->OnKeyDown(key);
    // The grid editor can close itself in answer to a key, so its state is read after the key was
    // delivered and the object is dropped here, outside its own method.
    if (gridEditor_->IsClosed()) gridEditor_.reset();
  }
  return true;
}

// Null means either that no layout is being edited or that the layout's editor has closed;
// UpdateEditors takes the second case as its sign to clean up.
hom::HOMDevEditor* HOMGameState::LayoutEditor() const {
  return editedLayout_ ? editedLayout_->GetEditor() : nullptr;
}

// Closes the editor but keeps the layout and its detached room, which UpdateEditors lets go on its
// next run. If the room being played uses the layout that was edited, it loads that layout again.
void HOMGameState::CloseLayoutEditor() {
  if (editedLayout_) editedLayout_->CloseEditor();
  const hom::RoomInfo* record = room_ ? room_->GetInfo() : nullptr;
  // The names are compared without regard to case, so a record that says "Attic" still matches an
  // edited "attic". A room without a layout name is left alone.
  if (record && !record->Layout.empty() && strcasecmp(record->Layout.c_str(), editedLayoutName_.c_str()) == 0) {
    room_->LoadLayout(record->Layout);
  }
}

// Returns true only when the debug menu opens. A key handed to the key bindings still yields
// false, so it travels on to the debug keys, the popups and the room.
bool HOMGameState::HandleDebugMenuKeys(int key) {
  if (!IsFree()) return false;
  hom::HOMSysOpt* options = Options();
  if (options && options->ShowsDebugMenus()) {
    const hom::HOMSysOpt::KeyChord chord = options->GetDebugMenuKey();
    if (key == chord.key && (!chord.ctrl || input::IsCtrlDown())) {
      dd::DebugMenu::Instance().Open();
      return true;
    }
  }
  if (UsesDeveloperKeys()) hom::HOMKeyBindings::Instance().OnKey(key);
  return false;
}

// Covers two toggles, debug rendering and the save's cheat flag. The first needs developer mode;
// the second depends on the save store's consent and not on that mode.
bool HOMGameState::HandleDebugKeys(int key) {
  hom::HOMSysOpt* options = Options();
  if (!options) return false;
  if (options->IsDeveloperMode() && key == options->GetDebugKey()) {
    SetDebugRendering(!debugRendering_);
    return true;
  }
  GameRMS* store = GameRMS::Instance();
  const hom::HOMSysOpt::KeyChord cheat = options->GetCheatKey();
  // The modifiers must match the chord exactly, so a press with one modifier too many falls
  // through to the handlers that follow.
  if (store && store->CanToggleCheat() && key == cheat.key && HeldModifiersAre(cheat.ctrl, cheat.shift, cheat.alt)) {
    store->SetCheatFlag(!store->IsCheatProfile());
    return true;
  }
  return false;
}

bool HOMGameState::OpenEditor(int key) {
  if (!AllowsEditors()) return false;
  // Options() needs no null test here because AllowsEditors has already answered true. If the
  // layout editor cannot open, the key is still compared with the grid editor's key below.
  if (key == Options()->GetEditorKey() && OpenLayoutEditor()) return true;
  if (key != kGridEditorKey) return false;
  // In the path from OnKeyDown no editor is open at this point, since HandleOpenEditorKey would
  // have used up the key.
  if (hom::HOMDevTools* tools = hom::HOMDevTools::Instance()) gridEditor_ = tools->OpenGridEditor(*this);
  return true;
}

// Edits a second copy of the room's layout, so the room in play keeps its own. A detached room is
// acquired and loaded under the same name, its layout is taken out, and the pair is stored in
// editedLayout_ and editorRoom_ once the editor is open.
bool HOMGameState::OpenLayoutEditor() {
  hom::HOMRoom* top = TopMostRoom(room_);
  const hom::RoomInfo* record = top ? top->GetInfo() : nullptr;
  if (!hom::HOMDevTools::Instance() || !record) return false;
  hom::HOMRoom* room = hom::HOMRoomManager::Instance().AcquireRoom(this, hom::RoomPlacement::kDetached);
  if (!room) return false;
  room->Load(record->Name);
  std::unique_ptr<hom::HOMLayout> layout = room->DetachLayout(hom::LayoutItems::kRemove);
  editedLayoutName_ = record->Layout;
  // A room that yields no layout gets a new one, read from a file named after the room: "attic"
  // leads to "layouts/attic.lua". The name kept for CloseLayoutEditor changes along with it.
  if (!layout) {
    layout = std::make_unique<hom::HOMLayout>(room, hom::OwnsRoom::kNo);
    editedLayoutName_ = record->Name;
    layout->Load("layouts/" + record->Name + ".lua");
  }
  layout->OpenEditor();
  if (!layout->GetEditor()) {
    // The layout goes before its room, because it may have been built on that room without owning
    // it. Neither member has been set yet, so nothing is left for UpdateEditors to clear.
    layout.reset();
    hom::HOMRoomManager::Instance().ReleaseRoom(room);
    return false;
  }
  editedLayout_ = std::move(layout);
  editorRoom_ = room;
  return true;
}

// Returns true while an editor takes the frame. A layout whose editor has closed is cleaned up
// here, and that frame still counts as the editor's.
bool HOMGameState::UpdateEditors(float dt) {
  if (editedLayout_) {
    if (hom::HOMDevEditor* editor = LayoutEditor()) {
      editor->Update(dt);
    } else {
      // The order matters: the layered items leave first, then the layout is destroyed, and the
      // room it was built on is released last.
      editedLayout_->RemoveAllLayeredItems();
      editedLayout_.reset();
      hom::HOMRoomManager::Instance().ReleaseRoom(editorRoom_);
      editorRoom_ = nullptr;
    }
    // Marks the state as busy, so the handlers that ask for InputBlock::kFree keep mouse and key
    // events from the room behind the layout editor.
    inputBlock_ = InputBlock::kBusy;
    return true;
  }
  if (!gridEditor_) return false;
  gridSet_->Update(dt);
  gridEditor_->Update(dt);
  return true;
}

// The layout editor has precedence if both exist, in line with HandleOpenEditorKey and
// UpdateEditors. The pointer remains the property of the layout or of gridEditor_, so callers use
// it at once and do not keep it.
hom::HOMDevEditor* HOMGameState::OpenEditorNow() const {
  hom::HOMDevEditor* layoutEditor = LayoutEditor();
  return layoutEditor ? layoutEditor : gridEditor_.get();
}

void HOMGameState::OpenDevEditor(std::unique_ptr<hom::HOMDevEditor> editor) {
  // The editor going first lets go of what it holds before the new one takes it over.
  gridEditor_.reset();
  gridEditor_ = std::move(editor);
}

void HOMGameState::DeleteEditors() {
  // As in UpdateEditors, the layout is destroyed before its room is released. Calling this with no
  // editor open, or twice in a row, has no effect.
  editedLayout_.reset();
  if (editorRoom_) hom::HOMRoomManager::Instance().ReleaseRoom(editorRoom_);
  editorRoom_ = nullptr;
  gridEditor_.reset();
}

// ---- key bindings ----

void HOMGameState::RegisterKeyBindings() {
  // UnregisterKeyBindings asks the same question and uses the same name, so neither
  // UsesKeyBindings nor GetName may change its answer between the two calls.
  if (!UsesKeyBindings()) return;
  hom::HOMKeyBindings& bindings = hom::HOMKeyBindings::Instance();
  const std::string& name = GetName();
  if (GameApp::Current && GameApp::Current->UsesAchievements()) {
    bindings.Register('A', &ClearAchievementsKey, hom::kCtrl | hom::kShift, name, this, 0);
  }
  for (const KeyBinding& binding : kBindings) {
    // The bindings hold this state's bare address as user data, so they must be unregistered
    // before the state is destroyed.
    bindings.Register(binding.key, binding.callback, binding.modifiers, name, this, 0);
  }
  // The digit goes in twice, as the key and as the callback's value: 3 registers the key '3' with
  // the value 3.
  for (int digit = 0; digit <= 9; ++digit) bindings.Register('0' + digit, &CheatActionsKey, hom::kCtrl, name, this, digit);
}

void HOMGameState::UnregisterKeyBindings() {
  if (!UsesKeyBindings()) return;
  hom::HOMKeyBindings& bindings = hom::HOMKeyBindings::Instance();
  const std::string& name = GetName();
  bindings.Unregister('A', hom::kCtrl | hom::kShift, name);
  bindings.Unregister('C', hom::kCtrl, name);
  // A binding is found by key, modifiers and name, so these must equal the ones given at
  // registration; the callback is not needed.
  for (const KeyBinding& binding : kBindings) bindings.Unregister(binding.key, binding.modifiers, name);
  for (int digit = 0; digit <= 9; ++digit) bindings.Unregister('0' + digit, hom::kCtrl, name);
}

// ---- the debug menu ----

void HOMGameState::BuildDebugMenu() {
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  const bool achievements = GameApp::CurrentAchievements() != nullptr;
  const uintptr_t state = reinterpret_cast<uintptr_t>(this);
  for (const DebugEntry& entry : kMenuEntries) {
    // Without achievements the rows are skipped, so their actions are not offered where they would
    // find nothing to act on.
    if (entry.category == kAchievementsCategory && !achievements) continue;
    menu.AddItem(entry.label, kMenuCategories[entry.category], entry.id, entry.closes, entry.action, entry.value, state,
                 nullptr, 0);
  }
  hom::HOMActionTriggerEvents::Instance().AddDebugMenu(hom::MenuEntry::kAdd);
}

void HOMGameState::RemoveDebugMenu() {
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  // Whole categories are removed by name, which spares a record of the entries that BuildDebugMenu
  // added or skipped.
  for (const char* category : kMenuCategories) menu.RemoveCategory(category);
  hom::HOMActionTriggerEvents::Instance().AddDebugMenu(hom::MenuEntry::kRemove);
}

void HOMGameState::ToggleDebugRendering() { SetDebugRendering(!debugRendering_); }

// Moves the global hints past the current record by setting the keywords that exclude it, then
// stepping the cursor: from record 4 it goes to 5. Without a save store or a record at the cursor
// nothing changes.
void HOMGameState::ForceGlobalHintUpdate() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return;
  hom::GlobalHintData& hints = GlobalHints();
  const int index = hints.GetCursor();
  const hom::GlobalHintInfo* record = hints.GetByIndex(index);
  if (!record) return;
  for (const std::string& keyword : record->excludeKeywords) {
    // Keywords the save already holds are left out, so they are not stored and announced a second
    // time.
    if (!store->TestKeywords(keyword, HOMGameRMS::KeywordMatch::All, room_)) {
      // Permanent storage makes the step part of the player's save, and the notification lets
      // listeners react as they do when play sets a keyword.
      store->SetKeywords(keyword, HOMGameRMS::KeywordStorage::Permanent, 0, HOMGameRMS::KeywordNotify::Notify);
    }
  }
  hints.SetCursor(index + 1);
}

// ---- reports ----

void HOMGameState::DumpInfo() {
  // The scope lives to the end of the method, so the closing frame is also written without tags.
  ReportScope scope(true);
  Frame("START DEBUG LOG OUTPUT");
  Blanks(2);
  Line("CURRENT STATE: " + GetName());
  Line("STATE TYPE:    " + GetTypeName());
  if (const hom::ChapterInfo* chapter = hom::ChapterData::Instance().GetCurrentChapter()) {
    Line("CHAPTER:       " + chapter->name);
  }
  // The test covers both a state without a room and a room without a record; either way the
  // remaining sections are still written.
  if (const hom::RoomInfo* record = room_ ? room_->GetInfo() : nullptr) {
    Line("CURRENT ROOM:  " + record->Name);
    Line("ROOM FILE:     " + record->File);
    Blanks(1);
    room_->DumpDebugInfo();
  }
  Blanks(2);
  hom::HOMPopupManager::Instance().DumpOverlays();
  Blanks(2);
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->DumpInfo();
  Blanks(2);
  hom::HOMActionTriggers::Instance().Dump();
  Blanks(2);
  // The state's own additions come last but inside the frame, so they read as part of the same
  // report.
  DumpExtraInfo();
  Frame("END DEBUG LOG OUTPUT");
}

void HOMGameState::DumpMemoryReport() {
  ReportScope scope(true);
  Frame("START MEMREPORT OUTPUT");
  Blanks(2);
  uint32_t count = 0;
  uint32_t total = 0;
  uint32_t first = 0;
  uint32_t second = 0;
  uint32_t third = 0;
  res::ResMan::Instance().GetMemoryUsage(&count, &total, &first, &second, &third, true);
  Blanks(2);
  Frame("END MEMREPORT OUTPUT");
}

void HOMGameState::LogPositionInfo() {
  ReportScope scope(false);
  const Vec2 mouse = input::MouseManager::Instance().GetCursorPos(0);
  Line(kDashLine);
  Line("-------------------------------------- POSITION INFO---------------------------------------------");
  Line(kDashLine);
  // The cursor position is a fraction of the screen, so it is logged as it is and then in pixels:
  // 0.5 on a screen 1024 wide gives 512. The cast drops the fraction of a pixel.
  Line("Mouse pos: (" + std::to_string(mouse.x) + ", " + std::to_string(mouse.y) + ") ~ (" +
       std::to_string(static_cast<int>(mouse.x * g_screen.width)) + ", " +
       std::to_string(static_cast<int>(mouse.y * g_screen.height)) + ")");
  ui::UIWidget* panel = ui::UIManager::Instance().GetTopPanel(ui::PanelFilter::kVisibleOnly);
  // The widget is looked up only in the topmost visible panel. With no panel, or no widget under
  // the cursor, these lines are left out.
  if (ui::UIWidget* widget = panel ? panel->FindWidgetAt(mouse, false) : nullptr) {
    Line("Panel: " + panel->GetName());
    Line("Widget: " + widget->GetName());
    Line(std::string("Block events: ") + (widget->GetBlockAll() ? "yes" : "no"));
    Line("");
  }
  if (hom::HOMRoom* room = hom::HOMRoomManager::Instance().GetRoom(this)) room->LogItemsAt(mouse);
  Line(kDashLine);
  Line("------------------------------------ POSITION INFO END-------------------------------------------");
  Line(kDashLine);
  Line("");
}

// ---- screenshots ----

void HOMGameState::RequestScreenshot(int flags) {
  // The phases are 0 for idle, 1 for requested and 2 for handed to the graphics. A request made
  // before the phase is back at 0 is dropped together with its flags.
  if (screenshotPhase_ != 0) return;
  screenshotPhase_ = 1;
  screenshotFlags_ = flags;
  // The UI is switched off at the request and not at the capture, so that it is already gone when
  // AdvanceScreenshot asks for the picture.
  if ((flags & kScreenshotHideUI) != 0) ui::UIManager::Instance().SetUIActive(false);
}

void HOMGameState::AdvanceScreenshot() {
  if (screenshotPhase_ == 1) {
    const Win32CreateResult made = Win32CreateDirectory(ScreenshotFolder());
    // A folder left from an earlier run is as good as a new one.
    if (made != Win32CreateResult::kCreated && made != Win32CreateResult::kAlreadyExists) {
      LOG_ERROR("Failed to create folder '" << ScreenshotFolder() << "' !!");
      return;
    }
    std::string name;
    do {
      // The counter moves on with each name tried. If files 0 and 1 exist, the loop settles on
      // "screenshot_2" and leaves the counter at 3, so the next picture does not probe the old
      // names again.
      name = ScreenshotStem() + std::to_string(g_nextScreenshot++);
    } while (DiskFileExists((name + ".bmp").c_str()));
    // The graphics get the name without its extension, while the probe above and the notice below
    // use the full ".bmp" name.
    if (Graphics* graphics = Graphics::Instance()) graphics->RequestScreenshot(name, kScreenshotBitmap, nullptr, 0);
    OnScreenshotTaken(name + ".bmp");
    screenshotPhase_ = 2;
  } else if (screenshotPhase_ == 2) {
    // The UI returns one call after the picture was requested, not in the same call. The stored
    // flags tell whether it was hidden, so they are cleared last.
    if ((screenshotFlags_ & kScreenshotHideUI) != 0) ui::UIManager::Instance().SetUIActive(true);
    OnScreenshotDone();
    screenshotPhase_ = 0;
    screenshotFlags_ = 0;
  }
}

// Starting again at 0 does not overwrite pictures, since AdvanceScreenshot still probes past the
// files that exist.
void HOMGameState::ResetScreenshotCounter() { g_nextScreenshot = 0; }
