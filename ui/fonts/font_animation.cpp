/*
 * Times and deforms glyphs while a font lays them out. Setup reads the timings, the first draw to
 * reach a glyph position creates its state, and Update advances the states made so far. Later
 * draws pass the glyph's six vertices to the kind's Animate or Idle, which edit them in place, so
 * the font must call ApplyToGlyph before it draws the batch.
 */
#include "ui/fonts/font_animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/param_set.h"
#include "graphics/vertex.h"

namespace {

constexpr int kQuadVertices = 6;
// The program's own half turn for the bounce's sine.
constexpr float kBouncePi = 3.14159f;

}  // namespace

FontAnimation::FontAnimation(std::string parameters) : parameters_(std::move(parameters)) {}

FontAnimation::~FontAnimation() = default;

void FontAnimation::Reset() { counter_.remaining = counter_.duration; }

void FontAnimation::Update(float dt) {
  if (!IsActive()) return;
  counter_.Update(dt);
  if (!counter_.IsDone()) return;
  if (Repeats()) {
    // Refills the whole duration, so time past the end is not carried into the next run.
    counter_.remaining = counter_.duration;
    OnRestart();
  } else {
    finished_ = true;
    OnFinished();
  }
}

bool FontAnimation::IsActive() const { return counter_.duration > 0.0f; }

FontAnimGlyphBase::FontAnimGlyphBase(const std::string& parameters) : FontAnimation(parameters) {}

// The Default calls are virtual and would not reach a kind's overrides from the base constructor,
// so this waits for the finished object.
void FontAnimGlyphBase::Setup() {
  const num::ParamSet parameters(parameters_);
  time_ = parameters.GetFloat("time", DefaultTime());
  delay_ = parameters.GetFloat("delay", DefaultDelay());
  repeat_ = DefaultRepeat() ? !parameters.GetBool("norepeat", false)
                            : parameters.GetBool("repeat", false);
  repeatPause_ = math::Counter(parameters.GetFloat("repeatdelay", 1.0f), -1.0f);
  restartRequested_ = false;
  ReadKindParameters(parameters);
}

void FontAnimGlyphBase::Reset() { restartRequested_ = true; }

void FontAnimGlyphBase::Update(float dt) {
  if (finished_) return;
  if (IsRepeatPauseRunning()) {
    repeatPause_.Update(dt);
    return;
  }
  for (size_t i = 0; i < states_.size(); ++i) {
    GlyphState& state = states_[i];
    if (restartRequested_) {
      state.delay.remaining = state.delay.duration;
      state.motion.remaining = state.motion.duration;
    } else if (!state.delay.IsDone()) {
      // One branch runs per glyph and update: time left over when the delay ends is dropped, and
      // the motion starts on the next update.
      state.delay.Update(dt);
    } else if (!state.motion.IsDone()) {
      state.motion.Update(dt);
      if (state.motion.IsDone() && i + 1 == states_.size()) {
        // The last glyph landed: the next update rewinds every glyph and starts the pause.
        if (repeat_) {
          restartRequested_ = true;
          return;
        }
        finished_ = true;
      }
    }
    OnGlyphUpdated(state, dt);
  }
  // The rewound delays stay unfinished while the pause holds them; Idle sees that state too.
  if (restartRequested_) {
    repeatPause_.remaining = repeatPause_.duration;
    restartRequested_ = false;
  }
}

void FontAnimGlyphBase::ApplyToGlyph(Font* /*font*/, const Font::GlyphData* /*glyph*/,
                                     const Font::LineTable& /*lines*/, int /*lineIndex*/,
                                     int /*charIndex*/, ScreenVertex* vertices,
                                     int vertexCount) {
  if (vertexCount < kQuadVertices) return;
  // The glyph's place in the batch: a batch is one line, so every line shares the states.
  const size_t index = static_cast<size_t>(vertexCount / kQuadVertices - 1);
  // With vertexCount 18, index is 2 and the quad starts at vertex 12.
  ScreenVertex* quad = vertices + vertexCount - kQuadVertices;
  if (index >= states_.size()) {
    AddGlyphState(index, quad);
    return;
  }
  const GlyphState& state = states_[index];
  if (!state.delay.IsDone() || state.motion.IsDone()) {
    Idle(state, quad);
  } else {
    Animate(state, quad);
  }
}

// The font reaches the positions of a batch in order, so index is the next one.
void FontAnimGlyphBase::AddGlyphState(size_t index, const ScreenVertex* quad) {
  GlyphState state;
  state.motion = math::Counter(time_);
  // With the defaults the step is 0.4 × 0.33 = 0.132 s, so glyph 3 waits 0.396 s.
  state.delay = math::Counter(static_cast<float>(index) * delay_ * time_);
  state.minX = state.maxX = quad[0].x;
  state.minY = state.maxY = quad[0].y;
  for (int i = 1; i < kQuadVertices; ++i) {
    state.minX = std::min(state.minX, quad[i].x);
    state.maxX = std::max(state.maxX, quad[i].x);
    state.minY = std::min(state.minY, quad[i].y);
    state.maxY = std::max(state.maxY, quad[i].y);
  }
  states_.push_back(state);
  OnGlyphAdded(states_.back());
}

void FontAnimBounce::Animate(const GlyphState& state, ScreenVertex* quad) {
  // Subtracting from y moves the glyph up: of 8 pixels, progress 0.25 gives about 5.7 and 0.5 all
  // 8.
  const float lift = std::sin(state.motion.GetProgress() * kBouncePi) * height_;
  for (int i = 0; i < kQuadVertices; ++i) quad[i].y -= lift;
}

void FontAnimBounce::ReadKindParameters(const num::ParamSet& parameters) {
  height_ = parameters.GetFloat("height", 8.0f);
}

void FontAnimDrop::Animate(const GlyphState& state, ScreenVertex* quad) {
  const float t = state.motion.GetProgress();
  // Scales the height along with the position: edges at 200 and 220 stand at 50 and 55 when
  // progress is 0.25.
  for (int i = 0; i < kQuadVertices; ++i) quad[i].y *= t;
}

void FontAnimDrop::Idle(const GlyphState& state, ScreenVertex* quad) {
  // During the repeat pause the delays are already rewound, so without the second test the landed
  // text would vanish while it rests.
  if (state.delay.IsDone() || IsRepeatPauseRunning()) return;
  for (int i = 0; i < kQuadVertices; ++i) quad[i].colour = 0;
}

void FontAnimScale::Animate(const GlyphState& state, ScreenVertex* quad) {
  // At progress 0.5 the factor is 0.6; it passes 1 near 0.83 and ends at 1.2, after which the
  // untouched quad shows at its own size.
  const float factor = state.motion.GetProgress() * scale_;
  const float centreX = (state.minX + state.maxX) * 0.5f;
  const float centreY = (state.minY + state.maxY) * 0.5f;
  for (int i = 0; i < kQuadVertices; ++i) {
    quad[i].x = centreX + (quad[i].x - centreX) * factor;
    quad[i].y = centreY + (quad[i].y - centreY) * factor;
  }
}

void FontAnimScale::ReadKindParameters(const num::ParamSet& parameters) {
  scale_ = parameters.GetFloat("scale", 1.2f);
}

FontAnimationFactory& FontAnimationFactory::Instance() {
  static FontAnimationFactory factory;
  return factory;
}

// Registering here means the kinds are known before Instance first returns; a new kind needs its
// own line.
FontAnimationFactory::FontAnimationFactory() {
  Register(&Make<FontAnimBounce>, "bounce");
  Register(&Make<FontAnimDrop>, "drop");
  Register(&Make<FontAnimScale>, "scale");
}
