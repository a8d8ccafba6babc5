// The background editor's element brushes: quarter turns and single degrees, layers and the two
// element lists, one- and two-click placing of the decal kinds, the kind cycle keeping the size,
// right clicks that never take the held element, held Insert and Delete on decals, particles and
// soft bodies, biped flipping, and the element factory they place through.
#include "editor/background/bg_element_brushes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "editor/background/bg_editor_main.h"
#include "graphics/dd_man.h"
#include "platform/win32/win32_keyboard.h"
#include "tests/editor/background/bg_editor_fixture.h"
#include "vfx/background/bg_biped.h"
#include "vfx/background/bg_decal.h"
#include "vfx/background/bg_element_factory.h"
#include "vfx/background/bg_partsys.h"
#include "vfx/background/bg_softbody.h"
#include "vfx/bones/biped_instance.h"

namespace {

using background::BGElement;
using background::DecalBrush;
using background::ElementBrush;

// Opaque magenta in ARGB order. The spawn box test picks the brush's box out of the recorded boxes
// by this exact value.
constexpr uint32_t kMagenta = 0xFFFF00FFu;

// Tests drive the brush mostly through the editor's key, wheel and mouse handlers, then read the
// result from the brush, its held element and the scene's two lists. The base scene has four
// elements of its own, so a brush holding one makes five.
class ElementBrushTest : public BGEditorTest {
 protected:
  ElementBrushTest() : editor_(MakeEditor()) {}

  // The raw pointer is taken before the move, because the editor owns the brush from SetBrush on.
  // Stop using it once the editor has been given another brush or dropped this one.
  template <typename Brush>
  Brush* Use() {
    auto brush = std::make_unique<Brush>(editor_.get());
    Brush* used = brush.get();
    editor_->SetBrush(std::move(brush));
    return used;
  }

  // One frame with the pointer at the point: the pointer, the editor's update and drawing.
  void Frame(Vec2 point) {
    editor_->OnMouseMove(point, point);
    editor_->Update(0.02f);
    editor_->Render(Vec2(), 1.0f);
  }

  // Compares addresses without dereferencing the argument, so a test can ask this first and read
  // the element only when the answer is true.
  bool InScene(const BGElement* element) const {
    // Looping over pointers to the two lists avoids copying them.
    for (const auto* list : {&scene_->GetFrontElements(), &scene_->GetBackElements()}) {
      for (const auto& held : *list) {
        if (held.get() == element) return true;
      }
    }
    return false;
  }

  // False also means "in neither list", so a test that expects the front list has to ask InScene
  // as well.
  bool InBackList(const BGElement* element) const {
    for (const auto& held : scene_->GetBackElements()) {
      if (held.get() == element) return true;
    }
    return false;
  }

  // As a member of the derived fixture the editor is destroyed before the base's members, so the
  // scene is still there when a held element has to leave it.
  std::unique_ptr<background::BGEditorMain> editor_;
};

TEST_F(ElementBrushTest, ArrowsTurnByQuartersAndTheWheelBySingleDegrees) {
  DecalBrush* brush = Use<DecalBrush>();
  // The steps share one running rotation, so their order matters. 270 + 90 stays 360 and is not
  // turned into 0; only the next step wraps, 450 to 90. Downwards, 0 - 90 wraps to 270.
  const struct {
    int key;
    float rotation;
  } steps[] = {{VK_LEFT, 270.0f}, {VK_RIGHT, 360.0f}, {VK_RIGHT, 90.0f}, {VK_LEFT, 0.0f}, {VK_LEFT, 270.0f}};
  for (const auto& step : steps) {
    editor_->OnKeyDown(step.key);
    EXPECT_FLOAT_EQ(brush->GetRotation(), step.rotation) << step.key;
    // The brush and its held element each report a rotation, so both are checked for staying in
    // step.
    EXPECT_FLOAT_EQ(brush->GetHeldElement()->GetRotation(), step.rotation);
  }
  // Each notch adds one degree, 270 to 272, which leaves the quarter grid on purpose. The arrow
  // press further down then has to snap: 272 - 90 = 182 becomes 180.
  editor_->OnMouseWheel(1, Vec2());
  editor_->OnMouseWheel(1, Vec2());
  EXPECT_FLOAT_EQ(brush->GetRotation(), 272.0f);
  editor_->OnKeyRepeat(VK_LEFT);
  editor_->OnKeyRepeat(VK_RIGHT);
  EXPECT_FLOAT_EQ(brush->GetRotation(), 272.0f) << "the held arrows' single steps are ignored";
  editor_->OnKeyDown(VK_LEFT);
  EXPECT_FLOAT_EQ(brush->GetRotation(), 180.0f) << "a quarter turn lands on the quarter nearest 272 - 90";
  EXPECT_FLOAT_EQ(brush->GetHeldElement()->GetRotation(), 180.0f);
}

TEST_F(ElementBrushTest, UpDownAndThePageKeysChangeTheLayerAndTheList) {
  DecalBrush* brush = Use<DecalBrush>();
  EXPECT_FLOAT_EQ(brush->GetLayer(), 1.0f);
  // Single steps arrive as key repeats and steps of ten as key presses. Down raises the layer and
  // Up lowers it, while Page Up adds ten and Page Down takes ten: 1 + 1 = 2, 2 - 3 = -1, -1 + 10 =
  // 9, 9 - 20 = -11.
  editor_->OnKeyRepeat(VK_DOWN);
  EXPECT_FLOAT_EQ(brush->GetLayer(), 2.0f);
  EXPECT_FLOAT_EQ(brush->GetHeldElement()->GetSort(), 2.0f);
  for (int i = 0; i < 3; ++i) editor_->OnKeyRepeat(VK_UP);
  EXPECT_FLOAT_EQ(brush->GetLayer(), -1.0f);
  EXPECT_TRUE(InBackList(brush->GetHeldElement())) << "below 0 the element goes behind the board";
  editor_->OnKeyDown(VK_PRIOR);
  EXPECT_FLOAT_EQ(brush->GetLayer(), 9.0f);
  // Crossing zero upwards has to move the element to the other list, not merely take it out of
  // this one, hence the InScene check that follows.
  EXPECT_FALSE(InBackList(brush->GetHeldElement()));
  EXPECT_TRUE(InScene(brush->GetHeldElement()));
  editor_->OnKeyDown(VK_NEXT);
  editor_->OnKeyDown(VK_NEXT);
  EXPECT_FLOAT_EQ(brush->GetLayer(), -11.0f);
  EXPECT_TRUE(InBackList(brush->GetHeldElement()));
}

TEST_F(ElementBrushTest, StillDecalsTakeOneClickMovingOnesTwoWithTheSecondSettingDir) {
  const struct {
    int kind;
    // A reference, because type_info cannot be copied. The objects typeid refers to live until the
    // program ends.
    const std::type_info& type;
    bool twoClicks;
  } kinds[] = {
      {0, typeid(background::BGDecal), false},    {1, typeid(background::BGPanDecal), true},
      {2, typeid(background::BGRotDecal), true},  {3, typeid(background::BGBobDecal), true},
      {4, typeid(background::BGUVDecal), true},   {5, typeid(background::BGGlowDecal), false},
  };
  DecalBrush* brush = Use<DecalBrush>();
  brush->SetSelection("leaf.png");
  // The rows stand in the order Ctrl steps through the kinds, and each round ends with that key. A
  // wrong kind therefore stops the test at once, since the later rows would no longer match.
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.kind);
    ASSERT_EQ(brush->GetKind(), kind.kind);
    // Remembered before the click, because placing leaves this element in the scene and gives the
    // brush a new one to hold.
    BGElement* first = brush->GetHeldElement();
    EXPECT_EQ(typeid(*first), kind.type);
    // Each kind gets its own place, from x 0.3 for kind 0 to 0.55 for kind 5.
    const Vec2 anchor(0.3f + 0.05f * static_cast<float>(kind.kind), 0.6f);
    Frame(anchor);
    editor_->OnMouseUp(0, anchor);
    if (kind.twoClicks) {
      EXPECT_EQ(brush->GetHeldElement(), first) << "the first click fixes the position only";
      EXPECT_TRUE(brush->IsInMotion());
      Frame(anchor + Vec2(0.1f, -0.05f));
      EXPECT_TRUE(Printed("[Enter] to turn off motion"));
      editor_->OnMouseUp(0, anchor + Vec2(0.1f, -0.05f));
    }
    ASSERT_NE(brush->GetHeldElement(), first);
    // Both checks above the reads are ASSERTs: first is a raw pointer into the scene, and it may
    // be read only while the scene still holds it.
    ASSERT_TRUE(InScene(first));
    EXPECT_FALSE(brush->IsInMotion());
    EXPECT_NEAR(first->GetPos().x, anchor.x, 1e-6f);
    EXPECT_NEAR(first->GetPos().y, anchor.y, 1e-6f);
    // The direction is the second click minus the first, not a point on the screen. For kind 1 the
    // clicks are (0.35, 0.6) and (0.45, 0.55), giving (0.1, -0.05), while the position stays at
    // the first click. Kinds placed by one click keep a zero direction.
    EXPECT_NEAR(first->GetDir().x, kind.twoClicks ? 0.1f : 0.0f, 1e-6f);
    EXPECT_NEAR(first->GetDir().y, kind.twoClicks ? -0.05f : 0.0f, 1e-6f);
    EXPECT_EQ(first->GetResourceName(), "leaf.png");
    EXPECT_EQ(brush->GetHeldElement()->GetResourceName(), "leaf.png") << "the next one of the same sprite";
    editor_->OnKeyDown(VK_CONTROL);
  }
  EXPECT_EQ(brush->GetKind(), 0) << "the kinds wrap";
}

TEST_F(ElementBrushTest, EnterPutsAMovingDecalDownAsTheSecondClickDoes) {
  DecalBrush* brush = Use<DecalBrush>();
  editor_->OnKeyDown(VK_CONTROL);
  EXPECT_EQ(brush->GetHelpText(), "Decal Type [CTRL]: transient\n[SHIFT] Toggle Additive");
  // Fetched after Ctrl, because a change of kind replaces the held element with one of another
  // class.
  BGElement* first = brush->GetHeldElement();
  Frame(Vec2(0.4f, 0.4f));
  editor_->OnMouseUp(0, Vec2(0.4f, 0.4f));
  // A key press carries no position, so the pointer has to be moved before Enter. The direction is
  // then 0.5 - 0.4 = 0.1 in x.
  Frame(Vec2(0.5f, 0.4f));
  editor_->OnKeyDown(VK_RETURN);
  EXPECT_NE(brush->GetHeldElement(), first);
  EXPECT_NEAR(first->GetDir().x, 0.1f, 1e-6f);
}

TEST_F(ElementBrushTest, CyclingTheKindKeepsTheSizeAndShiftTogglesAdditive) {
  // Registered before the selection so that the sprite has a size of its own: 32 pixels, which
  // elements express as a fraction of the screen width.
  graphics_.AddImage("leaf.png", 32, 32);
  DecalBrush* brush = Use<DecalBrush>();
  brush->SetSelection("leaf.png");
  editor_->Update(0.02f);
  scene_->Update(0.02f);
  EXPECT_FLOAT_EQ(brush->GetHeldElement()->GetSize().x, 32.0f / kScreenWidth) << "the image's own size";
  // Called on the brush directly with a movement rather than a point. The width grows by twice the
  // movement, 0.05 giving 0.1.
  brush->OnMouseMove(Vec2(0.05f, 0.025f));
  const Vec2 grown = brush->GetHeldElement()->GetSize();
  EXPECT_NEAR(grown.x, 32.0f / kScreenWidth + 0.1f, 1e-6f);
  editor_->OnKeyDown(VK_CONTROL);
  // The new element goes through a scene update before the comparison, so a fall back to the
  // image's own 32 pixels in that update would show.
  scene_->Update(0.02f);
  EXPECT_EQ(typeid(*brush->GetHeldElement()), typeid(background::BGPanDecal));
  EXPECT_FLOAT_EQ(brush->GetHeldElement()->GetSize().x, grown.x);
  EXPECT_FLOAT_EQ(brush->GetHeldElement()->GetSize().y, grown.y);

  editor_->OnKeyDown(VK_SHIFT);
  EXPECT_TRUE(dynamic_cast<background::BGDecal*>(brush->GetHeldElement())->IsAdditive());
  // Selecting a sprite again must not lose the additive setting. The help text names the state
  // that Shift would switch to, so it now offers non-additive.
  brush->SetSelection("leaf.png");
  EXPECT_EQ(brush->GetHelpText(), "Decal Type [CTRL]: transient\n[SHIFT] Toggle Non-Additive");
  EXPECT_TRUE(dynamic_cast<background::BGDecal*>(brush->GetHeldElement())->IsAdditive());
}

TEST_F(ElementBrushTest, ARightClickNeverDeletesTheHeldElement) {
  DecalBrush* brush = Use<DecalBrush>();
  // Decal "a" spans (0.3, 0.3) to (0.4, 0.4); the held decal follows the pointer there.
  Frame(Vec2(0.35f, 0.35f));
  BGElement* held = brush->GetHeldElement();
  editor_->OnMouseUp(1, Vec2(0.35f, 0.35f));
  // Four scene elements and the held one make five, less decal "a" leaves four. The held decal
  // lies at the same point, so the click has to pass over it to reach "a".
  EXPECT_EQ(ElementCount(), 4u) << "decal a went";
  EXPECT_EQ(brush->GetHeldElement(), held);
  EXPECT_TRUE(held->IsEnabled());
  for (const auto& element : scene_->GetFrontElements()) EXPECT_NE(element->GetResourceName(), "a.missing");
  // Nothing but the held decal at the pointer: neither the brush nor the editor takes it.
  editor_->OnMouseUp(1, Vec2(0.35f, 0.35f));
  EXPECT_EQ(ElementCount(), 4u);
  EXPECT_TRUE(InScene(held));
  // One more frame moves, updates and draws the held element, which exercises the brush's pointer
  // to it after both clicks.
  Frame(Vec2(0.36f, 0.36f));
}

TEST_F(ElementBrushTest, HeldInsertAndDeleteMoveAlphaClampedAndStartTimeUnbounded) {
  DecalBrush* decals = Use<DecalBrush>();
  // One round is a 0.02 second update followed by one key repeat, so 50 rounds stand for a second
  // of holding. In that time alpha moves by 0.2 and a particle system's start time by 20.
  const auto hold = [this](int key, int frames) {
    for (int i = 0; i < frames; ++i) {
      editor_->Update(0.02f);
      editor_->OnKeyRepeat(key);
    }
  };
  auto* decal = dynamic_cast<background::BGDecal*>(decals->GetHeldElement());
  // Alpha is already at its top here, so a second of Insert changes nothing; without the clamp the
  // next check would read 1.0 instead of 0.8.
  hold(VK_INSERT, 50);
  EXPECT_FLOAT_EQ(decal->GetAlpha(), 1.0f) << "clamped";
  hold(VK_DELETE, 50);
  EXPECT_NEAR(decal->GetAlpha(), 0.8f, 1e-4f);
  hold(VK_INSERT, 25);
  EXPECT_NEAR(decal->GetAlpha(), 0.9f, 1e-4f);
  // Forgets what was drawn earlier, so the text can only come from the Render that follows.
  ClearDrawn();
  editor_->Render(Vec2(), 1.0f);
  EXPECT_TRUE(Printed("Alpha : 0.900. [Ins/Del]"));

  auto* particles = Use<background::PartBrush>();
  auto* system = dynamic_cast<background::BGPartSys*>(particles->GetHeldElement());
  ASSERT_NE(system, nullptr);
  // Later checks are relative to this value, so the test does not depend on the default start
  // time.
  const float start = system->GetStartTime();
  hold(VK_INSERT, 50);
  EXPECT_NEAR(system->GetStartTime(), start + 20.0f, 1e-3f);
  hold(VK_INSERT, 100);
  EXPECT_NEAR(system->GetStartTime(), start + 60.0f, 1e-3f) << "no upper bound";
  hold(VK_DELETE, 400);
  // 50 and 100 rounds up add 60, then 400 down take 160, ending 100 below the start. The tolerance
  // is wider because 550 small float steps gather rounding error.
  EXPECT_NEAR(system->GetStartTime(), start - 100.0f, 1e-2f) << "no lower bound";
  char help[96];
  // Formatted from the current value rather than a literal, so the gathered rounding cannot make
  // the texts differ.
  std::snprintf(help, sizeof(help), "[insert & delete] Adjust start particle generation: %.3f", system->GetStartTime());
  EXPECT_EQ(particles->GetHelpText(), help);

  auto* bodies = Use<background::SoftbodyBrush>();
  auto* body = dynamic_cast<background::BGSoftbody*>(bodies->GetHeldElement());
  ASSERT_NE(body, nullptr);
  hold(VK_DELETE, 50);
  EXPECT_NEAR(body->GetAlpha(), 0.8f, 1e-4f);
  // 500 rounds would take 2.0 from the remaining 0.8, so this reaches the lower clamp.
  hold(VK_DELETE, 500);
  EXPECT_FLOAT_EQ(body->GetAlpha(), 0.0f);
  EXPECT_EQ(bodies->GetHelpText(), "[SHIFT] Toggle Additive");
  editor_->OnKeyDown(VK_SHIFT);
  EXPECT_TRUE(body->IsAdditive());
}

TEST_F(ElementBrushTest, TheParticleBrushDrawsItsSpawnBoxAndTheTextsAtTheirPlaces) {
  auto* brush = Use<background::PartBrush>();
  brush->SetSelection("effects/missing.p2d");
  brush->OnMouseMove(Vec2(0.1f, 0.05f));
  ClearDrawn();
  Frame(Vec2(0.2f, 0.3f));
  const BGElement* element = brush->GetHeldElement();
  EXPECT_EQ(element->GetResourceName(), "effects/missing.p2d");
  // Without this flag the loop would pass when no magenta box was drawn at all.
  bool magenta = false;
  for (const auto& box : dd::DDMan::Instance().GetBoxes()) {
    if (box.colour != kMagenta) continue;
    magenta = true;
    EXPECT_FLOAT_EQ(box.a.x, 0.2f);
    EXPECT_FLOAT_EQ(box.b.x, 0.2f + element->GetSize().x);
  }
  EXPECT_TRUE(magenta);
  const auto& prints = FontManager::Instance().GetPrints();
  // The three lines start at x 0.02 and stand 0.025 apart, from 0.675 down to 0.725. The texts are
  // compared whole, so a change of wording or number format breaks the match.
  const struct {
    const char* text;
    Vec2 at;
  } lines[] = {
      {"Layer : 1.0. [Up/Down for single steps, PgUp/PgDown for steps of 10]. >0 is above the game board, ",
       Vec2(0.02f, 0.675f)},
      {"Rotation : 0.0. [Left/Right to rotation 90 degrees. Mousewheel to rotate single degrees", Vec2(0.02f, 0.7f)},
      {"Alpha : 1.000. [Ins/Del]", Vec2(0.02f, 0.725f)},
  };
  for (const auto& line : lines) {
    const auto found = std::find_if(prints.begin(), prints.end(), [&](const auto& p) { return p.text == line.text; });
    // Has to be an ASSERT: the position reads below would otherwise dereference the end iterator.
    ASSERT_NE(found, prints.end()) << line.text;
    EXPECT_FLOAT_EQ(found->position.x, line.at.x);
    EXPECT_FLOAT_EQ(found->position.y, line.at.y);
  }
  editor_->OnKeyDown('H');
  ClearDrawn();
  Frame(Vec2(0.2f, 0.3f));
  EXPECT_TRUE(FontManager::Instance().GetPrints().empty()) << "the help switch hides them";
}

TEST_F(ElementBrushTest, CtrlMirrorsTheHeldBiped) {
  auto* brush = Use<background::BipedBrush>();
  EXPECT_EQ(brush->GetHelpText(), "[CTRL]: toggle Biped flipping");
  editor_->OnKeyDown(VK_CONTROL);  // no animation yet: nothing to flip
  brush->SetSelection("walker");
  auto* biped = dynamic_cast<background::BGBiped*>(brush->GetHeldElement());
  ASSERT_NE(biped, nullptr);
  ASSERT_NE(biped->GetInstance(), nullptr);
  // The Ctrl pressed before the selection left no trace: the new instance starts unflipped.
  EXPECT_FALSE(biped->GetInstance()->IsFlipped());
  editor_->OnKeyDown(VK_CONTROL);
  EXPECT_TRUE(biped->GetInstance()->IsFlipped());
  editor_->OnKeyDown(VK_CONTROL);
  EXPECT_FALSE(biped->GetInstance()->IsFlipped());
}

TEST_F(ElementBrushTest, TheHeldElementGoesWithTheBrush) {
  Use<DecalBrush>();
  EXPECT_EQ(ElementCount(), 5u);
  // Space makes the editor drop its brush, and the held element must leave the scene with it: five
  // back to four.
  editor_->OnKeyDown(' ');
  EXPECT_EQ(ElementCount(), 4u);
  auto* brush = Use<background::SoftbodyBrush>();
  brush->SetSelection("effects/missing.sbd");
  // The other way to lose a brush is the editor's own end. The scene belongs to the base fixture
  // and outlives it, so the count can still be read.
  editor_.reset();
  EXPECT_EQ(ElementCount(), 4u);
}

// Uses the base fixture, since the factory needs a scene but no editor or brush.
TEST_F(BGEditorTest, TheFactoryMakesKindsByNameAndClonesOfTheirOwnClass) {
  for (const char* name : {"decal", "DECAL", "Decal"}) {
    std::unique_ptr<BGElement> made = background::CreateElementByName(scene_.get(), name);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(typeid(*made), typeid(background::BGDecal));
  }
  // An unknown or empty name gives null, not a default kind, so callers have to check the result.
  EXPECT_EQ(background::CreateElementByName(scene_.get(), "unknown"), nullptr);
  EXPECT_EQ(background::CreateElementByName(scene_.get(), ""), nullptr);

  std::vector<std::unique_ptr<BGElement>> originals;
  // A derived decal class is used so that a clone made as a plain BGDecal would fail the typeid
  // check. Each original is filled through its own type before it moves into the list of base
  // pointers.
  auto decal = std::make_unique<background::BGRotDecal>(scene_.get());
  decal->SetImage("leaf.png");
  originals.push_back(std::move(decal));
  auto system = std::make_unique<background::BGPartSys>(scene_.get());
  system->SetSystemFile("effects/fire.p2d");
  originals.push_back(std::move(system));
  auto body = std::make_unique<background::BGSoftbody>(scene_.get());
  body->SetFile("effects/jelly.sbd");
  originals.push_back(std::move(body));
  auto biped = std::make_unique<background::BGBiped>(scene_.get());
  biped->SetAnimation("walker");
  originals.push_back(std::move(biped));
  // A second scene shows that a clone belongs to the scene passed in and not to its original's.
  // Each copy dies at the end of its round, while this scene still exists.
  background::BGScene other;
  for (const auto& original : originals) {
    std::unique_ptr<BGElement> copy = background::CloneElement(*original, &other);
    ASSERT_NE(copy, nullptr) << typeid(*original).name();
    EXPECT_EQ(typeid(*copy), typeid(*original));
    EXPECT_EQ(copy->GetResourceName(), original->GetResourceName());
    EXPECT_EQ(copy->GetScene(), &other);
  }
}

}  // namespace
