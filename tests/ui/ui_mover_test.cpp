/*
 * Drives one widget's queue of movers with hand-stepped updates and checks what the steps leave
 * behind. Creating a mover puts it in the widget's queue; Update works on the front one, which
 * waits out its delay, acts, sends its end event to the console and leaves the queue afterwards.
 * When the queue empties, the widget fires an event of its own. Console lines collect in
 * consoleLines_, where the tests read the order of events; two tests swap in their own handler to
 * act from inside an end event. Update counts matter, since a finished mover stays queued until
 * the next update.
 */
#include "ui/ui_mover.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/widget_fixture.h"
#include "ui/dev/console.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using ui::UIMove;
using ui::UIMover;
using ui::UIWidget;

class UIMoverTest : public WidgetTest {
 protected:
  // The images are added first because the description names one in MouseOff. The widget covers
  // 0.1 to 0.3 on both axes, which makes 0.15 a hit and 0.9 a miss below. The event stored under
  // the key unknown is the one that fires when the mover queue empties.
  UIMoverTest() {
    graphics_.AddImage("ui/button.png", 100, 50);
    graphics_.AddImage("ui/new.png", 100, 50);
    widget_ = Build(
        "{ Name = 'w', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.2 }, MouseOff = 'ui/button.png',"
        "  BlockAll = 1, lmb_click = 'Click()', unknown = 'MoversDone()' }");
  }

  // Updates the widget count times by dt.
  void Run(int count, float dt) {
    for (int i = 0; i < count; ++i) widget_->Update(dt);
  }

  std::unique_ptr<UIWidget> widget_;
};

TEST_F(UIMoverTest, OnlyTheFirstMoverRunsAndTheQueueEmptyingFiresTheMoversDoneEvent) {
  const Vec2 firstLeg[2] = {Vec2(0.0f, 0.0f), Vec2(0.4f, 0.0f)};
  const Vec2 secondLeg[2] = {Vec2(0.4f, 0.0f), Vec2(0.4f, 0.4f)};
  // Create returns a pointer to a mover that already sits in the widget's queue, so the tests
  // never delete it.
  UIMove* first = UIMove::Create(firstLeg, widget_.get(), 0.0f, 1.0f, "FirstDone()");
  UIMove::Create(secondLeg, widget_.get(), 0.0f, 1.0f);
  ASSERT_EQ(widget_->GetMoverCount(), 2u);
  EXPECT_EQ(widget_->GetMover(0), first);
  Run(1, 0.25f);  // the delay of 0 runs out
  // Just one of these two updates adds to the progress, so x is 0.25 * 0.4 = 0.1. The three after
  // them bring it to 1.0, where the end event fires.
  Run(2, 0.25f);
  EXPECT_NEAR(widget_->GetAbsolutePos().x, 0.1f, 1e-5f);  // 0.25 of the first leg
  EXPECT_NEAR(widget_->GetAbsolutePos().y, 0.0f, 1e-5f);  // the second leg has not started
  Run(3, 0.25f);
  EXPECT_EQ(consoleLines_, std::vector<std::string>{"FirstDone()"});
  EXPECT_NEAR(widget_->GetAbsolutePos().x, 0.4f, 1e-5f);
  EXPECT_EQ(widget_->GetMoverCount(), 2u);  // done, it leaves on the next update
  Run(1, 0.25f);
  ASSERT_EQ(widget_->GetMoverCount(), 1u);
  Run(12, 0.25f);
  EXPECT_NEAR(widget_->GetAbsolutePos().y, 0.4f, 1e-5f);
  EXPECT_EQ(widget_->GetMoverCount(), 0u);
  EXPECT_EQ(consoleLines_, (std::vector<std::string>{"FirstDone()", "MoversDone()"}));
  EXPECT_TRUE(ui::UIManager::Instance().IsMouseOverRefreshPending());
  Run(3, 0.25f);
  EXPECT_EQ(consoleLines_.size(), 2u);  // once, when the queue empties
}

TEST_F(UIMoverTest, PressesOnlyBlockWhileMoversAreQueued) {
  // Both ends equal the widget's own position, so the queue is busy while the widget stays under
  // the test point.
  UIMove::Create({Vec2(0.1f, 0.1f), Vec2(0.1f, 0.1f)}, widget_.get(), 0.0f, 0.1f);
  EXPECT_TRUE(widget_->IsAnimating());
  EXPECT_TRUE(widget_->IsBlockedByMover());
  // True means the press was swallowed because of BlockAll: it is neither recorded as a press nor
  // turned into a click. With BlockAll off, the same point answers false further down.
  EXPECT_TRUE(widget_->OnButtonDown(Vec2(0.15f, 0.15f), 0));
  EXPECT_FALSE(widget_->OnButtonDown(Vec2(0.9f, 0.9f), 0));
  EXPECT_FALSE(ui::UIManager::Instance().IsPressed(0, widget_.get()));
  EXPECT_TRUE(consoleLines_.empty());
  widget_->SetBlockAll(false);
  EXPECT_FALSE(widget_->OnButtonDown(Vec2(0.15f, 0.15f), 0));
  Run(5, 0.1f);
  ASSERT_FALSE(widget_->IsAnimating());
  EXPECT_TRUE(widget_->OnButtonDown(Vec2(0.15f, 0.15f), 0));
  EXPECT_EQ(consoleLines_, (std::vector<std::string>{"MoversDone()", "Click()"}));
}

TEST_F(UIMoverTest, StoppedMoversLeaveWithoutTheirFinishActions) {
  int callbacks = 0;
  UIMove* move = UIMove::Create({Vec2(0.0f, 0.0f), Vec2(0.5f, 0.5f)}, widget_.get(), 0.0f, 1.0f, "Moved()");
  move->SetCompletionCallback([&](UIMover*) { ++callbacks; });
  ui::UISetImage::Create(widget_.get(), 0.0f, "ui/new.png", "ImageSet()");
  Run(2, 0.1f);
  // The stop also covers the image change that was still waiting its turn: neither its picture nor
  // its event appears. The queue running empty still fires MoversDone().
  widget_->StopMovers();
  Run(4, 0.1f);
  EXPECT_FALSE(widget_->IsAnimating());
  EXPECT_EQ(consoleLines_, std::vector<std::string>{"MoversDone()"});
  EXPECT_EQ(callbacks, 0);
  // Its last step still puts the widget where the move ends.
  EXPECT_NEAR(widget_->GetAbsolutePos().x, 0.5f, 1e-6f);
  EXPECT_EQ(UIWidget::GetImageName(widget_->GetImage(UIWidget::kImageOff)), "ui/button.png");
}

TEST_F(UIMoverTest, AnInstantMoverWithADelayActsOnceTheDelayHasRunOut) {
  int callbacks = 0;
  ui::UISetImage* set = ui::UISetImage::Create(widget_.get(), 1.0f, "ui/new.png", "Set()");
  set->SetCompletionCallback([&](UIMover*) { ++callbacks; });
  EXPECT_TRUE(set->IsInstant());
  int updates = 0;
  // The cap of 30 ends the loop if the image never changes. Summed 0.1f steps need not hit 1.0
  // exactly, hence a range of update counts rather than one number.
  while (updates < 30 && UIWidget::GetImageName(widget_->GetImage(UIWidget::kImageOff)) == "ui/button.png") {
    widget_->Update(0.1f);
    ++updates;
  }
  // The first update after the delay has run out (0.1 s steps).
  EXPECT_GE(updates, 11);
  EXPECT_LE(updates, 12);
  EXPECT_EQ(UIWidget::GetImageName(widget_->GetImage(UIWidget::kImageOff)), "ui/new.png");
  EXPECT_EQ(consoleLines_, std::vector<std::string>{"Set()"});
  EXPECT_EQ(callbacks, 1);
}

TEST_F(UIMoverTest, AMoveWithoutDurationJumpsToItsEnd) {
  // A duration of 0 makes the mover instant; one update uses up the delay and the next jumps to
  // the end.
  UIMove* move = UIMove::Create({Vec2(0.0f, 0.0f), Vec2(0.6f, 0.7f)}, widget_.get(), 0.0f, 0.0f);
  EXPECT_TRUE(move->IsInstant());
  Run(2, 0.01f);
  EXPECT_NEAR(widget_->GetAbsolutePos().x, 0.6f, 1e-6f);
  EXPECT_NEAR(widget_->GetAbsolutePos().y, 0.7f, 1e-6f);
}

TEST_F(UIMoverTest, AFadeKeepsTheColourAndMovesTheAlphaAndAHideHidesSilently) {
  widget_->SetColorRGBA(1.0f, 0.0f, 0.0f, 1.0f);
  ui::UIXFade::Create(Vec2(1.0f, 0.0f), widget_.get(), 0.0f, 1.0f, "Faded()");
  ui::UIHide::Create(widget_.get());
  Run(1, 0.5f);
  Run(2, 0.5f);
  // The colour is packed with alpha in the top byte: half of 255 is 127.5, cut to 0x7F, while red
  // stays 0xFF.
  EXPECT_EQ(widget_->GetColor(), 0x7FFF0000u);
  Run(2, 0.5f);
  EXPECT_EQ(widget_->GetColor(), 0x00FF0000u);
  // MoversDone() is absent because the hide is still queued behind the fade.
  EXPECT_EQ(consoleLines_, std::vector<std::string>{"Faded()"});
  Run(4, 0.5f);
  EXPECT_FALSE(widget_->IsVisible());
  EXPECT_FALSE(widget_->IsAnimating());
}

TEST_F(UIMoverTest, AMoverRunningItsEndEventIsNotDeletedMeanwhile) {
  struct Reentry {
    UIWidget* widget;
    // Starting at 0 means the final check for 1 also proves that the event ran.
    size_t countDuringEvent = 0;
    // Static, because the console takes a plain function and passes the object back through data.
    // False leaves a line to other handlers, true claims it.
    static bool Handle(const std::string& line, void* data) {
      auto* self = static_cast<Reentry*>(data);
      if (line != "UpdateAgain()") return false;
      // The end event updates the widget again, as a script might.
      self->widget->Update(0.1f);
      self->countDuringEvent = self->widget->GetMoverCount();
      return true;
    }
  } reentry{widget_.get()};
  // The fixture's recorder would take the line first.
  console::Console::Instance().RemoveCommandHandler(&consoleRecorder_);
  console::Console::Instance().AddCommandHandler(&reentry, &Reentry::Handle, &reentry);
  UIMove::Create({Vec2(0.0f, 0.0f), Vec2(0.2f, 0.2f)}, widget_.get(), 0.0f, 0.2f, "UpdateAgain()");
  Run(6, 0.1f);
  // The console is a singleton and holds the address of a local, so the handler must go before the
  // test returns.
  console::Console::Instance().RemoveCommandHandler(&reentry);
  EXPECT_EQ(reentry.countDuringEvent, 1u);
  EXPECT_FALSE(widget_->IsAnimating());
}

TEST_F(UIMoverTest, ClearingTheQueueFromAnEndEventKeepsTheRunningMoverUntilItReturns) {
  struct Clearer {
    UIWidget* widget;
    static bool Handle(const std::string& line, void* data) {
      if (line != "Clear()") return false;
      static_cast<Clearer*>(data)->widget->ClearMovers();
      return true;
    }
  } clearer{widget_.get()};
  console::Console::Instance().RemoveCommandHandler(&consoleRecorder_);
  console::Console::Instance().AddCommandHandler(&clearer, &Clearer::Handle, &clearer);
  int callbacks = 0;
  UIMove* move = UIMove::Create({Vec2(0.0f, 0.0f), Vec2(0.2f, 0.2f)}, widget_.get(), 0.0f, 0.1f, "Clear()");
  move->SetCompletionCallback([&](UIMover*) { ++callbacks; });
  UIMove::Create({Vec2(0.2f, 0.2f), Vec2(0.9f, 0.9f)}, widget_.get(), 0.0f, 0.1f);
  Run(6, 0.1f);
  console::Console::Instance().RemoveCommandHandler(&clearer);
  // The running mover completes normally although its own event cleared the queue it was in.
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(widget_->IsAnimating());
  EXPECT_NEAR(widget_->GetAbsolutePos().x, 0.2f, 1e-6f);  // the second move was cleared
}

TEST_F(UIMoverTest, TheFactoryBuildsTheKindsByNameAndQueuesThem) {
  ui::UIMoverFactory& factory = ui::UIMoverFactory::Instance();
  ui::UIMoverParams params;
  params.duration = 0.5f;
  params.from = Vec2(0.0f, 0.0f);
  params.to = Vec2(0.3f, 0.3f);
  params.endEvent = "Done()";
  UIMover* move = factory.Create("MOVE", widget_.get(), params);
  // A null result also fails the cast, and stopping here protects the dereference on the next
  // line.
  ASSERT_NE(dynamic_cast<UIMove*>(move), nullptr);
  EXPECT_EQ(move->GetEndEvent(), "Done()");
  EXPECT_NE(dynamic_cast<ui::UIXFade*>(factory.Create("xfade", widget_.get(), params)), nullptr);
  EXPECT_NE(dynamic_cast<ui::UISetImage*>(factory.Create("set_image", widget_.get(), params)), nullptr);
  EXPECT_NE(dynamic_cast<ui::UIHide*>(factory.Create("hide", widget_.get(), params)), nullptr);
  EXPECT_EQ(widget_->GetMoverCount(), 4u);
  // A null widget or an unknown kind gives null and queues nothing, so the count stays at 4.
  EXPECT_EQ(factory.Create("move", nullptr, params), nullptr);
  EXPECT_EQ(factory.Create("spin", widget_.get(), params), nullptr);
  EXPECT_EQ(widget_->GetMoverCount(), 4u);
  EXPECT_EQ(UIMove::Create({Vec2(), Vec2()}, nullptr, 0.0f, 1.0f), nullptr);
}

}  // namespace
