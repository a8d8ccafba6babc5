#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/popups/hom_overlay.h"

// A screen overlay whose answers a test sets and which writes each call the popup manager makes
// into a shared journal as "<name> <call>" ("dialog Start", "dialog Update", "dialog Idle",
// "dialog Close", "dialog Render", "dialog Click", "dialog Skip", "dialog deleted" …). The
// journal must outlive the overlay.
class FakeOverlay : public hom::HOMOverlay {
 public:
  struct Answers {
    bool fullScreen = false;
    bool exclusive = false;
    bool replacesSameType = false;
    bool pausesGame = true;
    bool runsBehind = false;
    bool canDelete = true;
    bool allowsHUDInput = true;
    bool showsHUD = true;
    bool allowsRoomAudio = true;
    bool holdsTutorialTriggers = false;
    bool takesInputOverPopups = false;
    bool staysInFront = false;
    // What the input handlers answer.
    bool takesInput = true;
    int hint = 0;
    // Start leaves the overlay in its opening animation.
    bool opensAnimated = false;
    // The answer to the game state's save attempt; the overlay's own without one.
    std::optional<hom::SaveVerdict> saveVerdict;
  };

  FakeOverlay(const std::string& name, int type, std::vector<std::string>* journal)
      : HOMOverlay(name, nullptr), journal_(journal) {
    SetType(type);
  }
  ~FakeOverlay() override { Note("deleted"); }

  Answers answers;

  void Animate(hom::OverlayAnimState state) { SetAnimState(state); }

  bool IsFullScreen() const override { return answers.fullScreen; }
  hom::SaveVerdict GetSaveVerdict(int context) const override {
    return answers.saveVerdict ? *answers.saveVerdict : HOMOverlay::GetSaveVerdict(context);
  }
  bool IsExclusive() const override { return answers.exclusive; }
  bool ReplacesSameType() const override { return answers.replacesSameType; }
  bool PausesGame() const override { return answers.pausesGame; }
  bool RunsBehind() const override { return answers.runsBehind; }
  bool CanDelete() const override { return answers.canDelete; }
  bool AllowsHUDInput() const override { return answers.allowsHUDInput; }
  bool ShowsHUD() const override { return answers.showsHUD; }
  bool AllowsRoomAudio() const override { return answers.allowsRoomAudio; }
  bool HoldsTutorialTriggers() const override { return answers.holdsTutorialTriggers; }
  bool TakesInputOverPopups() const override { return answers.takesInputOverPopups; }
  bool StaysInFront() const override { return answers.staysInFront; }

  bool Start(const std::string& openAnimation, const std::string& effect) override {
    Note("Start");
    const bool answer = HOMOverlay::Start(openAnimation, effect);
    if (answers.opensAnimated) SetAnimState(hom::OverlayAnimState::kOpening);
    return answer;
  }
  void Close(const std::string& closeAnimation) override {
    Note("Close");
    HOMOverlay::Close(closeAnimation);
  }
  void Update(float) override { Note("Update"); }
  void UpdateIdle() override { Note("Idle"); }
  void Render(const Vec2&, float) override { Note("Render"); }
  void RenderEffect(const Vec2&, float) override { Note("Effect"); }
  void RenderUI(const Vec2&, float) override { Note("RenderUI"); }
  bool OnKeyDown(int) override { return Took("Key"); }
  bool OnClick(const Vec2&, hom::PointerButton) override { return Took("Click"); }
  bool OnClickIndexed(int, const Vec2&, hom::PointerButton) override { return Took("ClickIndexed"); }
  bool OnUIClick(const Vec2&, hom::PointerButton) override { return Took("UIClick"); }
  bool OnMouseMove(const Vec2&) override { return Took("Move"); }
  void SkipAnimation() override {
    Note("Skip");
    SetAnimState(hom::OverlayAnimState::kNone);
  }
  int RequestHint(int) override { return answers.hint; }

 private:
  void Note(const std::string& call) { journal_->push_back(GetName() + " " + call); }
  bool Took(const std::string& call) {
    Note(call);
    return answers.takesInput;
  }

  std::vector<std::string>* journal_;
};
