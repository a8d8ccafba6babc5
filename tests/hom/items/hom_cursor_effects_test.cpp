#include "hom/items/hom_cursor_effects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "hom/data/room_presentation_data.h"
#include "tests/support/data_folder.h"
#include "tests/vfx/particle_fixture.h"
#include "ui/input/mouse_manager.h"
#include "vfx/particles/particle_cache.h"

namespace {

using hom::HOMCursorEffect;
using hom::HOMCursorEffects;

// One resting group of the particle fixture's kind, as Lua text, plus the extra keys.
std::string Group(const std::string& extra = "") {
  return "{ Image = 'spark.png', MaxC = 100, Lifespan = { 1, 1 }, MaxSpeed = { 0, 0 }" + extra + " }";
}

// Cursor effects over "infos/cursorfx.lua" read into a table of the test's own, with particle
// files in "effects/": "spark" has two groups that burst and a secondary one that does not, the
// trails one group each. The mouse starts at (0.5, 0.5) with its button up and is left so.
class HOMCursorEffectsTest : public Part2DTest {
 protected:
  void SetUp() override {
    Part2DTest::SetUp();
    dir_.Write("effects/spark.p2d", "Part2D = { " + Group() + ", " + Group() + ", " + Group(", IsSecondary = true") + " }");
    for (const char* trail : {"glow", "trail", "smear"}) {
      dir_.Write(std::string("effects/") + trail + ".p2d", "Part2D = { " + Group() + " }");
    }
    dir_.Write("infos/cursorfx.lua", R"(CursorFX = {
      { Name = "point", IdlePart = "glow", BeginPart = "spark", EndPart = "spark[3]" },
      { Name = "grab", BeginPart = "spark[2]" },
      { Name = "counted", MouseDownPart = "spark[5]", MouseUpPart = "spark" },
      { Name = "trails", IdlePart = "glow", MovePart = "trail", DragPart = "smear" },
      { Name = "no_drag", IdlePart = "glow", MovePart = "trail" },
      { Name = "broken", IdlePart = "nothere", MouseDownPart = "nothere[4]", BeginPart = "nothere" },
    })");
    table_ = DataFolder::Read<hom::CursorFXData>();
    Mouse().MouseMove(0, Vec2(0.5f, 0.5f));
    effects_ = std::make_unique<HOMCursorEffects>(*table_);
    effects_->Start();
    effects_->SetPosition(Vec2(0.5f, 0.5f));
  }

  void TearDown() override {
    effects_.reset();
    Mouse().ButtonUp(0, 0);
    Mouse().MouseMove(0, Vec2());
    Part2DTest::TearDown();
  }

  static input::MouseManager& Mouse() { return input::MouseManager::Instance(); }

  // Live particles of each group of the part's system, "-" for a silent part.
  static std::string Live(const HOMCursorEffect* effect, HOMCursorEffect::Part part) {
    const part2d::Part2DSystem* system = effect ? effect->GetSystem(part) : nullptr;
    if (!system) return "-";
    std::string counts;
    for (int i = 0; i < system->GetGroupCount(); ++i) {
      counts += (i ? " " : "") + std::to_string(system->GetGroup(i)->GetLiveCount());
    }
    return counts;
  }

  std::unique_ptr<hom::CursorFXData> table_;
  std::unique_ptr<HOMCursorEffects> effects_;
};

TEST_F(HOMCursorEffectsTest, NamesOfOneRecordKeepTheEffectAndAnotherRecordRetiresItWithItsEndBurst) {
  effects_->SetEffect("point");
  HOMCursorEffect* point = effects_->GetCurrent();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(Live(point, HOMCursorEffect::kBegin), "1 1 0");
  EXPECT_EQ(Live(point, HOMCursorEffect::kEnd), "0 0 0");

  // Another name of the same record (names ignore case): no end and no new beginning.
  effects_->SetEffect("POINT");
  EXPECT_EQ(effects_->GetEffectName(), "POINT");
  EXPECT_EQ(effects_->GetCurrent(), point);
  EXPECT_EQ(effects_->GetRetiringCount(), 0u);
  EXPECT_EQ(Live(point, HOMCursorEffect::kBegin), "1 1 0");
  EXPECT_EQ(Live(point, HOMCursorEffect::kEnd), "0 0 0");

  // A cursor without a record leaves the effect playing.
  effects_->SetEffect("unknown");
  EXPECT_EQ(effects_->GetCurrent(), point);

  // Another record: the old effect ends with its counted burst and retires; the new begins.
  effects_->SetEffect("grab");
  ASSERT_EQ(effects_->GetRetiringCount(), 1u);
  EXPECT_EQ(Live(point, HOMCursorEffect::kEnd), "3 3 0");
  ASSERT_NE(effects_->GetCurrent(), point);
  EXPECT_EQ(Live(effects_->GetCurrent(), HOMCursorEffect::kBegin), "2 2 0");
}

TEST_F(HOMCursorEffectsTest, PressesAndReleasesBurstTheirCountPerGroupOrOnePerGroupWithoutOne) {
  effects_->SetEffect("counted");
  const HOMCursorEffect* effect = effects_->GetCurrent();
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE(press);
    Mouse().ButtonDown(0, 0);
    effects_->Update(0.01f, true);
    const std::string n = std::to_string(5 * press);
    EXPECT_EQ(Live(effect, HOMCursorEffect::kMouseDown), n + " " + n + " 0");
    // Held still: nothing more.
    effects_->Update(0.01f, true);
    EXPECT_EQ(Live(effect, HOMCursorEffect::kMouseDown), n + " " + n + " 0");
    Mouse().ButtonUp(0, 0);
    effects_->Update(0.01f, true);
    const std::string m = std::to_string(press);
    EXPECT_EQ(Live(effect, HOMCursorEffect::kMouseUp), m + " " + m + " 0");
  }
}

TEST_F(HOMCursorEffectsTest, TheCursorTrailsFollowItsMovesAndItsButton) {
  // Which of the idle, move and drag systems have particles after two frames: "+" some, "0"
  // none, "-" no system.
  const struct Case {
    const char* what;
    const char* record;
    bool move;
    bool held;
    const char* emitted;
  } cases[] = {
      {"resting", "trails", false, false, "+00"},
      {"moving", "trails", true, false, "0+0"},
      {"held", "trails", false, true, "00+"},
      {"dragging", "trails", true, true, "00+"},
      {"dragging without a drag trail", "no_drag", true, true, "0+-"},
      {"held without a drag trail", "no_drag", false, true, "+0-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    effects_ = std::make_unique<HOMCursorEffects>(*table_);
    effects_->Start();
    Vec2 position(0.5f, 0.5f);
    effects_->SetPosition(position);
    effects_->SetEffect(c.record);
    if (c.held) {
      Mouse().ButtonDown(0, 0);
      effects_->Update(0.0f, true);  // the press
    }
    for (int frame = 0; frame < 2; ++frame) {
      if (c.move) position.x += 0.01f;
      effects_->SetPosition(position);
      effects_->Update(0.1f, true);
    }
    std::string emitted;
    for (auto part : {HOMCursorEffect::kIdle, HOMCursorEffect::kMove, HOMCursorEffect::kDrag}) {
      const part2d::Part2DSystem* system = effects_->GetCurrent()->GetSystem(part);
      emitted += !system ? '-' : system->HasLiveParticles() ? '+' : '0';
    }
    EXPECT_EQ(emitted, c.emitted);
    Mouse().ButtonUp(0, 0);
  }
}

TEST_F(HOMCursorEffectsTest, ARetiringEffectGoesOnceItsParticlesDiedAndItsSystemsReturnToTheCache) {
  effects_->SetEffect("point");
  effects_->SetEffect("grab");
  ASSERT_EQ(effects_->GetRetiringCount(), 1u);
  part2d::Part2DCache& cache = part2d::Part2DCache::Instance();
  const int freeSparks = cache.GetFreeCount("effects/spark.p2d");

  effects_->Update(0.5f, true);
  EXPECT_EQ(effects_->GetRetiringCount(), 1u);
  effects_->Update(0.6f, true);
  EXPECT_EQ(effects_->GetRetiringCount(), 0u);
  // Its begin and end systems are back in the pool.
  EXPECT_EQ(cache.GetFreeCount("effects/spark.p2d"), freeSparks + 2);

  // Stop lets the current effect go too.
  effects_->Stop();
  EXPECT_EQ(effects_->GetCurrent(), nullptr);
  EXPECT_EQ(cache.GetFreeCount("effects/spark.p2d"), freeSparks + 3);
}

TEST_F(HOMCursorEffectsTest, AMissingParticleFileLeavesItsPartSilent) {
  effects_->SetEffect("broken");
  const HOMCursorEffect* effect = effects_->GetCurrent();
  ASSERT_NE(effect, nullptr);
  for (auto part : {HOMCursorEffect::kIdle, HOMCursorEffect::kMouseDown, HOMCursorEffect::kBegin}) {
    EXPECT_EQ(effect->GetSystem(part), nullptr);
  }
  Mouse().ButtonDown(0, 0);
  effects_->Update(0.1f, true);
  Mouse().ButtonUp(0, 0);
  effects_->Update(0.1f, true);
  EXPECT_TRUE(effect->IsFinished());
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "effects/nothere.p2d"));
}

}  // namespace
