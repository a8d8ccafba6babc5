#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/named_set.h"
#include "core/rvl_thread.h"
#include "platform/win32/critical_section.h"

namespace vfs {

class FileData;

// Reads queued files ahead on a low-priority worker thread, so that the next VFS::ReadFile of
// such a file takes its bytes from memory. Files come from the mounted archives (the first that
// holds the name, read through one shared file per archive) or from the disk.
//
// An asset is in exactly one place at a time: the queue, the worker's hands, or the ready set.
// The queue and ready sets are touched only under their locks (setsLock before queueLock), and
// the worker publishes an asset only after it has finished with it, so the main thread never
// waits for a read in progress.
//
// Threads: Start, Stop, SetPacing, QueueFiles and KeepArchives belong to the main thread, and
// the archives are mounted before Start (the worker reads the mounted archive list without a
// lock). TakeReady, Release and the queries are safe from any thread that reads files (the sets'
// locks cover them). The worker reads an archive through the one shared file of that archive,
// under that file's own lock. EnterForegroundRead and LeaveForegroundRead come from any reading
// thread; priorityMutex covers the reader count and the thread pointer.
//
// Life: the system options ask for it after the archives are mounted (this game does not) →
// Start → QueueFiles as the game goes → Stop (also at destruction), which joins the worker.
class BackgroundLoader {
 public:
  // How long the worker waits before its first file and after each file, in milliseconds.
  struct Pacing {
    uint32_t startDelay = 250;
    uint32_t pauseAfterFile = 100;
  };

  static BackgroundLoader& Instance();

  BackgroundLoader();
  explicit BackgroundLoader(const Pacing& pacing);
  ~BackgroundLoader();
  BackgroundLoader(const BackgroundLoader&) = delete;
  BackgroundLoader& operator=(const BackgroundLoader&) = delete;

  // Takes effect at the next Start.
  void SetPacing(const Pacing& pacing) { pacing_ = pacing; }
  // Starts the worker unless a thread exists (a thread that failed to start is not retried).
  void Start();
  // Asks the worker to leave, waits for it, then forgets every archive file and asset.
  void Stop();
  bool IsRunning() const;

  // Queues each name (an image's ".dds" twin in its place when there is one); returns how many
  // were queued or needed no work. 0 while the worker is not running.
  int QueueFiles(const std::vector<std::string>& names);
  // Copies a loaded file into out (which keeps its name); the file stays ready.
  bool TakeReady(const std::string& name, FileData& out);
  // Forgets the file, loaded or queued: its bytes are with the caller now.
  void Release(const std::string& name);
  // Keeps the loaded files named in the list (none without a list) and forgets every other
  // loaded or queued file.
  void KeepArchives(const std::vector<std::string>* names);

  // Foreground reads push the worker to the lowest priority while any is in progress.
  void EnterForegroundRead();
  void LeaveForegroundRead();

  bool IsQueued(const std::string& name) const;
  bool IsReady(const std::string& name) const;
  size_t GetQueuedCount() const;
  size_t GetReadyCount() const;

 private:
  // One archive file shared by every asset read from that archive.
  struct ArchiveInfo {
    std::string path;
    util::FileIO file;
    CriticalSection lock;
  };

  struct BgLoaderAsset {
    std::string name;
    uint32_t hash = 0;
    ArchiveInfo* archive = nullptr;
    // A disk file, opened for reading on first use.
    std::unique_ptr<util::FileIO> diskFile;
    std::string diskPath;
    uint32_t offset = 0;
    uint32_t readSize = 0;
    // 0 when the bytes are stored raw.
    uint32_t unpackedSize = 0;
    std::unique_ptr<uint8_t[]> data;
    uint32_t dataSize = 0;
    bool keep = false;
  };

  using AssetSet = num::NamedSet<BgLoaderAsset>;

  static int WorkerLoop(Thread* thread);
  void RunWorker();
  // Waits for the given time or until a stop is asked for; false when stopping.
  bool PauseUnlessStopped(uint32_t milliseconds);
  std::unique_ptr<BgLoaderAsset> TakeNextQueued();
  void Load(BgLoaderAsset& asset);
  bool ReadBytes(BgLoaderAsset& asset, uint8_t* destination);
  // Hands a read asset to the ready set; one whose bytes failed, or whose name is ready
  // already, is dropped.
  void Publish(std::unique_ptr<BgLoaderAsset> asset);

  bool Queue(const std::string& name);
  enum class ArchiveLookup { kAbsent, kCached, kFound, kUnreadable };
  ArchiveLookup FindInArchives(const std::string& name, std::unique_ptr<BgLoaderAsset>& asset);
  static std::unique_ptr<BgLoaderAsset> FindOnDisk(const std::string& name);
  ArchiveInfo* GetArchiveInfo(const std::string& path);

  Pacing pacing_;
  std::unique_ptr<Thread> thread_;
  mutable CriticalSection setsLock_;
  mutable CriticalSection queueLock_;
  num::NamedSet<ArchiveInfo> archives_;
  // The worker takes an asset out of the queue and hands it to ready once read.
  AssetSet ready_;
  AssetSet queue_;
  std::atomic<bool> stop_{false};

  std::mutex pauseMutex_;
  std::condition_variable pauseSignal_;

  // Guards the thread pointer against foreground reads on other threads, and the reader count.
  mutable std::mutex priorityMutex_;
  int foregroundReaders_ = 0;
};

// Marks a foreground read for the background loader for the length of a scope.
class BackgroundLoaderPriorityGuard {
 public:
  BackgroundLoaderPriorityGuard() { BackgroundLoader::Instance().EnterForegroundRead(); }
  ~BackgroundLoaderPriorityGuard() { BackgroundLoader::Instance().LeaveForegroundRead(); }
  BackgroundLoaderPriorityGuard(const BackgroundLoaderPriorityGuard&) = delete;
  BackgroundLoaderPriorityGuard& operator=(const BackgroundLoaderPriorityGuard&) = delete;
};

}  // namespace vfs
