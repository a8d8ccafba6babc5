#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/layout/hom_layout_brushes.h"
#include "editor/layout/hom_layout_editor.h"
#include "graphics/dd_man.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "platform/win32/win32_keyboard.h"
#include "tests/editor/editor_test_fixture.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/run_state.h"
#include "ui/ui_manager.h"

// A room that notes the loads and unloads asked of it ("load <name>", "unload") and loads only
// the names it is told to.
class NotingRoom : public hom::HOMRoom {
 public:
  bool Load(const std::string& name) override {
    journal.push_back("load " + name);
    return name != refusedName;
  }
  void Unload() override { journal.push_back("unload"); }

  std::vector<std::string> journal;
  std::string refusedName;
};

// The layout of the editor tests over a room: five waypoints, two links, one path and two
// overlapping volumes, read from a file the fixture writes.
//   1 (type 0, layer 2) at (0.1, 0.1), 2 (type 1, layer 3) at (0.3, 0.1), 3 (type 1, layer 4,
//   bottom-centre, turned 350 degrees) at (0.5, 0.1), 4 (type 2) at (0.3, 0.5), 5 (type 2) at
//   (0.7, 0.5); links 1–2 and 2→3 (one-way); the path 4–5; volume A (type 0) from (0.1, 0.6)
//   to (0.4, 0.9), volume B (type 1) from (0.2, 0.7) to (0.6, 0.95).
// The editor is open on it, the game UI on before, no modifier held.
class LayoutEditorTest : public EditorTest {
 protected:
  static constexpr const char* kLayoutFile = R"(
Waypoints = {
  { UID = 1, Pos = { 0.1, 0.1 }, Type = 0, Layer = 2 },
  { UID = 2, Pos = { 0.3, 0.1 }, Type = 1, Layer = 3 },
  { UID = 3, Pos = { 0.5, 0.1 }, Type = 1, Layer = 4, Alignment = 1, Rot = 350 },
  { UID = 4, Pos = { 0.3, 0.5 }, Type = 2 },
  { UID = 5, Pos = { 0.7, 0.5 }, Type = 2 } }
Links = { { LinkFrom = 1, LinkTo = 2 }, { LinkFrom = 2, LinkTo = 3, OneWay = true } }
Paths = { { PathPoints = { 4, 5 } } }
Volumes = {
  { From = { 0.1, 0.6 }, To = { 0.4, 0.9 }, Type = 0 },
  { From = { 0.2, 0.7 }, To = { 0.6, 0.95 }, Type = 1 } })";

  static constexpr int kLeft = 0;
  static constexpr int kRight = 1;

  LayoutEditorTest() {
    ui::ResetUIState();
    ui::UIManager::Instance().SetUIActive(true);
    dir_.Write("layouts/study.lua", kLayoutFile);
    EXPECT_TRUE(layout_.Load("layouts/study.lua"));
    editor_ = OpenEditor(&layout_);
  }
  ~LayoutEditorTest() override {
    editor_.reset();
    layout_.Clear();
    ui::UIManager::Instance().RemoveAllPanels();
    ui::ResetUIState();
    dd::DDMan::Instance().Clear();
  }

  std::unique_ptr<hom::HOMLayoutEditor> OpenEditor(hom::HOMLayout* layout) {
    auto editor = std::make_unique<hom::HOMLayoutEditor>(layout);
    editor->Open();
    editor->ResetRepeatTimer();
    UseDialogs(*editor);
    return editor;
  }

  hom::HOMLayoutWaypoint* Waypoint(int uid) const { return layout_.FindWaypoint(uid); }
  size_t WaypointCount() const { return layout_.GetWaypoints().size(); }
  hom::HOMLayoutWaypoint* LastWaypoint() const { return layout_.GetWaypoints().back(); }

  // The editor's pointer and the mouse manager's.
  void Point(const Vec2& at) {
    editor_->OnMouseMove(at, at);
    input::MouseManager::Instance().MouseMove(0, at);
  }
  // The pointer moved and a frame run, as the host does.
  void MoveTo(const Vec2& at) {
    Point(at);
    editor_->Update(0.02f);
  }
  void Release(const Vec2& at) {
    MoveTo(at);
    editor_->OnMouseClick(kLeft, at);
    editor_->OnMouseUp(kLeft, at);
  }
  void RightClick(const Vec2& at) {
    Point(at);
    editor_->OnMouseUp(kRight, at);
  }
  // The debug texts printed since the last call.
  std::vector<std::string> TakePrints() {
    const std::vector<FontManager::PrintEntry>& prints = FontManager::Instance().GetPrints();
    std::vector<std::string> texts;
    for (size_t i = std::min(printsSeen_, prints.size()); i < prints.size(); ++i) texts.push_back(prints[i].text);
    printsSeen_ = prints.size();
    return texts;
  }
  // A key pressed with the modifiers held (SDL's modifier state).
  void Key(int key, SDL_Keymod modifiers = KMOD_NONE) {
    SDL_SetModState(modifiers);
    editor_->OnKeyDown(key);
    SDL_SetModState(KMOD_NONE);
  }
  template <typename Brush>
  Brush* Current() const {
    return dynamic_cast<Brush*>(editor_->GetBrush());
  }
  // The space key drops the brush.
  void DropBrush() { Key(VK_SPACE); }

  NotingRoom room_;
  hom::HOMLayout layout_{&room_, hom::OwnsRoom::kNo};
  std::unique_ptr<hom::HOMLayoutEditor> editor_;
  size_t printsSeen_ = 0;
};
