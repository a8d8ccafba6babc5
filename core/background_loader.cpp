/*
 * Reads files ahead of need on a low-priority thread. QueueFiles finds each name in an archive or
 * on disk and puts an asset into queue_; the worker takes it out, loads it without holding the set
 * locks and publishes it in ready_, from which TakeReady copies it. setsLock_ guards ready_ and
 * archives_, queueLock_ guards queue_, and code that needs both takes setsLock_ first; the reverse
 * order could deadlock. Assets point to the shared archive files by raw pointer, so those files
 * must outlive the worker's use of them.
 */
#include "core/background_loader.h"

#include <zlib.h>

#include <chrono>
#include <cstring>
#include <new>
#include <unordered_set>

#include "core/archive.h"
#include "core/disk_path.h"
#include "core/hash_name.h"
#include "core/vfs.h"

namespace vfs {

namespace {

constexpr uint32_t kReadFlags = util::FILE_READ | util::FILE_BINARY;

// Images are preferably loaded from their compressed ".dds" twin.
bool HasDdsTwin(const std::string& extension) {
  return extension == "png" || extension == "jpg" || extension == "tga";
}

}  // namespace

BackgroundLoader& BackgroundLoader::Instance() {
  static BackgroundLoader loader;
  return loader;
}

BackgroundLoader::BackgroundLoader() = default;

BackgroundLoader::BackgroundLoader(const Pacing& pacing) : pacing_(pacing) {}

// The worker uses the members, so it has to end before they are destroyed.
BackgroundLoader::~BackgroundLoader() { Stop(); }

void BackgroundLoader::Start() {
  std::lock_guard<std::mutex> hold(priorityMutex_);
  if (thread_) return;
  thread_ = std::make_unique<Thread>(&BackgroundLoader::WorkerLoop, this);
  if (thread_->Start()) thread_->SetPriority(win32::THREAD_PRIORITY_BELOW_NORMAL);
}

void BackgroundLoader::Stop() {
  // The thread is moved out under the mutex and waited for outside it, so foreground readers are
  // not blocked by the wait and find no thread to adjust.
  std::unique_ptr<Thread> thread;
  {
    std::lock_guard<std::mutex> hold(priorityMutex_);
    thread = std::move(thread_);
  }
  if (thread) {
    {
      // Setting the flag under pauseMutex_ means the worker cannot test it, miss the notification
      // and then sleep through its whole pause.
      std::lock_guard<std::mutex> hold(pauseMutex_);
      stop_ = true;
    }
    pauseSignal_.notify_all();
    thread->Wait();
    thread.reset();
    stop_ = false;
  }
  {
    // Cleared only after the worker has ended, since the asset it was loading may have been using
    // one of these files. KeepArchives then empties the queue, whose assets may still point here.
    ScopedCriticalSection sets(&setsLock_);
    archives_.Clear();
  }
  KeepArchives(nullptr);
}

bool BackgroundLoader::IsRunning() const {
  std::lock_guard<std::mutex> hold(priorityMutex_);
  return thread_ && thread_->GetState() == Thread::STATE_STARTED;
}

int BackgroundLoader::WorkerLoop(Thread* thread) {
  static_cast<BackgroundLoader*>(thread->GetUser())->RunWorker();
  return 0;
}

bool BackgroundLoader::PauseUnlessStopped(uint32_t milliseconds) {
  std::unique_lock<std::mutex> hold(pauseMutex_);
  // wait_for returns the predicate's value, so the negation gives true when the time ran out and
  // false on a stop. A stop requested earlier returns at once.
  return !pauseSignal_.wait_for(hold, std::chrono::milliseconds(milliseconds),
                                [this] { return stop_.load(); });
}

void BackgroundLoader::RunWorker() {
  if (!PauseUnlessStopped(pacing_.startDelay)) return;
  while (!stop_) {
    // Until Publish the asset belongs to the worker alone and is in neither set, so IsQueued and
    // IsReady are both false for it.
    if (std::unique_ptr<BgLoaderAsset> asset = TakeNextQueued()) {
      Load(*asset);
      Publish(std::move(asset));
    }
    // Also paces an empty queue: QueueFiles does not wake the worker, so a new name may wait up to
    // one full pause.
    if (!PauseUnlessStopped(pacing_.pauseAfterFile)) return;
  }
}

std::unique_ptr<BackgroundLoader::BgLoaderAsset> BackgroundLoader::TakeNextQueued() {
  ScopedCriticalSection queue(&queueLock_);
  if (queue_.IsEmpty()) return nullptr;
  return queue_.TakeHash((*queue_.begin()).first);
}

bool BackgroundLoader::ReadBytes(BgLoaderAsset& asset, uint8_t* destination) {
  if (asset.archive) {
    // Assets of one archive share a file position, so seek and read must happen under one lock.
    // The handle is separate from the one Archive reads through.
    ScopedCriticalSection file(&asset.archive->lock);
    asset.archive->file.Seek(asset.offset);
    return asset.archive->file.Read(destination, asset.readSize);
  }
  if (!asset.diskFile->IsOpen() && !asset.diskFile->Open(asset.diskPath.c_str(), kReadFlags)) {
    return false;
  }
  asset.diskFile->Seek(asset.offset);
  return asset.diskFile->Read(destination, asset.readSize);
}

void BackgroundLoader::Load(BgLoaderAsset& asset) {
  // Each early return here leaves data null, which Publish takes as failure. An empty file
  // therefore never becomes ready.
  if (asset.readSize == 0) return;
  // Running out of memory gives up this one file instead of throwing on the worker thread.
  std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[asset.readSize]);
  if (!bytes || !ReadBytes(asset, bytes.get())) return;
  if (asset.unpackedSize == 0) {
    asset.data = std::move(bytes);
    asset.dataSize = asset.readSize;
    return;
  }
  std::unique_ptr<uint8_t[]> unpacked(new (std::nothrow) uint8_t[asset.unpackedSize]);
  uLongf unpackedLength = asset.unpackedSize;
  if (!unpacked || uncompress(unpacked.get(), &unpackedLength, bytes.get(), asset.readSize) != Z_OK ||
      unpackedLength != asset.unpackedSize) {
    return;
  }
  asset.data = std::move(unpacked);
  asset.dataSize = asset.unpackedSize;
}

void BackgroundLoader::Publish(std::unique_ptr<BgLoaderAsset> asset) {
  // Closes the file now, so ready assets hold no descriptors while they wait to be taken.
  asset->diskFile.reset();
  if (!asset->data) return;
  // Copied first, because the asset is moved away in the call that needs the hash.
  const uint32_t hash = asset->hash;
  ScopedCriticalSection sets(&setsLock_);
  // The same name may have been queued again while this one was being read: the first stays.
  ready_.InsertHash(hash, std::move(asset));
}

// The result counts names that need no further work from the caller, including those already
// queued, ready or cached by their archive, so it can exceed the number of new entries.
int BackgroundLoader::QueueFiles(const std::vector<std::string>& names) {
  if (!IsRunning() || stop_) return 0;
  ScopedCriticalSection sets(&setsLock_);
  ScopedCriticalSection queue(&queueLock_);
  int queued = 0;
  for (const std::string& name : names) {
    // For "ui/a.png" the twin "ui/a.dds" is tried first and the picture itself only if that fails.
    // The asset is filed under the name that succeeded, so a ready twin must be asked for as
    // "ui/a.dds".
    if (HasDdsTwin(GetFileExtension(name)) && Queue(StripExtension(name) + ".dds")) {
      ++queued;
    } else if (Queue(name)) {
      ++queued;
    }
  }
  return queued;
}

// The caller must hold both setsLock_ and queueLock_.
bool BackgroundLoader::Queue(const std::string& name) {
  if (queue_.HasEntry(name) || ready_.HasEntry(name)) return true;
  std::unique_ptr<BgLoaderAsset> asset;
  switch (FindInArchives(name, asset)) {
    case ArchiveLookup::kCached:
      return true;
    case ArchiveLookup::kUnreadable:
      // The archive has the entry but could not be opened, so a disk file of the same name is not
      // taken in its place.
      return false;
    case ArchiveLookup::kFound:
      break;
    case ArchiveLookup::kAbsent:
      asset = FindOnDisk(name);
      if (!asset) return false;
      break;
  }
  asset->name = name;
  // The same hash later keys ready_, and KeepArchives compares it with HashName(name, true), so
  // all three must agree.
  const uint32_t hash = queue_.HashOf(name);
  asset->hash = hash;
  queue_.InsertHash(hash, std::move(asset));
  return true;
}

BackgroundLoader::ArchiveLookup BackgroundLoader::FindInArchives(
    const std::string& name, std::unique_ptr<BgLoaderAsset>& asset) {
  const std::string key = VFS::MakeArchiveKey(name);
  // The first archive in the VFS's order that has the key decides; later ones are not asked.
  for (const auto& archive : VFS::Instance().GetArchives()) {
    Archive::EntryInfo info;
    if (!archive->GetEntryInfo(key, info)) continue;
    // The archive keeps small entries in memory once read: nothing to load ahead.
    if (info.cached) return ArchiveLookup::kCached;
    ArchiveInfo* shared = GetArchiveInfo(archive->GetPath());
    if (!shared) return ArchiveLookup::kUnreadable;
    asset = std::make_unique<BgLoaderAsset>();
    asset->archive = shared;
    asset->offset = info.offset;
    // A stored size of 0 marks raw data. Stored 400 and size 1000 reads 400 bytes and unpacks to
    // 1000; stored 0 and size 1000 reads 1000 and unpacks nothing.
    asset->readSize = info.storedSize != 0 ? info.storedSize : info.size;
    asset->unpackedSize = info.storedSize != 0 ? info.size : 0;
    return ArchiveLookup::kFound;
  }
  return ArchiveLookup::kAbsent;
}

std::unique_ptr<BackgroundLoader::BgLoaderAsset> BackgroundLoader::FindOnDisk(
    const std::string& name) {
  if (!IsSafeRelativePath(name)) return nullptr;
  const std::string path = ResolveDiskPath(name);
  if (!IsRegularDiskFile(path)) return nullptr;
  auto file = std::make_unique<util::FileIO>();
  if (!file->Open(path.c_str(), kReadFlags)) return nullptr;
  const uint32_t size = file->GetSize();
  // Reopened by the worker, so that queued files hold no descriptors.
  file->Close();
  auto asset = std::make_unique<BgLoaderAsset>();
  asset->diskFile = std::move(file);
  asset->diskPath = path;
  asset->readSize = size;
  return asset;
}

// Each archive is opened once and kept until Stop, so the returned pointer stays valid for the
// assets that hold it. Needs setsLock_.
BackgroundLoader::ArchiveInfo* BackgroundLoader::GetArchiveInfo(const std::string& path) {
  if (ArchiveInfo* info = archives_.Find(path)) return info;
  auto info = std::make_unique<ArchiveInfo>();
  info->path = path;
  if (!info->file.Open(path.c_str(), kReadFlags)) return nullptr;
  ArchiveInfo* stored = info.get();
  return archives_.Insert(path, std::move(info)) ? stored : nullptr;
}

// The contents are copied and the asset stays ready, so it can be taken again until Release or
// KeepArchives drops it.
bool BackgroundLoader::TakeReady(const std::string& name, FileData& out) {
  ScopedCriticalSection sets(&setsLock_);
  const BgLoaderAsset* asset = ready_.Find(name);
  if (!asset) return false;
  std::memcpy(out.Allocate(asset->dataSize), asset->data.get(), asset->dataSize);
  return true;
}

void BackgroundLoader::Release(const std::string& name) {
  ScopedCriticalSection sets(&setsLock_);
  ScopedCriticalSection queue(&queueLock_);
  ready_.Remove(name);
  queue_.Remove(name);
}

// With names, the keep flags are set afresh; with null they are used as they stand. Each pass
// clears them: with A and B ready and only A named, B goes now and A goes at a following call with
// null.
void BackgroundLoader::KeepArchives(const std::vector<std::string>* names) {
  ScopedCriticalSection sets(&setsLock_);
  ScopedCriticalSection queue(&queueLock_);
  if (names) {
    std::unordered_set<uint32_t> kept;
    for (const std::string& name : *names) kept.insert(HashName(name, true));
    for (auto entry : ready_) entry.second->keep = kept.count(entry.first) != 0;
  }
  // Hashes are gathered first, so that ready_ is not changed while it is being iterated.
  std::vector<uint32_t> dropped;
  for (auto entry : ready_) {
    if (entry.second->keep) {
      entry.second->keep = false;
    } else {
      dropped.push_back(entry.first);
    }
  }
  for (uint32_t hash : dropped) ready_.RemoveHash(hash);
  // Waiting names are dropped even if they are in names; only ready assets can be kept.
  queue_.Clear();
}

// Calls nest: only the first reader lowers the worker's priority and only the last one leaving
// restores it. Readers are counted even without a running worker, so that the pairs balance.
void BackgroundLoader::EnterForegroundRead() {
  std::lock_guard<std::mutex> hold(priorityMutex_);
  if (foregroundReaders_ == 0 && thread_ && thread_->GetState() == Thread::STATE_STARTED) {
    thread_->SetPriority(win32::THREAD_PRIORITY_LOWEST);
  }
  ++foregroundReaders_;
}

void BackgroundLoader::LeaveForegroundRead() {
  std::lock_guard<std::mutex> hold(priorityMutex_);
  // A surplus call is ignored, so the count cannot fall below zero.
  if (foregroundReaders_ == 0) return;
  --foregroundReaders_;
  if (foregroundReaders_ == 0 && thread_ && thread_->GetState() == Thread::STATE_STARTED) {
    thread_->SetPriority(win32::THREAD_PRIORITY_BELOW_NORMAL);
  }
}

// The answer holds only while the lock does; the worker may take the entry right afterwards.
bool BackgroundLoader::IsQueued(const std::string& name) const {
  ScopedCriticalSection queue(&queueLock_);
  return queue_.HasEntry(name);
}

bool BackgroundLoader::IsReady(const std::string& name) const {
  ScopedCriticalSection sets(&setsLock_);
  return ready_.HasEntry(name);
}

size_t BackgroundLoader::GetQueuedCount() const {
  ScopedCriticalSection queue(&queueLock_);
  return queue_.Count();
}

size_t BackgroundLoader::GetReadyCount() const {
  ScopedCriticalSection sets(&setsLock_);
  return ready_.Count();
}

}  // namespace vfs
