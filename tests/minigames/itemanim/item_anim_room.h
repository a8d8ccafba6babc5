#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hom/data/minigame_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "core/string_utils.h"
#include "hom/rooms/hom_room.h"
#include "minigames/run_state.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_item_anim.h"

// A piece that counts its own frames and writes each draw as "<name> (x, y)", its place on the screen with three decimals,
// into the board the test gives it.
class DrawnPiece : public FakeItem {
 public:
  DrawnPiece(hom::HOMRoom* room, std::vector<std::string>* draws) : FakeItem(room), draws_(draws) {}
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override {
    const Vec2 at = (position - offset) * zoom;
    draws_->push_back(GetName() + " " + FormatString("(%.3f, %.3f)", at.x, at.y));
  }
  void Update(float dt) override {
    ++updates;
    FakeItem::Update(dt);
  }

  // The piece's own frames so far.
  int updates = 0;

 private:
  std::vector<std::string>* draws_;
};

// The fake mini-game's record: only its name, which its effects are named after.
inline hom::MinigameInfo PuzzleMinigameRecord() {
  hom::MinigameInfo record;
  record.Name = "puzzle";
  return record;
}

// A fake mini-game ("puzzle") in a room of four drawn pieces, "cup", "jug", "tray" and "vase" (0.1 × 0.1 of the
// screen, in a row along the top), with the probe board empty. The item-animation factory and
// this library's state are emptied afterwards, as a run's shutdown does.
class ItemAnimRoomTest : public ::testing::Test {
 protected:
  ItemAnimRoomTest() {
    ResetProbeItemAnims();
    room_.SetPixelSize(1000, 1000);
    int x = 0;
    for (const char* name : {"cup", "jug", "tray", "vase"}) {
      auto item = std::make_unique<DrawnPiece>(&room_, &draws_);
      item->Init(name, std::string(name) + ".png", x, 0, 100, 100, 1, "");
      x += 200;
      items_.push_back(item.get());
      room_.AddItem(std::move(item));
    }
    // The first items of a run read the item table; what that logs is not the tests' business.
    log_.Clear();
  }
  ~ItemAnimRoomTest() override {
    hom::HOMMinigameItemAnimFactory::Instance().Reset();
    minigames::ResetMinigamesState();
    ResetProbeItemAnims();
  }

  std::unique_ptr<hom::HOMMinigameItemAnim> Make(const std::string& name) {
    std::unique_ptr<hom::HOMMinigameItemAnim> anim = hom::HOMMinigameItemAnimFactory::Instance().Create(name, &minigame_);
    if (anim) anim->Setup();
    return anim;
  }
  // The probe calls so far, then none.
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls;
    calls.swap(ProbeItemAnims().calls);
    return calls;
  }

  std::vector<std::string> draws_;
  LogCapture log_;
  RecordingItemStore store_;
  MinigameTrace trace_;
  hom::HOMRoom room_;
  hom::MinigameInfo record_ = PuzzleMinigameRecord();
  FakeMinigame minigame_{"puzzle", &trace_, &room_, &record_};
  std::vector<hom::HOMItem*> items_;
};
