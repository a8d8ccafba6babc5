// The drop brush: its template collection and the wrapping choice, the three placing steps with
// their accelerators and help texts, deleting and re-layering in the scene, the brush of another
// editor, the bad collections, and the creator the editors install for the "VFXDrop" kind.
#include "editor/vfx_drop_brush.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/log.h"
#include "editor/editor_dev_tools.h"
#include "hom/hom_dev_tools.h"
#include "tests/support/fake_background.h"
#include "tests/support/fake_editors.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/fonts/font_manager.h"
#include "vfx/background/bg_scene.h"
#include "vfx/effects/vfx_drops.h"
#include "vfx/run_state.h"
#include "vfx/vfx_drop.h"

namespace {

using editor::VFXDropBrush;

// The string between the tables is skipped without taking an index, so "drip" is template 1 and
// "leak" is 2. Each table sets a different field.
constexpr const char* kThreeDropTemplates = R"(VFXDropCollection = {
  { VFXName = "rain", Frequency = 0.5 },
  "not a template",
  { VFXName = "drip", Acceleration = 2 },
  { VFXName = "leak", RandomDelay = 0.25 },
})";

// A scene on an 800 × 600 screen, a game folder whose "infos/vfx_drops.lua" holds three
// templates, and the background editor over the scene.
class DropBrushTest : public ::testing::Test {
 protected:
  // The modifier keys and the vfx state are process-wide, so both are cleared before a test as
  // well as after it. The collection is written before the working folder changes, because the
  // brush opens it by a relative path.
  DropBrushTest() {
    vfx::ResetVfxState();
    SDL_SetModState(KMOD_NONE);
    dir_.Write(VFXDropBrush::kCollectionFile, kThreeDropTemplates);
    folder_.emplace(dir_.Path());
  }
  ~DropBrushTest() override {
    SDL_SetModState(KMOD_NONE);
    // Leaves the game folder before the members are destroyed and the temporary directory with
    // them.
    folder_.reset();
    vfx::ResetVfxState();
  }

  // Loading already selects the first template and, for the background editor, puts an element
  // into the scene.
  std::unique_ptr<VFXDropBrush> LoadedBrush(editor::EditorMain* owner) {
    auto brush = std::make_unique<VFXDropBrush>(owner);
    brush->LoadCollection(VFXDropBrush::kCollectionFile);
    return brush;
  }

  // The pointer at the point, then the brush's frame.
  void PointAt(VFXDropBrush& brush, const Vec2& point) {
    // The brush takes the pointer from its editor during its own update, so a move without the
    // update changes nothing in it.
    editor_.OnMouseMove(point, point);
    brush.Update(0.02f);
  }

  // The sign of an element's sort decides which list holds it, so only the sum tells whether one
  // was added or lost.
  size_t ElementCount() const { return scene_.GetFrontElements().size() + scene_.GetBackElements().size(); }

  RecordingGraphics graphics_{800, 600};
  TempDir dir_;
  std::optional<ScopedWorkingFolder> folder_;
  LogCapture log_;
  // The scene outlives the brushes, which are locals of the tests: a brush takes its unfinished
  // element out of the scene when it is destroyed.
  background::BGScene scene_;
  FakeBackgroundEditor editor_{&scene_};
};

TEST_F(DropBrushTest, TheCollectionGivesOneTemplatePerTableAndTheChoiceWraps) {
  auto brush = LoadedBrush(&editor_);
  ASSERT_EQ(brush->GetTemplateCount(), 3);
  ASSERT_NE(brush->GetElement(), nullptr);
  EXPECT_EQ(brush->GetElement()->GetDrops().GetName(), "rain");
  EXPECT_EQ(brush->GetElement()->GetSort(), 1.0f) << "the brush's layer";

  struct Step {
    int delta;
    int index;
    const char* name;
  };
  // From template 0 the index runs 1, 2, then wraps to 0; one step back wraps to 2, a delta of 0
  // keeps it, and another step back gives 1.
  for (const Step& step : {Step{1, 1, "drip"}, Step{1, 2, "leak"}, Step{1, 0, "rain"}, Step{-1, 2, "leak"},
                           Step{0, 2, "leak"}, Step{-1, 1, "drip"}}) {
    brush->SelectTemplate(step.delta);
    EXPECT_EQ(brush->GetTemplateIndex(), step.index) << step.delta;
    ASSERT_NE(brush->GetElement(), nullptr);
    EXPECT_EQ(brush->GetElement()->GetDrops().GetName(), step.name);
    EXPECT_EQ(ElementCount(), 1u) << "the element being placed is replaced";
    EXPECT_EQ(brush->GetStep(), 0);
  }
  // Only the direction counts: five steps from template 1 would wrap round to 0, while a single
  // one gives 2.
  brush->MoveX(5);
  EXPECT_EQ(brush->GetTemplateIndex(), 2) << "the wheel steps one template";
}

TEST_F(DropBrushTest, TheStepsFollowThePointerWithTheirAcceleratorsAndHelpTexts) {
  auto brush = LoadedBrush(&editor_);
  EXPECT_EQ(brush->GetHelpText(), "Place Drop Origin");
  PointAt(*brush, Vec2(0.2f, 0.3f));
  // Until the origin is confirmed the destination hangs 0.1 below it: 0.3 + 0.1.
  EXPECT_FLOAT_EQ(brush->GetDestination().y, 0.4f);
  brush->Confirm();
  EXPECT_EQ(brush->GetHelpText(), "Place Destination");

  struct Snap {
    Vec2 mouse;
    Vec2 destination;
  };
  SDL_SetModState(KMOD_LSHIFT);
  // With Shift the destination keeps to the axis on which the pointer is farther from the origin
  // (0.2, 0.3). The first point is 0.4 away across and 0.05 down, so y stays 0.3; the second is
  // 0.05 across and 0.4 down, so x stays 0.2.
  for (const Snap& snap : {Snap{Vec2(0.6f, 0.35f), Vec2(0.6f, 0.3f)}, Snap{Vec2(0.25f, 0.7f), Vec2(0.2f, 0.7f)}}) {
    PointAt(*brush, snap.mouse);
    EXPECT_FLOAT_EQ(brush->GetDestination().x, snap.destination.x);
    EXPECT_FLOAT_EQ(brush->GetDestination().y, snap.destination.y);
  }
  SDL_SetModState(KMOD_NONE);
  brush->Confirm();
  EXPECT_EQ(brush->GetHelpText(), "Set Parameters; [CTRL] Accelerate Frequency [SHIFT] Accelerate Gravity");

  struct Parameters {
    SDL_Keymod modifiers;
    float frequency;
    float gravity;
  };
  // At (0.3, 0.4) the frequency is ten times x and the gravity is y itself. Ctrl takes the factor
  // of ten off the frequency, giving 0.3, and Shift puts one on the gravity, giving 4.0. The
  // second case mixes a left and a right key, as either side counts.
  for (const Parameters& p : {Parameters{KMOD_NONE, 3.0f, 0.4f},
                              Parameters{static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_RSHIFT), 0.3f, 4.0f}}) {
    SDL_SetModState(p.modifiers);
    PointAt(*brush, Vec2(0.3f, 0.4f));
    EXPECT_FLOAT_EQ(brush->GetFrequency(), p.frequency);
    EXPECT_FLOAT_EQ(brush->GetGravity(), p.gravity);
    EXPECT_FLOAT_EQ(brush->GetElement()->GetDrops().GetFrequency(), p.frequency);
    EXPECT_FLOAT_EQ(brush->GetElement()->GetDrops().GetAcceleration(), p.gravity);
  }
  SDL_SetModState(KMOD_NONE);
  // x = 0 gives the brush a frequency of 0, which is not passed on to the drops. Origin and
  // destination stay at 0.2 as well: in this step the pointer sets only the parameters.
  PointAt(*brush, Vec2(0.0f, 0.5f));
  EXPECT_FLOAT_EQ(brush->GetFrequency(), 0.0f);
  EXPECT_FLOAT_EQ(brush->GetElement()->GetDrops().GetFrequency(), 0.3f) << "a frequency of 0 keeps the old one";
  EXPECT_FLOAT_EQ(brush->GetElement()->GetDrops().GetFrom().x, 0.2f);
  EXPECT_FLOAT_EQ(brush->GetElement()->GetDrops().GetTo().x, 0.2f);
}

TEST_F(DropBrushTest, ConfirmingTheLastStepLeavesTheElementAndStartsAFreshOne) {
  auto brush = LoadedBrush(&editor_);
  // A template other than the first, so that the fresh element shows the choice was kept and not
  // reset.
  brush->SelectTemplate(1);
  PointAt(*brush, Vec2(0.2f, 0.2f));
  brush->Confirm();
  PointAt(*brush, Vec2(0.4f, 0.5f));
  brush->Confirm();
  PointAt(*brush, Vec2(0.2f, 0.1f));
  // Taken before the last Confirm, after which the brush answers with the new element. The scene
  // keeps the placed one alive.
  background::BGDropFX* placed = brush->GetElement();
  brush->Confirm();

  EXPECT_EQ(ElementCount(), 2u);
  ASSERT_NE(brush->GetElement(), nullptr);
  EXPECT_NE(brush->GetElement(), placed);
  EXPECT_EQ(brush->GetStep(), 0);
  EXPECT_EQ(brush->GetHelpText(), "Place Drop Origin");
  EXPECT_EQ(brush->GetElement()->GetDrops().GetName(), "drip") << "the same template";
  // From the pointer's x of 0.2 in the last step, times ten.
  EXPECT_FLOAT_EQ(placed->GetDrops().GetFrequency(), 2.0f);
  EXPECT_FLOAT_EQ(placed->GetDrops().GetTo().y, 0.5f);

  brush.reset();
  ASSERT_EQ(ElementCount(), 1u) << "the brush takes only its unfinished element away";
  EXPECT_EQ(scene_.GetFrontElements()[0].get(), placed);
}

TEST_F(DropBrushTest, DeleteAtSparesTheElementBeingPlacedAndLayersResortIt) {
  auto brush = LoadedBrush(&editor_);
  // The placed element runs from (0.2, 0.2) to (0.4, 0.5), so the point (0.3, 0.35) clicked below
  // lies in its middle.
  PointAt(*brush, Vec2(0.2f, 0.2f));
  brush->Confirm();
  PointAt(*brush, Vec2(0.4f, 0.5f));
  brush->Confirm();
  brush->Confirm();
  PointAt(*brush, Vec2(0.3f, 0.3f));  // the new element sits over the placed one
  ASSERT_EQ(ElementCount(), 2u);

  EXPECT_FALSE(brush->DeleteAt(Vec2(0.9f, 0.05f)));
  // The element being placed runs from (0.3, 0.3) to (0.3, 0.4) and lies under the click too, but
  // it is passed over and the finished one goes.
  EXPECT_TRUE(brush->OnRightClick(Vec2(0.3f, 0.35f)));
  ASSERT_EQ(ElementCount(), 1u);
  EXPECT_EQ(scene_.GetFrontElements()[0].get(), brush->GetElement());
  EXPECT_FALSE(brush->DeleteAt(Vec2(0.3f, 0.35f))) << "its own element is never deleted";

  // The step is added to the layer: 1 - 10 = -9. The element has to change lists with the sign,
  // and MoveY(10) brings it back to 1 and to the front.
  brush->ChangeLayer(-10);
  EXPECT_FLOAT_EQ(brush->GetLayer(), -9.0f);
  EXPECT_FLOAT_EQ(brush->GetElement()->GetSort(), -9.0f);
  ASSERT_EQ(scene_.GetBackElements().size(), 1u) << "a negative sort goes behind";
  EXPECT_EQ(scene_.GetBackElements()[0].get(), brush->GetElement());
  brush->MoveY(10);
  EXPECT_FLOAT_EQ(brush->GetLayer(), 1.0f);
  EXPECT_EQ(scene_.GetFrontElements().size(), 1u);
}

TEST_F(DropBrushTest, ABrushOfAnotherEditorNeitherCreatesNorDeletes) {
  FakePlainEditor plain;
  // Put in by hand, so that the deletion has something in the scene it could wrongly remove.
  scene_.AddElement(std::make_unique<background::BGDropFX>(&scene_));
  auto brush = LoadedBrush(&plain);
  EXPECT_EQ(brush->GetScene(), nullptr);
  // The templates load whatever the editor; only the elements need a scene.
  EXPECT_EQ(brush->GetTemplateCount(), 3);
  EXPECT_EQ(brush->GetElement(), nullptr);
  brush->SelectTemplate(1);
  // Three confirmations walk through all the steps, and without a scene not even the last leaves
  // an element.
  brush->Confirm();
  brush->Confirm();
  brush->Confirm();
  EXPECT_EQ(brush->GetElement(), nullptr);
  EXPECT_FALSE(brush->DeleteAt(Vec2(0.5f, 0.5f)));
  EXPECT_EQ(ElementCount(), 1u);
}

TEST_F(DropBrushTest, BadCollectionsGiveNoTemplate) {
  struct Case {
    const char* file;
    const char* text;
    bool logged;
  };
  // Only a file that cannot be read or parsed is logged. One that runs but lacks the table, holds
  // no tables in it or gives a number instead yields no template in silence.
  for (const Case& c : {Case{"infos/missing.lua", nullptr, true}, Case{"infos/broken.lua", "VFXDropCollection = {", true},
                        Case{"infos/other.lua", "Something = { { VFXName = 'x' } }", false},
                        Case{"infos/empty.lua", "VFXDropCollection = { 1, 'two' }", false},
                        Case{"infos/scalar.lua", "VFXDropCollection = 3", false}}) {
    if (c.text) dir_.Write(c.file, c.text);
    // Cleared for each case, since the silent ones check that no line was written.
    log_.Clear();
    VFXDropBrush brush(&editor_);
    brush.LoadCollection(c.file);
    EXPECT_EQ(brush.GetTemplateCount(), 0) << c.file;
    EXPECT_EQ(brush.GetElement(), nullptr) << c.file;
    const std::string line = std::string("Unable to load VFXDrop collection ") + c.file + "!";
    EXPECT_EQ(log_.Contains(MSG_ERROR, line), c.logged) << c.file;
    // Confirming without a template must neither fail nor add an element.
    brush.Confirm();
    EXPECT_EQ(ElementCount(), 0u) << c.file;
  }
}

TEST_F(DropBrushTest, TheRenderShowsTheLayerTheNameAndAtTheLastStepTheParameters) {
  auto brush = LoadedBrush(&editor_);
  const std::vector<FontManager::PrintEntry>& prints = FontManager::Instance().GetPrints();
  // The print list belongs to a singleton and keeps growing, so each part counts from the size it
  // finds.
  size_t first = prints.size();
  brush->Render(Vec2(), 1.0f);
  ASSERT_EQ(prints.size(), first + 2);
  EXPECT_EQ(prints[first].text,
            "Layer : 1.0. [Up/Down for single steps, PgUp/PgDown for steps of 10]. >0 is above the game board, ");
  EXPECT_EQ(prints[first].position, Vec2(0.02f, 0.675f));
  EXPECT_EQ(prints[first + 1].text, "Name : rain");
  EXPECT_EQ(prints[first + 1].position, Vec2(0.02f, 0.7f));

  // Two confirmations without a frame reach the last step, the one in which the third text
  // appears.
  brush->Confirm();
  brush->Confirm();
  PointAt(*brush, Vec2(0.3f, 0.4f));
  first = prints.size();
  brush->Render(Vec2(), 1.0f);
  ASSERT_EQ(prints.size(), first + 3);
  EXPECT_EQ(prints[first + 2].text, "Frequency:  3.00\nGravity:  0.40");
  EXPECT_FLOAT_EQ(prints[first + 2].position.y, 0.725f);

  // H switches the editor's help texts off, and the brush must ask its editor before printing its
  // own.
  editor_.OnKeyDown('H');
  first = prints.size();
  brush->Render(Vec2(), 1.0f);
  EXPECT_EQ(prints.size(), first) << "the editor's texts are off";
  // The fixture does not shut the font manager down, so the queued texts would reach the next
  // test.
  FontManager::Instance().Shutdown();
}

// ---- the editors' installation --------------------------------------------------------------

TEST_F(DropBrushTest, TheInstalledCreatorMakesALoadedBrushForTheBackgroundEditorOnly) {
  editor::InstallEditorTools();
  background::BGBrushPtr made = vfx::CreateDropBrush(&editor_);
  auto* brush = dynamic_cast<VFXDropBrush*>(made.get());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->GetTemplateCount(), 3);
  EXPECT_NE(brush->GetElement(), nullptr);

  // Another kind of editor over the same scene: the creator must go by the editor's type and give
  // nothing.
  FakeBGEditor notAnEditor(&scene_, std::make_shared<bool>(false));
  EXPECT_EQ(vfx::CreateDropBrush(&notAnEditor), nullptr);

  vfx::InstallDropElement();
  EXPECT_NE(vfx::CreateDropElement(&scene_), nullptr);
  // The first brush goes before another is made, and `brush` must not be used after this.
  made.reset();
  // Installing the element's creator must leave the brush's creator in place.
  const background::BGBrushPtr again = vfx::CreateDropBrush(&editor_);
  EXPECT_NE(again, nullptr) << "each side installs its own half";
  // The fixture resets only the vfx state, so the test that installed the editor tools undoes this
  // part itself.
  hom::HOMDevTools::Reset();
}

}  // namespace
