/*
 * Keeps one picture with its own board position, which the sprite is given just before it is
 * drawn, so hit tests rely on the stored position and not on the last draw.
 */
#include "minigames/tabletop/table_deco.h"

#include <utility>

#include "core/disk_path.h"
#include "core/log.h"

TableDeco::TableDeco() = default;

TableDeco::~TableDeco() = default;

bool TableDeco::Load(const std::string& imageName) {
  if (!IsSafeRelativePath(imageName)) {
    LOG_BADDATA("Refused board decoration " << imageName << " : it lies outside the game folder!");
    return false;
  }
  imageName_ = imageName;
  return sprite_.Load(imageName, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

void TableDeco::Update(float dt) { sprite_.UpdateFrame(dt); }

void TableDeco::Render(Vec2 origin) { RenderAt(pos_ - origin); }

void TableDeco::RenderAt(Vec2 point) {
  sprite_.SetPosition(point);
  sprite_.Render();
}

bool TableDeco::HitTest(Vec2 point) const {
  Vec2 size = sprite_.GetSize();
  const int rotation = GetRotation();
  // A 0.2 by 0.1 picture turned once covers 0.1 by 0.2.
  if (rotation == 1 || rotation == 3) std::swap(size.x, size.y);
  return point.x >= pos_.x && point.x <= pos_.x + size.x && point.y >= pos_.y && point.y <= pos_.y + size.y;
}
