#pragma once

#include <string>
#include <vector>

#include "core/vec.h"
#include "vfx/effects/vfx_vertgrid.h"

// An alpha grid that draws nothing and writes its sizing and draws into a journal
// ("size 40x40", "render"), counting its updates and keeping the rectangle it covered at its
// last draw; its zones, colour and alphas are the real grid's.
class FakeAlphaGrid : public vfx::VFXAlphaGrid {
 public:
  explicit FakeAlphaGrid(std::vector<std::string>* journal) : journal_(journal) {}

  void SetGridSize(int cellsX, int cellsY) override {
    VFXAlphaGrid::SetGridSize(cellsX, cellsY);
    Note("size " + std::to_string(cellsX) + "x" + std::to_string(cellsY));
  }
  void Update(float /*dt*/) override { ++updates; }
  void Render(const Vec2& /*origin*/, float /*scale*/) override {
    rectPosition = GetPosition();
    rectSize = GetSize();
    Note("render");
  }

  int updates = 0;
  Vec2 rectPosition{-1.0f, -1.0f};
  Vec2 rectSize{-1.0f, -1.0f};

 private:
  void Note(const std::string& line) { journal_->push_back(line); }
  std::vector<std::string>* journal_;
};
