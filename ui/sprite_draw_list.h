#pragma once

#include <array>

#include "core/vec.h"

class Image;
namespace ui {
class UISprite;
}

// Collects the UI-sprite draws of a frame and draws them in few renderer calls: optionally ordered
// by texture, their quads go one after another into the renderer's shared scratch vertices, and a
// batch is drawn whenever the texture changes or 20000 vertices are written. At most 1000 draws
// wait at once; callers draw the list when it is full. The list allocates nothing. The queued
// sprites must live until the list is drawn. Main thread only.
class SpriteDrawList {
 public:
  static constexpr int kCapacity = 1000;

  // Turns the sprite by the rotation (degrees) and queues it at its position: turned about the
  // position (as its centre) when the rotation is above 0.1 degrees either way, else flat with
  // the position as its top-left corner. Ignored without a sprite; a full list queues nothing.
  void Add(ui::UISprite* sprite, float rotation);
  // Queues the sprite's part inside the clip rectangle. Ignored without a sprite or when full.
  void AddClipped(ui::UISprite* sprite, Vec2 clipMin, Vec2 clipMax);
  // Draws the queued sprites at (position − origin) × scale (a clipped one unscaled), sorted by
  // texture when asked, and empties the list. Sprites without an image are skipped.
  void Render(Vec2 origin, float scale, bool sort);
  // Draws the vertices written since the last flush as one triangle list.
  void Flush();

  int GetCount() const { return count_; }

 private:
  struct Entry {
    ui::UISprite* sprite = nullptr;
    Vec2 position;
    float scale = 1.0f;
    bool clipped = false;
    bool rotated = false;
    Vec2 clipMin;
    Vec2 clipMax;
    float rotation = 0.0f;
  };

  // Writes the entry's six vertices at the vertex count.
  void WriteQuad(const Entry& entry, Vec2 origin, float scale);
  static void Bind(Image* image);

  std::array<Entry, kCapacity> entries_;
  int count_ = 0;
  int vertexCount_ = 0;
};
