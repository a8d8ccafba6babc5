#pragma once

#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/meta_factory.h"
#include "core/vec.h"
#include "ui/fonts/font.h"

namespace num {
class ParamSet;
}
struct ScreenVertex;

// A per-draw animation of a text's glyphs. A text element creates it by name
// (FontAnimationFactory), sets it up once, updates it every frame and hands it to the font for
// one draw at a time (Font::SetAnimation); the font calls it while it lays the glyphs out.
// It is deleted once finished or when its text element stops it. Main thread only.
class FontAnimation {
 public:
  explicit FontAnimation(std::string parameters = std::string());
  virtual ~FontAnimation();
  FontAnimation(const FontAnimation&) = delete;
  FontAnimation& operator=(const FontAnimation&) = delete;

  // Reads the parameter text; called once, before the first update.
  virtual void Setup() = 0;
  virtual void OnFinished() {}
  virtual void OnRestart() {}
  // Starts the counter again.
  virtual void Reset();
  // While active, runs the counter; when it runs out the animation restarts when it repeats and
  // finishes otherwise.
  virtual void Update(float dt);
  // After each glyph's six vertices are appended: vertexCount counts them with the batch's
  // earlier ones, so the glyph's quad is vertices[vertexCount − 6 … vertexCount − 1].
  virtual void ApplyToGlyph(Font* /*font*/, const Font::GlyphData* /*glyph*/,
                            const Font::LineTable& /*lines*/, int /*lineIndex*/,
                            int /*charIndex*/, ScreenVertex* /*vertices*/, int /*vertexCount*/) {}
  // Before a batch is drawn, with the extents at that moment (pixels).
  virtual void ApplyToVertices(Font* /*font*/, Vec2 /*extentMin*/, Vec2 /*extentMax*/,
                               ScreenVertex* /*vertices*/, int /*count*/) {}
  // Whether Update runs the counter: its duration is above 0.
  virtual bool IsActive() const;
  virtual bool Repeats() const { return false; }

  // The text being animated, set by the text element before each draw.
  const std::wstring& GetText() const { return text_; }
  void SetText(const std::wstring& text) { text_ = text; }
  // The name it was created under.
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const std::string& GetParameters() const { return parameters_; }
  bool IsFinished() const { return finished_; }

 protected:
  std::wstring text_;
  std::string name_;
  std::string parameters_;
  math::Counter counter_{0.0f, 0.0f};
  bool finished_ = false;
};

// The base of the glyph-by-glyph kinds: glyph i of every line (every batch the font draws)
// shares timing state i. Glyph i starts i × delay × time seconds after the first and moves for
// time seconds; when the last one lands a repeating animation rests for the repeat delay and
// runs again, and a finite one finishes.
//
// Parameters (a num::ParamSet line): "time" (seconds of each glyph's motion), "delay" (the
// stagger factor), "norepeat" (a flag, for kinds that repeat by default), "repeat" (a flag, for
// kinds that do not), "repeatdelay" (seconds, 1.0), then the kind's own.
class FontAnimGlyphBase : public FontAnimation {
 public:
  // The timing of one glyph position.
  struct GlyphState {
    math::Counter motion;  // runs while the glyph moves
    math::Counter delay;   // runs before the glyph starts
    // The glyph's box in pixels, from its vertices when the state was made.
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
  };

  explicit FontAnimGlyphBase(const std::string& parameters);

  void Setup() override;
  // Rewinds every glyph on the next update.
  void Reset() override;
  void Update(float dt) override;
  // The first draw of a glyph position makes its state and leaves the glyph as laid out; later
  // draws animate it while it moves and leave it to Idle before and after.
  void ApplyToGlyph(Font* font, const Font::GlyphData* glyph, const Font::LineTable& lines,
                    int lineIndex, int charIndex, ScreenVertex* vertices,
                    int vertexCount) override;
  bool IsActive() const override { return false; }
  bool Repeats() const override { return repeat_; }

  const std::vector<GlyphState>& GetGlyphStates() const { return states_; }

 protected:
  // Moves the glyph's six vertices while it is in motion.
  virtual void Animate(const GlyphState& state, ScreenVertex* quad) = 0;
  virtual void ReadKindParameters(const num::ParamSet& parameters) = 0;
  // Before the glyph's start and after its motion.
  virtual void Idle(const GlyphState& /*state*/, ScreenVertex* /*quad*/) {}
  virtual void OnGlyphAdded(GlyphState& /*state*/) {}
  virtual void OnGlyphUpdated(GlyphState& /*state*/, float /*dt*/) {}
  virtual float DefaultTime() const { return 0.33f; }
  virtual float DefaultDelay() const { return 0.4f; }
  virtual bool DefaultRepeat() const { return true; }

  bool IsRepeatPauseRunning() const { return !repeatPause_.IsDone(); }

 private:
  void AddGlyphState(size_t index, const ScreenVertex* quad);

  std::vector<GlyphState> states_;
  float time_ = 0.33f;
  float delay_ = 0.4f;
  bool repeat_ = true;
  math::Counter repeatPause_{1.0f, 1.0f};
  bool restartRequested_ = false;
};

// "bounce": each glyph rises "height" pixels (8) and falls back along half a sine wave.
class FontAnimBounce : public FontAnimGlyphBase {
 public:
  explicit FontAnimBounce(const std::string& parameters) : FontAnimGlyphBase(parameters) {}

 protected:
  void Animate(const GlyphState& state, ScreenVertex* quad) override;
  void ReadKindParameters(const num::ParamSet& parameters) override;

 private:
  float height_ = 8.0f;
};

// "drop": each glyph falls from the top of the screen into place; invisible until it starts.
// Finite unless "repeat" is given.
class FontAnimDrop : public FontAnimGlyphBase {
 public:
  explicit FontAnimDrop(const std::string& parameters) : FontAnimGlyphBase(parameters) {}

 protected:
  void Animate(const GlyphState& state, ScreenVertex* quad) override;
  void ReadKindParameters(const num::ParamSet& /*parameters*/) override {}
  void Idle(const GlyphState& state, ScreenVertex* quad) override;
  bool DefaultRepeat() const override { return false; }
};

// "scale": each glyph grows from its centre from nothing to "scale" (1.2) times its size, then
// shows at its own size.
class FontAnimScale : public FontAnimGlyphBase {
 public:
  explicit FontAnimScale(const std::string& parameters) : FontAnimGlyphBase(parameters) {}

 protected:
  void Animate(const GlyphState& state, ScreenVertex* quad) override;
  void ReadKindParameters(const num::ParamSet& parameters) override;

 private:
  float scale_ = 1.2f;
};

// Builds font animations by kind name ("bounce", "drop", "scale"; case ignored) from their
// parameter text; an unknown name builds nothing. The caller owns what it builds.
class FontAnimationFactory : public num::MetaFactory1<FontAnimation, const std::string&> {
 public:
  static FontAnimationFactory& Instance();

 private:
  FontAnimationFactory();
};
