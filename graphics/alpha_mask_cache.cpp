/*
 * Hands out one-bit masks by size, recycles them, and fills them from precached files where one
 * matches. A mask moves between two lists: Acquire puts it in used_, FreeAlphaMask sends it
 * through GiveBack to free_, and a later Acquire of the same size takes it out again. Trim runs
 * once Acquire has listed its mask and deletes from free_ only, so a mask still in use survives
 * the memory limit. The file half has its own state: LoadMaskFile adds archives under filesLock_,
 * and FindPrecached looks them up by the directory part of the surface's name.
 */
#include "graphics/alpha_mask_cache.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "core/archive.h"
#include "core/background_loader.h"
#include "core/directory_list.h"
#include "core/log.h"
#include "core/vfs.h"
#include "graphics/surface.h"

namespace {

// Forget is skipped while the owner is clearing, because Clear is then walking the list that
// Forget erases from.
void DeleteMask(AlphaMask* mask) {
  AlphaMaskCache* owner = mask->GetOwner();
  if (owner && AlphaMaskCache::Exists() && !owner->IsClearing()) owner->Forget(mask);
  delete mask;
}

int SumBytes(const std::vector<AlphaMask*>& masks) {
  int total = 0;
  for (const AlphaMask* mask : masks) total += mask->HasBits() ? mask->GetByteSize() : 0;
  return total;
}

}  // namespace

void AlphaMask::Init(int width, int height) {
  width_ = width;
  height_ = height;
  // The product is taken in 64 bits so that it cannot overflow int, then rounded up to whole
  // bytes: 10 x 3 is 30 pixels and (30 + 7) / 8 = 4 bytes. A zero area leaves no buffer, which
  // HasBits reports.
  const int64_t pixels = int64_t{width} * height;
  byteSize_ = pixels > 0 ? static_cast<int>((pixels + 7) / 8) : 0;
  bits_.reset(byteSize_ > 0 ? new uint8_t[static_cast<size_t>(byteSize_)]() : nullptr);
  needsRebuild_ = false;
}

void AlphaMask::ClearBits() {
  if (bits_) std::memset(bits_.get(), 0, static_cast<size_t>(byteSize_));
}

void AlphaMask::SetBit(int x, int y, bool value) {
  if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // With width 10, pixel (3, 2) is bit 23, so byte 2 and mask 1 << 7. Rows are not padded: a byte
  // can hold the end of one row and the start of the next.
  const int64_t bit = x + int64_t{y} * width_;
  const auto mask = static_cast<uint8_t>(1u << (bit % 8));
  if (value) {
    bits_[bit / 8] |= mask;
  } else {
    bits_[bit / 8] &= static_cast<uint8_t>(~mask);
  }
}

bool AlphaMask::TestBit(int x, int y) const {
  if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  const int64_t bit = x + int64_t{y} * width_;
  return (bits_[bit / 8] >> (bit % 8)) & 1;
}

void SetMask(AlphaMask* mask, const uint8_t* bytes, int length) {
  if (!mask || !bytes || !mask->HasBits()) return;
  if (length != mask->GetByteSize()) LOG_WARNING("SetMask: Passed buffer size is not what is expected");
  // A short buffer overwrites only the front of the bits and the rest keep their values; a
  // negative length copies nothing.
  const int count = std::min(length, mask->GetByteSize());
  if (count > 0) std::memcpy(mask->Bits(), bytes, static_cast<size_t>(count));
}

void FreeAlphaMask(AlphaMask** slot) {
  if (!slot || !*slot) return;
  AlphaMask* mask = *slot;
  if (AlphaMaskCache::Exists() && mask->GetOwner()) {
    mask->GetOwner()->GiveBack(mask);
  } else {
    delete mask;
  }
  *slot = nullptr;
}

AlphaMaskCache& AlphaMaskCache::Instance() {
  static AlphaMaskCache cache;
  return cache;
}

AlphaMaskCache::AlphaMaskCache() { ++liveCaches_; }

AlphaMaskCache::~AlphaMaskCache() {
  Clear(true);
  --liveCaches_;
}

void AlphaMaskCache::GiveBack(AlphaMask* mask) {
  // Only a mask found in used_ moves, so giving one back twice cannot list it twice in free_ and
  // later hand it to two holders.
  auto found = std::find(used_.begin(), used_.end(), mask);
  if (found == used_.end()) return;
  used_.erase(found);
  free_.push_back(mask);
}

void AlphaMaskCache::Forget(AlphaMask* mask) {
  used_.erase(std::remove(used_.begin(), used_.end(), mask), used_.end());
}

AlphaMask* AlphaMaskCache::Acquire(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  AlphaMask* mask = nullptr;
  // Width and height must both match, not just the byte size: a free 16 x 8 mask does not serve 8
  // x 16, though both take 16 bytes.
  auto reusable = std::find_if(free_.begin(), free_.end(), [&](const AlphaMask* m) {
    return m->GetWidth() == width && m->GetHeight() == height;
  });
  if (reusable != free_.end()) {
    mask = *reusable;
    free_.erase(reusable);
    // A recycled mask still carries its last holder's bits and perhaps a rebuild mark; a new one
    // starts without either.
    mask->ClearBits();
    mask->SetNeedsRebuild(false);
  } else {
    mask = new AlphaMask(this);
    mask->Init(width, height);
  }
  used_.push_back(mask);
  Trim();
  return mask;
}

// The free masks go, largest and smallest in turn, until used and free masks fit the limit.
void AlphaMaskCache::Trim() {
  // A limit of 0 means no limit, and with one or two free masks nothing is trimmed, whatever the
  // total.
  if (memoryLimit_ == 0 || free_.size() <= 2) return;
  int64_t total = SumBytes(used_) + SumBytes(free_);
  if (total <= memoryLimit_) return;
  std::stable_sort(free_.begin(), free_.end(), [](const AlphaMask* a, const AlphaMask* b) {
    return a->GetByteSize() < b->GetByteSize();
  });
  bool largest = true;
  // With a limit of 256000, 250000 bytes in use and free masks of 1000, 10000 and 30000, the total
  // is 291000. The 30000 goes first (261000), then the 1000 (260000), then the 10000 (250000).
  // Used masks can exceed the limit alone; the loop then ends with free_ empty.
  while (total > memoryLimit_ && !free_.empty()) {
    auto victim = largest ? free_.end() - 1 : free_.begin();
    AlphaMask* mask = *victim;
    free_.erase(victim);
    if (mask->HasBits()) total -= mask->GetByteSize();
    DeleteMask(mask);
    largest = !largest;
  }
}

void AlphaMaskCache::Clear(bool includeUsed) {
  const bool wasClearing = clearing_;
  // Keeps DeleteMask from calling Forget, whose erase would invalidate the loop over used_.
  clearing_ = true;
  if (includeUsed) {
    for (AlphaMask* mask : used_) DeleteMask(mask);
    used_.clear();
  }
  for (AlphaMask* mask : free_) DeleteMask(mask);
  free_.clear();
  clearing_ = wasClearing;
}

void AlphaMaskCache::GetStats(int* usedCount, int* usedBytes, int* freeCount, int* freeBytes) const {
  *usedCount = static_cast<int>(used_.size());
  *usedBytes = SumBytes(used_);
  *freeCount = static_cast<int>(free_.size());
  *freeBytes = SumBytes(free_);
}

void AlphaMaskCache::MarkUsedForRebuild() {
  for (AlphaMask* mask : used_) mask->SetNeedsRebuild(true);
}

void AlphaMaskCache::LoadMaskFile(const std::string& key, const std::string& name) {
  std::string path;
  std::string folderId = key;
  // With an empty key, "ui" opens "precache/mask_ui.bin" under the id "ui".
  if (name.find_first_of("/.") == std::string::npos) {
    path = "precache/mask_" + name + ".bin";
    if (folderId.empty()) folderId = name;
  } else {
    if (key.empty()) return;
    path = name;
  }
  if (HasMaskFile(folderId)) {
    LOG_WARNING("Duplicate alphamaskcache bin file for folder id " << folderId);
    return;
  }
  // Opened outside the lock: the main thread's lookups need not wait for the file.
  auto archive = std::make_unique<vfs::Archive>();
  if (archive->Open(path) != vfs::ArchiveOpenResult::kOpened) return;
  std::lock_guard<std::mutex> lock(filesLock_);
  // Checked again because the lock was free while the file was opened, so another load may have
  // added the same id. The earlier archive stays and this one is destroyed.
  if (archives_.HasEntry(folderId)) return;
  archives_.Insert(folderId, std::make_unique<MaskArchive>(MaskArchive{folderId, std::move(archive)}));
  LOG_COMMENT("Loaded precached mask file " << path);
}

void AlphaMaskCache::CloseMaskFiles() {
  std::lock_guard<std::mutex> lock(filesLock_);
  archives_.Clear();
}

bool AlphaMaskCache::HasMaskFile(const std::string& key) const {
  std::lock_guard<std::mutex> lock(filesLock_);
  return archives_.HasEntry(key);
}

size_t AlphaMaskCache::GetMaskFileCount() const {
  std::lock_guard<std::mutex> lock(filesLock_);
  return archives_.Count();
}

void AlphaMaskCache::LoadAllMaskFiles() {
  util::DirectoryList list;
  list.Scan("precache/mask_*.bin");
  for (int i = 0; i < list.GetCount(); ++i) {
    const std::string title = list.GetTitle(i);
    // Drops the five characters of "mask_", so "mask_ui" loads as "ui"; a title with nothing after
    // them is skipped.
    if (title.size() > 5) LoadMaskFile("", title.substr(5));
  }
}

bool AlphaMaskCache::FindPrecached(AlphaMask* mask, const Surface* surface) {
  if (!mask || !surface) return false;
  // Held until return, so CloseMaskFiles cannot destroy the archive in the middle of the read.
  std::lock_guard<std::mutex> lock(filesLock_);
  if (archives_.IsEmpty()) return false;
  const std::string& name = surface->GetName();
  const std::string folderId = GetFileDirectory(name);
  MaskArchive* file = archives_.Find(folderId);
  if (!file) return false;
  vfs::BackgroundLoaderPriorityGuard lowerLoader;
  const std::string title = GetFileTitle(name);
  vfs::FileData entry;
  if (!file->archive->ReadEntry(file->archive->HashOf(title), entry)) return false;
  // Checked before SetMask, which would otherwise copy part of the entry. A 64 x 64 mask takes
  // exactly 512 bytes; on a mismatch its bits stay untouched.
  if (static_cast<int64_t>(entry.size) != mask->GetByteSize()) {
    LOG_WARNING("Precached mask " << title << " of folder id " << folderId << " has " << entry.size
                                  << " bytes where " << mask->GetWidth() << " x " << mask->GetHeight()
                                  << " needs " << mask->GetByteSize() << "; building it from the texture");
    return false;
  }
  SetMask(mask, entry.data, static_cast<int>(entry.size));
  return true;
}

void LoadAlphaMaskFiles(const std::string& name) {
  if (name.empty()) return;
  if (strcasecmp(name.c_str(), "_all") == 0) {
    AlphaMaskCache::Instance().LoadAllMaskFiles();
  } else {
    AlphaMaskCache::Instance().LoadMaskFile("", name);
  }
}
