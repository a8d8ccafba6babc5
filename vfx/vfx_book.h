#pragma once

#include <cstdint>

#include "core/math_counter.h"
#include "core/vec.h"

class ImageCache;

namespace vfx {

// What one page of a book shows; the book has it draw its picture once, when it is handed over.
class VFXBookPage {
 public:
  virtual ~VFXBookPage() = default;
  // Draws the picture as it should appear on the page (the book's render target is current).
  virtual void Draw() = 0;
};

// A page turn over a rectangle of the screen: the leaving page is folded away across the
// rectangle, uncovering the other one, with a shadow along the fold. Forward, the first page
// leaves to show the second; in reverse, the second leaves to show the first. Each page's
// picture is kept in a render target of its own. Main thread only.
class VFXBook {
 public:
  enum class Turn { kForward, kReverse };

  VFXBook() = default;
  ~VFXBook();
  VFXBook(const VFXBook&) = delete;
  VFXBook& operator=(const VFXBook&) = delete;

  void SetPosition(const Vec2& position) { position_ = position; }
  void SetSize(const Vec2& size) { size_ = size; }
  // Draws the page's picture now; false when no render target could be had for it.
  bool SetFirstPage(VFXBookPage& page) { return DrawPage(0, page); }
  bool SetSecondPage(VFXBookPage& page) { return DrawPage(1, page); }
  // The turn over the seconds, from its beginning.
  void Start(float seconds, Turn turn);
  void Update(float dt);
  // 0 before the turn, 1 once the leaving page has gone.
  float GetProgress() const;
  // The book at its rectangle moved by the offset and scaled by the zoom; nothing before Start.
  void Render(const Vec2& offset, float zoom) const;
  ImageCache* GetPage(int index) const { return pages_[index]; }

 private:
  bool DrawPage(int index, VFXBookPage& page);

  ImageCache* pages_[2] = {nullptr, nullptr};
  Vec2 position_{0.0f, 0.0f};
  Vec2 size_{1.0f, 1.0f};
  math::Counter counter_{1.0f};
  Turn turn_ = Turn::kForward;
  bool started_ = false;
};

}  // namespace vfx
