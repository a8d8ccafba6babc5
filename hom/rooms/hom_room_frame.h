#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/vec.h"

namespace hom {

class HOMItem;
class HOMRoom;

// The decorated frame drawn around a room, built from the room frame table's record named by the
// room's "Frame". The room owns its frame from LoadRoomFrame until the next frame or Unload. The
// frame kind fills the maker at start-up; the system options' shutdown empties it. Main thread
// only.
class HOMRoomFrame {
 public:
  using Maker = std::function<std::unique_ptr<HOMRoomFrame>(HOMRoom& room)>;

  // An empty maker empties the slot.
  static void SetMaker(Maker maker);
  // A new frame for the room; null while no maker is in place.
  static std::unique_ptr<HOMRoomFrame> Create(HOMRoom& room);

  HOMRoomFrame() = default;
  virtual ~HOMRoomFrame() = default;
  HOMRoomFrame(const HOMRoomFrame&) = delete;
  HOMRoomFrame& operator=(const HOMRoomFrame&) = delete;

  // Reads the record of that name and its images; false when either fails.
  virtual bool Load(const std::string& name) = 0;
  // Lets go of the frame's images before the frame is deleted.
  virtual void Release() = 0;
  // Recomputes the frame's own bounds from the room's layer bounds.
  virtual void ComputeBounds(const Vec2& layerMin, const Vec2& layerMax) = 0;
  // The frame's scene item for the room, initialised; the room adopts it.
  virtual std::unique_ptr<HOMItem> CreateItem(HOMRoom& room) = 0;
};

}  // namespace hom
