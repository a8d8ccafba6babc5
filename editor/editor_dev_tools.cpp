/*
 * Connects the game to its developer editors and data checks. InstallEditorTools registers an
 * EditorDevTools object and the maker functions at start-up, and the game's libraries then reach
 * the editors through those registrations. The methods of EditorDevTools are thin: they build an
 * editor inside a host, run a check and answer its count, or pass a call on to the cheat object.
 * RunDataTests is the exception, running the three checks in a row into one findings file.
 */
#include "editor/editor_dev_tools.h"

#include "core/log.h"
#include "cutscene/particles/particle_cutscene.h"
#include "cutscene/particles/snow_vfx.h"
#include "cutscene/vfx_entry_editor.h"
#include "cutscene/video/video.h"
#include "editor/background/bg_editor_main.h"
#include "editor/cutscene/entry_view_host.h"
#include "editor/cutscene/particle_cutscene_editor.h"
#include "editor/cutscene/snow_editor.h"
#include "editor/cutscene/video_editor.h"
#include "editor/devtools/hom_asset_check.h"
#include "editor/devtools/hom_cheat_minigame_ho.h"
#include "editor/devtools/hom_findings_file.h"
#include "editor/devtools/hom_keywords_check.h"
#include "editor/devtools/hom_room_test.h"
#include "editor/devtools/hom_run_all_rooms_test.h"
#include "editor/layout/hom_layout_editor.h"
#include "editor/layout/hom_layout_editor_host.h"
#include "editor/minigames/hom_grid_editor.h"
#include "editor/minigames/hom_minigame_tanagram_editor.h"
#include "editor/minigames/hom_puzzle_editor.h"
#include "editor/minigames/hom_swaplinks_editor.h"
#include "editor/minigames/hom_tanagram_editor.h"
#include "editor/minigames/hom_tripeaks_editor.h"
#include "editor/minigames/table_board_editor.h"
#include "editor/particles/part_editor_hosts.h"
#include "editor/vfx_drop_brush.h"
#include "editor/vfx_partgrid_editor.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_game_state.h"
#include "minigames/minigame_editors.h"
#include "minigames/puzzle/hom_minigame_puzzlebase.h"
#include "minigames/puzzle/puzzle.h"
#include "minigames/tabletop/hom_minigame_tabletop.h"
#include "vfx/vfx_drop.h"

namespace editor {

// The editor works on the caller's layout through a pointer, so the layout has to outlive the
// returned host.
std::unique_ptr<hom::HOMDevEditor> EditorDevTools::OpenLayoutEditor(hom::HOMLayout& layout) {
  return std::make_unique<LayoutEditorHost>(std::make_unique<hom::HOMLayoutEditor>(&layout));
}

// The editor gets the address of the state's own grid set, so edits act on the live grids and the
// state has to outlive the host.
std::unique_ptr<hom::HOMDevEditor> EditorDevTools::OpenGridEditor(HOMGameState& state) {
  return std::make_unique<DevEditorHost>(std::make_unique<vfx::VFXPartGridEditor>(&state.GetGridSet()));
}

// No sink is passed, so the findings go only to the test's log file; RunDataTests passes one.
int EditorDevTools::RunRoomDataTest(hom::HOMRoomTestHook& hook) { return hom::RunRoomTest(hook); }

int EditorDevTools::RunAssetCheck() {
  hom::HOMAssetCheck check(hom::HOMRoom::GetRoomTable());
  return check.Report(false);
}

int EditorDevTools::RunKeywordsCheck() {
  // The constructor does all the checking; Report then writes the errors, as warnings because of
  // the false, and answers how many there were.
  hom::HOMKeywordsCheck check(hom::KeywordCheckTables::Process());
  return check.Report(false);
}

// Answers -1 when the tests could not run at all, for want of a hook or a writable file, and
// otherwise the number of findings, where 0 means none.
int EditorDevTools::RunDataTests(const std::string& findingsFile) {
  hom::HOMRoomTestHook* hook = hom::HOMDevTools::GetRoomTestHook();
  if (!hook) return -1;
  hom::FindingsFile findings(findingsFile);
  // Tested before any check starts, so an unwritable path costs no long room test.
  if (!findings.IsOpen()) {
    LOG_ERROR("Unable to write the data tests' findings to " << findingsFile);
    return -1;
  }
  // The returned count is dropped: all three checks write to the same findings object, whose own
  // count is the answer.
  hom::RunRoomTest(*hook, &findings);
  // The debug menu's lines after each check, so that the log reads the same either way.
  hom::HOMAssetCheck assets(hom::HOMRoom::GetRoomTable());
  if (assets.Report(false, &findings) > 0) LOG_BADDATA("Asset check found errors; check log");
  hom::HOMKeywordsCheck keywords(hom::KeywordCheckTables::Process());
  if (keywords.Report(false, &findings) > 0) LOG_BADDATA("Keywords check found errors; check log");
  return findings.GetCount();
}

void EditorDevTools::BeginCheatHO(hom::HOMMinigameHO& game) { hom::HOMCheatMinigameHO::Instance().Begin(&game); }

void EditorDevTools::RequestCheatHOStop() { hom::HOMCheatMinigameHO::Instance().RequestStop(); }

bool EditorDevTools::IsCheatHOStartKey(int key) { return hom::HOMCheatMinigameHO::Instance().IsStartKey(key); }

bool EditorDevTools::IsCheatHOStopKey(int key) { return hom::HOMCheatMinigameHO::Instance().IsStopKey(key); }

bool EditorDevTools::SlaveRoomHoldsNeededItem(const std::string& minigame, const hom::HOMMinigameHO& game) {
  return hom::HOMCheatMinigameHO::RoomHasFindItem(minigame, game);
}

std::unique_ptr<AppTask> EditorDevTools::CreateRunAllRoomsTest() { return std::make_unique<hom::HOMRunAllRoomsTest>(); }

void InstallEditorTools() {
  // The registry takes ownership of the tools object.
  hom::HOMDevTools::Install(std::make_unique<EditorDevTools>());
  vfx::InstallDropBrushCreator(&CreateVFXDropBrush);
  // The background scenes open their editor (F2) through this host; the editor library's run
  // reset takes it out again.
  InstallBGEditorHost();
  // The rooms' F3 and the cutscene entries' editors; hom's and cutscene's run resets empty them.
  part2d::InstallParticleEditors();
  // Each maker is filed under the type key that its effect class declares, which ties an entry to
  // its editor without the cutscene code naming the editor.
  cutscene::VFXEntryEditorMakers::Install(cutscene::SnowVFX::kTypeKey, &cutscene::MakeSnowEntryEditor);
  cutscene::VFXEntryEditorMakers::Install(cutscene::Video::kTypeKey, &cutscene::MakeVideoEntryEditor);
  cutscene::VFXEntryEditorMakers::Install(cutscene::ParticleCutscene::kTypeKey, &cutscene::MakeParticleCutsceneEditor);
  // ":edit <entry kind> <name>" opens an entry with its editor over the room; the command lives
  // in the system options' table and goes with it.
  EntryViewHost::RegisterEditCommand();
  // The mini-game editors; the mini-game library's run reset takes them out again.
  minigames::MinigameEditors::Install(hom::HOMMinigameTripeaks::kTypeKey, &hom::MakeTripeaksEditor);
  // The string is the lookup key and is spelt "tangram", unlike the maker's name; changing either
  // spelling must not touch the key.
  minigames::MinigameEditors::Install("tangram", &hom::MakeTanagramEditor);
  minigames::MinigameEditors::Install("fillgrid", &hom::MakeFillGridEditor);
  minigames::MinigameEditors::Install("picross", &hom::MakePicrossEditor);
  minigames::MinigameEditors::Install("linkswap", &hom::MakeSwapLinksEditor);
  // Separate from the makers filed by type key: this slot and the puzzle and board ones below hold
  // one function each and take no key.
  minigames::MinigameEditors::InstallTangramGridEditorOpener(&hom::OpenTanagramGridEditor);
  minigames::MinigameEditors::Install(hom::HOMMinigamePuzzleBase::kTypeKey, &hom::MakePuzzleEditor);
  minigames::MinigameEditors::InstallPuzzleEditor(&hom::MakePuzzleObjectEditor);
  // The explicit return type is needed to hand out the base editor's pointer; without it the
  // lambda would return a unique_ptr to TripeaksBoardEditor.
  minigames::MinigameEditors::InstallBoardEditor(
      [](TripeaksBoard& board) -> std::unique_ptr<TableBaseEditor> { return std::make_unique<TripeaksBoardEditor>(board); });
}

}  // namespace editor
