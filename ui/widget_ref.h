#pragma once

#include "core/weak_ref.h"

namespace ui {

class UIWidget;
class UITextBox;

using num::EraseDead;
using num::LiveTargets;
using num::WeakAnchor;

// The widget's (or text element's) shared block, made on first use; null once it has started
// dying, so that a dying widget hands out no live reference.
num::WeakLife* LifeOf(UIWidget* widget);
num::WeakLife* LifeOf(UITextBox* text);

// A weak reference to a widget (or to a text element): it reads null once its target has
// died. For a widget that is from the moment the widget base's destructor of the widget or of
// any of its ancestors begins: before the widget-destroyed notifier fires and before any child
// is deleted. Every holder of a widget outside that widget's tree holds it so; nothing else
// forgets dead widgets. A later object at the same address is never mistaken for the dead one.
// The death of a widget marks the block of each widget of its subtree once.
//
// Main thread only, like the widgets themselves.
template <typename T>
using WeakRef = num::WeakRef<T>;

using WidgetRef = WeakRef<UIWidget>;
using TextBoxRef = WeakRef<UITextBox>;

}  // namespace ui
