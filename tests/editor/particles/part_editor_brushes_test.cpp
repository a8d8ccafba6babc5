// The particle editor's brushes driven through the editor as a host drives it: the group brush's
// count, picking, creating and deleting; the node brushes (lifespan, initial force, gravity,
// stretch); the size boxes; the texture pick; the colour ramp; and nothing without a group.
#include "editor/particles/part_editor_brushes.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_panel.h"
#include "editor/particles/part_editor_hosts.h"
#include "ui/input/mouse_manager.h"
#include "platform/win32/win32_keyboard.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/sprite_set.h"
#include "tests/editor/particles/part_editor_fixture.h"
#include "vfx/particles/particle_force.h"

namespace {

using part2d::Part2DGroup;
using part2d::PartEditor;

// These are the Windows virtual-key codes of the Up and Down arrows. The fixture's destructor
// releases the same two codes, so a test that stops inside Hold leaves no arrow down for the next
// one.
constexpr int kBrushKeyUp = 38;
constexpr int kBrushKeyDown = 40;

// Holds an open editor and plays the host's part: the helpers send it pointer, button and key
// events and run its frames by hand, so nothing moves between two lines of a test unless a helper
// or an Update does it. The editor is a member, so it is destroyed before the base fixture's
// destructor empties the panels and the draw queue.
class PartBrushTest : public PartEditorTest {
 protected:
  PartBrushTest() : editor_(OpenEditor()) {}

  // A press and release of the left button at the point, then the frame.
  void ClickAt(const Vec2& point) {
    // The order matters. The first frame lets the brush see the new pointer before the press, and
    // the frame after the release lets a brush that has finished be dropped, so GetBrush can be
    // checked straight after the call.
    PointAt(*editor_, point);
    editor_->Update(0.0f);
    editor_->OnMouseClick(0, point);
    editor_->OnMouseUp(0, point);
    editor_->Update(0.0f);
  }
  // Unlike ClickAt this runs no frame. A test that expects the right click to end a brush has to
  // call Update itself before it looks at GetBrush.
  void RightClickAt(const Vec2& point) {
    PointAt(*editor_, point);
    editor_->OnMouseClick(1, point);
    editor_->OnMouseUp(1, point);
  }
  // Runs the time in frames of 0.1 seconds. The added 0.5 rounds to the nearest frame instead of
  // cutting off: 1.0 second gives 10 frames and 30.0 seconds give 300.
  void Hold(int key, float seconds) {
    input::KeyboardManager::Instance().KeyDown(key);
    for (int frame = 0; frame < static_cast<int>(seconds * 10.0f + 0.5f); ++frame) editor_->Update(0.1f);
    input::KeyboardManager::Instance().KeyUp(key);
  }

  std::unique_ptr<PartEditor> editor_;
};

// A count of 100 a second is 10 for each frame of 0.1 seconds, so ten frames take 100 to 200. The
// sum is built up in floats, hence the tolerance of one on the whole-number capacity.
TEST_F(PartBrushTest, HoldingUpOrDownChangesTheCountByAHundredASecondWithinItsLimits) {
  Part2DGroup* group = AddCurrentGroup(*editor_);
  editor_->OnKeyDown('1');
  auto* brush = dynamic_cast<part2d::GroupBrush*>(editor_->GetBrush());
  ASSERT_NE(brush, nullptr);
  EXPECT_FLOAT_EQ(brush->GetCount(), 100.0f);
  // Fifty live particles are well above the ten allowed below, so any that survived the count
  // changes would fail that check.
  for (int i = 0; i < 50; ++i) group->SpawnParticle(Vec2(0.5f, 0.5f));
  Hold(kBrushKeyUp, 1.0f);
  EXPECT_NEAR(group->GetCapacity(), 200, 1);
  EXPECT_LE(group->GetLiveCount(), 10) << "the particles start again every frame: only the last frame's live";
  // Thirty seconds are worth 3000, more than the whole range, so each long hold must run into its
  // limit: down from about 200 to 1, then up from 1 to 2000.
  Hold(kBrushKeyDown, 30.0f);
  EXPECT_EQ(group->GetCapacity(), 1);
  Hold(kBrushKeyUp, 30.0f);
  EXPECT_EQ(group->GetCapacity(), 2000);
  editor_->Update(0.1f);
  EXPECT_EQ(group->GetCapacity(), 2000) << "only while a key is held";
}

TEST_F(PartBrushTest, AReleasePicksAGroupWithinTwentyPixelsOfItsBirthBox) {
  Part2DGroup* far = AddCurrentGroup(*editor_, Vec2(-0.3f, 0.0f));
  Part2DGroup* near = AddCurrentGroup(*editor_, Vec2(0.1f, 0.1f));
  // AddCurrentGroup left the second group current. It is cleared so that a pick has to come from
  // the click.
  editor_->SetCurrentGroup(nullptr);
  editor_->OnKeyDown('1');
  struct Case {
    Vec2 pointer;
    Part2DGroup* picked;
  };
  // The system sits at (0.5, 0.5), so the offset (0.1, 0.1) puts the near group at (0.6, 0.6). Its
  // birth box has no size, which leaves a rectangle of 20 pixels to each side, 0.02 across and
  // 0.04 down on the 1000 by 500 screen. A pointer 21 pixels off on one axis misses, while the
  // corner at exactly 20 and 20 still counts as a hit.
  const Vec2 centre(0.6f, 0.6f);
  for (const Case& c : {Case{centre + Pixels(21.0f, 0.0f), nullptr}, Case{centre + Pixels(20.0f, 20.0f), near},
                        Case{centre - Pixels(0.0f, 21.0f), nullptr}, Case{Vec2(0.2f, 0.5f), far}}) {
    // Cleared for each case, or the group picked by the case before could pass for this one's
    // result.
    editor_->SetCurrentGroup(nullptr);
    ClickAt(c.pointer);
    EXPECT_EQ(editor_->GetCurrentGroup(), c.picked) << c.pointer.x << ", " << c.pointer.y;
  }
}

TEST_F(PartBrushTest, CtrlReleaseAddsAGroupAtThePointerAndARightClickDeletesIt) {
  editor_->OnKeyDown('1');
  // The modifier is SDL's global state, not an event sent to the editor. It has to be set before
  // the click and put back after it, so that the later right clicks come without Ctrl.
  SDL_SetModState(KMOD_LCTRL);
  ClickAt(Vec2(0.3f, 0.4f));
  SDL_SetModState(KMOD_NONE);
  ASSERT_EQ(editor_->GetSystem()->GetGroupCount(), 1);
  Part2DGroup* group = editor_->GetSystem()->GetGroup(0);
  EXPECT_EQ(editor_->GetCurrentGroup(), group);
  EXPECT_EQ(group->GetCapacity(), 100);
  EXPECT_EQ(group->GetImageName(), "effects/default_part.png");
  // The offset is stored relative to the system's centre: 0.3 - 0.5 = -0.2 across and 0.4 - 0.5 =
  // -0.1 down.
  EXPECT_NEAR(group->Settings().offset.x, -0.2f, 1e-6f);
  EXPECT_NEAR(group->Settings().offset.y, -0.1f, 1e-6f);

  RightClickAt(Vec2(0.9f, 0.9f));
  EXPECT_EQ(editor_->GetSystem()->GetGroupCount(), 1) << "nothing there";
  RightClickAt(Vec2(0.3f, 0.4f));
  EXPECT_EQ(editor_->GetSystem()->GetGroupCount(), 0);
  EXPECT_EQ(editor_->GetCurrentGroup(), nullptr) << "the deleted group is no longer current";
  // A frame after the deletion, with the group brush still chosen and no group left, must run
  // without touching the deleted group.
  editor_->Update(0.1f);
}

TEST_F(PartBrushTest, AltSizesTheBirthBoxFromTheGroupCentre) {
  Part2DGroup* group = AddCurrentGroup(*editor_, Vec2(0.1f, 0.0f));
  editor_->OnKeyDown('1');
  PointAt(*editor_, Vec2(0.65f, 0.55f));
  SDL_SetModState(KMOD_LALT);
  editor_->Update(0.0f);
  // The group's centre is (0.5 + 0.1, 0.5) = (0.6, 0.5). The pointer at (0.65, 0.55) is 0.05 away
  // on both axes, and that distance becomes the half size. Measured from the system's centre
  // instead, x would be 0.15.
  EXPECT_NEAR(group->Settings().fuzzyBirth.x, 0.05f, 1e-6f);
  EXPECT_NEAR(group->Settings().fuzzyBirth.y, 0.05f, 1e-6f);
}

TEST_F(PartBrushTest, TheLifespanBrushTakesTheNodesDistancesAndEndsAtTheSecondRelease) {
  Part2DGroup* group = AddCurrentGroup(*editor_);
  editor_->OnKeyDown('6');
  // Both nodes are placed on the system's centre, so both distances and with them both ends of the
  // range are zero. The second release is the last one, and the frame at the end of ClickAt drops
  // the brush.
  ClickAt(Vec2(0.5f, 0.5f));
  ClickAt(Vec2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(group->Settings().lifespan.x, 0.0f);
  EXPECT_FLOAT_EQ(group->Settings().lifespan.y, 0.0f);
  EXPECT_EQ(editor_->GetBrush(), nullptr) << "finished at the count";

  editor_->OnKeyDown('6');
  PointAt(*editor_, Vec2(0.53f, 0.54f));
  editor_->Update(0.0f);
  // The pointer is (0.03, 0.04) from the centre, a distance of 0.05, and 2.5 is 50 times that. No
  // click is needed: the node being placed follows the pointer in every frame, so for a while the
  // minimum may lie above the maximum.
  EXPECT_NEAR(group->Settings().lifespan.x, 2.5f, 1e-4f);
  EXPECT_NEAR(group->Settings().lifespan.y, 0.0f, 1e-6f) << "the later node sits on the centre";
  auto* brush = dynamic_cast<part2d::LifespanBrush*>(editor_->GetBrush());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->GetNodeLabel(0), "Min life range 2.50");
  EXPECT_EQ(brush->GetNodeLabel(1), "Max life range 0.00");
  // A right click goes back one node. The brush is still on node 0 here, so the index must stay
  // there and not become -1.
  RightClickAt(Vec2(0.53f, 0.54f));
  EXPECT_EQ(brush->GetNodeIndex(), 0) << "never below the first node";
}

TEST_F(PartBrushTest, TheInitialForceBrushGivesTheSameRangeWhicheverNodeComesFirst) {
  Part2DGroup* group = AddCurrentGroup(*editor_);
  const Vec2 a(0.6f, 0.45f), b(0.4f, 0.55f);
  std::vector<Vec2> ranges;
  for (const auto& [first, second] : {std::pair<Vec2, Vec2>{a, b}, std::pair<Vec2, Vec2>{b, a}}) {
    // Set to a value other than zero in each round, so that the zero checked at the end of the
    // round can come only from the brush.
    group->Settings().minSpeedMag = 5.0f;
    editor_->OnKeyDown('3');
    ClickAt(first);
    ClickAt(second);
    ranges.push_back(group->Settings().minSpeed);
    ranges.push_back(group->Settings().maxSpeed);
    EXPECT_EQ(group->Settings().minSpeedMag, 0.0f);
  }
  // Seen from the centre, a is (0.1, -0.05) and b is (-0.1, 0.05), and the speeds are three times
  // that. The minimum takes the smaller value of each component and the maximum the larger: (-0.3,
  // -0.15) and (0.3, 0.15).
  EXPECT_NEAR(ranges[0].x, -0.3f, 1e-5f);
  EXPECT_NEAR(ranges[0].y, -0.15f, 1e-5f);
  EXPECT_NEAR(ranges[1].x, 0.3f, 1e-5f);
  EXPECT_NEAR(ranges[1].y, 0.15f, 1e-5f);
  // Entries 0 and 1 are the minimum and maximum with a placed first, entries 2 and 3 the same with
  // b first, so entry i is compared with entry i + 2.
  for (int i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(ranges[static_cast<size_t>(i)].x, ranges[static_cast<size_t>(i + 2)].x);
    EXPECT_FLOAT_EQ(ranges[static_cast<size_t>(i)].y, ranges[static_cast<size_t>(i + 2)].y);
  }
}

TEST_F(PartBrushTest, TheGravityBrushAddsALinearForceThatTakesThePointerFromTheNextFrame) {
  Part2DGroup* group = AddCurrentGroup(*editor_);
  editor_->OnKeyDown('5');
  PointAt(*editor_, Vec2(0.5f, 0.6f));
  editor_->Update(0.0f);
  ASSERT_EQ(group->GetForceCount(), 1);
  // The kind is asserted before the static_cast below, which checks nothing itself.
  ASSERT_EQ(group->GetForce(0)->GetKind(), part2d::P2DForce::kLinear);
  editor_->Update(0.0f);
  const Vec2 force = static_cast<part2d::P2DForceLinear*>(group->GetForce(0))->force;
  EXPECT_NEAR(force.x, 0.0f, 1e-6f);
  // The pointer is 0.1 below the centre and the force is three times the distance, 0.3. The x
  // stays 0 because the pointer is straight below.
  EXPECT_NEAR(force.y, 0.3f, 1e-5f);
  editor_->Update(0.0f);
  EXPECT_EQ(group->GetForceCount(), 1) << "the first linear force is reused";
}

TEST_F(PartBrushTest, TheStretchBrushFollowsTheDistanceAndARightClickClearsAndEndsIt) {
  Part2DGroup* group = AddCurrentGroup(*editor_);
  editor_->OnKeyDown('7');
  PointAt(*editor_, Vec2(0.8f, 0.9f));
  editor_->Update(0.0f);
  // The pointer is (0.3, 0.4) from the centre, a distance of 0.5, and the stretch is 0.7 times
  // that, 0.35.
  EXPECT_NEAR(group->Settings().stretchSpeed, 0.35f, 1e-5f);
  RightClickAt(Vec2(0.8f, 0.9f));
  EXPECT_EQ(group->Settings().stretchSpeed, 0.0f);
  // The pointer still lies 0.5 away, so a brush that followed it once more in this frame would
  // bring 0.35 back.
  editor_->Update(0.0f);
  EXPECT_EQ(editor_->GetBrush(), nullptr);
  EXPECT_EQ(group->Settings().stretchSpeed, 0.0f) << "its last frame does not set it again";
}

TEST_F(PartBrushTest, FourReleasesOfTheSizeBrushSetTheFourRangesFromTheBoxes) {
  Part2DGroup* group = AddCurrentGroup(*editor_);
  editor_->OnKeyDown('4');
  // One pointer for each box, in the order min from, max from, min to, max to. The boxes' centres
  // are (0.25, 0.25), (0.25, 0.75), (0.75, 0.25) and (0.75, 0.75), and a size is the distance from
  // the centre on each axis without its sign: (0.3, 0.2) gives (0.05, 0.05) and (0.25, 0.85) gives
  // (0, 0.1).
  const Vec2 pointers[] = {{0.3f, 0.2f}, {0.25f, 0.85f}, {0.7f, 0.25f}, {0.8f, 0.7f}};
  for (const Vec2& pointer : pointers) {
    ASSERT_NE(editor_->GetBrush(), nullptr);
    ClickAt(pointer);
  }
  EXPECT_EQ(editor_->GetBrush(), nullptr);
  const part2d::Part2DGroupSettings& s = group->Settings();
  struct Expect {
    Vec2 actual;
    Vec2 size;
  };
  for (const Expect& e : {Expect{s.sizeFromMin, Vec2(0.05f, 0.05f)}, Expect{s.sizeFromMax, Vec2(0.0f, 0.1f)},
                          Expect{s.sizeToMin, Vec2(0.05f, 0.0f)}, Expect{s.sizeToMax, Vec2(0.05f, 0.05f)}}) {
    EXPECT_NEAR(e.actual.x, e.size.x, 1e-5f);
    EXPECT_NEAR(e.actual.y, e.size.y, 1e-5f);
  }
  part2d::ParticleSizeBrush labels(editor_.get());
  EXPECT_EQ(labels.GetBoxLabel(0), "Min From");
  EXPECT_EQ(labels.GetBoxLabel(3), "Max To");
  // There are four boxes, so index 4 is one past the last and gives an empty text.
  EXPECT_EQ(labels.GetBoxLabel(4), "");
}

TEST_F(PartBrushTest, WithoutACurrentGroupNoBrushChangesAnythingOrDraws) {
  // AddGroup does not make the group current. The system therefore holds a group that a brush
  // could change by mistake, which an empty system would not show.
  Part2DGroup* group = editor_->GetSystem()->AddGroup();
  const part2d::Part2DGroupSettings before = group->Settings();
  for (int key : {'1', '3', '4', '5', '6', '7', '0'}) {
    editor_->OnKeyDown(key);
    PointAt(*editor_, Vec2(0.9f, 0.1f));
    input::KeyboardManager::Instance().KeyDown(kBrushKeyUp);
    editor_->Update(0.1f);
    input::KeyboardManager::Instance().KeyUp(kBrushKeyUp);
    editor_->Render(Vec2(), 1.0f);
    editor_->OnMouseClick(0, Vec2(0.9f, 0.1f));
    editor_->OnMouseUp(0, Vec2(0.9f, 0.1f));
    editor_->OnMouseUp(1, Vec2(0.9f, 0.1f));
    editor_->OnKeyDown(VK_SPACE);
  }
  EXPECT_EQ(editor_->GetSystem()->GetGroupCount(), 1);
  EXPECT_EQ(group->GetCapacity(), 100);
  EXPECT_EQ(group->GetForceCount(), 0);
  EXPECT_EQ(group->Settings().lifespan.x, before.lifespan.x);
  EXPECT_EQ(group->Settings().sizeToMax.x, before.sizeToMax.x);
  EXPECT_EQ(group->Settings().stretchSpeed, before.stretchSpeed);
  EXPECT_EQ(group->GetColourCount(), 0);
  // The cross at the system's centre is drawn in the same red, but its lines are level or upright.
  // An arrow from the centre to the pointer at (0.9, 0.1) would be slanted, so only a line that
  // differs on both axes counts.
  for (const dd::Line2D& line : dd::DDMan::Instance().GetLines()) {
    EXPECT_FALSE(line.colour == 0xFFFF0000u && line.from.x != line.to.x && line.from.y != line.to.y)
        << "no node arrow";
  }
  for (const dd::Box2D& box : dd::DDMan::Instance().GetBoxes()) {
    const Vec2 middle = (box.a + box.b) * 0.5f;
    EXPECT_FALSE(std::fabs(middle.x - 0.25f) < 1e-4f && std::fabs(middle.y - 0.25f) < 1e-4f) << "no size box";
  }
}

TEST_F(PartBrushTest, TheTextureBrushOpensTheSpritePanelAndSetsAPickedName) {
  // The sprites must be known before the brush is chosen, because the panel lists only names from
  // the file that the sprite set has. 'unknown_anim' drops out, so index 1 of the panel is
  // 'puff_anim' although it stands third in the file.
  ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("spark_anim", "spark.png", 2));
  ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("puff_anim", "effects/default_part.png", 2));
  dir_.Write("effects/sprites.lua",
             "Sprites = { { Name = 'spark_anim' }, { Name = 'unknown_anim' }, { Name = 'puff_anim' } }");
  Part2DGroup* group = AddCurrentGroup(*editor_);
  editor_->OnKeyDown('2');
  ASSERT_NE(editor_->GetBrush(), nullptr);
  editor::EditorPanel* panel = editor_->GetPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetTitle(), "Sprites");
  ASSERT_EQ(panel->GetEntries(), (std::vector<std::string>{"spark_anim", "puff_anim"}));
  editor_->GetBrush()->SetSelection("");
  EXPECT_EQ(group->GetImageName(), "spark.png") << "an empty pick is ignored";
  ASSERT_TRUE(panel->Choose(1));
  EXPECT_EQ(group->GetImageName(), "puff_anim");
  editor_->Update(0.0f);
  editor_->Update(0.0f);
  EXPECT_NE(editor_->GetBrush(), nullptr) << "the brush stays after the panel";
  // The groups let go of the sprites before the sprites go.
  editor_.reset();
  ui::SpriteSet::Instance().Reset();
}

TEST_F(PartBrushTest, TheColourRampFollowsTheWheelAppendsOnTheSwatchAndDropsOnARightClick) {
  Part2DGroup* group = AddCurrentGroup(*editor_);
  editor_->OnKeyDown('0');
  auto* ramp = dynamic_cast<part2d::ColorRampBrush*>(editor_->GetBrush());
  ASSERT_NE(ramp, nullptr);
  EXPECT_TRUE(ramp->GetRamp().empty());
  const Vec4 red(1.0f, 0.0f, 0.0f, 1.0f), blue(0.0f, 0.0f, 1.0f, 1.0f);
  // The first change on an empty ramp only adds a white entry, whose y, the green part, is 1. The
  // second change writes red into that entry, and y falls to 0.
  ramp->ChangeColor(red);
  ASSERT_EQ(ramp->GetRamp().size(), 1u);
  EXPECT_EQ(ramp->GetRamp()[0].y, 1.0f) << "white comes first";
  ramp->ChangeColor(red);
  EXPECT_EQ(ramp->GetRamp()[0].y, 0.0f) << "then follows the colour";
  // Picking appends a copy of the last colour, and later changes go to the last entry. Blue
  // therefore replaces the copy, and the red before it stays.
  ramp->PickColor();
  ramp->ChangeColor(blue);
  ASSERT_EQ(ramp->GetRamp().size(), 2u);
  EXPECT_EQ(ramp->GetRamp()[0].x, 1.0f);
  EXPECT_EQ(ramp->GetRamp()[1].z, 1.0f) << "the copy follows the next change";
  ASSERT_EQ(group->GetColourCount(), 2);
  EXPECT_EQ(group->GetColours()[1].z, 1.0f) << "the group's ramp alike";
  // The table runs from the first ramp colour at index 0 to the last at 255, packed as alpha, red,
  // green, blue. Once blue is dropped below, red is the last colour as well and fills index 255.
  EXPECT_EQ(group->GetTableColour(0), 0xFFFF0000u);
  EXPECT_EQ(group->GetTableColour(255), 0xFF0000FFu);

  RightClickAt(Vec2(0.9f, 0.9f));
  ASSERT_EQ(ramp->GetRamp().size(), 1u);
  EXPECT_EQ(group->GetColourCount(), 1);
  EXPECT_EQ(group->GetTableColour(255), 0xFFFF0000u);

  // A new brush starts from the group's ramp.
  editor_->OnKeyDown(VK_SPACE);
  editor_->OnKeyDown('0');
  // The pointer is fetched again because the earlier one belongs to the brush that has been
  // replaced.
  ramp = dynamic_cast<part2d::ColorRampBrush*>(editor_->GetBrush());
  ASSERT_NE(ramp, nullptr);
  ASSERT_EQ(ramp->GetRamp().size(), 1u);
  EXPECT_EQ(ramp->GetRamp()[0].x, 1.0f);
}

// The room's host of the editor (F3) hands the frames the button is held to the editor: a press
// on the picker's alpha bar and the held frames after it slide the alpha with the pointer.
TEST_F(PartBrushTest, ThroughTheRoomsHostTheColourPickerFollowsTheHeldButton) {
  // A second editor, since the host takes ownership of the one it is given. The plain pointer is
  // taken before the move, which leaves the unique_ptr empty.
  std::unique_ptr<PartEditor> owned = OpenEditor();
  PartEditor* editor = owned.get();
  AddCurrentGroup(*editor);
  part2d::RoomPartEditorHost host(std::move(owned));
  host.OnKeyDown('0');
  auto* ramp = dynamic_cast<part2d::ColorRampBrush*>(editor->GetBrush());
  ASSERT_NE(ramp, nullptr);
  const ui::UISprite& bar = ramp->GetAlphaBar();
  // A point in the middle of the bar's width, with the share measured from its top: 0.2 is a fifth
  // of the way down, and the alpha position is expected to equal that share.
  const auto along = [&bar](float share) {
    return bar.GetPosition() + Vec2(bar.GetSize().x * 0.5f, bar.GetSize().y * share);
  };
  const auto pointTo = [&host](const Vec2& from, const Vec2& to) {
    input::MouseManager::Instance().MouseMove(0, to);
    host.OnMove(from, to);
  };
  pointTo(Vec2(0.5f, 0.5f), along(0.2f));
  host.OnButtonDown(0, along(0.2f));
  EXPECT_NEAR(ramp->GetAlphaPosition(), 0.2f, 1e-3f);
  for (const float share : {0.5f, 0.8f}) {
    // Each move starts where the last one ended, 0.2 to 0.5 and then 0.5 to 0.8, as one continuous
    // drag.
    pointTo(along(share - 0.3f), along(share));
    host.OnButtonHeld(0, along(share));
    EXPECT_NEAR(ramp->GetAlphaPosition(), share, 1e-3f) << "the held frame at " << share;
  }
  host.OnButtonUp(0, along(0.8f));
  EXPECT_EQ(ramp->GetDragMode(), editor::ColorPickerBrush::kDragNone);
}

}  // namespace
