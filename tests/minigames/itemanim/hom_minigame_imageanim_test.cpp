// The image-change item animations: when a change starts, how long it hides its piece, what each
// kind draws part way through, the fade patterns of "fadefx", the decal a stamped change leaves,
// and clearing, cancelling and finishing changes.
#include "minigames/itemanim/hom_minigame_imageanim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/random.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/items/hom_item.h"
#include "tests/minigames/itemanim/item_anim_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/recording_graphics.h"
#include "vfx/effects/fade.h"

namespace {

using hom::HOMItem;
using hom::HOMMinigameImageAnim;

// One draw, in pixels of the 1000 × 1000 screen: its box, its alpha and colour, its texture.
struct ImageDraw {
  float left, top, right, bottom;
  uint32_t alpha;
  uint32_t rgb;
  std::string texture;
};

// A fade kind that counts the instances alive and keeps the grid it was made with.
struct CountedFadeBoard {
  int alive = 0;
  int made = 0;
  int columns = 0;
  int rows = 0;
};
CountedFadeBoard g_imageAnimFades;

class CountedFade : public vfx::Fade {
 public:
  CountedFade(int columns, int rows) : Fade(columns, rows) {
    ++g_imageAnimFades.alive;
    ++g_imageAnimFades.made;
    g_imageAnimFades.columns = columns;
    g_imageAnimFades.rows = rows;
  }
  ~CountedFade() override { --g_imageAnimFades.alive; }
  void Render(float, Vec2, Vec2, Vec2, Vec2) override {}
  static vfx::Fade* Make(int columns, int rows) { return new CountedFade(columns, rows); }
};

// The room's pictures lie in "rooms/r"; the cup (0.1 × 0.1 at the top-left) shows "cup.png" and
// changes to "new.png", both 50 × 50 pixels. The effect "decal" can be made as an item.
class ImageAnimTest : public ItemAnimRoomTest {
 protected:
  ImageAnimTest() {
    hom::RegisterImageItemAnims(hom::HOMMinigameItemAnimFactory::Instance());
    room_.SetBasePath("rooms/r");
    graphics_.AddImage("rooms/r/cup.png", 50, 50);
    graphics_.AddImage("rooms/r/new.png", 50, 50);
    graphics_.AddImage("rooms/r/other.png", 50, 50);
    effects_ = folder_.Read<hom::EffectData>("{ { Name = 'decal', Type = 'imageanim_probe' } }");
    hom::HOMEffectManager::Instance().UseEffectTable(effects_.get());
    hom::HOMEffectFactory::Instance().Register(
        "imageanim_probe", [](const hom::EffectInfo* record) { return std::make_unique<hom::HOMEffect>(record); },
        hom::HOMEffectFactory::Present::kReplace);
    vfx::FadeFactory::Instance().Register(&CountedFade::Make, "CountedFade");
    g_imageAnimFades = CountedFadeBoard();
  }
  ~ImageAnimTest() override {
    anim_.reset();
    vfx::FadeFactory::Instance().Remove("CountedFade");
    hom::HOMEffectManager::Instance().Reset();
    hom::HOMEffectFactory::Instance().Reset();
  }

  HOMMinigameImageAnim& Start(const std::string& name) {
    anim_ = Make(name);
    anim_->SetAnimateMoves(1);
    return dynamic_cast<HOMMinigameImageAnim&>(*anim_);
  }
  HOMItem* cup() const { return items_[0]; }

  // The draws of the animation at progress t of a change of the cup to "new.png".
  std::vector<ImageDraw> DrawsAt(const std::string& kind, float t, bool shrink = false) {
    HOMMinigameImageAnim& anim = Start(kind);
    if (shrink) {
      anim.SetItemImageEx(cup(), "new.png", true, 0, 0);
    } else {
      anim.SetItemImage(cup(), "new.png", 0, 0);
    }
    anim.Update(t * HOMMinigameImageAnim::kChangeSeconds);
    graphics_.Clear();
    anim.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
    std::vector<ImageDraw> draws;
    for (const RecordingGraphics::Draw& draw : graphics_.Draws()) {
      ImageDraw d{1e9f, 1e9f, -1e9f, -1e9f, draw.vertices.front().colour >> 24,
                  draw.vertices.front().colour & 0xFFFFFFu, draw.texture};
      for (const ScreenVertex& v : draw.vertices) {
        d.left = std::min(d.left, v.x + 0.5f);
        d.right = std::max(d.right, v.x + 0.5f);
        d.top = std::min(d.top, v.y + 0.5f);
        d.bottom = std::max(d.bottom, v.y + 0.5f);
      }
      draws.push_back(d);
    }
    cup()->SetImage("cup.png");
    return draws;
  }

  RecordingGraphics graphics_{1000, 1000};
  DataFolder folder_;
  std::unique_ptr<hom::EffectData> effects_;
  std::unique_ptr<hom::HOMMinigameItemAnim> anim_;
};

TEST_F(ImageAnimTest, AChangeStartsOnlyForANewPictureOnceTheGameRunsAndOnlyOncePerPiece) {
  HOMMinigameImageAnim& anim = Start("fadeimage");
  EXPECT_TRUE(anim.SetItemImage(cup(), "CUP.PNG", 0, 0));
  EXPECT_EQ(cup()->GetImage(), "cup.png");
  EXPECT_FALSE(anim.IsBusy());

  anim.SetAnimateMoves(0);
  EXPECT_TRUE(anim.SetItemImage(cup(), "other.png", 0, 0));
  EXPECT_EQ(cup()->GetImage(), "other.png");
  EXPECT_FALSE(anim.IsBusy());

  anim.SetAnimateMoves(1);
  EXPECT_TRUE(anim.SetItemImage(cup(), "new.png", 0, 0));
  ASSERT_EQ(anim.GetEntries().size(), 1u);
  EXPECT_TRUE(anim.IsItemBusy(cup(), false));
  EXPECT_FALSE(cup()->IsVisible());
  EXPECT_EQ(anim.GetEntries()[0]->oldSprite.GetFileName(), "rooms/r/other.png");
  // The piece is covered exactly, whatever the pictures' own size.
  EXPECT_FLOAT_EQ(anim.GetEntries()[0]->newSize.x, cup()->GetSize().x);
  EXPECT_FLOAT_EQ(anim.GetEntries()[0]->newSize.y, cup()->GetSize().y);

  anim.SetItemImage(cup(), "cup.png", 0, 0);
  EXPECT_EQ(cup()->GetImage(), "cup.png");
  ASSERT_EQ(anim.GetEntries().size(), 1u);
  EXPECT_EQ(anim.GetEntries()[0]->newSprite.GetFileName(), "rooms/r/new.png");

  // A change lasts 0.3 s, then the piece shows again.
  anim.Update(0.29f);
  EXPECT_FALSE(cup()->IsVisible());
  anim.Update(0.02f);
  EXPECT_TRUE(cup()->IsVisible());
  EXPECT_FALSE(anim.IsBusy());
}

TEST_F(ImageAnimTest, EachKindDrawsItsTransitionPartWay) {
  // swap at 0.5: the old picture a quarter of its width left (and 0.1 of its height up), the new
  // one right and down, each with a shadow 8 pixels right and down; the new one on top now.
  // Boxes below are in hundredths of the piece's box (the cup lies at the screen's corner).
  const float w = cup()->GetSize().x * 10.0f;
  const float h = cup()->GetSize().y * 10.0f;
  std::vector<ImageDraw> swap = DrawsAt("swapimage", 0.5f);
  ASSERT_EQ(swap.size(), 4u);
  const struct {
    const char* texture;
    float left, top;
    uint32_t alpha, rgb;
  } swapWanted[] = {{"rooms/r/cup.png", -25.0f * w + 8.0f, -10.0f * h + 8.0f, 0x80, 0},
                    {"rooms/r/cup.png", -25.0f * w, -10.0f * h, 0xFF, 0xFFFFFF},
                    {"rooms/r/new.png", 25.0f * w + 8.0f, 10.0f * h + 8.0f, 0x80, 0},
                    {"rooms/r/new.png", 25.0f * w, 10.0f * h, 0xFF, 0xFFFFFF}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(swap[i].texture, swapWanted[i].texture);
    EXPECT_NEAR(swap[i].left, swapWanted[i].left, 0.01f);
    EXPECT_NEAR(swap[i].top, swapWanted[i].top, 0.01f);
    EXPECT_NEAR(swap[i].right - swap[i].left, 100.0f * w, 0.01f);
    EXPECT_EQ(swap[i].alpha, swapWanted[i].alpha);
    EXPECT_EQ(swap[i].rgb, swapWanted[i].rgb);
  }
  EXPECT_EQ(DrawsAt("swapimage", 0.25f)[1].texture, "rooms/r/new.png");

  const struct {
    const char* kind;
    float t;
    bool shrink;
    // texture, alpha, width, height of each draw in order (centred on the piece unless moved)
    std::vector<ImageDraw> wanted;
  } cases[] = {
      {"fadeimage", 0.25f, false, {{0, 0, 100, 100, 191, 0, "rooms/r/cup.png"}, {0, 0, 100, 100, 63, 0, "rooms/r/new.png"}}},
      {"flipimage_v", 0.25f, false, {{0, 25, 100, 75, 255, 0, "rooms/r/cup.png"}}},
      {"flipimage_h", 0.75f, false, {{25, 0, 75, 100, 255, 0, "rooms/r/new.png"}}},
      {"scaleimage", 0.5f, false,
       {{0, 0, 100, 100, 255, 0, "rooms/r/cup.png"}, {16.6667f, 16.6667f, 83.3333f, 83.3333f, 255, 0, "rooms/r/new.png"}}},
      {"scaleimage", 0.875f, false,
       {{0, 0, 100, 100, 255, 0, "rooms/r/cup.png"}, {-2.5f, -2.5f, 102.5f, 102.5f, 255, 0, "rooms/r/new.png"}}},
      {"scaleimage", 0.1f, true,
       {{0, 0, 100, 100, 255, 0, "rooms/r/new.png"}, {15, 15, 85, 85, 255, 0, "rooms/r/cup.png"}}},
      {"rollimage_vd", 0.25f, false,
       {{0, 25, 100, 100, 255, 0, "rooms/r/cup.png"}, {0, 0, 100, 25, 255, 0, "rooms/r/new.png"}}},
      {"rollimage_vu", 0.25f, false,
       {{0, 0, 100, 75, 255, 0, "rooms/r/cup.png"}, {0, 75, 100, 100, 255, 0, "rooms/r/new.png"}}},
      {"rollimage_hl", 0.75f, false,
       {{0, 0, 25, 100, 255, 0, "rooms/r/cup.png"}, {25, 0, 100, 100, 255, 0, "rooms/r/new.png"}}},
      {"rollimage_hr", 0.5f, false,
       {{50, 0, 100, 100, 255, 0, "rooms/r/cup.png"}, {0, 0, 50, 100, 255, 0, "rooms/r/new.png"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.t));
    const std::vector<ImageDraw> draws = DrawsAt(c.kind, c.t, c.shrink);
    ASSERT_EQ(draws.size(), c.wanted.size());
    for (size_t i = 0; i < draws.size(); ++i) {
      EXPECT_EQ(draws[i].texture, c.wanted[i].texture);
      EXPECT_EQ(draws[i].alpha, c.wanted[i].alpha);
      EXPECT_NEAR(draws[i].left, c.wanted[i].left * w, 0.01f);
      EXPECT_NEAR(draws[i].top, c.wanted[i].top * h, 0.01f);
      EXPECT_NEAR(draws[i].right, c.wanted[i].right * w, 0.01f);
      EXPECT_NEAR(draws[i].bottom, c.wanted[i].bottom * h, 0.01f);
    }
  }

  // The sweeps lay the old picture over the new one with a soft edge from their side.
  for (const char* kind : {"sweepimage_l", "sweepimage_r"}) {
    SCOPED_TRACE(kind);
    const std::vector<ImageDraw> draws = DrawsAt(kind, 0.5f);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].texture, "rooms/r/new.png");
    EXPECT_EQ(draws[1].texture, "rooms/r/cup.png");
    // At half way 0.6 of the width is swept: the old picture keeps 0.4 of it and its edge.
    const bool left = std::string(kind) == "sweepimage_l";
    EXPECT_NEAR(left ? draws[1].left : 100.0f * w - draws[1].right, 0.0f, 0.01f);
    EXPECT_NEAR(draws[1].right - draws[1].left, 60.0f * w, 0.01f);
  }
}

TEST_F(ImageAnimTest, FadeFxMakesItsNamedOrARandomPatternForEachChangeAndDropsItAtTheEnd) {
  HOMMinigameImageAnim& named = Start("fadefx[CountedFade[shadow.png]]");
  auto& fx = dynamic_cast<hom::HOMMinigameFadeFxAnim&>(named);
  EXPECT_EQ(fx.GetFxName(), "CountedFade");
  EXPECT_EQ(fx.GetFxParameter(), "shadow.png");
  named.SetItemImage(cup(), "new.png", 0, 0);
  EXPECT_EQ(g_imageAnimFades.alive, 1);
  EXPECT_EQ(g_imageAnimFades.columns, 8);
  EXPECT_EQ(g_imageAnimFades.rows, 6);
  named.SetItemImage(items_[1], "new.png", 0, 0);
  EXPECT_EQ(g_imageAnimFades.alive, 2);
  named.Update(0.31f);
  EXPECT_EQ(g_imageAnimFades.alive, 0);

  for (const char* name : {"fadefx", "fadefx[random]", "fadefx[RANDOM]"}) {
    SCOPED_TRACE(name);
    HOMMinigameImageAnim& random = Start(name);
    std::vector<std::string> kinds[2];
    for (std::vector<std::string>& picked : kinds) {
      cup()->SetImage("cup.png");
      CRandSeed(17);
      for (int i = 0; i < 6; ++i) {
        random.SetItemImage(cup(), i % 2 ? "cup.png" : "new.png", 0, 0);
        ASSERT_EQ(random.GetEntries().size(), 1u);
        ASSERT_NE(random.GetEntries().back()->effect, nullptr);
        picked.push_back(typeid(*random.GetEntries().back()->effect).name());
        random.FinishAll();
      }
    }
    EXPECT_EQ(kinds[0], kinds[1]);
    EXPECT_GT(std::set<std::string>(kinds[0].begin(), kinds[0].end()).size(), 1u);
  }

  // A pattern that cannot be made leaves the change drawing nothing; the piece still changes.
  HOMMinigameImageAnim& unknown = Start("fadefx[NoSuchFade]");
  unknown.SetItemImage(cup(), "new.png", 0, 0);
  graphics_.Clear();
  unknown.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  unknown.Update(0.31f);
  EXPECT_TRUE(cup()->IsVisible());
  EXPECT_EQ(cup()->GetImage(), "new.png");
}

TEST_F(ImageAnimTest, AStampedChangeLeavesItsDecalBehindThePiece) {
  const struct {
    const char* name;
    int stamp;
    bool decal;
  } cases[] = {{"fadeimage[decal]", 1, true}, {"fadeimage[decal]", 0, false}, {"fadeimage", 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stamp));
    HOMMinigameImageAnim& anim = Start(c.name);
    const size_t before = room_.GetItems().size();
    anim.SetItemImage(cup(), cup()->GetImage() == "new.png" ? "cup.png" : "new.png", c.stamp, 0);
    anim.Update(0.1f);
    EXPECT_EQ(room_.GetItems().size(), before);
    anim.Update(0.25f);
    HOMItem* decal = room_.FindItem("decal", hom::NeighbourSearch::kThisRoom);
    EXPECT_EQ(decal != nullptr, c.decal);
    if (!decal) continue;
    EXPECT_EQ(decal->GetLayer(), cup()->GetLayer() + 1);
    EXPECT_EQ(decal->GetParent(), cup());
    room_.RemoveItem(decal);
  }
}

TEST_F(ImageAnimTest, ClearingShowsThePiecesCancellingEndsAChangeUnshownAndFinishingEndsThemAll) {
  HOMMinigameImageAnim& anim = Start("fadefx[CountedFade]");
  anim.SetItemImage(cup(), "new.png", 0, 0);
  anim.SetItemImage(items_[1], "new.png", 0, 0);
  anim.Clear();
  EXPECT_TRUE(cup()->IsVisible());
  EXPECT_EQ(anim.GetEntries().size(), 2u);

  HOMItem* tray = items_[2];
  anim.SetItemImage(tray, "new.png", 0, 0);
  anim.CancelItem(tray, false);
  EXPECT_FALSE(anim.IsItemBusy(tray, false));
  EXPECT_FALSE(tray->IsVisible());
  EXPECT_EQ(g_imageAnimFades.alive, 2);

  HOMItem* vase = items_[3];
  anim.SetItemImage(vase, "new.png", 0, 0);
  anim.FinishAll();
  EXPECT_FALSE(anim.IsBusy());
  EXPECT_TRUE(vase->IsVisible());
  EXPECT_EQ(g_imageAnimFades.alive, 0);
}

TEST_F(ImageAnimTest, APictureThatDoesNotLoadIsLeftOutAndTheChangeStillCompletes) {
  HOMMinigameImageAnim& anim = Start("fadeimage");
  anim.SetItemImage(cup(), "lost.png", 0, 0);
  graphics_.Clear();
  anim.Update(0.15f);
  anim.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "rooms/r/cup.png");
  anim.Update(0.2f);
  EXPECT_TRUE(cup()->IsVisible());
  EXPECT_EQ(cup()->GetImage(), "lost.png");
}

}  // namespace
