#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"

class Image;

namespace ui {

// One named sprite: an image file, the used part of its texture (the right and bottom edges can
// be cropped away), and optionally an animation strip of frames side by side or stacked.
// The registry owns its entries; see SpriteSet for the threads that may use them.
class SpriteInstance {
 public:
  enum Flags : uint32_t {
    kForce = 1,  // loaded at once, never unloaded
    kFlipU = 2,
    kFlipV = 4,
    kVertical = 8,     // the frames are stacked, not side by side
    kFailed = 16,      // the texture could not be loaded; no further attempts
    kLocalised = 32,   // the image comes from the UI language's folder
    kNoCropping = 64,  // no clip in either axis; sprites then draw without the UV inset
  };
  static constexpr size_t kMaxNameLength = 63;

  SpriteInstance(const std::string& name, const std::string& imageFile);
  ~SpriteInstance();
  SpriteInstance(const SpriteInstance&) = delete;
  SpriteInstance& operator=(const SpriteInstance&) = delete;

  // Loads the image unless the entry has one or failed before, checks the crop values against
  // its size and sets the UV rectangle and inset. Loads nothing while texture loading is
  // suspended.
  void LoadTexture();
  // Frees the texture's memory through the resource manager unless the entry is forced; the
  // image stays and loads again when it is next bound.
  void UnloadTexture();
  // Deletes the image, so that the next LoadTexture reads the file again.
  void DeleteImage();

  // Seconds of one run: frames ÷ rate, or the frame count when the rate is not positive.
  float GetDuration() const;
  // One frame's size in normalised screen units; (0, 0) without an image.
  Vec2 GetFrameSize() const;
  // Any frame number taken modulo the frame count, into 0 … count − 1; 0 with fewer than two
  // frames.
  int WrapFrame(int frame) const;
  // The UV corners of a frame (taken modulo the frame count), flips applied.
  void GetFrameUV(int frame, Vec2* uv1, Vec2* uv2) const;
  // Of the frame showing at a time: rate × time, truncated.
  void GetFrameUVAtTime(float time, Vec2* uv1, Vec2* uv2) const;
  // Steps an animation clock by dt. Looping: at the end the time restarts at 0, the counter
  // counts one run and the answer is false; otherwise true. Not looping: the time stops at the
  // end, which counts one run; the answer is then true only for a single frame.
  bool Advance(int* frameCounter, float* time, float dt, bool loop) const;

  const std::string& GetName() const { return name_; }
  const std::string& GetImageFile() const { return imageFile_; }
  Image* GetImage() const { return image_.get(); }
  Vec2 GetUV1() const { return uv1_; }
  Vec2 GetUV2() const { return uv2_; }
  Vec2 GetInset() const { return inset_; }
  int GetFrameCount() const { return frameCount_; }
  int GetFrameRate() const { return frameRate_; }
  int GetClipX() const { return clipX_; }
  int GetClipY() const { return clipY_; }
  uint32_t GetFlags() const { return flags_; }
  bool HasFlag(Flags flag) const { return (flags_ & flag) != 0; }
  int GetSetIndex() const { return setIndex_; }

  // The UI sprites holding the entry.
  int GetUseCount() const { return useCount_; }
  void AddUse() { ++useCount_; }
  void RemoveUse() { --useCount_; }

 private:
  friend class SpriteSet;

  void CheckCrop(int width, int height);
  void SetFlag(Flags flag, bool on);

  std::string name_;
  std::string imageFile_;
  std::unique_ptr<Image> image_;
  Vec2 uv1_{0.0f, 0.0f};
  Vec2 uv2_{1.0f, 1.0f};
  Vec2 inset_;
  int frameCount_ = 1;
  int frameRate_ = 10;
  int clipX_ = 0;
  int clipY_ = 0;
  uint32_t flags_ = 0;
  int setIndex_ = 0;
  int useCount_ = 0;
};

// What one entry of a sprite-set file declares.
struct SpriteDesc {
  std::string name;
  std::string imageFile;
  int spriteCount = 0;  // the number of frames; negative for a vertical strip
  int frameRate = 10;   // frames per second; the sign is dropped
  bool flipU = false;
  bool flipV = false;
  int clipX = 0;  // pixels cropped from the right
  int clipY = 0;  // pixels cropped from the bottom
  bool force = false;
  int setIndex = 0;
  bool localised = false;
};

// The process-wide registry of named sprites, loaded from Lua "Sprites" tables or from the binary
// "HTP$" form. Every sprite name a UI sprite is given is looked up here first. Names ignore case.
// UI sprites hold pointers to entries: Clear, LoadBinary and Reset must run only when none does.
//
// Threads: main thread only. Loading a file or an entry's texture goes through the renderer and
// the resource manager, which belong to the main thread; the loading state hands its sprite
// units to the main thread for that reason.
class SpriteSet {
 public:
  static constexpr float kUVInsetTexels = 0.5f;

  static SpriteSet& Instance();
  SpriteSet(const SpriteSet&) = delete;
  SpriteSet& operator=(const SpriteSet&) = delete;

  // Adds the entries of a Lua file's "Sprites" table. With remember, a file loaded before with
  // remember is skipped.
  void LoadFile(const std::string& file, bool remember);
  // Replaces the registry by the entries of a binary file on disk; false, leaving the registry
  // empty, when the file cannot be read or is malformed.
  bool LoadBinary(const std::string& file);
  // Null when the name is taken or a texture that had to load at once failed.
  SpriteInstance* AddSprite(const SpriteDesc& desc);

  // The entry, its texture loaded first when loading on demand; null for unknown names.
  SpriteInstance* Find(const std::string& name);
  // The entry without loading anything.
  SpriteInstance* Has(const std::string& name) const { return entries_.Find(name); }
  // In the registry's walk order; null outside 0 to count − 1.
  SpriteInstance* GetByIndex(int index) const;
  size_t Count() const { return entries_.Count(); }

  // Unloads the textures of the entries nobody uses, or of all of them when forced.
  void ReleaseTextures(bool force);
  // For a localised entry: forgets the failure and the image, so the next use loads the file of
  // the current language.
  void ReleaseLocalised(SpriteInstance* entry);
  // Deletes every entry with its image.
  void Clear();
  // Clear, forget the loaded files and stop loading on demand; for tests and tools that start
  // over in one process.
  void Reset();

  // While on, textures of entries without Force load on first lookup instead of when added.
  void SetOnDemandLoading(bool on) { onDemand_ = on; }
  bool IsOnDemandLoading() const { return onDemand_; }

 private:
  SpriteSet();
  bool IsLoadedFile(const std::string& file) const;

  num::NamedSet<SpriteInstance> entries_;
  std::vector<std::string> loadedFiles_;
  bool onDemand_ = false;
};

// The name the resource manager knows an image by: its surface's, else the image's own.
std::string GetImageResourceName(const Image& image);

}  // namespace ui
