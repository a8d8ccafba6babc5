#pragma once

#include <memory>
#include <string>

#include "cutscene/vfx_entry_editor.h"
#include "editor/particles/part_editor.h"
#include "graphics/dd_man.h"
#include "hom/rooms/hom_particle_editor.h"
#include "tests/editor/editor_test_fixture.h"
#include "ui/input/keyboard_manager.h"
#include "ui/ui_manager.h"
#include "vfx/particles/particle_emitter.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

// A particle editor opened as its hosts open it, on the editor tests' 1000 × 500 screen, with
// the dialogs of the fixture, the images "spark.png" and "effects/default_part.png", and the
// debug-draw queue, the prints, the held keys, the rooms' editor slot and the entry editor makers
// empty before and after.
class PartEditorTest : public EditorTest {
 protected:
  static constexpr const char* kTwoGroupsFile = "two_groups.p2d";
  static constexpr const char* kNoGroupsFile = "no_groups.p2d";

  PartEditorTest() {
    graphics_.AddImage("spark.png", 32, 32);
    graphics_.AddImage("effects/default_part.png", 16, 16);
    dir_.Write(kTwoGroupsFile,
               "Part2D = { { Image = 'spark.png', MaxC = 50, Lifespan = { 1, 2 } }, "
               "{ Image = 'spark.png', MaxC = 20, GenRate = 0.03, Offset = { 0.1, 0 } } }");
    dir_.Write(kNoGroupsFile, "Part2D = { }");
    dd::DDMan::Instance().Clear();
  }
  ~PartEditorTest() override {
    for (int key : {38, 40}) input::KeyboardManager::Instance().KeyUp(key);
    dd::DDMan::Instance().Clear();
    ui::UIManager::Instance().RemoveAllPanels();
    // What a test installed, even one that stopped half-way.
    hom::HOMParticleEditorSlot::Install(nullptr);
    cutscene::VFXEntryEditorMakers::Reset();
  }

  std::unique_ptr<part2d::PartEditor> OpenEditor(part2d::Part2DSystem* host = nullptr) {
    auto editor = std::make_unique<part2d::PartEditor>(host);
    editor->Open();
    UseDialogs(*editor);
    return editor;
  }

  // A group of "spark.png" at the offset with the birth box's half size, made current.
  static part2d::Part2DGroup* AddCurrentGroup(part2d::PartEditor& editor, Vec2 offset = Vec2(),
                                             Vec2 fuzzyBirth = Vec2()) {
    part2d::Part2DGroup* group = editor.GetSystem()->AddGroup();
    group->SetImage("spark.png");
    group->Settings().offset = offset;
    group->Settings().fuzzyBirth = fuzzyBirth;
    editor.SetCurrentGroup(group);
    return group;
  }

  // The pointer moves to the point.
  static void PointAt(part2d::PartEditor& editor, const Vec2& point) {
    editor.OnMouseMove(editor.GetMousePosition(), point);
  }

  // n pixels across and down on the fixture's screen.
  static Vec2 Pixels(float x, float y) { return Vec2(x / kScreenWidth, y / kScreenHeight); }
};
