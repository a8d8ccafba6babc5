#pragma once

#include <string>

#include "hom/transitions/hom_transition.h"

namespace ui {
class VideoPlayer;
class VideoPlayerHost;
}  // namespace ui

namespace hom {

// "video": a cutscene video plays in the item's place (the parameter text, else the item's or the
// record's name; a bare name is "cutscenes/<name>.lua"); an inventory item joins the inventory
// as flying at the start and is delivered when the video ends. The item is hidden at the start.
// It blocks input while it runs. Without a name or a video it logs and arrives in its first
// tick, still delivering. Made from a scene item or an item record. Main thread only.
class HOMItemTransitionVideo : public HOMItemTransition {
 public:
  // Neither the item, the record nor the room is owned.
  HOMItemTransitionVideo(HOMItem& item, HOMRoom* room);
  HOMItemTransitionVideo(const ItemInfo* info, HOMRoom* room);
  // Gives the video back to the host that made it.
  ~HOMItemTransitionVideo() override;

  void Start() override;
  // The video, then arrival once it is at its end (or at once without one).
  void Tick(float dt) override;
  void Render(const Vec2& offset, float scale) override;
  void OnArrive() override { DeliverToInventory(); }

  const ui::VideoPlayer* GetVideo() const { return video_; }

 private:
  // The name the video is asked for under: the parameter text, else the item's, else the
  // record's name; empty when there is none.
  std::string VideoName() const;
  // The record whose item joins the inventory: the transition's, else the scene item's, when it
  // is an inventory item.
  const ItemInfo* InventoryRecord() const;

  ui::VideoPlayerHost* host_ = nullptr;
  ui::VideoPlayer* video_ = nullptr;
};

}  // namespace hom
