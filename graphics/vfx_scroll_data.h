#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"

class Image;
struct ScreenVertex;

namespace vfx {

class VFXScrollData;

// The picture an image entry of the strip shows. The UI layer's sprite stands behind it (the
// strip sits below the UI layer, whose coverflow widget owns it). Main thread only.
class ScrollImage {
 public:
  virtual ~ScrollImage() = default;

  // Loads the named image showing the texture area from uv1 to uv2; false when none resulted.
  virtual bool Load(const std::string& name, Vec2 uv1, Vec2 uv2, bool additive) = 0;
  // Advances an animated image by dt and takes up the frame showing.
  virtual bool UpdateFrame(float dt) = 0;
  // There is a texture or an animated sprite to show.
  virtual bool HasImage() const = 0;
  // The texture showing now (an animated sprite's current one); null when none.
  virtual Image* GetImage() const = 0;
  // The top-left and bottom-right texture coordinates of the area shown.
  virtual Vec2 GetUV1() const = 0;
  virtual Vec2 GetUV2() const = 0;
};

// Makes the (empty) image of each new image entry.
using ScrollImageMaker = std::unique_ptr<ScrollImage> (*)();

// One place of the strip: a quadrilateral with corners 0 top-left, 1 bottom-left, 2 bottom-right,
// 3 top-right in screen units, laid out by its index and the strip's position, whose corners move
// smoothly towards where the layout wants them. A new entry's corners start at (0, 0), so an
// entry added to a visible strip flies in from the top-left corner of the screen.
class VFXScrollEntry {
 public:
  enum Side { kLeft = 0, kRight = 1, kMiddle = 2 };

  // The owner's settings drive the layout; it must outlive the entry.
  explicit VFXScrollEntry(const VFXScrollData* owner);
  virtual ~VFXScrollEntry() = default;
  VFXScrollEntry(const VFXScrollEntry&) = delete;
  VFXScrollEntry& operator=(const VFXScrollEntry&) = delete;

  // The outlines of the entry and of its reflection as debug lines, at (corner − offset) × scale,
  // coloured by side.
  virtual void Render(const Vec2& offset, float scale);
  // Moves each corner towards its target at the owner's corner speed, landing on it when closer
  // than one step.
  virtual void Update(float dt);
  // Stores the index, then lays the entry out.
  virtual void SetIndex(int index);
  // Stores the strip position, then lays the entry out.
  virtual void SetPosition(float position);
  // Recomputes the side and the target corners.
  virtual void Layout();

  // The reflection below the current corners: 1 and 2 just under the bottom edge (by the
  // reflection gap), 0 and 3 one image height further down on each side.
  void GetReflectionQuad(Vec2 out[4]) const;
  // The hit rectangle, bounds included: x between target corners 0 and 2 (where the entry is
  // going), y between the current top and bottom corners.
  bool Contains(const Vec2& point) const;

  int GetIndex() const { return index_; }
  float GetPosition() const { return position_; }
  Side GetSide() const { return side_; }
  const Vec2& GetCorner(int k) const { return corners_[k]; }
  const Vec2& GetTargetCorner(int k) const { return targets_[k]; }

 protected:
  const VFXScrollData* owner_;
  Vec2 corners_[4];
  Vec2 targets_[4];
  // Between the image's bottom edge and its reflection: 10 pixels of the screen height when the
  // entry was built.
  Vec2 reflectionGap_;
  int index_ = 0;
  float position_ = 0.0f;
  Side side_ = kLeft;
};

// An entry that draws an image into its quadrilateral and, below it, the image mirrored and
// darkened towards the far edge, each as a 10 × 4 grid of vertices (40 vertices, 162 indices)
// in the renderer's scratch arrays.
class VFXScrollImageEntry : public VFXScrollEntry {
 public:
  static constexpr int kGridRows = 10;
  static constexpr int kGridColumns = 4;
  static constexpr int kGridVertices = kGridRows * kGridColumns;
  static constexpr int kGridIndices = (kGridRows - 1) * (kGridColumns - 1) * 6;

  // The image may be null (nothing is drawn).
  VFXScrollImageEntry(const VFXScrollData* owner, const std::string& name,
                      std::unique_ptr<ScrollImage> image);

  // The image and its reflection, when the entry is on screen and has an image.
  void Render(const Vec2& offset, float scale) override;
  // The corners, then the image's animation.
  void Update(float dt) override;
  bool HasImage() const;
  // The image's current texture on stage 0.
  void Bind() const;
  // Some corner, mapped by (corner − offset) × scale, lies in the screen square (edges
  // included), or the entry straddles the left edge (corner 0 left of it, corner 2 right of it).
  bool IsOnScreen(const Vec2& offset, float scale) const;

  const std::string& GetName() const { return name_; }

 private:
  // Writes the grid over the quadrilateral whose left edge runs from quad[0] to quad[1] and right
  // edge from quad[3] to quad[2]; the reflection's rows are grey, darker towards the image.
  void BuildGrid(const Vec2 quad[4], bool reflection, const Vec2& offset, float scale,
                 ScreenVertex* out) const;

  std::string name_;
  std::unique_ptr<ScrollImage> image_;
};

// A horizontal strip of images in perspective: the middle entry faces the viewer, the others
// lean away on both sides (higher indices to the left), each with its reflection below. The
// owner feeds it a scroll position (ScrollTo), ticks it (Update), draws it (Render) and asks
// which entry lies under the pointer (HitTest); the strip knows nothing of input or widgets.
// Each update re-lays every entry out from scratch; only the corners and the position carry
// motion from frame to frame. Main thread only.
class VFXScrollData {
 public:
  // The layout's parameters, in screen units unless said otherwise.
  struct Settings {
    // Horizontal distance between neighbouring entries: 200 pixels of the screen width.
    float spacing = 0.0f;
    // A side entry's width and the height of its inner edge, as fractions of the item size.
    float sideWidth = 0.5f;
    float sideHeight = 0.5f;
    // Corner speed in screen units per second; scroll speed in entries per second.
    float cornerSpeed = 5.0f;
    float scrollSpeed = 5.0f;
    // The rectangle whose centre is the middle of the strip.
    Vec2 areaMin{0.0f, 0.0f};
    Vec2 areaMax{1.0f, 1.0f};
    // The middle entry's size: 512 × 512 pixels.
    Vec2 itemSize;
    // Entries follow fractional positions; otherwise the layout steps a whole entry at a time.
    bool partialMovement = false;
  };

  // Image entries get their images from makeImage; without one they have none and draw nothing.
  // The pixel sizes of the settings are taken from the screen size now.
  explicit VFXScrollData(ScrollImageMaker makeImage);
  virtual ~VFXScrollData();
  VFXScrollData(const VFXScrollData&) = delete;
  VFXScrollData& operator=(const VFXScrollData&) = delete;

  // Destroys every entry.
  virtual void Clear();
  // Draws the entries right of the middle in order, then those left of it from the last to the
  // first, then the middle one on top.
  virtual void Render(const Vec2& offset, float scale);
  // Moves the position towards the target at the scroll speed, then lays out and moves every
  // entry.
  virtual void Update(float dt);
  // The entry takes the next index and is appended.
  virtual void AddEntry(std::unique_ptr<VFXScrollEntry> entry);
  // Appends an image entry showing the named image (the whole texture, not additive).
  virtual void AddImageEntry(const std::string& name);

  // With jump, the position and the target both become the value; otherwise the target does,
  // rounded up to a whole entry unless movement is partial.
  void ScrollTo(float value, bool jump);
  // The index of the entry under the point (no offset or scale), the middle entry tested first;
  // −1 when none.
  int HitTest(const Vec2& point) const;
  // The place of the first entry in the middle, or −1.
  int GetCentreIndex() const;

  int GetEntryCount() const { return static_cast<int>(entries_.size()); }
  // Null outside 0 .. count − 1.
  VFXScrollEntry* GetEntry(int index) const;
  float GetPosition() const { return position_; }
  float GetTarget() const { return target_; }
  Settings& GetSettings() { return settings_; }
  const Settings& GetSettings() const { return settings_; }

 private:
  ScrollImageMaker makeImage_;
  std::vector<std::unique_ptr<VFXScrollEntry>> entries_;
  float position_ = 0.0f;
  float target_ = 0.0f;
  Settings settings_;
};

// The multiple of 1 / (count − 1) nearest to the fraction: the fractions of a scroll range at
// which one of count entries sits in the middle. 0 for fewer than two entries, which have no step
// to divide by.
float NearestEntryFraction(float fraction, int count);

}  // namespace vfx
