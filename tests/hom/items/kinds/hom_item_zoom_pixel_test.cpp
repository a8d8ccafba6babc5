// The zoom item on a real GL target: the room around the lens captured with the lens's hidden
// item shown, composed and drawn in the lens, while the room outside shows without it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "graphics/vertex.h"
#include "hom/data/item_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/kinds/hom_item_zoom.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_item_state_store.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "vfx/effects/vfx_zoom.h"

namespace {

constexpr uint32_t kZoomRoomBlue = 0xFF2040C0u;
constexpr uint32_t kZoomSecretRed = 0xFFD02010u;

// An item that fills its rectangle with one colour, untextured.
class ColourItem : public FakeItem {
 public:
  ColourItem(hom::HOMRoom* room, uint32_t colour) : FakeItem(room), colour_(colour) {}
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override {
    Graphics* graphics = Graphics::Instance();
    graphics->SetTexture(0, nullptr);
    ScreenVertex quad[6];
    const int count = MakeQuad((position - offset) * zoom, GetSize() * zoom, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f),
                               colour_, quad);
    graphics->DrawVertices(quad, count, kPrimitiveTriangles);
  }

 private:
  uint32_t colour_;
};

class HOMItemZoomPixelTest : public Dx9Fixture {
 protected:
  void SetUp() override {
    Dx9Fixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    hom::HOMItemStateStore::SetCurrent(&store_);
    items_ = data_.Read<hom::ItemData>(R"({
      { Name = "wall", IsActive = true, IsVisible = true },
      { Name = "secret", IsActive = true, IsVisible = true },
      { Name = "glass", IsActive = true, IsVisible = true },
    })");
    hom::HOMItem::UseItemTable(items_.get());
    zooms_ = data_.Read<hom::ZoomData>(R"({ { Name = "glass", HiddenItems = "secret" } })");
    hom::HOMItemZoom::UseZoomTable(zooms_.get());
    room_ = std::make_unique<hom::HOMRoom>();
    room_->SetPixelSize(kFixtureSize, kFixtureSize);
  }
  void TearDown() override {
    room_.reset();
    hom::HOMItemZoom::UseZoomTable(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
    hom::HOMItemStateStore::SetCurrent(nullptr);
    hom::HOMItemRegistry::Instance().Reset();
    Dx9Fixture::TearDown();
  }

  void Add(std::unique_ptr<hom::HOMItem> item, const std::string& name, int x, int y, int size, int layer) {
    item->Init(name, "", x, y, size, size, layer, "");
    room_->AddItem(std::move(item));
  }

  hom::HOMSysOpt options_;
  DataFolder data_;
  hom::HOMItemStateStore store_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::ZoomData> zooms_;
  std::unique_ptr<hom::HOMRoom> room_;
};

TEST_F(HOMItemZoomPixelTest, TheLensShowsTheHiddenItemAndTheRoomAroundItDoesNot) {
  ASSERT_TRUE(graphics_->RenderTargetsSupported());
  Add(std::make_unique<ColourItem>(room_.get(), kZoomRoomBlue), "wall", 0, 0, kFixtureSize, 100);
  Add(std::make_unique<ColourItem>(room_.get(), kZoomSecretRed), "secret", 0, 0, kFixtureSize, 50);
  auto lens = std::make_unique<hom::HOMItemZoom>(room_.get());
  hom::HOMItemZoom* zoom = lens.get();
  Add(std::move(lens), "glass", 16, 16, 32, 10);
  hom::HOMRoomManager::Instance().OnRoomLoaded(room_.get());
  ASSERT_NE(zoom->GetZoom(), nullptr);
  ASSERT_NE(zoom->GetZoom()->GetSourceTarget(), nullptr) << "the renderer lends the lens its targets";

  BeginFrame(0xFF000000u);
  zoom->Update(0.016f);
  room_->Render(Vec2(0.0f, 0.0f), 1.0f);
  graphics_->EndScene();
  const std::vector<uint32_t> frame = ReadFrame();
  for (const auto& [x, y] : {std::pair<int, int>{4, 4}, {60, 8}, {8, 60}, {60, 60}}) {
    EXPECT_EQ(At(frame, x, y) & 0xFFFFFFu, kZoomRoomBlue & 0xFFFFFFu) << x << "," << y << ": the room around the lens";
  }
  for (const auto& [x, y] : {std::pair<int, int>{20, 20}, {32, 32}, {44, 44}}) {
    EXPECT_EQ(At(frame, x, y) & 0xFFFFFFu, kZoomSecretRed & 0xFFFFFFu) << x << "," << y << ": the hidden item in it";
  }
}

}  // namespace
