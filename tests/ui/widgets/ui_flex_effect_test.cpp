/*
 * Checks how a flex effect's two optional hooks join the widget's own update and draw. Without
 * hooks the base widget's results come back; with them, the hook's result is returned. Both hooks
 * return false, so a false result where the plain widget gives true shows whose answer it is.
 */
#include "ui/widgets/ui_flex_effect.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"

namespace {

using ui::UIFlexEffect;
using ui::UIWidget;

class FlexEffectTest : public WidgetTest {
 protected:
  FlexEffectTest() { graphics_.AddImage("ui/glow.png", 32, 32); }
};

TEST_F(FlexEffectTest, WithoutHooksItDrawsLikeAPlainWidget) {
  UIFlexEffect effect;
  ASSERT_TRUE(LoadInto(effect, "{ Name = 'glow', Size = { 0.1, 0.1 }, MouseOff = 'ui/glow.png' }"));
  EXPECT_EQ(effect.GetType(), UIWidget::kKindFlexEffect);
  EXPECT_TRUE(effect.Update(0.1f));
  EXPECT_TRUE(effect.Render(false));
  EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"ui/glow.png"});
  effect.SetVisible(false);
  EXPECT_FALSE(effect.Render(false));
}

TEST_F(FlexEffectTest, HooksRunAfterTheWidgetAndAnswerForIt) {
  UIFlexEffect effect;
  ASSERT_TRUE(LoadInto(effect, "{ Name = 'glow', Size = { 0.1, 0.1 }, MouseOff = 'ui/glow.png' }"));
  std::vector<float> updates;
  std::vector<bool> renders;
  effect.SetUpdateHook([&](float dt) {
    updates.push_back(dt);
    return false;
  });
  effect.SetRenderHook([&](bool force) {
    // The widget base has drawn its image already.
    EXPECT_EQ(graphics_.Draws().size(), 1u);
    renders.push_back(force);
    return false;
  });
  // Hiding stops an unforced render and its hook, but not the update hook.
  effect.SetVisible(false);
  EXPECT_FALSE(effect.Update(0.25f));
  EXPECT_EQ(updates, std::vector<float>{0.25f});

  EXPECT_FALSE(effect.Render(false));
  EXPECT_TRUE(renders.empty());
  // The render hook counts draws, so the list is emptied to leave just the forced render's image.
  graphics_.Clear();
  EXPECT_FALSE(effect.Render(true));
  EXPECT_EQ(renders, std::vector<bool>{true});

  effect.SetVisible(true);
  // Being dragged suppresses an unforced render just as hiding does, so the count stays at 1.
  ui::UIManager::Instance().SetDraggedWidget(&effect);
  EXPECT_FALSE(effect.Render(false));
  EXPECT_EQ(renders.size(), 1u);
}

}  // namespace
