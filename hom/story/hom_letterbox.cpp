#include "hom/story/hom_letterbox.h"

#include "hom/story/hom_story.h"
#include "ui/ui_mover.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kTopBar = "panel_top";
constexpr const char* kBottomBar = "panel_bottom";
// A bar's way in and out: one screen height up for the top bar, down for the bottom one.
const Vec2 kTopAway(0.0f, -1.0f);
const Vec2 kBottomAway(0.0f, 1.0f);

// The bar's movers give way to one slide. Positions are relative to the bar's parent, as the
// movers place it.
void Slide(ui::UIWidget* bar, Vec2 from, Vec2 to) {
  bar->ClearMovers();
  ui::UIMove::Create({from, to}, bar, 0.0f, HOMLetterboxPanels::kSlideSeconds);
}

void SlideIn(ui::UIWidget* panel, const char* name, Vec2 away) {
  ui::UIWidget* bar = panel->FindWidget(name);
  if (!bar) return;
  const Vec2 home = bar->GetLoadedPos(false, false);
  Slide(bar, home + away, home);
}

void SlideOut(ui::UIWidget* panel, const char* name, Vec2 away) {
  ui::UIWidget* bar = panel->FindWidget(name);
  if (!bar) return;
  Slide(bar, bar->GetPos(), bar->GetLoadedPos(false, false) + away);
}

}  // namespace

HOMLetterboxPanels& HOMLetterboxPanels::Instance() {
  static HOMLetterboxPanels panels;
  return panels;
}

void HOMLetterboxPanels::HookStoryStart() {
  HOMStory::Instance().OnStoryStarted().SetListener(
      this,
      [](HOMStoryPlayer* player, void* listener, void*) {
        static_cast<HOMLetterboxPanels*>(listener)->OnStoryStarted(player, HOMStory::Instance().GetPanel());
      },
      nullptr);
}

void HOMLetterboxPanels::HookStoryStop() {
  HOMStory::Instance().OnStoryStopped().SetListener(
      this,
      [](HOMStoryPlayer* player, void* listener, void*) {
        static_cast<HOMLetterboxPanels*>(listener)->OnStoryStopped(player, HOMStory::Instance().GetPanel());
      },
      nullptr);
}

void HOMLetterboxPanels::OnStoryStarted(HOMStoryPlayer* /*player*/, ui::UIWidget* panel) {
  if (!panel) return;
  panel->ClearMovers();
  SlideIn(panel, kTopBar, kTopAway);
  SlideIn(panel, kBottomBar, kBottomAway);
}

void HOMLetterboxPanels::OnStoryStopped(HOMStoryPlayer* /*player*/, ui::UIWidget* panel) {
  if (!panel) return;
  panel->SetVisible(true);
  panel->ClearMovers();
  SlideOut(panel, kTopBar, kTopAway);
  SlideOut(panel, kBottomBar, kBottomAway);
  // The panel holds still while the bars leave, then hides.
  ui::UIMove::Create({Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f)}, panel, 0.0f, kHideSeconds);
  ui::UIHide::Create(panel);
}
