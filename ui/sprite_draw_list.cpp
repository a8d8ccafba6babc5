/*
 * Add and AddClipped fill a fixed array with sprites and the positions they had at that moment.
 * Render walks the array, WriteQuad appends each quad to the scratch vertices, and Flush draws
 * what has gathered whenever the texture changes or room runs out. The vertex count is shared by
 * these steps, so Flush has to come before a new Bind.
 */
#include "ui/sprite_draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "ui/ui_sprite.h"

namespace {

constexpr float kFlatRotation = 0.1f;
constexpr int kQuadVertices = 6;

// The texture's order key: its surface's address; 0 without image or surface.
uintptr_t TextureKey(const Image* image) {
  return image ? reinterpret_cast<uintptr_t>(image->GetResource()) : 0;
}

// Images share a texture when they share a surface. Images without a surface (dynamic images)
// each draw their own texture.
bool SameTexture(const Image* a, const Image* b) {
  return a == b || (a && b && a->GetResource() && a->GetResource() == b->GetResource());
}

}  // namespace

// The sprite is turned even when the list is full and the draw is dropped.
void SpriteDrawList::Add(ui::UISprite* sprite, float rotation) {
  if (!sprite) return;
  sprite->SetRotation(rotation);
  if (count_ >= kCapacity) return;
  Entry& entry = entries_[count_++];
  entry = Entry();
  entry.sprite = sprite;
  entry.position = sprite->GetPosition();
  entry.rotation = rotation;
  entry.rotated = std::fabs(rotation) > kFlatRotation;
}

void SpriteDrawList::AddClipped(ui::UISprite* sprite, Vec2 clipMin, Vec2 clipMax) {
  if (!sprite || count_ >= kCapacity) return;
  Entry& entry = entries_[count_++];
  entry = Entry();
  entry.sprite = sprite;
  entry.position = sprite->GetPosition();
  entry.clipped = true;
  entry.clipMin = clipMin;
  entry.clipMax = clipMax;
}

void SpriteDrawList::Bind(Image* image) {
  if (Graphics* graphics = Graphics::Instance()) graphics->SetTexture(0, image);
}

void SpriteDrawList::Flush() {
  if (vertexCount_ == 0) return;
  if (Graphics* graphics = Graphics::Instance()) {
    graphics->DrawVertices(GetScratchVertices(), vertexCount_, kPrimitiveTriangles);
  }
  vertexCount_ = 0;
}

void SpriteDrawList::Render(Vec2 origin, float scale, bool sort) {
  if (count_ == 0) return;
  Entry* const first = entries_.data();
  Entry* const end = first + count_;
  if (sort) {
    // Brings equal textures together; the order among equal keys is not kept, so overlapping
    // sprites may change places.
    std::sort(first, end, [](const Entry& a, const Entry& b) {
      return TextureKey(a.sprite->GetImage()) < TextureKey(b.sprite->GetImage());
    });
  }
  Image* current = first->sprite->GetImage();
  Bind(current);
  for (const Entry* entry = first; entry != end; ++entry) {
    Image* image = entry->sprite->GetImage();
    if (!image) continue;
    // Vertices already written belong to the old texture, so they are drawn before the new one is
    // bound. A null current means that the first sprite had no image.
    if (!current || !SameTexture(image, current)) {
      Flush();
      current = image;
      Bind(current);
    } else if (vertexCount_ + kQuadVertices > kScratchVertexCount) {
      Flush();
      Bind(current);
    }
    WriteQuad(*entry, origin, scale);
  }
  Flush();
  count_ = 0;
}

// The position saved on queuing is used, not the sprite's present one. With origin (0.5, 0) and
// scale 2, a flat sprite queued at (0.75, 0.25) is drawn at (0.5, 0.5).
void SpriteDrawList::WriteQuad(const Entry& entry, Vec2 origin, float scale) {
  ui::UISprite& sprite = *entry.sprite;
  ScreenVertex* out = GetScratchVertices() + vertexCount_;
  if (entry.clipped) {
    sprite.SetPosition((entry.position - origin) * entry.scale);
    vertexCount_ += sprite.BuildClippedQuad(entry.clipMin, entry.clipMax, out);
    return;
  }
  const Vec2 position = (entry.position - origin) * scale;
  const Vec2 size = sprite.GetSize() * scale;
  const Vec2 uv1 = sprite.GetUV1();
  const Vec2 uv2 = sprite.GetUV2();
  const uint32_t colour = sprite.GetColour();
  // Rotation wins over the quad kind: a rotated sprite ignores its kind.
  if (entry.rotated) {
    vertexCount_ += MakeRotatedQuad(position, size, entry.rotation, uv1, uv2, colour, out);
  } else if (sprite.GetQuadKind() != 0) {
    vertexCount_ += MakeTurnedQuad(sprite.GetQuadKind(), position, size, uv1, uv2, colour, out);
  } else {
    vertexCount_ += MakeQuad(position, size, uv1, uv2, colour, out);
  }
}
