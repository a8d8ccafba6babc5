#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/spline2d.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

class WriteLua;
namespace input {
struct ButtonState;
struct KeyState;
struct PointerState;
}  // namespace input
namespace luaplus {
class LuaObject;
class LuaState;
}  // namespace luaplus

namespace background {

class BGEditor;
class BGElement;
class BGScene;

// One image of the scene's tile grid.
struct BGTile {
  ui::UISprite sprite;
  std::string imageName;
  int column = 0;
  int row = 0;
  // Quarter-turn code handed to the sprite's quad kind; kept and saved with the tile.
  int rotation = 0;
};

// A numbered curve through scene points, for the game's movers and the editor.
class BGPath {
 public:
  BGPath(BGScene* scene, int id);

  // Whether the curve passes within the distance of the point.
  bool HitTest(Vec2 point, float distance);
  // The curve's nodes become the points.
  void SetNodes(const std::vector<Vec2>& points);
  // The curve shifted by the camera and scaled, and its "PATH_<id>" label at its first node.
  void DrawDebug(Vec2 camera, float zoom);

  int GetId() const { return id_; }
  BGScene* GetScene() const { return scene_; }
  math::SplineCache2D& GetSpline() { return spline_; }
  const math::SplineCache2D& GetSpline() const { return spline_; }

 private:
  BGScene* scene_;
  math::SplineCache2D spline_;
  int id_;
};

// A numbered point of the scene.
struct BGWaypoint {
  Vec2 position;
  int id = -1;

  // Whether the point lies within 3 pixels of offset + position on both axes, edges included.
  bool HitTest(Vec2 point, Vec2 offset) const;
  // The waypoint's symbol with its number at (position − origin) × scale.
  void Draw(Vec2 origin, float scale) const;
};

// A scrollable, zoomable backdrop: a grid of image tiles (or one image), two lists of animated
// elements (the back list drawn behind a screen's other content, the front list after it), paths,
// waypoints and a camera clamped to the scene's extent. Stored as a Lua file whose root table is
// "BGScene". Positions are normalised screen units in scene coordinates; the camera is the scene
// point shown at the screen's top-left corner.
//
// Owners (the UI states, rooms, the storyboard) call, every frame: Update(dt), then
// RenderBack(zoom) before their own content and RenderFront(zoom) after it; they forward their
// mouse and key events to the On... operations. A scene from BGSceneCache goes back with
// BGSceneCache::Release. In developer mode the editor key (F2) opens the background editor on the
// scene through the installed BGEditorHost. Main thread only.
class BGScene {
 public:
  static constexpr int kEditorKey = 113;  // F2

  BGScene();
  virtual ~BGScene();
  BGScene(const BGScene&) = delete;
  BGScene& operator=(const BGScene&) = delete;

  // --- Files ---------------------------------------------------------------------------------

  // Runs the file and reads its "BGScene" table with the background; false, with an ERROR line,
  // when the file cannot be run. The path becomes the file name (the cache's key).
  bool Load(const std::string& path);
  // The same, keeping the file name: an editor's snapshot replaces what the scene holds, not
  // where it came from.
  bool LoadContents(const std::string& path);
  // Writes the "BGScene" table; false when the file could not be written.
  bool Save(const std::string& path);
  // Replaces the contents with the table's; without background the tiles and the background
  // image are left out.
  void ReadTable(const luaplus::LuaObject& table, bool withBackground);
  void ReadFromState(luaplus::LuaState* state, bool withBackground);
  // The contents of the "BGScene" table.
  void WriteTable(WriteLua& writer) const;
  // A point read from a file, scaled by the screen size of the newest scene's construction over
  // the current one (the identity unless the screen size changed since).
  static Vec2 ScaleFromFile(Vec2 value);

  // --- Frame ---------------------------------------------------------------------------------

  // Re-clamps the camera, advances the sprites' frame animations, updates the visible elements
  // and the open editor.
  void Update(float dt);
  // The tiles (alpha blending off), the background sprite, then the visible back elements.
  void RenderBack(float zoom);
  // The visible front elements (unless the editor hides them), the open editor and its debug
  // view.
  void RenderFront(float zoom);
  // Every element's debug box, every path's curve, then every waypoint's symbol.
  void RenderDebug(Vec2 camera, float zoom);
  // Unless the scene wraps or scrolls by touch, the camera stays where one screen at the current
  // zoom fits into the extent (at the extent's minimum when it does not fit).
  void SetCameraPos(Vec2 position);
  // The pointer (screen units) within 0.02 of an edge moves the camera that way by dt × 0.8;
  // true.
  bool EdgeScroll(Vec2 pointer, float dt);
  // Closes the editor and restarts the scene: sprite animations from their start, every element
  // back to its saved state.
  virtual void Reset();
  // The tiles' and the elements' textures again, after the renderer lost them.
  void ReloadResources();

  // --- Contents ------------------------------------------------------------------------------

  // Deletes every element, path and waypoint and releases the tile sprites (the grid stays).
  void ClearContents();
  // A new grid of w × h tiles; tiles also in the old grid keep their image. The extent becomes
  // (0, 0) to the grid's size.
  void SetGrid(int width, int height, Vec2 tileSize);
  // Loads the tile's image, its texture rectangle one texel in from each edge; ignored outside
  // the grid.
  void SetTile(int column, int row, const std::string& image, int rotation);
  // The background becomes one tile of the image at its own size; no tiles when it cannot load.
  void SetBackgroundImage(const std::string& image);
  // Releases every tile's sprite; the tiles stay.
  void ReleaseTiles();

  // --- Elements ------------------------------------------------------------------------------

  // Into the back list for a negative sort, else the front list; the list is then sorted by it.
  void AddElement(std::unique_ptr<BGElement> element);
  // Takes the element out of its list; null when it is not the scene's.
  std::unique_ptr<BGElement> RemoveElement(BGElement* element);
  // Deletes the element PickElement would find at the point taken as it is (without the camera);
  // false when there is none.
  bool DeleteElementAt(Vec2 point);
  // The enabled element, topmost first (front list, then back list, each from the end), whose
  // rectangle holds point − camera; null when none does.
  BGElement* PickElement(Vec2 point) const;
  // Touches the element PickElement finds.
  void ClickElement(Vec2 point);
  // Every element back to its saved state and restarted, the front list first.
  void RestoreElements();
  // A new scene with copies of the elements overlapping the box from a to b, positioned
  // relative to b; its extent is empty.
  std::unique_ptr<BGScene> ExtractPrefab(Vec2 a, Vec2 b) const;
  // A registered custom component for this scene; null for an unknown name.
  std::unique_ptr<BGElement> CreateCustomComponent(const std::string& name);

  // --- Paths and waypoints -------------------------------------------------------------------

  // A path with a copy of the spline's nodes; id −1 takes the next free number.
  BGPath* AddPath(const math::Spline2D& spline, int id);
  // The first path passing within 0.0125 of the point, or null.
  BGPath* FindPathAt(Vec2 point);
  bool DeletePathAt(Vec2 point);
  // A negative id takes the lowest of 1 to 254 that no waypoint uses (254 when all are used).
  BGWaypoint* AddWaypoint(Vec2 position, int id);
  // The waypoint of the id and its index; null and the count when there is none.
  BGWaypoint* FindWaypoint(int id, int* index) const;
  // The first waypoint within 3 pixels of the point, in the scene's own coordinates (the camera
  // already added, as the editor's pointer and the other hit tests take it), or null.
  BGWaypoint* FindWaypointAt(Vec2 point) const;
  // The same waypoint, taken out of the list.
  std::unique_ptr<BGWaypoint> TakeWaypointAt(Vec2 point);

  // --- Input (forwarded to the open editor) --------------------------------------------------

  // The three button events are ignored while the pointer is over a UI panel.
  virtual void OnMouseDown(const input::ButtonState& button, const input::PointerState& pointer);
  virtual void OnMouseClick(const input::ButtonState& button, const input::PointerState& pointer);
  virtual void OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer);
  virtual void OnMouseMove(const Vec2& from, const Vec2& to);
  // The mouse wheel.
  virtual void ForwardEditorInput(int step, const input::PointerState& pointer);
  // In developer mode the editor key opens or closes the editor; an open editor gets the key.
  virtual void OnKeyDown(const input::KeyState& key);
  virtual void OnKeyRepeat(const input::KeyState& key);
  // A typed character, to the open editor.
  virtual void OnChar(int code);

  // --- State ---------------------------------------------------------------------------------

  Vec2 GetCamera() const { return camera_; }
  float GetZoom() const { return zoom_; }
  Vec2 GetMin() const { return min_; }
  Vec2 GetMax() const { return max_; }
  void SetMax(Vec2 max) { max_ = max; }
  Vec2 GetTileSize() const { return tileSize_; }
  int GetGridWidth() const { return gridWidth_; }
  int GetGridHeight() const { return gridHeight_; }
  // The tile at the grid position; null outside the grid or without tiles.
  const BGTile* GetTile(int column, int row) const;
  // The screen size the file was written at; 0 when not recorded.
  int GetOrigWidth() const { return origWidth_; }
  int GetOrigHeight() const { return origHeight_; }
  const std::string& GetFileName() const { return fileName_; }
  const std::string& GetBackgroundImage() const { return backgroundImage_; }
  // Drawn full screen and scrolled with the camera while it holds an image; its owner loads it.
  ui::UISprite& GetBackgroundSprite() { return backgroundSprite_; }
  const std::vector<std::unique_ptr<BGElement>>& GetBackElements() const { return back_; }
  const std::vector<std::unique_ptr<BGElement>>& GetFrontElements() const { return front_; }
  const std::vector<std::unique_ptr<BGPath>>& GetPaths() const { return paths_; }
  const std::vector<std::unique_ptr<BGWaypoint>>& GetWaypoints() const { return waypoints_; }
  BGEditor* GetEditor() const { return editor_.get(); }

  // Tiles and elements repeat endlessly and the camera is not clamped.
  bool wrap = false;
  // Touch scrolling moves the camera freely: it is not clamped (off in this game).
  bool touchScroll = false;

 private:
  void ReadInfo(const luaplus::LuaObject& info, int* width, int* height);
  void ReadTiles(const luaplus::LuaObject& list);
  void ReadPaths(const luaplus::LuaObject& list);
  void ReadElements(const luaplus::LuaObject& list);
  void ReadWaypoints(const luaplus::LuaObject& list);
  void WritePaths(WriteLua& writer) const;
  void WriteTiles(WriteLua& writer) const;
  void WriteWaypoints(WriteLua& writer) const;
  void SortPaths();
  void SortWaypoints();
  void RenderTiles();
  void RenderBackgroundSprite();
  // The element list an element belongs to by its sort.
  std::vector<std::unique_ptr<BGElement>>& ListFor(const BGElement& element);
  // The first enabled element holding the point, topmost first.
  BGElement* FindElementAt(Vec2 point) const;
  std::vector<std::unique_ptr<BGWaypoint>>::const_iterator WaypointAt(Vec2 point) const;
  void DropEditorBrush();

  Vec2 tileSize_;
  int gridWidth_ = 9;
  int gridHeight_ = 9;
  int origWidth_ = 0;
  int origHeight_ = 0;
  // gridWidth × gridHeight tiles, row by row, or none.
  std::unique_ptr<BGTile[]> tiles_;
  ui::UISprite backgroundSprite_;
  std::string backgroundImage_;
  Vec2 min_;
  Vec2 max_{1.0f, 1.0f};
  std::vector<std::unique_ptr<BGElement>> back_;
  std::vector<std::unique_ptr<BGElement>> front_;
  std::vector<std::unique_ptr<BGPath>> paths_;
  std::vector<std::unique_ptr<BGWaypoint>> waypoints_;
  std::unique_ptr<BGEditor> editor_;
  int lastPathId_ = 0;
  Vec2 camera_;
  float zoom_ = 1.0f;
  std::string fileName_;
};

}  // namespace background
