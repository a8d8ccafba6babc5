// libFuzzer target: any text as a panel file (".ui", its "Panel" table), loaded by the UI
// manager into widgets of every registered kind (the effect kinds too), then laid out, updated,
// drawn, pointed at and clicked widget by widget, and cloned. Console lines the widgets send are
// swallowed, never run. Inputs that do not run briefly as Lua are passed over.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "tests/support/recording_graphics.h"
#include "ui/dev/console.h"
#include "ui/text/ui_localization.h"
#include "ui/ui_manager.h"
#include "ui/ui_skin.h"
#include "ui/ui_widget.h"
#include "vfx/background/bg_scene_cache.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/vfx_widget_kinds.h"

namespace {

bool SwallowLine(const std::string&, void*) { return true; }

void CollectTree(ui::UIWidget* widget, std::vector<ui::UIWidget*>* out) {
  out->push_back(widget);
  for (ui::UIWidget* child : *widget) CollectTree(child, out);
}

// Points at and clicks the widgets one by one, from a list taken first: a click may hide or
// rebuild parts of the tree, so each one is looked up again by name.
void ClickEach(ui::UIWidget* panel) {
  std::vector<ui::UIWidget*> widgets;
  CollectTree(panel, &widgets);
  std::vector<std::string> names;
  for (const ui::UIWidget* widget : widgets) names.push_back(widget->GetName());
  ui::UIManager& manager = ui::UIManager::Instance();
  for (const std::string& name : names) {
    ui::UIWidget* widget = manager.FindWidget(name);
    if (!widget) continue;
    const Vec2 centre = widget->GetAbsolutePos() + widget->GetSize() * 0.5f;
    widget->OnMouseMove(centre - Vec2(0.01f, 0.01f), centre);
    widget->OnButtonDown(centre, 0);
    widget->OnButtonUp(centre, 0);
    widget->OnWheel(1, centre);
  }
}

// Everything that holds sprites goes before the sprite set is reset for the next input.
void Reset() {
  part2d::Part2DCache::Instance().Clear();
  background::BGSceneCache::Instance().Clear();
  ui::UISkinData::Clear();
  ui::UIWidget::ResetCounters();
  ui::UILocalization::Instance().Clear();
  ui::UIManager::Instance().Reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("panel_fuzz");
  vfx::RegisterWidgetKinds();
  static const int owner = 0;
  console::Console::Instance().AddCommandHandler(&owner, &SwallowLine, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  Reset();
  RecordingGraphics& graphics = fuzz::EnterDataStage("panel_fuzz");
  if (!fuzz::RunsBriefly(bytes, size)) return 0;
  fuzz::PutFile("ui/fuzz.ui", bytes, size);
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIWidget* panel = manager.LoadPanel("ui/fuzz.ui");
  if (panel) {
    manager.AlignPanels(nullptr, ui::PanelFilter::kAll);
    for (int frame = 0; frame < 3; ++frame) {
      manager.Update(1.0f / 30.0f);
      manager.Render();
      graphics.Clear();
    }
    ClickEach(panel);
    manager.Update(1.0f / 30.0f);
    std::unique_ptr<ui::UIWidget> copy = panel->CloneTree();
    if (copy) {
      copy->Update(1.0f / 30.0f);
      copy->Render(true);
    }
    graphics.Clear();
  }
  Reset();
  return 0;
}
