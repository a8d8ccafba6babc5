/*
 * Runs the in-game background editor on a live BGScene. Hotkeys registered with the editor base
 * create brushes, some with a picker panel that feeds the brush its selection; mouse and key
 * events then reach the current brush, which previews itself in Render and changes the scene on
 * release. Pointer positions are converted between editor space and scene space by a pair of
 * inverse helpers. An element that a brush is still placing already lives in the scene, so
 * deleting and saving treat it specially. At the end, a static host object opens editors for the
 * game.
 */
#include "editor/background/bg_editor_main.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "core/log.h"
#include "core/spline2d.h"
#include "editor/background/bg_element_brushes.h"
#include "editor/editor_brush.h"
#include "editor/editor_panel.h"
#include "editor/spline_brush.h"
#include "editor/vfx_drop_brush.h"
#include "graphics/dd_man.h"
#include "graphics/image.h"
#include "hom/hom_sys_opt.h"
#include "platform/win32/win32_keyboard.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"
#include "vfx/background/bg_element.h"
#include "vfx/background/bg_scene.h"
#include "vfx/background/custom_component_factory.h"
#include "vfx/background/waypoint_symbol.h"

namespace background {

namespace {

// Windows numbers the function keys consecutively, so F1 plus 6 is F7.
constexpr int kBGKeyF7 = VK_F1 + 6;
constexpr int kBGQuarterTurnDegrees = 90;
constexpr size_t kPrefabMinPath = 4;
constexpr uint32_t kPrefabColour = 0xFFFF00FFu;
constexpr uint32_t kTileBoxColour = 0xFFFFFFFFu;
const Vec2 kPrefabCornerHalfSize(0.015f, 0.02f);
constexpr int kTileRotations = 4;
constexpr const char* kAllTilesHelp = "Toggle [CTRL] to replace all tiles";
constexpr const char* kSingleTileHelp = "Toggle [CTRL] to replace single tile";

struct HelpLine {
  const char* text;
  int tabs;
};

// This table is written by hand and is not derived from RegisterBrushes, so a changed hotkey has
// to be changed here too. Brushes added through AddCustomBrush get no line.
constexpr HelpLine kEditorHelpLines[] = {
    {"Editor Help [H]:", 6},
    {"(1) : Edit Decals", 6},
    {"(2) : Edit Background Tiles", 3},
    {"(3) : Edit Particles", 5},
    {"(4) : Edit BG animations", 4},
    {"(5) : \tEdit spline", 6},
    {"(6) : Edit Softbody Objects", 3},
    {"(7) : Edit Drops Objects", 4},
    {"(W) : Edit Waypoint", 5},
    {"(U) : Toggle UI off", 5},
    {"(H) : Toggle Help text off", 3},
    {"(G) : Toggle Snap To Grid on/off", 2},
    {"(D) : Toggle Debug Draw on/off", 2},
    {"(F7) : Store prefab", 5},
    {"(F8) : Load Background", 5},
    {"(F9) : Save", 7},
    {"(F10) : Load", 7},
};

// Puts the given number of tabs after each text, then a line break. The count must not be
// negative, because the cast to size_t would turn it into a huge length.
std::string EditorHelpText() {
  std::string text;
  for (const HelpLine& line : kEditorHelpLines) {
    text += line.text;
    text.append(static_cast<size_t>(line.tabs), '\t');
    text += '\n';
  }
  return text;
}

// The scene point under an editor-space position.
Vec2 ScenePoint(const editor::EditorMain& editor, const Vec2& position) {
  return editor.GetRenderOrigin() + position / editor.GetRenderScale();
}

// The inverse of ScenePoint. With origin 2 and scale 2, the editor position 0.5 is scene point 2 +
// 0.5 / 2 = 2.25, and (2.25 - 2) × 2 gives 0.5 again.
Vec2 BGScreenPoint(const Vec2& point, const Vec2& origin, float scale) { return (point - origin) * scale; }

// Keeps an element out of the scene's hit tests for as long as it lives.
class HiddenFromHits {
 public:
  // The enabled state is read before the element is switched off, so an element that was already
  // disabled stays disabled afterwards. A null element makes the whole guard do nothing.
  explicit HiddenFromHits(BGElement* element) : element_(element), wasEnabled_(element && element->IsEnabled()) {
    if (element_) element_->SetEnabled(false);
  }
  ~HiddenFromHits() {
    if (element_) element_->SetEnabled(wasEnabled_);
  }
  // A copy would write the old state back a second time, at the end of its own life.
  HiddenFromHits(const HiddenFromHits&) = delete;
  HiddenFromHits& operator=(const HiddenFromHits&) = delete;

 private:
  BGElement* element_;
  bool wasEnabled_;
};

// Returns the base pointer type, so that every instantiation has the same signature and can be
// passed to selectionBrush as a plain function pointer.
template <typename Brush>
std::unique_ptr<editor::EditorBrush> MakeBrush(BGEditorMain* editor) {
  return std::make_unique<Brush>(editor);
}

}  // namespace

// ---- the scene as a document ------------------------------------------------------------------

bool BGSceneDocument::Save(const std::string& path) { return editor_->SaveScene(path); }

// Loading fills the existing scene object instead of making a new one, so the scene pointers kept
// by the editor and its brushes stay valid.
bool BGSceneDocument::Load(const std::string& path) { return editor_->GetScene()->LoadContents(path); }

bool BGSceneDocument::Clear() {
  editor_->GetScene()->ClearContents();
  return true;
}

// ---- the editor ---------------------------------------------------------------------------------

BGEditorMain::BGEditorMain(BGScene* scene) : EditorMain(nullptr), scene_(scene), document_(this) {
  // The base class is constructed before the document member, so the document is handed over here,
  // once it exists.
  SetEdited(&document_);
  current_ = this;
  SetAutosaveName(kAutosaveName);
  SetHelpText(EditorHelpText());
  RegisterBrushes();
}

BGEditorMain::~BGEditorMain() {
  // The brushes and the panel go while the editor is whole; the panel puts the UI switch back as
  // it found it, so the switch is turned on after it.
  SetBrush(nullptr);
  ClosePanel();
  ui::UIManager::Instance().SetUIActive(true);
  current_ = nullptr;
}

// Registration only stores the creators; a brush and its panel are made when a creator runs. The
// creators capture this, so they must not outlive the editor.
void BGEditorMain::RegisterBrushes() {
  RegisterBrush("Spline", '5',
                [](editor::EditorMain* editor) { return std::make_unique<editor::SplineBrush>(editor); });
  RegisterBrush("Waypoint", 'W', [this](editor::EditorMain*) { return MakeBrush<WayPointBrush>(this); });
  RegisterBrush("Prefab", kBGKeyF7, [this](editor::EditorMain*) { return MakeBrush<PrefabSaveBrush>(this); });
  RegisterBrush("Decal", '1', [this](editor::EditorMain*) {
    auto brush = std::make_unique<DecalBrush>(this);
    // The panel gets the raw brush pointer while the brush is still owned here. Moving the
    // unique_ptr out below leaves the brush at the same address, so that pointer remains good.
    OpenSpritePanel(brush.get(), "Decals")->LoadFromScript("decals/sprites2.lua", true);
    return std::unique_ptr<editor::EditorBrush>(std::move(brush));
  });
  RegisterBrush("Background", '2', [this](editor::EditorMain*) {
    auto brush = std::make_unique<BackgroundBrush>(this);
    editor::SpriteSetPanel* panel = OpenSpritePanel(brush.get(), "Backgrounds");
    panel->AddFiles("backgrounds/*.tga", true);
    for (const char* pattern : {"backgrounds/*.jpg", "backgrounds/*.png", "ui_img/*.jpg", "img/*.jpg"}) {
      panel->AddFiles(pattern, false);
    }
    panel->Show(1);
    return std::unique_ptr<editor::EditorBrush>(std::move(brush));
  });
  // Builds a creator for brushes that pick from a file list. The inner lambda copies its captures
  // because it runs long after this call has returned; title and pattern are bare pointers, so
  // pass string literals or other text that lives as long.
  const auto selectionBrush = [this](auto makeBrush, const char* title, const char* pattern,
                                     editor::SelectionPanel::FileNames names) {
    return [this, makeBrush, title, pattern, names](editor::EditorMain*) {
      std::unique_ptr<editor::EditorBrush> brush = makeBrush(this);
      OpenSelectionPanel(brush.get(), title)->AddFiles(pattern, names);
      return brush;
    };
  };
  using FileNames = editor::SelectionPanel::FileNames;
  RegisterBrush("Part2D", '3', selectionBrush(&MakeBrush<PartBrush>, "Particles", "effects/*.p2d", FileNames::kPaths));
  RegisterBrush("Biped", '4', selectionBrush(&MakeBrush<BipedBrush>, "Bipeds", "bganim/*.sbp", FileNames::kTitles));
  RegisterBrush("Softbody", '6',
                selectionBrush(&MakeBrush<SoftbodyBrush>, "Softbody", "effects/*.sbd", FileNames::kPaths));
  RegisterBrush("Drops", '7', [this](editor::EditorMain*) {
    return std::unique_ptr<editor::EditorBrush>(editor::CreateVFXDropBrush(this).release());
  });
}

void BGEditorMain::OnKeyDown(int key) {
  // The base handles the key first, so the brush fetched below is the one in place after that.
  EditorMain::OnKeyDown(key);
  if (key != VK_LEFT && key != VK_RIGHT) return;
  editor::EditorBrush* brush = GetBrush();
  // Left turns by -90 degrees and right by +90.
  if (brush) brush->RotateBy(key == VK_LEFT ? -kBGQuarterTurnDegrees : kBGQuarterTurnDegrees);
}

void BGEditorMain::AddSpline(const math::SplineCache2D& spline) { scene_->AddPath(spline, -1); }

// Tries elements, then waypoints, then paths, and stops at the first hit, so one click removes
// from one of these groups at most. The result is false when nothing lay under the pointer.
bool BGEditorMain::OnRightClick(const Vec2& position) {
  const Vec2 point = ScenePoint(*this, position);
  {
    // The element a brush is placing lies under the pointer; deleting it would leave the brush
    // holding a deleted element.
    HiddenFromHits held(GetHeldElement());
    if (scene_->DeleteElementAt(point)) return true;
  }
  if (scene_->TakeWaypointAt(point)) return true;
  return scene_->DeletePathAt(point);
}

// This and the following overloads unpack the host's input structures into the plain values that
// the editor base works with.
void BGEditorMain::OnMouseDown(const input::ButtonState& button, const input::PointerState& pointer) {
  EditorMain::OnMouseDown(button.button, pointer.position);
}

void BGEditorMain::OnMouseClick(const input::ButtonState& button, const input::PointerState& pointer) {
  EditorMain::OnMouseClick(button.button, pointer.position);
}

void BGEditorMain::OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) {
  EditorMain::OnMouseUp(button.button, pointer.position);
}

void BGEditorMain::OnWheel(int step, const input::PointerState& pointer) { OnMouseWheel(step, pointer.position); }

// Goes through the int overload above, so the arrow keys turn the brush for host input as well.
void BGEditorMain::OnKeyDown(const input::KeyState& key) { OnKeyDown(key.code); }

void BGEditorMain::OnKeyRepeat(const input::KeyState& key) { OnKeyRepeat(key.code); }

// Ignored while SaveScene is writing: the brush then still points to an element that has been
// taken out of the scene and is about to be put back.
void BGEditorMain::DropBrush() {
  if (!savingScene_) SetBrush(nullptr);
}

void BGEditorMain::AddCustomBrush(const std::string& name, int key, background::BrushCreator creator) {
  if (!creator) return;
  // The creator is copied into the lambda, and the pointer it releases is wrapped again at once,
  // so ownership passes straight to the caller.
  RegisterBrush(name, key, [this, creator](editor::EditorMain*) {
    return std::unique_ptr<editor::EditorBrush>(creator(this).release());
  });
}

BGElement* BGEditorMain::GetHeldElement() const {
  // The cast gives null both for no brush at all and for a brush that is not a BGBrush, so callers
  // need only the one null check.
  const auto* brush = dynamic_cast<const BGBrush*>(GetBrush());
  return brush ? brush->GetHeldElement() : nullptr;
}

// Writes the scene without the element that is still being placed. That element is owned by the
// local pointer during the save and returns to the scene whether or not the save succeeded, so the
// brush's pointer to it stays valid.
bool BGEditorMain::SaveScene(const std::string& path) {
  BGElement* held = GetHeldElement();
  std::unique_ptr<BGElement> taken = held ? scene_->RemoveElement(held) : nullptr;
  savingScene_ = true;
  const bool saved = scene_->Save(path);
  savingScene_ = false;
  if (taken) scene_->AddElement(std::move(taken));
  return saved;
}

// ---- waypoint brush ---------------------------------------------------------------------------

void WayPointBrush::Render(const Vec2& origin, float scale) {
  DrawWaypointSymbol(BGScreenPoint(GetMousePosition(), origin, scale), -1);
}

void WayPointBrush::OnRelease() { scene_->AddWaypoint(GetMousePosition(), -1); }

// Uses the brush's own scene position, as OnRelease does, and reports true even when no waypoint
// was there.
bool WayPointBrush::OnRightClick(const Vec2& /*position*/) {
  scene_->TakeWaypointAt(GetMousePosition());
  return true;
}

// ---- prefab brush -----------------------------------------------------------------------------

void PrefabSaveBrush::Render(const Vec2& origin, float scale) {
  dd::DDMan& shapes = dd::DDMan::Instance();
  if (!firstFixed_) {
    first_ = GetMousePosition();
    shapes.AddBox2D(BGScreenPoint(first_ - kPrefabCornerHalfSize, origin, scale),
                    BGScreenPoint(first_ + kPrefabCornerHalfSize, origin, scale), kPrefabColour, false);
    return;
  }
  second_ = GetMousePosition();
  shapes.AddBox2D(BGScreenPoint(first_, origin, scale), BGScreenPoint(second_, origin, scale), kPrefabColour, false);
}

// Works in two steps: the first release fixes one corner, the second takes the opposite corner and
// asks for a path.
void PrefabSaveBrush::OnRelease() {
  if (!firstFixed_) {
    first_ = GetMousePosition();
    firstFixed_ = true;
    return;
  }
  second_ = GetMousePosition();
  const std::string path = GetEditor()->ShowSaveDialog(kDialogTitle, "", "lua");
  // An empty or very short path ends the attempt but keeps the brush and its first corner, so the
  // next release picks a new second corner and asks again.
  if (path.size() < kPrefabMinPath) return;
  std::unique_ptr<BGScene> prefab = scene_->ExtractPrefab(first_, second_);
  // A prefab that was not written keeps the brush, so that the developer can try another path.
  if (!prefab->Save(path)) {
    LOG_ERROR("Could not save the prefab " << path);
    return;
  }
  SetFinished();
}

// ---- tile brush -------------------------------------------------------------------------------

BackgroundBrush::BackgroundBrush(BGEditorMain* editor) : BGBrush(editor), scene_(editor->GetScene()) {
  image_.LoadImage("");
  SetHelpText(kAllTilesHelp);
}

void BackgroundBrush::LoadImage(const std::string& name) {
  SetName(name);
  image_.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  // The chosen turn is applied after every load, so the preview of a newly picked picture matches
  // the rotation that SetTile will receive.
  image_.SetQuadKind(rotationStep_);
}

// Tile (0, 0) stands for the whole grid: without it the brush works on the scene's single
// background picture instead of on tiles.
bool BackgroundBrush::HasTileGrid() const { return scene_->GetTile(0, 0) != nullptr; }

// Divides the scene position by the tile size and drops the fraction: 0.6 with tiles 0.25 wide
// gives 2.4, so column 2. A tile size of zero gives index 0 instead of a division by zero.
void BackgroundBrush::TileUnderPointer(int* column, int* row) const {
  const Vec2 pointer = GetMousePosition();
  const Vec2 tile = scene_->GetTileSize();
  *column = tile.x > 0.0f ? static_cast<int>(std::trunc(pointer.x / tile.x)) : 0;
  *row = tile.y > 0.0f ? static_cast<int>(std::trunc(pointer.y / tile.y)) : 0;
}

void BackgroundBrush::OnCtrlKey() {
  allTiles_ = !allTiles_;
  // The text names what the next press will switch to, not the current mode, so it reads "single
  // tile" while all tiles are being replaced.
  SetHelpText(allTiles_ ? kSingleTileHelp : kAllTilesHelp);
}

// Without tiles, picking a picture changes the scene at once; with a grid it only loads the brush,
// and the tiles change on release.
void BackgroundBrush::SetSelection(const std::string& name) {
  if (!HasTileGrid()) {
    scene_->SetGrid(0, 0, scene_->GetTileSize());
    scene_->SetBackgroundImage(name);
  }
  LoadImage(name);
}

void BackgroundBrush::MoveX(int step) {
  // Adding 3 modulo 4 is one step back without ever going negative: from step 0 a negative move
  // gives 3, and from 3 a positive one gives 0. The size of the move is ignored.
  rotationStep_ = (rotationStep_ + (step < 0 ? kTileRotations - 1 : 1)) % kTileRotations;
  image_.SetQuadKind(rotationStep_);
}

void BackgroundBrush::Render(const Vec2& origin, float scale) {
  int column = 0;
  int row = 0;
  TileUnderPointer(&column, &row);
  const Vec2 tile = scene_->GetTileSize();
  // Snaps the preview to the tile's corner: column 2 with tiles 0.25 wide starts at 0.5, wherever
  // in the tile the pointer is.
  const Vec2 corner(static_cast<float>(column) * tile.x, static_cast<float>(row) * tile.y);
  const Vec2 position = BGScreenPoint(corner, origin, scale);
  const Vec2 size = image_.GetPixelSize() * scale;
  image_.SetPosition(position);
  image_.SetSize(size);
  image_.Render();
  dd::DDMan::Instance().AddBox2D(position, position + size, kTileBoxColour, false);
}

void BackgroundBrush::OnRelease() {
  if (!HasTileGrid()) {
    scene_->SetBackgroundImage(GetName());
    return;
  }
  // Every tile gets the same picture and rotation, and the pointer position plays no part.
  if (allTiles_) {
    for (int row = 0; row < scene_->GetGridHeight(); ++row) {
      for (int column = 0; column < scene_->GetGridWidth(); ++column) {
        scene_->SetTile(column, row, GetName(), rotationStep_);
      }
    }
    return;
  }
  int column = 0;
  int row = 0;
  TileUnderPointer(&column, &row);
  scene_->SetTile(column, row, GetName(), rotationStep_);
}

// Affects only the tile under the pointer, even while the brush is set to replace all tiles.
bool BackgroundBrush::OnRightClick(const Vec2& /*position*/) {
  if (!HasTileGrid()) {
    scene_->SetBackgroundImage("");
    return true;
  }
  int column = 0;
  int row = 0;
  TileUnderPointer(&column, &row);
  scene_->SetTile(column, row, "", 0);
  return false;
}

}  // namespace background

namespace editor {

namespace {

// Install receives only the address, so the host has static storage and outlives every editor it
// opens.
BGEditorHostImpl g_backgroundEditorHost;

}  // namespace

bool BGEditorHostImpl::IsCheatProfile() {
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  // Without an options object the answer is no.
  return options && options->IsDeveloperMode();
}

std::unique_ptr<background::BGEditor> BGEditorHostImpl::OpenEditor(background::BGScene* scene) {
  if (!scene) return nullptr;
  auto editor = std::make_unique<background::BGEditorMain>(scene);
  // The constructor has already registered the built-in brushes; the custom ones join them before
  // the editor opens.
  background::CustomComponentFactory::Instance().AddBrushes(editor.get());
  editor->Open();
  return editor;
}

void InstallBGEditorHost() { background::BGEditorHost::Install(&g_backgroundEditorHost); }

void UninstallBGEditorHost() {
  // Clears the host only if it is still this one, so a host installed by someone else in the
  // meantime stays in place.
  if (background::BGEditorHost::Current() == &g_backgroundEditorHost) background::BGEditorHost::Install(nullptr);
}

}  // namespace editor
