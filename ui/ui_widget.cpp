#include "ui/ui_widget.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <utility>

#include "audio/bass_audio.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "core/math_angle.h"
#include "core/string_utils.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/dev/console.h"
#include "ui/input/mouse_manager.h"
#include "ui/sprite_set.h"
#include "ui/text/ui_localization.h"
#include "ui/ui_manager.h"
#include "ui/ui_mover.h"
#include "ui/ui_skin.h"

namespace ui {

namespace {

constexpr const char* kEventNames[] = {
    "on_load",      "gain_focus",    "loose_focus", "drag",         "drop",         "mouse_over",
    "mouse_off",    "hoover",        "lmb_click",   "lmb_dbl_click", "lmb_repeat",  "rmb_click",
    "rmb_dbl_click", "rmb_repeat",   "lmb_release", "rmb_release",  "unknown",      "unknown",
    "slider_change", "unknown",      "clip_started", "clip_ended",  "text_enter",   "text_input",
    "selected",     "up_key",        "down_key",    "left_key",     "right_key",    "tab_key",
    "graph_risen",  "graph_dropped",
};
constexpr int kNamedEventCount = static_cast<int>(sizeof kEventNames / sizeof kEventNames[0]);

constexpr const char* kKindNames[] = {
    "widget",   "progress", "slider",    "verslider", "dropdown",   "multiline", "checkbox",
    "flash",    "video",    "movie",     "partsys",   "part2d",     "banner",    "calendar",
    "graph",    "polyline", "flexeffect", "list",     "biped",      "drag",      "roller",
    "scrolllist", "touchscroll", "dial", "coverflow", "autoarrange", "stream",
};
constexpr int kKindCount = static_cast<int>(sizeof kKindNames / sizeof kKindNames[0]);

// The keys of the state images 0, 1 and 2 and of their text animations.
constexpr const char* kImageKeys[] = {"MouseOff", "MouseOver", "MouseClick"};
constexpr const char* kTextAnimationKeys[] = {"FontAnimOff", "FontAnimOver", "FontAnimClick"};
constexpr const char* kDisabledImageKey = "DisabledImg";
constexpr const char* kHorizontalSnaps[] = {"none", "left", "center", "right"};
constexpr const char* kVerticalSnaps[] = {"none", "top", "center", "bottom"};

constexpr float kSmallestSize = 0.00001f;
const Vec2 kDefaultSize(0.3f, 0.3f);
constexpr float kFitTextMinimum = 0.25f;
constexpr uint32_t kCacheClearColour = 0x00FFFFFFu;
// A dragged widget's top-left trails the pointer by this fraction of its size.
constexpr float kDragGrip = 0.1f;
constexpr const char* kOverSound = "BUTTON_OVER";
constexpr const char* kClickSound = "button_press";

// Process-wide name counters: unnamed widgets count from 1, clones from 0.
int g_unnamedCount = 0;
int g_cloneCount = 0;

int ParseSnap(const std::string& name, const char* const (&names)[4]) {
  const std::string lower = ToLower(name);
  for (int id = 1; id < 4; ++id) {
    if (lower == names[id]) return id;
  }
  return UIWidget::kSnapNone;
}

void PlayUISound(const std::string& name) { audio::BassAudio::Instance().PlaySound(name, 1.0f); }

uint32_t NameHash(const std::string& name) { return HashName(name, true); }

bool IsEventId(int event) { return event >= 0 && event < UIWidget::kEventCount; }

// The image's UV corners as loaded: a widget swaps them to draw its flips.
void UnmirroredUV(const UISprite& image, Vec2* uv1, Vec2* uv2) {
  *uv1 = image.GetUV1();
  *uv2 = image.GetUV2();
  if (image.IsMirroredU()) std::swap(uv1->x, uv2->x);
  if (image.IsMirroredV()) std::swap(uv1->y, uv2->y);
}

bool LoadedAdditive(const UISprite (&images)[UIWidget::kImageCount]) {
  for (const UISprite& image : images) {
    if (image.HasImage()) return image.IsAdditive();
  }
  return false;
}

}  // namespace

Vec4 SavedColour(uint32_t argb) {
  const Vec4 colour = UnpackColorARGB(argb);
  const auto up = [](float channel) {
    return static_cast<float>(std::ceil(static_cast<double>(channel) * 1e6) / 1e6);
  };
  return Vec4(up(colour.x), up(colour.y), up(colour.z), up(colour.w));
}

const char* UIWidget::GetEventName(int event) {
  return event >= 0 && event < kNamedEventCount ? kEventNames[event] : "unknown";
}

const char* UIWidget::GetKindName(int kind) {
  return kind >= 0 && kind < kKindCount ? kKindNames[kind] : kKindNames[kKindWidget];
}

void UIWidget::ResetCounters() {
  g_unnamedCount = 0;
  g_cloneCount = 0;
}

UIWidget::UIWidget(UIWidget* parent, const std::string& name)
    : manager_(&UIManager::Instance()), parent_(parent), name_(name), nameHash_(NameHash(name)) {
  text_.SetOwner(this);
}

UIWidget::~UIWidget() {
  SeverTree();
  manager_->GetWidgetNotifier(UIManager::kWidgetDestroyedNotifier)->Notify(this);
  Clear();
  movers_.clear();
  skin_.reset();
  if (ownsToolData_) delete toolData_;
  ReleaseImageCache(renderCache_);
}

void UIWidget::SeverTree() {
  if (!anchor_.Sever()) return;
  text_.anchor_.Sever();
  for (UIWidget* child : *this) child->SeverTree();
}

// --- Set-up and loading ----------------------------------------------------------------------

bool UIWidget::Init(const std::string& name, Vec2 position, Vec2 size) {
  SetPos(position);
  SetSize(size);
  SetUV(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  SetColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
  SetRotation(0.0f);
  Rename(name);
  text_.SetFont(manager_->GetDefaultFont());
  SetTextW(std::wstring());
  active_ = true;
  for (int state = 0; state <= kImageClick; ++state) images_[state].SetUV(uv1_, uv2_);
  sourceFile_ = "unknown";
  return true;
}

bool UIWidget::Load(const luaplus::LuaObject& table) {
  ScopedRestore<bool> loading(&loading_, true);
  Vec2 position = script::GetVec2(table, "Pos", Vec2(0.0f, 0.0f));
  Vec2 size = script::GetVec2(table, "Size", Vec2(0.0f, 0.0f));
  // A negative extent flips the widget; the stored position is the unflipped top-left.
  if (size.x < 0.0f) {
    flipH_ = true;
    size.x = -size.x;
    position.x -= size.x;
  }
  if (size.y < 0.0f) {
    flipV_ = true;
    size.y = -size.y;
    position.y -= size.y;
  }
  loadedPos_ = position;
  loadedSize_ = size;
  SetPos(position);
  uv1_ = script::GetVec2(table, "UV1", Vec2(0.0f, 0.0f));
  uv2_ = script::GetVec2(table, "UV2", Vec2(1.0f, 1.0f));
  playSounds_ = script::GetBool(table, "PlaySoundEvent", true);
  disableOverSound_ = script::GetBool(table, "DisableOverSound", false);
  disableClickSound_ = script::GetBool(table, "DisableClickSound", false);
  clickSound_ = script::GetString(table, "ClickSound", "");
  overSound_ = script::GetString(table, "OverSound", "");
  cursor_ = script::GetString(table, "Cursor", "");
  next_ = script::GetString(table, "Next", "");
  password_ = script::GetBool(table, "IsPassword", false);
  blockAll_ = script::GetBool(table, "BlockAll", false);
  const Vec4 colour = script::GetVec4(table, "Color", Vec4(1.0f, 1.0f, 1.0f, 1.0f));
  SetColorRGBA(colour.x, colour.y, colour.z, colour.w);
  SetRotation(script::GetFloat(table, "Rotation", 0.0f));
  const std::string skin = script::GetString(table, "SkinElement", "");
  if (!skin.empty()) SetSkinElement(skin);
  useMask_ = script::GetBool(table, "UseMask", false);
  for (int state = 0; state <= kImageClick; ++state) {
    textAnimations_[state] = script::GetString(table, kTextAnimationKeys[state], "");
    const std::string file = script::GetString(table, kImageKeys[state], "");
    if (!file.empty()) LoadImageSlot(GetImageState(state), file, false);
  }
  const std::string disabled = script::GetString(table, kDisabledImageKey, "");
  if (!disabled.empty()) LoadImageSlot(kImageDisabled, disabled, false);
  if (skin_) size = skin_->ClampSkinSize(size);
  if (size.Length() < kSmallestSize) {
    size = kDefaultSize;
    images_[kImageOff].GetNativeSize(&size, 1.0f);
  }
  SetSize(size);

  std::string name = script::GetString(table, "Name", "");
  if (name.empty()) name = FormatString("Noname_widget%i", ++g_unnamedCount);
  Rename(name);
  text_.LoadKeys(table, manager_->GetDefaultFont());
  fitText_ = script::GetBool(table, "FitText", false);
  text_.SetPassword(password_);
  SetText(script::GetString(table, "Text", ""));
  const bool additive = script::GetBool(table, "Additive", false);
  for (UISprite& image : images_) image.SetAdditive(additive);
  for (int event = 0; event < kEventCount; ++event) {
    handlers_[event] = script::GetString(table, GetEventName(event), handlers_[event]);
  }
  const script::LuaObject children = script::GetField(table, "Children");
  if (children.IsTable()) LoadChildren(children);
  draggable_ = script::GetInt(table, "CanDrag", 0) != 0;
  active_ = script::GetInt(table, "Active", 1) == 1;
  visible_ = script::GetInt(table, "Visible", 1) == 1;
  floating_ = script::GetBool(table, "Floating", false);
  tiled_ = script::GetBool(table, "Tiled", false);
  tip_ = script::GetString(table, "Tip", "");
  autoResize_ = script::GetString(table, "AutoResize", "");
  snapH_ = ParseSnap(script::GetString(table, "SnapToHorz", "none"), kHorizontalSnaps);
  snapV_ = ParseSnap(script::GetString(table, "SnapToVert", "none"), kVerticalSnaps);
  FireEvent(kEventOnLoad);
  return true;
}

void UIWidget::LoadChildren(const luaplus::LuaObject& children) {
  const int count = children.GetCount();
  for (int i = 1; i <= count; ++i) {
    std::unique_ptr<UIWidget> child = manager_->CreateWidgetFromTable(children.RawGetAt(i), this);
    if (!child) {
      LOG_WARNING("Unable to create child!");
      continue;
    }
    // A name already taken by a sibling would leave the child in no list: it is dropped.
    if (!AddChild(child.get())) {
      LOG_WARNING("Unable to add child " << child->GetName() << " to " << name_
                                         << ": a sibling has that name");
      continue;
    }
    child.release();
  }
}

void UIWidget::PostLoad() {
  UILocalization::Instance().Register(name_, this, text_.GetFontName(), text_.GetFontScale());
  for (UIWidget* child : *this) child->PostLoad();
  if (next_.empty()) return;
  if (UIWidget* next = GetRoot()->FindWidget(next_)) next->previous_ = name_;
}

void UIWidget::LoadImageSlot(int index, const std::string& file, bool additive) {
  UISprite& image = images_[index];
  image.Load(file, uv1_, uv2_, additive);
  if (useMask_) image.BuildMask();
}

// --- Saving ----------------------------------------------------------------------------------

bool UIWidget::Save(WriteLua& writer) const {
  writer.WriteText("Name", name_);
  writer.WriteText("Font", text_.GetFontName());
  writer.WriteFloat("FontScale", text_.GetFontScale());
  writer.WriteText("Text", GetSourceText());
  writer.WriteInt("Underline", text_.GetUnderline() ? 1 : 0);
  writer.WriteInt("BlockAll", blockAll_ ? 1 : 0);
  if (skin_) writer.WriteText("SkinElement", skin_->GetSkinName());
  if (useMask_) writer.WriteInt("UseMask", 1);
  writer.WriteVec2("BorderSize", text_.GetMargins());
  Vec2 position = GetPos();
  Vec2 size = size_;
  if (flipH_) {
    position.x += size.x;
    size.x = -size.x;
  }
  if (flipV_) {
    position.y += size.y;
    size.y = -size.y;
  }
  writer.WriteVec2("Pos", position);
  writer.WriteVec2("Size", size);
  writer.WriteVec2("UV1", uv1_);
  writer.WriteVec2("UV2", uv2_);
  writer.WriteVec4("Color", SavedColour(colour_));
  writer.WriteInt("Additive", LoadedAdditive(images_) ? 1 : 0);
  writer.WriteFloat("Rotation", rotation_);
  if (!next_.empty()) writer.WriteText("Next", next_);
  const std::string hJust = UITextBox::GetHJustName(text_.GetHJust());
  if (!hJust.empty()) writer.WriteText("HJust", hJust);
  const std::string vJust = UITextBox::GetVJustName(text_.GetVJust());
  if (!vJust.empty()) writer.WriteText("VJust", vJust);
  if (text_.GetInputLimit() != UITextBox::kDefaultInputLimit) {
    writer.WriteInt("MaxInput", text_.GetInputLimit());
  }
  struct Flag {
    const char* key;
    int value;
    bool written;
  };
  const Flag flags[] = {
      {"CanEdit", 1, text_.IsEditable()},  {"CanEditMultiline", 1, text_.IsMultiline()},
      {"CanDrag", 1, draggable_},          {"Active", 0, !active_},
      {"Visible", 0, !visible_},           {"Floating", 1, floating_},
      {"IsPassword", 1, password_},        {"Tiled", 1, tiled_},
      {"PlaySoundEvent", 0, !playSounds_}, {"DisableOverSound", 1, disableOverSound_},
      {"DisableClickSound", 1, disableClickSound_},
  };
  for (const Flag& flag : flags) {
    if (flag.written) writer.WriteInt(flag.key, flag.value);
  }
  const std::pair<const char*, const std::string*> names[] = {
      {"ClickSound", &clickSound_}, {"OverSound", &overSound_}, {"Cursor", &cursor_}};
  for (const auto& [key, value] : names) {
    if (!value->empty()) writer.WriteText(key, *value);
  }
  writer.WriteVec4("TextColor", SavedColour(text_.GetColour()));
  if (fitText_) writer.WriteInt("FitText", 1);
  if (!text_.GetLocalise()) writer.WriteInt("Localize", 0);
  writer.WriteText("Type", GetTypeName());
  const std::pair<const char*, int> imageKeys[] = {{kImageKeys[0], kImageOff},
                                                   {kImageKeys[1], kImageOver},
                                                   {kImageKeys[2], kImageClick},
                                                   {kDisabledImageKey, kImageDisabled}};
  for (const auto& [key, index] : imageKeys) {
    if (images_[index].HasImage()) writer.WriteString(key, GetImageName(images_[index]));
  }
  for (int state = 0; state <= kImageClick; ++state) {
    if (!textAnimations_[state].empty()) writer.WriteText(kTextAnimationKeys[state], textAnimations_[state]);
  }
  if (snapH_ > kSnapNone && snapH_ < 4) writer.WriteText("SnapToHorz", kHorizontalSnaps[snapH_]);
  if (snapV_ > kSnapNone && snapV_ < 4) writer.WriteText("SnapToVert", kVerticalSnaps[snapV_]);
  SaveExtra(writer);
  for (int event = 0; event < kEventCount; ++event) {
    if (!handlers_[event].empty()) writer.WriteText(GetEventName(event), handlers_[event]);
  }
  if (!IsEmpty()) {
    writer.BeginTable("Children");
    for (const UIWidget* child : *this) {
      // The name line reads as a Lua comment, so each child table is an array entry.
      writer.BeginTable("-- Child entry");
      child->Save(writer);
      writer.EndTable(true);
    }
    writer.EndTable(true);
  }
  return true;
}

bool UIWidget::SaveExtra(WriteLua& writer) const {
  if (!tip_.empty()) writer.WriteText("Tip", tip_);
  if (!autoResize_.empty()) writer.WriteText("AutoResize", autoResize_);
  return true;
}

// --- Update and drawing ----------------------------------------------------------------------

bool UIWidget::Update(float dt) {
  UpdateMovers(dt);
  if (!cacheMode_ && renderCache_) {
    ReleaseImageCache(renderCache_);
    renderCache_ = nullptr;
  }
  if (!visible_) return false;
  entered_ = left_ = false;
  UpdateImage(dt);
  text_.UpdateAnimations(dt);
  text_.UpdateKeyRepeat(dt);
  for (UIWidget* child : *this) child->Update(dt);
  if (cacheMode_ && cacheRectNonEmpty_) RenderToCache();
  return true;
}

void UIWidget::UpdateMovers(float dt) {
  if (!movers_.empty()) {
    bool removed = false;
    for (size_t i = movers_.size(); i-- > 0;) {
      if (!movers_[i]->IsDone() || movers_[i]->IsRunningEndEvent()) continue;
      // Out of the queue before it dies: its destructor may touch this widget.
      std::unique_ptr<UIMover> done = std::move(movers_[i]);
      movers_.erase(movers_.begin() + static_cast<std::ptrdiff_t>(i));
      done.reset();
      removed = true;
    }
    if (removed) {
      manager_->SetMouseOverRefreshPending(true);
      if (movers_.empty()) FireEvent(kEventMoversDone);
    }
  }
  if (movers_.empty() || movers_.front()->IsDone()) return;
  UIMover* first = movers_.front().get();
  first->Update(dt);
  // The end event may have cleared the queue.
  if (!movers_.empty() && movers_.front().get() == first && first->IsDone()) first->Stop();
}

void UIWidget::UpdateImage(float dt) {
  const int slot = GetImageState(mouseState_);
  UISprite& image = images_[slot];
  if (!image.HasImage()) {
    images_[kImageOff].UpdateFrame(dt);
    return;
  }
  // A file image has no animation to wait for: its frame update answers false at once.
  if (!image.UpdateFrame(dt) && !pendingImages_[slot].empty()) {
    LoadStateImage(slot, pendingImages_[slot]);
    pendingImages_[slot].clear();
  }
}

void UIWidget::ResetImages(bool recursive) {
  for (UISprite& image : images_) {
    if (image.HasImage()) image.SetAnimationTime(0.0f);
  }
  if (!recursive) return;
  for (UIWidget* child : *this) child->ResetImages(true);
}

bool UIWidget::Render(bool force) {
  if (!force && (!visible_ || manager_->GetDraggedWidget() == this)) return false;
  manager_->CountDrawnWidget();
  if (cacheMode_) {
    if (!cacheRectNonEmpty_) return false;
    if (renderCache_ && !IsInCacheRendering()) {
      DrawCache();
      return true;
    }
  }
  UIMover* first = movers_.empty() ? nullptr : movers_.front().get();
  if (first) first->PreRender();
  if (!first || first->GetDrawImages()) {
    BeginImageDraw();
    DrawStateImage();
    EndImageDraw();
  }
  if (!first || first->GetDrawText()) {
    text_.Render(renderOrigin_, renderScale_);
    RenderChildren(force);
  }
  if (first) first->Render();
  return true;
}

bool UIWidget::OfferChildrenInOrder(const std::function<bool(UIWidget*)>& offer) const {
  return std::any_of(begin(), end(), offer);
}

void UIWidget::RenderChildren(bool force) {
  for (UIWidget* child : *this) {
    child->SetRenderOrigin(renderOrigin_, renderScale_);
    child->Render(force);
  }
}

void UIWidget::DrawStateImage() {
  if (skin_) {
    skin_->DrawSkin(mouseState_, (position_ - renderOrigin_) * renderScale_, size_ * renderScale_,
                    colour_);
    return;
  }
  UISprite& image = CurrentImage();
  PlaceImage(image, position_);
  if (tiled_) {
    Vec2 tile = image.GetSize();
    image.GetNativeSize(&tile, renderScale_);
    image.RenderTiled(image.GetPosition(), image.GetPosition() + image.GetSize(), tile);
  } else {
    DrawPlacedImage(image);
  }
}

bool UIWidget::DrawPlacedImage(UISprite& image) {
  return image.IsRotated() ? image.RenderTurned(true) : image.Render();
}

void UIWidget::PlaceImageAt(UISprite& image, Vec2 position, Vec2 size, uint32_t colour) const {
  image.SetTransform((position - renderOrigin_) * renderScale_, size * renderScale_, rotation_, colour);
}

void UIWidget::PlaceImage(UISprite& image, Vec2 position) {
  PlaceImageAt(image, position, size_, colour_);
  const bool swapU = flipH_ != image.IsMirroredU();
  const bool swapV = flipV_ != image.IsMirroredV();
  if (!swapU && !swapV) return;
  Vec2 uv1 = image.GetUV1();
  Vec2 uv2 = image.GetUV2();
  if (swapU) std::swap(uv1.x, uv2.x);
  if (swapV) std::swap(uv1.y, uv2.y);
  image.SetUV(uv1, uv2);
  image.SetMirrored(flipH_, flipV_);
}

void UIWidget::DrawImage(Vec2 position, Vec2 from, Vec2 to) {
  UISprite& image = CurrentImage();
  PlaceImage(image, position);
  image.RenderClipped((from - renderOrigin_) * renderScale_, (to - renderOrigin_) * renderScale_);
}

void UIWidget::RenderOverlay() {
  if (!visible_ || !active_) return;
  for (UIWidget* child : *this) child->RenderOverlay();
}

UISprite& UIWidget::CurrentImage() {
  UISprite& image = images_[GetImageState(mouseState_)];
  return image.HasImage() ? image : images_[kImageOff];
}

const UISprite& UIWidget::CurrentImage() const {
  const UISprite& image = images_[GetImageState(mouseState_)];
  return image.HasImage() ? image : images_[kImageOff];
}

void UIWidget::Unload() {
  ReleaseCache(false);
  for (UISprite& image : images_) image.UnloadTexture();
  for (UIWidget* child : *this) child->Unload();
}

void UIWidget::ReleaseCache(bool drop) {
  if (renderCache_) {
    if (drop) {
      ReleaseImageCache(renderCache_);
      renderCache_ = nullptr;
    } else {
      renderCache_->Release();
    }
  }
  for (UIWidget* child : *this) child->ReleaseCache(drop);
}

void UIWidget::CollectAssets(AssetCatalog& catalogue, bool hidden) const {
  const bool asVisible = !hidden && visible_;
  for (const UISprite& image : images_) {
    const std::string file = image.HasImage() ? image.GetFileName() : "";
    if (file.empty()) continue;
    UIWidgetAssetCatalog* record = catalogue.Find(file);
    if (!record) {
      auto added = std::make_unique<UIWidgetAssetCatalog>(UIWidgetAssetCatalog{file});
      record = added.get();
      catalogue.Insert(file, std::move(added));
    }
    ++(asVisible ? record->visible : record->hidden);
  }
  for (const UIWidget* child : *this) child->CollectAssets(catalogue, !asVisible);
}

bool UIWidget::PropagateValue(int value) {
  if (!active_) return false;
  for (UIWidget* child : *this) child->PropagateValue(value);
  return false;
}

void UIWidget::PropagateRefresh() {
  for (UIWidget* child : *this) child->PropagateRefresh();
}

// --- Hit tests and mouse state ---------------------------------------------------------------

bool UIWidget::HitTest(const Vec2& point) {
  Vec2 min = position_;
  Vec2 max = position_ + size_;
  if (cacheMode_) {
    min = position_ + cacheMin_ * size_;
    max = position_ + cacheMax_ * size_;
  }
  if (point.x < min.x || point.y < min.y || point.x > max.x || point.y > max.y) return false;
  if (!useMask_) return true;
  UISprite* masked = &images_[GetImageState(mouseState_)];
  if (!masked->HasImage() || !masked->GetMask()) {
    masked = mouseState_ != kMouseOff && images_[kImageOff].GetMask() ? &images_[kImageOff] : nullptr;
  }
  if (!masked) return true;
  masked->SetPosition(position_);
  masked->SetSize(size_);
  return masked->HitTestMask(point, false, 0.0f);
}

bool UIWidget::HasStateImage(int index) const {
  return index >= 0 && index < kImageCount && images_[index].HasImage();
}

int UIWidget::GetImageState(int state) const {
  if (!loading_) {
    if (!active_) return kImageDisabled;
    if (forcedOver_) return kImageOver;
  }
  return state >= kMouseOff && state <= kMousePressed ? state : kImageOff;
}

void UIWidget::SetMouseState(int state) {
  if (state == mouseState_) return;
  mouseState_ = state;
  if (state == kMouseOff) {
    FireEvent(kEventMouseOff);
  } else if (state == kMouseOver) {
    FireEvent(kEventMouseOver);
  }
}

bool UIWidget::RefreshMouseOver(bool blocked) {
  if (!visible_ || !active_) return false;
  const bool hit = HitTest(PointerPosition());
  SetMouseState(hit && (!blocked || forcedOver_) ? kMouseOver : kMouseOff);
  for (auto it = rbegin(); it != rend(); ++it) (*it)->RefreshMouseOver(blocked);
  return blockAll_ && hit;
}

Vec2 UIWidget::PointerPosition() {
  const input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
  return pointer ? pointer->position : Vec2();
}

// --- Geometry --------------------------------------------------------------------------------

bool UIWidget::IsInCacheRendering() const {
  for (const UIWidget* widget = this; widget; widget = widget->parent_) {
    if (widget->renderingIntoCache_) return true;
  }
  return false;
}

void UIWidget::SetPos(Vec2 relative) {
  const Vec2 old = position_;
  position_ = parent_ ? relative + parent_->position_ : relative;
  const bool caching = IsInCacheRendering();
  if (!caching) {
    SetMouseState(HitTest(PointerPosition()) ? std::max(mouseState_, static_cast<int>(kMouseOver))
                                             : kMouseOff);
  }
  text_.SetRect(position_, size_);
  for (UIWidget* child : *this) {
    if (!child->floating_ || caching) child->SetPos(child->position_ - old);
  }
}

void UIWidget::SetAbsolutePos(Vec2 position) {
  SetPos(parent_ ? position - parent_->position_ : position);
}

Vec2 UIWidget::GetPos() const { return parent_ ? position_ - parent_->position_ : position_; }

Vec2 UIWidget::GetLoadedPos(bool absolute, bool recursive) const {
  if (!absolute || !parent_) return loadedPos_;
  return loadedPos_ + (recursive ? parent_->GetLoadedPos(true, true) : parent_->position_);
}

void UIWidget::SetSize(Vec2 size) {
  if (size.x < 0.0f) {
    flipH_ = true;
    size.x = -size.x;
  }
  if (size.y < 0.0f) {
    flipV_ = true;
    size.y = -size.y;
  }
  if (renderCache_ && (std::fabs(size.x - size_.x) > kSmallestSize ||
                       std::fabs(size.y - size_.y) > kSmallestSize)) {
    ReleaseImageCache(renderCache_);
    renderCache_ = nullptr;
  }
  size_ = size;
  text_.SetRect(position_, size_);
}

void UIWidget::SetRotation(float degrees) {
  math::WrapAngle(degrees);
  rotation_ = degrees;
  text_.SetRotation(degrees);
}

void UIWidget::SetColorRGBA(float red, float green, float blue, float alpha) {
  SetColor(MakeColorARGB(red, green, blue, alpha));
}

void UIWidget::Align(Vec2 min, Vec2 max) {
  Vec2 position = position_;
  switch (snapH_) {
    case 1: position.x = min.x; break;
    case 2: position.x = (min.x + max.x - size_.x) * 0.5f; break;
    case 3: position.x = max.x - size_.x; break;
    default: break;
  }
  switch (snapV_) {
    case 1: position.y = min.y; break;
    case 2: position.y = (min.y + max.y - size_.y) * 0.5f; break;
    case 3: position.y = max.y - size_.y; break;
    default: break;
  }
  const auto snaps = [](int snap) { return snap >= 1 && snap <= 3; };
  if (snaps(snapH_) || snaps(snapV_)) SetAbsolutePos(position);
  if (IsEmpty()) return;
  const Vec2 innerMin(std::max(min.x, position_.x), std::max(min.y, position_.y));
  const Vec2 innerMax(std::min(max.x, position_.x + size_.x), std::min(max.y, position_.y + size_.y));
  for (UIWidget* child : *this) child->Align(innerMin, innerMax);
}

void UIWidget::GrowBounds(Vec2* min, Vec2* max) const {
  min->x = std::min(min->x, position_.x);
  min->y = std::min(min->y, position_.y);
  max->x = std::max(max->x, position_.x + size_.x);
  max->y = std::max(max->y, position_.y + size_.y);
  for (const UIWidget* child : *this) child->GrowBounds(min, max);
}

// --- State -----------------------------------------------------------------------------------

void UIWidget::SetActive(bool on) {
  active_ = on;
  if (!on && mouseState_ == kMouseOver) SetMouseState(kMouseOff);
}

void UIWidget::SetVisible(bool on) {
  const bool changed = visible_ != on;
  visible_ = on;
  if (on) {
    RefreshMouseOver(false);
  } else {
    ReleaseCache(true);
  }
  if (!changed) return;
  OnVisibilityChanged(this);
  if (parent_) parent_->OnChildVisibilityChanged(this);
}

void UIWidget::OnVisibilityChanged(UIWidget* widget) {
  for (UIWidget* child : *this) child->OnVisibilityChanged(widget);
}

void UIWidget::SetUseMask(bool on) {
  if (on == useMask_) return;
  useMask_ = on;
  if (on) {
    for (int state = 0; state <= kImageClick; ++state) {
      if (images_[state].HasImage()) images_[state].BuildMask();
    }
  }
  OnUseMaskChanged();
}

void UIWidget::SetToolData(ToolData* data, bool owns) {
  if (ownsToolData_ && data != toolData_) delete toolData_;
  toolData_ = data;
  ownsToolData_ = owns;
}

bool UIWidget::HasImage() const {
  return skin_ || images_[GetImageState(mouseState_)].HasImage() || images_[kImageOff].HasImage();
}

// --- Images and skin -------------------------------------------------------------------------

std::string UIWidget::GetImageName(const UISprite& image) {
  if (const SpriteInstance* entry = image.GetInstance()) return entry->GetName();
  return image.GetFileName();
}

void UIWidget::LoadStateImage(int index, const std::string& file) {
  if (index < 0 || index >= kImageCount) return;
  LoadImageSlot(index, file, images_[index].IsAdditive());
  images_[index].SetAnimationTime(0.0f);
}

void UIWidget::SetStateImageForState(int state, const std::string& file) {
  ScopedRestore<bool> loading(&loading_, true);
  LoadStateImage(GetImageState(state), file);
}

void UIWidget::LoadImages() {
  for (UISprite& image : images_) {
    const std::string name = GetImageName(image);
    if (name.empty()) continue;
    Vec2 uv1, uv2;
    UnmirroredUV(image, &uv1, &uv2);
    const bool masked = image.GetMask() != nullptr;
    image.Load(name, uv1, uv2, image.IsAdditive());
    if (masked || useMask_) image.BuildMask();
  }
  for (UIWidget* child : *this) child->LoadImages();
}

void UIWidget::RebindImages() {
  Graphics* graphics = Graphics::Instance();
  for (UISprite& image : images_) {
    if (!image.HasImage()) continue;
    image.SetAnimationTime(0.0f);
    if (graphics && graphics->IsRendering()) image.BindTexture();
  }
  for (UIWidget* child : *this) child->RebindImages();
}

void UIWidget::SetSkinElement(const std::string& name) {
  skin_.reset();
  if (!name.empty()) skin_ = UISkinElement::Create(name);
}

std::string UIWidget::GetSkinElementName() const { return skin_ ? skin_->GetSkinName() : ""; }

// --- Text ------------------------------------------------------------------------------------

void UIWidget::SetText(const std::string& text) { SetTextW(Utf8ToWide(text)); }

void UIWidget::SetTextW(const std::wstring& text) {
  text_.SetRect(position_, size_);
  text_.SetText(text);
  if (fitText_) FitTextScale(kFitTextMinimum);
}

void UIWidget::SetTextF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatStringV(format, args);
  va_end(args);
  SetText(text);
}

void UIWidget::AppendText(const std::string& text) { AppendTextW(Utf8ToWide(text)); }

void UIWidget::AppendTextW(const std::wstring& text) { text_.AppendText(text); }

void UIWidget::RefreshText() {
  text_.Refresh();
  for (UIWidget* child : *this) child->RefreshText();
}

void UIWidget::ApplyFont() {
  text_.Refresh();
  for (UIWidget* child : *this) child->ApplyFont();
}

std::string UIWidget::GetText() const { return WideToUtf8(text_.GetText()); }

std::string UIWidget::GetSourceText() const { return WideToUtf8(text_.GetSourceText()); }

void UIWidget::SetTextColor(float red, float green, float blue, float alpha) {
  text_.SetColour(MakeColorARGB(red, green, blue, alpha));
}

void UIWidget::FitText(bool vertical) {
  if (text_.GetLineCount() < 1) return;
  Vec2 box = size_;
  (vertical ? box.y : box.x) = 1.0f;
  text_.SetRect(position_, box);
  text_.Refresh();
  const Vec2 extent = text_.GetTextSize() + text_.GetMargins() * 2.0f;
  Vec2 fitted = size_;
  (vertical ? fitted.y : fitted.x) = vertical ? extent.y : extent.x;
  SetSize(fitted);
}

float UIWidget::FitTextScale(float minimum) {
  if (text_.GetLineCount() < 1) return 1.0f;
  text_.SetFontScale(1.0f);
  text_.SetRect(position_, size_);
  text_.Refresh();
  const Vec2 extent = text_.GetTextSize();
  const Vec2 margins = text_.GetMargins() * 2.0f;
  float scale = 1.0f;
  if (extent.x + margins.x > size_.x || extent.y + margins.y > size_.y) {
    if (extent.x > 0.0f) scale = size_.x / extent.x;
    if (extent.y > 0.0f) scale = std::min(scale, size_.y / extent.y);
  }
  if (minimum > 0.0f) scale = std::max(scale, minimum);
  scale = std::clamp(scale, 0.01f, 1.0f);
  text_.SetFontScale(scale);
  text_.Refresh();
  return scale;
}

// --- Copies ----------------------------------------------------------------------------------

std::string UIWidget::NextCloneName() { return FormatString("Clone_%i", g_cloneCount++); }

std::unique_ptr<UIWidget> UIWidget::Clone() const {
  auto copy = std::make_unique<UIWidget>(parent_, NextCloneName());
  CopyTo(*copy);
  return copy;
}

void UIWidget::CopyTo(UIWidget& target) const {
  target.manager_ = manager_;
  target.parent_ = parent_;
  target.mouseState_ = mouseState_;
  target.text_ = text_;
  target.text_.SetOwner(&target);
  target.kind_ = kind_;
  target.tip_ = tip_;
  target.sourceFile_ = sourceFile_;
  target.hovered_ = hovered_;
  target.active_ = active_;
  target.draggable_ = draggable_;
  target.position_ = position_;
  target.size_ = size_;
  target.uv1_ = uv1_;
  target.uv2_ = uv2_;
  target.rotation_ = rotation_;
  target.colour_ = colour_;
  target.entered_ = entered_;
  target.left_ = left_;
  target.blockAll_ = blockAll_;
  target.next_ = next_;
  target.password_ = password_;
  target.useMask_ = useMask_;
  const bool additive = LoadedAdditive(images_);
  for (int i = 0; i < kImageCount; ++i) {
    target.textAnimations_[i] = textAnimations_[i];
    UISprite& image = target.images_[i];
    image.SetAdditive(additive);
    const std::string name = GetImageName(images_[i]);
    if (name.empty()) continue;
    Vec2 uv1, uv2;
    UnmirroredUV(images_[i], &uv1, &uv2);
    image.Load(name, uv1, uv2, additive);
    if (useMask_) image.BuildMask();
  }
  for (int event = 0; event < kEventCount; ++event) {
    target.handlers_[event] = handlers_[event];
    target.callbacks_[event] = callbacks_[event];
  }
  target.SetSkinElement(GetSkinElementName());
}

std::unique_ptr<UIWidget> UIWidget::CloneTree() const {
  std::unique_ptr<UIWidget> copy = Clone();
  for (const UIWidget* child : *this) {
    std::unique_ptr<UIWidget> childCopy = child->CloneTree();
    childCopy->Rename(child->GetName());
    if (copy->AddChild(childCopy.get())) childCopy.release();
  }
  return copy;
}

// --- Tree ------------------------------------------------------------------------------------

void UIWidget::SetNameField(const std::string& name) {
  name_ = name;
  nameHash_ = NameHash(name);
}

bool UIWidget::AddChild(UIWidget* child) { return AddChildAt(child, false, ""); }

bool UIWidget::AddChildAt(UIWidget* child, bool front, const std::string& before) {
  if (!child || child->name_.empty() || FindChild(child->name_)) return false;
  auto position = end();
  if (!before.empty()) {
    const uint32_t hash = NameHash(before);
    position = std::find_if(begin(), end(), [hash](const UIWidget* w) { return w->nameHash_ == hash; });
  }
  if (position != end()) {
    Insert(position, child);
  } else if (front) {
    PushFront(child);
  } else {
    PushBack(child);
  }
  child->parent_ = this;
  OnChildAdded(child);
  return true;
}

bool UIWidget::RemoveChild(UIWidget* child, bool deleteChild) {
  if (!child || child->name_.empty() || !Remove(child, deleteChild)) return false;
  OnChildRemoved();
  return true;
}

bool UIWidget::Rename(const std::string& name) {
  const bool listed = parent_ && std::find(parent_->begin(), parent_->end(), this) != parent_->end();
  if (!listed) {
    SetNameField(name);
    return true;
  }
  const UIWidget* holder = parent_->FindChild(name);
  if (holder && holder != this) return false;
  parent_->Remove(this, false);
  SetNameField(name);
  parent_->PushBack(this);
  return true;
}

UIWidget* UIWidget::FindChild(const std::string& name) const {
  const uint32_t hash = NameHash(name);
  for (UIWidget* child : *this) {
    if (child->nameHash_ == hash) return child;
  }
  return nullptr;
}

UIWidget* UIWidget::FindWidget(const std::string& name) {
  if (nameHash_ == NameHash(name)) return this;
  for (UIWidget* child : *this) {
    if (UIWidget* found = child->FindWidget(name)) return found;
  }
  return nullptr;
}

UIWidget* UIWidget::FindWidgetF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string name = FormatStringV(format, args);
  va_end(args);
  return FindWidget(name);
}

UIWidget* UIWidget::FindWidgetOfKind(const std::string& name, int kind) {
  UIWidget* found = FindWidget(name);
  return found && found->kind_ == kind ? found : nullptr;
}

UIWidget* UIWidget::FindWidgetAt(Vec2 position, bool interactiveOnly) {
  if (!visible_) return nullptr;
  for (auto it = rbegin(); it != rend(); ++it) {
    if (UIWidget* found = (*it)->FindWidgetAt(position, interactiveOnly)) return found;
  }
  return HitTest(position) && (!interactiveOnly || IsInteractive()) ? this : nullptr;
}

bool UIWidget::IsInteractive() const {
  return blockAll_ || HasBinding(kEventLmbClick) || HasBinding(kEventLmbRelease) ||
         text_.IsEditable() || !cursor_.empty();
}

bool UIWidget::IsEnabledInTree() const {
  for (const UIWidget* widget = this; widget; widget = widget->parent_) {
    if (!widget->active_ || !widget->visible_) return false;
  }
  return true;
}

bool UIWidget::IsVisibleInTree() const {
  for (const UIWidget* widget = this; widget; widget = widget->parent_) {
    if (!widget->visible_) return false;
  }
  return true;
}

UIWidget* UIWidget::GetRoot() {
  UIWidget* root = this;
  while (root->parent_) root = root->parent_;
  return root;
}

void UIWidget::GetChildren(std::vector<UIWidget*>& out) const { out.assign(begin(), end()); }

// --- Events ----------------------------------------------------------------------------------

void UIWidget::SetEventCallback(int event, EventCallback callback) {
  if (IsEventId(event)) callbacks_[event] = std::move(callback);
}

bool UIWidget::HasEventCallback(int event) const { return IsEventId(event) && callbacks_[event]; }

const std::string& UIWidget::GetHandler(int event) const {
  static const std::string kNone;
  return IsEventId(event) ? handlers_[event] : kNone;
}

void UIWidget::SetHandler(int event, const std::string& text) {
  if (IsEventId(event)) handlers_[event] = text;
}

bool UIWidget::HasBinding(int event) const {
  return IsEventId(event) && (!handlers_[event].empty() || callbacks_[event]);
}

bool UIWidget::FireEvent(int event) {
  bool handled = false;
  if (HasEventCallback(event)) {
    // A copy: the callback may bind another in its place.
    const EventCallback callback = callbacks_[event];
    callback(event, this);
    manager_->GetWidgetNotifier(1 + event)->Notify(this);
    handled = true;
  } else if (event == kEventTabKey || event == kEventRightKey || event == kEventLeftKey) {
    const std::string& name = event == kEventLeftKey ? previous_ : next_;
    if (!name.empty()) {
      if (UIWidget* target = GetRoot()->FindWidget(name)) MoveFocusTo(target);
      handled = true;
    }
  } else if (event == kEventTextEnter) {
    handled = OnButtonUp(position_ + size_ * 0.5f, 0);
  } else if (IsEventId(event) && !handlers_[event].empty()) {
    console::Console::Instance().Execute(handlers_[event]);
    handled = true;
  }
  AnimateText(event);
  OnEvent(event, handled);
  return handled;
}

void UIWidget::MoveFocusTo(UIWidget* widget) {
  manager_->SetFocusedWidget(widget);
  if (widget->text_.IsEditable()) manager_->SetTextFocus(widget);
  // The move counts as the pointer leaving this widget and entering the other one.
  left_ = true;
  ProcessMouseLeave();
  widget->entered_ = true;
  widget->ProcessMouseEnter();
  widget->text_.SelectAll();
}

void UIWidget::AnimateText(int event) {
  int state = -1;
  switch (event) {
    case kEventMouseOver:
    case kEventLmbRelease:
    case kEventRmbRelease:
      state = kMouseOver;
      break;
    case kEventMouseOff:
      state = kMouseOff;
      break;
    case kEventLmbClick:
    case kEventRmbClick:
      state = kMousePressed;
      break;
    default:
      break;
  }
  const std::string& animation = state >= 0 ? textAnimations_[state] : "";
  if (animation.empty()) {
    if (text_.GetAnimationCount() > 0) text_.StopAnimations(true);
    return;
  }
  // An animation keeps only its kind: comparing the whole text ("bounce[2]") would never find
  // it and append another on every hover.
  if (text_.FindAnimation(SplitBrackets(animation, '[', ']').first)) return;
  if (text_.HasFiniteAnimation()) text_.StopAnimations(true);
  text_.AddAnimationSpec(animation);
}

// --- Mouse input -----------------------------------------------------------------------------

bool UIWidget::OnMouseMove(Vec2 from, Vec2 to) {
  if (!active_ || !visible_) return false;
  const bool wasHit = HitTest(from);
  const bool hit = HitTest(to);
  const int before = mouseState_;
  if (!hit) {
    mouseState_ = kMouseOff;
  } else if (mouseState_ < kMousePressed) {
    mouseState_ = kMouseOver;
  }
  hovered_ = hit;
  if ((wasHit && !hit) || (before == kMouseOver && mouseState_ == kMouseOff)) {
    left_ = true;
  } else if ((!wasHit && hit) || (before == kMouseOff && mouseState_ == kMouseOver)) {
    entered_ = true;
  }
  if (OfferChildrenReversed([&](UIWidget* child) { return child->OnMouseMove(from, to); })) return true;
  return hit && blockAll_;
}

bool UIWidget::ProcessMouseEnter() {
  if (!active_ || !visible_) return false;
  if (hovered_ && !tip_.empty()) manager_->SetTipName(tip_);
  bool soundDue = false;
  if (entered_) {
    const bool handled = FireEvent(kEventMouseOver);
    if (handled || images_[kImageOver].HasImage()) {
      soundDue = true;
      if (playSounds_ && !disableOverSound_) PlayUISound(overSound_.empty() ? kOverSound : overSound_);
    }
  }
  for (UIWidget* child : *this) {
    if (child->ProcessMouseEnter()) return true;
  }
  return soundDue;
}

bool UIWidget::ProcessMouseLeave() {
  if (!active_ || !visible_) return false;
  const bool handled = left_ && FireEvent(kEventMouseOff);
  for (UIWidget* child : *this) {
    if (child->ProcessMouseLeave()) return true;
  }
  return handled;
}

bool UIWidget::OnDrag(Vec2 start, Vec2 position) {
  if (!active_ || !visible_) return false;
  const bool dragged = manager_->GetDraggedWidget() == this;
  if ((dragged || HitTest(start)) && draggable_) {
    SetAbsolutePos(position - size_ * kDragGrip);
    manager_->SetCurrentWidget(this);
    if (!dragged) {
      manager_->SetDraggedWidget(this);
      manager_->SetDragStart(GetPos());
    }
    return true;
  }
  if (!manager_->GetDraggedWidget()) manager_->SetCurrentWidget(this);
  if (OfferChildrenReversed([&](UIWidget* child) { return child->OnDrag(start, position); })) return true;
  return blockAll_ && HitTest(position);
}

bool UIWidget::OnDrop(Vec2 start, Vec2 position, UIWidget* dragged) {
  if (!active_ || !visible_ || !HitTest(position)) return false;
  if (OfferChildrenReversed([&](UIWidget* child) { return child->OnDrop(start, position, dragged); })) {
    return true;
  }
  return blockAll_;
}

bool UIWidget::OnHover(Vec2 position) {
  if (!active_ || !visible_ || !HitTest(position)) return false;
  for (UIWidget* child : *this) child->OnHover(position);
  if (tip_.empty()) return blockAll_;
  hovered_ = true;
  return true;
}

bool UIWidget::OnButtonDown(Vec2 position, int button) {
  if (!active_ || !visible_) return false;
  const bool hit = HitTest(position);
  if (IsBlockedByMover()) return blockAll_ && hit;
  if (OfferChildrenReversed([&](UIWidget* child) { return child->OnButtonDown(position, button); })) {
    return true;
  }
  if (!hit) return false;
  if (button != 0) return FireEvent(kEventRmbClick) || blockAll_;
  return PressPrimary(position, 0);
}

bool UIWidget::OnButtonDownN(Vec2 position, int pointer) {
  if (!active_ || !visible_) return false;
  const bool hit = HitTest(position);
  if (IsBlockedByMover()) return blockAll_ && hit;
  if (OfferChildrenReversed([&](UIWidget* child) { return child->OnButtonDownN(position, pointer); })) {
    return true;
  }
  return hit && PressPrimary(position, pointer);
}

bool UIWidget::PressPrimary(Vec2 position, int pointer) {
  manager_->AddPressed(pointer, this);
  if (text_.IsEditable()) text_.PlaceCaret(position);
  if (manager_->GetClickOnPress()) return FireEvent(kEventLmbClick) || blockAll_;
  // Without click-on-press the press is the whole click.
  const bool clicked = FireEvent(kEventLmbClick);
  const bool released = FireEvent(kEventLmbRelease);
  if (!clicked && !released) return blockAll_;
  PlayClickSound();
  return true;
}

bool UIWidget::OnButtonUp(Vec2 position, int button) {
  if (!active_ || !visible_) return false;
  const bool hit = HitTest(position);
  if (IsBlockedByMover()) return blockAll_ && hit;
  mouseState_ = hit ? kMouseOver : kMouseOff;
  if (OfferChildrenReversed([&](UIWidget* child) { return child->OnButtonUp(position, button); })) {
    return true;
  }
  if (!hit || !manager_->GetClickOnPress()) return false;
  if (button != 0) return blockAll_ || FireEvent(kEventRmbRelease);
  return ReleasePrimary(0);
}

bool UIWidget::OnButtonUpN(Vec2 position, int pointer) {
  if (!active_ || !visible_) return false;
  const bool hit = HitTest(position);
  if (IsBlockedByMover()) return blockAll_ && hit;
  if (OfferChildrenReversed([&](UIWidget* child) { return child->OnButtonUpN(position, pointer); })) {
    return true;
  }
  mouseState_ = hit ? kMouseOver : kMouseOff;
  if (!hit || !manager_->GetClickOnPress()) return false;
  return ReleasePrimary(pointer);
}

bool UIWidget::ReleasePrimary(int pointer) {
  if (!manager_->IsPressed(pointer, this)) return false;
  if (text_.IsEditable() && !text_.HasFocus()) manager_->SetTextFocus(this);
  manager_->SetCurrentWidget(this);
  if (HasBinding(kEventLmbRelease)) PlayClickSound();
  const bool handled = FireEvent(kEventLmbRelease);
  return blockAll_ || handled || text_.IsEditable() || draggable_;
}

void UIWidget::PlayClickSound() {
  if (playSounds_ && !disableClickSound_) PlayUISound(clickSound_.empty() ? kClickSound : clickSound_);
}

bool UIWidget::OnButtonHeld(Vec2 position, int button) {
  if (!active_ || !visible_) return false;
  const bool hit = HitTest(position);
  if (!IsBlockedByMover() &&
      OfferChildrenReversed([&](UIWidget* child) { return child->OnButtonHeld(position, button); })) {
    return true;
  }
  if (images_[kImageClick].HasImage() && hit && manager_->IsPressed(0, this)) {
    mouseState_ = std::max(mouseState_, static_cast<int>(kMousePressed));
    return true;
  }
  return blockAll_ && hit;
}

bool UIWidget::OnDoubleClick(Vec2 position, int button) {
  if (!active_ || !visible_) return false;
  const bool hit = HitTest(position);
  if (IsBlockedByMover()) return blockAll_ && hit;
  if (OfferChildrenReversed([&](UIWidget* child) { return child->OnDoubleClick(position, button); })) {
    return true;
  }
  if (!hit) return false;
  if (FireEvent(button == 0 ? kEventLmbDblClick : kEventRmbDblClick)) return true;
  mouseState_ = std::max(mouseState_, static_cast<int>(kMouseOver));
  return blockAll_;
}

bool UIWidget::OnButtonRepeat(Vec2 position, int button) {
  if (!active_ || !visible_) return false;
  if (OfferChildrenReversed([&](UIWidget* child) { return child->OnButtonRepeat(position, button); })) {
    return true;
  }
  return HitTest(position) && FireEvent(button == 0 ? kEventLmbRepeat : kEventRmbRepeat);
}

bool UIWidget::OnButtonHold(Vec2 position, int button) {
  if (!active_ || !visible_) return false;
  if (OfferChildrenReversed([&](UIWidget* child) { return child->OnButtonHold(position, button); })) {
    return true;
  }
  return HitTest(position) && FireEvent(button == 0 ? kEventLmbHold : kEventRmbHold);
}

bool UIWidget::OnWheel(int step, Vec2 position) {
  if (!active_ || !visible_ || !HitTest(position)) return false;
  for (UIWidget* child : *this) child->OnWheel(step, position);
  return blockAll_;
}

UIWidget* UIWidget::FindCursorWidget() {
  if (!visible_) return nullptr;
  for (auto it = rbegin(); it != rend(); ++it) {
    if (UIWidget* found = (*it)->FindCursorWidget()) return found;
  }
  return mouseState_ > kMouseOff && IsInteractive() ? this : nullptr;
}

UIWidget* UIWidget::FindFirstNavigable() {
  if (!IsEnabledInTree()) return nullptr;
  if (!next_.empty()) return this;
  for (UIWidget* child : *this) {
    if (UIWidget* found = child->FindFirstNavigable()) return found;
  }
  return nullptr;
}

bool UIWidget::IsOverInteractive(Vec2 position) {
  if (!visible_) return false;
  if (HitTest(position) && IsInteractive()) return true;
  return std::any_of(begin(), end(), [position](UIWidget* child) { return child->IsOverInteractive(position); });
}

bool UIWidget::IsOverImage(Vec2 position) {
  if (!visible_) return false;
  if (HitTest(position) && HasImage()) return true;
  return std::any_of(begin(), end(), [position](UIWidget* child) { return child->IsOverImage(position); });
}

// --- Movers ----------------------------------------------------------------------------------

void UIWidget::AddMover(UIMover* mover) {
  if (mover) movers_.emplace_back(mover);
}

void UIWidget::ClearMovers() {
  std::vector<std::unique_ptr<UIMover>> movers;
  movers.swap(movers_);
  for (std::unique_ptr<UIMover>& mover : movers) {
    // A mover whose end event cleared the queue is still executing: it stays, stopped, and
    // leaves on the next update.
    if (mover->IsRunningEndEvent()) {
      mover->Stop();
      movers_.push_back(std::move(mover));
    }
  }
}

void UIWidget::StopMovers() {
  for (std::unique_ptr<UIMover>& mover : movers_) mover->Stop();
}

bool UIWidget::IsBlockedByMover() const {
  return std::any_of(movers_.begin(), movers_.end(),
                     [](const std::unique_ptr<UIMover>& mover) { return mover->BlocksInput(); });
}

UIMover* UIWidget::GetMover(size_t index) const {
  return index < movers_.size() ? movers_[index].get() : nullptr;
}

// --- Render cache ----------------------------------------------------------------------------

void UIWidget::SetCacheRect(Vec2 min, Vec2 max) {
  cacheRectNonEmpty_ = true;
  cacheMin_ = Vec2(std::clamp(min.x, 0.0f, 1.0f), std::clamp(min.y, 0.0f, 1.0f));
  cacheMax_ = Vec2(std::clamp(max.x, cacheMin_.x, 1.0f), std::clamp(max.y, cacheMin_.y, 1.0f));
  if (cacheMax_.x - cacheMin_.x < kSmallestSize || cacheMax_.y - cacheMin_.y < kSmallestSize) {
    cacheRectNonEmpty_ = false;
  }
}

bool UIWidget::EnsureRenderCache() {
  const auto side = [](float extent, uint32_t pixels) {
    return std::max(2, NextPowerOfTwo(static_cast<int32_t>(std::ceil(extent * static_cast<float>(pixels)))));
  };
  const int width = side(size_.x, g_screen.width);
  const int height = side(size_.y, g_screen.height);
  if (renderCache_ && (static_cast<int>(renderCache_->GetWidth()) < width ||
                       static_cast<int>(renderCache_->GetHeight()) < height)) {
    if (!renderCache_->Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 32)) {
      ReleaseImageCache(renderCache_);
      renderCache_ = nullptr;
    }
  }
  if (!renderCache_) {
    renderCache_ = AcquireImageCache(width, height, 32, "ui_widget", "ui::UIWidget::RenderToCache", __LINE__);
  }
  return renderCache_ != nullptr;
}

bool UIWidget::SubtreeHasText() const {
  if (visible_ && !text_.GetText().empty()) return true;
  return std::any_of(begin(), end(), [](const UIWidget* child) { return child->SubtreeHasText(); });
}

void UIWidget::DrawAncestorImageIntoCache() {
  for (UIWidget* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
    if (!ancestor->HasImage()) continue;
    ScopedRestore<Vec2> origin(&ancestor->renderOrigin_, Vec2());
    ScopedRestore<float> scale(&ancestor->renderScale_, 1.0f);
    // The part of the ancestor's image under this widget lands at the cache's origin.
    ancestor->DrawImage(ancestor->position_ - position_, Vec2(), size_);
    return;
  }
}

void UIWidget::RenderToCache() {
  if (!EnsureRenderCache() || !renderCache_->BeginRender()) return;
  {
    ScopedRestore<Vec2> origin(&renderOrigin_, Vec2());
    ScopedRestore<float> scale(&renderScale_, 1.0f);
    renderCache_->Clear(kCacheClearColour);
    if (!HasImage() && SubtreeHasText()) DrawAncestorImageIntoCache();
    // The flag goes on before the move: the move then takes floating children along and leaves
    // the mouse state alone.
    ScopedRestore<bool> caching(&renderingIntoCache_, true);
    ScopedRestore<bool> screenCaching(&g_screen.renderingToCache, true);
    const Vec2 saved = position_;
    SetAbsolutePos(Vec2());
    Render(false);
    SetAbsolutePos(saved);
  }
  renderCache_->EndRender();
}

void UIWidget::DrawCache() {
  Graphics* graphics = Graphics::Instance();
  if (!cacheMode_ || !renderCache_ || !graphics) return;
  const Vec2 pixels(size_.x * static_cast<float>(g_screen.width), size_.y * static_cast<float>(g_screen.height));
  const Vec2 texels(static_cast<float>(renderCache_->GetWidth()), static_cast<float>(renderCache_->GetHeight()));
  const Vec2 uv1(cacheMin_.x * pixels.x / texels.x, cacheMin_.y * pixels.y / texels.y);
  const Vec2 uv2(cacheMax_.x * pixels.x / texels.x, cacheMax_.y * pixels.y / texels.y);
  const Vec2 position = (position_ + cacheMin_ * size_ - renderOrigin_) * renderScale_;
  const Vec2 size = (cacheMax_ - cacheMin_) * size_ * renderScale_;
  renderCache_->Bind(0);
  ScreenVertex* vertices = GetScratchVertices();
  graphics->DrawVertices(vertices, MakeQuad(position, size, uv1, uv2, 0xFFFFFFFFu, vertices), kPrimitiveTriangles);
}

}  // namespace ui
