#pragma once

#include <string>

#include "core/vec.h"
#include "hom/items/hom_item.h"
#include "ui/text/ui_text_box.h"

namespace hom {

class HOMItemFactory;
class ItemTextFormatData;

// The item kind "font" (type name "text"): a line of text laid over the item's rectangle in the
// font its params name. The image it is given is its text: a string-table key shows translated,
// any other text as it stands. Its justification, scale, rotation and colour come from its entry
// of "infos/itemtextformat.lua". It follows the room's view and zoom, and fades with the item.
// Its text element is on the UI manager's list of scene texts from construction to destruction,
// so a device or font reset rebuilds its font. Main thread only.
class HOMItemText : public HOMItem {
 public:
  static constexpr const char* kDefaultFont = "smallfont";

  explicit HOMItemText(HOMRoom* room);
  ~HOMItemText() override;

  // The format table: ItemTextFormatData::Instance unless one is put in its place (not owned);
  // null puts it back. The system options' shutdown puts it back.
  static void UseFormatTable(const ItemTextFormatData* table);

  // The params name the font (kDefaultFont, with a warning, when empty); the rectangle is in
  // pixels of the 1366 × 768 layout. The text is the image, else the string-table text of the
  // name when the tables hold one, else none. Then the item's format entry, if any.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // The text at the item's place, (position - offset) × zoom, its font scaled by the zoom; its
  // opacity times the item's alpha, its colour times the item colour's (whose alpha is unused).
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  // The UTF-8 text becomes the shown text (a key translated).
  void SetImage(const std::string& text) override;
  std::string GetTypeName() const override { return "text"; }
  void* GetEffectObject() override { return &text_; }
  // The wide text as it stands.
  virtual void SetTextW(const std::wstring& text);

  const ui::UITextBox& GetTextBox() const { return text_; }
  const Vec4& GetTextColour() const { return textColour_; }

 private:
  ui::UITextBox text_;
  // The text's own colour, before the item's colour and opacity.
  Vec4 textColour_ = Vec4(1.0f, 1.0f, 1.0f, 1.0f);
};

// Registers the kind as "font".
void RegisterTextItemKind(HOMItemFactory& factory);

}  // namespace hom
