#include "vfx/effects/vfx_book.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/disk_path.h"
#include "core/geometry.h"
#include "core/hash_name.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace vfx {

namespace {

constexpr uint32_t kBookWhite = 0xFFFFFFFFu;
constexpr const char* kDefaultBookKind = "default";
// The turning corner's lift over the top edge at mid-turn, in normalised units.
constexpr float kBookCornerLift = 0.1f;
constexpr float kBookHalfTurn = 3.14f;
// A quarter turn, as the natural swipe's easing writes it.
constexpr float kBookSwipeQuarterTurn = 1.570795f;
// The curl's polygons: the flat part has at most five points, the folded part four.
constexpr int kBookMaxPolygonPoints = 5;

bool RegisterBookKinds(VFXBook::Factory& factory) {
  factory.Register(&VFXBook::Factory::Make<VFXBook>, kDefaultBookKind);
  factory.Register(&VFXBook::Factory::Make<VFXBook>, "book");
  factory.Register(&VFXBook::Factory::Make<VFXBookSwipe>, "swipe");
  factory.Register(&VFXBook::Factory::Make<VFXBookNaturalSwipe>, "natural_swipe");
  factory.Register(&VFXBook::Factory::Make<VFXBookSweep>, "sweep");
  factory.Register(&VFXBook::Factory::Make<VFXBookFade>, "fade");
  return true;
}

// The books' panel manager. The process's manager is made first, so that it outlives this one at
// exit: the captured panels' widgets reach it as they die.
std::unique_ptr<ui::UIManager>& BookPanelManagerSlot() {
  ui::UIManager::Instance();
  static std::unique_ptr<ui::UIManager> manager;
  return manager;
}

// A page side in pixels: the smallest power of two from 2 up that holds them; 0 when none does.
int BookPageSide(float pixels) { return NextPowerOfTwo(static_cast<int32_t>(std::ceil(pixels))); }

uint32_t BookWhiteWithAlpha(float alpha) {
  const float clamped = std::clamp(alpha, 0.0f, 1.0f);
  return static_cast<uint32_t>(clamped * 255.0f) << 24 | 0x00FFFFFFu;
}

// A point of the curl in pixels (half a pixel back, as quads are) with its texture coordinates.
ScreenVertex BookCurlVertex(const Vec2& point, const Vec2& uv) {
  const float x = static_cast<float>(g_screen.width) * point.x - 0.5f + static_cast<float>(g_screen.drawOffsetX);
  const float y = static_cast<float>(g_screen.height) * point.y - 0.5f + static_cast<float>(g_screen.drawOffsetY);
  return ScreenVertex{x, y, 0.0f, 1.0f, kBookWhite, uv.x, uv.y};
}

// A polygon of the curl: its points and their texture coordinates (before the cache's mapping).
struct BookPolygon {
  Vec2 points[kBookMaxPolygonPoints];
  Vec2 uvs[kBookMaxPolygonPoints];
  int count = 0;

  void Add(const Vec2& point, const Vec2& uv = Vec2(0.0f, 0.0f)) {
    if (count == kBookMaxPolygonPoints) return;
    points[count] = point;
    uvs[count] = uv;
    ++count;
  }
};

// The polygon as a fan of triangles (first point, point i, point i + 1) with the page's texture.
void DrawBookFan(Graphics& graphics, ImageCache* page, const BookPolygon& polygon) {
  if (polygon.count < 3) return;
  ScreenVertex* out = GetScratchVertices();
  int count = 0;
  for (int i = 1; i + 1 < polygon.count; ++i) {
    for (int corner : {0, i, i + 1}) {
      out[count++] = BookCurlVertex(polygon.points[corner], page->GetUVScale(polygon.uvs[corner]));
    }
  }
  page->Bind(0);
  graphics.DrawVertices(out, count, kPrimitiveTriangles);
}

}  // namespace

// --- VFXBookUIObj ------------------------------------------------------------------------------

VFXBookUIObj::VFXBookUIObj(const std::string& panel, const std::string& widget) : wholePanel_(widget.empty()) {
  if (panel.empty() || !IsSafeRelativePath(panel)) return;
  panel_ = VFXBook::GetPanelManager().LoadPanel("ui/" + panel + ".ui");
  if (panel_ && !wholePanel_) widget_ = panel_->FindWidget(widget);
}

VFXBookUIObj::VFXBookUIObj(ui::UIWidget& shownPanel, const std::string& widget)
    : panel_(&shownPanel), wholePanel_(widget.empty()) {
  if (!wholePanel_) widget_ = shownPanel.FindWidget(widget);
}

ui::UIWidget* VFXBookUIObj::Drawn() const { return wholePanel_ ? panel_ : widget_; }

void VFXBookUIObj::Render(const Vec2& position) {
  ui::UIWidget* root = panel_;
  ui::UIWidget* drawn = Drawn();
  if (!root || !drawn) return;
  // The root moves back by the position, so the panel's part there lands at the page's origin
  // (at minus the position itself for a panel at the origin, as panels usually are).
  const Vec2 rootPosition = root->GetAbsolutePos();
  root->SetAbsolutePos(rootPosition - position);
  const bool wasVisible = drawn->IsVisible();
  if (!wasVisible) drawn->SetVisible(true);
  {
    ScopedRestore<bool> intoTexture(&g_screen.renderingToCache, true);
    drawn->Render(false);
  }
  if (!wasVisible) drawn->SetVisible(false);
  root->SetAbsolutePos(rootPosition);
}

Vec2 VFXBookUIObj::GetPosition() const {
  const ui::UIWidget* drawn = Drawn();
  return drawn ? drawn->GetAbsolutePos() : VFXBookObj::GetPosition();
}

Vec2 VFXBookUIObj::GetSize() const {
  const ui::UIWidget* drawn = Drawn();
  return drawn ? drawn->GetSize() : VFXBookObj::GetSize();
}

// --- VFXBook: kinds and panels -------------------------------------------------------------------

VFXBook::Factory& VFXBook::GetFactory() {
  static Factory factory;
  static const bool registered = RegisterBookKinds(factory);
  (void)registered;
  return factory;
}

std::unique_ptr<VFXBook> VFXBook::Create(const std::string& kind) {
  Factory& factory = GetFactory();
  std::unique_ptr<VFXBook> book(factory.Create(kind));
  if (!book) book.reset(factory.Create(kDefaultBookKind));
  if (!book) book = std::make_unique<VFXBook>();
  return book;
}

ui::UIManager& VFXBook::GetPanelManager() {
  std::unique_ptr<ui::UIManager>& manager = BookPanelManagerSlot();
  if (!manager) manager = ui::UIManager::CreatePrivate();
  return *manager;
}

void VFXBook::ResetPanelManager() { BookPanelManagerSlot().reset(); }

// --- VFXBook: pages ------------------------------------------------------------------------------

VFXBook::~VFXBook() { ReleasePages(); }

void VFXBook::ReleasePages() {
  for (ImageCache** page : {&pageA_, &pageB_}) {
    if (*page) ReleaseImageCache(*page);
    *page = nullptr;
  }
}

void VFXBook::Setup(const Vec2& position, const Vec2& size) {
  ReleasePages();
  position_ = position;
  size_ = size;
  const float width = std::ceil(size.x * static_cast<float>(g_screen.width));
  const float height = std::ceil(size.y * static_cast<float>(g_screen.height));
  const int sideX = BookPageSide(width);
  const int sideY = BookPageSide(height);
  if (sideX == 0 || sideY == 0) {
    uvScale_ = Vec2(0.0f, 0.0f);
    return;
  }
  uvScale_ = Vec2(width / static_cast<float>(sideX), height / static_cast<float>(sideY));
  for (ImageCache** page : {&pageA_, &pageB_}) {
    *page = AcquireImageCache(sideX, sideY, 32, "vfx_book", "vfx::VFXBook::Setup", __LINE__);
    if (*page) (*page)->Clear(kClearColour);
  }
}

void VFXBook::SetupFrom(const VFXBookObj& object) { Setup(object.GetPosition(), object.GetSize()); }

bool VFXBook::CapturePage(ImageCache* page, VFXBookObj& object) {
  if (!pageA_ || !pageB_ || !page->BeginRender()) return false;
  page->Clear(kClearColour);
  object.Render(position_);
  page->EndRender();
  return true;
}

bool VFXBook::CapturePageA(VFXBookObj& object) { return CapturePage(pageA_, object); }
bool VFXBook::CapturePageB(VFXBookObj& object) { return CapturePage(pageB_, object); }

bool VFXBook::CapturePanelA(const std::string& panel, const std::string& widget) {
  VFXBookUIObj object(panel, widget);
  return object.IsLoaded() && CapturePageA(object);
}

bool VFXBook::CapturePanelB(const std::string& panel, const std::string& widget) {
  VFXBookUIObj object(panel, widget);
  return object.IsLoaded() && CapturePageB(object);
}

// --- VFXBook: the turn ---------------------------------------------------------------------------

void VFXBook::Start(float duration, Turn turn) {
  counter_.duration = duration;
  counter_.remaining = duration;
  running_ = true;
  turn_ = turn;
}

bool VFXBook::Hurry() { return std::exchange(hurry_, true); }

void VFXBook::Stop() {
  counter_.remaining = -1.0f;
  hurry_ = false;
}

void VFXBook::Update(float dt) {
  if (!running_) {
    speed_ = 1.0f;
    hurry_ = false;
    return;
  }
  if (hurry_) {
    speed_ = std::min(speed_ + dt * GetAcceleration(), GetMaxSpeed());
  } else if (speed_ > 1.0f) {
    speed_ = std::max(speed_ - GetDeceleration() * dt, 1.0f);
  }
  counter_.Update(dt * speed_);
  if (counter_.IsDone()) {
    running_ = false;
    hurry_ = false;
  }
}

float VFXBook::GetProgress(Turn turn) const {
  const float progress = counter_.GetProgress();
  return turn == Turn::kReverse ? 1.0f - progress : progress;
}

void VFXBook::Render(const Vec2& origin, float scale) {
  const Vec2 position = position_;
  const Vec2 size = size_;
  position_ = (position_ - origin) * scale;
  size_ = size_ * scale;
  DrawTurn(turn_);
  position_ = position;
  size_ = size;
}

Vec2 VFXBook::PageUV(const ImageCache* page, float u, float v) const {
  return page->GetUVScale(Vec2(u * uvScale_.x, v * uvScale_.y));
}

void VFXBook::DrawPageQuad(ImageCache* page, const Vec2& position, const Vec2& size, const Vec2& uvFrom,
                           const Vec2& uvTo, uint32_t colour) const {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !page) return;
  ScreenVertex* out = GetScratchVertices();
  const int count = MakeQuad(position, size, PageUV(page, uvFrom.x, uvFrom.y), PageUV(page, uvTo.x, uvTo.y),
                             colour, out);
  page->Bind(0);
  graphics->DrawVertices(out, count, kPrimitiveTriangles);
}

void VFXBook::DrawTurn(Turn turn) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !pageA_ || !pageB_ || size_.x <= 0.0f || size_.y <= 0.0f) return;
  const bool reverse = turn == Turn::kReverse;
  const float left = position_.x;
  const float top = position_.y;
  const float width = size_.x;
  const float height = size_.y;
  const float right = left + width;
  const float bottom = top + height;
  const Vec2 spineTop(left + width / 2.0f, top);
  const Vec2 spineBottom(left + width / 2.0f, bottom);
  const Vec2 outerTop(reverse ? left : right, top);
  const Vec2 outerBottom(reverse ? left : right, bottom);

  // The half the turning page uncovers lies under everything else.
  if (reverse) {
    DrawPageQuad(pageA_, position_, Vec2(width / 2.0f, height), Vec2(0.0f, 0.0f), Vec2(0.5f, 1.0f), kBookWhite);
  } else {
    DrawPageQuad(pageB_, spineTop, Vec2(width / 2.0f, height), Vec2(0.5f, 0.0f), Vec2(1.0f, 1.0f), kBookWhite);
  }

  // The turning corner rides an arc over the top edge and stays within half the width of the
  // spine, as a page held at the spine does.
  const float progress = GetProgress(turn);
  Vec2 corner(std::clamp(left + progress * width, left, right),
              std::clamp(top + kBookCornerLift * std::sin(kBookHalfTurn * progress), top + g_screen.inverseHeight,
                         bottom));
  const Vec2 fromSpine = corner - spineTop;
  if (fromSpine.Length() > width / 2.0f) {
    Vec2 direction = fromSpine;
    direction.Normalize();
    corner = spineTop + direction * (width / 2.0f);
  }

  // The fold line halves the way from the corner to where it rests.
  const Vec2 middle = (corner + outerTop) * 0.5f;
  const Vec2 fold = Vec2::UnitNormal(outerTop - corner) * (reverse ? -1.0f : 1.0f);
  BookPolygon flat;
  BookPolygon folded;
  flat.Add(spineTop);
  folded.Add(corner, Vec2(0.0f, 0.0f));
  Vec2 cut;
  if (math::SegmentIntersect(spineTop, outerTop, middle, middle + fold * 2.0f, cut)) {
    flat.Add(cut);
    folded.Add(cut, Vec2((outerTop.x - cut.x) / width, 0.0f));
  } else {
    folded.Add(spineTop, Vec2((outerTop.x - spineTop.x) / width, 0.0f));
  }
  if (math::SegmentIntersect(outerTop, outerBottom, middle, middle - fold * 2.0f, cut)) {
    flat.Add(cut);
    flat.Add(outerBottom);
    folded.Add(cut, Vec2(0.0f, (corner - cut).Length() / height));
  }
  if (math::SegmentIntersect(spineBottom, outerBottom, middle, middle - fold * 2.0f, cut)) {
    flat.Add(cut);
    folded.Add(cut, Vec2((outerTop.x - cut.x) / width, 1.0f));
    Vec2 across = outerTop - corner;
    across.Normalize();
    folded.Add(cut - across * (cut - outerBottom).Length(), Vec2(0.0f, 1.0f));
  }
  flat.Add(spineBottom);

  // Texture coordinates: the flat part where it lies in the book, the folded part in the other
  // page's units from the corner (shifted a page width in reverse).
  for (int i = 0; i < flat.count; ++i) {
    flat.uvs[i] = Vec2(std::clamp((flat.points[i].x - left) / width * uvScale_.x, 0.0f, 1.0f),
                       std::clamp((flat.points[i].y - top) / height * uvScale_.y, 0.0f, 1.0f));
  }
  for (int i = 0; i < folded.count; ++i) {
    folded.uvs[i] = Vec2(folded.uvs[i].x * uvScale_.x + (reverse ? uvScale_.x : 0.0f), folded.uvs[i].y * uvScale_.y);
  }
  if (reverse) graphics->SetRenderState(kRenderCulling, 0);
  DrawBookFan(*graphics, reverse ? pageB_ : pageA_, flat);
  DrawBookFan(*graphics, reverse ? pageA_ : pageB_, folded);
  if (reverse) graphics->SetRenderState(kRenderCulling, 1);
}

// --- The other kinds -----------------------------------------------------------------------------

void VFXBookSwipe::DrawTurn(Turn turn) {
  const float x = GetProgress(turn);
  const float left = position_.x;
  const float right = position_.x + size_.x;
  // Where page A ends and page B begins.
  const float seam = right + (left - right) * x;
  if (pageA_ && x < 1.0f) {
    DrawPageQuad(pageA_, position_, Vec2(seam - left, size_.y), Vec2(x, 0.0f), Vec2(1.0f, 1.0f), kBookWhite);
  }
  if (pageB_ && x > 0.0f) {
    DrawPageQuad(pageB_, Vec2(seam, position_.y), Vec2(right - seam, size_.y), Vec2(0.0f, 0.0f), Vec2(x, 1.0f),
                 kBookWhite);
  }
}

float VFXBookNaturalSwipe::GetProgress(Turn turn) const {
  const float progress = GetCounter().GetProgress();
  const float eased = std::sin((1.0f - progress) * (1.0f - progress) * kBookSwipeQuarterTurn);
  return turn == Turn::kReverse ? eased : 1.0f - eased;
}

void VFXBookSweep::DrawTurn(Turn turn) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !pageA_ || !pageB_) return;
  const float x = GetProgress(Turn::kForward);
  const bool reverse = turn == Turn::kReverse;
  ImageCache* under = reverse ? pageB_ : pageA_;
  ImageCache* over = reverse ? pageA_ : pageB_;
  DrawPageQuad(under, position_, size_, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), kBookWhite);

  // Three columns (left, middle, right) by two rows; the middle column travels with the
  // progress, the page's alpha falling across it.
  const float fraction = reverse ? 1.0f - x : x;
  const float columns[3] = {0.0f, fraction, 1.0f};
  const float alphas[3] = {reverse ? 1.0f : 0.0f, 1.0f - x, reverse ? 0.0f : 1.0f};
  const float screenWidth = static_cast<float>(g_screen.width);
  const float screenHeight = static_cast<float>(g_screen.height);
  ScreenVertex* out = GetScratchVertices();
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Vec2 point(position_.x + columns[column] * size_.x, position_.y + row * size_.y);
      const Vec2 uv = PageUV(over, columns[column], static_cast<float>(row));
      out[row * 3 + column] = ScreenVertex{screenWidth * point.x + static_cast<float>(g_screen.drawOffsetX),
                                           screenHeight * point.y + static_cast<float>(g_screen.drawOffsetY),
                                           0.0f,
                                           1.0f,
                                           BookWhiteWithAlpha(alphas[column]),
                                           uv.x,
                                           uv.y};
    }
  }
  static const uint16_t kBookSweepIndices[12] = {0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4};
  over->Bind(0);
  graphics->DrawIndexedVertices(out, 6, kBookSweepIndices, 12, kPrimitiveTriangles);
}

void VFXBookFade::DrawTurn(Turn turn) {
  const float x = GetProgress(Turn::kForward);
  if (x >= 1.0f) return;
  DrawPageQuad(turn == Turn::kReverse ? pageA_ : pageB_, position_, size_, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f),
               BookWhiteWithAlpha(1.0f - x));
}

}  // namespace vfx
