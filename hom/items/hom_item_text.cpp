/*
 * Draws an item as text, with the image string doubling as the words shown. Init picks the font,
 * rectangle and first text before the base set-up runs. Draw then pushes the item's current
 * colour, position and size into the text object on each call, replacing the rectangle Init gave.
 */
#include "hom/items/hom_item_text.h"

#include <memory>

#include "core/log.h"
#include "core/string_utils.h"
#include "core/strman.h"
#include "hom/items/hom_item_factory.h"
#include "hom/rooms/hom_room.h"

namespace hom {
namespace {

// The layout's reference screen, in which a text item's rectangle is given.
constexpr float kTextReferenceWidth = 1366.0f;
constexpr float kTextReferenceHeight = 768.0f;

}  // namespace

void HOMItemText::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                       int layer, const std::string& params) {
  if (!params.empty()) {
    text_.SetFont(params);
  } else {
    LOG_WARNING("Text layer " << name << " does not have a font specified; defaulting to smallfont");
    text_.SetFont(kDefaultFont);
  }
  // Float constants keep the division from truncating: x 683 of 1366 gives 0.5, y 192 of 768 gives
  // 0.25.
  text_.SetRect(Vec2(x / kTextReferenceWidth, y / kTextReferenceHeight),
                Vec2(width / kTextReferenceWidth, height / kTextReferenceHeight));
  if (!image.empty()) {
    SetImage(image);
  } else if (!name.empty() && !lang::StrMan::Instance().GetText(name, std::wstring()).empty()) {
    SetImage(name);
  }
  HOMItem::Init(name, image, x, y, width, height, layer, params);
}

void HOMItemText::Draw(const Vec2& position, const Vec2& offset, float zoom) {
  const Vec4& tint = GetColor();
  // Channels multiply, so a tint of 1 keeps the text's own colour; opacity comes from GetAlpha,
  // not tint.w.
  text_.SetColour(MakeColorARGB(textColour_.x * tint.x, textColour_.y * tint.y, textColour_.z * tint.z,
                                textColour_.w * GetAlpha()));
  text_.SetRect(position, GetSize());
  text_.Render(offset, zoom);
}

void HOMItemText::SetImage(const std::string& text) {
  HOMItem::SetImage(text);
  text_.SetText(Utf8ToWide(text));
}

// Unlike SetImage, leaves the base item's image string unchanged.
void HOMItemText::SetTextW(const std::wstring& text) { text_.SetText(text); }

void RegisterTextItemKind(HOMItemFactory& factory) {
  factory.Register("font", [](HOMRoom* room) -> std::unique_ptr<HOMItem> { return std::make_unique<HOMItemText>(room); });
}

}  // namespace hom
