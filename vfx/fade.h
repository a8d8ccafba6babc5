#pragma once

#include <memory>

#include "core/meta_factory.h"
#include "core/vec.h"

namespace vfx {

// A transition pattern: draws the texture bound on stage 0 over a rectangle as a grid of
// columns × rows cells whose layout follows a progress from 0 to 1; at 1 the whole picture
// shows. Made by name through the FadeFactory; the owner deletes it.
class Fade {
 public:
  Fade(int columns, int rows) : columns_(columns), rows_(rows) {}
  virtual ~Fade() = default;
  Fade(const Fade&) = delete;
  Fade& operator=(const Fade&) = delete;

  // Draws the bound texture, from uvStart to uvEnd, over position–position + size (normalised
  // screen units) at the progress, with the render states in force. Changes nothing in the fade,
  // so one fade may be drawn at any progress in any order.
  virtual void Render(float progress, Vec2 position, Vec2 size, Vec2 uvStart, Vec2 uvEnd) = 0;

  int GetColumns() const { return columns_; }
  int GetRows() const { return rows_; }

 private:
  int columns_;
  int rows_;
};

// The fade kinds by name (case ignored), each built from columns and rows. Main thread only.
class FadeFactory : public num::MetaFactory2<Fade, int, int> {
 public:
  // Made on first use, destroyed at exit.
  static FadeFactory& Instance();

  // A fade of the kind at position CRand() modulo the number of kinds in the set's walk order;
  // null while no kind is registered.
  std::unique_ptr<Fade> CreateRandom(int columns, int rows) const;

 private:
  FadeFactory() = default;
};

}  // namespace vfx
