#pragma once

// Empties the process-wide state this library owns, so that the next run in the process starts
// clean: each registry the editors fill is listed here and nowhere else. It runs when a run ends,
// after the resets of the libraries below (the program's entry hands it to the game beside the
// editor tools' installer); the editor tests' fixtures call it. Main thread only.
namespace editor {

void ResetEditorState();

}  // namespace editor
