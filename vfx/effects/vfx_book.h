#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/math_counter.h"
#include "core/meta_factory.h"
#include "core/vec.h"
#include "ui/widget_ref.h"

class ImageCache;

namespace ui {
class UIManager;
}

namespace vfx {

// Something a book can take a picture of as one of its pages.
class VFXBookObj {
 public:
  virtual ~VFXBookObj() = default;
  // Draws the content so that its part lying at the position lands at the page's top-left
  // corner (the page is the render target).
  virtual void Render(const Vec2& position) = 0;
  // The rectangle the content covers, in normalised screen units.
  virtual Vec2 GetPosition() const { return Vec2(0.0f, 0.0f); }
  virtual Vec2 GetSize() const { return Vec2(1.0f, 1.0f); }
};

// A panel file ("ui/<name>.ui"), and optionally one widget of it, as a page. The panel is loaded
// through the books' own UI manager (VFXBook::GetPanelManager), so the screen's panels are
// neither touched nor drawn; or a panel on show, drawn as it stands with what it shows now.
class VFXBookUIObj : public VFXBookObj {
 public:
  // An empty widget name draws the whole panel; a name the panel lacks draws nothing. A panel
  // name that is not a plain relative name loads nothing.
  VFXBookUIObj(const std::string& panel, const std::string& widget);
  // The panel on show (a fresh copy from its file would lack the texts and pictures its owner has
  // put into it since), or one widget of it by the same rule.
  VFXBookUIObj(ui::UIWidget& shownPanel, const std::string& widget);

  bool IsLoaded() const { return Drawn() != nullptr; }
  // Draws the widget (else the whole panel) with the root moved back by the position, shown for
  // the call if it was hidden and with the UI's render-to-texture flag set; the widget's
  // visibility and the root's place are restored afterwards.
  void Render(const Vec2& position) override;
  // The drawn widget's rectangle, else the base's.
  Vec2 GetPosition() const override;
  Vec2 GetSize() const override;

 private:
  ui::UIWidget* Drawn() const;

  ui::WidgetRef panel_;
  ui::WidgetRef widget_;
  bool wholePanel_ = true;
};

// A page turn: two pictures (pages A and B) captured into render targets, and a kind-specific
// animation between them over a rectangle of the screen, driven by a counter. The plain book
// ("default", "book") curls its turning page over a spine in the middle; the kinds below slide,
// wipe or fade. A click during a turn hurries it: the speed climbs to GetMaxSpeed and sinks
// back to 1 once the hurry is over. The caller sets blending. Main thread only.
class VFXBook {
 public:
  // Which way the turn goes; a reverse turn plays the animation from its other end.
  enum class Turn { kForward, kReverse };
  using Factory = num::MetaFactory0<VFXBook>;

  // Transparent white: what a page holds before anything is drawn into it.
  static constexpr uint32_t kClearColour = 0x00FFFFFFu;

  // The kinds by name, ignoring case: "default", "book", "swipe", "natural_swipe", "sweep",
  // "fade".
  static Factory& GetFactory();
  // The kind's new book; "default" for an unknown kind, a plain book when even that is missing.
  static std::unique_ptr<VFXBook> Create(const std::string& kind);
  // The UI manager the panel captures load their panels through; made on first use.
  static ui::UIManager& GetPanelManager();
  // Deletes that manager with its panels (the run's reset).
  static void ResetPanelManager();

  VFXBook() = default;
  // The pages go back to the image-cache pool.
  virtual ~VFXBook();
  VFXBook(const VFXBook&) = delete;
  VFXBook& operator=(const VFXBook&) = delete;

  // Advances a running turn by dt times the speed; a hurried turn speeds up, a turn no longer
  // hurried slows back to 1. The turn stops running (and its hurry ends) when the counter runs
  // out.
  virtual void Update(float dt);
  // The turn at the rectangle moved by the origin and scaled: (p − origin) × scale.
  virtual void Render(const Vec2& origin, float scale);
  virtual void Start(float duration, Turn turn);
  // A click during the turn: sets the hurry; true when it was set already.
  virtual bool Hurry();
  // Ends the turn at once.
  virtual void Stop();
  // Setup over the object's rectangle.
  virtual void SetupFrom(const VFXBookObj& object);
  // Gives back the old pages, then takes two render targets of the power-of-two sides that hold
  // the rectangle's pixels, clears both and keeps the part the rectangle uses as the UV scale.
  virtual void Setup(const Vec2& position, const Vec2& size);
  // A picture of the panel (and widget, when named) as page A or B; false when none was drawn.
  virtual bool CapturePanelA(const std::string& panel, const std::string& widget);
  virtual bool CapturePageA(VFXBookObj& object);
  virtual bool CapturePanelB(const std::string& panel, const std::string& widget);
  virtual bool CapturePageB(VFXBookObj& object);
  // The counter's progress, from 1 down to 0 for a reverse turn.
  virtual float GetProgress(Turn turn) const;
  // Draws the turn at the book's rectangle (the page curl).
  virtual void DrawTurn(Turn turn);
  virtual float GetMaxSpeed() const { return 5.0f; }
  virtual float GetAcceleration() const { return 15.0f; }
  virtual float GetDeceleration() const { return 10.0f; }

  bool IsRunning() const { return running_; }
  bool IsHurried() const { return hurry_; }
  float GetSpeed() const { return speed_; }
  Turn GetTurn() const { return turn_; }
  const math::Counter& GetCounter() const { return counter_; }
  const Vec2& GetPosition() const { return position_; }
  const Vec2& GetSize() const { return size_; }
  const Vec2& GetUVScale() const { return uvScale_; }
  ImageCache* GetPageA() const { return pageA_; }
  ImageCache* GetPageB() const { return pageB_; }

 protected:
  // The page's texture coordinates of a point in page units (0..1 of the used part), through
  // the cache's own mapping.
  Vec2 PageUV(const ImageCache* page, float u, float v) const;
  // One quad of the page at the rectangle with the texture corners in page units.
  void DrawPageQuad(ImageCache* page, const Vec2& position, const Vec2& size, const Vec2& uvFrom,
                    const Vec2& uvTo, uint32_t colour) const;

  ImageCache* pageA_ = nullptr;
  ImageCache* pageB_ = nullptr;
  Vec2 position_{0.1f, 0.1f};
  Vec2 size_{0.6f, 0.75f};
  Vec2 uvScale_{0.0f, 0.0f};

 private:
  bool CapturePage(ImageCache* page, VFXBookObj& object);
  void ReleasePages();

  math::Counter counter_{1.0f, -1.0f};
  float speed_ = 1.0f;
  bool running_ = false;
  bool hurry_ = false;
  Turn turn_ = Turn::kForward;
};

// "swipe": page A leaves to the left while page B follows it in from the right.
class VFXBookSwipe : public VFXBook {
 public:
  void DrawTurn(Turn turn) override;
};

// "natural_swipe": the swipe with eased progress, fast at the start and gentle at the end.
class VFXBookNaturalSwipe : public VFXBookSwipe {
 public:
  float GetProgress(Turn turn) const override;
};

// "sweep": the page on top is wiped off with a soft gradient edge crossing the rectangle.
class VFXBookSweep : public VFXBook {
 public:
  void DrawTurn(Turn turn) override;
};

// "fade": page B (page A for a reverse turn) fades out over the rectangle.
class VFXBookFade : public VFXBook {
 public:
  void DrawTurn(Turn turn) override;
};

}  // namespace vfx
