// The effect library's holder of a widget outside its tree (the particle mover's emitter) driven
// after the widget, or the widget's parent, died: nothing may read freed memory and the holder
// forgets the widget.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "tests/support/widget_fixture.h"
#include "tests/support/widget_holder_table.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "vfx/run_state.h"
#include "vfx/ui_part_mover.h"

namespace {

using ui::UIWidget;

class EffectHolderTest;

// One kind of holder: hold gives it a widget (under a parent that is not the holder's own
// widget) and answers it; drive updates and draws; remembers answers whether it still hands out
// the dead widget.
struct Holder {
  const char* id;  // the test's name
  const char* name;
  UIWidget* (*hold)(EffectHolderTest& test);
  void (*drive)(EffectHolderTest& test);
  bool (*remembers)(EffectHolderTest& test, const UIWidget* dead);
};

// A panel "outer" in the UI manager holding "parent", which holds "held" with an image; a
// particle file of resting particles that live 1 s; the libraries up to this one put back
// afterwards.
class EffectHolderTest : public WidgetTest, public ::testing::WithParamInterface<std::tuple<Holder, WidgetDeath>> {
 public:
  EffectHolderTest() {
    vfx::ResetVfxState();
    graphics_.AddImage("spark.png", 8, 8);
    graphics_.AddImage("ui/held.png", 100, 100);
    dir_.Write("fx/spark.p2d",
               "Part2D = { { Image = 'spark.png', MaxC = 8, Lifespan = { 1, 1 }, MaxSpeed = { 0, 0 } } }");
    outer = ui::UIManager::Instance().AddPanel(
        Build("{ Name = 'outer', Size = { 1, 1 }, Children = { { Name = 'parent', Pos = { 0.1, 0.1 }, "
              "Size = { 0.5, 0.5 }, Children = { { Name = 'held', Pos = { 0.1, 0.1 }, Size = { 0.1, 0.2 }, "
              "MouseOff = 'ui/held.png' } } } } }"));
  }
  ~EffectHolderTest() override { vfx::ResetVfxState(); }

  // Every frame's work of the widgets.
  void Frame() {
    outer->Update(0.1f);
    outer->Render(false);
  }

  UIWidget* outer = nullptr;
  vfx::UIPart* part = nullptr;
};

const Holder kHolders[] = {
    {"ParticleMoverEmitter", "a particle mover's emitter",
     [](EffectHolderTest& t) {
       // Queued on the outer panel, whose first widget with an image emits; long enough to
       // outlive every drive.
       t.part = vfx::UIPart::Create(t.outer, 0.5f, 10.0f, "fx/spark.p2d");
       return t.part->GetEmitter();
     },
     [](EffectHolderTest& t) {
       t.Frame();  // the delay
       t.Frame();  // the first step spawns
       t.Frame();
     },
     [](EffectHolderTest& t, const UIWidget* dead) { return t.part->GetEmitter() == dead; }},
};

TEST_P(EffectHolderTest, ForgetsADeadWidgetAndDrivesSafely) {
  const Holder& holder = std::get<0>(GetParam());
  const WidgetDeath death = std::get<1>(GetParam());
  SCOPED_TRACE(std::string(holder.name) + DescribeDeath(death));
  UIWidget* held = holder.hold(*this);
  ASSERT_NE(held, nullptr);
  ASSERT_NE(held->GetParent(), outer) << "the parent must not be the holder's own widget";
  ASSERT_TRUE(holder.remembers(*this, held)) << "the holder must hold the widget before it dies";

  const UIWidget* dead = held;
  ASSERT_TRUE(KillHeldWidget(ui::UIManager::Instance(), held, death));
  holder.drive(*this);
  EXPECT_FALSE(holder.remembers(*this, dead));
}

INSTANTIATE_TEST_SUITE_P(EveryHolder, EffectHolderTest,
                         ::testing::Combine(::testing::ValuesIn(kHolders),
                                            ::testing::Values(WidgetDeath::kWidget, WidgetDeath::kParent)),
                         HolderCaseName<Holder>);

}  // namespace
