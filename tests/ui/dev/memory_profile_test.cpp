#include "ui/dev/memory_profile.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "core/archive_writer.h"
#include "core/vfs.h"
#include "graphics/alpha_mask_cache.h"
#include "graphics/image_cache.h"
#include "graphics/resman.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "ui/fonts/font_manager.h"
#include "ui/run_state.h"

namespace {

// A renderer whose device reports 1 GiB of texture memory, in bytes when asked for bytes.
class MemoryGraphics : public RecordingGraphics {
 public:
  bool GetTextureMemory(uint32_t* amount, bool inMegabytes) override {
    *amount = inMegabytes ? 1024u : textureBytes;
    return true;
  }
  uint32_t textureBytes = 1073741824u;
};

// A pool that reports fixed counts.
class CountedPool : public ImageCachePool {
 public:
  CountedPool() : ImageCachePool(-1.0f, 0, true, false) {}
  ImageCache* NewCache() override { return nullptr; }
  void GetCounts(int* used, int* free, int* usedMemory, int* freeMemory) const override {
    *used = 2;
    *free = 3;
    *usedMemory = 4194304;
    *freeMemory = 1048576;
  }
};

// A ready surface of 2,500,000 bytes, 1 MB of them compressed and 2 MB uncompressed.
class SizedSurface : public FakeSurface {
 public:
  SizedSurface() : FakeSurface(16, 16) {}
  void GetMemoryUsage(uint32_t* total, uint32_t* first, uint32_t* second,
                      uint32_t* third) override {
    *total = 2500000;
    *first = 1048576;
    *second = 2097152;
    *third = 0;
  }
};

int g_effectUsed = 0;
int g_effectFree = 0;
void CountEffects(int* used, int* free) {
  *used = g_effectUsed;
  *free = g_effectFree;
}

class MemoryProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    for (AlphaMask* mask : masks_) FreeAlphaMask(&mask);
    Reset();
  }
  static void Reset() {
    ui::ResetUIState();  // also empties the print queue
    MemoryProfile::SetEffectCacheCounter(nullptr);
  }

  // The texts the report queued, emptying the queue.
  static std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const FontManager::PrintEntry& entry : FontManager::Instance().GetPrints()) {
      lines.push_back(entry.text);
    }
    FontManager::Instance().Shutdown();
    return lines;
  }
  static std::vector<float> Tops() {
    std::vector<float> tops;
    for (const FontManager::PrintEntry& entry : FontManager::Instance().GetPrints()) {
      tops.push_back(entry.position.y);
    }
    FontManager::Instance().Shutdown();
    return tops;
  }

  std::vector<AlphaMask*> masks_;
};

TEST_F(MemoryProfileTest, TheReportHasTwentyTwoLinesWithGroupedNumbers) {
  MemoryGraphics graphics;
  graphics.SetImageCachePool(std::make_unique<CountedPool>());
  res::ResMan& resources = res::ResMan::Instance();
  resources.RegisterExtension([]() -> res::RVLResourceFile* { return new SizedSurface; }, "sized");
  ASSERT_NE(resources.Create("one.sized"), nullptr);
  ASSERT_NE(resources.Create("two.sized"), nullptr);
  // One 64 × 64 mask in use (512 bytes) and one of 32 × 32 given back (128 bytes).
  masks_.push_back(AlphaMaskCache::Instance().Acquire(64, 64));
  AlphaMask* given = AlphaMaskCache::Instance().Acquire(32, 32);
  FreeAlphaMask(&given);
  // Two archive entries of 10 and 25 bytes read once, so held in the archive's cache.
  TempDir dir;
  vfs::ArchiveWriter writer;
  ASSERT_TRUE(writer.AddFile("a.txt", std::string(10, 'a').data(), 10));
  ASSERT_TRUE(writer.AddFile("b.txt", std::string(25, 'b').data(), 25));
  ASSERT_TRUE(writer.Write(dir.File("pack.arc")));
  ASSERT_NE(vfs::VFS::Instance().Mount(dir.File("pack.arc"), 0).archive, nullptr);
  for (const char* name : {"a.txt", "b.txt"}) {
    vfs::FileData file;
    ASSERT_TRUE(vfs::VFS::Instance().ReadFile(name, file));
  }
  g_effectUsed = 3;
  g_effectFree = 4;
  MemoryProfile::SetEffectCacheCounter(&CountEffects);

  MemoryProfile profile;
  profile.Draw(Vec2(0.1f, 0.1f), 0.02f);
  const std::vector<std::string> expected = {
      "TEXTURE MEMORY USAGE :",
      "    * Available Est. : 1,073,741,824",
      "    * TexC           : 2",
      "    * TexMem         : 5,000,000",
      "    * TexMemComp     : 2,048",
      "    * TexMemFullC    : 4,096",
      "    * TexMemPal      : 0",
      "RENDER TARGET USAGE  :",
      "    * Used / Free    : 2 / 3",
      "    * Total          : 5",
      "    * Used/Free MemC : 4,194,304 / 1,048,576",
      "    * Total Mem      : 5,242,880",
      "ALPHA MASKUSAGE  :",
      "    * Used / Free    : 1 / 1",
      "    * Total          : 2",
      "    * Used/Free MemC : 512 / 128",
      "    * Total Mem      : 640",
      "ARCHIVE CACHE USAGE  :",
      "    * EntryC         : 2",
      "    * Total size     : 35",
      "VFX CACHE USAGE  :",
      "    * Used / Free    : 3 / 4",
  };
  EXPECT_EQ(Lines(), expected);
}

TEST_F(MemoryProfileTest, AllZerosWithoutAPoolOrARenderer) {
  {
    MemoryProfile profile;
    profile.Draw(Vec2(0.0f, 0.0f), 0.02f);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 22u);
    for (const std::string& line : lines) {
      const size_t colon = line.find(": ");
      if (colon == std::string::npos) continue;  // a heading
      EXPECT_TRUE(line.substr(colon + 2) == "0" || line.substr(colon + 2) == "0 / 0") << line;
    }
  }
  MemoryGraphics graphics;
  MemoryProfile profile;
  profile.Draw(Vec2(0.0f, 0.0f), 0.02f);
  const std::vector<std::string> lines = Lines();
  EXPECT_EQ(lines[1], "    * Available Est. : 1,073,741,824");
  EXPECT_EQ(lines[8], "    * Used / Free    : 0 / 0");
  EXPECT_EQ(lines[10], "    * Used/Free MemC : 0 / 0");
}

TEST_F(MemoryProfileTest, MoreThan2GBShowsAsTheLargestCountNotANegativeOne) {
  MemoryGraphics graphics;
  graphics.textureBytes = 0xFFFFFFFFu;
  MemoryProfile profile;
  profile.Draw(Vec2(0.0f, 0.0f), 0.02f);
  EXPECT_EQ(Lines()[1], "    * Available Est. : 2,147,483,647");
}

TEST_F(MemoryProfileTest, NumbersAreSampledOnceASecond) {
  MemoryProfile::SetEffectCacheCounter(&CountEffects);
  g_effectUsed = 1;
  g_effectFree = 1;
  MemoryProfile profile;
  g_effectUsed = 7;
  profile.Update(0.6f);
  profile.Draw(Vec2(0.0f, 0.0f), 0.02f);
  EXPECT_EQ(Lines().back(), "    * Used / Free    : 1 / 1");
  profile.Update(0.5f);
  profile.Draw(Vec2(0.0f, 0.0f), 0.02f);
  EXPECT_EQ(Lines().back(), "    * Used / Free    : 7 / 1");
  EXPECT_FLOAT_EQ(profile.remaining, 1.0f);
}

TEST_F(MemoryProfileTest, AReportPastTheBottomMovesUpButNeverAboveTheTop) {
  struct Case {
    float top;
    float lineHeight;
    float firstTopAfter;  // where the first line is drawn from the second draw on
  };
  const Case cases[] = {
      {0.5f, 0.02f, 0.5f},   // 0.94 at the bottom: it fits
      {0.5f, 0.03f, 0.34f},  // 1.16: moved up by 0.16
      {0.2f, 0.05f, 0.0f},   // taller than the screen: held at the top
  };
  for (const Case& c : cases) {
    MemoryProfile profile;
    profile.Draw(Vec2(0.1f, c.top), c.lineHeight);
    std::vector<float> tops = Tops();
    ASSERT_EQ(tops.size(), 22u);
    EXPECT_FLOAT_EQ(tops[0], c.top);
    EXPECT_NEAR(tops[21], c.top + 21 * c.lineHeight, 1e-5f);
    // The place holds from then on rather than moving back and forth.
    for (int draw = 0; draw < 2; ++draw) {
      profile.Draw(Vec2(0.1f, c.top), c.lineHeight);
      tops = Tops();
      EXPECT_NEAR(tops[0], c.firstTopAfter, 1e-5f) << c.top << " draw " << draw;
      EXPECT_NEAR(tops[1] - tops[0], c.lineHeight, 1e-5f);
    }
  }
}

}  // namespace
