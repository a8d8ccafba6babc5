/*
 * Checks one-bit-per-pixel masks of solid pixels: their layout, the cache that lends them, the
 * archives of masks made in advance, and the masks of real surfaces. Acquire hands a mask out and
 * FreeAlphaMask gives it back, after which the cache can reuse or drop it. Surfaces look in the
 * process-wide cache, so the fixtures close its mask files before and after each test; otherwise
 * one test's files could answer the lookups of the next.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/archive_writer.h"
#include "graphics/alpha_mask_cache.h"
#include "graphics/surface.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/log_capture.h"

namespace {

TEST(AlphaMaskTest, BitLayout) {
  AlphaMask mask(nullptr);
  mask.Init(10, 3);
  // 10 × 3 pixels are 30 bits, rounded up to 4 bytes; the rows are packed without padding, which
  // would have taken 6.
  EXPECT_EQ(mask.GetByteSize(), 4);
  mask.SetBit(9, 2, true);  // bit 29
  // Bit 2 × 10 + 9 = 29 is bit 5 of byte 3, counted from the lowest.
  EXPECT_EQ(mask.GetBits()[3], 1 << 5);
  EXPECT_TRUE(mask.TestBit(9, 2));
  // Each point lies one step outside the mask. Without a range check, (10, 0) would be bit 10,
  // which belongs to pixel (0, 1).
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {10, 0}, {0, 3}, {0, -1}}) {
    mask.SetBit(x, y, true);
    EXPECT_FALSE(mask.TestBit(x, y));
  }
  EXPECT_EQ(mask.GetBits()[0] | mask.GetBits()[1] | mask.GetBits()[2], 0);
  mask.SetBit(9, 2, false);
  // The whole byte being zero also shows that the write at (0, 3), which would be bit 30, was
  // dropped.
  EXPECT_EQ(mask.GetBits()[3], 0);
}

TEST(AlphaMaskTest, SetMaskCopiesWhatFitsAndWarnsOfAWrongLength) {
  AlphaMask mask(nullptr);
  mask.Init(8, 2);
  const uint8_t bytes[3] = {0xAA, 0x55, 0xFF};
  {
    LogCapture log;
    SetMask(&mask, bytes, 2);
    EXPECT_FALSE(log.Contains("SetMask"));
  }
  LogCapture log;
  // The source starts at 0x55, so the two bytes that fit are 0x55 and 0xFF; the stated length of 3
  // draws the warning.
  SetMask(&mask, bytes + 1, 3);
  EXPECT_TRUE(log.Contains("SetMask: Passed buffer size is not what is expected"));
  EXPECT_EQ(mask.GetBits()[0], 0x55);
  EXPECT_EQ(mask.GetBits()[1], 0xFF);
}

TEST(AlphaMaskCacheTest, GivenBackMasksAreReusedCleared) {
  AlphaMaskCache cache;
  EXPECT_EQ(cache.Acquire(0, 5), nullptr);
  AlphaMask* mask = cache.Acquire(64, 64);
  mask->SetBit(3, 3, true);
  // FreeAlphaMask nulls the pointer it is given, so a second variable is passed and mask keeps the
  // address for the comparison below.
  AlphaMask* slot = mask;
  FreeAlphaMask(&slot);
  EXPECT_EQ(slot, nullptr);
  int used, usedBytes, freeCount, freeBytes;
  cache.GetStats(&used, &usedBytes, &freeCount, &freeBytes);
  EXPECT_EQ(used, 0);
  EXPECT_EQ(freeCount, 1);
  // 64 × 64 pixels at one bit each are 4096 / 8 = 512 bytes.
  EXPECT_EQ(freeBytes, 512);
  AlphaMask* again = cache.Acquire(64, 64);
  EXPECT_EQ(again, mask);
  EXPECT_FALSE(again->TestBit(3, 3));
  cache.MarkUsedForRebuild();
  EXPECT_TRUE(again->NeedsRebuild());
  FreeAlphaMask(&again);
  // The rebuild flag must not survive being given back, or the next borrower would inherit it.
  EXPECT_FALSE(cache.Acquire(64, 64)->NeedsRebuild());
}

TEST(AlphaMaskCacheTest, TrimDropsTheLargestFreeMaskFirst) {
  AlphaMaskCache cache;
  std::vector<AlphaMask*> masks;
  // A row of bytes * 8 pixels takes exactly that many bytes.
  for (int bytes : {200000, 40000, 30000, 100}) masks.push_back(cache.Acquire(bytes * 8, 1));
  for (AlphaMask*& mask : masks) FreeAlphaMask(&mask);
  cache.Acquire(8, 8);
  int used, usedBytes, freeCount, freeBytes;
  cache.GetStats(&used, &usedBytes, &freeCount, &freeBytes);
  EXPECT_EQ(freeCount, 3);
  // Only the 200000-byte mask is gone: 40000 + 30000 + 100 free, plus 8 for the 8 × 8 mask in use.
  EXPECT_EQ(usedBytes + freeBytes, 70108);
}

TEST(AlphaMaskCacheTest, ClearKeepsMasksInUseUnlessAskedAndOwnerlessMasksAreDeleted) {
  AlphaMaskCache cache;
  AlphaMask* held = cache.Acquire(4, 4);
  AlphaMask* given = cache.Acquire(8, 8);
  FreeAlphaMask(&given);
  cache.Clear(false);
  int used, usedBytes, freeCount, freeBytes;
  cache.GetStats(&used, &usedBytes, &freeCount, &freeBytes);
  EXPECT_EQ(used, 1);
  EXPECT_EQ(freeCount, 0);
  // From here on held points at a deleted mask and must be neither read nor freed.
  cache.Clear(true);
  cache.GetStats(&used, &usedBytes, &freeCount, &freeBytes);
  EXPECT_EQ(used, 0);
  (void)held;  // deleted by the clear, as at shutdown
  AlphaMask* orphan = new AlphaMask(nullptr);
  orphan->Init(4, 4);
  FreeAlphaMask(&orphan);
  EXPECT_EQ(orphan, nullptr);
}

// Writes precache/mask_<id>.bin with the entries given.
void WriteMaskFile(const std::string& id, const std::vector<std::pair<std::string, std::string>>& entries) {
  vfs::ArchiveWriter writer;
  // The length comes from the string's size, so entries can contain zero bytes.
  for (const auto& [name, bytes] : entries) writer.AddFile(name, bytes.data(), static_cast<uint32_t>(bytes.size()));
  // A failed ASSERT_TRUE leaves only this helper; the calling test runs on.
  ASSERT_TRUE(writer.Write("precache/mask_" + id + ".bin"));
}

// The process-wide cache keeps the mask files a test opens: each test starts and ends without.
class MaskFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AlphaMaskCache::Instance().CloseMaskFiles();
    // The relative path lands in the temporary folder because the members, inFolder_ among them,
    // are constructed before SetUp runs.
    ASSERT_EQ(0, ::mkdir("precache", 0755));
  }
  void TearDown() override { AlphaMaskCache::Instance().CloseMaskFiles(); }
  // Must be declared before inFolder_, whose initialiser uses its path and which is destroyed
  // first.
  TempDir folder_;
  ScopedWorkingFolder inFolder_{folder_.Path()};
};

TEST_F(MaskFileTest, LoadingByNameKeyAndAll) {
  WriteMaskFile("rooms", {{"hall", "x"}});
  WriteMaskFile("ui", {{"button", "y"}});
  WriteMaskFile("Maps", {{"world", "z"}});
  AlphaMaskCache cache;
  {
    LogCapture log;
    // Without a key the second argument is an id, which gives both the path and the key; the
    // lookup ignores case.
    cache.LoadMaskFile("", "rooms");
    EXPECT_TRUE(log.Contains("Loaded precached mask file precache/mask_rooms.bin"));
    EXPECT_TRUE(cache.HasMaskFile("ROOMS"));
  }
  {
    LogCapture log;
    // The key rooms is taken, so the file is not added and the count below stays at 1.
    cache.LoadMaskFile("rooms", "precache/mask_ui.bin");
    EXPECT_TRUE(log.Contains("Duplicate alphamaskcache bin file for folder id rooms"));
  }
  cache.LoadMaskFile("", "precache/mask_ui.bin");  // a path needs a key
  cache.LoadMaskFile("", "missing");               // skipped silently
  EXPECT_EQ(cache.GetMaskFileCount(), 1u);
  cache.LoadMaskFile("menus", "precache/mask_ui.bin");
  EXPECT_TRUE(cache.HasMaskFile("menus"));
  cache.LoadAllMaskFiles();
  EXPECT_TRUE(cache.HasMaskFile("maps"));
  EXPECT_TRUE(cache.HasMaskFile("ui"));
  // The keys are rooms, menus, maps and ui. The ui file counts twice, once under each of its keys.
  EXPECT_EQ(cache.GetMaskFileCount(), 4u);
}

TEST_F(MaskFileTest, TheLoadingSequenceNames) {
  WriteMaskFile("seq_a", {{"one", "1"}});
  WriteMaskFile("seq_b", {{"two", "2"}});
  AlphaMaskCache& cache = AlphaMaskCache::Instance();
  // None of these three names may load seq_a: an empty one, one with a slash and one with a dot.
  LoadAlphaMaskFiles("");
  LoadAlphaMaskFiles("seq/x");
  LoadAlphaMaskFiles("seq.a");
  EXPECT_FALSE(cache.HasMaskFile("seq_a"));
  LoadAlphaMaskFiles("seq_a");
  EXPECT_TRUE(cache.HasMaskFile("seq_a"));
  EXPECT_FALSE(cache.HasMaskFile("seq_b"));
  LoadAlphaMaskFiles("_ALL");
  EXPECT_TRUE(cache.HasMaskFile("seq_b"));
}

// Masks of real surfaces: built from the texture or taken from the folder's mask file.
class SurfaceMaskTest : public Dx9Fixture {
 protected:
  void SetUp() override {
    AlphaMaskCache::Instance().CloseMaskFiles();
    Dx9Fixture::SetUp();
  }
  void TearDown() override {
    Dx9Fixture::TearDown();
    AlphaMaskCache::Instance().CloseMaskFiles();
  }

  Surface* LoadSurface(const std::string& name, uint32_t width, uint32_t height,
                       const std::vector<uint32_t>& argb) {
    folder_.Write(name, EncodeImage("png", width, height, argb));
    // The cast gives null both when nothing was created and when the resource is no Surface, so
    // callers test one pointer.
    return dynamic_cast<Surface*>(manager_.Create(name));
  }
};

TEST_F(SurfaceMaskTest, AlphaAboveOneIsSolid) {
  // Alpha 0, 1, 2, 255 along the top row; the bottom row solid.
  Surface* surface = LoadSurface("sprites/dots.png", 4, 2,
                                 {0x00FFFFFFu, 0x01FFFFFFu, 0x02FFFFFFu, 0xFFFFFFFFu, 0xFF000000u,
                                  0xFF000000u, 0xFF000000u, 0xFF000000u});
  ASSERT_NE(surface, nullptr);
  AlphaMask* mask = surface->GetAlphaMask();
  ASSERT_NE(mask, nullptr);
  const bool expected[2][4] = {{false, false, true, true}, {true, true, true, true}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(mask->TestBit(x, y), expected[y][x]) << x << "," << y;
  }
  FreeAlphaMask(&mask);
}

TEST_F(SurfaceMaskTest, PrecachedEntryWinsAndAWrongSizeFallsBackToTheTexture) {
  ASSERT_EQ(0, ::mkdir("precache", 0755));
  // hall.png is 8 × 2, so its entry holds 2 bytes; the file says only the first pixel is solid.
  WriteMaskFile("rooms", {{"hall", std::string("\x01\x00", 2)}});
  // The explicit length keeps the zero bytes, which would end a plain C string. Three bytes are
  // one more than 8 × 2 pixels need, so this entry has to be passed over.
  WriteMaskFile("hallbad", {{"hall", std::string("\x01\x00\x00", 3)}});
  AlphaMaskCache::Instance().LoadMaskFile("", "rooms");
  AlphaMaskCache::Instance().LoadMaskFile("", "hallbad");
  const std::vector<uint32_t> solid(16, 0xFFFFFFFFu);

  Surface* precached = LoadSurface("rooms/hall.png", 8, 2, solid);
  ASSERT_NE(precached, nullptr);
  AlphaMask* mask = precached->GetAlphaMask();
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->TestBit(0, 0));
  // The texture is solid everywhere, so a clear bit here can only come from the mask file.
  EXPECT_FALSE(mask->TestBit(1, 0));
  FreeAlphaMask(&mask);

  LogCapture log;
  Surface* mismatched = LoadSurface("hallbad/hall.png", 8, 2, solid);
  ASSERT_NE(mismatched, nullptr);
  mask = mismatched->GetAlphaMask();
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->TestBit(7, 1));  // built from the solid texture
  EXPECT_TRUE(log.Contains("Precached mask hall of folder id hallbad has 3 bytes"));
  FreeAlphaMask(&mask);
}

TEST_F(SurfaceMaskTest, FormatsWithoutAlphaGiveNoMask) {
  folder_.Write("flat.jpg", EncodeImage("jpg", 4, 4, std::vector<uint32_t>(16, 0xFF808080u)));
  auto* surface = dynamic_cast<Surface*>(manager_.Create("flat.jpg"));
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->GetAlphaMask(), nullptr);
}

}  // namespace
