#pragma once

#include <cstdint>
#include <vector>

#include "core/vec.h"
#include "graphics/vertex.h"

namespace dd {

// Debug drawing: code anywhere queues simple shapes for one frame, and the screen's render step
// calls Render once, which draws them on top of the frame in their vertex colours, blended by
// their alpha, and empties the queues. Positions are in screen units 0..1. So far it holds lines.
// Nothing is allocated after the first Render: the pools are reserved with the manager. Main
// thread only.
class DDMan {
 public:
  static constexpr int kMaxLines = 25000;
  // Vertices of the line batch, drawn as a line list whenever it fills up.
  static constexpr int kBatchVertices = 3000;

  // Built on first use, destroyed at process exit.
  static DDMan& Instance();
  DDMan();
  DDMan(const DDMan&) = delete;
  DDMan& operator=(const DDMan&) = delete;

  // Queues a line; with arrow, also a head at `to` 20 % of the line long and 10 % of it wide on
  // each side. A line wholly beyond one edge of the screen is dropped; when the pool is full the
  // line is dropped with a FATAL log line.
  void AddLine2D(const Vec2& from, const Vec2& to, uint32_t colour, bool arrow);
  // Draws and empties every queue; true.
  bool Render();

  int GetLineCount() const { return static_cast<int>(lines_.size()); }

 private:
  struct Line2D {
    uint32_t colour;
    Vec2 from;
    Vec2 to;
    bool arrow;
    Vec2 barb1;
    Vec2 barb2;
  };

  // The renderer's states for shapes drawn in their vertex colours, alpha-blended, untextured.
  static void SetDrawStates();

  std::vector<Line2D> lines_;
  std::vector<ScreenVertex> batch_;
};

}  // namespace dd
