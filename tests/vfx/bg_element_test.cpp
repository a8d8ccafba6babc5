/*
 * Checks single background elements: how a Lua table becomes a normalised position and size, where
 * camera, zoom and wrapping put an element on the screen, what copying and restoring carry over,
 * and how kind codes, names and the custom component registry lead to a class. The cases build
 * elements directly or through a small Lua text, with screen, working folder and fake drop
 * component from BGTest. A BGScene stands behind the elements for extent and wrapping, so it is
 * declared before them and destroyed after.
 */
#include "vfx/background/bg_element.h"

#include <memory>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "tests/vfx/bg_fixture.h"
#include "vfx/background/bg_biped.h"
#include "vfx/background/bg_decal.h"
#include "vfx/background/bg_element_factory.h"
#include "vfx/background/bg_partsys.h"
#include "vfx/background/bg_softbody.h"
#include "vfx/background/custom_component_factory.h"
#include "vfx/vfx_drop.h"

namespace {

using background::BGDecal;
using background::BGElement;
using background::BGScene;
using background::CustomComponentFactory;

class BGElementTest : public BGTest {};

// A decal of the size, at the position, with the visibility radius its size gives.
std::unique_ptr<BGDecal> PlacedDecal(BGScene* scene, Vec2 pos, Vec2 size) {
  // UpdateRadius has to follow SetSize, since it takes half the size: 0.1 x 0.1 gives 0.05 x 0.05,
  // the box IsVisible tests around the centre. No table is read here, so the decal has no saved
  // state.
  auto decal = std::make_unique<BGDecal>(scene);
  decal->SetPos(pos);
  decal->SetSize(size);
  decal->UpdateRadius();
  return decal;
}

// ---------------------------------------------------------------------------------------------
// Reading

TEST_F(BGElementTest, AFileAuthoredOnAWiderScreenKeepsPixelSizesAndOffsetsFromTheCentre) {
  // Set before the scenes are made, because a scene works with the screen size it finds when it is
  // constructed.
  graphics_.SetScreenSize(1024, 768);
  struct Case {
    int origWidth;
    float width;    // expected, normalised
    float centreX;  // expected pixel offset of the centre from the screen centre
  } cases[] = {
      {1366, 0.1f * 1366.0f / 1024.0f, (0.65f - 0.5f) * 1366.0f},  // written on the wide screen
      {1024, 0.1f, (0.65f - 0.5f) * 1024.0f},                      // written on this one
      {0, 0.1f, (0.65f - 0.5f) * 1024.0f},                         // not recorded
  };
  for (const Case& c : cases) {
    // Pos 0.6 and size 0.1 put the centre at 0.65. From a width of 1366 it lies 0.15 * 1366 =
    // 204.9 pixels right of the middle, and the size grows to 0.1 * 1366 / 1024 = 0.1334 so that
    // the decal keeps its 136.6 pixels.
    BGScene scene;
    dir_.Write("wide.lua", "BGScene = { Info = { OrigWidth = " + std::to_string(c.origWidth) +
                               ", OrigHeight = 768 }, Background = { { Type = 'decal', "
                               "Pos = { 0.6, 0.45 }, Size = { 0.1, 0.1 } } } }");
    ASSERT_TRUE(scene.Load("wide.lua"));
    ASSERT_EQ(scene.GetFrontElements().size(), 1u);
    const BGElement& element = *scene.GetFrontElements()[0];
    EXPECT_NEAR(element.GetSize().x, c.width, 1e-5f) << c.origWidth;
    EXPECT_NEAR(element.GetSize().y, 0.1f, 1e-6f) << c.origWidth;
    const Vec2 centre = element.ScreenPos(Vec2(), 1.0f);
    EXPECT_NEAR((centre.x - 0.5f) * 1024.0f, c.centreX, 0.01f) << c.origWidth;
    EXPECT_NEAR(centre.y, 0.5f, 1e-6f) << c.origWidth;
    EXPECT_EQ(element.GetHome(), element.GetPos());
  }
}

TEST_F(BGElementTest, PointsReadAfterTheScreenChangedAreScaledToTheNewestScenesScreen) {
  BGScene scene;  // constructed at 1366 × 768
  graphics_.SetScreenSize(683, 768);
  auto decal = std::make_unique<BGDecal>(&scene);
  // The horizontal factor is 1366 / 683 = 2 and the vertical one 768 / 768 = 1, so 0.1 is read as
  // 0.2 across and y stays. Dir goes through the same scaling as the points: 0.3 becomes 0.6.
  ReadElement(decal.get(), "{ Pos = { 0.1, 0.2 }, Size = { 0.1, 0.1 }, Dir = { 0.3, 0 } }");
  EXPECT_EQ(decal->GetPos(), Vec2(0.2f, 0.2f));
  EXPECT_EQ(decal->GetSize(), Vec2(0.2f, 0.1f));
  EXPECT_EQ(decal->GetDir(), Vec2(0.6f, 0.0f));
}

// ---------------------------------------------------------------------------------------------
// Placement

TEST_F(BGElementTest, AnElementCountsAsVisibleUpTo5HundredthsBeyondTheScreen) {
  BGScene scene;
  struct Case {
    Vec2 centre;
    bool visible;
  } cases[] = {
      {{-0.09f, 0.5f}, true}, {{-0.11f, 0.5f}, false},  // radius box 0.04 / 0.06 beyond the left
      {{1.09f, 0.5f}, true},  {{1.11f, 0.5f}, false},   // and the right
      {{0.5f, -0.09f}, true}, {{0.5f, 1.11f}, false},   // top and bottom
  };
  for (const Case& c : cases) {
    // SetPos takes the top-left corner, hence half the size comes off the centre. A centre at
    // -0.09 puts the right edge at -0.04, inside the margin of 0.05; at -0.11 it is at -0.06 and
    // out.
    auto decal = PlacedDecal(&scene, c.centre - Vec2(0.05f, 0.05f), Vec2(0.1f, 0.1f));
    EXPECT_EQ(decal->IsVisible(Vec2(), 1.0f), c.visible) << c.centre.x << "," << c.centre.y;
  }
  // The camera and the zoom move the screen over the scene.
  auto decal = PlacedDecal(&scene, Vec2(1.5f, 0.2f), Vec2(0.1f, 0.1f));
  EXPECT_FALSE(decal->IsVisible(Vec2(), 1.0f));
  EXPECT_TRUE(decal->IsVisible(Vec2(1.0f, 0.0f), 1.0f));
  // At zoom 4 the view spans a quarter of a screen, from 1.0 to 1.25 across, and the decal starts
  // at 1.5.
  EXPECT_FALSE(decal->IsVisible(Vec2(1.0f, 0.0f), 4.0f));
}

TEST_F(BGElementTest, AWrappingSceneBringsElementsWithinOneScreenOfTheView) {
  BGScene scene;
  scene.SetMax(Vec2(1.5f, 2.0f));
  auto decal = PlacedDecal(&scene, Vec2(2.0f, 0.2f), Vec2(0.1f, 0.1f));
  // 2.05 is the plain centre; the extent of 1.5 has no effect until wrap is set, and then takes
  // off one width: 2.05 - 1.5 = 0.55.
  EXPECT_EQ(decal->ScreenPos(Vec2(), 1.0f), Vec2(2.05f, 0.25f));
  scene.wrap = true;
  EXPECT_EQ(decal->ScreenPos(Vec2(), 1.0f), Vec2(0.55f, 0.25f));
  decal->SetPos(Vec2(-1.4f, -1.2f));
  EXPECT_EQ(decal->ScreenPos(Vec2(), 1.0f), Vec2(0.15f, 0.85f));
  // Far away it still ends up in the window [-1, extent - 1], at once.
  decal->SetPos(Vec2(3.0e6f, -3.0e6f));
  // Half the size comes off to get the corner, which is what the window bounds. Floats near three
  // million are 0.25 apart, so the check is for the range, not an exact place.
  const Vec2 far = decal->ScreenPos(Vec2(), 1.0f) - Vec2(0.05f, 0.05f);
  EXPECT_TRUE(far.x >= -1.0f && far.x <= 0.5f) << far.x;
  EXPECT_TRUE(far.y >= -1.0f && far.y <= 1.0f) << far.y;
}

TEST_F(BGElementTest, ContainsAndOverlapsIncludeTheEdges) {
  BGScene scene;
  // Covers 0.2 to 0.45 across and 0.2 to 0.7 down. The accepted cases touch exactly a corner of
  // that; the refused ones miss by 0.01 on one axis.
  auto decal = PlacedDecal(&scene, Vec2(0.2f, 0.2f), Vec2(0.25f, 0.5f));
  EXPECT_TRUE(decal->Contains(Vec2(0.2f, 0.2f)));
  EXPECT_TRUE(decal->Contains(Vec2(0.45f, 0.7f)));
  EXPECT_FALSE(decal->Contains(Vec2(0.46f, 0.5f)));
  EXPECT_FALSE(decal->Contains(Vec2(0.3f, 0.19f)));
  EXPECT_TRUE(decal->Overlaps(Vec2(0.45f, 0.7f), Vec2(0.9f, 0.9f)));
  EXPECT_TRUE(decal->Overlaps(Vec2(0.0f, 0.0f), Vec2(0.2f, 0.2f)));
  EXPECT_FALSE(decal->Overlaps(Vec2(0.46f, 0.0f), Vec2(0.9f, 0.9f)));
  EXPECT_FALSE(decal->Overlaps(Vec2(0.0f, 0.0f), Vec2(0.9f, 0.19f)));
}

// ---------------------------------------------------------------------------------------------
// Saved state and copies

TEST_F(BGElementTest, CopyFromTakesPlaceMotionAndSavedStateButNotSizeOrHome) {
  BGScene scene;
  auto source = std::make_unique<BGDecal>(&scene);
  ReadElement(source.get(),
              "{ Pos = { 0.3, 0.4 }, Size = { 0.2, 0.1 }, Dir = { 0.1, 0 }, "
              "Sort = -2, Rotation = 45, SpriteImg = 'decal.png' }");
  // Moves the source off the place it read, so that the current position and the saved one (0.3,
  // 0.4) can be told apart after the copy.
  source->SetPos(Vec2(0.5f, 0.5f));

  auto copy = PlacedDecal(&scene, Vec2(), Vec2(0.05f, 0.05f));
  copy->SetHome(Vec2(0.9f, 0.9f));
  copy->SetEnabled(false);
  copy->CopyFrom(*source);
  EXPECT_EQ(copy->GetPos(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(copy->GetDir(), Vec2(0.1f, 0.0f));
  EXPECT_EQ(copy->GetSort(), -2.0f);
  EXPECT_EQ(copy->GetRotation(), 45.0f);
  EXPECT_EQ(copy->GetResourceName(), "decal.png");
  EXPECT_EQ(copy->GetSize(), Vec2(0.05f, 0.05f));
  EXPECT_EQ(copy->GetHome(), Vec2(0.9f, 0.9f));
  EXPECT_EQ(copy->GetRadius(), Vec2(0.025f, 0.025f));
  EXPECT_FALSE(copy->IsEnabled());

  // The saved state came along: restoring goes back to what the source read.
  copy->SetRotation(0.0f);
  // Restoring writes size and home too, the two that CopyFrom left alone, since they are part of
  // the saved state that came with the copy.
  copy->Restore();
  EXPECT_EQ(copy->GetPos(), Vec2(0.3f, 0.4f));
  EXPECT_EQ(copy->GetSize(), Vec2(0.2f, 0.1f));
  EXPECT_EQ(copy->GetHome(), Vec2(0.3f, 0.4f));
  EXPECT_EQ(copy->GetRotation(), 45.0f);
}

TEST_F(BGElementTest, RestoreWithoutASavedStateOnlyResetsTheKind) {
  BGScene scene;
  auto decal = PlacedDecal(&scene, Vec2(0.3f, 0.3f), Vec2(0.1f, 0.1f));
  decal->SetAlpha(0.2f);
  // A decal that read no table keeps its position, while the reset of its kind puts alpha back to
  // 1.
  decal->Restore();
  EXPECT_EQ(decal->GetPos(), Vec2(0.3f, 0.3f));
  EXPECT_EQ(decal->GetAlpha(), 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Kinds and the factory

TEST_F(BGElementTest, TypeNamesAndTheFactoryFollowTheKindCodes) {
  BGScene scene;
  const char* const names[] = {"partsys",   "decal",    "uvdecal", "bobdecal", "rotdecal",
                               "glowdecal", "pandecal", "biped",   "softbody"};
  for (int kind = 0; kind <= 8; ++kind) {
    EXPECT_STREQ(background::GetElementTypeName(kind), names[kind]);
    std::string shouted = names[kind];
    for (char& c : shouted) c = static_cast<char>(toupper(c));
    // Lookup ignores case: DECAL gives kind 1, and the element made from it reports its name in
    // lower case again.
    EXPECT_EQ(background::TypeIndexOfName(shouted), kind);
    auto element = background::CreateElementByName(&scene, shouted);
    ASSERT_NE(element, nullptr) << shouted;
    EXPECT_EQ(element->GetKind(), kind);
    EXPECT_EQ(element->GetTypeName(), names[kind]);
  }
  EXPECT_STREQ(background::GetElementTypeName(9), "unknown");
  EXPECT_STREQ(background::GetElementTypeName(-1), "unknown");
  EXPECT_EQ(background::TypeIndexOfName("unknown"), 11);
  EXPECT_EQ(background::CreateElementByName(&scene, "unknown"), nullptr);
  EXPECT_EQ(background::CreateElementByName(&scene, ""), nullptr);
}

TEST_F(BGElementTest, ClonesAreOfTheSameClassWithTheResourceNamed) {
  BGScene scene;
  background::BGPartSys particles(&scene);
  particles.SetSystemFile("fire.p2d");
  background::BGSoftbody body(&scene);
  body.SetFile("jelly.sbd");
  background::BGBiped biped(&scene);
  biped.SetAnimation("walk");
  background::BGGlowDecal glow(&scene);
  glow.SetImage("decal.png");
  for (const BGElement* element :
       std::initializer_list<const BGElement*>{&particles, &body, &biped, &glow}) {
    auto clone = background::CloneElement(*element, &scene);
    ASSERT_NE(clone, nullptr) << element->GetTypeName();
    EXPECT_EQ(typeid(*clone), typeid(*element));
    EXPECT_EQ(clone->GetResourceName(), element->GetResourceName());
  }
  auto clonedParticles = background::CloneElement(particles, &scene);
  // A clone of a particle element has its system made already, not just the file name.
  EXPECT_NE(static_cast<background::BGPartSys&>(*clonedParticles).GetSystem(), nullptr);
}

TEST_F(BGElementTest, TheDropEffectIsRegisteredWithKey55) {
  const CustomComponentFactory::CreateComponentData* drop =
      CustomComponentFactory::Instance().Find("vfxdrop");
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->name, "VFXDrop");
  EXPECT_EQ(drop->editorKey, 55);
  // Names match without regard to case, so this is a second registration of VFXDrop: it returns
  // false and the first record keeps its key 55 instead of 1.
  EXPECT_FALSE(CustomComponentFactory::Instance().Register("VFXDROP", nullptr, 1, nullptr));
  EXPECT_EQ(CustomComponentFactory::Instance().Find("VFXDrop")->editorKey, 55);
}

TEST_F(BGElementTest, CustomComponentsAreMadeByTheirCreatorAndNamedByTheRegistry) {
  BGScene scene;
  auto drop = scene.CreateCustomComponent("vfxDROP");
  ASSERT_NE(drop, nullptr);
  EXPECT_NE(dynamic_cast<FakeDropElement*>(drop.get()), nullptr);
  EXPECT_EQ(drop->GetKind(), 10);
  // The name comes from the registry record, not from the spelling that was asked for.
  EXPECT_EQ(drop->GetTypeName(), "VFXDrop");
  EXPECT_EQ(drop->GetScene(), &scene);
  EXPECT_EQ(scene.CreateCustomComponent("Puddle"), nullptr);

  // Until the drop effect installs its creators, its record makes nothing.
  vfx::InstallDropComponent({});
  EXPECT_EQ(scene.CreateCustomComponent("VFXDrop"), nullptr);
  // A record without creator makes nothing either.
  CustomComponentFactory::Instance().Register("BrushOnly", nullptr, 7, nullptr);
  EXPECT_EQ(scene.CreateCustomComponent("BrushOnly"), nullptr);
}

TEST_F(BGElementTest, ACustomComponentSavedAndReadBackKeepsKind10AndItsName) {
  BGScene scene;
  auto drop = scene.CreateCustomComponent("VFXDrop");
  ASSERT_NE(drop, nullptr);
  drop->SetPos(Vec2(0.25f, 0.5f));
  drop->SetSort(3.0f);
  scene.AddElement(std::move(drop));
  ASSERT_TRUE(scene.Save("drop.lua"));
  // The reader picks the class by the Type string, so a custom component has to be saved under its
  // registered name to come back as one.
  EXPECT_NE(ReadFileBytes(dir_.File("drop.lua")).find("Type = \"VFXDrop\""), std::string::npos);

  BGScene loaded;
  ASSERT_TRUE(loaded.Load("drop.lua"));
  ASSERT_EQ(loaded.GetFrontElements().size(), 1u);
  const BGElement& read = *loaded.GetFrontElements()[0];
  EXPECT_EQ(read.GetKind(), 10);
  EXPECT_EQ(read.GetTypeName(), "VFXDrop");
  EXPECT_EQ(read.GetPos(), Vec2(0.25f, 0.5f));
  EXPECT_EQ(read.GetSort(), 3.0f);
}

}  // namespace
