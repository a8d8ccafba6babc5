#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/items/kinds/hom_item_puzzle.h"
#include "ui/input/mouse_manager.h"

// A physics-puzzle system that records its calls as lines ("load puzzle/x.lua", "down 0.50,0.50",
// "up …", "move 0.10,0.10>0.20,0.20", "update", "reset", "render", "debug"). Its objects are
// rectangles the test gives; the held object and the solved answer are the test's to set. A
// load of a file the test named as missing fails and leaves no objects.
class FakePuzzleSystem : public hom::HOMPuzzleSystem {
 public:
  struct Box {
    Vec2 min;
    Vec2 max;
  };

  bool Load(const std::string& path) override {
    calls.push_back("load " + path);
    if (path == missingFile) {
      boxes.clear();
      return false;
    }
    return true;
  }
  void Reset() override { calls.push_back("reset"); }
  void Update(float /*dt*/) override { calls.push_back("update"); }
  void Render(const Vec2& /*offset*/, float /*zoom*/) override { calls.push_back("render"); }
  void RenderDebug(const Vec2& /*offset*/, float /*zoom*/) override { calls.push_back("debug"); }
  void OnMouseDown(const input::ButtonState& /*button*/, const Vec2& position) override {
    calls.push_back("down " + Point(position));
  }
  void OnMouseUp(const input::ButtonState& /*button*/, const Vec2& position) override {
    calls.push_back("up " + Point(position));
  }
  void OnMouseMove(const Vec2& from, const Vec2& to) override {
    calls.push_back("move " + Point(from) + ">" + Point(to));
  }
  PuzObjBase* GetHeldObject() const override { return holding ? Token() : nullptr; }
  PuzObjBase* FindObjectAt(const Vec2& point, SearchOrder order) const override {
    searches.push_back(order);
    for (const Box& box : boxes) {
      if (point.x >= box.min.x && point.x <= box.max.x && point.y >= box.min.y && point.y <= box.max.y) {
        return Token();
      }
    }
    return nullptr;
  }
  bool IsSolved() const override { return solved; }

  // The calls since the last take.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }

  std::vector<std::string> calls;
  mutable std::vector<SearchOrder> searches;
  std::vector<Box> boxes;
  std::string missingFile;
  bool holding = false;
  bool solved = false;

 private:
  static std::string Point(const Vec2& p) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f,%.2f", p.x, p.y);
    return text;
  }
  // The objects are opaque to the item: any stable address stands for one.
  PuzObjBase* Token() const { return reinterpret_cast<PuzObjBase*>(const_cast<FakePuzzleSystem*>(this)); }
};

// Fills the puzzle item's maker slot for the length of a scope; the systems made stay reachable
// through made (owned by their items).
class ScopedPuzzleMaker {
 public:
  ScopedPuzzleMaker() {
    hom::HOMItemPuzzle::SetSystemMaker([this] {
      auto system = std::make_unique<FakePuzzleSystem>();
      made.push_back(system.get());
      return system;
    });
  }
  ~ScopedPuzzleMaker() { hom::HOMItemPuzzle::SetSystemMaker(nullptr); }
  ScopedPuzzleMaker(const ScopedPuzzleMaker&) = delete;
  ScopedPuzzleMaker& operator=(const ScopedPuzzleMaker&) = delete;

  std::vector<FakePuzzleSystem*> made;
};
