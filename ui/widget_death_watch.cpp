#include "ui/widget_death_watch.h"

#include "core/notify_event.h"
#include "ui/ui_manager.h"

namespace ui {

WidgetDeathWatch::WidgetDeathWatch(Callback callback, void* owner)
    : notifier_(UIManager::Instance().GetWidgetNotifier(UIManager::kWidgetDestroyedNotifier)),
      callback_(callback),
      owner_(owner) {
  notifier_->SetListener(this, &OnDestroyed, nullptr);
}

WidgetDeathWatch::~WidgetDeathWatch() { notifier_->RemoveListener(this); }

void WidgetDeathWatch::OnDestroyed(UIWidget* dying, void* listener, void*) {
  auto* watch = static_cast<WidgetDeathWatch*>(listener);
  watch->callback_(dying, watch->owner_);
}

}  // namespace ui
