#pragma once

#include <string>
#include <vector>

#include "core/vec.h"
#include "cutscene/video/video_object.h"
#include "cutscene/video/video_vis.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"

// What the fake visuals were asked, over all of them.
struct FakeVideoVisCounts {
  int updates = 0;
  int rewinds = 0;
  int stops = 0;
  int resets = 0;
  int preRenders = 0;
  int releases = 0;
  int renders = 0;
  std::vector<float> seeks;
  std::vector<bool> visibility;
  std::vector<Vec2> renderOrigins;
};

// A video object visual that counts what its object asks of it and draws the object's box as
// one untextured quad in the object's colour, at (position - size / 2 - origin) × scale, while
// the object is visible. Registered as the visual kind "fake" by ScopedFakeVideoVisKind.
class FakeVideoVis : public cutscene::VideoVis {
 public:
  using Counts = FakeVideoVisCounts;

  explicit FakeVideoVis(cutscene::VideoObject& object) : cutscene::VideoVis(object) {}
  static cutscene::VideoVis* Make(cutscene::VideoObject* object) { return new FakeVideoVis(*object); }

  void Render(const Vec2& origin, float scale) override {
    ++counts.renders;
    counts.renderOrigins.push_back(origin);
    cutscene::VideoObject& object = GetObject();
    const Vec2 size = object.size * object.keyframeScale * scale;
    const Vec2 position = (object.position - origin) * scale - size * 0.5f;
    object.drawnMin = position;
    object.drawnMax = position + size;
    if (Graphics* graphics = Graphics::Instance()) {
      graphics->SetTexture(0, nullptr);
      ScreenVertex* vertices = GetScratchVertices();
      graphics->DrawVertices(vertices, MakeQuad(position, size, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), object.colour, vertices),
                             kPrimitiveTriangles);
    }
  }
  void RenderDebug(const Vec2& /*origin*/, float /*scale*/) override {}
  bool Update(float /*dt*/) override {
    ++counts.updates;
    return false;
  }
  bool PreRender(float /*dt*/) override {
    ++counts.preRenders;
    return true;
  }
  void Rewind() override { ++counts.rewinds; }
  void ReleaseResources() override { ++counts.releases; }
  void Seek(float seconds) override { counts.seeks.push_back(seconds); }
  void Stop() override { ++counts.stops; }
  void Reset() override { ++counts.resets; }
  void SetVisible(bool visible) override { counts.visibility.push_back(visible); }
  bool HitTest(const Vec2& /*point*/) const override { return false; }

  // Over every fake visual; the scope's start empties them.
  static inline Counts counts;
};

// The fake visual is the kind "fake" for as long as the scope lives.
class ScopedFakeVideoVisKind {
 public:
  ScopedFakeVideoVisKind() {
    FakeVideoVis::counts = FakeVideoVis::Counts();
    cutscene::VideoVisFactory::Instance().Register(&FakeVideoVis::Make, "fake", true);
  }
  ~ScopedFakeVideoVisKind() { cutscene::VideoVisFactory::Instance().Remove("fake"); }
  ScopedFakeVideoVisKind(const ScopedFakeVideoVisKind&) = delete;
  ScopedFakeVideoVisKind& operator=(const ScopedFakeVideoVisKind&) = delete;
};
