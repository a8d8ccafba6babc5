#pragma once

#include <string>
#include <vector>

#include "hom/effects/hom_water_fx.h"

// A water surface that keeps what it was asked: "disturb x y down|up checked|unchecked",
// "draw ox oy zoom".
// An interval of 0 or less means it has no data.
class FakeWaterObject : public hom::HOMWaterObject {
 public:
  void Disturb(bool pressed, const Vec2& point, hom::CheckItems checkItems) override {
    lines.push_back("disturb " + Num(point.x) + " " + Num(point.y) + (pressed ? " down" : " up") +
                    (checkItems == hom::CheckItems::kYes ? " checked" : " unchecked"));
  }
  bool GetDisturbInterval(float* seconds) const override {
    if (interval <= 0.0f) return false;
    *seconds = interval;
    return true;
  }
  void Render(const Vec2& offset, float zoom) override {
    lines.push_back("draw " + Num(offset.x) + " " + Num(offset.y) + " " + Num(zoom));
  }

  static std::string Num(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
  }

  float interval = 0.0f;
  std::vector<std::string> lines;
};

// The room effect "water": its parameters "dry" make it fail to start; "slow" gives its water a
// disturb interval of 0.5 s.
class FakeWaterFX : public hom::HOMWaterFX {
 public:
  using HOMWaterFX::HOMWaterFX;
  void OnStart() override {
    if (GetParams() == "dry") SetFinished();
    if (GetParams() == "slow") water.interval = 0.5f;
  }
  void Update(float /*seconds*/) override {}
  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  hom::HOMWaterObject* GetWater() override { return &water; }

  FakeWaterObject water;
};
