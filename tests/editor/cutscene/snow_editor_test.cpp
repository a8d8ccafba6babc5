// The snow editor on a snow entry with two layers: its brush keys, the layer brush's panel (built
// afresh, filled by Refresh, its fields changing the snow), the layer keys, the texture pick, the
// typed flake count, an editor without snow, the wind brush, and the entry's maker.
#include "editor/cutscene/snow_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cutscene/particles/snow_vfx.h"
#include "cutscene/vfx_entry_editor.h"
#include "editor/editor_panel.h"
#include "graphics/dd_man.h"
#include "platform/win32/win32_keyboard.h"
#include "tests/editor/editor_test_fixture.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/sprite_set.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"
#include "ui/widget_ref.h"
#include "ui/widgets/ui_check_box.h"
#include "ui/widgets/ui_slider.h"
#include "vfx/effects/vfx_snow.h"

namespace {

using cutscene::SnowEditLayerBrush;
using cutscene::SnowEditor;
using cutscene::SnowEditWindBrush;
using cutscene::SnowVFX;

// A snow entry with two layers is edited through an editor built straight on it. A key on the
// editor opens either the layer brush or the wind brush, one at a time, and later keys go to that
// brush. The layer brush shows the current layer in a panel of widgets; the tests set a widget's
// value and then call the matching handler, which writes it to the snow. The wind brush takes the
// pointer from mouse moves, and its effect is checked after it has been rendered. Panels, mouse
// buttons, text focus and debug lines live in shared managers, so each test has to leave them as
// it found them.
class SnowEditorTest : public EditorTest {
 protected:
  SnowEditorTest() {
    graphics_.AddImage("flake.png", 8, 8);
    graphics_.AddImage("flake2.png", 8, 8);
    // The two layers differ in count and size range, so a field showing the wrong layer is
    // noticed.
    Snow()->AddLayer("flake.png", 20, 0.5f, 1.0f);
    Snow()->AddLayer("flake.png", 30, 0.3f, 0.65f);
    // The wind test counts debug lines, so any drawn before it starts must not be left in the
    // list.
    dd::DDMan::Instance().Clear();
  }
  // The editor and its brush are members, so they are destroyed after this body has run, when the
  // panels are already gone.
  ~SnowEditorTest() override {
    // A button left held would make the wind brush of the next test change the spread instead of
    // the direction.
    input::MouseManager::Instance().ButtonUp(0, 0);
    ui::UIManager::Instance().SetTextFocus(nullptr);
    dd::DDMan::Instance().Clear();
    ui::UIManager::Instance().RemoveAllPanels();
    cutscene::VFXEntryEditorMakers::Reset();
  }

  vfx::VFXSnow* Snow() const { return entry_.GetSnow(); }
  int Layers() const { return static_cast<int>(Snow()->GetLayers().size()); }

  // The key is sent only when the layer brush is not current, so repeated calls return the same
  // brush with its index and texture kept.
  SnowEditLayerBrush& LayerBrush() {
    if (!dynamic_cast<SnowEditLayerBrush*>(editor_.GetBrush())) editor_.OnKeyDown(SnowEditor::kKeyLayers);
    return *dynamic_cast<SnowEditLayerBrush*>(editor_.GetBrush());
  }
  // The lookup is made afresh each time because opening a brush rebuilds the panel. It gives null
  // without a panel, so the counter and slider helpers below need the layer brush open.
  static ui::UIWidget* Field(const char* name) {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(SnowEditLayerBrush::kPanelName);
    return panel ? panel->FindChild(name) : nullptr;
  }
  static std::string Counter() { return Field("WIDGET_LAYERC")->GetText(); }
  static ui::UISlider* Slider(const char* name) { return dynamic_cast<ui::UISlider*>(Field(name)); }

  SnowVFX entry_;
  // Declared after the entry it points to, so it is built later and destroyed first.
  SnowEditor editor_{&entry_};
};

TEST_F(SnowEditorTest, ItIsASubEditorWithTwoBrushKeys) {
  EXPECT_EQ(editor_.GetOwner(), nullptr);
  EXPECT_EQ(editor_.GetEdited(), &entry_);
  EXPECT_EQ(editor_.GetHelpText(), "1:Edit snow layers\n2:Edit wind");
  EXPECT_EQ(SnowEditor::GetAutosaveName(), "auto");
  // 49 and 50 are the character codes of '1' and '2', the keys the help text names.
  editor_.OnKeyDown(49);
  ASSERT_NE(editor_.GetBrush(), nullptr);
  EXPECT_EQ(editor_.GetBrush()->GetName(), "SnowEditLayerBrush");
  EXPECT_EQ(editor_.GetBrush()->GetHelpText(),
            "Editing snow layers\nN: New particle layer\nDEL: Delete particle layer\nUP/DOWN: Change current "
            "layer\nT: Set Texture\n");
  editor_.OnKeyDown(50);
  ASSERT_NE(dynamic_cast<SnowEditWindBrush*>(editor_.GetBrush()), nullptr);
  EXPECT_EQ(editor_.GetBrush()->GetName(), "SnowEditWindBrush");
  EXPECT_EQ(ui::UIManager::Instance().FindPanel(SnowEditLayerBrush::kPanelName), nullptr)
      << "the layer panel went with its brush";
}

TEST_F(SnowEditorTest, TheLayerPanelIsBuiltAfreshAtItsPlaceWithItsFourteenCells) {
  // A reference to a widget turns false once the widget is deleted, which is how the test sees
  // that the old panel was replaced and not reused.
  ui::WidgetRef leftOver = ui::UIManager::Instance().CreatePanel(SnowEditLayerBrush::kPanelName);
  ASSERT_TRUE(leftOver);
  SnowEditLayerBrush& brush = LayerBrush();
  EXPECT_FALSE(leftOver) << "the panel left from before is deleted";
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(SnowEditLayerBrush::kPanelName);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_NEAR(panel->GetAbsolutePos().x, 0.01f, 1e-6f);
  EXPECT_NEAR(panel->GetAbsolutePos().y, 0.1f, 1e-6f);
  struct Cell {
    const char* name;
    int column;
    int row;
    int width;
  };
  // Column and row say where the widget sits, and the width counts columns. A width of 0 leaves
  // the size unchecked, as for the check box. Row 3 stays empty between the snow's fields and the
  // layer's.
  const Cell cells[] = {{"Layers", 0, 0, 1},        {"PreInit", 0, 1, 1},        {"SpeedScale", 0, 2, 1},
                        {"WIDGET_LAYERC", 1, 0, 1}, {"m_pPreInit", 1, 1, 0},     {"m_pSpeedSlider", 1, 2, 2},
                        {"PartC", 0, 4, 1},         {"RangeMin", 0, 5, 1},       {"RangeMax", 0, 6, 1},
                        {"Texture", 0, 7, 1},       {"WIDGET_PARTC", 1, 4, 1},   {"m_pSliderX", 1, 5, 2},
                        {"m_pSliderY", 1, 6, 2},    {"WIDGET_TEXTURE", 1, 7, 2}};
  for (const Cell& cell : cells) {
    ui::UIWidget* widget = Field(cell.name);
    ASSERT_NE(widget, nullptr) << cell.name;
    // Cell positions are relative to the panel, so its corner at (0.01, 0.1) is added before
    // comparing with the widget's absolute place.
    const Vec2 at = brush.GetPanel().GetCellPositionAt(cell.column, cell.row);
    EXPECT_NEAR(widget->GetAbsolutePos().x, 0.01f + at.x, 1e-5f) << cell.name;
    EXPECT_NEAR(widget->GetAbsolutePos().y, 0.1f + at.y, 1e-5f) << cell.name;
    if (cell.width > 0) {
      EXPECT_NEAR(widget->GetSize().x, brush.GetPanel().GetCellPosition(cell.width, 1).x, 1e-5f) << cell.name;
    }
  }
  std::vector<ui::UIWidget*> children;
  panel->GetChildren(children);
  // The count matches the table, so no widget is left over or built twice.
  EXPECT_EQ(children.size(), 14u);
}

TEST_F(SnowEditorTest, TheLayerKeysMoveWithinTheLayersDeleteAndAddOne) {
  SnowEditLayerBrush& brush = LayerBrush();
  EXPECT_EQ(Counter(), "1/2");
  EXPECT_EQ(Field("WIDGET_PARTC")->GetText(), "20");
  EXPECT_EQ(Field("WIDGET_TEXTURE")->GetText(), "flake.png");
  // The sliders map sizes from 0.3 to 1.0 onto 0 to 1, and 1.4285715 is 1 / 0.7. The smallest size
  // 0.5 therefore stands at about 0.286, and the largest, 1.0, at the end.
  EXPECT_NEAR(Slider("m_pSliderX")->GetValue(), (0.5f - 0.3f) * 1.4285715f, 1e-5f);
  EXPECT_NEAR(Slider("m_pSliderY")->GetValue(), 1.0f, 1e-5f);
  EXPECT_TRUE(dynamic_cast<ui::UICheckBox*>(Field("m_pPreInit"))->IsChecked());
  EXPECT_NEAR(Slider("m_pSpeedSlider")->GetValue(), 1.0f, 1e-6f);

  struct Step {
    int key;
    int index;
    const char* counter;
  };
  // Up on the first layer and down on the last leave the index alone, yet the key still counts as
  // handled.
  for (const Step& step : {Step{VK_UP, 0, "1/2"}, Step{VK_DOWN, 1, "2/2"}, Step{VK_DOWN, 1, "2/2"}}) {
    EXPECT_TRUE(brush.OnKeyDown(step.key));
    EXPECT_EQ(brush.GetIndex(), step.index) << step.key;
    EXPECT_EQ(Counter(), step.counter) << step.key;
  }
  EXPECT_EQ(Field("WIDGET_PARTC")->GetText(), "30");
  EXPECT_EQ(brush.GetCurrentLayer(), Snow()->GetLayers()[1].get());

  // The new layer goes to the end whatever the current index. With no texture picked yet it gets
  // the default sprite name.
  EXPECT_TRUE(brush.OnKeyDown('N'));
  EXPECT_EQ(Layers(), 3);
  EXPECT_EQ(Counter(), "3/3") << "the new layer is current";
  EXPECT_EQ(Snow()->GetLayers()[2]->GetImageName(), "spr_snow_001");
  EXPECT_EQ(Snow()->GetLayers()[2]->GetParticleCount(), 100);
  EXPECT_FLOAT_EQ(Snow()->GetLayers()[2]->GetMinSize(), 0.7f);

  // The last layer is current at each step, so deleting it moves the index to the new last one,
  // until none is left and the counter reads 0/0.
  for (const char* counter : {"2/2", "1/1", "0/0"}) {
    EXPECT_TRUE(brush.OnKeyDown(VK_DELETE));
    EXPECT_EQ(Counter(), counter);
  }
  EXPECT_EQ(brush.GetCurrentLayer(), nullptr);
  EXPECT_EQ(Field("WIDGET_PARTC")->GetText(), "");
  EXPECT_EQ(Slider("m_pSliderX")->GetValue(), 0.0f);
  // The key is still taken with no layers, unlike the unused Q below, which the brush hands back.
  EXPECT_TRUE(brush.OnKeyDown(VK_DELETE)) << "nothing left to delete";
  EXPECT_EQ(Layers(), 0);
  EXPECT_FALSE(brush.OnKeyDown('Q'));
}

TEST_F(SnowEditorTest, ANewLayerTakesTheTexturePickedForTheCurrentLayer) {
  // Both sprites are registered in the sprite set and also named in the effects folder's sprite
  // file. The picker's entries are expected in that order.
  ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("spr_snow_a", "flake.png", 1));
  ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("spr_snow_b", "flake2.png", 1));
  dir_.Write("effects/sprites.lua", "Sprites = { { Name = 'spr_snow_a' }, { Name = 'spr_snow_b' } }");
  SnowEditLayerBrush& brush = LayerBrush();
  EXPECT_TRUE(brush.OnKeyDown('T'));
  editor::EditorPanel* panel = editor_.GetPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetTitle(), "Texture");
  ASSERT_EQ(panel->GetEntries(), (std::vector<std::string>{"spr_snow_a", "spr_snow_b"}));
  // Entry 1 is the second sprite. Choosing it changes the current layer and its field at once, and
  // the brush remembers it for layers added later.
  ASSERT_TRUE(panel->Choose(1));
  EXPECT_EQ(Snow()->GetLayers()[0]->GetImageName(), "spr_snow_b");
  EXPECT_EQ(Field("WIDGET_TEXTURE")->GetText(), "spr_snow_b");
  brush.OnKeyDown('N');
  EXPECT_EQ(Snow()->GetLayers()[2]->GetImageName(), "spr_snow_b");

  // Without a current layer a pick is not kept.
  SnowEditLayerBrush fresh(&editor_);
  // Three deletions clear the two original layers and the one just added, leaving the second brush
  // without a current layer.
  for (int i = 0; i < 3; ++i) fresh.OnKeyDown(VK_DELETE);
  // With no layer to receive it the choice is dropped, so the brush keeps its default name instead
  // of handing this one to the next new layer.
  fresh.SetSelection("spr_snow_a");
  EXPECT_EQ(fresh.GetTextureName(), "spr_snow_001");
  // The layers let go of the sprites before the sprites go.
  while (Layers() > 0) Snow()->RemoveLayer(0);
  ui::SpriteSet::Instance().Reset();
}

TEST_F(SnowEditorTest, ATypedCountAboveZeroBecomesTheLayersCountAndAnythingElseIsIgnored) {
  SnowEditLayerBrush& brush = LayerBrush();
  vfx::VFXSnowPart* layer = Snow()->GetLayers()[0].get();
  struct Case {
    const char* text;
    int count;
  };
  // The cases share one layer and run in order, so 250 stays through every refused text.
  // 99999999999 does not fit a 32-bit int and is refused too, not cut down to some other number.
  // The last case shows that a good value is still taken afterwards.
  for (const Case& c : {Case{"250", 250}, Case{"-5", 250}, Case{"abc", 250}, Case{"0", 250}, Case{"", 250},
                        Case{"99999999999", 250}, Case{"12", 12}}) {
    // Putting text in the field changes nothing by itself; the handler is what reads it, as when
    // the user ends the entry.
    Field("WIDGET_PARTC")->SetText(c.text);
    brush.OnCountEntered();
    EXPECT_EQ(layer->GetParticleCount(), c.count) << c.text;
  }
}

TEST_F(SnowEditorTest, TheFieldsChangeTheSnowAndTheCurrentLayer) {
  SnowEditLayerBrush& brush = LayerBrush();
  vfx::VFXSnowPart* layer = Snow()->GetLayers()[0].get();
  // The sliders are tried both ways round: the lower always becomes the smallest size and the
  // higher the largest. Positions 0 and 1 give 0.3 and 1.0 either way, so the range is never
  // reversed.
  for (const auto& [x, y] : {std::pair<float, float>{0.0f, 1.0f}, std::pair<float, float>{1.0f, 0.0f}}) {
    Slider("m_pSliderX")->SetValue(x);
    Slider("m_pSliderY")->SetValue(y);
    brush.OnRangeChanged();
    EXPECT_FLOAT_EQ(layer->GetMinSize(), 0.3f);
    EXPECT_FLOAT_EQ(layer->GetMaxSize(), 1.0f);
  }
  // Prefill belongs to the whole snow, so it is read from there and not from the layer.
  dynamic_cast<ui::UICheckBox*>(Field("m_pPreInit"))->SetChecked(false);
  brush.OnPreInitChanged();
  EXPECT_FALSE(Snow()->IsPrefill());
  // The speed slider changes the current layer's speed alone.
  const float snowSpeed = Snow()->GetDensity();
  const float otherSpeed = Snow()->GetLayers()[1]->GetDensity();
  // The slider's value is stored as the layer's density without scaling. The snow's own density
  // and the other layer's were noted first to show that neither moves.
  Slider("m_pSpeedSlider")->SetValue(0.25f);
  brush.OnSpeedChanged();
  EXPECT_FLOAT_EQ(layer->GetDensity(), 0.25f);
  EXPECT_FLOAT_EQ(Snow()->GetDensity(), snowSpeed);
  EXPECT_FLOAT_EQ(Snow()->GetLayers()[1]->GetDensity(), otherSpeed);
}

TEST_F(SnowEditorTest, WhileATextFieldHasTheFocusTheLayerKeysAreLeft) {
  SnowEditLayerBrush& brush = LayerBrush();
  // While someone types in the count field, the same keys reach the brush. Taking them would add
  // or delete layers in the middle of an edit, so it must report them as not handled.
  ui::UIManager::Instance().SetTextFocus(Field("WIDGET_PARTC"));
  ASSERT_NE(ui::UIManager::Instance().GetFocusedText(), nullptr);
  EXPECT_FALSE(brush.OnKeyDown('N'));
  EXPECT_FALSE(brush.OnKeyDown(VK_DELETE));
  EXPECT_EQ(Layers(), 2);
}

TEST_F(SnowEditorTest, WithoutSnowTheCounterIsEmptyAndOnlyTheTextureKeyActs) {
  SnowEditor bare(nullptr);
  bare.OnKeyDown(SnowEditor::kKeyLayers);
  auto* brush = dynamic_cast<SnowEditLayerBrush*>(bare.GetBrush());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->GetEditedSnow(), nullptr);
  // Without snow the counter is blank, which sets it apart from the 0/0 of snow that has no
  // layers.
  EXPECT_EQ(Counter(), "");
  EXPECT_FALSE(dynamic_cast<ui::UICheckBox*>(Field("m_pPreInit"))->IsChecked());
  for (int key : {int{VK_UP}, int{VK_DOWN}, int{VK_DELETE}, int{'N'}}) {
    // The layer keys are still taken, so they go no further, though there is nothing for them to
    // change.
    EXPECT_TRUE(brush->OnKeyDown(key)) << key;
    EXPECT_EQ(brush->GetCurrentLayer(), nullptr);
  }
  // The four handlers run with neither snow nor layer. Getting through them is the check, as none
  // has a result to compare.
  brush->OnPreInitChanged();
  brush->OnSpeedChanged();
  brush->OnRangeChanged();
  brush->OnCountEntered();
  // The texture picker belongs to the editor and needs no snow, so it opens here as well.
  EXPECT_TRUE(brush->OnKeyDown('T'));
  EXPECT_NE(bare.GetPanel(), nullptr);
}

TEST_F(SnowEditorTest, TheWindFollowsThePointerAndAHeldButtonChangesOnlyItsSpread) {
  editor_.OnKeyDown(SnowEditor::kKeyWind);
  auto* brush = dynamic_cast<SnowEditWindBrush*>(editor_.GetBrush());
  ASSERT_NE(brush, nullptr);
  EXPECT_FALSE(brush->OnKeyDown('N'));
  // The wind is the pointer's offset from the centre (0.5, 0.5), here (0.3, 0). Its length becomes
  // the strength, and the offset brought to length 1 becomes the direction.
  editor_.OnMouseMove(Vec2(), Vec2(0.8f, 0.5f));
  brush->Render(Vec2(), 1.0f);
  EXPECT_NEAR(brush->GetWindVector().x, 0.3f, 1e-6f);
  const vfx::VFXSnowWind& wind = Snow()->GetWind();
  EXPECT_NEAR(wind.GetBaseDirection().x, 1.0f, 1e-6f);
  EXPECT_NEAR(wind.GetBaseStrength(), 0.3f, 1e-6f);
  // This is a reference to the manager's own list, so after the clearing below it shows the lines
  // of the second render.
  const std::vector<dd::Line2D>& lines = dd::DDMan::Instance().GetLines();
  // One line is the wind itself, the other two the edges of its spread.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].colour, 0xFFFF0000u);
  EXPECT_NEAR(lines[0].to.x, 0.8f, 1e-6f);
  EXPECT_EQ(lines[1].colour, 0xFF323232u);
  dd::DDMan::Instance().Clear();

  input::MouseManager::Instance().ButtonDown(0, 0);
  // With the button held, the new offset (0, -0.3) no longer sets the wind. It is measured against
  // the kept direction instead, giving an angle of -90 degrees and a spread of 90 / 180 = 0.5.
  editor_.OnMouseMove(Vec2(0.8f, 0.5f), Vec2(0.5f, 0.2f));
  brush->Render(Vec2(), 1.0f);
  EXPECT_NEAR(brush->GetWindVector().x, 0.3f, 1e-6f) << "the direction is kept";
  EXPECT_NEAR(wind.GetBaseDirection().x, 1.0f, 1e-6f);
  EXPECT_NEAR(wind.GetBaseStrength(), 0.3f, 1e-6f);
  EXPECT_NEAR(brush->GetRandomAngle(), -90.0f, 1e-3f);
  EXPECT_NEAR(wind.GetAngleSpread(), 0.5f, 1e-4f) << "a quarter turn is half of the widest spread";
  EXPECT_LT(wind.GetGust().remaining, 0.0f) << "a new gust comes";
  ASSERT_EQ(lines.size(), 3u);
  // The wind's length of 0.3 is turned by the angle to each side of the centre, so the two lines
  // end at 0.5 + 0.3 and 0.5 - 0.3.
  EXPECT_NEAR(lines[1].to.y, 0.8f, 1e-3f) << "the spread drawn at the angle each way";
  EXPECT_NEAR(lines[2].to.y, 0.2f, 1e-3f);
  // The last free position is kept while the button is held, and is not replaced by (0.5, 0.2).
  EXPECT_NEAR(brush->GetLastPointer().x, 0.8f, 1e-6f);
}

// The spread the held button sets is the angle's size as a share of 180 degrees, either way and
// the short way round.
TEST_F(SnowEditorTest, TheHeldButtonsSpreadIsTheAngleAsAShareOfHalfATurn) {
  editor_.OnKeyDown(SnowEditor::kKeyWind);
  auto* brush = dynamic_cast<SnowEditWindBrush*>(editor_.GetBrush());
  ASSERT_NE(brush, nullptr);
  // The wind is first set straight to the right, at 0 degrees, so each pointer angle in the table
  // is also the angle from the wind.
  editor_.OnMouseMove(Vec2(), Vec2(0.8f, 0.5f));
  brush->Render(Vec2(), 1.0f);
  // Gives a point on a circle of radius 0.2 round the centre. The wind's length is 0.3, so the
  // spread is seen to depend on the angle and not on the distance.
  const auto at = [](float degrees) {
    const float radians = degrees * 3.14159265f / 180.0f;
    return Vec2(0.5f + 0.2f * std::cos(radians), 0.5f + 0.2f * std::sin(radians));
  };
  input::MouseManager::Instance().ButtonDown(0, 0);
  const struct {
    float degrees;
    float spread;
  } cases[] = {{10.0f, 10.0f / 180.0f}, {-10.0f, 10.0f / 180.0f}, {90.0f, 0.5f}, {-135.0f, 0.75f}, {0.0f, 0.0f}};
  // The button stays down through the whole table, so the wind keeps its direction and each spread
  // replaces the one before instead of adding to it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    editor_.OnMouseMove(Vec2(), at(c.degrees));
    brush->Render(Vec2(), 1.0f);
    EXPECT_NEAR(Snow()->GetWind().GetAngleSpread(), c.spread, 1e-4f);
  }
  // From a wind at 170 degrees to a pointer at -170 is 20 degrees across the back, not 340.
  input::MouseManager::Instance().ButtonUp(0, 0);
  // With the button up, this move turns the wind itself to 170 degrees, the new base for the angle
  // measured next.
  editor_.OnMouseMove(Vec2(), at(170.0f));
  brush->Render(Vec2(), 1.0f);
  input::MouseManager::Instance().ButtonDown(0, 0);
  editor_.OnMouseMove(Vec2(), at(-170.0f));
  brush->Render(Vec2(), 1.0f);
  // The plain difference, -170 - 170 = -340, would be more than a full half turn; brought into
  // range it is 20, and 20 / 180 is about 0.11.
  EXPECT_NEAR(Snow()->GetWind().GetAngleSpread(), 20.0f / 180.0f, 1e-4f);
}

TEST_F(SnowEditorTest, TheSnowMakerOpensTheEditorOnASnowEntryOnly) {
  // The maker has to be installed before the editor is toggled, since the entry gets its editor
  // through it. The fixture's teardown resets the makers.
  cutscene::VFXEntryEditorMakers::Install(SnowVFX::kTypeKey, &cutscene::MakeSnowEntryEditor);
  SnowVFX entry;
  entry.ToggleEditor();
  ASSERT_TRUE(entry.IsEditing());
  input::KeyState key;
  key.code = SnowEditor::kKeyLayers;
  key.down = true;
  // The key goes in through the entry, so the panel appearing shows that a snow editor was made
  // and that keys reach it.
  entry.OnKeyDown(key);
  EXPECT_NE(ui::UIManager::Instance().FindPanel(SnowEditLayerBrush::kPanelName), nullptr);
  // Closing ends the editor together with its open brush, and the layer panel must go with them.
  entry.ToggleEditor();
  EXPECT_EQ(ui::UIManager::Instance().FindPanel(SnowEditLayerBrush::kPanelName), nullptr);
}

}  // namespace
