#include "minigames/common/hom_item_manipulator.h"

#include "core/log.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/mouse_manager.h"

namespace hom {
namespace {

constexpr uint32_t kManipulatorWhite = 0xFFFFFFFFu;

// The primary button's stored state of the mouse pointer, as the system options choose it.
bool ManipulatorButtonDown() {
  const input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
  if (!pointer) return false;
  HOMSysOpt* options = HOMSysOpt::Instance();
  const int index = options ? options->GetPrimaryButtonIndex() : 0;
  return pointer->buttons[index == 1 ? 1 : 0].down;
}

void LoadManipulatorSprite(ui::UISprite& sprite, const std::string& name) {
  sprite.Release();
  if (!name.empty()) sprite.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

}  // namespace

HOMItemManipulator::HOMItemManipulator(HOMRoom* room) : HOMItem(room) {}

HOMItemManipulator::~HOMItemManipulator() = default;

void HOMItemManipulator::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                              int layer, const std::string& params) {
  Reset();
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  SetActive(true);
}

void HOMItemManipulator::Reset() {
  follow_ = nullptr;
  callback_ = nullptr;
  userData_ = nullptr;
  inside_ = pressed_ = false;
}

void HOMItemManipulator::Attach(HOMItem* item, Callback callback, void* userData) {
  follow_ = item;
  callback_ = callback;
  userData_ = userData;
  if (!item) return;
  HOMSysOpt::RotateIconNames names{"icon_rotate_off", "icon_rotate_over", "icon_rotate_click"};
  if (HOMSysOpt* options = HOMSysOpt::Instance()) options->GetRotateIconName(names);
  LoadManipulatorSprite(normalSprite_, names.off);
  LoadManipulatorSprite(hoverSprite_, names.over);
  LoadManipulatorSprite(pressedSprite_, names.click);
  // The pixel test over the button needs the normal picture's mask.
  normalSprite_.BuildMask();
  current_ = &normalSprite_;
  SetLayer(item->GetLayer() - 1);
  if (room_) room_->MarkDrawOrderStale();
}

Vec2 HOMItemManipulator::CentredCorner(const Vec2& position, const Vec2& spriteSize) const {
  return position + (GetSize() - spriteSize) * 0.5f;
}

void HOMItemManipulator::PlaceNormalSprite() {
  Vec2 native;
  normalSprite_.GetNativeSize(&native, 1.0f);
  normalSprite_.SetTransform(CentredCorner(GetPosition(Placement::kAbsolute), native), native, 0.0f,
                             kManipulatorWhite);
  normalSprite_.RefreshMask();
}

void HOMItemManipulator::Notify(Event event) {
  if (callback_) callback_(this, event, userData_);
}

void HOMItemManipulator::Update(float dt) {
  HOMItem::Update(dt);
  if (!IsVisible()) {
    follow_ = nullptr;
    inside_ = pressed_ = false;
    return;
  }
  if (HOMItem* item = follow_.Get()) {
    SetPositionUnrecorded(item->GetPosition(Placement::kAbsolute), Placement::kAbsolute);
    SetSize(item->GetSize());
  }
  TrackMouse();
  current_->UpdateFrame(dt);
}

void HOMItemManipulator::TrackMouse() {
  const Vec2 mouse = input::MouseManager::Instance().GetCursorPos(0);
  PlaceNormalSprite();
  if (normalSprite_.HitTestMask(mouse, false, 0.0f)) {
    if (!inside_) {
      LOG_COMMENT("mouseinside");
      Notify(kEnter);
    }
    if (ManipulatorButtonDown()) {
      if (pressedSprite_.HasImage()) current_ = &pressedSprite_;
      pressed_ = true;
      LOG_COMMENT("mousedown");
    } else {
      if (pressed_) {
        LOG_COMMENT("mouseclick");
        Notify(kClick);
        pressed_ = false;
      }
      if (hoverSprite_.HasImage()) current_ = &hoverSprite_;
    }
    inside_ = true;
    return;
  }
  if (!inside_) return;
  LOG_COMMENT("mouseout");
  Notify(kLeave);
  current_ = &normalSprite_;
  inside_ = pressed_ = false;
}

void HOMItemManipulator::Draw(const Vec2& position, const Vec2& origin, float scale) {
  if (!IsVisible() || !current_->HasImage()) return;
  Vec2 native;
  current_->GetNativeSize(&native, 1.0f);
  current_->SetTransform(CentredCorner(position - origin, native) * scale, native * scale, 0.0f, kManipulatorWhite);
  current_->Render();
}

bool HOMItemManipulator::HitTest(const Vec2& point) {
  // A button without its picture is never hit, whatever the hit test in use.
  if (!normalSprite_.HasImage()) return false;
  if (IsInActiveMinigame()) return HOMItem::HitTest(point);
  if (!IsVisible()) return false;
  PlaceNormalSprite();
  return normalSprite_.HitTestMask(point, false, GetClickTolerance());
}

}  // namespace hom
