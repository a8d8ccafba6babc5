/*
 * Reads named frames from a Lua skin file and draws them as one stretched image or as nine pieces
 * whose corners keep their size. LoadFile empties the shared registry before filling it, and an
 * element finds its skin there by name when it draws or clamps. The pieces are sprites owned by
 * the skin, so elements sharing a skin write their transforms into the same sprites just before
 * rendering them.
 */
#include "ui/ui_skin.h"

#include <cmath>

#include "core/log.h"
#include "core/profile_run.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"

namespace ui {

namespace {

constexpr const char* kStateKeys[UISkinData::kStateCount] = {"MouseOff", "MouseOver", "MouseClick"};
constexpr const char* kPieceKeys[9] = {"TL", "TC", "TR", "CL", "CC", "CR", "BL", "BC", "BR"};
constexpr float kShortestSize = 0.001f;

// Pieces keep their native size, which Load gives them.
void LoadPiece(UISprite& sprite, const std::string& name) {
  // An empty name leaves the piece without an image, which is what HasImage looks for.
  if (!name.empty()) sprite.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

// A string makes a single-image state and a table a nine-slice one. A value of another type leaves
// the state empty, so DrawSkin falls back to MouseOff.
void ReadState(const script::LuaObject& value, UISkinData::State& state) {
  if (value.IsString()) {
    state.single = true;
    LoadPiece(state.pieces[UISkinData::kSingleImage], value.GetString());
    return;
  }
  if (!value.IsTable()) return;
  for (int piece = 0; piece < 9; ++piece) {
    LoadPiece(state.pieces[piece], script::GetString(value, kPieceKeys[piece], ""));
  }
}

std::unique_ptr<UISkinData> ReadSkin(const script::LuaObject& entry) {
  auto skin = std::make_unique<UISkinData>();
  skin->name = script::GetString(entry, "Name", "");
  skin->clampSize = script::GetBool(entry, "ClampSize", true);
  for (int state = 0; state < UISkinData::kStateCount; ++state) {
    ReadState(script::GetField(entry, kStateKeys[state]), skin->states[state]);
  }
  return skin;
}

// One axis of a nine-slice clamp: a whole number of pieces, rounded up with half a pixel of
// slack.
float ClampAxis(float size, float piece, uint32_t screenPixels) {
  // With pieces of 0.1 on 1000 pixels, 0.0005 comes off the count: a size of 0.25 gives 2.4995, so
  // three pieces or 0.3, while a count of 2.0004 left by rounding stays at two. A screen of 0
  // pixels gives no slack instead of a division by zero.
  const float halfPixel = screenPixels > 0 ? 0.5f / static_cast<float>(screenPixels) : 0.0f;
  return std::ceil(size / piece - halfPixel) * piece;
}

}  // namespace

bool UISkinData::State::HasImage() const {
  // TL stands for the whole nine-slice: a state without it counts as empty even when other pieces
  // are loaded.
  return pieces[kSingleImage].HasImage() || pieces[0].HasImage();
}

Vec2 UISkinData::State::GetPieceSize() const {
  if (single) return pieces[kSingleImage].GetSize();
  return pieces[0].HasImage() ? pieces[0].GetSize() : Vec2();
}

num::NamedSet<UISkinData>& UISkinData::GetSet() {
  static num::NamedSet<UISkinData> skins;
  return skins;
}

bool UISkinData::LoadFile(const std::string& file) {
  Clear();
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, file)) {
    LOG_ERROR("Unable to load UI theme " << file << "!");
    if (state) script::DestroyState(state);
    return false;
  }
  {
    // This inner scope ends the Lua objects before DestroyState ends the state they belong to.
    const script::LuaObject skins = script::GetGlobal(state, "Skin");
    const int count = skins.IsTable() ? skins.GetCount() : 0;
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject entry = skins.RawGetAt(i);
      if (!entry.IsTable()) continue;
      std::unique_ptr<UISkinData> skin = ReadSkin(entry);
      // The first skin of a name stays; a later one is discarded.
      const std::string name = skin->name;
      GetSet().Insert(name, std::move(skin));
    }
  }
  script::DestroyState(state);
  return true;
}

UISkinData* UISkinData::Find(const std::string& name) { return GetSet().Find(name); }

void UISkinData::Clear() { GetSet().Clear(); }

std::unique_ptr<UISkinElement> UISkinElement::Create(const std::string& skinName) {
  return std::make_unique<UISkinElement>(skinName);
}

void UISkinElement::DrawSkin(int state, Vec2 position, Vec2 size, uint32_t colour) {
  util::ProfileScope profile("UISkinElement");
  UISkinData* skin = GetSkin();
  if (!skin || state < 0 || state >= UISkinData::kStateCount) return;
  if (!skin->states[state].HasImage()) state = 0;
  UISkinData::State& block = skin->states[state];
  if (!block.HasImage()) return;
  const Vec2 s = block.GetPieceSize();
  // (0, 0) marks the value as not yet set. Once filled it stays, even if a later state or a
  // replaced skin has pieces of another size.
  if (inversePieceSize_ == Vec2() && s.x > 0.0f && s.y > 0.0f) {
    inversePieceSize_ = Vec2(1.0f / s.x, 1.0f / s.y);
  }
  if (block.single) {
    UISprite& image = block.pieces[UISkinData::kSingleImage];
    image.SetTransform(position, size, 0.0f, colour);
    image.Render();
    return;
  }
  // What is left between the corners: a width of 0.5 with pieces of 0.1 leaves 0.3. It turns
  // negative when the frame is narrower than two corners.
  const float middleWidth = size.x - 2.0f * s.x;
  const float middleHeight = size.y - 2.0f * s.y;
  for (int row = 0; row < 3; ++row) {
    // A frame lower than two pieces loses its middle row, and one no higher than a single piece
    // its bottom row too. The column test below does the same for the width.
    if ((row == 1 && middleHeight < 0.0f) || (row == 2 && size.y <= s.y)) continue;
    for (int column = 0; column < 3; ++column) {
      if ((column == 1 && middleWidth < 0.0f) || (column == 2 && size.x <= s.x)) continue;
      Vec2 piecePosition = position + Vec2(s.x * static_cast<float>(column), s.y * static_cast<float>(row));
      // The last column and row are placed from the far edge, so in a small frame they overlap the
      // first ones instead of sticking out.
      if (column == 2) piecePosition.x = position.x + size.x - s.x;
      if (row == 2) piecePosition.y = position.y + size.y - s.y;
      const Vec2 pieceSize(column == 1 ? middleWidth : s.x, row == 1 ? middleHeight : s.y);
      UISprite& piece = block.pieces[row * 3 + column];
      piece.SetTransform(piecePosition, pieceSize, 0.0f, colour);
      piece.Render();
    }
  }
}

Vec2 UISkinElement::ClampSkinSize(Vec2 size) const {
  const UISkinData* skin = GetSkin();
  if (!skin || !skin->clampSize) return size;
  const UISkinData::State& reference = skin->states[0];
  const Vec2 piece = reference.GetPieceSize();
  // A skin without a MouseOff corner has no piece to count in: clamping would divide by zero.
  if (piece.x <= 0.0f || piece.y <= 0.0f) return size;
  if (size.Length() < kShortestSize) return reference.single ? piece : piece * 3.0f;
  if (reference.single) return size;
  return Vec2(ClampAxis(size.x, piece.x, g_screen.width), ClampAxis(size.y, piece.y, g_screen.height));
}

}  // namespace ui
