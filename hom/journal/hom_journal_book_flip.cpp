#include "hom/journal/hom_journal_book_flip.h"

#include <utility>

#include "graphics/graphics.h"
#include "ui/ui_widget.h"
#include "vfx/effects/vfx_book.h"

namespace hom {

namespace {

// The flip kind's creator: a flip over the page-turn kind, starting as the turn says.
template <const char* BookKind, HOMJournalBookFlip::StartTurn Turn>
HOMJournalPageFlip* MakeJournalBookFlip(HOMJournalStoryTabFlipUI* owner) {
  return new HOMJournalBookFlip(owner, BookKind, Turn);
}

constexpr char kJournalPlainBook[] = "book";
constexpr char kJournalSwipeBook[] = "natural_swipe";
constexpr char kJournalSweepBook[] = "sweep";
constexpr char kJournalFadeBook[] = "fade";

}  // namespace

HOMJournalBookFlip::HOMJournalBookFlip(HOMJournalStoryTabFlipUI* owner, std::string bookKind, StartTurn startTurn)
    : owner_(owner), bookKind_(std::move(bookKind)), startTurn_(startTurn) {}

HOMJournalBookFlip::~HOMJournalBookFlip() = default;

void HOMJournalBookFlip::RegisterKinds(Factory& factory) {
  using Turn = StartTurn;
  factory.Register(&MakeJournalBookFlip<kJournalPlainBook, Turn::kAsGiven>, "default");
  factory.Register(&MakeJournalBookFlip<kJournalPlainBook, Turn::kAsGiven>, "book");
  // The swipe slides from page A to page B going forward, the other kinds the other way.
  factory.Register(&MakeJournalBookFlip<kJournalSwipeBook, Turn::kInverted>, "swipe");
  factory.Register(&MakeJournalBookFlip<kJournalSweepBook, Turn::kAsGiven>, "sweep");
  factory.Register(&MakeJournalBookFlip<kJournalFadeBook, Turn::kAsGiven>, "fade");
}

void HOMJournalBookFlip::CreateBook() { book_ = vfx::VFXBook::Create(bookKind_); }

void HOMJournalBookFlip::Update(float dt) {
  if (book_) book_->Update(dt);
}

void HOMJournalBookFlip::Render(const Vec2& origin, float scale) {
  if (!book_) return;
  Graphics* graphics = Graphics::Instance();
  const bool filtering = graphics && graphics->IsLinearFiltering();
  if (graphics) graphics->SetLinearFiltering(false);
  book_->Render(origin, scale);
  if (graphics) graphics->SetLinearFiltering(filtering);
}

// The journal's own panel is captured, as it shows the entry now: the same panel loaded afresh
// from its file would show an empty page.
bool HOMJournalBookFlip::CaptureA(ui::UIWidget* panel, const std::string& widget) {
  if (!book_ || !panel) return false;
  vfx::VFXBookUIObj page(*panel, widget);
  if (page.IsLoaded()) book_->CapturePageA(page);
  return true;
}

bool HOMJournalBookFlip::CaptureB(ui::UIWidget* panel, const std::string& widget) {
  if (!book_ || !panel) return false;
  vfx::VFXBookUIObj page(*panel, widget);
  if (page.IsLoaded()) book_->CapturePageB(page);
  return true;
}

bool HOMJournalBookFlip::Start(Direction direction, float duration) {
  if (!book_) return false;
  const bool reverse = (direction == Direction::kBackward) != (startTurn_ == StartTurn::kInverted);
  book_->Start(duration, reverse ? vfx::VFXBook::Turn::kReverse : vfx::VFXBook::Turn::kForward);
  return true;
}

bool HOMJournalBookFlip::IsRunning() const { return book_ && book_->IsRunning(); }

void HOMJournalBookFlip::Hurry() {
  if (book_) book_->Hurry();
}

void HOMJournalBookFlip::SetRect(const Vec2& position, const Vec2& size) {
  position_ = position;
  size_ = size;
  if (book_) book_->Setup(position, size);
}

}  // namespace hom
