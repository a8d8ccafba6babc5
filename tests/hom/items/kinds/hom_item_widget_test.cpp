// The widget, indicator and indicator-set item kinds: the panel each loads, the mouse it routes
// to the panel, the indicator kinds, the value sounds and the set's names.
#include "hom/items/kinds/hom_item_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_data.h"
#include "hom/data/sound_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_factory.h"
#include "hom/rooms/hom_room.h"
#include "tests/hom/audio/hom_audio_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_slider.h"

namespace {

using hom::HOMItemIndicator;
using hom::HOMItemIndicatorSet;
using hom::HOMItemWidget;

// A widget that records the mouse events it is given and the steps it is updated with.
class RecordingPanelButton : public ui::UIWidget {
 public:
  using UIWidget::UIWidget;
  bool OnButtonDown(Vec2, int) override { return Note("down"); }
  bool OnButtonHeld(Vec2, int) override { return Note("held"); }
  bool OnButtonUp(Vec2, int) override { return Note("up"); }
  bool Update(float dt) override {
    Steps().push_back(dt);
    return UIWidget::Update(dt);
  }
  static std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
  }
  static std::vector<float>& Steps() {
    static std::vector<float> steps;
    return steps;
  }

 private:
  static bool Note(const char* event) {
    Events().push_back(event);
    return true;
  }
};

std::string IndicatorPanel(const std::string& name, const std::string& children) {
  return "Panel = { Name = '" + name + "', Pos = { 0, 0 }, Size = { 0.2, 0.2 }, Children = { " + children + " } }";
}

std::string Child(const std::string& name, const std::string& type, const std::string& extra = "") {
  return "{ Name = '" + name + "', Type = '" + type + "', Pos = { 0, 0 }, Size = { 0.2, 0.2 }" + extra + " },";
}

// The panels of the tests in "ui/", a room "Hall" whose items are made active, and the item table
// of "gauge" (which starts at 0.25).
class WidgetItemTest : public WidgetTest {
 protected:
  WidgetItemTest() {
    dir_.Write("ui/progress.ui", IndicatorPanel("progress", Child("indicator", "Progress")));
    dir_.Write("ui/dial.ui", IndicatorPanel("dial", Child("indicator", "Dial")));
    dir_.Write("ui/slider.ui", IndicatorPanel("slider", Child("indicator", "Slider")));
    dir_.Write("ui/verslider.ui", IndicatorPanel("verslider", Child("indicator", "VerSlider")));
    dir_.Write("ui/wrong.ui", IndicatorPanel("wrong", Child("indicator", "CheckBox")));
    dir_.Write("ui/plain.ui", IndicatorPanel("plain", Child("label", "Widget")));
    dir_.Write("ui/several.ui",
               IndicatorPanel("several", Child("box", "Widget", ", Children = { " + Child("first", "Slider") + " }") +
                                             Child("second", "Progress") + Child("third", "Dial") +
                                             Child("FIRST", "Progress")));
    dir_.Write("ui/one.ui", IndicatorPanel("one", Child("lonely", "Progress")));
    dir_.Write("ui/button.ui", "Panel = { Name = 'button', Pos = { 0, 0 }, Size = { 0.2, 0.2 } }");
    items_ = WriteAndReadTable<hom::ItemData>(dir_, R"({ { Name = "gauge", Properties = "StartProgress[0.25]" } })");
    hom::HOMItem::UseItemTable(items_.get());
    room_.SetName("Hall");
    room_.SetPixelSize(1000, 500);
    RecordingPanelButton::Events().clear();
    RecordingPanelButton::Steps().clear();
  }
  ~WidgetItemTest() override {
    room_.SetPointerItem(0, nullptr);
    input::MouseManager::Instance().ButtonUp(0, 0);
    hom::HOMItem::UseItemTable(nullptr);
  }

  template <typename Kind>
  Kind* Place(const std::string& name, const std::string& panel) {
    auto item = std::make_unique<Kind>(&room_);
    item->Init(name, panel, 100, 100, 200, 100, 5, "");
    item->SetActive(true);
    Kind* raw = item.get();
    room_.AddItem(std::move(item));
    return raw;
  }

  LogCapture log_;
  RecordingItemStore store_;
  std::unique_ptr<hom::ItemData> items_;
  hom::HOMRoom room_;
};

TEST_F(WidgetItemTest, ThePanelIsTheItemsOwnLaidOverItAndItsTextsAreTheManagers) {
  HOMItemWidget* item = Place<HOMItemWidget>("sign", "plain");
  ui::UIWidget* panel = item->GetPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(ui::UIManager::Instance().HasPanel(panel));
  EXPECT_EQ(item->GetEffectObject(), panel);
  EXPECT_EQ(item->GetTypeName(), "widget");
  EXPECT_NEAR(panel->GetSize().x, item->GetSize().x, 1e-5f);
  EXPECT_NEAR(panel->GetAbsolutePos().x, item->GetPosition(hom::Placement::kAbsolute).x, 1e-5f);
  const std::vector<ui::UITextBox*> texts = ui::UIManager::Instance().GetRegisteredTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), &panel->FindWidget("label")->GetTextBox()), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), &panel->GetTextBox()), texts.end());
  // Moving the item moves the panel; hiding and deactivating it reach the panel.
  item->SetPosition(Vec2(0.5f, 0.25f), hom::Placement::kAbsolute);
  EXPECT_NEAR(panel->GetAbsolutePos().x, 0.5f, 1e-5f);
  item->SetActive(false);
  EXPECT_FALSE(panel->IsActive());
  item->SetVisible(false);
  item->UpdateVisibility(true);
  EXPECT_FALSE(panel->IsVisible());
  // The item dies: its texts leave the list.
  ASSERT_TRUE(room_.RemoveItem(item));
  EXPECT_TRUE(ui::UIManager::Instance().GetRegisteredTexts().empty());
}

TEST_F(WidgetItemTest, APanelThatDoesNotLoadLeavesTheItemWithoutOne) {
  HOMItemIndicator* item = Place<HOMItemIndicator>("gauge", "missing");
  EXPECT_EQ(item->GetPanel(), nullptr);
  EXPECT_FALSE(item->HitTest(item->GetCenter(hom::Placement::kAbsolute)));
  item->SetValue(0.5f, true);
  EXPECT_EQ(item->GetValue(), 0.0f);
  item->Update(0.1f);
  item->Draw(Vec2(), Vec2(), 1.0f);
}

TEST_F(WidgetItemTest, HoldingTheButtonSendsDownOnceThenHeldThenUpOnce) {
  ScopedWidgetKinds kinds;
  // Every plain widget of the panel records, the panel itself first.
  kinds.Register(ui::UIWidget::kKindWidget, &ui::UIManager::MakeWidget<RecordingPanelButton>);
  HOMItemWidget* item = Place<HOMItemWidget>("knob", "button");
  ASSERT_NE(dynamic_cast<RecordingPanelButton*>(item->GetPanel()), nullptr);
  const Vec2 centre = item->GetCenter(hom::Placement::kAbsolute);
  MovePointer(centre);
  room_.SetPointerItem(0, item);
  item->Update(0.1f);
  input::MouseManager::Instance().ButtonDown(0, 0);
  item->Update(0.1f);
  item->Update(0.1f);
  item->Update(0.1f);
  input::MouseManager::Instance().ButtonUp(0, 0);
  item->Update(0.1f);
  item->Update(0.1f);
  EXPECT_EQ(RecordingPanelButton::Events(), (std::vector<std::string>{"down", "held", "held", "up"}));
  // Paused: the panel is updated with 0 s and given no mouse.
  RecordingPanelButton::Events().clear();
  RecordingPanelButton::Steps().clear();
  item->SetPaused(true);
  input::MouseManager::Instance().ButtonDown(0, 0);
  item->Update(0.1f);
  EXPECT_TRUE(RecordingPanelButton::Events().empty());
  EXPECT_EQ(RecordingPanelButton::Steps(), std::vector<float>{0.0f});
  EXPECT_TRUE(item->GetPanel()->IsVisible());
  // No longer the item under the mouse: the press that went on while paused ends, and no new
  // one starts.
  item->SetPaused(false);
  room_.SetPointerItem(0, nullptr);
  item->Update(0.1f);
  item->Update(0.1f);
  EXPECT_EQ(RecordingPanelButton::Events(), std::vector<std::string>{"up"});
}

TEST_F(WidgetItemTest, IndicatorKinds) {
  const struct {
    const char* panel;
    const char* line;
    int level;
    bool locked;
  } cases[] = {
      {"progress", "Indicator is type progress", MSG_COMMENT, false},
      {"dial", "Indicator is type dial", MSG_COMMENT, false},
      {"slider", "Indicator is type slider", MSG_COMMENT, true},
      {"verslider", "Indicator is type verslider", MSG_COMMENT, true},
      {"wrong", "Indicator is not the correct type!!", MSG_BADDATA, false},
      {"plain", "UI Panel plain does not contain any widgets named 'indicator' !!", MSG_BADDATA, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    log_.Clear();
    HOMItemIndicator* item = Place<HOMItemIndicator>("meter", c.panel);
    EXPECT_TRUE(log_.Contains(c.level, c.line));
    EXPECT_EQ(item->GetTypeName(), "indicator");
    if (auto* slider = dynamic_cast<ui::UISliderBase*>(item->GetIndicator())) {
      EXPECT_EQ(slider->GetEnableInput(), !c.locked);
    }
    item->SetValue(0.5f, true);
    const bool shows = std::string(c.panel) != "wrong" && std::string(c.panel) != "plain";
    EXPECT_NEAR(item->GetValue(), shows ? 0.5f : 0.0f, 1e-4f);
  }
  // The record's start value is given at load.
  HOMItemIndicator* gauge = Place<HOMItemIndicator>("gauge", "progress");
  EXPECT_NEAR(gauge->GetValue(), 0.25f, 1e-4f);
}

TEST_F(WidgetItemTest, AnIndicatorSetAddressesItsIndicatorsByName) {
  HOMItemIndicatorSet* several = Place<HOMItemIndicatorSet>("meters", "several");
  EXPECT_TRUE(log_.Contains(MSG_COMMENT, "Found 3 indicators in panel 'several'"));
  EXPECT_EQ(several->GetTypeName(), "indicatorset");
  EXPECT_EQ(several->GetEffectObject(), several);
  ui::UIWidget* first = several->FindIndicator("");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), "first");  // the first found in the tree, inside "box"
  EXPECT_EQ(several->FindIndicator("THIRD")->GetName(), "third");
  EXPECT_EQ(several->FindIndicator("nobody"), nullptr);
  EXPECT_FALSE(static_cast<ui::UISliderBase*>(first)->GetEnableInput());
  several->SetValue("second", 0.75f, true);
  EXPECT_NEAR(static_cast<ui::UIProgress*>(several->FindIndicator("second"))->GetProgress(true), 0.75f, 1e-4f);
  several->SetValue("nobody", 0.5f, true);  // nothing happens

  HOMItemIndicatorSet* one = Place<HOMItemIndicatorSet>("meter", "one");
  EXPECT_EQ(one->FindIndicator("anything"), one->FindIndicator("lonely"));
  one->SetValue("anything", 0.5f, true);
  EXPECT_NEAR(static_cast<ui::UIProgress*>(one->FindIndicator(""))->GetProgress(true), 0.5f, 1e-4f);
  HOMItemIndicatorSet* gauge = Place<HOMItemIndicatorSet>("gauge", "several");
  EXPECT_NEAR(hom::GetIndicatorValue(*gauge->FindIndicator("second")), 0.25f, 1e-4f);
}

TEST_F(WidgetItemTest, TheKindsAreRegisteredByName) {
  hom::HOMItemFactory factory;
  hom::RegisterWidgetItemKinds(factory);
  for (const char* kind : {"widget", "indicator", "indicatorset"}) EXPECT_TRUE(factory.HasKind(kind)) << kind;
}

// The room audio over a bank with "bell", "chime" and "door"; the meters' records name them.
class IndicatorSoundTest : public homaudiotest::HOMAudioWorld {
 protected:
  void SetUp() override {
    HOMAudioWorld::SetUp();
    ForestMusicAndLoops({"rain"});
    dir_.Write("infos/sounds.lua", "Sounds = { }");
    dir_.Write("ui/soundmeter.ui", IndicatorPanel("soundmeter", Child("indicator", "Progress")));
    items_ = WriteAndReadTable<hom::ItemData>(dir_, R"({
      { Name = "updown", Properties = "ChangeUpSound['bell'], ChangeDownSound['door']" },
      { Name = "any", Properties = "ChangeSound['chime']" },
    })");
    hom::HOMItem::UseItemTable(items_.get());
    sounds_ = DataFolder::Read<hom::SoundData>();
    audio_.UseSoundTable(sounds_.get());
    audio_.Init(hom::HOMSysOpt::kSoundMapFile, false);
    ASSERT_NE(audio_.GetProvider(), nullptr);
    TakeSounds();
  }
  void TearDown() override {
    room_.reset();
    audio_.UseSoundTable(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
    HOMAudioWorld::TearDown();
  }
  HOMItemIndicator* Meter(const std::string& name) {
    auto item = std::make_unique<HOMItemIndicator>(room_.get());
    item->Init(name, "soundmeter", 0, 0, 100, 100, 5, "");
    HOMItemIndicator* raw = item.get();
    room_->AddItem(std::move(item));
    return raw;
  }

  hom::HOMSysOpt options_;
  HOMAudioManager& audio_ = HOMAudioManager::Instance();
  std::unique_ptr<hom::SoundData> sounds_;
  std::unique_ptr<hom::ItemData> items_;
  RecordingItemStore store_;
  std::unique_ptr<hom::HOMRoom> room_ = std::make_unique<hom::HOMRoom>();
};

TEST_F(IndicatorSoundTest, ValueChangesPlayTheRecordsSounds) {
  using Sounds = std::vector<std::string>;
  HOMItemIndicator* updown = Meter("updown");
  updown->SetValue(0.8f, true);
  EXPECT_TRUE(TakeSounds().empty());  // immediate: no sound
  updown->SetValue(1.5f, false);      // clamped to 1 for the comparison: up
  EXPECT_EQ(TakeSounds(), Sounds{"bell"});
  updown->SetValue(0.2f, false);
  EXPECT_EQ(TakeSounds(), Sounds{"door"});
  HOMItemIndicator* any = Meter("any");
  any->SetValue(0.5f, true);
  any->SetValue(0.5f + 0.000001f, false);
  EXPECT_TRUE(TakeSounds().empty());  // within a hair of the old value
  any->SetValue(0.6f, false);
  EXPECT_EQ(TakeSounds(), Sounds{"chime"});
}

}  // namespace
