#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_sprite.h"

class TransientBackdrop;
class WriteLua;
namespace luaplus {
class LuaState;
}

// A full-screen background picture with sprites, the transients, drifting across it at constant
// velocities and wrapping round the screen edges. Its data are the Lua tables "Transient" (the
// sprites) and "Transient_Background" (the picture), in a file of their own or in the data file
// of a board that embeds them. Positions and sizes are normalised screen units, directions
// normalised units per second. Main thread only.

// One drifting sprite, drawn and hit at the native size of its image.
class Transient {
 public:
  explicit Transient(TransientBackdrop* owner);
  virtual ~Transient();
  Transient(const Transient&) = delete;
  Transient& operator=(const Transient&) = delete;

  // Loads the image (a failed load leaves the transient without a picture) and places the
  // transient at its start position.
  void Set(const std::string& imageName, Vec2 startPosition, Vec2 direction);
  // Advances the sprite's frame animation and, with move, the position, wrapping it: past the
  // right or bottom edge it re-enters fully outside the opposite edge. Answers the frame update.
  virtual bool Update(float dt, bool move);
  // False when hidden or without a picture; otherwise the sprite's draw.
  virtual bool Render();
  // Visible, and the point lies in the rectangle from the position to position + size.
  bool HitTest(Vec2 point) const;

  TransientBackdrop* GetOwner() const { return owner_; }
  const std::string& GetImageName() const { return imageName_; }
  Vec2 GetPosition() const { return position_; }
  Vec2 GetStartPosition() const { return startPosition_; }
  Vec2 GetDirection() const { return direction_; }
  int GetLayer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  bool IsVisible() const { return visible_; }
  void SetVisible(bool on) { visible_ = on; }
  const ui::UISprite& GetSprite() const { return sprite_; }

 private:
  void MoveTo(Vec2 position);

  ui::UISprite sprite_;
  Vec2 position_;
  // Where it was placed; this is what is saved.
  Vec2 startPosition_;
  Vec2 direction_;
  int layer_ = 0;
  TransientBackdrop* owner_;
  std::string imageName_;
  bool visible_ = true;
};

class TransientBackdrop {
 public:
  TransientBackdrop();
  virtual ~TransientBackdrop();
  TransientBackdrop(const TransientBackdrop&) = delete;
  TransientBackdrop& operator=(const TransientBackdrop&) = delete;

  // Deletes every transient and releases the background's image.
  virtual void Clear();
  virtual void Update(float dt, bool move);
  // Draws the background; false without one.
  virtual bool Render();
  // Draws the transients in list order (higher layers on top) without pixel snapping, so that
  // drifting sprites move smoothly.
  virtual void RenderTransients();
  // Runs the file and reads its tables (see Read); false, with an ERROR line, when the file
  // cannot be run. The backdrop then keeps what it held (nothing, after a clear).
  virtual bool Load(const std::string& fileName, bool clearFirst);
  // Writes the tables to the file; false when it cannot be opened or written.
  virtual bool Save(const std::string& fileName);
  // Where the backdrop's coordinates start; kinds of backdrop placed elsewhere answer their own.
  virtual Vec2 GetOrigin() const { return Vec2(0.0f, 0.0f); }
  // A kind's own switch; the plain backdrop has none set.
  virtual bool QueryFlag() const { return false; }
  virtual bool IsEmpty() const { return transients_.empty(); }

  // A new transient inserted after every transient of its layer or a lower one; added even when
  // its image failed to load.
  Transient* AddTransient(const std::string& imageName, Vec2 startPosition, Vec2 direction,
                          int layer);
  // The topmost drawn visible transient under the point, or null.
  Transient* FindTransientAt(Vec2 point) const;
  // Takes the transient out of the list, deleting it when asked (otherwise the caller owns it);
  // nothing when it is not in the list.
  void RemoveTransient(Transient* transient, bool deleteIt);
  // Loads the full-screen picture. A texture larger than the screen is shown at one texel per
  // pixel from its top-left corner and cropped; a smaller one is stretched over the screen.
  void SetBackground(const std::string& imageName);
  // Render, then RenderTransients.
  void RenderAll();

  // Adds the transients of the "Transient" table (entries without an image are skipped; those
  // present are kept) and sets the background of "Transient_Background". Answers whether
  // "Transient" was a table.
  bool Read(luaplus::LuaState* state);
  // The "Transient" table (start positions, not current ones) when there are transients, then
  // the "Transient_Background" table when there is a background.
  void Write(WriteLua& writer) const;

  const std::vector<std::unique_ptr<Transient>>& GetTransients() const { return transients_; }
  const ui::UISprite& GetBackground() const { return background_; }
  // The file last loaded or saved.
  const std::string& GetFileName() const { return fileName_; }

 private:
  ui::UISprite background_;
  std::string fileName_;
  // Sorted by ascending layer; equal layers in insertion order.
  std::vector<std::unique_ptr<Transient>> transients_;
};

// A base for objects that hold a backdrop (the table-top board).
class TransientBackdropHolder {
 public:
  // With create set, an empty backdrop is made.
  explicit TransientBackdropHolder(bool create);
  virtual ~TransientBackdropHolder();
  TransientBackdropHolder(const TransientBackdropHolder&) = delete;
  TransientBackdropHolder& operator=(const TransientBackdropHolder&) = delete;

  // These forward to the backdrop and do nothing (answering null) without one.
  Transient* AddTransient(const std::string& imageName, Vec2 startPosition, Vec2 direction,
                          int layer);
  Transient* FindTransientAt(Vec2 point) const;
  void RemoveTransient(Transient* transient, bool deleteIt);

  TransientBackdrop* GetBackdrop() const { return backdrop_.get(); }

 protected:
  std::unique_ptr<TransientBackdrop> backdrop_;
};
