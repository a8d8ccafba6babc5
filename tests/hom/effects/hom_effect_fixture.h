/*
 * Prepares a setting in which effects can be made by name: particle and record files are written,
 * the records are read into a table, and the singleton manager is pointed at it. Create goes
 * through that manager, and probe effects report what happens to them into one trace shared by the
 * whole test. The manager and the factory outlive each test, so what SetUp changes in them
 * TearDown must undo.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "tests/vfx/particle_fixture.h"

namespace effecttest {

// What probe effects did, in order.
struct ProbeTrace {
  // Layers in the order they were drawn, which shows both the sorting and which pass drew them.
  std::vector<int> drawnLayers;
  std::vector<float> steps;
  int starts = 0;
  int stops = 0;
};

// An effect kind that records its starts, stops (the "OnDeactivate" sound's call), time steps and
// draws, and otherwise keeps the base behaviour.
class ProbeEffect : public hom::HOMEffect {
 public:
  // The trace is borrowed and must outlive the effect.
  ProbeEffect(const hom::EffectInfo* record, ProbeTrace* trace) : HOMEffect(record), trace_(trace) {}
  void Start() override {
    ++trace_->starts;
    HOMEffect::Start();
  }
  void Update(float deltaTime) override {
    trace_->steps.push_back(deltaTime);
    HOMEffect::Update(deltaTime);
  }
  // The base is not called, so a probe draws nothing and leaves only its layer number.
  void Render(Vec2, float) override { trace_->drawnLayers.push_back(GetLayer()); }

 protected:
  void OnStop() override {
    ++trace_->stops;
    HOMEffect::OnStop();
  }

 private:
  ProbeTrace* trace_;
};

// Room effects in a fresh folder (the particle fixture's) with "infos/effects.lua" read into a
// table of the test's own, a "probe" kind added to the factory, and everything put back afterwards.
class EffectTest : public Part2DTest {
 protected:
  void SetUp() override {
    Part2DTest::SetUp();
    // The lambda captures this fixture, so the registration must not outlast the test; TearDown
    // resets the factory for that reason.
    hom::HOMEffectFactory::Instance().Register(
        "probe", [this](const hom::EffectInfo* record) { return std::make_unique<ProbeEffect>(record, &trace_); },
        hom::HOMEffectFactory::Present::kReplace);
    // Zero speed keeps particles where they were born, so tests can read the emission point from
    // their positions. The fixed life of 1 s lets them work out when each was born.
    dir_.Write("fire.p2d", "Part2D = { { Image = 'spark.png', MaxC = 200, GenRate = 0.05, Lifespan = { 1, 1 }, "
                           "MaxSpeed = { 0, 0 } } }");
    // No file named nothere is written and no kind named unknown is registered here, so those
    // records take the failure paths.
    dir_.Write("infos/effects.lua", R"(Effects = {
      { Name = "probe", Type = "probe", DefaultParams = "plain", OffsetX = 400, OffsetY = 150 },
      { Name = "nokind", Type = "unknown" },
      { Name = "part", Type = "part", File = "fire.p2d", Duration = 3 },
      { Name = "endless", Type = "part", File = "fire.p2d" },
      { Name = "burst", Type = "part_trigger", File = "fire.p2d", Duration = 0.5 },
      { Name = "trail", Type = "part_trail", File = "fire.p2d", Duration = 3 },
      { Name = "tinted", Type = "part_point", File = "fire.p2d", Items = "other.png" },
      { Name = "missing", Type = "part", File = "nothere.p2d" },
      { Name = "line", Type = "line", File = "fire.p2d" },
      { Name = "edge", Type = "edge_part", File = "fire.p2d", Duration = 3 },
      { Name = "edge_burst", Type = "edge_trigger", File = "fire.p2d", Duration = 0.5 },
      { Name = "edge_missing", Type = "edge_part", File = "nothere.p2d" },
      { Name = "line_move", Type = "line_move", File = "fire.p2d" },
      { Name = "line_loop", Type = "line_loop", File = "fire.p2d" },
      { Name = "line_trigger", Type = "line_trigger", File = "fire.p2d" },
      { Name = "video", Type = "video", File = "intro" },
      { Name = "hint", Type = "hint", File = "fire.p2d", Duration = 10 },
      { Name = "hint2", Type = "hint2", File = "fire.p2d", Duration = 10 },
      { Name = "hint_oval", Type = "hint_oval", File = "fire.p2d", Duration = 10 },
      { Name = "hint_endless", Type = "hint", File = "fire.p2d" },
      { Name = "sprite_missing", Type = "sprite", File = "nothere" },
      { Name = "sprite_still", Type = "sprite", File = "spark.png" },
      { Name = "sprite_seq", Type = "sprite", File = "spark_anim", Items = "spark_anim, spark.png" },
      { Name = "sprite_timed", Type = "sprite", File = "spark_anim", Items = "spark.png", Duration = 2 },
      { Name = "novideo", Type = "video" },
      { Name = "fade", Type = "fadeimage", File = "spark.png", Duration = 2 },
      { Name = "fade_owner", Type = "fadeimage" },
      { Name = "shatter", Type = "shatter", File = "spark.png", Duration = 2 },
      { Name = "shatter_owner", Type = "shatter" },
      { Name = "text", Type = "text", File = "Test", Duration = 2 },
      { Name = "text_untimed", Type = "text", File = "Test" },
      { Name = "text_nofont", Type = "text", Duration = 2 },
    })");
    table_.Read();
    manager_.UseEffectTable(&table_);
  }

  void TearDown() override {
    // Effects point into trace_ and table_. Both members still exist at this point, so the manager
    // is reset now and not after the fixture has gone.
    manager_.Reset();
    hom::HOMEffectFactory::Instance().Reset();
    Part2DTest::TearDown();
  }

  // The name may carry parameters in brackets. The target reaches from (0.25, 0.25) to (0.75,
  // 0.75), with its centre at (0.5, 0.5). The manager owns the effect, so the pointer is good only
  // until the effect is deleted; it is null when none could be made.
  hom::HOMEffect* Create(const std::string& name, int layer, hom::HOMItem* owner = nullptr) {
    return manager_.CreateEffectByName(name, Vec2(0.25f, 0.25f), Vec2(0.5f, 0.5f), layer, owner);
  }

  ProbeTrace trace_;
  hom::EffectData table_;
  hom::HOMEffectManager& manager_ = hom::HOMEffectManager::Instance();
};

}  // namespace effecttest
