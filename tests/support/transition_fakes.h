#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/flow/swirl_grid.h"

// A swirl grid writing "grid <columns>x<rows> <angle>" when made (by the maker below), then
// "duration <s>", "reversed <0|1>", "grid update <dt>", "colour <r> <g> <b> <a>",
// "texture <u max> <v max>" and "render <x> <y> <scale>" into the calls, numbers to three decimals.
class FakeSwirlGrid : public gameflow::SwirlGrid {
 public:
  explicit FakeSwirlGrid(std::vector<std::string>* calls) : calls_(calls) {}

  void SetDuration(float seconds) override;
  void SetReversed(bool on) override;
  void Update(float dt) override;
  Vec4 GetColour() const override { return colour; }
  void SetColour(const Vec4& value) override;
  void SetTexture(ImageCache* texture, const Vec2& uvMin, const Vec2& uvMax) override;
  void Render(const Vec2& offset, float scale) override;

  Vec4 colour{1.0f, 1.0f, 1.0f, 0.5f};
  ImageCache* texture = nullptr;

 private:
  std::vector<std::string>* calls_;
};

// Installs a maker of fake grids writing into the calls for as long as the object lives.
class ScopedSwirlGridMaker {
 public:
  explicit ScopedSwirlGridMaker(std::vector<std::string>* calls);
  ~ScopedSwirlGridMaker();
  ScopedSwirlGridMaker(const ScopedSwirlGridMaker&) = delete;
  ScopedSwirlGridMaker& operator=(const ScopedSwirlGridMaker&) = delete;
};
