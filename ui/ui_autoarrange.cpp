/*
 * Lays a named group of widgets out along one axis within a fixed span, closing up around hidden
 * ones. A member records its widget's position when it is added; Measure turns those homes and the
 * current sizes into the order, span and gaps that Arrange reads. Widgets must therefore be added
 * in their designed places and measured before the first Arrange. Measure and Arrange look the
 * group up through FindGroup, which drops members with dead widgets, so they use the widgets
 * unchecked.
 */
#include "ui/ui_autoarrange.h"

#include <algorithm>

#include "ui/ui_widget.h"

namespace ui {

namespace {

// Indexed by Align, so the order must match the enum values; ParseName also returns the index as
// the mode.
const char* const kAlignNames[] = {"expand", "begin", "middle", "end"};
const char* const kOrientationNames[] = {"vert", "horz"};

template <size_t N>
int ParseName(const char* const (&names)[N], const std::string& name) {
  // The comparison is case-sensitive: "End" matches nothing and yields 0.
  for (size_t i = 0; i < N; ++i) {
    if (name == names[i]) return static_cast<int>(i);
  }
  return 0;
}

using Members = std::vector<UIAutoArrangeObj*>;

// Places the members one after another from start, each followed by its gap after.
void PlaceWithGaps(const Members& members, float start) {
  for (UIAutoArrangeObj* member : members) {
    member->SetAxisPosition(start);
    // The gap is the member's own, even when the neighbour it was measured to is hidden: with A at
    // 0..20, B at 50..70 hidden and C at 80..100, C goes to 0 + 20 + 30 = 50.
    start += member->GetAxisSize() + member->gapAfter;
  }
}

void Centre(UIAutoArrangeObj* member, float spanStart, float spanEnd) {
  member->SetAxisPosition((spanStart + spanEnd - member->GetAxisSize()) * 0.5f);
}

// Shares the free space evenly and ignores the designed gaps: three members of 20 in a span of
// 0..100 get a spacing of (100 - 60) / 2 = 20 and stand at 0, 40 and 80. Sizes that exceed the
// span make the spacing negative, so members overlap.
void ArrangeExpand(const Members& members, float spanStart, float spanEnd) {
  // A lone member has no spacing to share and would divide by zero below.
  if (members.size() == 1) return Centre(members[0], spanStart, spanEnd);
  float sizes = 0.0f;
  for (const UIAutoArrangeObj* member : members) sizes += member->GetAxisSize();
  const float spacing = (spanEnd - spanStart - sizes) / static_cast<float>(members.size() - 1);
  float position = spanStart;
  for (UIAutoArrangeObj* member : members) {
    member->SetAxisPosition(position);
    position += member->GetAxisSize() + spacing;
  }
}

void ArrangeMiddle(const Members& members, float spanStart, float spanEnd) {
  if (members.size() == 1) return Centre(members[0], spanStart, spanEnd);
  float used = 0.0f;
  for (const UIAutoArrangeObj* member : members) used += member->GetAxisSize() + member->gapAfter;
  // Two members of 20 with gaps after them of 10 and 0 use 50 of a span of 0..100, so the block
  // runs from 25 to 75.
  PlaceWithGaps(members, spanStart + (spanEnd - spanStart - used) * 0.5f);
}

void ArrangeEnd(const Members& members, float spanEnd) {
  float position = spanEnd;
  // Walks backwards so that the last visible member ends at the span's end and earlier ones are
  // set off by their successor's gapBefore.
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    const float size = (*it)->GetAxisSize();
    (*it)->SetAxisPosition(position - size);
    position -= size + (*it)->gapBefore;
  }
}

}  // namespace

// --- Members -----------------------------------------------------------------------------------

UIAutoArrangeObj::UIAutoArrangeObj(UIWidget* widget, int axis)
    : widget_(widget), home_(widget->GetPos()), axis_(axis) {}

void UIAutoArrangeObj::SetAxisPosition(float value) {
  Vec2 position = home_;
  (axis_ == 0 ? position.x : position.y) = value;
  widget_->SetPos(position);
}

float UIAutoArrangeObj::GetAxisPosition() const { return Along(widget_->GetPos()); }

float UIAutoArrangeObj::GetAxisSize() const { return Along(widget_->GetSize()); }

float UIAutoArrangeObj::GetHomeAxisPosition() const { return Along(home_); }

void UIAutoArrangeObj::RestorePosition() { widget_->SetPos(home_); }

// --- Registry ----------------------------------------------------------------------------------

UIAutoArrange& UIAutoArrange::Instance() {
  static UIAutoArrange registry;
  return registry;
}

UIAutoArrange::UIAutoArrange() { existing_ = this; }

UIAutoArrange::~UIAutoArrange() { existing_ = nullptr; }

bool UIAutoArrange::AddGroup(const std::string& name, int alignMode, int orientation) {
  groups_.Remove(name);
  auto group = std::make_unique<ArrangeInfo>();
  // Neither value is checked here: an unknown align mode is arranged as expand, while an unknown
  // orientation makes AddWidget refuse members.
  group->alignMode = alignMode;
  group->orientation = orientation;
  return groups_.Insert(name, std::move(group));
}

void UIAutoArrange::RemoveGroup(const std::string& name) { groups_.Remove(name); }

UIAutoArrange::ArrangeInfo* UIAutoArrange::FindGroup(const std::string& name) const {
  ArrangeInfo* group = groups_.Find(name);
  // Pruning changes the group although the method is const, so a member pointer kept from before
  // the call may dangle.
  if (group) EraseDead(group->members, [](const auto& member) { return member->GetWidget(); });
  return group;
}

void UIAutoArrange::AddWidget(const std::string& name, UIWidget* widget, bool measure) {
  ArrangeInfo* group = FindGroup(name);
  if (!widget || !group) return;
  for (const auto& member : group->members) {
    if (member->GetWidget() == widget) return;
  }
  if (group->orientation == kHorizontal) {
    group->members.push_back(std::make_unique<UIAutoArrangeObjHorz>(widget));
  } else if (group->orientation == kVertical) {
    group->members.push_back(std::make_unique<UIAutoArrangeObjVert>(widget));
  } else {
    return;
  }
  if (measure) Measure(name);
}

void UIAutoArrange::AddWidgets(const std::string& name, const std::vector<UIWidget*>& widgets,
                               bool measure) {
  for (size_t i = 0; i < widgets.size(); ++i) {
    AddWidget(name, widgets[i], measure && i + 1 == widgets.size());
  }
}

void UIAutoArrange::Measure(const std::string& name) {
  ArrangeInfo* group = FindGroup(name);
  if (!group || group->members.empty()) return;
  auto& members = group->members;
  // Sorting by home, not by current position, keeps the order stable when a group is measured
  // again after being arranged.
  std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) {
    return a->GetHomeAxisPosition() < b->GetHomeAxisPosition();
  });
  const auto end = [](const UIAutoArrangeObj& member) {
    return member.GetHomeAxisPosition() + member.GetAxisSize();
  };
  group->spanStart = members.front()->GetHomeAxisPosition();
  group->spanEnd = end(*members.back());
  for (size_t i = 0; i < members.size(); ++i) {
    UIAutoArrangeObj& member = *members[i];
    // Overlapping homes give a negative gap, which the begin, middle and end layouts reproduce.
    member.gapBefore = i == 0 ? 0.0f : member.GetHomeAxisPosition() - end(*members[i - 1]);
    member.gapAfter =
        i + 1 == members.size() ? 0.0f : members[i + 1]->GetHomeAxisPosition() - end(member);
  }
}

void UIAutoArrange::Arrange(const std::string& name) {
  const ArrangeInfo* group = FindGroup(name);
  if (!group) return;
  Members visible;
  for (const auto& member : group->members) {
    if (member->GetWidget()->IsVisible()) visible.push_back(member.get());
  }
  if (visible.empty()) return;
  switch (group->alignMode) {
    case kBegin: PlaceWithGaps(visible, group->spanStart); break;
    case kMiddle: ArrangeMiddle(visible, group->spanStart, group->spanEnd); break;
    case kEnd: ArrangeEnd(visible, group->spanEnd); break;
    default: ArrangeExpand(visible, group->spanStart, group->spanEnd); break;
  }
}

const char* UIAutoArrange::AlignName(int mode) {
  return mode >= 0 && mode <= kEnd ? kAlignNames[mode] : "unknown";
}

int UIAutoArrange::ParseAlign(const std::string& name) { return ParseName(kAlignNames, name); }

const char* UIAutoArrange::OrientationName(int orientation) {
  return orientation == kVertical || orientation == kHorizontal ? kOrientationNames[orientation]
                                                                : "unknown";
}

int UIAutoArrange::ParseOrientation(const std::string& name) {
  return ParseName(kOrientationNames, name);
}

}  // namespace ui
