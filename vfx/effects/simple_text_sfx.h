#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"

class Font;

namespace vfx {

// Short floating texts (scores, hints, names) in one font: a fixed pool of entries, each shown
// centred on its point for the life given at construction, fading out and, when rising, moving
// up by a tenth of the screen over its life. A full pool drops new texts; an unknown font shows
// nothing. Main thread only.
class SimpleTextSFX {
 public:
  enum class Motion { kStill, kRising };

  struct ENTRY {
    std::wstring text;
    Vec2 position;
    Vec2 size;  // measured at scale 1
    math::Counter life;
    bool active = false;
    uint32_t colour = 0xFFFFFFFFu;
  };

  SimpleTextSFX(const std::string& fontName, float life, int capacity, Motion motion);

  // The text is a key of the string tables when they hold it, else it is shown as written.
  void AddText(const std::string& text, Vec2 position, uint32_t colour);
  void AddWideText(const std::wstring& text, Vec2 position, uint32_t colour);
  void Update(float dt);
  void Render(Vec2 origin, float scale);

  bool HasFont() const { return font_ != nullptr; }
  int GetActiveCount() const { return activeCount_; }
  const std::vector<ENTRY>& GetEntries() const { return entries_; }
  // Where the entry's text is drawn from (its top-left corner, before the origin is taken off).
  Vec2 GetTextPosition(const ENTRY& entry, float scale) const;

 private:
  std::vector<ENTRY> entries_;
  Font* font_;
  float life_;
  int activeCount_ = 0;
  int cursor_ = 0;
  Motion motion_;
};

}  // namespace vfx
