#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"

namespace editor {

class EditorBrush;
class EditorMain;
class GameBase;

// The open-file and save-file dialogs an editor shows (extension, title, folder): the chosen
// path, or "" when cancelled.
using FileDialog = std::function<std::string(const std::string& extension, const std::string& title,
                                             const std::string& folder)>;

// A list of names beside the editor from which its owner brush picks one. The panel keeps the
// names; choosing one hands it to the owner and closes the panel.
class EditorPanel {
 public:
  EditorPanel(EditorBrush* owner, std::string title, std::vector<std::string> entries)
      : owner_(owner), title_(std::move(title)), entries_(std::move(entries)) {}

  const std::string& GetTitle() const { return title_; }
  const std::vector<std::string>& GetEntries() const { return entries_; }
  EditorBrush* GetOwner() const { return owner_; }
  void SetOwner(EditorBrush* owner) { owner_ = owner; }
  // The owner gets the entry; false for an index outside the list (nothing happens).
  bool Choose(int index);
  bool IsClosed() const { return closed_; }
  void Close() { closed_ = true; }

 private:
  EditorBrush* owner_;
  std::string title_;
  std::vector<std::string> entries_;
  bool closed_ = false;
};

// The base of the in-game editors: it edits one GameBase object, keeps the current brush and the
// brush table, the pointer (snapped to a 10-pixel grid while snapping is on), the help text and
// the switches for help, snapping and debug drawing, and saves and loads the edited object
// through the file dialogs (F9, F10). Its host forwards the frame, keys (Win32 virtual-key codes)
// and the pointer (buttons 0 left, 1 right). Main thread only.
class EditorMain {
 public:
  using BrushCreator = std::function<std::unique_ptr<EditorBrush>(EditorMain* editor)>;

  explicit EditorMain(GameBase* edited);
  virtual ~EditorMain();
  EditorMain(const EditorMain&) = delete;
  EditorMain& operator=(const EditorMain&) = delete;

  // The brush and the side panel; a finished brush is dropped, a closed panel deleted.
  virtual void Update(float dt);
  // The content, the brush and the help text (the brush's, or the editor's without brush);
  // nothing while a side panel is open.
  virtual void Render(const Vec2& origin, float scale);
  virtual void OnKeyDown(int key);
  // A held key: the arrows go to the brush's MoveX and MoveY, Insert and Delete to its value.
  virtual void OnKeyRepeat(int key);
  virtual void OnMouseMove(const Vec2& previous, const Vec2& position);
  // A button pressed; the left one applies the brush.
  virtual void OnMouseClick(int button, const Vec2& position);
  // A button released: the right one to the brush, else the editor; the left one releases the
  // brush, or is the editor's click without brush.
  virtual void OnMouseUp(int button, const Vec2& position);
  virtual void OnMouseWheel(int delta, const Vec2& position);

  // Through the save dialog into the edited object (a path of more than 3 characters).
  virtual void SaveFile();
  // Through the open dialog: the edited object cleared and loaded, then ClearSelection.
  virtual void LoadFile();
  // After a load, the editor lets go of what referred to the old content.
  virtual void ClearSelection() {}
  virtual bool OnRightClick(const Vec2& /*position*/) { return false; }
  virtual bool OnLeftClick(const Vec2& /*position*/) { return false; }
  // The editor's own keys, asked before the built-in ones; true consumes the key.
  virtual bool HandleKey(int /*key*/) { return false; }
  virtual void RenderContent(const Vec2& /*origin*/, float /*scale*/) {}
  virtual void OnBrushFinished() {}

  // Replaces the current brush (null drops it); the side panel's owner follows.
  void SetBrush(std::unique_ptr<EditorBrush> brush);
  EditorBrush* GetBrush() const { return brush_.get(); }
  // Adds an entry unless the table holds the name (case ignored).
  void RegisterBrush(const std::string& name, int key, BrushCreator creator);
  // The first entry of the key makes its brush, named after the entry; null without one.
  std::unique_ptr<EditorBrush> CreateBrushForKey(int key);

  // Opens a side panel of names for the owner brush, replacing any open one.
  EditorPanel* OpenSelectionPanel(EditorBrush* owner, const std::string& title, std::vector<std::string> entries);
  EditorPanel* GetPanel() const { return panel_.get(); }
  void ClosePanel() { panel_.reset(); }

  // The dialogs shown by SaveFile and LoadFile (the game's own by default).
  void SetFileDialogs(FileDialog save, FileDialog load);
  // The open dialog with this editor's dialogs; a path inside the game folder comes back
  // relative to it.
  std::string ShowLoadDialog(const std::string& title, const std::string& folder, const std::string& extension) const;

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
  bool IsDebugDrawOn() const { return debugDraw_; }
  const std::string& GetHelpText() const { return helpText_; }
  const std::string& GetDisplayName() const { return displayName_; }
  const std::string& GetFileFolder() const { return fileFolder_; }

 protected:
  void SetHelpText(const std::string& text) { helpText_ = text; }
  void SetDisplayName(const std::string& name) { displayName_ = name; }
  void SetFileFolder(const std::string& folder) { fileFolder_ = folder; }
  void SetFileExtension(const std::string& extension) { fileExtension_ = extension; }

 private:
  struct BrushEntry {
    std::string name;
    int key;
    BrushCreator creator;
  };

  // The built-in keys after the brush and the editor's own handling.
  void HandleBuiltInKey(int key);
  bool IsPanelOpen() const { return panel_ != nullptr; }
  Vec2 Snap(const Vec2& position) const;

  GameBase* edited_;
  std::unique_ptr<EditorBrush> brush_;
  std::unique_ptr<EditorPanel> panel_;
  std::vector<BrushEntry> brushes_;
  Vec2 mousePosition_;
  Vec2 rawMousePosition_;
  Vec2 gridStep_;
  Vec2 renderOrigin_;
  float renderScale_ = 1.0f;
  float frameTime_ = 0.0f;
  bool snapping_ = false;
  bool showHelp_ = true;
  bool debugDraw_ = true;
  std::string helpText_;
  std::string displayName_;
  std::string fileFolder_;
  std::string fileExtension_ = "lua";
  FileDialog saveDialog_;
  FileDialog loadDialog_;
};

}  // namespace editor
