// The model kinds: a biped standing on the bottom centre of its item with its play time kept in
// the animation, a vertex animation pinned where its record says and hit by its shape whatever
// the item's visibility, and a character driven through the item.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cutscene/actors/character.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_biped.h"
#include "hom/items/hom_item_character.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/hom_item_vertex_anim.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/probe_actions.h"
#include "tests/vfx/bg_fixture.h"

namespace {

using hom::HOMItem;

constexpr const char* kModelItems =
    "Items = { "
    "{ Name = 'dancer', IsVisible = 1, IsActive = 1, Hotspot = 'box' }, "
    "{ Name = 'vase', IsVisible = 1, IsActive = 1, Hotspot = 'box', Properties = \"anchor['CENTER']\" } }";

// Model items of the test's own factory in a 1366 × 768 room; the background fixture gives the
// renderer and the biped animation "walk" (10 frames), and "still" is one without frames.
class HOMItemModelsTest : public BGTest {
 protected:
  void SetUp() override {
    BGTest::SetUp();
    AddBipedAnimation("still", {});
    dir_.Write("infos/items.lua", kModelItems);
    items_.Read();
    HOMItem::UseItemTable(&items_);
    hom::RegisterBipedItemKind(factory_);
    hom::RegisterVertexAnimItemKind(factory_);
    hom::RegisterCharacterItemKind(factory_);
    room_ = std::make_unique<hom::HOMRoom>();
    room_->SetPixelSize(1366, 768);
  }
  void TearDown() override {
    made_.clear();
    room_.reset();
    HOMItem::UseItemTable(nullptr);
    BGTest::TearDown();
  }

  template <typename T>
  T* Make(const std::string& descriptor) {
    hom::ItemDescriptor parts;
    std::unique_ptr<HOMItem> item = factory_.CreateItem(descriptor, room_.get(), &parts);
    EXPECT_NE(dynamic_cast<T*>(item.get()), nullptr) << descriptor;
    if (!item) return nullptr;
    // (0.3, 0.5) with size (0.2, 0.4) on the room's pixels.
    item->Init(parts.name, "", 410, 384, 273, 307, 0, parts.params);
    made_.push_back(std::move(item));
    return static_cast<T*>(made_.back().get());
  }
  static BipedInstance& BipedOf(HOMItem* item) { return *static_cast<BipedInstance*>(item->GetEffectObject()); }

  hom::ItemData items_;
  RecordingItemStore store_;
  RecordingHotspotFactory hotspots_;
  hom::HOMItemFactory factory_;
  std::unique_ptr<hom::HOMRoom> room_;
  std::vector<std::unique_ptr<HOMItem>> made_;
};

TEST_F(HOMItemModelsTest, ABipedStandsOnTheBottomCentreOfItsItem) {
  hom::HOMItemBiped* item = Make<hom::HOMItemBiped>("walker[biped:walk]");
  ASSERT_NE(BipedOf(item).GetAnimation(), nullptr);
  const Vec2 size = item->GetSize();
  item->SetPositionUnrecorded(Vec2(0.3f, 0.5f), hom::Placement::kAbsolute);
  item->Draw(Vec2(0.3f, 0.5f), Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_NEAR(BipedOf(item).origin.x, 0.3f + size.x * 0.5f, 1e-5f);
  EXPECT_NEAR(BipedOf(item).origin.y, 0.5f + size.y, 1e-5f);
  EXPECT_NEAR(size.x, 0.2f, 1e-3f);
  EXPECT_NEAR(size.y, 0.4f, 1e-3f);
  // Zoom and offset apply; the biped's own scale is back afterwards.
  item->Draw(Vec2(0.3f, 0.5f), Vec2(0.1f, 0.1f), 2.0f);
  EXPECT_NEAR(BipedOf(item).origin.x, (0.3f + size.x * 0.5f - 0.1f) * 2.0f, 1e-5f);
  EXPECT_FLOAT_EQ(BipedOf(item).scale, 1.0f);
}

// The item's colour as it is, and under the glow's tint every channel scaled by the tint's.
TEST_F(HOMItemModelsTest, TheOverlayTakesTheGlowsTint) {
  RecordingGlowFactory glows;
  glows.tint = static_cast<int>(0xFF00FFFFu);
  hom::HOMItemBiped* item = Make<hom::HOMItemBiped>("walker[biped:walk]");
  ASSERT_NE(item->GetCurrentGlow(), nullptr);
  item->SetColor(Vec4(1.0f, 0.5f, 1.0f, 1.0f));
  item->SetAlpha(0.25f);
  item->Draw(Vec2(), Vec2(), 1.0f);
  EXPECT_EQ(BipedOf(item).colour, 0xFFFF7FFFu);
  item->DrawOverlay(Vec2(), Vec2(), 1.0f);
  EXPECT_EQ(BipedOf(item).colour, 0xFF007FFFu);
}

// The plain pass clears the models' highlight flags; the glow pass sets the (first) one to the
// glow's answer whether the item still draws normally.
TEST_F(HOMItemModelsTest, TheGlowPassHighlightsTheModelsThatStillDrawNormally) {
  for (const bool drawsNormally : {true, false}) {
    SCOPED_TRACE(drawsNormally);
    RecordingGlowFactory glows;
    glows.drawsNormally = drawsNormally;
    hom::HOMItemBiped* biped = Make<hom::HOMItemBiped>("walker[biped:walk]");
    hom::HOMItemVertexAnim* vanim = Make<hom::HOMItemVertexAnim>("vase[vanim:pot]");
    ASSERT_NE(biped->GetCurrentGlow(), nullptr);
    ASSERT_NE(vanim->GetCurrentGlow(), nullptr);
    auto& model = *static_cast<bones::VAnimInstance*>(vanim->GetEffectObject());
    BipedOf(biped).highlight = true;
    model.highlight = true;
    model.secondHighlight = true;
    biped->Draw(Vec2(), Vec2(), 1.0f);
    vanim->Draw(Vec2(), Vec2(), 1.0f);
    EXPECT_FALSE(BipedOf(biped).highlight);
    EXPECT_FALSE(model.highlight);
    EXPECT_FALSE(model.secondHighlight);
    biped->DrawOverlay(Vec2(), Vec2(), 1.0f);
    vanim->DrawOverlay(Vec2(), Vec2(), 1.0f);
    EXPECT_EQ(BipedOf(biped).highlight, drawsNormally);
    EXPECT_EQ(model.highlight, drawsNormally);
    EXPECT_FALSE(model.secondHighlight);
  }
}

TEST_F(HOMItemModelsTest, ThePlayTimeIsKeptWithinTheAnimation) {
  hom::HOMItemBiped* item = Make<hom::HOMItemBiped>("walker[biped:walk]");
  float length = 0.0f;
  float time = -1.0f;
  ASSERT_TRUE(item->GetPlayTime(length, time));
  const float duration = BipedOf(item).GetDuration();
  ASSERT_GT(duration, 0.0f);
  EXPECT_FLOAT_EQ(length, duration);
  const struct {
    float asked;
    float kept;
  } cases[] = {{0.25f, 0.25f}, {3.0f, 1.0f}, {-1.0f, 0.0f}};
  for (const auto& c : cases) {
    EXPECT_TRUE(item->SetPlayTime(c.asked * duration));
    ASSERT_TRUE(item->GetPlayTime(length, time));
    EXPECT_NEAR(time, c.kept * duration, 1e-5f) << c.asked;
  }
  // An animation without length stays where it is.
  hom::HOMItemBiped* still = Make<hom::HOMItemBiped>("statue[biped:still]");
  ASSERT_TRUE(still->GetPlayTime(length, time));
  EXPECT_FLOAT_EQ(length, 0.0f);
  still->SetPlayTime(0.5f);
  EXPECT_FLOAT_EQ(BipedOf(still).GetTime(), 0.0f);
}

TEST_F(HOMItemModelsTest, AnUnknownAnimationDrawsNothingAndHasNoPlayTime) {
  hom::HOMItemBiped* item = Make<hom::HOMItemBiped>("ghost[biped:nothere]");
  float length = 0.0f;
  float time = 0.0f;
  EXPECT_FALSE(item->GetPlayTime(length, time));
  EXPECT_FALSE(item->SetPlayTime(0.5f));
  EXPECT_EQ(BipedOf(item).cycleCallback, nullptr);
  graphics_.Clear();
  item->Render(Vec2(), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
}

// Each wrap of a biped's animation is the item's animation end.
TEST_F(HOMItemModelsTest, ABipedWrapReportsTheAnimationEnd) {
  hom::HOMItemBiped* item = Make<hom::HOMItemBiped>("walker[biped:walk]");
  struct Counter {
    static void On(HOMItem* sender, void* listener, void*) {
      static_cast<Counter*>(listener)->ended.push_back(sender);
    }
    std::vector<HOMItem*> ended;
  } counter;
  hom::HOMItemRegistry::Instance().OnAnimationEnded.SetListener(&counter, &Counter::On, nullptr);
  item->Update(BipedOf(item).GetDuration() * 0.5f);
  EXPECT_TRUE(counter.ended.empty());
  item->Update(BipedOf(item).GetDuration() * 0.6f);
  hom::HOMItemRegistry::Instance().OnAnimationEnded.RemoveListener(&counter);
  EXPECT_EQ(counter.ended, std::vector<HOMItem*>{item});
}

TEST_F(HOMItemModelsTest, TheVertexAnimationAnchorComesFromTheRecord) {
  const struct {
    const char* text;
    int anchor;
  } cases[] = {{"top", 1}, {"LEFT", 2}, {"right", 3}, {"CENTER", 4}, {"", 0}, {"middle", 0}};
  for (const auto& c : cases) EXPECT_EQ(hom::HOMItemVertexAnim::AnchorOf(c.text), c.anchor) << c.text;
  EXPECT_EQ(Make<hom::HOMItemVertexAnim>("vase[vanim:pot]")->GetAnchor(), hom::HOMItemVertexAnim::kCentre);
  EXPECT_EQ(Make<hom::HOMItemVertexAnim>("jar[vanim:pot]")->GetAnchor(), hom::HOMItemVertexAnim::kBottomCentre);
}

// Both records' hotspots decide alone; only the biped asks the item's visibility first.
TEST_F(HOMItemModelsTest, AHiddenOrInactiveVanimStillHitsAHiddenBipedDoesNot) {
  hotspots_.decidesAlone = true;
  HOMItem* vase = Make<hom::HOMItemVertexAnim>("vase[vanim:pot]");
  HOMItem* dancer = Make<hom::HOMItemBiped>("dancer[biped:walk]");
  const Vec2 point(0.4f, 0.7f);
  EXPECT_TRUE(vase->HitTest(point));
  EXPECT_TRUE(dancer->HitTest(point));
  vase->SetVisible(false);
  dancer->SetVisible(false);
  EXPECT_TRUE(vase->HitTest(point));
  EXPECT_FALSE(dancer->HitTest(point));
  vase->SetVisible(true);
  vase->SetActive(false);
  vase->UpdateActivity(true);
  EXPECT_TRUE(vase->HitTest(point));
}

// A character that keeps what the item asked of it and hits everywhere.
class FakeCharacter : public cutscene::Character {
 public:
  FakeCharacter() : Character(nullptr) {}
  void SetCharacter(const std::string& name) override { character = name; }
  void PlayAnimation(const std::string& name) override { animation = name; }
  void Update(float dt) override {
    lines.push_back("update " + std::to_string(dt).substr(0, 3));
    SetSize(Vec2(0.1f, 0.3f));
  }
  void Render(const Vec2& origin, float scale) override {
    lines.push_back("render at " + std::to_string(GetPos().x).substr(0, 3) + " zoom " +
                    std::to_string(scale).substr(0, 3) + " origin " + std::to_string(origin.x).substr(0, 3));
  }
  bool HitTest(const Vec2&) override { return true; }
  void OnClicked() override {
    const std::string text = "PROBE_NOW[greet]";
    GetActionEvent().Notify(this, &text);
  }
  std::string character;
  std::string animation;
  std::vector<std::string> lines;
};

TEST_F(HOMItemModelsTest, TheCharacterIsDrivenThroughItsItem) {
  auto owned = std::make_unique<FakeCharacter>();
  FakeCharacter* character = owned.get();
  hom::HOMItemCharacter item(room_.get(), std::move(owned));
  item.Init("guide", "", 0, 0, 10, 10, 0, "guide");
  EXPECT_EQ(character->character, "guide");
  EXPECT_EQ(item.GetEffectObject(), character);
  item.SetImage("wave");
  EXPECT_EQ(character->animation, "wave");
  item.Update(0.1f);
  EXPECT_EQ(item.GetSize(), Vec2(0.1f, 0.3f));
  item.SetPaused(true);
  item.Update(0.1f);
  item.Draw(Vec2(0.2f, 0.0f), Vec2(0.1f, 0.0f), 2.0f);
  EXPECT_EQ(character->lines, (std::vector<std::string>{"update 0.1", "render at 0.2 zoom 2.0 origin 0.1"}));
  EXPECT_TRUE(item.HitTest(Vec2(0.9f, 0.9f)));
  // The click is the character's; the texts it hands out run as the item's actions.
  hom::HOMSysOpt options;
  RegisterProbes(hom::HOMActionFactory::Instance());
  ProbeJournal().clear();
  item.OnUse(Vec2(0.5f, 0.5f));
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute greet", "stop greet"}));
  hom::HOMActionFactory::Instance().Reset();
  hom::HOMActionRegistry::Instance().Reset();
}

TEST_F(HOMItemModelsTest, ARoomCharacterPlaysItsIdleAnimationSizesItselfAndRunsItsClickText) {
  cutscene::CharacterData::ResetInstance();
  graphics_.AddImage("guide0.png", 137, 77);
  dir_.Write("character/guide.lua",
             "Character = { Idle = { 'Rest' }, Animations = { 'Rest' } }\n"
             "Rest = { OnClick = 'PROBE_NOW[greet]', Layers = { { Frames = { 'guide0.png', 'guide0.png' } } } }");
  hom::HOMItemCharacter* item = Make<hom::HOMItemCharacter>("guide[character:guide]");
  ASSERT_NE(item, nullptr);
  auto* character = static_cast<cutscene::Character*>(item->GetEffectObject());
  item->Update(0.1f);
  ASSERT_NE(character->GetCurrentAnimation(), nullptr);
  EXPECT_EQ(character->GetCurrentAnimation()->name, "Rest");
  item->Update(0.1f);
  EXPECT_NEAR(item->GetSize().x, 137.0f / 1366.0f, 1e-5f);
  EXPECT_NEAR(item->GetSize().y, 77.0f / 768.0f, 1e-5f);

  hom::HOMSysOpt options;
  RegisterProbes(hom::HOMActionFactory::Instance());
  ProbeJournal().clear();
  item->OnUse(Vec2(0.5f, 0.5f));
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute greet", "stop greet"}));
  hom::HOMActionFactory::Instance().Reset();
  hom::HOMActionRegistry::Instance().Reset();
  cutscene::CharacterData::ResetInstance();
}

}  // namespace
