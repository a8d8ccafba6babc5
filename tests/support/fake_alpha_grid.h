#pragma once

#include <string>
#include <vector>

#include "core/vec.h"
#include "vfx/vfx_alpha_grid.h"

// An alpha grid that draws nothing and writes its sizing, alphas, updates and draws into a
// journal ("size 40x40", "alpha 0.40", "update 0.10", "render"), keeping its zones as the real
// grid does.
class FakeAlphaGrid : public vfx::VFXAlphaGrid {
 public:
  explicit FakeAlphaGrid(std::vector<std::string>* journal) : journal_(journal) {}

  void SetGridSize(int cellsX, int cellsY) override {
    VFXAlphaGrid::SetGridSize(cellsX, cellsY);
    Note("size " + std::to_string(cellsX) + "x" + std::to_string(cellsY));
  }
  void SetAlpha(float alpha) override {
    VFXAlphaGrid::SetAlpha(alpha);
    lastAlpha = alpha;
  }
  void SetRect(const Vec2& position, const Vec2& size) override {
    VFXAlphaGrid::SetRect(position, size);
    rectPosition = position;
    rectSize = size;
  }
  void Update(float /*dt*/) override { ++updates; }
  void Render(const Vec2& /*origin*/, float /*scale*/) override { Note("render"); }

  float lastAlpha = -1.0f;
  int updates = 0;
  Vec2 rectPosition{-1.0f, -1.0f};
  Vec2 rectSize{-1.0f, -1.0f};

 private:
  void Note(const std::string& line) { journal_->push_back(line); }
  std::vector<std::string>* journal_;
};
