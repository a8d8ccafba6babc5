#pragma once

#include <string>

#include "core/vec.h"
#include "ui/ui_sprite.h"

// A decoration picture on a table-top board, drawn under the tiles below Layer 5 and over them
// from Layer 5 on.
class TableDeco {
 public:
  static constexpr int kDefaultLayer = 5;

  TableDeco();
  virtual ~TableDeco();
  TableDeco(const TableDeco&) = delete;
  TableDeco& operator=(const TableDeco&) = delete;

  // Loads the picture at its native size and keeps the name; false, with a BADDATA line, for a
  // name that reaches outside the game folder, and when the sprite is left without a picture.
  virtual bool Load(const std::string& imageName);
  virtual void Update(float dt);
  // The picture at Pos minus the origin.
  virtual void Render(Vec2 origin);
  // The picture with its top-left corner at the point.
  virtual void RenderAt(Vec2 point);

  // Inside Pos … Pos + size, edges included; a quarter-turned decoration has its sides swapped.
  bool HitTest(Vec2 point) const;

  const std::string& GetImageName() const { return imageName_; }
  const ui::UISprite& GetSprite() const { return sprite_; }
  int GetLayer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  Vec2 GetPos() const { return pos_; }
  void SetPos(Vec2 pos) { pos_ = pos; }
  // Quarter turns 0 to 3, kept as the sprite's quad kind.
  int GetRotation() const { return sprite_.GetQuadKind(); }
  void SetRotation(int quarterTurns) { sprite_.SetQuadKind(quarterTurns); }

 private:
  ui::UISprite sprite_;
  std::string imageName_;
  int layer_ = kDefaultLayer;
  Vec2 pos_;
};
