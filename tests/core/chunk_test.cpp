/*
 * Checks reading and writing of tagged chunks, which may nest. A chunk is the tag "KNHC", a
 * little-endian 32-bit size and a payload. Reader tests build the bytes by hand and follow the
 * position in FileData; writer tests compare a MemoryFile with hand-built bytes and then read it
 * back. Begin gives 1 for a chunk, 0 for foreign bytes and -1 for data that is cut short or has an
 * impossible size.
 */
#include "core/chunk.h"

#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "core/file_io.h"
#include "core/vfs.h"

namespace {

void PutLe32(std::string& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i));
}

// The size counts these 8 header bytes too, so 8 means an empty payload and anything less is
// invalid.
std::string Header(uint32_t size) {
  std::string bytes = "KNHC";
  PutLe32(bytes, size);
  return bytes;
}

vfs::FileData DataOf(const std::string& bytes) {
  vfs::FileData data;
  std::memcpy(data.Allocate(static_cast<uint32_t>(bytes.size())), bytes.data(), bytes.size());
  return data;
}

vfs::FileData DataOf(util::MemoryFile& file) {
  return DataOf(std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize()));
}

// Foreign bytes leave the position where it was, so a caller can try another format. A bad size is
// found after the header has been read, hence position 8. Header(13) with 4 payload bytes claims
// one byte more than the 12 present.
TEST(ChunkReader, HeaderCases) {
  struct Case {
    const char* what;
    std::string bytes;
    int result;
    uint32_t position;
  } cases[] = {
      {"empty payload", Header(8), 1, 8},
      {"size 7", Header(7), -1, 8},
      {"size 0", Header(0), -1, 8},
      {"foreign bytes", "ABCDEFGH", 0, 0},
      {"fewer than 4 bytes", "KNH", -1, 0},
      {"cut after the tag", std::string("KNHC\x09\x00", 6), -1, 6},
      {"size past the data", Header(13) + "abcd", -1, 8},
      {"size exactly to the end", Header(12) + "abcd", 1, 8},
      {"size far past the data", Header(0xFFFFFFFF) + "abcd", -1, 8},
  };
  for (Case& c : cases) {
    vfs::FileData data = DataOf(c.bytes);
    ChunkReader reader(data);
    EXPECT_EQ(c.result, reader.Begin()) << c.what;
    EXPECT_EQ(c.position, data.position) << c.what;
  }
}

// The first chunk starts at 2 and is 14 long, so End goes to 16 although just two payload bytes
// were read. The second takes the remaining 9 bytes up to 25, where Begin finds no header and
// fails.
TEST(ChunkReader, EndSkipsAnUnreadTailAndBeginsAtTheCurrentPosition) {
  const std::string bytes = "xx" + Header(14) + "abcdef" + Header(9) + "z";
  vfs::FileData data = DataOf(bytes);
  data.position = 2;
  ChunkReader reader(data);
  ASSERT_EQ(1, reader.Begin());
  EXPECT_EQ(2u, reader.GetStart());
  EXPECT_EQ(14u, reader.GetSize());
  char two[2];
  ASSERT_TRUE(data.Read(two, 2));
  EXPECT_TRUE(reader.End());
  EXPECT_EQ(16u, data.position);
  ASSERT_EQ(1, reader.Begin());
  ASSERT_TRUE(data.Read(two, 1));
  EXPECT_EQ('z', two[0]);
  reader.End();
  EXPECT_EQ(data.size, data.position);
  EXPECT_EQ(-1, reader.Begin());
}

TEST(ChunkWriter, NestedChunksCarryTheirSizesAndReadBack) {
  util::MemoryFile file;
  ASSERT_TRUE(file.Open());
  ChunkWriter outer(file);
  ASSERT_TRUE(outer.Begin());
  ASSERT_TRUE(file.Write("head", 4));
  ChunkWriter inner(file);
  ASSERT_TRUE(inner.Begin());
  ASSERT_TRUE(file.Write("inner!", 6));
  ASSERT_TRUE(inner.End());
  ASSERT_TRUE(file.Write("t", 1));
  ASSERT_TRUE(outer.End());
  ChunkWriter empty(file);
  ASSERT_TRUE(empty.Begin());
  ASSERT_TRUE(empty.End());

  // The outer size covers the whole inner chunk, header included: 8 + 4 + 14 + 1 = 27.
  const std::string expected =
      Header(8 + 4 + 14 + 1) + "head" + Header(14) + "inner!" + "t" + Header(8);
  ASSERT_EQ(expected.size(), file.GetSize());
  EXPECT_EQ(0, std::memcmp(expected.data(), file.GetBuffer(), expected.size()));

  vfs::FileData data = DataOf(file);
  ChunkReader outerReader(data);
  ASSERT_EQ(1, outerReader.Begin());
  // Steps over "head" to the inner chunk at 12. That one ends at 26, and the outer End then skips
  // "t" to reach 27.
  data.position += 4;
  ChunkReader innerReader(data);
  ASSERT_EQ(1, innerReader.Begin());
  EXPECT_EQ(14u, innerReader.GetSize());
  innerReader.End();
  outerReader.End();
  EXPECT_EQ(27u, data.position);
  // A reader can be used again after End; here it opens the empty chunk that follows.
  EXPECT_EQ(1, outerReader.Begin());
}

TEST(ChunkWriter, EndWithoutBeginSucceedsAndWritesNothing) {
  util::MemoryFile file;
  ASSERT_TRUE(file.Open());
  ChunkWriter writer(file);
  EXPECT_TRUE(writer.End());
  EXPECT_EQ(0u, file.GetSize());
}

TEST(ChunkWriter, BeginFailsOnAClosedFile) {
  util::MemoryFile file;
  ChunkWriter writer(file);
  EXPECT_FALSE(writer.Begin());
}

// Random damage to a stream of chunks: every Begin/End step must stay inside the data.
TEST(ChunkReader, RandomCorruptionNeverLeavesTheData) {
  std::string clean;
  for (int i = 0; i < 20; ++i) clean += Header(8 + static_cast<uint32_t>(i)) + std::string(i, 'p');
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(1234);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes = clean;
    const int flips = 1 + static_cast<int>(random() % 6);
    for (int k = 0; k < flips; ++k) bytes[random() % bytes.size()] = static_cast<char>(random());
    // The cut may leave nothing at all or the full length, so headers and payloads get truncated
    // at any point.
    bytes.resize(random() % (bytes.size() + 1));
    vfs::FileData data = DataOf(bytes);
    ChunkReader reader(data);
    // A valid chunk advances at least 8 bytes, and the data is at most 350 long, so 100 steps are
    // ample. The limit ends the loop if a reader stops advancing.
    for (int steps = 0; steps < 100; ++steps) {
      const uint32_t before = data.position;
      const int result = reader.Begin();
      ASSERT_LE(data.position, data.size);
      if (result == 0) {
        ASSERT_EQ(before, data.position);
      }
      if (result != 1) break;
      reader.End();
      ASSERT_LE(data.position, data.size);
    }
  }
}

}  // namespace
