/*
 * Loads, moves, draws, hit-tests and saves a background picture with sprites drifting over it.
 * Load runs a Lua file in a temporary state, and Read turns its tables into AddTransient and
 * SetBackground calls; Write puts out the same tables. The list of transients is kept sorted by
 * layer, and two walks rely on that: drawing goes forwards through it and the hit search
 * backwards. The holder at the end passes calls on to a backdrop that may be absent.
 */
#include "vfx/transient_backdrop.h"

#include <algorithm>

#include "core/hash_name.h"
#include "core/log.h"
#include "graphics/image.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"

namespace {

// The line the load failure has always been logged from; readers of the log look for it.
constexpr int kLoadFailureLine = 150;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// Either an image or an instance counts, so a sprite that has only an instance is still drawn and
// saved.
bool HasPicture(const ui::UISprite& sprite) {
  return sprite.HasImage() || sprite.GetInstance() != nullptr;
}

// A coordinate past the far edge re-enters fully outside the near one, and the other way round.
float Wrap(float coordinate, float size) {
  // With size 0.2, a coordinate of 1.05 becomes -0.2 and one of -0.25 becomes 1.0; the overshoot
  // is dropped. Both tests are strict, so a sprite just put at -0.2 or 1.0 is not thrown back at
  // once.
  if (coordinate > 1.0f) return -size;
  if (coordinate + size < 0.0f) return 1.0f;
  return coordinate;
}

// The share of a texture that fits the screen on one axis: 1 when the screen is as large.
float VisibleShare(uint32_t screenPixels, uint32_t texturePixels) {
  // A 1024-pixel screen and a 2048-pixel texture give 0.5. The casts come before the division,
  // which would otherwise truncate to 0, and a texture size of 0 takes the other branch, so
  // nothing is divided by it.
  return screenPixels < texturePixels
             ? static_cast<float>(screenPixels) / static_cast<float>(texturePixels)
             : 1.0f;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Transient

Transient::Transient(TransientBackdrop* owner) : owner_(owner) {}

Transient::~Transient() = default;

// The name is kept even when the load fails, so Write still saves the entry. Layer and visibility
// are left as they were.
void Transient::Set(const std::string& imageName, Vec2 startPosition, Vec2 direction) {
  imageName_ = imageName;
  sprite_.Load(imageName, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  startPosition_ = startPosition;
  MoveTo(startPosition);
  direction_ = direction;
}

bool Transient::Update(float dt, bool move) {
  const bool result = sprite_.UpdateFrame(dt);
  // A transient with no direction leaves before the wrap, so one placed off screen, say at x =
  // 1.2, stays there. The frame animation has already advanced by then, with or without a move.
  if (!move || !(direction_.x * direction_.x + direction_.y * direction_.y > 0.0f)) return result;
  const Vec2 moved = position_ + direction_ * dt;
  const Vec2 size = sprite_.GetSize();
  MoveTo(Vec2(Wrap(moved.x, size.x), Wrap(moved.y, size.y)));
  return result;
}

void Transient::MoveTo(Vec2 position) {
  position_ = position;
  // The sprite is hit where it is drawn.
  sprite_.SetPosition(position);
}

bool Transient::Render() {
  if (!visible_ || !HasPicture(sprite_)) return false;
  // The size is the one the sprite itself reports, so the draw keeps it unscaled.
  sprite_.SetTransform(position_, sprite_.GetSize(), 0.0f, kOpaqueWhite);
  return sprite_.Render();
}

bool Transient::HitTest(Vec2 point) const {
  return visible_ && sprite_.HitTestRect(point, false, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// TransientBackdrop

TransientBackdrop::TransientBackdrop() = default;

// Inside a destructor the virtual call reaches this class's Clear, not an override, so a derived
// class must release its own things itself.
TransientBackdrop::~TransientBackdrop() { Clear(); }

void TransientBackdrop::Clear() {
  // Pointers handed out by AddTransient and FindTransientAt dangle after this.
  transients_.clear();
  background_.Release();
}

void TransientBackdrop::Update(float dt, bool move) {
  if (HasPicture(background_)) background_.UpdateFrame(dt);
  for (const auto& transient : transients_) transient->Update(dt, move);
}

bool TransientBackdrop::Render() { return HasPicture(background_) && background_.Render(); }

void TransientBackdrop::RenderTransients() {
  // The guard needs its name: an unnamed temporary would end with this statement, and the setting
  // would be back before the first sprite is drawn.
  const ScopedRestore<uint8_t> noSnapping(&g_screen.pixelSnap, 0);
  for (const auto& transient : transients_) transient->Render();
}

// Both calls are virtual, so a derived backdrop's own drawing is used; the background goes first
// or it would cover the sprites.
void TransientBackdrop::RenderAll() {
  Render();
  RenderTransients();
}

Transient* TransientBackdrop::AddTransient(const std::string& imageName, Vec2 startPosition,
                                           Vec2 direction, int layer) {
  auto transient = std::make_unique<Transient>(this);
  transient->Set(imageName, startPosition, direction);
  transient->SetLayer(layer);
  // Finds the first entry with a higher layer: adding layer 1 to layers 0, 1, 1, 2 inserts before
  // the 2. The search needs a sorted list, and SetLayer does not reorder it, so the layer is set
  // before the insertion.
  const auto before = std::upper_bound(
      transients_.begin(), transients_.end(), layer,
      [](int value, const std::unique_ptr<Transient>& other) { return value < other->GetLayer(); });
  // The returned pointer stays valid when the vector grows, since only the owning pointers move.
  return transients_.insert(before, std::move(transient))->get();
}

Transient* TransientBackdrop::FindTransientAt(Vec2 point) const {
  for (auto it = transients_.rbegin(); it != transients_.rend(); ++it) {
    if ((*it)->IsVisible() && (*it)->HitTest(point)) return it->get();
  }
  return nullptr;
}

void TransientBackdrop::RemoveTransient(Transient* transient, bool deleteIt) {
  const auto it = std::find_if(transients_.begin(), transients_.end(),
                               [&](const auto& entry) { return entry.get() == transient; });
  if (it == transients_.end()) return;
  // Ownership is taken out first, because erasing an entry that still owned the transient would
  // destroy it even when the caller wants to keep it.
  Transient* removed = it->release();
  transients_.erase(it);
  if (deleteIt) delete removed;
}

void TransientBackdrop::SetBackground(const std::string& imageName) {
  // A failed load leaves here, so the texture range and transform are not touched.
  if (!background_.Load(imageName, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) return;
  const Image* image = background_.GetImage();
  // Only a plain image is cropped, never an instance. A 1280 by 720 screen with a 2560 by 512
  // texture shows half the width and the full height. The shares are worked out once, from the
  // screen size at this moment.
  if (!background_.GetInstance() && image) {
    background_.SetUV(Vec2(0.0f, 0.0f), Vec2(VisibleShare(g_screen.width, image->GetWidth()),
                                             VisibleShare(g_screen.height, image->GetHeight())));
  }
  background_.SetTransform(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), 0.0f, kOpaqueWhite);
}

// ---------------------------------------------------------------------------------------------
// Files

bool TransientBackdrop::Load(const std::string& fileName, bool clearFirst) {
  if (clearFirst) Clear();
  fileName_ = fileName;
  script::LuaState* state = script::CreateState(false);
  bool result = false;
  if (state && script::DoFile(state, fileName)) {
    result = Read(state);
  } else {
    // Reached both when no state could be made and when the file did not run. A file that runs
    // without a "Transient" table gives false without this line.
    Log::Instance().SetContext(MSG_ERROR, RVL_LOG_SOURCE, kLoadFailureLine)
        << "Unable to load transient backdrop from file " << fileName << "!";
    Log::Instance().EndEntry();
  }
  // Read's Lua objects are local to it, so none is left when the state they belong to goes.
  if (state) script::DestroyState(state);
  return result;
}

bool TransientBackdrop::Read(luaplus::LuaState* state) {
  const script::LuaObject list = script::GetGlobal(state, "Transient");
  const int count = list.IsTable() ? list.GetCount() : 0;
  // Lua lists count from 1. AddTransient places each entry by its layer, so the file need not be
  // sorted.
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject entry = list.RawGetAt(i);
    const std::string image = script::GetString(entry, "Image", "");
    if (image.empty()) continue;
    AddTransient(image, script::GetVec2(entry, "Pos", Vec2()),
                 script::GetVec2(entry, "Dir", Vec2()), script::GetInt(entry, "Layer", 0));
  }
  const script::LuaObject background = script::GetGlobal(state, "Transient_Background");
  const std::string backgroundImage =
      background.IsTable() ? script::GetString(background, "Image", "") : "";
  if (!backgroundImage.empty()) SetBackground(backgroundImage);
  // A file with only a background sets the picture and still answers false.
  return list.IsTable();
}

void TransientBackdrop::Write(WriteLua& writer) const {
  if (!transients_.empty()) {
    writer.BeginTable("Transient");
    for (const auto& transient : transients_) {
      // The entries carry no name, which makes them the list that Read walks by index. They go out
      // in list order, so equal layers keep their order after a reload.
      writer.BeginTable("");
      writer.WriteString("Image", transient->GetImageName());
      writer.WriteVec2("Pos", transient->GetStartPosition());
      writer.WriteVec2("Dir", transient->GetDirection());
      writer.WriteInt("Layer", transient->GetLayer());
      writer.EndTable(true);
    }
    writer.EndTable(false);
  }
  if (HasPicture(background_)) {
    writer.BeginTable("Transient_Background");
    writer.WriteString("Image", background_.GetFileName());
    writer.EndTable(false);
  }
}

bool TransientBackdrop::Save(const std::string& fileName) {
  WriteLua writer;
  if (!writer.Open(fileName)) return false;
  // Set only once the file is open, so a failed open keeps the former name.
  fileName_ = fileName;
  Write(writer);
  // A write that failed half way must not pass for a saved backdrop.
  return writer.Close();
}

// ---------------------------------------------------------------------------------------------
// TransientBackdropHolder

TransientBackdropHolder::TransientBackdropHolder(bool create)
    : backdrop_(create ? std::make_unique<TransientBackdrop>() : nullptr) {}

TransientBackdropHolder::~TransientBackdropHolder() = default;

Transient* TransientBackdropHolder::AddTransient(const std::string& imageName, Vec2 startPosition,
                                                 Vec2 direction, int layer) {
  return backdrop_ ? backdrop_->AddTransient(imageName, startPosition, direction, layer) : nullptr;
}

Transient* TransientBackdropHolder::FindTransientAt(Vec2 point) const {
  return backdrop_ ? backdrop_->FindTransientAt(point) : nullptr;
}

void TransientBackdropHolder::RemoveTransient(Transient* transient, bool deleteIt) {
  if (backdrop_) backdrop_->RemoveTransient(transient, deleteIt);
}
