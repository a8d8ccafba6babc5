#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/items/kinds/hom_item_cutscene.h"
#include "hom/popups/hom_overlay_video.h"

// A cutscene item that draws nothing.
class FakeCutsceneItem : public hom::HOMItemCutscene {
 public:
  using HOMItemCutscene::HOMItemCutscene;
  void Draw(const Vec2& /*position*/, const Vec2& /*offset*/, float /*zoom*/) override {}
};

// A video overlay that plays nothing: it loads every video but those the test names as broken,
// and keeps what it was given as "<name> <kind>" and its room.
class FakeVideoOverlay : public hom::HOMOverlayVideo {
 public:
  explicit FakeVideoOverlay(const std::set<std::string>* broken) : broken_(broken) {}
  bool Load(const std::string& name, const std::string& kind) override {
    loaded = name + " " + kind;
    return broken_->count(name) == 0;
  }
  void SetRoom(hom::HOMRoom* newRoom) override { room = newRoom; }
  void Render(const Vec2& /*origin*/, float /*scale*/) override {}

  std::string loaded;
  hom::HOMRoom* room = nullptr;

 private:
  const std::set<std::string>* broken_;
};

// The fake cutscene item and video overlay are the kinds made for as long as the scope lives;
// the overlays made are counted, broken or not.
class ScopedFakeMediaKinds {
 public:
  ScopedFakeMediaKinds() {
    hom::HOMItemCutscene::SetMaker([](hom::HOMRoom* room) { return std::make_unique<FakeCutsceneItem>(room); });
    hom::HOMOverlayVideo::SetMaker([this] {
      ++overlaysMade;
      return std::make_unique<FakeVideoOverlay>(&brokenVideos);
    });
  }
  ~ScopedFakeMediaKinds() {
    hom::HOMItemCutscene::SetMaker(nullptr);
    hom::HOMOverlayVideo::SetMaker(nullptr);
  }
  ScopedFakeMediaKinds(const ScopedFakeMediaKinds&) = delete;
  ScopedFakeMediaKinds& operator=(const ScopedFakeMediaKinds&) = delete;

  std::set<std::string> brokenVideos;
  int overlaysMade = 0;
};
