#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"

namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}

// Biped (skeletal) animations: named bones, each a track of poses sampled at 30 frames per
// second, read from Lua ".sbp" files, binary "bpp" records and the pack "anim/mega.pak".
// Everything here runs on the main thread (the loading state hands its bipeds unit, whose first
// use of the set loads every animation, to the main thread).
namespace bones {

// Frames per second of every biped track, and the seconds of one frame as the files count them.
constexpr float kFramesPerSecond = 30.0f;
constexpr float kFrameSeconds = 0.033333335f;

// Text fields of the binary formats and of the records: 64 bytes, NUL-terminated.
constexpr size_t kNameFieldSize = 64;

// Fills a 64-byte text field: a text of up to 63 characters whole, a longer one its last 63
// characters; the rest of the field is zero.
void CopyName64(char* field, const std::string& text);

// One pose of a bone; 16 bytes in memory and in binary records.
struct BipedFrame {
  enum Flags : uint8_t { kVisible = 1 };

  float rotation = 0.0f;  // degrees
  float x = 0.0f;         // pixels: the joint relative to the biped's origin
  float y = 0.0f;
  uint8_t flags = 0;
  uint8_t padding[3] = {0, 0, 0};

  bool IsVisible() const { return (flags & kVisible) != 0; }
};
static_assert(sizeof(BipedFrame) == 16, "a biped frame is stored as 16 bytes");

struct BipedBone {
  // Position in biped space (x = pixels / W × H / W, y = pixels / H) and rotation of one frame:
  // an index past the end wraps with loop, else holds the last frame. False, with the outputs
  // unchanged, for a bone without frames, which has no pose.
  bool GetFrame(int index, bool loop, Vec2* position, float* rotation) const;
  // GetFrame with the rotation as a direction vector (math::AngleToVector).
  bool SampleFrame(int index, bool loop, Vec2* position, Vec2* direction) const;
  // The pose at a time in frames, interpolated between the frame at the whole part and the next
  // one (frame 0 after the last with loop); the direction has unit length (or is zero).
  bool Sample(float time, bool loop, Vec2* position, Vec2* direction) const;

  int GetFrameCount() const { return static_cast<int>(frames.size()); }
  bool HasName() const { return name[0] != '\0'; }

  uint32_t hash = 0;               // HashName of the name, ignoring case; parts bind to bones by it
  char name[kNameFieldSize] = {};  // may be empty
  char defaultImage[kNameFieldSize] = {};
  float height = 0.0f;  // pixels
  int16_t sortLeft = 0;
  int16_t sortRight = 0;  // the key while mirrored
  std::vector<BipedFrame> frames;
};

// One animation, owned by the set and never copied.
struct BipedAnimation {
  BipedAnimation() = default;
  BipedAnimation(const BipedAnimation&) = delete;
  BipedAnimation& operator=(const BipedAnimation&) = delete;

  // The first bone with that hash, or null.
  const BipedBone* FindBone(uint32_t boneHash) const;

  char name[kNameFieldSize] = {};  // the file title: the set's key
  char path[kNameFieldSize] = {};  // the file or pack entry it was read from
  std::vector<BipedBone> bones;
  float duration = 0.0f;               // seconds
  int frameCount = 0;                  // the largest frame count of any bone
  Vec2 boundsMin{10000.0f, 10000.0f};  // pixels, over every bone and frame
  Vec2 boundsMax{-10000.0f, -10000.0f};
};

// The process-wide set of biped animations by file title, ignoring case; it owns them.
class BipedAnimationSet {
 public:
  static constexpr const char* kPakName = "anim/mega.pak";

  // Built and loaded on first use (LoadAll), destroyed at exit.
  static BipedAnimationSet& Instance();
  // Empties the process's set without loading it: the next Instance loads it again.
  static void Forget();
  // Whether loading without a pack writes one afterwards (a developer build's switch; off).
  static void SetExportPak(bool on);

  // An empty set.
  BipedAnimationSet();
  BipedAnimationSet(const BipedAnimationSet&) = delete;
  BipedAnimationSet& operator=(const BipedAnimationSet&) = delete;

  // The pack when one has a valid header, else the single files; with the export switch, then
  // writes the pack to the pack folder (vfx/pack_folder.h), or logs that there is none.
  void LoadAll();
  // A pack by its relative name: the disk copy (vfx::FindDiskPack) before the archives' one.
  // True when its header was valid, even when entries were refused.
  bool LoadPak(const std::string& name);
  // The "bpp" records of "anim" and "bganim" in the archives, then their ".sbp" files (listed
  // in the archives, else found on disk).
  void LoadFiles();
  // One ".sbp" Lua file; skipped silently when an animation of its title exists.
  void ReadSbp(const std::string& path);
  // One binary record at the data's read position, named by the file or entry name (its title
  // is the animation's name). A record whose counts do not fit the bytes is refused whole.
  void ReadBinary(const std::string& name, vfs::FileData& data);
  // Writes every animation into a pack at a disk path, through a temporary file so that a failed
  // write leaves no pack behind. False (logged) when it could not be written.
  bool SavePak(const std::string& path) const;
  // One binary record; every bone is written with the animation's frame count, a shorter bone
  // repeating its last frame (a frameless one gets invisible zero frames).
  static bool WriteBinary(const BipedAnimation& animation, util::AbstractFile& file);

  // Takes the animation; false, deleting it, when a non-null entry has that name.
  bool Add(const std::string& name, std::unique_ptr<BipedAnimation> animation);
  BipedAnimation* Find(const std::string& name) const { return animations_.Find(name); }
  size_t Count() const { return animations_.Count(); }
  // Deletes every animation.
  void Clear() { animations_.Clear(); }

  using Iterator = num::NamedSet<BipedAnimation>::Iterator;
  Iterator begin() const { return animations_.begin(); }
  Iterator end() const { return animations_.end(); }

 private:
  bool ReadPakEntries(vfs::FileData& pak);

  num::NamedSet<BipedAnimation> animations_;
  int binaryLoads_ = 0;
};

}  // namespace bones
