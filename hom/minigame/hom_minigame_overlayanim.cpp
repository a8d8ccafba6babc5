/*
 * Flies a captured picture of a mini-game onto or off the screen and reads the parameter text that
 * shapes the flight. Create takes the direction from the name; Start measures the game, acquires
 * the cache and lets the property handlers overwrite the defaults last, because some of them build
 * on the centre Start has just set. After that Update advances the timer and refreshes the
 * picture, while Render works out position, zoom, opacity and angle from the timer's progress.
 * Handlers are found by name in one shared registry, so RegisterAll must have run before a Start
 * that has parameters.
 */
#include "hom/minigame/hom_minigame_overlayanim.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/log.h"
#include "core/string_utils.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/vertex.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

// Below this a rectangle side or a turn counts as none.
constexpr float kOverlayAnimEpsilon = 0.00001f;

// The back buffer's size in pixels; zero without a renderer.
Vec2 OverlayAnimBackBuffer() {
  const Graphics* graphics = Graphics::Instance();
  if (!graphics) return Vec2(0.0f, 0.0f);
  return Vec2(static_cast<float>(graphics->GetScreenWidth()), static_cast<float>(graphics->GetScreenHeight()));
}

// A property value's parts between "," (and "|" where both may separate), trimmed, empty ones
// dropped.
std::vector<std::string> OverlayAnimValueParts(const std::string& value, const char* separators) {
  return Tokenize(value, separators, true);
}

// Two decimal numbers of a value; false with fewer than two parts.
bool OverlayAnimPair(const std::string& value, Vec2* pair) {
  // Parts after the second are ignored, so "0.5, 0.25, 9" gives (0.5, 0.25). Text that is no
  // number reads as 0 and does not fail; on false the pair is left untouched.
  const std::vector<std::string> parts = OverlayAnimValueParts(value, ",");
  if (parts.size() < 2) return false;
  *pair = Vec2(static_cast<float>(std::atof(parts[0].c_str())), static_cast<float>(std::atof(parts[1].c_str())));
  return true;
}

// The properties act only on the mini-game kind; other kinds sharing the base ignore them.
HOMOverlayGameAnim* AsGameAnim(HOMMinigameOverlayAnim* animation) {
  return dynamic_cast<HOMOverlayGameAnim*>(animation);
}

void OverlayPropertyNoZoom(HOMMinigameOverlayAnim* animation, const std::string&, void*) {
  if (HOMOverlayGameAnim* anim = AsGameAnim(animation)) anim->DisableZoom();
}

void OverlayPropertyZoomBase(HOMMinigameOverlayAnim* animation, const std::string& value, void*) {
  HOMOverlayGameAnim* anim = AsGameAnim(animation);
  // An empty value keeps the default base instead of setting it to 0.
  if (anim && !value.empty()) anim->SetZoomBase(static_cast<float>(std::atof(value.c_str())));
}

void OverlayPropertyNoFade(HOMMinigameOverlayAnim* animation, const std::string&, void*) {
  if (HOMOverlayGameAnim* anim = AsGameAnim(animation)) anim->DisableFade();
}

void OverlayPropertyRotate(HOMMinigameOverlayAnim* animation, const std::string& value, void*) {
  // A bare "rotate" means one full turn; a negative count turns the other way.
  if (HOMOverlayGameAnim* anim = AsGameAnim(animation)) anim->SetTurns(value.empty() ? 1 : ReadInt(value));
}

void OverlayPropertyRotBase(HOMMinigameOverlayAnim* animation, const std::string& value, void*) {
  if (HOMOverlayGameAnim* anim = AsGameAnim(animation)) anim->SetBaseAngle(value.empty() ? 0 : ReadInt(value));
}

// The first visible item of the list, else the last one looked up, gives the centre.
void OverlayPropertyItem(HOMMinigameOverlayAnim* animation, const std::string& value, void*) {
  HOMOverlayGameAnim* anim = AsGameAnim(animation);
  if (!anim) return;
  HOMItem* item = nullptr;
  // The item is overwritten on each pass. For "a|b" with a hidden and b unknown the result is
  // null, and the centre stays as it was.
  for (const std::string& name : OverlayAnimValueParts(value, ",|")) {
    item = HOMItemRegistry::Instance().FindByName(name, MatchName::kItemName);
    if (item && item->IsVisible()) break;
  }
  if (!item) {
    LOG_ERROR("Could not find item " << value << " !!!");
    return;
  }
  // Position plus half the size: an item at (0.2, 0.4) of size (0.1, 0.2) gives (0.25, 0.5).
  anim->SetNamedCentre(item->GetPosition(Placement::kAbsolute) + item->GetSize() * 0.5f);
}

void OverlayPropertyPos(HOMMinigameOverlayAnim* animation, const std::string& value, void*) {
  HOMOverlayGameAnim* anim = AsGameAnim(animation);
  if (!anim) return;
  Vec2 centre;
  if (!OverlayAnimPair(value, &centre)) {
    LOG_BADDATA("Property 'pos' requires two numbers!!!");
    return;
  }
  anim->SetNamedCentre(centre);
}

void OverlayPropertyPx(HOMMinigameOverlayAnim* animation, const std::string& value, void*) {
  HOMOverlayGameAnim* anim = AsGameAnim(animation);
  if (!anim) return;
  const std::vector<std::string> parts = OverlayAnimValueParts(value, ",");
  if (parts.size() < 2) {
    LOG_BADDATA("Property 'px' requires two numbers!!!");
    return;
  }
  // Without a renderer the size is zero; the property is then dropped, which also avoids a
  // division by zero.
  const Vec2 backBuffer = OverlayAnimBackBuffer();
  if (backBuffer.x <= 0.0f || backBuffer.y <= 0.0f) return;
  // Centres are kept as parts of the screen, so pixels are divided by its size: "512,192" on a
  // 1024 by 768 screen becomes (0.5, 0.25).
  anim->SetNamedCentre(Vec2(static_cast<float>(ReadInt(parts[0])) / backBuffer.x,
                            static_cast<float>(ReadInt(parts[1])) / backBuffer.y));
}

void OverlayPropertyMove(HOMMinigameOverlayAnim* animation, const std::string& value, void*) {
  HOMOverlayGameAnim* anim = AsGameAnim(animation);
  if (!anim) return;
  Vec2 offset;
  if (!OverlayAnimPair(value, &offset)) {
    LOG_BADDATA("Property 'move' requires two numbers!!!");
    return;
  }
  anim->MoveNamedCentre(offset);
}

void OverlayPropertyMouse(HOMMinigameOverlayAnim* animation, const std::string&, void*) {
  HOMOverlayGameAnim* anim = AsGameAnim(animation);
  const input::PointerState* mouse = input::MouseManager::Instance().GetPointer(0);
  // The mouse position is read once, when the property is applied; later moves do not steer the
  // animation.
  if (anim && mouse) anim->SetNamedCentre(mouse->position);
}

void OverlayPropertySelf(HOMMinigameOverlayAnim* animation, const std::string&, void*) {
  // Both centres become the same, so the picture zooms and turns in place. With no centre property
  // at all the named centre stays at its default, (0.5, 0.5).
  if (HOMOverlayGameAnim* anim = AsGameAnim(animation)) anim->SetNamedCentre(anim->GetOwnCentre());
}

void OverlayPropertyWidget(HOMMinigameOverlayAnim* animation, const std::string& value, void*) {
  HOMOverlayGameAnim* anim = AsGameAnim(animation);
  if (!anim) return;
  const std::vector<std::string> parts = OverlayAnimValueParts(value, ",|");
  // Needs two parts, the panel and then the widget; a single name is logged like an unknown one.
  ui::UIWidget* panel = parts.size() >= 2 ? ui::UIManager::Instance().FindPanel(parts[0]) : nullptr;
  ui::UIWidget* widget = panel ? panel->FindWidget(parts[1]) : nullptr;
  if (!widget) {
    LOG_ERROR("Could not find panel and widget " << value << " !!!");
    return;
  }
  anim->SetNamedCentre(widget->GetAbsolutePos() + widget->GetSize() * 0.5f);
}

void OverlayPropertyTime(HOMMinigameOverlayAnim* animation, const std::string& value, void*) {
  HOMOverlayGameAnim* anim = AsGameAnim(animation);
  if (!anim) return;
  if (value.empty()) {
    LOG_BADDATA("Property 'time' requires a valid floating point number!!!");
    return;
  }
  const float seconds = static_cast<float>(std::atof(value.c_str()));
  // Zero, a negative number or text that is no number keeps the duration as it was, without a log
  // entry.
  if (seconds > 0.0f) anim->SetDuration(seconds);
}

// White at that opacity.
uint32_t OverlayAnimColour(float alpha) {
  // The clamp keeps the rounded value within 0 to 255, so it fits the top byte: 0.5 becomes 128
  // and the colour 0x80FFFFFF.
  const float clamped = std::clamp(alpha, 0.0f, 1.0f);
  return (static_cast<uint32_t>(std::lround(clamped * 255.0f)) << 24) | 0x00FFFFFFu;
}

}  // namespace

// Rounds the pixels up so that a partly covered one still fits. Half of a 1366 by 768 screen each
// way is 683 by 384 pixels, which gives a cache of 1024 by 512 and a uvEnd of about (0.667, 0.75).
OverlayCaptureSize GetOverlayCaptureSize(const Vec2& screenPart) {
  OverlayCaptureSize size;
  const Vec2 pixels = OverlayAnimBackBuffer() * screenPart;
  size.width = NextPowerOfTwo(static_cast<int32_t>(std::ceil(pixels.x)));
  size.height = NextPowerOfTwo(static_cast<int32_t>(std::ceil(pixels.y)));
  if (size.width > 0 && size.height > 0) {
    size.uvEnd = Vec2(pixels.x / static_cast<float>(size.width), pixels.y / static_cast<float>(size.height));
  }
  return size;
}

HOMMinigameBase* GetOverlayMinigame(HOMOverlay* overlay) {
  // The type must be tested before the cast below, since a static_cast checks nothing at run time.
  if (!overlay || overlay->GetType() != kOverlayMinigame) {
    LOG_WARNING("Overlay is not the correct type!!! Expecting minigame overlay!!!");
    return nullptr;
  }
  const HOMMinigameHolder* holder = static_cast<HOMOverlayMinigame*>(overlay)->GetHolder();
  HOMMinigameBase* minigame = holder ? holder->GetMinigame() : nullptr;
  if (!minigame) LOG_WARNING("Could not get minigame from overlay!!!");
  return minigame;
}

// ---- the base ----

HOMMinigameOverlayAnim::HOMMinigameOverlayAnim(HOMOverlay* overlay, const std::string& parameters)
    : overlay_(overlay), parameters_(parameters) {}

void HOMMinigameOverlayAnim::Tick(float dt) {
  timer_.Update(fast_ ? dt * GetFastFactor() : dt);
  // Only a time below zero finishes, in step with IsRunning: at exactly 0 the animation still
  // runs. A factor of 3 makes a fast frame of 0.02 seconds count as 0.06.
  if (timer_.remaining < 0.0f) Finish();
}

void HOMMinigameOverlayAnim::ParseProperties(const std::string& text) {
  // A value may hold "|" itself ("item[a|b]"): the brackets keep it within its part.
  for (const std::string& part : Tokenize(text, "|", true, "[]")) {
    const auto [name, value] = SplitBrackets(part, '[', ']');
    const std::string trimmedName = Trim(name);
    // Parts are applied in text order, so of two properties that set the same value the later one
    // wins. A part without a name is skipped silently.
    if (!trimmedName.empty()) HOMOverlayAnimProperties::Instance().Apply(this, trimmedName, value);
  }
}

// ---- the property registry ----

HOMOverlayAnimProperties& HOMOverlayAnimProperties::Instance() {
  static HOMOverlayAnimProperties properties;
  return properties;
}

void HOMOverlayAnimProperties::RegisterAll() {
  const std::pair<const char*, Handler> kOverlayAnimHandlers[] = {
      {"nozoom", &OverlayPropertyNoZoom}, {"zoom_base", &OverlayPropertyZoomBase}, {"nofade", &OverlayPropertyNoFade},
      {"rotate", &OverlayPropertyRotate}, {"rot_base", &OverlayPropertyRotBase},   {"item", &OverlayPropertyItem},
      {"pos", &OverlayPropertyPos},       {"px", &OverlayPropertyPx},              {"move", &OverlayPropertyMove},
      {"mouse", &OverlayPropertyMouse},   {"self", &OverlayPropertySelf},          {"widget", &OverlayPropertyWidget},
      {"time", &OverlayPropertyTime},
  };
  HOMOverlayAnimProperties& properties = Instance();
  // The result may be ignored: a name that already has a handler keeps it, so a second call
  // changes nothing.
  for (const auto& [name, handler] : kOverlayAnimHandlers) properties.Register(name, handler, nullptr);
}

bool HOMOverlayAnimProperties::Register(const std::string& name, Handler handler, void* userData) {
  if (records_.HasEntry(name)) return false;
  return records_.Insert(name, std::make_unique<Record>(Record{handler, userData}));
}

void HOMOverlayAnimProperties::Apply(HOMMinigameOverlayAnim* animation, const std::string& name,
                                     const std::string& value) const {
  // An unknown name costs only its own part; ParseProperties carries on with the next one.
  const Record* record = records_.Find(name);
  if (!record) {
    LOG_BADDATA("Unrecognized parameter " << name << " !!!");
    return;
  }
  record->handler(animation, value, record->userData);
}

// ---- the mini-game kind ----

std::unique_ptr<HOMOverlayGameAnim> HOMOverlayGameAnim::Create(const std::string& name, HOMOverlay* overlay) {
  const auto [key, parameters] = SplitBrackets(name, '[', ']');
  // Only the key is lowered; the parameters keep their case because they may hold item or widget
  // names.
  const std::string lowered = ToLower(key);
  if (lowered == "gamestart") return std::make_unique<HOMOverlayGameAnim>(overlay, parameters, Direction::kOpening);
  if (lowered == "gameend") return std::make_unique<HOMOverlayGameAnim>(overlay, parameters, Direction::kClosing);
  return nullptr;
}

HOMOverlayGameAnim::HOMOverlayGameAnim(HOMOverlay* overlay, const std::string& parameters, Direction direction)
    : HOMMinigameOverlayAnim(overlay, parameters), opening_(direction == Direction::kOpening) {
  // Opening runs from 0 to 1 and closing from 1 to 0. Properties may later move the zoom's ends or
  // switch zoom and fade off.
  fadeStart_ = zoomStart_ = opening_ ? 0.0f : 1.0f;
  fadeEnd_ = zoomEnd_ = opening_ ? 1.0f : 0.0f;
}

HOMOverlayGameAnim::~HOMOverlayGameAnim() {
  // Null when Start gave up before it had a cache.
  if (cache_) ReleaseImageCache(cache_);
}

void HOMOverlayGameAnim::Start() {
  HOMMinigameBase* minigame = GetOverlayMinigame(GetOverlay());
  if (!minigame) {
    Abandon();
    return;
  }
  Vec2 min;
  Vec2 max;
  minigame->GetRoomArea(&min, &max);
  rectPosition_ = min;
  rectSize_ = max - min;
  if (rectSize_.x < kOverlayAnimEpsilon || rectSize_.y < kOverlayAnimEpsilon) {
    LOG_WARNING("Invalid minigame size!!!");
    Abandon();
    return;
  }
  (opening_ ? endCentre_ : startCentre_) = GetOwnCentre();
  // The cache needs to hold only the mini-game's part of the screen, not the whole of it.
  const OverlayCaptureSize captureSize = GetOverlayCaptureSize(rectSize_);
  cacheWidth_ = captureSize.width;
  cacheHeight_ = captureSize.height;
  cache_ = cacheWidth_ > 0 && cacheHeight_ > 0
               ? AcquireImageCache(cacheWidth_, cacheHeight_, 32, __FILE__, "hom::HOMMinigameOverlayAnim::Start", __LINE__)
               : nullptr;
  // Reached both when no size fits and when no cache could be acquired.
  if (!cache_) {
    LOG_FATAL("Error creating ImageCache!!!");
    Abandon();
    return;
  }
  textureEnd_ = captureSize.uvEnd;
  // Runs last, because "self" and "move" read the rectangle and the own centre set above. A Start
  // that gave up never gets here, so its parameters are not read.
  if (!GetParameters().empty()) ParseProperties(GetParameters());
}

void HOMOverlayGameAnim::Finish() {
  // Also reached after a failed Start, since Abandon lets the next Tick finish. A closing overlay
  // is thus closed even if its animation could not be shown.
  if (!opening_ && GetOverlay()) GetOverlay()->MarkClosed();
}

bool HOMOverlayGameAnim::Update(float dt) {
  Tick(dt);
  // A finished animation captures nothing more. Without a cache the timer alone decides the
  // answer.
  if (!IsRunning() || !cache_) return IsRunning();
  // The overlay needs no null test: a cache exists only after Start got a mini-game from it.
  if (!cache_->IsContentValid() || GetOverlay()->IsContentChanged()) Capture();
  return true;
}

void HOMOverlayGameAnim::Capture() {
  // On failure the valid flag is left alone, so a cache without a picture is tried again at the
  // next Update.
  if (!cache_->BeginRender()) return;
  // While this flag is set the overlay draws itself. Without it the Render call below would come
  // back to this animation instead of drawing the mini-game.
  SetCapturing(true);
  cache_->Clear(0);
  // The mini-game's rectangle lands at the cache's corner.
  GetOverlay()->Render(rectPosition_, 1.0f);
  cache_->EndRender();
  cache_->SetContentValid(true);
  SetCapturing(false);
}

// Opening starts at the base angle and ends upright: with one turn and a base of 90 it runs from
// 90 to 360, which fmod brings to 0. Closing starts at 0. A negative turn count mirrors the angle,
// so 90 becomes 270.
float HOMOverlayGameAnim::GetAngle(float progress) const {
  const float turned = (static_cast<float>(std::abs(turns_)) * 360.0f - baseAngle_) * progress;
  const float angle = std::fmod(opening_ ? turned + baseAngle_ : turned, 360.0f);
  return turns_ < 0 ? 360.0f - angle : angle;
}

void HOMOverlayGameAnim::Render(const Vec2& origin, float scale) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !cache_ || !cache_->IsContentValid()) return;
  const float t = GetTimer().GetProgress();
  // Straight-line movement: from (0.9, 0.9) to (0.5, 0.5) the centre is at (0.8, 0.8) when a
  // quarter of the time has passed.
  const Vec2 centre = startCentre_ + (endCentre_ - startCentre_) * t;
  const float zoom = zoomOn_ ? zoomStart_ + (zoomEnd_ - zoomStart_) * t : 1.0f;
  const Vec2 size = rectSize_ * (zoom * scale);
  const float alpha = fadeOn_ ? fadeStart_ + (fadeEnd_ - fadeStart_) * t : 1.0f;
  const uint32_t colour = OverlayAnimColour(alpha);
  // Without turns the base angle has no effect.
  const float angle = turns_ != 0 ? GetAngle(t) : 0.0f;
  cache_->Bind(0);
  const Vec2 uvStart = cache_->GetUVScale(textureStart_);
  const Vec2 uvEnd = cache_->GetUVScale(textureEnd_);
  ScreenVertex quad[6];
  // The plain quad is placed by its corner and the turned one by its centre, hence the half size
  // taken off in the first call only.
  if (std::fabs(angle) < kOverlayAnimEpsilon) {
    MakeQuad(centre - size * 0.5f - origin, size, uvStart, uvEnd, colour, quad);
  } else {
    MakeRotatedQuad(centre - origin, size, angle, uvStart, uvEnd, colour, quad);
  }
  graphics->DrawVertices(quad, 6, kPrimitiveTriangles);
}

void HOMOverlayGameAnim::SetZoomBase(float base) {
  // A base of 0.3 opens from 0.3 to 1 and closes from 1 to 0.3; 1.7 is cut to 1, which leaves no
  // visible zoom.
  const float clamped = std::clamp(base, 0.0f, 1.0f);
  zoomStart_ = opening_ ? clamped : 1.0f;
  zoomEnd_ = opening_ ? 1.0f : clamped;
}

void HOMOverlayGameAnim::SetBaseAngle(int degrees) {
  // The remainder of a negative number is negative in C++, so 360 is added before the second one:
  // -90 becomes 270, and 720 becomes 0.
  baseAngle_ = static_cast<float>(((degrees % 360) + 360) % 360);
}

void HOMOverlayGameAnim::SetDuration(float seconds) {
  // Both must change together, because the progress is worked out from the two; this restarts the
  // animation at its full length.
  GetTimer().duration = seconds;
  GetTimer().remaining = seconds;
}

void HOMOverlayGameAnim::SetNamedCentre(const Vec2& centre) { (opening_ ? startCentre_ : endCentre_) = centre; }

// Counts from the own centre that Start set, not from a centre named earlier, so a "pos" before
// "move" is lost. With an own centre of (0.5, 0.5) and an offset of (0, -1) the opening starts at
// (0.5, -0.5), outside the screen.
void HOMOverlayGameAnim::MoveNamedCentre(const Vec2& offset) {
  if (opening_) {
    startCentre_ = endCentre_ + offset;
  } else {
    endCentre_ = startCentre_ + offset;
  }
}

}  // namespace hom
