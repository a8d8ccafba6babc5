#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_overlayanim.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_overlay_effect.h"

// An overlay animation on a timer of its own length that notes its calls into the fakes' journal
// ("<name> start", "<name> update", "<name> render", "<name> finish", "<name> deleted"); a
// closing one marks its overlay closed when it finishes. Its first update answers `firstAnswer`.
class FakeOverlayAnim : public hom::HOMMinigameOverlayAnim {
 public:
  FakeOverlayAnim(hom::HOMOverlay* overlay, const std::string& name, const std::string& parameters, float seconds,
                  bool closing, std::vector<std::string>* journal)
      : HOMMinigameOverlayAnim(overlay, parameters), name_(name), closing_(closing), journal_(journal) {
    GetTimer() = math::Counter(seconds);
  }
  ~FakeOverlayAnim() override { Note("deleted"); }

  void Start() override { Note("start"); }
  void Finish() override {
    Note("finish");
    if (closing_ && GetOverlay()) GetOverlay()->MarkClosed();
  }
  bool Update(float dt) override {
    Note("update");
    const bool running = HOMMinigameOverlayAnim::Update(dt);
    return updates_++ == 0 ? firstAnswer : running;
  }
  void Render(const Vec2&, float) override { Note("render"); }

  bool firstAnswer = true;

 private:
  void Note(const std::string& call) { journal_->push_back(name_ + " " + call); }

  std::string name_;
  bool closing_;
  std::vector<std::string>* journal_;
  int updates_ = 0;
};

// A background effect whose answers a test sets; it notes "effect update", "effect render" and
// "effect end" into the fakes' journal.
class FakeOverlayEffect : public hom::HOMOverlayEffect {
 public:
  explicit FakeOverlayEffect(std::vector<std::string>* journal) : journal_(journal) {}
  ~FakeOverlayEffect() override { journal_->push_back("effect deleted"); }
  void Update(float) override { journal_->push_back("effect update"); }
  void Render(const Vec2&, float) override { journal_->push_back("effect render"); }
  void End() override {
    journal_->push_back("effect end");
    ended = true;
  }
  bool IsSeeThrough() const override { return seeThrough; }
  bool IsReady() const override { return true; }
  bool IsFinished() const override { return finished; }
  bool DrawsDuringAnimation() const override { return drawsDuringAnimation; }

  bool seeThrough = true;
  bool finished = false;
  bool ended = false;
  bool drawsDuringAnimation = false;

 private:
  std::vector<std::string>* journal_;
};

// While the scope lives, overlays make "fadein" (opening, 0.5 s) and "fadeout" (closing, 0.5 s)
// animations, a bracketed number replacing the length, and the effect "shade"; other names make
// nothing. `lastAnim` and `lastEffect` are the latest made (they belong to their overlay).
class ScopedFakeOverlayAnims {
 public:
  ScopedFakeOverlayAnims() {
    current_ = this;
    hom::HOMOverlayAnims::Install(&MakeAnim);
    hom::HOMOverlayEffects::Install(&MakeEffect);
  }
  ~ScopedFakeOverlayAnims() {
    hom::HOMOverlayAnims::Install(nullptr);
    hom::HOMOverlayEffects::Install(nullptr);
    current_ = nullptr;
  }
  ScopedFakeOverlayAnims(const ScopedFakeOverlayAnims&) = delete;
  ScopedFakeOverlayAnims& operator=(const ScopedFakeOverlayAnims&) = delete;

  std::vector<std::string> journal;
  // What the first update of the animations made from now on answers.
  bool firstAnswer = true;
  FakeOverlayAnim* lastAnim = nullptr;
  FakeOverlayEffect* lastEffect = nullptr;

 private:
  static std::unique_ptr<hom::HOMMinigameOverlayAnim> MakeAnim(const std::string& request, hom::HOMOverlay* overlay);
  static std::unique_ptr<hom::HOMOverlayEffect> MakeEffect(const std::string& name, hom::HOMOverlay* /*overlay*/) {
    if (name != "shade") return nullptr;
    auto effect = std::make_unique<FakeOverlayEffect>(&current_->journal);
    current_->lastEffect = effect.get();
    return effect;
  }

  inline static ScopedFakeOverlayAnims* current_ = nullptr;
};

inline std::unique_ptr<hom::HOMMinigameOverlayAnim> ScopedFakeOverlayAnims::MakeAnim(const std::string& request,
                                                                                     hom::HOMOverlay* overlay) {
  const size_t open = request.find('[');
  const std::string name = request.substr(0, open);
  const std::string parameters = open == std::string::npos ? std::string() : request.substr(open + 1, request.size() - open - 2);
  if (name != "fadein" && name != "fadeout") return nullptr;
  const float seconds = parameters.empty() ? 0.5f : std::stof(parameters);
  auto anim = std::make_unique<FakeOverlayAnim>(overlay, name, parameters, seconds, name == "fadeout", &current_->journal);
  anim->firstAnswer = current_->firstAnswer;
  current_->lastAnim = anim.get();
  return anim;
}
