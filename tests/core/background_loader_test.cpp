#include "core/background_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/archive.h"
#include "core/archive_writer.h"
#include "core/vfs.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

using vfs::BackgroundLoader;

// A worker that never reaches its first file while the test looks at the queue.
constexpr BackgroundLoader::Pacing kStalled{3600000, 0};
constexpr BackgroundLoader::Pacing kEager{0, 0};

// Polls until the condition holds; false after a generous deadline so a fault fails, not hangs.
bool Eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::string Pattern(size_t size, char seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7 % 251);
  return bytes;
}

std::string Contents(const vfs::FileData& data) {
  return std::string(reinterpret_cast<const char*>(data.data), data.size);
}

// Runs in a fresh working folder (disk names are relative to it) with its own archives mounted.
class BackgroundLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace(dir_.Path());
    vfs::VFS::Instance().UnmountAll();
  }
  void TearDown() override {
    vfs::VFS::Instance().UnmountAll();
    folder_.reset();
  }

  // Packs the files into an archive and mounts it.
  void Mount(const std::string& name,
             const std::vector<std::pair<std::string, std::string>>& files, bool compress = true) {
    vfs::ArchiveWriter writer;
    for (const auto& file : files) {
      ASSERT_TRUE(writer.AddFile(file.first, file.second.data(),
                                 static_cast<uint32_t>(file.second.size()), compress));
    }
    const std::string path = dir_.File(name);
    ASSERT_TRUE(writer.Write(path));
    ASSERT_NE(vfs::VFS::Instance().Mount(path, 0).archive, nullptr);
  }

  static std::string Take(BackgroundLoader& loader, const std::string& name) {
    vfs::FileData data;
    return loader.TakeReady(name, data) ? Contents(data) : "<not ready>";
  }

  TempDir dir_;

 private:
  std::optional<ScopedWorkingFolder> folder_;
};

TEST_F(BackgroundLoaderTest, NothingIsQueuedBeforeStartOrAfterStop) {
  dir_.Write("a.txt", "a");
  BackgroundLoader loader(kStalled);
  EXPECT_FALSE(loader.IsRunning());
  EXPECT_EQ(loader.QueueFiles({"a.txt"}), 0);
  EXPECT_EQ(loader.GetQueuedCount(), 0u);

  loader.Start();
  ASSERT_TRUE(loader.IsRunning());
  EXPECT_EQ(loader.QueueFiles({"a.txt"}), 1);
  // Stop wakes the stalled worker, waits for it and forgets the queue.
  loader.Stop();
  EXPECT_FALSE(loader.IsRunning());
  EXPECT_EQ(loader.GetQueuedCount(), 0u);
  EXPECT_EQ(loader.QueueFiles({"a.txt"}), 0);
}

TEST_F(BackgroundLoaderTest, QueueRules) {
  Mount("first.arc", {{"tex/a.dds", "dds"}, {"tex/a.png", "png"}, {"tex/b.png", "png"},
                      {"tex/c.TGA", "tga"}, {"tex/c.dds", "dds"}, {"ui/small.ui", "panel"}});
  dir_.Write("disk/d.jpg", "jpg");
  BackgroundLoader loader(kStalled);
  loader.Start();

  // An image with a ".dds" twin queues the twin only.
  EXPECT_EQ(loader.QueueFiles({"tex/a.png", "tex/C.TGA"}), 2);
  EXPECT_TRUE(loader.IsQueued("tex/a.dds"));
  EXPECT_FALSE(loader.IsQueued("tex/a.png"));
  EXPECT_TRUE(loader.IsQueued("tex/c.dds"));
  EXPECT_FALSE(loader.IsQueued("tex/c.tga"));
  // Without a twin the image itself, from the archive or the disk.
  EXPECT_EQ(loader.QueueFiles({"tex/b.png", "disk/d.jpg"}), 2);
  EXPECT_TRUE(loader.IsQueued("tex/b.png"));
  EXPECT_TRUE(loader.IsQueued("disk/d.jpg"));
  EXPECT_EQ(loader.GetQueuedCount(), 4u);

  // A name already queued counts without being queued again, whatever its case.
  EXPECT_EQ(loader.QueueFiles({"tex/b.png", "TEX/B.PNG"}), 2);
  EXPECT_EQ(loader.GetQueuedCount(), 4u);

  // An entry the archive already holds in memory needs no work.
  vfs::FileData data;
  ASSERT_TRUE(vfs::VFS::Instance().ReadFile("ui/small.ui", data));
  EXPECT_EQ(loader.QueueFiles({"ui/small.ui"}), 1);
  EXPECT_FALSE(loader.IsQueued("ui/small.ui"));

  // Missing files and names reaching outside the game folder are not queued.
  dir_.Write("outside.txt", "x");
  EXPECT_EQ(loader.QueueFiles({"missing.txt", "", "../outside.txt", dir_.File("outside.txt")}),
            0);
  EXPECT_EQ(loader.GetQueuedCount(), 4u);
}

TEST_F(BackgroundLoaderTest, WorkerLoadsArchiveEntriesAndDiskFiles) {
  const std::string packed = Pattern(40000, 'p');
  const std::string raw = Pattern(30000, 'r');
  const std::string shadowed = Pattern(20000, 's');
  Mount("packed.arc", {{"gfx/packed.bin", packed}, {"gfx/both.bin", shadowed}});
  Mount("raw.arc", {{"gfx/raw.bin", raw}, {"gfx/both.bin", "second"}}, false);
  const std::string disk = Pattern(5000, 'd');
  dir_.Write("levels/Disk.BIN", disk);

  BackgroundLoader loader(kEager);
  loader.Start();
  const std::vector<std::string> names = {"gfx/packed.bin", "gfx/raw.bin", "gfx/both.bin",
                                          "levels/disk.bin"};
  EXPECT_EQ(loader.QueueFiles(names), 4);
  ASSERT_TRUE(Eventually([&] { return loader.GetReadyCount() == names.size(); }));
  EXPECT_EQ(loader.GetQueuedCount(), 0u);

  EXPECT_EQ(Take(loader, "gfx/packed.bin"), packed);
  EXPECT_EQ(Take(loader, "gfx/raw.bin"), raw);
  // The archive mounted first wins.
  EXPECT_EQ(Take(loader, "gfx/both.bin"), shadowed);
  EXPECT_EQ(Take(loader, "levels/disk.bin"), disk);
  // Taking copies: the file stays ready.
  EXPECT_EQ(Take(loader, "GFX/PACKED.BIN"), packed);
  EXPECT_EQ(Take(loader, "gfx/other.bin"), "<not ready>");
}

TEST_F(BackgroundLoaderTest, FilesThatFailToLoadNeverBecomeReady) {
  const std::string packed = Pattern(50000, 'c');
  Mount("broken.arc", {{"gfx/broken.bin", packed}});
  vfs::Archive::EntryInfo info;
  ASSERT_TRUE(vfs::VFS::Instance().GetArchives()[0]->GetEntryInfo("gfx/broken.bin", info));
  ASSERT_NE(info.storedSize, 0u);
  // Spoil the middle of the stored stream.
  {
    std::fstream file(dir_.File("broken.arc"), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(info.offset + info.storedSize / 2);
    file << std::string(64, '\x5a');
    ASSERT_TRUE(file.good());
  }
  // An archive that shrinks after it was mounted gives a short read of its entry. It shrinks
  // before anything is queued: a worker may read a queued file at once.
  Mount("shrinks.arc", {{"gfx/shrinks.bin", Pattern(3000, 'x')}});
  ASSERT_EQ(::truncate(dir_.File("shrinks.arc").c_str(), 40), 0);
  dir_.Write("empty.bin", "");
  dir_.Write("good.bin", "good");

  BackgroundLoader loader(kEager);
  loader.Start();
  EXPECT_EQ(loader.QueueFiles({"gfx/broken.bin", "gfx/shrinks.bin", "empty.bin"}), 3);
  ASSERT_TRUE(Eventually([&] { return loader.GetQueuedCount() == 0; }));
  // The worker takes one file at a time, so once a later file is ready the others are done.
  EXPECT_EQ(loader.QueueFiles({"good.bin"}), 1);
  ASSERT_TRUE(Eventually([&] { return loader.IsReady("good.bin"); }));
  EXPECT_EQ(loader.GetReadyCount(), 1u);
  EXPECT_EQ(Take(loader, "gfx/broken.bin"), "<not ready>");
  EXPECT_EQ(Take(loader, "gfx/shrinks.bin"), "<not ready>");
  EXPECT_EQ(Take(loader, "empty.bin"), "<not ready>");
}

TEST_F(BackgroundLoaderTest, KeepArchivesKeepsTheNamedReadyFilesAndEmptiesTheQueue) {
  for (const char* name : {"a.bin", "b.bin", "c.bin"}) dir_.Write(name, name);
  {
    BackgroundLoader loader(kEager);
    loader.Start();
    ASSERT_EQ(loader.QueueFiles({"a.bin", "b.bin", "c.bin"}), 3);
    ASSERT_TRUE(Eventually([&] { return loader.GetReadyCount() == 3; }));
    const std::vector<std::string> keep = {"B.BIN", "c.bin", "missing.bin"};
    loader.KeepArchives(&keep);
    EXPECT_FALSE(loader.IsReady("a.bin"));
    EXPECT_EQ(Take(loader, "b.bin"), "b.bin");
    EXPECT_EQ(Take(loader, "c.bin"), "c.bin");
    // Kept once, not for ever.
    loader.KeepArchives(nullptr);
    EXPECT_EQ(loader.GetReadyCount(), 0u);
  }
  BackgroundLoader stalled(kStalled);
  stalled.Start();
  ASSERT_EQ(stalled.QueueFiles({"a.bin", "b.bin"}), 2);
  const std::vector<std::string> keep = {"a.bin"};
  stalled.KeepArchives(&keep);
  EXPECT_EQ(stalled.GetQueuedCount(), 0u);
}

TEST_F(BackgroundLoaderTest, ReleaseForgetsQueuedAndReadyFiles) {
  for (const char* name : {"a.bin", "b.bin"}) dir_.Write(name, name);
  BackgroundLoader loader(kEager);
  loader.Start();
  ASSERT_EQ(loader.QueueFiles({"a.bin"}), 1);
  ASSERT_TRUE(Eventually([&] { return loader.IsReady("a.bin"); }));
  loader.Release("A.bin");
  EXPECT_FALSE(loader.IsReady("a.bin"));
  loader.Stop();

  BackgroundLoader stalled(kStalled);
  stalled.Start();
  ASSERT_EQ(stalled.QueueFiles({"a.bin", "b.bin"}), 2);
  stalled.Release("b.bin");
  EXPECT_TRUE(stalled.IsQueued("a.bin"));
  EXPECT_FALSE(stalled.IsQueued("b.bin"));
}

TEST_F(BackgroundLoaderTest, StartsAgainAfterStop) {
  dir_.Write("a.bin", "first");
  BackgroundLoader loader(kEager);
  loader.Start();
  ASSERT_EQ(loader.QueueFiles({"a.bin"}), 1);
  ASSERT_TRUE(Eventually([&] { return loader.IsReady("a.bin"); }));
  loader.Stop();
  EXPECT_EQ(loader.GetReadyCount(), 0u);

  dir_.Write("a.bin", "second");
  loader.Start();
  ASSERT_EQ(loader.QueueFiles({"a.bin"}), 1);
  ASSERT_TRUE(Eventually([&] { return loader.IsReady("a.bin"); }));
  EXPECT_EQ(Take(loader, "a.bin"), "second");
}

TEST_F(BackgroundLoaderTest, ForegroundReadsMayNestAndOverlapTheWorker) {
  dir_.Write("a.bin", "a");
  BackgroundLoader loader(kEager);
  loader.LeaveForegroundRead();
  loader.Start();
  std::thread other([&] {
    for (int i = 0; i < 50; ++i) {
      loader.EnterForegroundRead();
      loader.LeaveForegroundRead();
    }
  });
  loader.EnterForegroundRead();
  loader.EnterForegroundRead();
  ASSERT_EQ(loader.QueueFiles({"a.bin"}), 1);
  loader.LeaveForegroundRead();
  loader.LeaveForegroundRead();
  other.join();
  EXPECT_TRUE(Eventually([&] { return loader.IsReady("a.bin"); }));
}

// The process loader hands its files to VFS::ReadFile, which then lets it forget them.
TEST_F(BackgroundLoaderTest, ReadFileTakesReadyFilesAndReleasesWhatItReadItself) {
  dir_.Write("data/handover.txt", "loaded ahead");
  Mount("main.arc", {{"gfx/entry.bin", Pattern(30000, 'e')}});
  BackgroundLoader& loader = BackgroundLoader::Instance();
  loader.SetPacing(kEager);
  loader.Start();
  ASSERT_EQ(loader.QueueFiles({"data/handover.txt"}), 1);
  ASSERT_TRUE(Eventually([&] { return loader.IsReady("data/handover.txt"); }));

  dir_.Write("data/handover.txt", "changed on disk");
  vfs::FileData data;
  data.name = "kept";
  for (int read = 0; read < 2; ++read) {
    ASSERT_TRUE(vfs::VFS::Instance().ReadFile("Data/Handover.txt", data));
    EXPECT_EQ(Contents(data), "loaded ahead");
    EXPECT_EQ(data.name, "kept");
  }
  loader.Release("data/handover.txt");
  ASSERT_TRUE(vfs::VFS::Instance().ReadFile("data/handover.txt", data));
  EXPECT_EQ(Contents(data), "changed on disk");
  loader.Stop();

  // A file read the ordinary way leaves the queue too.
  loader.SetPacing(kStalled);
  loader.Start();
  ASSERT_EQ(loader.QueueFiles({"gfx/entry.bin", "data/handover.txt"}), 2);
  ASSERT_TRUE(vfs::VFS::Instance().ReadFile("gfx/entry.bin", data));
  EXPECT_EQ(Contents(data), Pattern(30000, 'e'));
  EXPECT_FALSE(loader.IsQueued("gfx/entry.bin"));
  EXPECT_TRUE(loader.IsQueued("data/handover.txt"));
  loader.Stop();
  loader.SetPacing(BackgroundLoader::Pacing());
  EXPECT_EQ(loader.GetQueuedCount(), 0u);
}

}  // namespace
