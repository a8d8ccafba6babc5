#pragma once

#include <cstdint>
#include <vector>

#include "core/vec.h"
#include "graphics/vertex.h"

namespace dd {

// Debug shapes that live for one frame: any code queues them during the frame, and the screen's
// render step draws and empties the queues once, on top of the frame. Positions are normalised
// screen units, colours 32-bit ARGB. Only lines exist so far. Main thread only.
class DDMan {
 public:
  static constexpr int kLinePoolSize = 25000;
  static constexpr int kBatchCapacity = 3000;

  static DDMan& Instance();
  DDMan(const DDMan&) = delete;
  DDMan& operator=(const DDMan&) = delete;

  // Queues a line; with arrow, a head 20 % of its length long and 10 % of it wide on each side.
  // A line wholly left, right, above or below the screen is dropped; one that no longer fits the
  // pool is dropped with a FATAL line.
  void AddLine2D(Vec2 from, Vec2 to, uint32_t colour, bool arrow);
  // Draws every queued shape as a coloured line list and empties the queues; true.
  bool Render();

 private:
  struct Line2D {
    uint32_t colour = 0;
    Vec2 from;
    Vec2 to;
    bool arrow = false;
    Vec2 barb1;
    Vec2 barb2;
  };

  DDMan();
  void SetDrawStates();

  std::vector<Line2D> lines_;
  int lineCount_ = 0;
  std::vector<ScreenVertex> batch_;
};

}  // namespace dd
