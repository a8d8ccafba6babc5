#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/scene_refs.h"
#include "ui/sprite_draw_list.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMItem;
class HOMRoom;
class RoomFrameData;
struct RoomFrameInfo;

// The decorated frame drawn around a room's picture area: four corners, four edges of repeated
// tiles, four ornaments in the middle of the edges, and an exit button drawn over the room item
// named by the record's "ExitName" (a click mask made from "ExitImage" when the room has none).
// Its record comes from the room frame table ("infos/room_frame.lua"); sizes are normalised
// units, the record's pixels taken against the reference screen.
//
// Ownership: the room owns the frame from LoadRoomFrame until the next frame or Unload. The frame
// item that draws the frame and the exit item belong to the room's item list; the frame holds
// them through weak references, which read null once either is destroyed. The maker slot lets a test put its own
// frame in place; without a maker the room gets this frame. Main thread only.
class HOMRoomFrame {
 public:
  using Maker = std::function<std::unique_ptr<HOMRoomFrame>(HOMRoom& room)>;

  // The pieces, in the order of their slots.
  enum Piece {
    kTopLeft,
    kTopRight,
    kBottomLeft,
    kBottomRight,
    kMidTop,
    kMidBottom,
    kMidLeft,
    kMidRight,
    kLeft,
    kRight,
    kTop,
    kBottom,
    kExitImage,
    kExitOverImage,
    kPieceCount
  };

  // An empty maker empties the slot.
  static void SetMaker(Maker maker);
  // A new frame for the room: the maker's, else this kind.
  static std::unique_ptr<HOMRoomFrame> Create(HOMRoom& room);
  // The table the frames take their records from; null for the framework's.
  static void UseFrameTable(const RoomFrameData* table);

  explicit HOMRoomFrame(HOMRoom& room);
  virtual ~HOMRoomFrame();
  HOMRoomFrame(const HOMRoomFrame&) = delete;
  HOMRoomFrame& operator=(const HOMRoomFrame&) = delete;

  // "name" or "name[layer]", the layer a room item's name (its initial layer minus 1) or a
  // number. False when the table has no record of that name.
  virtual bool Load(const std::string& name);
  // Takes the frame item and the exit click mask out of the room, deleting them; a room item used
  // as the exit stays in the room. The frame forgets both.
  virtual void RemoveItems();
  // Advances the pieces' animations.
  virtual void Update(float dt);
  // Draws the frame at (position − offset) × scale; the exit image over the exit item.
  virtual void Render(const Vec2& offset, float scale);
  // Whether the point lies in the picture area shifted by the borders, bounds included.
  virtual bool HitTest(const Vec2& point);
  // Takes the rectangles from the room, loads the pieces and makes the exit.
  virtual void Setup();
  virtual void CreateExit();

  // Draws the frame with its rectangles moved so that the picture area starts at the position.
  void RenderAt(const Vec2& position, const Vec2& offset, float scale);
  void GetOuterRect(Vec2* min, Vec2* max) const;
  void GetPictureRect(Vec2* min, Vec2* max) const;
  // False for null and while the frame has no exit item.
  bool IsExitItem(const HOMItem* item) const;
  HOMItem* GetExitItem() const { return exit_; }
  HOMItem* GetFrameItem() const { return frameItem_; }
  // The frame item tells the frame of itself when it is made for it.
  void SetFrameItem(HOMItem* item) { frameItem_ = item; }
  // The layer of the frame item; -1 unless the name gave one.
  int GetLayer() const { return layer_; }
  // Null until a Load succeeds.
  const RoomFrameInfo* GetInfo() const { return info_; }
  // The piece's drawing size; zero for a piece without an image.
  Vec2 GetPieceSize(Piece piece) const { return sizes_[piece]; }

 protected:
  // The room that owns the frame.
  HOMRoom& room_;
  // The record; a test's frame may set its own.
  const RoomFrameInfo* info_ = nullptr;

 private:
  void LoadPiece(Piece piece, const std::string& image);
  void ComputeRects();
  // Queues the tiles of one edge, drawing the list whenever it is full.
  void QueueEdge(Piece piece, Vec2 start, Vec2 step, float end, const Vec2& offset, float scale);
  void DrawPiece(Piece piece, const Vec2& position, const Vec2& size, const Vec2& offset, float scale);

  ItemRef exit_;
  // Set when the exit is the frame's own click mask, which leaves the room with the frame.
  bool ownsExit_ = false;
  ItemRef frameItem_;
  SpriteDrawList tiles_;
  int tileCount_ = 0;
  std::array<ui::UISprite, kPieceCount> pieces_;
  std::array<Vec2, kPieceCount> sizes_;
  Vec2 pictureMin_{0.0f, 0.0f};
  Vec2 pictureMax_{1.0f, 1.0f};
  Vec2 outerMin_{0.0f, 0.0f};
  Vec2 outerMax_{1.0f, 1.0f};
  Vec2 cornerOffset_;
  Vec2 border_;
  // 0 left, 1 center, 2 right.
  int exitAlignment_ = 0;
  int layer_ = -1;
};

}  // namespace hom
