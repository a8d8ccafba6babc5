#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/archive.h"
#include "core/named_set.h"

class AlphaMaskCache;
class Surface;

// A 1-bit picture of a surface, one bit per pixel, set where the pixel is solid. Pixel (x, y) is
// bit x + y × width, in byte bit ÷ 8 at bit position bit mod 8 from the least significant bit.
class AlphaMask {
 public:
  explicit AlphaMask(AlphaMaskCache* owner) : owner_(owner) {}
  AlphaMask(const AlphaMask&) = delete;
  AlphaMask& operator=(const AlphaMask&) = delete;

  // New cleared bits for the size: ceil(width × height ÷ 8) bytes.
  void Init(int width, int height);
  // Nothing without bits or outside the mask.
  void SetBit(int x, int y, bool value);
  // False without bits or outside the mask.
  bool TestBit(int x, int y) const;
  void ClearBits();

  AlphaMaskCache* GetOwner() const { return owner_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetByteSize() const { return byteSize_; }
  const uint8_t* GetBits() const { return bits_.get(); }
  uint8_t* Bits() { return bits_.get(); }
  bool HasBits() const { return bits_ != nullptr; }
  // Set before a device reset for every mask in use: the holder rebuilds it from its surface.
  bool NeedsRebuild() const { return needsRebuild_; }
  void SetNeedsRebuild(bool on) { needsRebuild_ = on; }

 private:
  AlphaMaskCache* owner_;
  int width_ = 0;
  int height_ = 0;
  int byteSize_ = 0;
  std::unique_ptr<uint8_t[]> bits_;
  bool needsRebuild_ = false;
};

// Copies the smaller of length and the mask's byte size into its bits; a length that differs
// from the byte size is reported.
void SetMask(AlphaMask* mask, const uint8_t* bytes, int length);
// Gives the mask in the slot back to its cache (or deletes it once the cache is gone) and
// clears the slot.
void FreeAlphaMask(AlphaMask** slot);

// The process-wide store of masks: hands them out, takes them back into a free list for reuse,
// trims the free list to a memory limit, and keeps the precached mask files, one per image
// folder ("precache/mask_" + folder id + ".bin", each an archive with one entry per image title).
//
// Threads: the masks and their lists (Acquire, GiveBack, Forget, Clear, GetStats, the rebuild
// marks) belong to the main thread. The mask files are guarded by the cache's file lock:
// the loading worker opens them (LoadMaskFile, LoadAllMaskFiles) while the main thread reads
// from them (FindPrecached) or asks about them.
class AlphaMaskCache {
 public:
  static constexpr uint32_t kDefaultMemoryLimit = 256000;

  static AlphaMaskCache& Instance();
  // Whether any cache exists (given-back masks are deleted at once when none does).
  static bool Exists() { return liveCaches_ > 0; }

  AlphaMaskCache();
  ~AlphaMaskCache();
  AlphaMaskCache(const AlphaMaskCache&) = delete;
  AlphaMaskCache& operator=(const AlphaMaskCache&) = delete;

  // A cleared mask of the size, reused from the free list when one has that size; null for a
  // size of 0 or below.
  AlphaMask* Acquire(int width, int height);
  // Fills the mask from the mask file of the surface's folder; false when there is no entry of
  // the right size.
  bool FindPrecached(AlphaMask* mask, const Surface* surface);
  // A bare name (no "/" or ".") opens "precache/mask_" + name + ".bin" under key, or under the
  // name when key is empty; any other name is a path and needs a key.
  void LoadMaskFile(const std::string& key, const std::string& name);
  // Opens every "precache/mask_*.bin" on disk under the text after "mask_".
  void LoadAllMaskFiles();
  // Closes every mask file.
  void CloseMaskFiles();
  // Deletes the free masks, and the used ones too when asked.
  void Clear(bool includeUsed);
  void GetStats(int* usedCount, int* usedBytes, int* freeCount, int* freeBytes) const;
  // Before a device reset: every mask in use is to be rebuilt by its holder.
  void MarkUsedForRebuild();

  // Called by FreeAlphaMask and when a mask is deleted.
  void GiveBack(AlphaMask* mask);
  void Forget(AlphaMask* mask);
  bool IsClearing() const { return clearing_; }
  void SetMemoryLimit(uint32_t bytes) { memoryLimit_ = bytes; }
  bool HasMaskFile(const std::string& key) const;
  size_t GetMaskFileCount() const;

 private:
  struct MaskArchive {
    std::string folderId;
    std::unique_ptr<vfs::Archive> archive;
  };

  void Trim();

  std::vector<AlphaMask*> free_;
  std::vector<AlphaMask*> used_;
  uint32_t memoryLimit_ = kDefaultMemoryLimit;
  bool clearing_ = false;
  // Guards archives_ and every read from one of its files (an archive's file position is shared).
  mutable std::mutex filesLock_;
  num::NamedSet<MaskArchive> archives_;
  inline static int liveCaches_ = 0;
};

// The loading sequence's mask files by name: "_all" (any letter case) loads every mask file,
// any other non-empty name that one file; an empty name does nothing.
void LoadAlphaMaskFiles(const std::string& name);
