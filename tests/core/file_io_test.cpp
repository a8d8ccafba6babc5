/*
 * Checks disk files, memory files and the helpers that copy, delete and sync, using real files in
 * a temporary folder. Both file classes offer much the same calls and answer false or zero while
 * closed. A disk write may wait in a stream buffer, so an error can surface later than the Write
 * that caused it. A memory file uses its position as its size and grows when a write reaches the
 * end of its buffer.
 */
#include "core/file_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(FileIOTest, OpenModesFollowTheFlags) {
  TempDir dir;
  const std::string path = dir.Write("modes.bin", "abc");
  struct Case {
    uint32_t flags;
    const char* written;
    const char* expected;
  };
  // Append wins over write; write truncates; binary does not change where bytes go.
  const Case cases[] = {
      {util::FILE_WRITE | util::FILE_APPEND, "d", "abcd"},
      {util::FILE_READ | util::FILE_BINARY | util::FILE_APPEND, "e", "abcde"},
      {util::FILE_WRITE | util::FILE_BINARY, "xy", "xy"},
  };
  // The cases share one file and build on each other, so their order matters: "abc" becomes
  // "abcd", then "abcde", and the last case cuts it down to "xy".
  for (const Case& c : cases) {
    util::FileIO file;
    ASSERT_TRUE(file.Open(path.c_str(), c.flags)) << c.flags;
    EXPECT_EQ(file.GetFlags(), c.flags);
    EXPECT_EQ(file.GetName(), path);
    EXPECT_TRUE(file.Write(c.written, static_cast<uint32_t>(strlen(c.written))));
    // The file has to be closed before it is read back, since the bytes may still be in the
    // buffer.
    EXPECT_TRUE(file.CloseChecked());
    EXPECT_EQ(ReadFileBytes(path), c.expected) << c.flags;
  }
}

TEST(FileIOTest, ReadSizeTellAndSeek) {
  TempDir dir;
  const std::string path = dir.Write("data.bin", "0123456789");
  util::FileIO file;
  ASSERT_TRUE(file.Open(path.c_str(), util::FILE_READ | util::FILE_BINARY));
  char block[4] = {};
  EXPECT_TRUE(file.Read(block, 3));
  EXPECT_EQ(std::string(block, 3), "012");
  EXPECT_EQ(file.GetSize(), 10u);
  EXPECT_EQ(file.Tell(), 3u);  // GetSize puts the position back
  file.Seek(8);
  EXPECT_FALSE(file.Read(block, 3));  // only two bytes are left
  // Seeking again avoids relying on where the failed read left the position.
  file.Seek(8);
  EXPECT_TRUE(file.Read(block, 2));
  EXPECT_EQ(std::string(block, 2), "89");
}

TEST(FileIOTest, WriteStringAddsTheZeroOnlyInBinaryMode) {
  TempDir dir;
  const std::string textPath = dir.File("text.txt");
  const std::string binaryPath = dir.File("binary.bin");
  {
    // Neither file is closed by hand: leaving this block has to write out what they hold before
    // the contents are compared below.
    util::FileIO text;
    ASSERT_TRUE(text.Open(textPath.c_str(), util::FILE_WRITE | util::FILE_TEXT));
    EXPECT_TRUE(text.WriteString("abc"));
    util::FileIO binary;
    ASSERT_TRUE(binary.Open(binaryPath.c_str(), util::FILE_WRITE | util::FILE_BINARY));
    EXPECT_TRUE(binary.WriteString("abc"));
  }
  EXPECT_EQ(ReadFileBytes(textPath), "abc");
  // The length is given because the string would otherwise end at its zero byte.
  EXPECT_EQ(ReadFileBytes(binaryPath), std::string("abc\0", 4));

  util::MemoryFile memory;
  memory.Open();
  EXPECT_TRUE(memory.WriteString("abc"));
  // A memory file adds no zero, just like a text file.
  EXPECT_EQ(memory.GetSize(), 3u);
}

TEST(FileIOTest, ShortWritesAndFailedFlushesAreReported) {
  // On Linux this device refuses data as if the disk were full; elsewhere it may not exist.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "/dev/full is not available";
  util::FileIO big;
  ASSERT_TRUE(big.Open("/dev/full", util::FILE_WRITE | util::FILE_BINARY));
  // One mebibyte is too much for the stream's buffer, so the failure already shows in Write
  // itself.
  const std::vector<char> block(1 << 20, 'x');
  EXPECT_FALSE(big.Write(block.data(), static_cast<uint32_t>(block.size())));

  // A small block sits in the stream's buffer; the failure shows when it is pushed out.
  util::FileIO small;
  ASSERT_TRUE(small.Open("/dev/full", util::FILE_WRITE | util::FILE_BINARY));
  EXPECT_TRUE(small.Write("abc", 3));
  EXPECT_FALSE(small.Flush());
  util::FileIO closing;
  ASSERT_TRUE(closing.Open("/dev/full", util::FILE_WRITE | util::FILE_TEXT));
  EXPECT_TRUE(closing.WriteString("abc"));
  // Closing pushes out the three waiting bytes and reports their loss, but the file counts as
  // closed all the same.
  EXPECT_FALSE(closing.CloseChecked());
  EXPECT_FALSE(closing.IsOpen());
}

TEST(FileIOTest, SyncReportsWhetherTheBytesReachedTheDevice) {
  TempDir dir;
  const std::string path = dir.File("synced.bin");
  util::FileIO file;
  ASSERT_TRUE(file.Open(path.c_str(), util::FILE_WRITE | util::FILE_BINARY));
  EXPECT_TRUE(file.Write("abc", 3));
  EXPECT_TRUE(file.Sync());
  EXPECT_EQ(ReadFileBytes(path), "abc");  // readable while the file is still open
  // A device that takes bytes but cannot sync them: the null device.
  util::FileIO null;
  ASSERT_TRUE(null.Open("/dev/null", util::FILE_WRITE | util::FILE_BINARY));
  EXPECT_TRUE(null.Write("abc", 3));
  EXPECT_FALSE(null.Sync());
  util::FileIO closed;
  EXPECT_FALSE(closed.Sync());
}

// A link planted where a file is written would have the write land in the file it names: writing
// refuses it with one line, reading still follows it.
TEST(FileIOTest, WritingRefusesASymbolicLinkAndSaysSo) {
  TempDir dir;
  LogCapture log;
  const std::string target = dir.Write("target.txt", "kept");
  const std::string link = dir.File("planted.tmp");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  for (const uint32_t flags : {util::FILE_WRITE | util::FILE_BINARY, util::FILE_WRITE | util::FILE_TEXT,
                               util::FILE_APPEND | util::FILE_TEXT}) {
    SCOPED_TRACE(flags);
    // Cleared in each round, so the count of 1 belongs to this one attempt.
    log.Clear();
    util::FileIO file;
    EXPECT_FALSE(file.Open(link.c_str(), flags));
    EXPECT_EQ(log.Count(MSG_WARNING, "Refusing to write " + link + ": a symbolic link stands in its place"), 1);
    // The refusal must come before the file is opened for writing, because opening through the
    // link would already empty the target.
    EXPECT_EQ(ReadFileBytes(target), "kept");
  }
  util::FileIO reading;
  ASSERT_TRUE(reading.Open(link.c_str(), util::FILE_READ | util::FILE_BINARY));
  char bytes[4] = {};
  EXPECT_TRUE(reading.Read(bytes, 4));
  EXPECT_EQ(std::string(bytes, 4), "kept");
}

// Covers four ways to have no open file: never opened, a failed open, a null name, and closed
// after use. Seek and a further Close return nothing to check; they just have to do no harm.
TEST(FileIOTest, EveryOperationOnAClosedFileAnswersFalseOrZero) {
  TempDir dir;
  util::FileIO never;
  util::FileIO failed;
  EXPECT_FALSE(failed.Open(dir.File("missing/file.bin").c_str(), util::FILE_READ));
  util::FileIO nullName;
  EXPECT_FALSE(nullName.Open(nullptr, util::FILE_READ));
  util::FileIO closed;
  ASSERT_TRUE(closed.Open(dir.File("closed.bin").c_str(), util::FILE_WRITE));
  closed.Close();
  for (util::FileIO* file : {&never, &failed, &nullName, &closed}) {
    char byte = 0;
    EXPECT_FALSE(file->IsOpen());
    EXPECT_EQ(file->GetSize(), 0u);
    EXPECT_EQ(file->Tell(), 0u);
    EXPECT_FALSE(file->Write("a", 1));
    EXPECT_FALSE(file->WriteString("a"));
    EXPECT_FALSE(file->Read(&byte, 1));
    EXPECT_FALSE(file->Flush());
    file->Seek(5);
    file->Close();
  }
}

// One of the two held data before it was closed, so closing must reset size, position and capacity
// as well.
TEST(MemoryFileTest, ClosedMemoryFileAnswersFalseOrZero) {
  util::MemoryFile never;
  util::MemoryFile closed;
  closed.Open();
  closed.Write("abc", 3);
  closed.Close();
  for (util::MemoryFile* file : {&never, &closed}) {
    char byte = 0;
    EXPECT_EQ(file->GetSize(), 0u);
    EXPECT_EQ(file->Tell(), 0u);
    EXPECT_EQ(file->GetCapacity(), 0u);
    EXPECT_FALSE(file->Write("a", 1));
    EXPECT_FALSE(file->WriteString("a"));
    EXPECT_FALSE(file->WriteZeros(4));
    EXPECT_FALSE(file->Read(&byte, 1));
    file->Seek(5);
    EXPECT_EQ(file->Tell(), 0u);
  }
}

TEST(MemoryFileTest, OpenGivesAnEmptyBufferOfSixtyFourKilobytes) {
  util::MemoryFile file;
  // Name and flags are ignored: the file calls itself "memory" and reports the memory flag alone.
  EXPECT_TRUE(file.Open("ignored", util::FILE_READ));
  EXPECT_EQ(file.GetName(), "memory");
  EXPECT_EQ(file.GetFlags(), static_cast<uint32_t>(util::FILE_MEMORY));
  EXPECT_EQ(file.GetCapacity(), 65536u);
  EXPECT_EQ(file.GetSize(), 0u);
}

// Growth starts when position plus block reaches the capacity, not just when it goes beyond. The
// new capacity is (block + old capacity) * 3 / 2. With 100 bytes written, a block of 65436 ends
// exactly at 65536 and gives (65436 + 65536) * 3 / 2 = 196458, whereas 65535 bytes in an empty
// file leave the capacity alone.
TEST(MemoryFileTest, GrowsByHalfAgainWhenAWriteReachesTheEnd) {
  struct Case {
    uint32_t first;
    uint32_t second;
    uint32_t capacity;
  };
  const Case cases[] = {
      {0, 65535, 65536},                        // ends one short of the capacity
      {0, 65536, (65536 + 65536) * 3 / 2},      // one block reaching the end
      {100, 65436, (65436 + 65536) * 3 / 2},    // a second block reaching it
      {65000, 1000, (1000 + 65536) * 3 / 2},
  };
  for (const Case& c : cases) {
    util::MemoryFile file;
    file.Open();
    std::vector<uint8_t> first(c.first, 0xA1);
    std::vector<uint8_t> second(c.second, 0xB2);
    // In some cases this block is empty, and a write of no bytes must succeed too.
    ASSERT_TRUE(file.Write(first.data(), c.first));
    ASSERT_TRUE(file.Write(second.data(), c.second));
    EXPECT_EQ(file.GetCapacity(), c.capacity) << c.first << "+" << c.second;
    EXPECT_EQ(file.GetSize(), c.first + c.second);
    const uint8_t* bytes = file.GetBuffer();
    for (uint32_t i = 0; i < c.first + c.second; ++i) {
      // The two fill bytes differ, which shows that the first block survived the move to a larger
      // buffer and that the second follows it without a gap.
      ASSERT_EQ(bytes[i], i < c.first ? 0xA1 : 0xB2) << i;
    }
    if (c.capacity > 65536) {
      // The grown part beyond the data is zero-filled.
      for (uint32_t i = c.first + c.second; i < c.capacity; ++i) ASSERT_EQ(bytes[i], 0) << i;
    }
  }
}

TEST(MemoryFileTest, SeekClampsAndSizeFollowsThePosition) {
  util::MemoryFile file;
  file.Open();
  ASSERT_TRUE(file.Write("0123456789", 10));
  // The position stops at capacity minus one, here 65535.
  file.Seek(70000);
  EXPECT_EQ(file.Tell(), 65535u);
  file.Seek(4);
  // Seeking back also shrinks the reported size, though the ten bytes remain in the buffer.
  EXPECT_EQ(file.GetSize(), 4u);
  char block[3] = {};
  // Reads are limited by the capacity and not by the size, so "456" can be read although the size
  // was just 4.
  EXPECT_TRUE(file.Read(block, 3));
  EXPECT_EQ(std::string(block, 3), "456");
  // The read moved the position to 7, so the zeros replace "789" and the size is 10 again.
  EXPECT_TRUE(file.WriteZeros(3));
  EXPECT_EQ(file.GetSize(), 10u);
  file.Seek(7);
  EXPECT_TRUE(file.Read(block, 3));
  EXPECT_EQ(std::string(block, 3), std::string(3, '\0'));
  char tail[7];
  file.Seek(65530);
  // 65530 + 7 is one more than the 65536 there are. The refused read must leave the position
  // alone, because the six bytes read next fit only from 65530.
  EXPECT_FALSE(file.Read(tail, 7));  // past the capacity
  EXPECT_TRUE(file.Read(tail, 6));
}

TEST(MemoryFileTest, LoadFromCopiesTheWholeSource) {
  TempDir dir;
  const std::string path = dir.Write("source.bin", "load me");
  util::FileIO source;
  ASSERT_TRUE(source.Open(path.c_str(), util::FILE_READ | util::FILE_BINARY));
  util::MemoryFile file;
  // No Open is needed beforehand. The buffer is made exactly as large as the source, and the
  // position is put back to the start for reading.
  ASSERT_TRUE(file.LoadFrom(source));
  EXPECT_EQ(file.GetCapacity(), 7u);
  EXPECT_EQ(file.Tell(), 0u);
  char block[7];
  ASSERT_TRUE(file.Read(block, 7));
  EXPECT_EQ(std::string(block, 7), "load me");
}

TEST(MemoryFileTest, LoadFromAFailingSourceLogsAndCloses) {
  LogCapture capture;
  util::FileIO closed;
  util::MemoryFile file;
  // Opened first, so that IsOpen being false below shows that the failed load closed it.
  file.Open();
  EXPECT_FALSE(file.LoadFrom(closed));
  EXPECT_FALSE(file.IsOpen());
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, MSG_ERROR);
  // A result of 0 from rfind with start 0 means the text begins with this prefix. The line number
  // after it is left unchecked, as it would change with edits to the source.
  EXPECT_EQ(capture.Lines()[0].text.rfind(".\\file_io.cpp(", 0), 0u);
  EXPECT_NE(capture.Lines()[0].text.find(")> Unable to cache data!  [MSG_ERROR]\n"),
            std::string::npos);
}

TEST(MemoryFileTest, EmptyLoadedBufferStaysSafe) {
  TempDir dir;
  const std::string path = dir.Write("empty.bin", "");
  util::FileIO source;
  ASSERT_TRUE(source.Open(path.c_str(), util::FILE_READ | util::FILE_BINARY));
  util::MemoryFile file;
  // An empty source counts as a successful load, not as a failure.
  ASSERT_TRUE(file.LoadFrom(source));
  EXPECT_EQ(file.GetCapacity(), 0u);
  file.Seek(10);
  // Capacity minus one would wrap around for an empty buffer, so the clamp has to end at 0.
  EXPECT_EQ(file.Tell(), 0u);
  // The first write has to grow the buffer from nothing.
  EXPECT_TRUE(file.Write("xy", 2));
  EXPECT_EQ(file.GetSize(), 2u);
  EXPECT_EQ(file.GetBuffer()[1], 'y');
}

TEST(DiskFileTest, CopyNeverOverwrites) {
  TempDir dir;
  const std::string source = dir.Write("source.txt", "new content");
  const std::string target = dir.Write("target.txt", "old");
  EXPECT_FALSE(CopyDiskFile(target.c_str(), source.c_str()));
  EXPECT_EQ(ReadFileBytes(target), "old");
  const std::string fresh = dir.File("fresh.txt");
  EXPECT_TRUE(CopyDiskFile(fresh.c_str(), source.c_str()));
  EXPECT_EQ(ReadFileBytes(fresh), "new content");
  EXPECT_FALSE(CopyDiskFile(dir.File("other.txt").c_str(), dir.File("missing.txt").c_str()));
  // A copy that fails for want of a source must not leave an empty target behind.
  EXPECT_FALSE(DiskFileExists(dir.File("other.txt").c_str()));
  EXPECT_FALSE(CopyDiskFile(nullptr, source.c_str()));
  EXPECT_FALSE(CopyDiskFile(fresh.c_str(), nullptr));
}

TEST(DiskFileTest, DeleteReportsWhetherTheFileWentAway) {
  TempDir dir;
  const std::string path = dir.Write("doomed.txt", "x");
  EXPECT_TRUE(DiskFileExists(path.c_str()));
  EXPECT_TRUE(DeleteDiskFile(path.c_str()));
  EXPECT_FALSE(DiskFileExists(path.c_str()));
  // Nothing is left to delete the second time, which is reported as false.
  EXPECT_FALSE(DeleteDiskFile(path.c_str()));
  EXPECT_FALSE(DeleteDiskFile(nullptr));
  EXPECT_FALSE(DiskFileExists(nullptr));
  // A folder is not a file: it neither exists as one nor gets deleted as one.
  const std::string folder = dir.File("folder");
  ASSERT_TRUE(CreateDiskDirectory(folder.c_str()));
  EXPECT_FALSE(DiskFileExists(folder.c_str()));
  EXPECT_FALSE(DeleteDiskFile(folder.c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(DiskFileTest, SyncDirectoryNeedsAnExistingFolder) {
  TempDir dir;
  EXPECT_TRUE(SyncDiskDirectory(dir.Path().c_str()));
  EXPECT_FALSE(SyncDiskDirectory(dir.File("missing").c_str()));
  // The path exists here, but it is a plain file and so is refused.
  EXPECT_FALSE(SyncDiskDirectory(dir.Write("plain.txt", "x").c_str()));
  EXPECT_FALSE(SyncDiskDirectory(nullptr));
  EXPECT_FALSE(SyncDiskDirectory(""));
}

TEST(DiskFileTest, CreateDirectoryAcceptsAnExistingOne) {
  TempDir dir;
  const std::string path = dir.File("made");
  EXPECT_TRUE(CreateDiskDirectory(path.c_str()));
  // Finding the folder already there is a success, so callers need not check first.
  EXPECT_TRUE(CreateDiskDirectory(path.c_str()));
  const std::string file = dir.Write("plain.txt", "x");
  // The name is taken by a file, so no folder can be there when the call returns.
  EXPECT_FALSE(CreateDiskDirectory(file.c_str()));
  // Missing parents are not created along the way.
  EXPECT_FALSE(CreateDiskDirectory(dir.File("no/such/parent").c_str()));
  EXPECT_FALSE(CreateDiskDirectory(nullptr));
  EXPECT_FALSE(CreateDiskDirectory(""));
}

}  // namespace
