/*
 * Checks that registering the effect kinds makes the widget factory build the biped, particle and
 * banner classes, both through direct calls and from a panel file. The fixture clears the three
 * creators first, so each test starts with a factory that lacks them and has to register them
 * itself.
 */
#include "vfx/vfx_widget_kinds.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "vfx/ui_bannerwidget.h"
#include "vfx/ui_bipedwidget.h"
#include "vfx/ui_particle_widget.h"

namespace {

using ui::UIManager;
using ui::UIWidget;

constexpr int kEffectKinds[] = {UIWidget::kKindBiped, UIWidget::kKindPart2D, UIWidget::kKindBanner};

// The effect kinds registered for the test, with the creators from before put back afterwards.
class EffectWidgetKindsTest : public WidgetTest {
 protected:
  EffectWidgetKindsTest() {
    // A null creator counts as unregistered. Without this, creators left by earlier code could
    // satisfy the tests.
    for (int kind : kEffectKinds) kinds_.Register(kind, nullptr);
  }

  UIManager& manager_ = UIManager::Instance();
  ScopedWidgetKinds kinds_;
};

TEST_F(EffectWidgetKindsTest, TheFactoryBuildsTheBipedParticleAndBannerKindsOnceRegistered) {
  // An unregistered type yields a plain widget, not null, which proves that the casts below
  // succeed through the registration.
  EXPECT_EQ(manager_.CreateWidget(nullptr, "biped")->GetType(), UIWidget::kKindWidget);
  vfx::RegisterWidgetKinds();

  // Declared before the three widgets, so it is destroyed after them and their parent pointer
  // stays valid.
  UIWidget parent(nullptr, "parent");
  // Type names match whatever their case: "biped" above and "Biped" here, "part2d" here and
  // "Part2D" in the panel file.
  std::unique_ptr<UIWidget> biped = manager_.CreateWidget(&parent, "Biped");
  std::unique_ptr<UIWidget> part2d = manager_.CreateWidget(&parent, "part2d");
  std::unique_ptr<UIWidget> banner = manager_.CreateWidget(&parent, "BANNER");
  EXPECT_NE(dynamic_cast<ui::UIBipedWidget*>(biped.get()), nullptr);
  EXPECT_NE(dynamic_cast<ui::UIPart2DWidget*>(part2d.get()), nullptr);
  EXPECT_NE(dynamic_cast<ui::UIBannerWidget*>(banner.get()), nullptr);
  for (const UIWidget* widget : {biped.get(), part2d.get(), banner.get()}) {
    EXPECT_EQ(widget->GetParent(), &parent);
    EXPECT_EQ(widget->GetName(), "");
  }
}

TEST_F(EffectWidgetKindsTest, APanelFileLoadsEachEffectKind) {
  vfx::RegisterWidgetKinds();
  dir_.Write("ui/effects.ui",
             "Panel = { Name = 'effects', Children = {\n"
             "  { Name = 'figure', Type = 'Biped', BipedScale = 2, CenterBiped = 1 },\n"
             "  { Name = 'sparks', Type = 'Part2D', ForceOnTop = true },\n"
             "  { Name = 'slides', Type = 'Banner', Images = { 'a.png', 'b.png' } },\n"
             "} }");
  // The type-specific keys are read back through each class's own getters, so a widget of the
  // right class that ignored its keys would still fail.
  UIWidget* panel = manager_.LoadPanel("ui/effects.ui");
  ASSERT_NE(panel, nullptr);

  auto* figure = dynamic_cast<ui::UIBipedWidget*>(panel->FindWidget("figure"));
  ASSERT_NE(figure, nullptr);
  EXPECT_FLOAT_EQ(figure->GetBipedScale(), 2.0f);
  EXPECT_TRUE(figure->GetCenterBiped());
  auto* sparks = dynamic_cast<ui::UIPart2DWidget*>(panel->FindWidget("sparks"));
  ASSERT_NE(sparks, nullptr);
  EXPECT_TRUE(sparks->IsForceOnTop());
  auto* slides = dynamic_cast<ui::UIBannerWidget*>(panel->FindWidget("slides"));
  ASSERT_NE(slides, nullptr);
  EXPECT_EQ(slides->GetEntries().size(), 2u);
}

}  // namespace
