#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "hom/journal/hom_journal_book_flip.h"
#include "hom/journal/hom_journal_page_flip.h"
#include "ui/ui_widget.h"

// Page-flip kinds that replace the journal factory's own for the length of a scope (they are back
// once it ends). Every flip they make writes its calls into the scope's journal of lines ("made
// book", "create book", "rect 0.10,0.20 0.30,0.40", "capture A flip_bg", "capture B flip_bg",
// "start forward 1.50", "hurry", "render 0.00,0.00 1.00", "deleted"); updates are only counted. A turn runs from its
// start until it is updated for its whole duration or hurried (which ends it, or with hurryEnds
// off leaves it to end at the next update).
class FakePageFlips {
 public:
  class Flip : public hom::HOMJournalPageFlip {
   public:
    Flip(FakePageFlips& owner, std::string kind, hom::HOMJournalStoryTabFlipUI* tab)
        : owner_(owner), kind_(std::move(kind)), tab_(tab) {
      owner_.Note("made " + kind_);
      owner_.last = this;
    }
    ~Flip() override {
      owner_.Note("deleted");
      if (owner_.last == this) owner_.last = nullptr;
    }

    void CreateBook() override { owner_.Note("create book"); }
    void Update(float dt) override {
      ++owner_.updates;
      if (!running_) return;
      left_ -= dt;
      if (left_ <= 0.0f) running_ = false;
    }
    void Render(const Vec2& origin, float scale) override {
      owner_.Note("render " + Pair(origin) + " " + Number(scale));
    }
    bool CaptureA(ui::UIWidget* panel, const std::string& widget) override { return Capture("A", panel, widget); }
    bool CaptureB(ui::UIWidget* panel, const std::string& widget) override { return Capture("B", panel, widget); }
    bool Start(Direction direction, float duration) override {
      owner_.Note(std::string("start ") + (direction == Direction::kForward ? "forward " : "backward ") +
                  Number(duration));
      running_ = true;
      left_ = duration;
      return true;
    }
    bool IsRunning() const override { return running_; }
    void Hurry() override {
      owner_.Note("hurry");
      if (owner_.hurryEnds) {
        running_ = false;
      } else if (left_ > kHurriedLeft) {
        left_ = kHurriedLeft;
      }
    }
    void SetRect(const Vec2& position, const Vec2& size) override {
      owner_.Note("rect " + Pair(position) + " " + Pair(size));
    }

    const std::string& GetKind() const { return kind_; }
    hom::HOMJournalStoryTabFlipUI* GetTab() const { return tab_; }

   private:
    // What is left of a hurried turn that goes on to the next update.
    static constexpr float kHurriedLeft = 0.01f;

    bool Capture(const char* page, ui::UIWidget* panel, const std::string& widget) {
      owner_.Note(std::string("capture ") + page + " " + widget);
      return panel != nullptr;
    }

    FakePageFlips& owner_;
    std::string kind_;
    hom::HOMJournalStoryTabFlipUI* tab_;
    bool running_ = false;
    float left_ = 0.0f;
  };

  // At most three kinds.
  explicit FakePageFlips(const std::vector<std::string>& kinds) {
    active_ = this;
    hom::HOMJournalPageFlip::GetFactory().Clear();
    const hom::HOMJournalPageFlip::Factory::Creator creators[] = {&Make<0>, &Make<1>, &Make<2>};
    for (size_t i = 0; i < kinds.size() && i < kinds_.size(); ++i) {
      kinds_[i] = kinds[i];
      hom::HOMJournalPageFlip::GetFactory().Register(creators[i], kinds_[i].c_str(), true);
    }
  }
  ~FakePageFlips() {
    hom::HOMJournalPageFlip::GetFactory().Clear();
    hom::HOMJournalBookFlip::RegisterKinds(hom::HOMJournalPageFlip::GetFactory());
    if (active_ == this) active_ = nullptr;
  }
  FakePageFlips(const FakePageFlips&) = delete;
  FakePageFlips& operator=(const FakePageFlips&) = delete;

  // The lines since the last call, which empties the journal.
  std::vector<std::string> Take() {
    std::vector<std::string> lines;
    lines.swap(calls);
    return lines;
  }
  void Note(const std::string& line) { calls.push_back(line); }

  std::vector<std::string> calls;
  int updates = 0;
  // Whether a hurried turn ends at once or only speeds up, ending at its next update.
  bool hurryEnds = true;
  // The flip made last, while it lives.
  Flip* last = nullptr;

 private:
  template <size_t Index>
  static hom::HOMJournalPageFlip* Make(hom::HOMJournalStoryTabFlipUI* tab) {
    return new Flip(*active_, active_->kinds_[Index], tab);
  }
  static std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", value);
    return text;
  }
  static std::string Pair(const Vec2& value) { return Number(value.x) + "," + Number(value.y); }

  inline static FakePageFlips* active_ = nullptr;
  std::array<std::string, 3> kinds_;
};
