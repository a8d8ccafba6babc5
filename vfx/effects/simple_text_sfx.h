#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "vfx/effects/sfx_set.h"

class Font;

namespace vfx {

// Short floating texts (scores, hints, names) in one font: a fixed pool of entries, each shown
// (centred on its point unless told otherwise) for the life given at construction, fading out
// and, when rising, moving up by a tenth of the screen over its life. Texts that wait for space
// are neither shown nor aged while they overlap a shown text. A full pool drops new texts; an
// unknown font shows nothing. Main thread only.
class SimpleTextSFX : public SFXSet {
 public:
  enum class Motion { kStill, kRising };
  // Whether a new text shows at once or waits until it overlaps no shown text.
  enum class Spacing { kOverlap, kWaitForSpace };

  struct ENTRY {
    std::wstring text;
    Vec2 position;
    Vec2 size;  // measured at scale 1
    math::Counter life;
    bool active = false;
    bool waiting = false;
    uint32_t colour = 0xFFFFFFFFu;
  };

  SimpleTextSFX(uint32_t owner, const std::string& fontName, float life, int capacity, Motion motion,
                Spacing spacing);

  // The text is a key of the string tables when they hold it, else it is shown as written.
  void AddText(const std::string& text, Vec2 position, uint32_t colour);
  void AddWideText(const std::wstring& text, Vec2 position, uint32_t colour);
  // Ages every shown text; a text whose life ran out leaves the pool.
  void Update(float dt) override;
  // Every active text in pool order, except waiting ones that overlap a shown text.
  void Render(const Vec2& origin, float scale) override;

  bool HasFont() const { return font_ != nullptr; }
  int GetActiveCount() const { return activeCount_; }
  const std::vector<ENTRY>& GetEntries() const { return entries_; }
  // Where the entry's text is drawn from (its top-left corner, before the origin is taken off).
  Vec2 GetTextPosition(const ENTRY& entry, float scale) const;
  // Whether the texts' boxes overlap: a corner (top-left or bottom-right) of either lies inside
  // the other, edges included.
  bool Overlap(const ENTRY& a, const ENTRY& b, float scale) const;
  void SetFading(bool on) { fading_ = on; }
  void SetCentred(bool on) { centred_ = on; }

 private:
  // Some other shown text overlaps the entry.
  bool OverlapsShownText(const ENTRY& entry, float scale) const;

  std::vector<ENTRY> entries_;
  Font* font_;
  float life_;
  int activeCount_ = 0;
  int cursor_ = 0;
  Motion motion_;
  Spacing spacing_;
  bool fading_ = true;
  bool centred_ = true;
};

// A textured line between two points: one stretched quad, or texture-long pieces laid end to end
// and turned along the line (the texture runs along its height). Main thread only.
class VFXTexturedLine {
 public:
  enum Mode {
    kFittedPieces = 0,   // n equal pieces
    kOddPieceFirst = 1,  // whole texture lengths, the remainder in the first piece
    kOddPieceLast = 2,   // the remainder in the last piece
    kStretched = 3,      // one quad
  };
  struct PIECE {
    Vec2 centre;  // normalised screen units
    Vec2 size;
    float rotation = 0.0f;  // degrees
  };

  VFXTexturedLine();
  virtual ~VFXTexturedLine();
  VFXTexturedLine(const VFXTexturedLine&) = delete;
  VFXTexturedLine& operator=(const VFXTexturedLine&) = delete;

  // Takes the texture and the mode; a width of 0 or less is half the texture's width. False,
  // leaving the line as it was, when the texture does not load.
  virtual bool SetTexture(const std::string& file, int mode, float width);
  virtual void SetEnds(const Vec2& from, const Vec2& to);
  // Animates the texture.
  virtual void Update(float dt);
  // With pixel snapping off for the draw.
  virtual void Render(const Vec2& origin, float scale);
  // The pieces of the line as drawn at the origin and scale; none when the line is shorter than
  // half its thickness or the texture shorter than 2 pixels (beyond the caps).
  virtual void BuildPieces(std::vector<PIECE>* pieces, const Vec2& origin, float scale) const;
  virtual void RenderStretched(const Vec2& origin, float scale);

  int GetMode() const { return mode_; }
  float GetWidth() const { return width_; }
  void SetWidth(float width) { width_ = width; }
  uint32_t GetColour() const { return colour_; }
  void SetColour(uint32_t argb) { colour_ = argb; }
  // With caps, neighbouring pieces overlap by the width.
  void SetCaps(bool on) { caps_ = on; }
  bool HasCaps() const { return caps_; }
  const ui::UISprite& GetSprite() const { return *sprite_; }

 private:
  void RenderPieces(const Vec2& origin, float scale);

  int mode_ = kFittedPieces;
  std::unique_ptr<ui::UISprite> sprite_;
  Vec2 from_{0.25f, 0.25f};
  Vec2 to_{0.75f, 0.75f};
  float width_ = 0.01f;  // half the thickness, in screen widths
  uint32_t colour_ = 0xFFFFFFFFu;
  bool caps_ = false;
};

}  // namespace vfx
