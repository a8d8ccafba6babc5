#pragma once

#include <memory>
#include <string>

#include "core/game_base.h"
#include "core/vec.h"
#include "editor/bg_brush.h"
#include "editor/editor_main.h"
#include "ui/ui_sprite.h"
#include "vfx/background/bg_editor.h"

namespace background {

class BGEditorMain;

// The scene as the editor framework saves, loads and clears it. A save leaves out the element the
// current brush is placing and keeps the brush, so that a snapshot before a right click neither
// holds a stray copy of that element nor takes the brush away.
class BGSceneDocument : public editor::GameBase {
 public:
  explicit BGSceneDocument(BGEditorMain* editor) : editor_(editor) {}

  bool Save(const std::string& path) override;
  bool Load(const std::string& path) override;
  bool Clear() override;
  std::string GetTypeName() const override { return "BGScene"; }

 private:
  BGEditorMain* editor_;
};

// The background editor: an editor on a background scene (not owned), opened and closed by the
// scene's editor key and driven by the scene through the BGEditor interface. Keys 1 to 7, W and
// F7 choose the decal, tile, particle, biped, spline, soft-body, drop, waypoint and prefab
// brushes; Left and Right turn the current brush by a quarter; a right click no brush took
// deletes the element, else the waypoint, else the path under the pointer. While it exists it is
// the process's Current one. Main thread only.
class BGEditorMain : public editor::EditorMain, public BGEditor {
 public:
  static constexpr const char* kAutosaveName = "background";

  explicit BGEditorMain(BGScene* scene);
  // Lets go of the brush and the panel, then turns the game's UI on.
  ~BGEditorMain() override;

  // The background editor that exists, or null.
  static BGEditorMain* Current() { return current_; }

  // ---- the framework's operations ----
  using EditorMain::OnKeyDown;
  using EditorMain::OnKeyRepeat;
  using EditorMain::OnMouseClick;
  using EditorMain::OnMouseDown;
  using EditorMain::OnMouseUp;
  void OnKeyDown(int key) override;
  // The spline becomes the scene's next path.
  void AddSpline(const math::SplineCache2D& spline) override;
  bool OnRightClick(const Vec2& position) override;

  // ---- the scene's view of its editor ----
  BGScene* GetScene() const override { return scene_; }
  void Update(float dt) override { EditorMain::Update(dt); }
  void Render(Vec2 camera, float zoom) override { EditorMain::Render(camera, zoom); }
  void OnMouseDown(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseClick(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseMove(const Vec2& from, const Vec2& to) override { EditorMain::OnMouseMove(from, to); }
  void OnWheel(int step, const input::PointerState& pointer) override;
  void OnKeyDown(const input::KeyState& key) override;
  void OnKeyRepeat(const input::KeyState& key) override;
  bool HidesFrontElements() const override { return false; }
  bool IsDebugView() const override { return IsDebugOverlayOn(); }
  // Ignored while the editor itself writes the scene: its brush stays.
  void DropBrush() override;
  void AddCustomBrush(const std::string& name, int key, background::BrushCreator creator) override;

  // The scene written to the path without the current brush's element; the brush stays.
  bool SaveScene(const std::string& path);
  // The current brush's element in the scene, or null.
  BGElement* GetHeldElement() const;

 private:
  void RegisterBrushes();

  inline static BGEditorMain* current_ = nullptr;

  BGScene* scene_;
  BGSceneDocument document_;
  bool savingScene_ = false;
};

// Puts a waypoint with the lowest free number at the pointer; a right click takes the waypoint
// under the pointer away.
class WayPointBrush : public BGBrush {
 public:
  explicit WayPointBrush(BGEditorMain* editor) : BGBrush(editor), scene_(editor->GetScene()) {}

  void Render(const Vec2& origin, float scale) override;
  void OnRelease() override;
  bool OnRightClick(const Vec2& position) override;

 private:
  BGScene* scene_;
};

// Stores a rectangle of the scene as a scene file of its own: the first release fixes one corner,
// the second asks for the file and writes the elements touching the rectangle, placed relative to
// the second corner. A cancelled dialog keeps both corners and asks again at the next release.
class PrefabSaveBrush : public BGBrush {
 public:
  static constexpr const char* kDialogTitle = "Save Prefab File";

  explicit PrefabSaveBrush(BGEditorMain* editor) : BGBrush(editor), scene_(editor->GetScene()) {}

  void Render(const Vec2& origin, float scale) override;
  void OnRelease() override;

  Vec2 GetFirstCorner() const { return first_; }
  Vec2 GetSecondCorner() const { return second_; }
  bool IsFirstCornerFixed() const { return firstFixed_; }

 private:
  BGScene* scene_;
  Vec2 second_;
  Vec2 first_;
  bool firstFixed_ = false;
};

// Sets the images of the scene's tiles: the tile under the pointer, or with Ctrl toggled every
// tile, in a quarter-turn rotation the arrows step; a scene without tile grid takes the image as
// its background. A right click clears the tile (and lets the editor's own right click follow).
class BackgroundBrush : public BGBrush {
 public:
  explicit BackgroundBrush(BGEditorMain* editor);

  // The name becomes the brush's name and its image.
  virtual void LoadImage(const std::string& name);

  void Render(const Vec2& origin, float scale) override;
  void OnRelease() override;
  bool OnRightClick(const Vec2& position) override;
  void OnCtrlKey() override;
  void MoveX(int step) override;
  void SetSelection(const std::string& name) override;

  int GetRotationStep() const { return rotationStep_; }
  bool ReplacesAllTiles() const { return allTiles_; }
  const ui::UISprite& GetImage() const { return image_; }

 private:
  bool HasTileGrid() const;
  // The grid position under the pointer.
  void TileUnderPointer(int* column, int* row) const;

  BGScene* scene_;
  ui::UISprite image_;
  int rotationStep_ = 0;
  bool allTiles_ = false;
};

}  // namespace background

namespace editor {

// Opens the background editor for the scenes: only in developer mode, with the brushes of the
// registered element kinds added. InstallBGEditorHost makes it the scenes' host; the editor
// library's run reset takes it out again.
class BGEditorHostImpl : public background::BGEditorHost {
 public:
  bool IsCheatProfile() override;
  std::unique_ptr<background::BGEditor> OpenEditor(background::BGScene* scene) override;
};

void InstallBGEditorHost();
// Takes the host out when it is the installed one.
void UninstallBGEditorHost();

}  // namespace editor
