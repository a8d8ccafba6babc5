/*
 * Checks how images share, hold and give back surfaces, and how dynamic images take their frames.
 * The first group registers a small surface class with the resource manager for the extension
 * "sz", so that loading real files from a temporary folder needs no device. Use counts on the
 * surfaces show who still holds them: a surface found by name stays with the manager at count
 * zero, while an adopted one is deleted with its last use. The second group runs on the Direct3D
 * fixture and reads drawn pixels back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "graphics/dx9/dx9_dynamic_image.h"
#include "graphics/image.h"
#include "graphics/surface.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/log_capture.h"

namespace {

// A surface without a device: its file holds "W H", which becomes its size.
class SizedSurface : public Surface {
 public:
  static res::RVLResourceFile* CreateInstance() { return new SizedSurface(); }
  // The counter is shared by all instances, so a test that reads it has to zero it first.
  ~SizedSurface() override { ++destroyed; }
  bool Bind(int) override { return true; }
  std::unique_ptr<uint32_t[]> ReadPixels() override { return nullptr; }
  std::unique_ptr<float[]> ReadPixelsF() override { return nullptr; }
  void GetMemoryUsage(uint32_t* total, uint32_t*, uint32_t*, uint32_t*) override { *total = 0; }
  void InitTexture() override {
    // The bytes are copied by their length because sscanf needs a terminated string, and a file's
    // contents need not end in a zero.
    const std::string text(reinterpret_cast<const char*>(file_.data), file_.size);
    std::sscanf(text.c_str(), "%u %u", &width_, &height_);
    state_ = res::kStateReady;
  }
  inline static int destroyed = 0;
};

class ImageTest : public ::testing::Test {
 protected:
  // The manager is a singleton that remembers resources by name. It is reset on both sides of a
  // test, or a surface from an earlier folder could answer for "a.sz". Reset comes before the
  // registration so that it cannot undo it.
  void SetUp() override {
    manager_.Reset();
    manager_.RegisterExtension(&SizedSurface::CreateInstance, "sz");
    folder_.Write("a.sz", "64 32");
    folder_.Write("b.sz", "16 8");
  }
  void TearDown() override { manager_.Reset(); }

  // Gives null both for an unknown name and for a resource that is not a surface.
  Surface* Find(const std::string& name) { return dynamic_cast<Surface*>(manager_.Find(name)); }

  res::ResMan& manager_ = res::ResMan::Instance();
  TempDir folder_;
  // Must stay below folder_: it is built from that path, and as members are destroyed in reverse
  // order, the working folder is left before the directory object goes.
  ScopedWorkingFolder inFolder_{folder_.Path()};
};

// An image reports 256 until something is loaded. Loading one name twice gives the same surface
// with a count of 2, and destroying an image gives back just its own use.
TEST_F(ImageTest, ImagesOnOneFileShareOneSurface) {
  auto first = std::make_unique<Image>();
  auto second = std::make_unique<Image>();
  EXPECT_EQ(first->GetWidth(), 256u);
  ASSERT_TRUE(first->Load("a.sz"));
  ASSERT_TRUE(second->Load("a.sz"));
  Surface* shared = Find("a.sz");
  EXPECT_EQ(first->GetResource(), shared);
  EXPECT_EQ(second->GetResource(), shared);
  EXPECT_EQ(shared->GetUseCount(), 2);
  EXPECT_EQ(first->GetWidth(), 64u);
  EXPECT_EQ(first->GetHeight(), 32u);
  second.reset();
  EXPECT_EQ(shared->GetUseCount(), 1);

  ASSERT_TRUE(first->Load("b.sz"));
  // The surface can still be read at count zero because the manager keeps it for a later load.
  EXPECT_EQ(shared->GetUseCount(), 0);
  EXPECT_EQ(Find("b.sz")->GetUseCount(), 1);
  EXPECT_EQ(first->GetWidth(), 16u);
}

// The old surface is let go even though the new one fails, so the image ends up without a
// resource. The width keeps its last value of 64, so a valid size does not prove that there is
// anything to draw. The name is already that of the failed file.
TEST_F(ImageTest, FailedLoadGivesBackTheOldUseAndKeepsTheSize) {
  Image image;
  ASSERT_TRUE(image.Load("a.sz"));
  LogCapture log;
  EXPECT_FALSE(image.Load("missing.sz"));
  EXPECT_EQ(Find("a.sz")->GetUseCount(), 0);
  EXPECT_EQ(image.GetResource(), nullptr);
  EXPECT_EQ(image.GetWidth(), 64u);
  EXPECT_EQ(image.GetName(), "missing.sz");
  EXPECT_TRUE(log.Contains("Error loading resource missing.sz"));
}

// Creating a resource does not count as a use; setting it on an image does. Setting the same
// surface again must not add a second use, since the image gives back one.
TEST_F(ImageTest, SetResourceHoldsAUseThatTheImageGivesBack) {
  ASSERT_NE(manager_.Create("a.sz"), nullptr);
  Surface* surface = Find("a.sz");
  {
    Image image;
    image.SetResource(surface);
    EXPECT_EQ(surface->GetUseCount(), 1);
    EXPECT_EQ(image.GetWidth(), 64u);
    image.SetResource(surface);
    EXPECT_EQ(surface->GetUseCount(), 1);
  }
  EXPECT_EQ(surface->GetUseCount(), 0);
}

// The manager does not know this surface, so the image owns it and deletes it when it changes
// over. The count is still 1 after the image has gone: the adopted surface is not deleted twice,
// and "a.sz" loses its use but stays alive. The pointer must not be read after the Load.
TEST_F(ImageTest, AnAdoptedSurfaceGoesWithItsImage) {
  SizedSurface::destroyed = 0;
  auto* surface = new SizedSurface();
  {
    Image image;
    image.AdoptResource(surface);
    EXPECT_EQ(surface->GetUseCount(), 1);
    ASSERT_TRUE(image.Load("a.sz"));  // letting it go for another deletes it
    EXPECT_EQ(SizedSurface::destroyed, 1);
  }
  EXPECT_EQ(SizedSurface::destroyed, 1);
  EXPECT_EQ(Find("a.sz")->GetUseCount(), 0);
}

using DynamicImageTest = Dx9Fixture;

// Builds a frame of one colour at four bytes per pixel. memcpy stores the value in the machine's
// own byte order, which is how 32-bit Direct3D pixels are laid out.
std::vector<uint8_t> Frame(uint32_t width, uint32_t height, uint32_t argb) {
  std::vector<uint8_t> bytes(width * height * 4);
  for (size_t i = 0; i < bytes.size(); i += 4) std::memcpy(&bytes[i], &argb, 4);
  return bytes;
}

TEST_F(DynamicImageTest, EveryDepthTakesTheFrame) {
  struct Case {
    int bits;
    D3DFORMAT format;
    uint32_t drawn;  // 0xFF2080F0 as the texture's format keeps it
  };
  // 16-bit textures keep 5, 6 and 5 bits, and reading them back repeats the top bits below. Red
  // 0x20 is kept as 4 and returns as 4 * 8 + 1 = 0x21, green 0x80 as 32 and returns as 0x82, blue
  // 0xF0 as 30 and returns as 0xF7.
  const Case cases[] = {{32, D3DFMT_A8R8G8B8, 0xFF2080F0u},
                        {24, D3DFMT_R8G8B8, 0xFF2080F0u},
                        {16, D3DFMT_R5G6B5, 0xFF2182F7u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    LogCapture log;
    std::unique_ptr<Image> image(graphics_->NewDynamicImage(16, 16, c.bits));
    ASSERT_NE(image, nullptr);
    auto* dynamic = dynamic_cast<Dx8DynamicImage*>(image.get());
    ASSERT_NE(dynamic, nullptr);
    EXPECT_EQ(dynamic->GetTypeTag(), 0x64796E78u);
    EXPECT_EQ(dynamic->GetFormat(), c.format);
    EXPECT_FALSE(log.Contains("Unable to find loader function"));
    // No file of this name is written here, yet Load succeeds, while Update reports false. The
    // picture comes in through UpdatePixels.
    EXPECT_TRUE(dynamic->Load("anything"));
    EXPECT_FALSE(dynamic->Update());
    // The frame has 32 bits per pixel for all three depths; converting it to the texture's format
    // is up to UpdatePixels.
    const std::vector<uint8_t> frame = Frame(16, 16, 0xFF2080F0u);
    EXPECT_TRUE(dynamic->UpdatePixels(frame.data()));
    BeginFrame(0xFF000000u);
    graphics_->SetTexture(0, image.get());
    // White vertices leave the texture's colour unchanged, and (8, 8) lies well inside the quad,
    // away from its edges.
    DrawQuad(0, 0, 16, 16, 0xFFFFFFFFu);
    graphics_->EndScene();
    EXPECT_EQ(At(ReadFrame(), 8, 8), c.drawn);
  }
}

// A failed texture does not make the factory return null, so callers cannot tell from the pointer.
// The image then refuses new pixels, but Bind still returns true.
TEST_F(DynamicImageTest, AFailedTextureIsReportedAndTheImageDrawsNothing) {
  LogCapture log;
  D3DInjectFault(D3DCall::kCreateTexture, D3DERR_OUTOFVIDEOMEMORY, 1);
  std::unique_ptr<Image> image(graphics_->NewDynamicImage(32, 16, 32));
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(log.Contains("Unable to create a 32 x 16 texture surface for the AVI file"));
  auto* dynamic = static_cast<Dx8DynamicImage*>(image.get());
  EXPECT_EQ(dynamic->GetTexture(), nullptr);
  const std::vector<uint8_t> frame = Frame(32, 16, 0xFFFFFFFFu);
  EXPECT_FALSE(dynamic->UpdatePixels(frame.data()));
  EXPECT_TRUE(dynamic->Bind(0));
}

// The size comes from the encoded picture of 4 x 2 = 8 pixels, and the single use is the one held
// by the image itself.
TEST_F(DynamicImageTest, ImagesFromMemoryOwnTheirSurface) {
  const std::string png = EncodeImage("png", 4, 2, std::vector<uint32_t>(8, 0xFF112233u));
  std::unique_ptr<Image> image(graphics_->NewSurface(png.data(), static_cast<uint32_t>(png.size())));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetWidth(), 4u);
  EXPECT_EQ(image->GetHeight(), 2u);
  EXPECT_EQ(image->GetResource()->GetUseCount(), 1);
}

}  // namespace
