#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"

namespace math {
class SplineCache2D;
}

namespace editor {

class EditorBrush;
class EditorPanel;
class GameBase;
class SelectionPanel;
class SpriteSetPanel;
class SubEditor;

// The open-file and save-file dialogs an editor shows (extension, title, folder): the chosen
// path, or "" when cancelled.
using FileDialog = std::function<std::string(const std::string& extension, const std::string& title,
                                             const std::string& folder)>;

// The base of the in-game editors. An editor edits one GameBase object (not owned), keeps the
// current brush and the brush table, an optional child editor and side panel, the pointer
// (snapped to a 10-pixel grid while snapping is on), the help text and its switches, numbered
// snapshot files for undo (Ctrl+Z) and redo (Ctrl+X), and saves and loads the edited object
// through the file dialogs (F9, F10).
// Host contract: the host calls Open once the editor is built, then Update and Render once a
// frame (Render with the origin and zoom of the edited content), and forwards key presses
// (OnKeyDown), held keys (OnKeyRepeat), pointer motion (OnMouseMove), button presses
// (OnMouseClick), held-button frames (OnMouseDown), releases (OnMouseUp) and the wheel
// (OnMouseWheel); OnClose before it deletes the editor. Keys are Win32 virtual-key codes,
// buttons 0 left, 1 right, 2 middle. Main thread only.
class EditorMain {
 public:
  using BrushCreator = std::function<std::unique_ptr<EditorBrush>(EditorMain* editor)>;

  explicit EditorMain(GameBase* edited);
  // The child (without its OnClose), the brush and the panel, then the unused sprite textures.
  virtual ~EditorMain();
  EditorMain(const EditorMain&) = delete;
  EditorMain& operator=(const EditorMain&) = delete;

  virtual void Update(float dt);
  virtual void Render(const Vec2& origin, float scale);
  virtual void OnKeyDown(int key);
  // A held key: the arrows go to the brush's MoveX and MoveY, Insert and Delete to its value.
  virtual void OnKeyRepeat(int key);
  virtual void OnMouseMove(const Vec2& previous, const Vec2& position);
  // A frame with the button held.
  virtual void OnMouseDown(int button, const Vec2& position);
  // A button pressed; the left one applies the brush.
  virtual void OnMouseClick(int button, const Vec2& position);
  // A button released: the right one snapshots, then goes to the brush, else the editor; the
  // left one releases the brush, or is the editor's click without brush.
  virtual void OnMouseUp(int button, const Vec2& position);
  virtual void OnMouseWheel(int delta, const Vec2& position);
  // With a repeat interval, the next held key acts at once.
  virtual void ResetRepeatTimer();
  // Called on a child before it is deleted, and by a host that closes the editor.
  virtual void OnClose() {}
  // After a finished brush was dropped.
  virtual void OnBrushFinished() {}
  // Through the save dialog into the edited object (a path of more than 3 characters).
  virtual void SaveFile();
  // Through the open dialog: the edited object cleared and loaded, then ClearSelection whether
  // or not the load worked.
  virtual void LoadFile();
  // A spline brush that ended with two or more nodes hands its spline over here.
  virtual void AddSpline(const math::SplineCache2D& /*spline*/) {}
  virtual bool CanSave(const std::string& /*path*/) { return true; }
  virtual bool CanLoad(const std::string& /*path*/) { return true; }
  virtual void OnFileSaved() {}
  // After a load, the editor lets go of what referred to the old content.
  virtual void ClearSelection() {}
  virtual bool OnRightClick(const Vec2& /*position*/) { return false; }
  // The left release without brush.
  virtual bool OnLeftClick(const Vec2& /*position*/) { return false; }
  // The editor's own keys, asked before the built-in ones; true consumes the key.
  virtual bool HandleKey(int /*key*/) { return false; }
  virtual void RenderContent(const Vec2& /*origin*/, float /*scale*/) {}
  virtual void RenderOverlay(const Vec2& /*origin*/, float /*scale*/) {}
  // Seconds between two actions of a held key; not above 0 for every frame.
  virtual float GetKeyRepeatInterval() const { return -1.0f; }

  // The first snapshot (once the subclass has set its autosave name), the text focus cleared
  // and the viewport outline set from the window.
  void Open();

  // Replaces the current brush (null drops it); the side panel's owner follows.
  void SetBrush(std::unique_ptr<EditorBrush> brush);
  EditorBrush* GetBrush() const { return brush_.get(); }
  // Adds an entry unless the table holds the name (case ignored).
  void RegisterBrush(const std::string& name, int key, BrushCreator creator);
  // The first entry of the key with a creator makes its brush, named after the entry; null
  // without one.
  std::unique_ptr<EditorBrush> CreateBrushForKey(int key);

  // Force, or a child already closing: OnClose and deleted now; otherwise only flagged, and the
  // next Update closes it.
  enum class ChildClose { kWhenUpdated, kNow };
  void CloseChild(ChildClose when);
  // Closes the present child (OnClose first) and adopts the new one (OnOpen, ResetRepeatTimer).
  void SetChild(std::unique_ptr<SubEditor> child);
  // The sub-editor registered under the name (case ignored), made the child; null without one.
  SubEditor* OpenSubEditor(const std::string& name);
  SubEditor* GetChild() const { return child_.get(); }

  // Replace any side panel with a new one for the owner brush, shown.
  SpriteSetPanel* OpenSpritePanel(EditorBrush* owner, const std::string& title);
  SelectionPanel* OpenSelectionPanel(EditorBrush* owner, const std::string& title);
  EditorPanel* GetPanel() const { return panel_.get(); }
  void ClosePanel();
  // Shows a hidden side panel, hides a shown one.
  void TogglePanel();
  // Whether hosts draw their debug shapes: never while a side panel exists.
  bool IsDebugOverlayOn() const;

  // Snapshots of the edited object, shared by the editors of the process: "autosave/<name>_NNN"
  // in the user folder.
  void Autosave();
  // Ctrl+Z: the snapshot before, never below this editor's first one.
  void AutosaveBack();
  // Ctrl+X: the snapshot after, up to the last one written.
  void AutosaveForward();
  std::string GetAutosavePath() const;
  static const std::string& GetAutosaveName() { return autosaveName_; }
  static int GetAutosaveIndex() { return autosaveIndex_; }
  static int GetAutosaveCount() { return autosaveCount_; }

  // The dialogs shown by SaveFile and LoadFile (the game's own by default).
  void SetFileDialogs(FileDialog save, FileDialog load);
  // The open dialog with this editor's dialogs; a path inside the game folder comes back
  // relative to it.
  std::string ShowLoadDialog(const std::string& title, const std::string& folder, const std::string& extension) const;
  // The save dialog the same way.
  std::string ShowSaveDialog(const std::string& title, const std::string& folder, const std::string& extension) const;

  GameBase* GetEdited() const { return edited_; }
  // The pointer, snapped while snapping is on; the raw one as the host gave it.
  const Vec2& GetMousePosition() const { return mousePosition_; }
  const Vec2& GetRawMousePosition() const { return rawMousePosition_; }
  const Vec2& GetRenderOrigin() const { return renderOrigin_; }
  float GetRenderScale() const { return renderScale_; }
  // The dt of the last Update; held keys change values by it.
  float GetFrameTime() const { return frameTime_; }
  bool ShowsTexts() const { return showHelp_; }
  bool IsSnapping() const { return snapping_; }
  bool IsDebugDrawOn() const { return debugOverlay_; }
  bool ShowsViewport() const { return showViewport_; }
  const std::string& GetHelpText() const { return helpText_; }
  const std::string& GetDisplayName() const { return displayName_; }
  const std::string& GetFileFolder() const { return fileFolder_; }

 protected:
  void SetHelpText(const std::string& text) { helpText_ = text; }
  // Another object to edit from now on (not owned).
  void SetEdited(GameBase* edited) { edited_ = edited; }
  void SetDisplayName(const std::string& name) { displayName_ = name; }
  void SetFileFolder(const std::string& folder) { fileFolder_ = folder; }
  void SetFileExtension(const std::string& extension) { fileExtension_ = extension; }
  void SetAutosaveAfterBrush(bool on) { autosaveAfterBrush_ = on; }
  // Held-button frames stop counting as clicks before the first brush.
  void EndNoBrushYet() { noBrushYet_ = false; }
  static void SetAutosaveName(const std::string& name) { autosaveName_ = name; }
  // Whether a child took the event: forwarded unless the child ignores the kind, then asked
  // ConsumesInput.
  enum class ChildInput { kMouse, kKeys };
  bool ChildTakes(ChildInput kind, const std::function<void(EditorMain& child)>& forward);

 private:
  struct BrushEntry {
    std::string name;
    int key;
    BrushCreator creator;
  };

  // The built-in keys after the brush, the child and the editor's own handling.
  void HandleBuiltInKey(int key);
  bool IsPanelVisible() const;
  void StorePointer(const Vec2& position);
  Vec2 Snap(const Vec2& position) const;
  // Clear, then Load of the snapshot at the index; a missing file is skipped with a WARNING.
  void LoadSnapshot(int index);
  std::string AutosavePathAt(int index) const;

  static std::string autosaveName_;
  static int autosaveIndex_;
  static int autosaveCount_;

  GameBase* edited_;
  std::unique_ptr<EditorBrush> brush_;
  std::unique_ptr<SubEditor> child_;
  std::unique_ptr<EditorPanel> panel_;
  std::vector<BrushEntry> brushes_;
  Vec2 mousePosition_;
  Vec2 rawMousePosition_;
  Vec2 gridOrigin_;
  Vec2 gridStep_;
  Vec2 renderOrigin_;
  float renderScale_ = 1.0f;
  float frameTime_ = 0.0f;
  bool snapping_ = false;
  bool showHelp_ = true;
  bool noBrushYet_ = true;
  bool debugOverlay_ = true;
  bool showViewport_ = false;
  bool autosaveAfterBrush_ = false;
  // This editor's first snapshot: undo stops there, so that it never loads what an earlier
  // editor or run left under the same name.
  int firstSnapshot_ = 0;
  std::string helpText_;
  std::string displayName_;
  std::string fileFolder_;
  std::string fileExtension_ = "lua";
  math::Counter repeatTimer_;
  FileDialog saveDialog_;
  FileDialog loadDialog_;
};

}  // namespace editor
