/*
 * Owns a background's tiles, elements, paths and waypoints and takes them from a Lua table to the
 * screen and back. Loading clears the old contents, reads "Info" first because the later sections
 * depend on it, and then fills the lists. A frame runs Update, RenderBack and RenderFront; the
 * zoom given to the render calls is kept and used by the next Update. Elements with a negative
 * sort key lie in the back list, the others in the front list, each ordered by key. An open editor
 * receives the input, is drawn over the front elements and is dropped by Reset.
 */
#include "vfx/background/bg_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/over_ui_host.h"
#include "vfx/background/bg_editor.h"
#include "vfx/background/bg_element.h"
#include "vfx/background/bg_element_factory.h"
#include "vfx/background/custom_component_factory.h"
#include "vfx/background/waypoint_symbol.h"

namespace background {

namespace {

// Spacing of the samples of path curves.
constexpr float kPathSampleSpacing = 0.001f;
// How close to a path's curve a point hits it.
constexpr float kPathHitDistance = 0.0125f;
constexpr uint32_t kPathDebugColour = 0x64FFFFFFu;
// Half the size of a waypoint's hit box, in pixels.
constexpr float kWaypointHalfPixels = 3.0f;
// Also the number given when 1 to 253 are all taken.
constexpr int kHighestAutoWaypoint = 254;
// A grid from a damaged file must not ask for more memory than any real scene needs.
constexpr int64_t kMaxTiles = 65536;
// Edge scrolling: the border band, and screen units per second.
constexpr float kEdgeBand = 0.02f;
constexpr float kEdgeScrollSpeed = 0.8f;

// The screen size of the newest scene's construction, which the data read since were authored
// for; the program starts from the reference layout.
int g_referenceWidth = 1366;
int g_referenceHeight = 768;

using ElementList = std::vector<std::unique_ptr<BGElement>>;

void SortBySortKey(ElementList& list) {
  // The stable sort keeps elements of equal key in the order they were added, so the later one is
  // drawn on top.
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a->GetSort() < b->GetSort(); });
}

void SortById(std::vector<std::unique_ptr<BGPath>>& paths) {
  std::stable_sort(paths.begin(), paths.end(),
                   [](const auto& a, const auto& b) { return a->GetId() < b->GetId(); });
}

// The non-negative remainder: a grid position left of or above the grid repeats the grid.
int WrapIndex(int index, int count) {
  // The remainder takes the sign of the index in C++: −1 in a grid of 4 gives −1, which becomes 3.
  // The count must not be zero.
  const int r = index % count;
  return r < 0 ? r + count : r;
}

// The table entries of a Lua array that are tables, in order.
template <typename Visit>
void ForEachTable(const luaplus::LuaObject& list, Visit visit) {
  if (!list.IsTable()) return;
  const int count = list.GetCount();
  for (int i = 1; i <= count; ++i) {
    const luaplus::LuaObject entry = list.RawGetAt(i);
    // Lua counts from 1, the visitor from 0. Skipped entries still use up an index, so the
    // position of the following ones does not shift.
    if (entry.IsTable()) visit(entry, i - 1);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Paths and waypoints

BGPath::BGPath(BGScene* scene, int id) : scene_(scene), spline_(kPathSampleSpacing), id_(id) {}

bool BGPath::HitTest(Vec2 point, float distance) {
  float along = 0.0f;
  return spline_.FindClosest(point, &along, distance);
}

void BGPath::SetNodes(const std::vector<Vec2>& points) {
  spline_.Clear();
  for (const Vec2& point : points) spline_.AddNode(point);
  spline_.ClearCache();
}

void BGPath::DrawDebug(Vec2 camera, float zoom) {
  dd::DDMan::Instance().AddSpline2(&spline_, kPathDebugColour, false, camera, zoom);
  // A path without nodes has no first node and gets no label.
  if (const math::SplineNode* first = spline_.GetNode(0)) {
    FontManager::Instance().Print(first->position - camera, "PATH_%i", id_);
  }
}

bool BGWaypoint::HitTest(Vec2 point, Vec2 offset) const {
  // The box is in screen fractions, edges included: on a screen 1000 pixels wide it reaches 0.003
  // to either side.
  return std::fabs(point.x - (offset.x + position.x)) <=
             kWaypointHalfPixels * g_screen.inverseWidth &&
         std::fabs(point.y - (offset.y + position.y)) <=
             kWaypointHalfPixels * g_screen.inverseHeight;
}

void BGWaypoint::Draw(Vec2 origin, float scale) const { DrawWaypointSymbol((position - origin) * scale, id); }

// ---------------------------------------------------------------------------------------------
// Construction

BGScene::BGScene() : tileSize_(512.0f * g_screen.inverseWidth, 512.0f * g_screen.inverseHeight) {
  // Before the renderer has set a screen size there is nothing to refer to.
  if (g_screen.width > 0 && g_screen.height > 0) {
    // Shared by the whole program: constructing any scene, a prefab included, changes how
    // ScaleFromFile converts the values read afterwards.
    g_referenceWidth = static_cast<int>(g_screen.width);
    g_referenceHeight = static_cast<int>(g_screen.height);
  }
}

BGScene::~BGScene() {
  // The editor may still look at the contents while it goes.
  editor_.reset();
}

Vec2 BGScene::ScaleFromFile(Vec2 value) {
  if (g_screen.width == 0 || g_screen.height == 0) return value;
  // Keeps the pixel length: 0.1 of a reference width of 1366 is 136.6 pixels, which is 0.2 of a
  // screen 683 wide.
  return Vec2(value.x * static_cast<float>(g_referenceWidth) * g_screen.inverseWidth,
              value.y * static_cast<float>(g_referenceHeight) * g_screen.inverseHeight);
}

// ---------------------------------------------------------------------------------------------
// Files

bool BGScene::Load(const std::string& path) {
  // Set before loading and kept even when that fails; SetGrid names the file in its message about
  // an oversized grid.
  fileName_ = path;
  return LoadContents(path);
}

bool BGScene::LoadContents(const std::string& path) {
  luaplus::LuaState* state = script::CreateState(false);
  const bool loaded = state && script::DoFile(state, path);
  // The old contents are cleared only inside the read, so a file that fails to run leaves the
  // scene as it was.
  if (loaded) {
    ReadFromState(state, true);
  } else {
    LOG_ERROR("Unable to load Background " << path << "!");
  }
  // Closed only after reading, because the table objects refer to values inside this state.
  if (state) script::DestroyState(state);
  return loaded;
}

void BGScene::ReadFromState(luaplus::LuaState* state, bool withBackground) {
  ReadTable(script::GetGlobal(state, "BGScene"), withBackground);
}

void BGScene::ReadTable(const luaplus::LuaObject& table, bool withBackground) {
  // Cleared before the table is checked, so a missing or wrong "BGScene" leaves the scene without
  // elements, paths and waypoints.
  ClearContents();
  if (!table.IsTable()) return;
  int width = gridWidth_;
  int height = gridHeight_;
  const luaplus::LuaObject info = script::GetField(table, "Info");
  // Must come before the elements: they take the recorded screen size from the scene when they
  // adjust their own size and position.
  if (info.IsTable()) ReadInfo(info, &width, &height);
  if (withBackground) {
    if (width > 0 && height > 0) {
      // Replaces the "Min" and "Max" just read by the extent of the grid.
      SetGrid(width, height, tileSize_);
      ReadTiles(script::GetField(table, "BackgroundTiles"));
    }
    if (!backgroundImage_.empty()) {
      // A background image wins over the tiles read above, since it drops them and builds a grid
      // of one tile.
      SetBackgroundImage(backgroundImage_);
    } else {
      backgroundSprite_.Release();
    }
  }
  ReadPaths(script::GetField(table, "Paths"));
  ReadElements(script::GetField(table, "Background"));
  ReadWaypoints(script::GetField(table, "Waypoints"));
}

void BGScene::ReadInfo(const luaplus::LuaObject& info, int* width, int* height) {
  // Missing keys fall back differently: the image becomes empty and the bounds the unit square,
  // while the grid and tile size keep their present values. An original size of 0 means not
  // recorded and switches the adjustment of the elements off.
  backgroundImage_ = script::GetString(info, "BackgroundImg", "");
  min_ = script::GetVec2(info, "Min", Vec2(0.0f, 0.0f));
  max_ = script::GetVec2(info, "Max", Vec2(1.0f, 1.0f));
  *width = script::GetInt(info, "Width", gridWidth_);
  *height = script::GetInt(info, "Height", gridHeight_);
  tileSize_ = script::GetVec2(info, "TileSize", tileSize_);
  origWidth_ = script::GetInt(info, "OrigWidth", 0);
  origHeight_ = script::GetInt(info, "OrigHeight", 0);
}

void BGScene::ReadTiles(const luaplus::LuaObject& list) {
  // With tiles present the grid width is above zero, which the division and remainder below rely
  // on.
  if (!tiles_) return;
  ForEachTable(list, [this](const luaplus::LuaObject& entry, int index) {
    // An entry without "x" and "y" is placed by its index, row by row: index 6 in a grid 4 wide
    // goes to column 2, row 1.
    SetTile(script::GetInt(entry, "x", index % gridWidth_),
            script::GetInt(entry, "y", index / gridWidth_), script::GetString(entry, "Img", ""),
            script::GetInt(entry, "Rot", 0));
  });
}

void BGScene::ReadPaths(const luaplus::LuaObject& list) {
  ForEachTable(list, [this](const luaplus::LuaObject& entry, int) {
    math::SplineCache2D spline(kPathSampleSpacing);
    ForEachTable(script::GetField(entry, "Nodes"), [&spline](const luaplus::LuaObject& node, int) {
      spline.AddNode(ScaleFromFile(script::ToVec2(node, Vec2())));
    });
    AddPath(spline, script::GetInt(entry, "ID", -1));
  });
  // AddPath does not raise the last number for ids given in the file, so it is taken anew from the
  // highest id here.
  SortPaths();
}

void BGScene::ReadElements(const luaplus::LuaObject& list) {
  ForEachTable(list, [this](const luaplus::LuaObject& entry, int) {
    // An entry of unknown type is skipped and the rest still load.
    if (std::unique_ptr<BGElement> element = CreateElementFromTable(this, entry)) {
      AddElement(std::move(element));
    }
  });
}

void BGScene::ReadWaypoints(const luaplus::LuaObject& list) {
  ForEachTable(list, [this](const luaplus::LuaObject& entry, int) {
    AddWaypoint(ScaleFromFile(script::GetVec2(entry, "Pos", Vec2())),
                script::GetInt(entry, "ID", -1));
  });
}

bool BGScene::Save(const std::string& path) {
  DropEditorBrush();
  WriteLua writer;
  if (!writer.Open(path)) return false;
  writer.BeginTable("BGScene");
  WriteTable(writer);
  writer.EndTable(false);
  // A write that failed half way must not pass for a saved scene.
  return writer.Close();
}

void BGScene::WriteTable(WriteLua& writer) const {
  writer.BeginTable("Info");
  writer.WriteString("BackgroundImg", backgroundImage_);
  writer.WriteVec2("Min", min_);
  writer.WriteVec2("Max", max_);
  writer.WriteInt("Width", gridWidth_);
  writer.WriteInt("Height", gridHeight_);
  writer.WriteVec2("TileSize", tileSize_);
  // The current screen size is written, not the one read, because the elements now hold values
  // converted to this screen. Loading again at the same size then adjusts nothing.
  writer.WriteInt("OrigWidth", static_cast<int>(g_screen.width));
  writer.WriteInt("OrigHeight", static_cast<int>(g_screen.height));
  writer.EndTable(true);

  writer.BeginTable("Background");
  // The order between the lists does not matter, since loading sorts by key again; within a list
  // it keeps elements of equal key in their order.
  for (const ElementList* list : {&front_, &back_}) {
    for (const auto& element : *list) {
      writer.BeginTable("");
      element->Write(writer);
      writer.EndTable(true);
    }
  }
  writer.EndTable(true);

  WritePaths(writer);
  if (tiles_) WriteTiles(writer);
  if (!waypoints_.empty()) WriteWaypoints(writer);
}

void BGScene::WritePaths(WriteLua& writer) const {
  writer.BeginTable("Paths");
  for (const auto& path : paths_) {
    writer.BeginTable("");
    writer.WriteInt("ID", path->GetId());
    writer.BeginTable("Nodes");
    const math::SplineCache2D& spline = path->GetSpline();
    for (int32_t i = 0; i < spline.GetNodeCount(); ++i) {
      const Vec2 node = spline.GetNode(i)->position;
      // Nodes are bare number pairs without keys, the form ReadPaths expects.
      writer.PrintLine("{ %s, %s }, ", WriteLua::FormatNumber(node.x).c_str(),
                       WriteLua::FormatNumber(node.y).c_str());
    }
    writer.EndTable(true);
    writer.EndTable(true);
  }
  writer.EndTable(true);
}

void BGScene::WriteTiles(WriteLua& writer) const {
  writer.BeginTable("BackgroundTiles");
  for (int i = 0; i < gridWidth_ * gridHeight_; ++i) {
    const BGTile& tile = tiles_[i];
    writer.BeginTable("");
    writer.WriteString("Img", tile.imageName);
    writer.WriteInt("x", tile.column);
    writer.WriteInt("y", tile.row);
    writer.WriteInt("Rot", tile.rotation);
    writer.EndTable(true);
  }
  writer.EndTable(true);
}

void BGScene::WriteWaypoints(WriteLua& writer) const {
  writer.BeginTable("Waypoints");
  for (const auto& waypoint : waypoints_) {
    writer.BeginTable("");
    writer.WriteVec2("Pos", waypoint->position);
    writer.WriteInt("ID", waypoint->id);
    writer.EndTable(true);
  }
  writer.EndTable(true);
}

// ---------------------------------------------------------------------------------------------
// Frame

void BGScene::SetCameraPos(Vec2 position) {
  // A wrapping scene has no edge to stop at, and touch scrolling may go past the bounds.
  if (!wrap && !touchScroll) {
    // The part of the scene in view: zoom 2 shows 0.5 units. The zoom must not be zero.
    const float span = 1.0f / zoom_;
    // With bounds from 0 to 3 at zoom 1 the camera stops at 2. If the scene is narrower than the
    // view, the inner maximum gives the lower bound, and the camera stays there.
    position.x = std::max(min_.x, std::min(position.x, std::max(min_.x, max_.x - span)));
    position.y = std::max(min_.y, std::min(position.y, std::max(min_.y, max_.y - span)));
  }
  camera_ = position;
}

bool BGScene::EdgeScroll(Vec2 pointer, float dt) {
  const float step = dt * kEdgeScrollSpeed;
  Vec2 position = camera_;
  if (pointer.x < kEdgeBand) position.x -= step;
  if (pointer.x > 1.0f - kEdgeBand) position.x += step;
  if (pointer.y < kEdgeBand) position.y -= step;
  if (pointer.y > 1.0f - kEdgeBand) position.y += step;
  // Going through SetCameraPos applies the bounds, so holding the pointer at the border cannot
  // scroll beyond them.
  SetCameraPos(position);
  return true;
}

void BGScene::Update(float dt) {
  // The bounds or the zoom may have changed since the camera was last set, so its position is
  // limited again before anything is tested against it.
  SetCameraPos(camera_);
  backgroundSprite_.UpdateFrame(dt);
  if (tiles_) {
    for (int i = 0; i < gridWidth_ * gridHeight_; ++i) tiles_[i].sprite.UpdateFrame(dt);
  }
  for (const ElementList* list : {&back_, &front_}) {
    for (const auto& element : *list) {
      // Elements out of view stand still, and their motion goes on from the same point when they
      // come back.
      if (element->IsVisible(camera_, zoom_)) element->Update(dt);
    }
  }
  if (editor_) editor_->Update(dt);
}

void BGScene::RenderBack(float zoom) {
  // Stored before drawing because the tiles, the image and the visibility tests below read it.
  zoom_ = zoom;
  RenderTiles();
  RenderBackgroundSprite();
  for (const auto& element : back_) {
    if (element->IsVisible(camera_, zoom_)) element->Render(camera_, zoom_);
  }
}

void BGScene::RenderTiles() {
  Graphics* graphics = Graphics::Instance();
  // A degenerate tile size or zoom would make the range of candidate tiles unbounded.
  if (!tiles_ || !graphics || !(zoom_ > 0.0f) || !(tileSize_.x > 0.0f) || !(tileSize_.y > 0.0f)) {
    return;
  }
  // The tiles are drawn without blending. The early return comes before this line, so blending is
  // switched on again at the end whenever it was switched off.
  graphics->SetRenderState(kRenderAlphaBlend, 0);
  const int cx = math::TruncateToInt(camera_.x / tileSize_.x);
  const int cy = math::TruncateToInt(camera_.y / tileSize_.y);
  // A generous count, with the exact test left to the loop. At zoom 1 and a tile width of 0.4 it
  // is 1 + 2 = 3, so a camera at 1.0 in column 2 tries columns −1 to 6.
  const int nx = 1 + math::TruncateToInt(1.0f / (zoom_ * tileSize_.x));
  const int ny = 1 + math::TruncateToInt(1.0f / (zoom_ * tileSize_.y));
  int firstColumn = cx - nx, lastColumn = cx + nx + 1;
  int firstRow = cy - ny, lastRow = cy + ny + 1;
  if (!wrap) {
    // Without wrapping there is nothing outside the grid; with it the range stays open and
    // WrapIndex folds it back.
    firstColumn = std::max(firstColumn, 0);
    lastColumn = std::min(lastColumn, gridWidth_ - 1);
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, gridHeight_ - 1);
  }
  const Vec2 size = tileSize_ * zoom_;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const Vec2 corner(static_cast<float>(column) * tileSize_.x,
                        static_cast<float>(row) * tileSize_.y);
      const Vec2 start = (corner - camera_) * zoom_;
      const Vec2 end = (corner + tileSize_ - camera_) * zoom_;
      // Tiles that merely touch the edge of the screen are skipped.
      if (!(start.x < 1.0f && start.y < 1.0f && end.x > 0.0f && end.y > 0.0f)) continue;
      BGTile& tile =
          tiles_[WrapIndex(column, gridWidth_) + WrapIndex(row, gridHeight_) * gridWidth_];
      // A small wrapping grid can show one tile several times in a frame, so place and size are
      // set right before each draw.
      tile.sprite.SetPosition(start);
      tile.sprite.SetSize(size);
      tile.sprite.Render();
    }
  }
  graphics->SetRenderState(kRenderAlphaBlend, 1);
}

void BGScene::RenderBackgroundSprite() {
  const Image* image = backgroundSprite_.GetImage();
  // The divisions below need an image with a real size.
  if (!image || image->GetWidth() == 0 || image->GetHeight() == 0) return;
  const float w = static_cast<float>(g_screen.width);
  const float h = static_cast<float>(g_screen.height);
  const float tx = static_cast<float>(image->GetWidth());
  const float ty = static_cast<float>(image->GetHeight());
  // The sprite always fills the screen and the texture moves beneath it at its pixel size. With a
  // screen 1000 wide and an image 500 wide, a camera at 0.25 starts at 0.5 texture widths, and
  // zoom 1 spans two.
  const Vec2 uv1(camera_.x * w / tx, camera_.y * h / ty);
  backgroundSprite_.SetUV(uv1, uv1 + Vec2(w / (zoom_ * tx), h / (zoom_ * ty)));
  backgroundSprite_.SetSize(Vec2(1.0f, 1.0f));
  backgroundSprite_.Render();
}

void BGScene::RenderFront(float zoom) {
  zoom_ = zoom;
  if (!editor_ || !editor_->HidesFrontElements()) {
    for (const auto& element : front_) {
      if (element->IsVisible(camera_, zoom_)) element->Render(camera_, zoom_);
    }
  }
  if (!editor_) return;
  editor_->Render(camera_, zoom_);
  if (editor_->IsDebugView()) RenderDebug(camera_, zoom_);
}

void BGScene::RenderDebug(Vec2 camera, float zoom) {
  for (const ElementList* list : {&front_, &back_}) {
    // Boxes are drawn without the visibility test, unlike the elements themselves.
    for (const auto& element : *list) element->RenderDebug(camera, zoom);
  }
  for (const auto& path : paths_) path->DrawDebug(camera, zoom);
  for (const auto& waypoint : waypoints_) waypoint->Draw(camera, zoom);
}

void BGScene::Reset() {
  // The editor closes before the elements return to their saved state.
  editor_.reset();
  backgroundSprite_.SetAnimationTime(0.0f);
  if (tiles_) {
    for (int i = 0; i < gridWidth_ * gridHeight_; ++i) tiles_[i].sprite.SetAnimationTime(0.0f);
  }
  RestoreElements();
}

void BGScene::ReloadResources() {
  if (tiles_) {
    for (int i = 0; i < gridWidth_ * gridHeight_; ++i) tiles_[i].sprite.Reload();
  }
  for (const ElementList* list : {&back_, &front_}) {
    for (const auto& element : *list) element->ReloadResources();
  }
}

// ---------------------------------------------------------------------------------------------
// Contents

void BGScene::ClearContents() {
  // The brush goes first, while the contents it may refer to still exist.
  DropEditorBrush();
  back_.clear();
  front_.clear();
  paths_.clear();
  waypoints_.clear();
  ReleaseTiles();
}

void BGScene::ReleaseTiles() {
  if (!tiles_) return;
  // Only the sprites let go; the array, the image names and the grid size stay, so GetTile still
  // answers for the old grid.
  for (int i = 0; i < gridWidth_ * gridHeight_; ++i) tiles_[i].sprite.Release();
}

const BGTile* BGScene::GetTile(int column, int row) const {
  if (!tiles_ || column < 0 || row < 0 || column >= gridWidth_ || row >= gridHeight_) {
    return nullptr;
  }
  return &tiles_[column + row * gridWidth_];
}

void BGScene::SetGrid(int width, int height, Vec2 tileSize) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Multiplied in 64 bits, because 65536 × 65536 would overflow an int and could slip past the
  // limit.
  if (static_cast<int64_t>(width) * height > kMaxTiles) {
    LOG_BADDATA("Background grid " << width << " x " << height << " in " << fileName_
                                   << " has more than " << kMaxTiles
                                   << " tiles; the scene gets none");
    width = height = 0;
  }
  std::unique_ptr<BGTile[]> tiles;
  if (width > 0 && height > 0) {
    tiles = std::make_unique<BGTile[]>(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        BGTile& tile = tiles[column + row * width];
        // Every tile knows its own grid position: that is what is saved as its "x" and "y".
        tile.column = column;
        tile.row = row;
        // Still finds the old grid, because the members are replaced only after this loop. Moving
        // those assignments up would lose the tiles to be carried over.
        const BGTile* old = GetTile(column, row);
        if (!old) continue;
        tile.rotation = old->rotation;
        tile.imageName = old->imageName;
        if (old->sprite.HasImage() || old->sprite.GetInstance()) {
          tile.sprite.Load(old->imageName, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
          tile.sprite.SetQuadKind(tile.rotation);
        }
      }
    }
  }
  tiles_ = std::move(tiles);
  gridWidth_ = width;
  gridHeight_ = height;
  tileSize_ = tileSize;
  min_ = Vec2(0.0f, 0.0f);
  // A grid of 4 by 3 tiles of 0.5 by 0.5 reaches to 2 by 1.5.
  max_ = Vec2(static_cast<float>(width) * tileSize.x, static_cast<float>(height) * tileSize.y);
}

void BGScene::SetTile(int column, int row, const std::string& image, int rotation) {
  // Positions outside the grid, or any position without a grid, are ignored.
  if (!GetTile(column, row)) return;
  BGTile& tile = tiles_[column + row * gridWidth_];
  tile.imageName = image;
  tile.sprite.Load(image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  tile.rotation = rotation;
  tile.sprite.SetQuadKind(rotation);
  const Image* picture = tile.sprite.GetImage();
  if (!picture || picture->GetWidth() == 0 || picture->GetHeight() == 0) return;
  // One texel in from each edge, so that neighbouring tiles do not bleed into each other.
  const Vec2 texel(1.0f / static_cast<float>(picture->GetWidth()),
                   1.0f / static_cast<float>(picture->GetHeight()));
  // For a picture 256 texels wide the range runs from 1/256 to 255/256.
  tile.sprite.SetUV(texel, Vec2(1.0f, 1.0f) - texel);
}

void BGScene::SetBackgroundImage(const std::string& image) {
  // Dropped first, so SetGrid finds no old tile to carry over. If the image then fails to load,
  // the scene is left without tiles.
  tiles_.reset();
  ui::UISprite sprite;
  if (!sprite.Load(image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) return;
  Vec2 size;
  // This sprite serves only to learn the image's own size, which becomes the size of the single
  // tile.
  sprite.GetNativeSize(&size, 1.0f);
  SetGrid(1, 1, size);
  SetTile(0, 0, image, 0);
}

// ---------------------------------------------------------------------------------------------
// Elements

ElementList& BGScene::ListFor(const BGElement& element) {
  // A key of exactly 0 belongs to the front. SetSort does not move an element between the lists;
  // take it out and add it again for that.
  return element.GetSort() < 0.0f ? back_ : front_;
}

void BGScene::AddElement(std::unique_ptr<BGElement> element) {
  if (!element) return;
  // Chosen before the element is moved away, since its sort key decides.
  ElementList& list = ListFor(*element);
  list.push_back(std::move(element));
  SortBySortKey(list);
}

std::unique_ptr<BGElement> BGScene::RemoveElement(BGElement* element) {
  // The pointer is only compared, never followed, so null or an element of another scene simply
  // finds nothing. The caller becomes the owner of what is returned.
  for (ElementList* list : {&back_, &front_}) {
    auto found = std::find_if(list->begin(), list->end(),
                              [element](const auto& held) { return held.get() == element; });
    if (found == list->end()) continue;
    std::unique_ptr<BGElement> taken = std::move(*found);
    list->erase(found);
    return taken;
  }
  return nullptr;
}

BGElement* BGScene::FindElementAt(Vec2 point) const {
  for (const ElementList* list : {&front_, &back_}) {
    // Walks against the drawing order, front list first, so that the topmost element under the
    // point wins.
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
      if ((*it)->IsEnabled() && (*it)->Contains(point)) return it->get();
    }
  }
  return nullptr;
}

BGElement* BGScene::PickElement(Vec2 point) const { return FindElementAt(point - camera_); }

void BGScene::ClickElement(Vec2 point) {
  if (BGElement* element = PickElement(point)) element->Touch(point);
}

// The owner returned by RemoveElement is a temporary, so the element is destroyed when this
// statement ends.
bool BGScene::DeleteElementAt(Vec2 point) { return RemoveElement(FindElementAt(point)) != nullptr; }

void BGScene::RestoreElements() {
  for (const ElementList* list : {&front_, &back_}) {
    // Unlike the update, this reaches elements out of view too.
    for (const auto& element : *list) element->Restore();
  }
}

std::unique_ptr<BGScene> BGScene::ExtractPrefab(Vec2 a, Vec2 b) const {
  auto prefab = std::make_unique<BGScene>();
  prefab->max_ = b - a;
  prefab->SetGrid(0, 0, Vec2());
  for (const ElementList* list : {&front_, &back_}) {
    for (const auto& element : *list) {
      // An element that only touches the box is taken as well, and whole.
      if (!element->Overlaps(a, b)) continue;
      // The copy belongs to the prefab, which may outlive this scene.
      std::unique_ptr<BGElement> copy = CloneElement(*element, prefab.get());
      if (!copy) continue;
      copy->SetPos(copy->GetPos() - b);
      // Copying does not carry the home over, so it is set to the shifted position.
      copy->SetHome(copy->GetPos());
      prefab->AddElement(std::move(copy));
    }
  }
  return prefab;
}

std::unique_ptr<BGElement> BGScene::CreateCustomComponent(const std::string& name) {
  // The component belongs to the caller and is not yet in the scene; AddElement puts it there.
  return CustomComponentFactory::Instance().Create(name, this);
}

// ---------------------------------------------------------------------------------------------
// Paths and waypoints

void BGScene::SortPaths() {
  SortById(paths_);
  // After sorting, the last path has the highest id. Without paths the count restarts, and the
  // next automatic id is 1.
  lastPathId_ = paths_.empty() ? 0 : paths_.back()->GetId();
}

BGPath* BGScene::AddPath(const math::Spline2D& spline, int id) {
  if (id == -1) id = ++lastPathId_;
  auto path = std::make_unique<BGPath>(this, id);
  std::vector<Vec2> nodes;
  // Just the node positions are taken, so the new path shares nothing with the spline passed in.
  for (int32_t i = 0; i < spline.GetNodeCount(); ++i) nodes.push_back(spline.GetNode(i)->position);
  path->SetNodes(nodes);
  // Taken before the move. The path stays in its place on the heap while the vector sorts its
  // owners, so the pointer remains valid until the path is deleted.
  BGPath* added = path.get();
  paths_.push_back(std::move(path));
  SortById(paths_);
  return added;
}

BGPath* BGScene::FindPathAt(Vec2 point) {
  // Where curves cross, the path with the lowest id is hit.
  for (const auto& path : paths_) {
    if (path->HitTest(point, kPathHitDistance)) return path.get();
  }
  return nullptr;
}

bool BGScene::DeletePathAt(Vec2 point) {
  BGPath* path = FindPathAt(point);
  if (!path) return false;
  paths_.erase(std::find_if(paths_.begin(), paths_.end(),
                            [path](const auto& held) { return held.get() == path; }));
  // Pointers to this path that were handed out earlier are dangling from here on.
  return true;
}

void BGScene::SortWaypoints() {
  std::stable_sort(waypoints_.begin(), waypoints_.end(),
                   [](const auto& a, const auto& b) { return a->id < b->id; });
}

BGWaypoint* BGScene::AddWaypoint(Vec2 position, int id) {
  if (id < 0) {
    id = kHighestAutoWaypoint;
    for (int candidate = 1; candidate < kHighestAutoWaypoint; ++candidate) {
      // Takes the lowest free number: with 1, 2 and 4 in use the new waypoint gets 3.
      if (!FindWaypoint(candidate, nullptr)) {
        id = candidate;
        break;
      }
    }
  }
  auto waypoint = std::make_unique<BGWaypoint>(BGWaypoint{position, id});
  BGWaypoint* added = waypoint.get();
  waypoints_.push_back(std::move(waypoint));
  SortWaypoints();
  return added;
}

BGWaypoint* BGScene::FindWaypoint(int id, int* index) const {
  for (size_t i = 0; i < waypoints_.size(); ++i) {
    if (waypoints_[i]->id != id) continue;
    if (index) *index = static_cast<int>(i);
    return waypoints_[i].get();
  }
  // When nothing is found the index is the number of waypoints, one past the last, and not a valid
  // position.
  if (index) *index = static_cast<int>(waypoints_.size());
  return nullptr;
}

std::vector<std::unique_ptr<BGWaypoint>>::const_iterator BGScene::WaypointAt(Vec2 point) const {
  // Waypoints lie in scene coordinates, where the editor's pointer already is: taking the camera
  // off once more missed every waypoint of a scrolled scene.
  return std::find_if(waypoints_.begin(), waypoints_.end(),
                      [point](const auto& waypoint) { return waypoint->HitTest(point, Vec2()); });
}

BGWaypoint* BGScene::FindWaypointAt(Vec2 point) const {
  auto found = WaypointAt(point);
  return found == waypoints_.end() ? nullptr : found->get();
}

std::unique_ptr<BGWaypoint> BGScene::TakeWaypointAt(Vec2 point) {
  auto found = WaypointAt(point);
  if (found == waypoints_.end()) return nullptr;
  // The search returns a const iterator, through which the waypoint could not be moved out; this
  // gives the same place as a mutable one.
  auto position = waypoints_.begin() + (found - waypoints_.cbegin());
  std::unique_ptr<BGWaypoint> taken = std::move(*position);
  waypoints_.erase(position);
  return taken;
}

// ---------------------------------------------------------------------------------------------
// Input

namespace {
bool IsOverUI(const input::PointerState& pointer) {
  ui::OverUIHost* panels = ui::OverUIHost::Current();
  // Without a panel host nothing counts as covered, and the editor gets the input.
  return panels && panels->IsOverUI(pointer.position);
}
}  // namespace

void BGScene::DropEditorBrush() {
  if (editor_) editor_->DropBrush();
}

void BGScene::OnMouseDown(const input::ButtonState& button, const input::PointerState& pointer) {
  if (editor_ && !IsOverUI(pointer)) editor_->OnMouseDown(button, pointer);
}

void BGScene::OnMouseClick(const input::ButtonState& button, const input::PointerState& pointer) {
  if (editor_ && !IsOverUI(pointer)) editor_->OnMouseClick(button, pointer);
}

void BGScene::OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) {
  if (editor_ && !IsOverUI(pointer)) editor_->OnMouseUp(button, pointer);
}

void BGScene::OnMouseMove(const Vec2& from, const Vec2& to) {
  // Movement is passed on even over the panels, unlike the buttons.
  if (editor_) editor_->OnMouseMove(from, to);
}

void BGScene::ForwardEditorInput(int step, const input::PointerState& pointer) {
  if (editor_) editor_->OnWheel(step, pointer);
}

void BGScene::OnKeyDown(const input::KeyState& key) {
  BGEditorHost* host = BGEditorHost::Current();
  // The host is asked about the profile only when the editor key itself was pressed.
  if (key.code == kEditorKey && host && host->IsCheatProfile()) {
    if (editor_) {
      editor_.reset();
    } else {
      editor_ = host->OpenEditor(this);
      CustomComponentFactory::Instance().AddBrushes(editor_.get());
    }
  }
  // The key that opens the editor also reaches the new editor; the one that closes it reaches
  // none.
  if (editor_) editor_->OnKeyDown(key);
}

void BGScene::OnKeyRepeat(const input::KeyState& key) {
  if (editor_) editor_->OnKeyRepeat(key);
}

void BGScene::OnChar(int code) {
  if (editor_) editor_->OnChar(code);
}

}  // namespace background
