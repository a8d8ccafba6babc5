// The program's entry. It sits above every library: the game is handed the developer tools of
// the editor library (their installer and their run reset), which links after the game and
// which the game may not name itself.
#include "editor/editor_dev_tools.h"
#include "editor/run_state.h"
#include "game/mf2_app.h"

int main(int argc, char** argv) {
  return RunMorrowfane(argc, argv, &editor::InstallEditorTools, &editor::ResetEditorState);
}
