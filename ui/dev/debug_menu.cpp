#include "ui/dev/debug_menu.h"

#include <strings.h>

#include <algorithm>

#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"

namespace dd {

namespace {

// Windows virtual-key codes of the menu's keys.
constexpr int kKeyReturn = 0x0D;
constexpr int kKeyUp = 0x26;
constexpr int kKeyDown = 0x28;

bool SameName(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Categories byte by byte (an empty one first), then the order within a category.
bool SortsBefore(const std::unique_ptr<DebugMenu::Item>& a,
                 const std::unique_ptr<DebugMenu::Item>& b) {
  if (a->category != b->category) return a->category < b->category;
  return a->order < b->order;
}

}  // namespace

DebugMenu& DebugMenu::Instance() {
  static DebugMenu menu;
  return menu;
}

DebugMenu::DebugMenu() {
  auto exit = std::make_unique<Item>();
  exit->label = kExitLabel;
  exit->category = kSystemCategory;
  exit->order = kExitOrder;
  exit->closesMenu = true;
  exitItem_ = exit.get();
  items_.push_back(std::move(exit));
  SetListening(false);
}

DebugMenu::~DebugMenu() = default;

void DebugMenu::AddItem(const std::string& label, const std::string& category, int order,
                        bool closesMenu, Action action, uintptr_t argument1, uintptr_t argument2,
                        ValueText valueText, uintptr_t valueUserData) {
  needsSort_ = true;
  Item* item = nullptr;
  for (const std::unique_ptr<Item>& existing : items_) {
    if (SameName(existing->label, label) &&
        (category.empty() || SameName(existing->category, category))) {
      item = existing.get();
      break;
    }
  }
  if (!item) {
    items_.push_back(std::make_unique<Item>());
    item = items_.back().get();
    item->label = label;
  }
  item->category = category;
  item->order = order;
  item->closesMenu = closesMenu;
  item->action = action;
  item->argument1 = argument1;
  item->argument2 = argument2;
  item->valueText = valueText;
  item->valueUserData = valueUserData;
}

void DebugMenu::RemoveItem(const std::string& label, const std::string& category) {
  for (size_t i = items_.size(); i-- > 0;) {
    const Item& item = *items_[i];
    if (&item == exitItem_ || !SameName(item.label, label)) continue;
    if (!category.empty() && !SameName(item.category, category)) continue;
    EraseAt(i);
    if (!category.empty()) return;
  }
}

void DebugMenu::RemoveCategory(const std::string& category) {
  for (size_t i = items_.size(); i-- > 0;) {
    if (items_[i].get() != exitItem_ && SameName(items_[i]->category, category)) EraseAt(i);
  }
}

void DebugMenu::EraseAt(size_t index) {
  const int erased = static_cast<int>(index);
  if (erased < selected_) {
    --selected_;
  } else if (erased == selected_) {
    selected_ = -1;
  }
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  needsSort_ = true;
}

void DebugMenu::Open() {
  if (open_) return;
  open_ = true;
  if (!viewportSource_ || !viewportSource_(&left_, &top_, &right_, &bottom_)) {
    left_ = top_ = 0.0f;
    right_ = bottom_ = 1.0f;
  }
  Sort();
  selected_ = items_.empty() ? -1 : 0;
  SetListening(true);
}

void DebugMenu::Close() {
  open_ = false;
  SetListening(false);
}

void DebugMenu::SetListening(bool on) {
  input::KeyboardListener::SetEnabled(on);
  input::MouseListener::SetEnabled(on);
}

void DebugMenu::Sort() {
  needsSort_ = false;
  // Entries come and go while the menu is open (a mini-game adds its own): the selection follows
  // its entry to its new place, and only an entry gone takes it back to the first.
  const Item* kept = selected_ >= 0 && static_cast<size_t>(selected_) < items_.size()
                         ? items_[static_cast<size_t>(selected_)].get()
                         : nullptr;
  std::stable_sort(items_.begin(), items_.end(), SortsBefore);
  selected_ = items_.empty() ? -1 : 0;
  for (size_t i = 0; kept && i < items_.size(); ++i) {
    if (items_[i].get() == kept) selected_ = static_cast<int>(i);
  }
}

bool DebugMenu::Covers(const Vec2& point) const {
  if (!open_) return false;
  return std::any_of(items_.begin(), items_.end(), [&point](const std::unique_ptr<Item>& item) {
    return item->titleBox.Contains(point.x, point.y) || item->rowBox.Contains(point.x, point.y);
  });
}

size_t DebugMenu::GroupEnd(size_t first) const {
  size_t end = first + 1;
  while (end < items_.size() && SameName(items_[end]->category, items_[first]->category)) ++end;
  return end;
}

bool DebugMenu::FindOpenGroup(size_t* first, size_t* last) const {
  if (selected_ < 0 || static_cast<size_t>(selected_) >= items_.size()) return false;
  const std::string& category = items_[static_cast<size_t>(selected_)]->category;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (SameName(items_[i]->category, category)) {
      *first = i;
      *last = GroupEnd(i) - 1;
      return true;
    }
  }
  return false;
}

void DebugMenu::Render() {
  if (!open_ || items_.empty()) return;
  if (needsSort_) Sort();
  FontManager& fonts = FontManager::Instance();
  Font* font = fonts.GetFont(fontName_);
  if (!font) return;
  const float lineHeight = font->GetLineHeight();
  const float unit = g_screen.width ? kIndentPixels / static_cast<float>(g_screen.width) : 0.0f;
  const float columnTop = top_ + (bottom_ - top_) * marginY_;
  Vec2 pos(left_ + (right_ - left_) * marginX_, columnTop);
  size_t openFirst = 0;
  size_t openLast = 0;
  const bool hasOpenGroup = FindOpenGroup(&openFirst, &openLast);

  size_t i = 0;
  while (i < items_.size()) {
    Item& head = *items_[i];
    head.rowBox = Box();
    head.titleBox = {pos.x, pos.y, pos.x + kRowWidth, pos.y + lineHeight};
    fonts.PrintWithFont(font, pos, "%s", head.category.c_str());
    pos.y += lineHeight;
    if (!hasOpenGroup || i < openFirst || i > openLast) {
      // A closed group shows its title alone.
      const size_t end = GroupEnd(i);
      for (size_t j = i + 1; j < end; ++j) items_[j]->rowBox = items_[j]->titleBox = Box();
      i = end;
      continue;
    }
    for (; i <= openLast; ++i) {
      Item& item = *items_[i];
      const bool selected = static_cast<int>(i) == selected_;
      std::string text = selected ? "(" + item.label + ")" : item.label;
      if (item.valueText) text += " :";
      fonts.PrintWithFont(font, pos + Vec2(unit * labelIndent_, 0.0f), "%s", text.c_str());
      if (item.valueText) {
        const std::string value = item.valueText(item, item.valueUserData);
        fonts.PrintWithFont(font, pos + Vec2(unit * valueIndent_, 0.0f), "%s", value.c_str());
      }
      item.rowBox = {pos.x, pos.y, pos.x + kRowWidth, pos.y + lineHeight};
      if (selected) {
        DDMan::Instance().AddBox2D(Vec2(item.rowBox.x0, item.rowBox.y0),
                                   Vec2(item.rowBox.x1, item.rowBox.y1), kSelectionColour, false);
      }
      pos.y += lineHeight;
      if (pos.y > bottom_ - lineHeight) {
        pos.x += (right_ - left_) * 0.5f;
        pos.y = columnTop;
      }
    }
  }
}

void DebugMenu::OnKeyDown(const input::KeyState& key) {
  const int count = static_cast<int>(items_.size());
  switch (key.code) {
    case kKeyReturn:
      // Entries removed since the last sort may have taken the selection with them.
      if (selected_ >= 0 && selected_ < count) Activate(*items_[static_cast<size_t>(selected_)]);
      break;
    case kKeyUp:
      if (selected_ > 0 && selected_ <= count) {
        --selected_;
      } else if (count > 0) {
        selected_ = count - 1;
      }
      break;
    case kKeyDown:
      if (selected_ + 1 < count) {
        ++selected_;
      } else if (count > 0) {
        selected_ = 0;
      }
      break;
    default:
      break;
  }
}

void DebugMenu::OnButtonUpN(int, const input::ButtonState&, const input::PointerState& pointer) {
  const Vec2 at = pointer.position;
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& item = *items_[i];
    if (item.titleBox.Contains(at.x, at.y)) {
      selected_ = static_cast<int>(i);
      return;
    }
    if (item.rowBox.Contains(at.x, at.y)) {
      selected_ = static_cast<int>(i);
      Activate(item);
      return;
    }
  }
}

void DebugMenu::Activate(Item& item) {
  // The action may remove the entry itself.
  const bool closes = item.closesMenu;
  if (item.action) item.action(item.argument1, item.argument2);
  if (closes) Close();
}

}  // namespace dd
