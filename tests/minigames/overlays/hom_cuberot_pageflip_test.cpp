// The cube and page flip overlay transitions: the cube face's corners, its capture of the play
// area, its pairing with the other overlay's face, the page flip's pairing and book, and the
// checks that drop either animation at its first tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/popups/hom_overlay_effect.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "hom/popups/hom_popup_manager.h"
#include "minigames/overlays/hom_cuberot_overlayanim.h"
#include "minigames/overlays/hom_minigame_overlayanim_pageflip.h"
#include "minigames/overlays/hom_overlay_anim.h"
#include "minigames/run_state.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/fake_minigame_holder.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"

namespace {

using hom::HOMCubeRotOverlayAnim;
using hom::HOMMinigameOverlayAnim;
using hom::HOMOverlayAnimFactory;
using hom::HOMPageFlipOverlayAnim;

// The size of the recording screen. DrawnCorners divides pixel positions by it, so expected
// corners can be written as fractions of the screen.
constexpr float kCubeScreenWidth = 1366.0f;
constexpr float kCubeScreenHeight = 768.0f;

// A mini-game overlay that notes each drawing's origin, and in which cache it landed.
class CubeProbeOverlay : public hom::HOMOverlayMinigame {
 public:
  CubeProbeOverlay(std::unique_ptr<GameHolder> holder, std::string label, std::vector<std::string>* trace)
      : HOMOverlayMinigame(std::move(holder)), label_(std::move(label)), trace_(trace) {}
  void Render(const Vec2& origin, float) override {
    // Tests count these entries to learn how often the overlay was drawn, and read the origin to
    // see where a capture placed it.
    origins.push_back(origin);
    trace_->push_back("render " + label_);
  }

  std::vector<Vec2> origins;

 private:
  std::string label_;
  std::vector<std::string>* trace_;
};

// Derives from the general overlay and not from the mini-game one, which is what the animations'
// type check has to reject.
class CubePlainOverlay : public hom::HOMOverlay {
 public:
  CubePlainOverlay() : HOMOverlay("plain", nullptr) {}
  void Render(const Vec2&, float) override {}
};

// A recording cache that names itself in a trace shared with the overlays when drawing begins.
class LabelledCache : public RecordingImageCache {
 public:
  LabelledCache(std::string label, std::vector<std::string>* trace)
      : RecordingImageCache(&calls_), label_(std::move(label)), trace_(trace) {}
  bool BeginRender() override {
    // The line is written before the base class answers, so a capture that fails to begin is still
    // in the trace.
    trace_->push_back("begin " + label_);
    return RecordingImageCache::BeginRender();
  }

 private:
  std::vector<std::string> calls_;
  std::string label_;
  std::vector<std::string>* trace_;
};

// A mini-game overlay whose game's screen rectangle the test gives.
struct CubeGameOverlay {
  // The two corners become the room's scroll limits, from which the animations get their area:
  // (0.2, 0.1) to (0.6, 0.5) gives position (0.2, 0.1) and size (0.4, 0.4).
  CubeGameOverlay(const std::string& label, Vec2 min, Vec2 max, std::vector<std::string>* trace) {
    room.scrollMin = min;
    room.scrollMax = max;
    game = std::make_unique<FakeMinigame>(label, &gameTrace, &room);
    auto holder = std::make_unique<GameHolder>();
    // The holder gets a plain pointer, and the game stays owned by this struct. Since members are
    // destroyed in reverse order, an overlay still in owned goes before its game, and the game
    // before its room.
    holder->game = game.get();
    owned = std::make_unique<CubeProbeOverlay>(std::move(holder), label, trace);
    // Keeps the overlay reachable after PlacePartner has moved owned into the popup manager. From
    // then on it is valid only as long as the manager keeps the overlay.
    overlay = owned.get();
  }

  BoundedRoom room;
  MinigameTrace gameTrace;
  std::unique_ptr<FakeMinigame> game;
  std::unique_ptr<CubeProbeOverlay> owned;
  CubeProbeOverlay* overlay;
};

class CubePageFlipTest : public ::testing::Test {
 protected:
  CubePageFlipTest() {
    HOMOverlayAnimFactory::RegisterTransitions(HOMOverlayAnimFactory::Instance());
    // Lets PlayAnimation on an overlay build its animation by name through the same factory that
    // Started calls directly, so a placed partner runs the real cube or page flip kind.
    hom::HOMOverlayAnims::Install(&HOMOverlayAnimFactory::Make);
    auto pool = std::make_unique<FakeImageCachePool>(&poolCalls_);
    // The graphics object takes the pool over below; this pointer stays behind so that tests can
    // choose which caches it lends and read what was asked of it.
    pool_ = pool.get();
    pool_->lendFirst = {&cacheA_, &cacheB_, &cacheC_};
    graphics_.SetImageCachePool(std::move(pool));
  }
  ~CubePageFlipTest() override {
    // The manager goes first because a placed partner's overlay refers to a game and room that
    // partner_ still owns, and its animation may hold a cache. The pool is taken away last, while
    // the caches it points to still exist.
    hom::HOMPopupManager::ResetInstance();
    hom::HOMOverlayAnims::Install(nullptr);
    minigames::ResetMinigamesState();
    graphics_.SetImageCachePool(nullptr);
  }

  // The named animation for the overlay, started and updated once with 0.
  std::unique_ptr<HOMMinigameOverlayAnim> Started(const std::string& name, hom::HOMOverlay* overlay) {
    std::unique_ptr<HOMMinigameOverlayAnim> anim = HOMOverlayAnimFactory::Make(name, overlay);
    EXPECT_NE(anim, nullptr) << name;
    if (!anim) return nullptr;
    anim->Start();
    // The step of 0 brings the animation through its first tick, with its checks, pairing and
    // first capture, without using up any of its time.
    anim->Update(0.0f);
    return anim;
  }
  // Places the partner's overlay in the popup manager's list, running the named animation.
  CubeProbeOverlay* PlacePartner(const std::string& animation) {
    // Queuing alone is not enough: the manager's update moves the overlay into the list that an
    // opening animation searches for its partner. The lookup confirms this before a test relies on
    // it.
    hom::HOMPopupManager& manager = hom::HOMPopupManager::Instance();
    manager.QueuePopup(std::move(partner_->owned), hom::OverlayPlace::kBack, "", "", "");
    manager.Update(0.01f);
    EXPECT_EQ(manager.FindPopup("", hom::kOverlayMinigame, nullptr), partner_->overlay);
    // An empty name leaves the partner in the list with no animation, which is a different case
    // from having no partner at all.
    if (!animation.empty()) partner_->overlay->PlayAnimation(animation, hom::OverlayAnimState::kClosing);
    return partner_->overlay;
  }
  // Drops the placed partner and makes a new one.
  void RenewPartner() {
    // The manager has to drop the old overlay before partner_ is replaced, since replacing it
    // destroys the game and room which that overlay uses.
    hom::HOMPopupManager::ResetInstance();
    partner_ = NewPartner();
  }
  std::unique_ptr<CubeGameOverlay> NewPartner() {
    return std::make_unique<CubeGameOverlay>("partner", Vec2(0.1f, 0.2f), Vec2(0.9f, 0.8f), &trace_);
  }
  // The corners the face draws now, in screen units, from its six vertices.
  std::vector<Vec2> DrawnCorners(HOMMinigameOverlayAnim& anim) {
    graphics_.Clear();
    anim.Render(Vec2(0.0f, 0.0f), 1.0f);
    std::vector<Vec2> corners;
    // Anything but exactly one draw gives an empty list, so a test can check for "nothing drawn"
    // by the list being empty.
    if (graphics_.Draws().size() != 1u) return corners;
    const auto& v = graphics_.Draws()[0].vertices;
    // (top-left, top-right, bottom-right) and (top-left, bottom-right, bottom-left).
    for (int i : {0, 1, 2, 5}) corners.push_back(Vec2(v[i].x / kCubeScreenWidth, v[i].y / kCubeScreenHeight));
    return corners;
  }

  LogCapture log_;
  // Declared ahead of the caches and both overlays, which keep its address, so it is built before
  // them and destroyed after them.
  std::vector<std::string> trace_;
  std::vector<std::string> poolCalls_;
  RecordingGraphics graphics_{static_cast<int>(kCubeScreenWidth), static_cast<int>(kCubeScreenHeight)};
  LabelledCache cacheA_{"A", &trace_};
  LabelledCache cacheB_{"B", &trace_};
  LabelledCache cacheC_{"C", &trace_};
  FakeImageCachePool* pool_ = nullptr;
  CubeGameOverlay own_{"own", Vec2(0.2f, 0.1f), Vec2(0.6f, 0.5f), &trace_};
  std::unique_ptr<CubeGameOverlay> partner_ = NewPartner();
};

void ExpectCorners(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected, const std::string& what) {
  // A failed assertion leaves this function, which keeps the loop from reading past a short list;
  // the calling test carries on.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << what << " corner " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f) << what << " corner " << i;
  }
}

TEST_F(CubePageFlipTest, TheEightNamesBuildTheCubeAndPageFlipKinds) {
  struct Case {
    const char* name;
    bool cube, incoming;
  };
  // The mixed-case entries show that names are matched without regard to case. A "start" name
  // belongs to the incoming overlay and an "end" name to the outgoing one.
  const Case cases[] = {{"cubestart_l", true, true},      {"CubeEnd_L", true, false},
                        {"cubestart_r", true, true},      {"cubeend_r", true, false},
                        {"pageflipstart_f", false, true}, {"pageflipend_f", false, false},
                        {"PageFlipStart_B", false, true}, {"pageflipend_b", false, false}};
  for (const Case& c : cases) {
    std::unique_ptr<HOMMinigameOverlayAnim> anim = HOMOverlayAnimFactory::Make(c.name, own_.overlay);
    auto* cube = dynamic_cast<HOMCubeRotOverlayAnim*>(anim.get());
    auto* page = dynamic_cast<HOMPageFlipOverlayAnim*>(anim.get());
    // The cast to the other kind gives null, so this has to stop the test before the next line
    // uses the pointer.
    ASSERT_TRUE(c.cube ? cube != nullptr : page != nullptr) << c.name;
    EXPECT_EQ(c.cube ? cube->IsIncoming() : page->IsIncoming(), c.incoming) << c.name;
    EXPECT_FLOAT_EQ(anim->GetTimer().duration, c.cube ? 0.5f : 0.7f) << c.name;
    EXPECT_EQ(anim->GetEffectName(), c.cube ? "cube_rot" : "pageflip") << c.name;
  }
}

TEST_F(CubePageFlipTest, ALoneCubeStartRightGrowsFromTheLeftEdgeToTheFullWidth) {
  std::unique_ptr<HOMMinigameOverlayAnim> anim = Started("cubestart_r", own_.overlay);
  // Area (0.2, 0.1) size (0.4, 0.4); at t = 0.5 s = 1: inset 0.2 × 0.35 × 0.4, bulge 0.2 × 0.4.
  ExpectCorners(DrawnCorners(*anim), {{0.2f, 0.1f}, {0.2f, 0.1f}, {0.2f, 0.5f}, {0.2f, 0.5f}}, "t = 0");
  anim->Update(0.25f);
  ExpectCorners(DrawnCorners(*anim), {{0.228f, 0.1f}, {0.4f, 0.02f}, {0.4f, 0.58f}, {0.228f, 0.5f}}, "t = 0.5");
  // Stops 0.0001 s short of the 0.5 s turn, while the face still draws. The missing 0.0002 of the
  // turn moves the travelling edge by 0.4 × 0.0002 = 0.00008, inside the tolerance of 0.0001.
  anim->Update(0.2499f);
  std::vector<Vec2> end = DrawnCorners(*anim);
  ExpectCorners(end, {{0.2f, 0.1f}, {0.6f, 0.1f}, {0.6f, 0.5f}, {0.2f, 0.5f}}, "t = 1");
  anim->Update(0.01f);
  EXPECT_FALSE(anim->IsRunning());
  EXPECT_FALSE(own_.overlay->IsClosed()) << "an opening face leaves its overlay open";
}

TEST_F(CubePageFlipTest, AtHalfTimeTheFixedEdgeIsPulledInAndTheTravellingEdgeBulges) {
  // Area (0.2, 0.1) size (0.4, 0.4): pulled in by 0.028, bulging by 0.08, the travelling x 0.4.
  struct Case {
    const char* name;
    std::vector<Vec2> corners;
  };
  // The shapes come in two pairs. For cubestart_r and cubeend_l the left edge is fixed, at 0.2 +
  // 0.028 = 0.228, and the right one travels; for the other two the right edge is fixed, at 0.6 -
  // 0.028 = 0.572. The travelling edge reaches from 0.1 - 0.08 = 0.02 down to 0.5 + 0.08 = 0.58.
  const Case cases[] = {
      {"cubestart_r", {{0.228f, 0.1f}, {0.4f, 0.02f}, {0.4f, 0.58f}, {0.228f, 0.5f}}},
      {"cubeend_r", {{0.4f, 0.02f}, {0.572f, 0.1f}, {0.572f, 0.5f}, {0.4f, 0.58f}}},
      {"cubestart_l", {{0.4f, 0.02f}, {0.572f, 0.1f}, {0.572f, 0.5f}, {0.4f, 0.58f}}},
      {"cubeend_l", {{0.228f, 0.1f}, {0.4f, 0.02f}, {0.4f, 0.58f}, {0.228f, 0.5f}}},
  };
  for (const Case& c : cases) {
    pool_->lent = &cacheA_;
    std::unique_ptr<HOMMinigameOverlayAnim> anim = Started(c.name, own_.overlay);
    anim->Update(0.25f);
    ExpectCorners(DrawnCorners(*anim), c.corners, c.name);
  }
}

TEST_F(CubePageFlipTest, ThePlayAreaIsCapturedEveryFrameIntoAPowerOfTwoCapture) {
  // Makes the capture of the first tick fail, so the face exists and has its cache but holds no
  // picture yet.
  cacheA_.beginSucceeds = false;
  std::unique_ptr<HOMMinigameOverlayAnim> anim = Started("cubeend_r", own_.overlay);
  auto* cube = dynamic_cast<HOMCubeRotOverlayAnim*>(anim.get());
  // 0.4 of 1366 and 768 pixels: 547 and 308.
  EXPECT_NE(pool_->lastAcquire.find("1024x512x32"), std::string::npos) << pool_->lastAcquire;
  // The picture fills just part of the rounded-up cache, so the texture ends at the unrounded
  // size: 546.4 / 1024 is about 0.534 across, and 307.2 / 512 = 0.6 down.
  EXPECT_NEAR(cube->GetUVEnd().x, 0.4f * kCubeScreenWidth / 1024.0f, 1e-4f);
  EXPECT_NEAR(cube->GetUVEnd().y, 0.4f * kCubeScreenHeight / 512.0f, 1e-4f);
  EXPECT_TRUE(DrawnCorners(*anim).empty()) << "nothing is drawn before a capture";
  EXPECT_TRUE(own_.overlay->origins.empty());
  cacheA_.beginSucceeds = true;
  anim->Update(0.1f);
  anim->Update(0.1f);
  // Two updates give two drawings of the overlay: the capture is renewed at each tick, so the
  // turning face keeps showing a live game.
  ASSERT_EQ(own_.overlay->origins.size(), 2u);
  EXPECT_FLOAT_EQ(own_.overlay->origins[1].x, 0.2f) << "the area's corner lands at the capture's origin";
  EXPECT_FLOAT_EQ(own_.overlay->origins[1].y, 0.1f);
  EXPECT_EQ(DrawnCorners(*anim).size(), 4u);
  EXPECT_FALSE(anim->IsCapturing());
  // Brings the elapsed time to 0.6 s, past the 0.5 s duration, so the face finishes and closes its
  // overlay.
  anim->Update(0.4f);
  EXPECT_TRUE(own_.overlay->IsClosed()) << "a closing face closes its overlay";
  anim.reset();
  EXPECT_EQ(std::count(poolCalls_.begin(), poolCalls_.end(), "Release"), 1);
}

TEST_F(CubePageFlipTest, ACubeStartFollowsTheRunningCubeEndAndBothEndTogether) {
  PlacePartner("cubeend_l");
  auto* leader = dynamic_cast<HOMCubeRotOverlayAnim*>(partner_->overlay->GetAnimation());
  ASSERT_NE(leader, nullptr);
  // Gives the leader a head start, so the follower's remaining 0.4 s can be told apart from a
  // fresh 0.5 s.
  leader->Update(0.1f);
  std::unique_ptr<HOMMinigameOverlayAnim> anim = Started("cubestart_l", own_.overlay);
  auto* follower = dynamic_cast<HOMCubeRotOverlayAnim*>(anim.get());
  EXPECT_EQ(follower->GetLeader(), leader);
  EXPECT_EQ(leader->GetFollower(), follower);
  EXPECT_FLOAT_EQ(follower->GetTimer().remaining, 0.4f) << "the leader's remaining time";
  // The overlay's own area would give 0.2 here and a height of 0.4 below. Taking over the
  // partner's area is what lets the two faces share an edge.
  EXPECT_FLOAT_EQ(follower->GetAreaPosition().x, 0.1f) << "the leader's area";
  EXPECT_FLOAT_EQ(follower->GetAreaSize().y, 0.6f);
  // Both faces now have 0.25 s left, half of the turn. They have to be advanced by the same step
  // for their edges to meet; the shared one stands at 0.1 + 0.8 × 0.5 = 0.5.
  leader->Update(0.15f);
  follower->Update(0.15f);
  const std::vector<Vec2> outgoing = DrawnCorners(*leader);
  const std::vector<Vec2> incoming = DrawnCorners(*follower);
  ASSERT_EQ(outgoing.size(), 4u);
  ASSERT_EQ(incoming.size(), 4u);
  // Turning left: the outgoing face's right edge travels, the incoming face's left edge.
  EXPECT_NEAR(outgoing[1].x, incoming[0].x, 1e-5f);
  EXPECT_NEAR(outgoing[2].y, incoming[3].y, 1e-5f);
  // Steps past the leader's last 0.25 s. Finishing cuts the links on both sides, yet the leader
  // object stays with its overlay and can still be asked.
  leader->Update(0.3f);
  EXPECT_TRUE(partner_->overlay->IsClosed());
  EXPECT_EQ(leader->GetFollower(), nullptr);
  EXPECT_EQ(follower->GetLeader(), nullptr);
  // A step of 0 adds no time, so the follower stops because its leader finished and not because
  // its own clock ran out.
  follower->Update(0.0f);
  EXPECT_FALSE(follower->IsRunning()) << "ended with its leader";
}

TEST_F(CubePageFlipTest, DeletingEitherFaceOfAPairCutsBothLinks) {
  PlacePartner("cubeend_r");
  auto* leader = dynamic_cast<HOMCubeRotOverlayAnim*>(partner_->overlay->GetAnimation());
  std::unique_ptr<HOMMinigameOverlayAnim> anim = Started("cubestart_r", own_.overlay);
  ASSERT_EQ(leader->GetFollower(), anim.get());
  // Deleting the follower has to clear the leader's pointer to it, or the leader would keep the
  // address of a destroyed object. The second start shows that a leader freed this way can be
  // paired again.
  anim.reset();
  EXPECT_EQ(leader->GetFollower(), nullptr);
  anim = Started("cubestart_r", own_.overlay);
  ASSERT_EQ(leader->GetFollower(), anim.get());
  // Replacing the partner's animation deletes the leader, so the local pointer must not be used
  // from here on. Unlike a leader that finishes, one that is deleted in mid-turn leaves its
  // follower running.
  partner_->overlay->PlayAnimation("", hom::OverlayAnimState::kNone);
  EXPECT_EQ(dynamic_cast<HOMCubeRotOverlayAnim*>(anim.get())->GetLeader(), nullptr);
  anim->Update(0.1f);
  EXPECT_TRUE(anim->IsRunning()) << "on its own time";
}

TEST_F(CubePageFlipTest, BadOverlaysDropEitherAnimationAtItsFirstTick) {
  CubePlainOverlay plain;
  CubeGameOverlay noGame("none", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), &trace_);
  static_cast<GameHolder*>(noGame.overlay->GetHolder())->game = nullptr;
  // Left and right limits are both 0.3, so the area has a height of 0.6 but no width.
  CubeGameOverlay flat("flat", Vec2(0.3f, 0.3f), Vec2(0.3f, 0.9f), &trace_);
  struct Case {
    const char* name;
    hom::HOMOverlay* overlay;
    bool emptyPool;
    int level;
    const char* text;
  };
  const Case cases[] = {
      {"cubestart_r", &plain, false, MSG_WARNING, "Overlay is not the correct type!!! Expecting minigame overlay!!!"},
      {"cubeend_l", noGame.overlay, false, MSG_WARNING, "Could not get minigame from overlay!!!"},
      {"cubestart_l", flat.overlay, false, MSG_WARNING, "Invalid minigame size!!!"},
      {"cubeend_r", own_.overlay, true, MSG_FATAL, "Error creating ImageCache!!!"},
      {"pageflipend_f", &plain, false, MSG_WARNING, "Overlay is not the correct type!!! Expecting minigame overlay!!!"},
      {"pageflipstart_b", noGame.overlay, false, MSG_WARNING, "Could not get minigame from overlay!!!"},
      {"pageflipstart_f", own_.overlay, false, MSG_ERROR, "Cannot find pair pageflip overlay anim."},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // With the list of first loans emptied, the single cache in lent, or null for the empty pool,
    // decides what an animation gets.
    pool_->lendFirst.clear();
    pool_->lent = c.emptyPool ? nullptr : &cacheA_;
    std::unique_ptr<HOMMinigameOverlayAnim> anim = Started(c.name, c.overlay);
    EXPECT_TRUE(log.Contains(c.level, c.text)) << c.name;
    EXPECT_FALSE(anim->IsRunning()) << c.name;
  }
  // The cubeend_r case did this: its capture could not be made, but an overlay on its way out must
  // still go away.
  EXPECT_TRUE(own_.overlay->IsClosed()) << "a closing face still closes its overlay";
}

TEST_F(CubePageFlipTest, AnOpeningPageFlipTurnsFromThePartnersClosingOne) {
  struct Case {
    const char* opening;
    const char* closing;
    std::vector<std::string> captures;
    vfx::VFXBook::Turn turn;
  };
  // The cache lent first is A. Turning forward, it takes the partner's old page and B the new one;
  // turning back, the two change places.
  const Case cases[] = {
      {"pageflipstart_f", "pageflipend_f", {"A:partner", "B:own"},
       vfx::VFXBook::Turn::kForward},
      {"pageflipstart_b", "pageflipend_b", {"A:own", "B:partner"},
       vfx::VFXBook::Turn::kReverse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opening);
    RenewPartner();
    PlacePartner(c.closing);
    pool_->lendFirst = {&cacheA_, &cacheB_};
    // Drops what was traced while the partner was placed, so the list below holds just the
    // captures made by the opening animation.
    trace_.clear();
    std::unique_ptr<HOMMinigameOverlayAnim> anim = Started(c.opening, own_.overlay);
    vfx::VFXBook* book = dynamic_cast<HOMPageFlipOverlayAnim*>(anim.get())->GetBook();
    ASSERT_NE(book, nullptr);
    // Each drawing lands in the page whose capture began last.
    std::vector<std::string> captured;
    std::string page;
    for (const std::string& line : trace_) {
      // Splits the trace by prefix: "begin A" followed by "render partner" becomes "A:partner".
      if (line.rfind("begin ", 0) == 0) page = line.substr(6);
      if (line.rfind("render ", 0) == 0) captured.push_back(page + ":" + line.substr(7));
    }
    EXPECT_EQ(captured, c.captures);
    EXPECT_EQ(book->GetTurn(), c.turn);
    EXPECT_FLOAT_EQ(book->GetCounter().duration, 0.7f);
    EXPECT_TRUE(book->IsRunning());

    graphics_.Clear();
    // The book of the opening animation already shows the partner's picture, so the closing
    // animation must add neither a drawing of its overlay nor a textured draw of its own.
    const size_t partnerDraws = partner_->overlay->origins.size();
    partner_->overlay->GetAnimation()->Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_EQ(partner_->overlay->origins.size(), partnerDraws) << "the closing page draws nothing";
    EXPECT_TRUE(graphics_.Draws().empty());
    anim->Update(0.35f);
    EXPECT_NEAR(book->GetCounter().remaining, 0.35f, 1e-4f);
    // The two steps add up to 0.71 s, just over the 0.7 s duration.
    anim->Update(0.36f);
    EXPECT_FALSE(anim->IsRunning());
  }
}

TEST_F(CubePageFlipTest, WithoutAClosingPageFlipBesideItAnOpeningOneShowsItsOverlayAtOnce) {
  // A partner is present each time but is not running a closing page flip: it has no animation, a
  // closing cube, or an opening page flip. This is not an error, unlike finding no other overlay
  // at all.
  for (const char* partnerAnimation : {"", "cubeend_l", "pageflipstart_f"}) {
    SCOPED_TRACE(partnerAnimation);
    RenewPartner();
    PlacePartner(partnerAnimation);
    pool_->lent = &cacheC_;
    LogCapture log;
    std::unique_ptr<HOMMinigameOverlayAnim> anim = Started("pageflipstart_f", own_.overlay);
    EXPECT_EQ(dynamic_cast<HOMPageFlipOverlayAnim*>(anim.get())->GetBook(), nullptr);
    // The overlay is shared by the three rounds and may have been drawn before, so the check
    // compares with the count taken here.
    const size_t before = own_.overlay->origins.size();
    anim->Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_EQ(own_.overlay->origins.size(), before + 1) << "the new overlay shows";
    // Even without a book the animation keeps its 0.7 s: it still runs at 0.69 s and has ended at
    // 0.71 s.
    anim->Update(0.69f);
    EXPECT_TRUE(anim->IsRunning());
    anim->Update(0.02f);
    EXPECT_FALSE(anim->IsRunning());
    EXPECT_FALSE(log.Contains(MSG_ERROR, "Cannot find pair pageflip overlay anim."));
  }
}

}  // namespace
