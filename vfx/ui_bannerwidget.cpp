/*
 * Runs a slide show in a widget. The entries are the pictures to show in turn, and the slides are
 * those now being drawn, oldest first. SetImages starts the show, Update ages the fades and asks
 * ShowSlide for the next picture when the interval runs out, and DrawSlides paints from either the
 * normal or the overlay pass, depending on the force-on-top flag.
 */
#include "vfx/ui_bannerwidget.h"

#include <utility>

#include "core/string_utils.h"
#include "script/scripthelper.h"
#include "ui/ui_manager.h"
#include "vfx/effects/fade.h"

namespace ui {

UIBannerWidget::Slide::Slide() = default;
UIBannerWidget::Slide::~Slide() = default;

UIBannerWidget::UIBannerWidget(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
  SetKind(kKindBanner);
}

UIBannerWidget::~UIBannerWidget() = default;

bool UIBannerWidget::Load(const luaplus::LuaObject& table) {
  if (!UIWidget::Load(table)) return false;
  forceOnTop_ = script::GetBool(table, "ForceOnTop", false);
  const script::LuaObject images = script::GetField(table, "Images");
  // A table without "Images" is still a successful load; the present entries stay.
  if (!images.IsTable()) return true;
  std::vector<BannerEntry> entries;
  const int count = images.GetCount();
  for (int i = 1; i <= count; ++i) {
    BannerEntry entry;
    entry.image = script::ToString(images.RawGetAt(i), "");
    entries.push_back(entry);
  }
  SetImages(entries);
  return true;
}

bool UIBannerWidget::SaveExtra(WriteLua& /*writer*/) const { return true; }

std::unique_ptr<UIWidget> UIBannerWidget::Clone() const {
  auto copy = std::make_unique<UIBannerWidget>(GetParent(), NextCloneName());
  CopyTo(*copy);
  return copy;
}

void UIBannerWidget::SetImages(const std::vector<BannerEntry>& entries) {
  entries_ = entries;
  // No index equals -1, so the next call cannot take slide 0 for the one already showing. That
  // slide appears at once and the second starts fading in over it; with a single entry the second
  // call changes nothing.
  current_ = -1;
  ShowSlide(0, true);
  ShowSlide(current_ + 1, false);
}

int UIBannerWidget::ShowSlide(int index, bool instant) {
  if (entries_.empty()) return -1;
  const int count = static_cast<int>(entries_.size());
  // Wraps both ways: with 3 entries, 3 becomes 0 and -1 becomes 2.
  index = (index % count + count) % count;
  if (index == current_) return index;
  current_ = index;
  auto slide = std::make_unique<Slide>();
  slide->image.Load(entries_[static_cast<size_t>(index)].image, GetUV1(), GetUV2(), false);
  // An instant slide starts with its time already used up, so its fade counts as finished.
  slide->progress = math::Counter(transitionTime_, instant ? -1.0f : transitionTime_);
  slide->fade = MakeFade(entries_[static_cast<size_t>(index)].fade);
  slides_.push_back(std::move(slide));
  interval_.remaining = interval_.duration;
  return index;
}

std::unique_ptr<vfx::Fade> UIBannerWidget::MakeFade(const std::string& name) const {
  const vfx::FadeFactory& fades = vfx::FadeFactory::Instance();
  std::unique_ptr<vfx::Fade> fade =
      ToLower(name) == ToLower(kRandomFade) ? nullptr : fades.CreateNamed(name, columns_, rows_);
  // An unknown name falls back to a random kind.
  return fade ? std::move(fade) : fades.CreateRandom(columns_, rows_);
}

bool UIBannerWidget::Update(float dt) {
  // The show goes on while the widget is hidden.
  UIWidget::Update(dt);
  for (const std::unique_ptr<Slide>& slide : slides_) {
    if (!slide->progress.IsDone()) slide->progress.Update(dt);
    slide->image.UpdateFrame(dt);
  }
  // Once their fades are over, only the last two slides are kept.
  while (slides_.size() > 2 && slides_.front()->progress.IsDone()) slides_.pop_front();
  interval_.Update(dt);
  if (interval_.IsDone()) {
    // Restarted here as well, because ShowSlide returns before its own restart when there is no
    // other slide to show.
    interval_.remaining = interval_.duration;
    ShowSlide(current_ + 1, false);
  }
  return true;
}

void UIBannerWidget::DrawSlides() {
  for (const std::unique_ptr<Slide>& slide : slides_) {
    if (!slide->fade) continue;
    // The fade is given only a rectangle and texture coordinates, so the slide's texture must be
    // bound first.
    slide->image.BindTexture();
    slide->fade->Render(slide->progress.GetProgress(), GetAbsolutePos(), GetSize(),
                        slide->image.GetUV1(), slide->image.GetUV2());
  }
}

bool UIBannerWidget::Render(bool /*force*/) {
  if (!IsVisible() || !IsActive()) return false;
  // Slides go before the children, which therefore lie over them; with the flag set they wait for
  // RenderOverlay.
  if (!forceOnTop_) DrawSlides();
  manager_->CountDrawnWidget();
  RenderChildren(false);
  return true;
}

void UIBannerWidget::RenderOverlay() {
  if (!forceOnTop_ || !IsVisible() || !IsActive()) return;
  if (manager_->GetCamera()) DrawSlides();
  UIWidget::RenderOverlay();
}

}  // namespace ui
