/*
 * Keeps a text box in step with a room item: Init gives the box its font, text and format, and
 * Draw places, tints and scales it for the current view. The format table is read through one
 * shared pointer during Init and its values are copied, so changing the table affects later Init
 * calls and not items already set up.
 */
#include "hom/items/kinds/hom_item_text.h"

#include <memory>

#include "core/log.h"
#include "core/string_utils.h"
#include "core/strman.h"
#include "hom/data/item_text_format_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/rooms/hom_room.h"
#include "ui/ui_manager.h"

namespace hom {
namespace {

// The layout's reference screen, in which a text item's rectangle is given.
constexpr float kTextReferenceWidth = 1366.0f;
constexpr float kTextReferenceHeight = 768.0f;

// Held as a bare pointer, so a table put here must outlive its use or be replaced with null first.
const ItemTextFormatData* g_itemTextFormats = nullptr;

const ItemTextFormatData& ItemTextFormats() {
  return g_itemTextFormats ? *g_itemTextFormats : ItemTextFormatData::Instance();
}

}  // namespace

HOMItemText::HOMItemText(HOMRoom* room) : HOMItem(room) { ui::UIManager::Instance().RegisterText(&text_); }

// The UI manager was given the address of text_, so it must drop it here, before the member itself
// is destroyed.
HOMItemText::~HOMItemText() { ui::UIManager::Instance().UnregisterText(&text_); }

void HOMItemText::UseFormatTable(const ItemTextFormatData* table) { g_itemTextFormats = table; }

void HOMItemText::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                       int layer, const std::string& params) {
  if (!params.empty()) {
    text_.SetFont(params);
  } else {
    LOG_WARNING("Text layer " << name << " does not have a font specified; defaulting to smallfont");
    text_.SetFont(kDefaultFont);
  }
  // Fractions of the reference screen: x 683 gives 0.5 and y 192 gives 0.25. Draw replaces this
  // rectangle with the one for the current view.
  text_.SetRect(Vec2(x / kTextReferenceWidth, y / kTextReferenceHeight),
                Vec2(width / kTextReferenceWidth, height / kTextReferenceHeight));
  if (!image.empty()) {
    SetImage(image);
  } else if (!name.empty() && !lang::StrMan::Instance().GetText(name, std::wstring()).empty()) {
    SetImage(name);
  }
  // Looked up by the item's name, not its image. Without an entry the box keeps its own settings
  // and textColour_ stays white.
  if (const ItemTextFormatInfo* format = ItemTextFormats().Find(name)) {
    text_.SetVJust(format->VJust);
    text_.SetHJust(format->HJust);
    text_.SetFontScale(format->Scale);
    text_.SetRotation(format->Rotation);
    textColour_ = format->TextColor;
  }
  HOMItem::Init(name, image, x, y, width, height, layer, params);
}

void HOMItemText::Draw(const Vec2& position, const Vec2& offset, float zoom) {
  const Vec4& tint = GetColor();
  text_.SetColour(MakeColorARGB(textColour_.x * tint.x, textColour_.y * tint.y, textColour_.z * tint.z,
                                textColour_.w * GetAlpha()));
  // The unzoomed scale is put back after rendering. Otherwise the zoom would build up: at zoom 2,
  // a scale of 1 would become 2, then 4 on the next draw.
  const float scale = text_.GetFontScale();
  text_.SetFontScale(scale * zoom);
  text_.SetRect((position - offset) * zoom, GetSize() * zoom);
  text_.Render(Vec2(), 1.0f);
  text_.SetFontScale(scale);
}

void HOMItemText::SetImage(const std::string& text) {
  HOMItem::SetImage(text);
  text_.SetText(Utf8ToWide(text));
}

void HOMItemText::SetTextW(const std::wstring& text) { text_.SetText(text); }

void RegisterTextItemKind(HOMItemFactory& factory) {
  factory.Register("font", [](HOMRoom* room) -> std::unique_ptr<HOMItem> { return std::make_unique<HOMItemText>(room); });
}

}  // namespace hom
