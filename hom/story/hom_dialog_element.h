#pragma once

#include <string>
#include <utility>

namespace hom {
class HOMRoom;

// The dialog element of a story: a dialog played over a room, running its end actions when it
// closes. The system options' CreateDialogElement makes it. Main thread only.
class HOMDialogElement {
 public:
  HOMDialogElement(HOMRoom* room, std::string endActions) : room_(room), endActions_(std::move(endActions)) {}
  virtual ~HOMDialogElement() = default;
  HOMDialogElement(const HOMDialogElement&) = delete;
  HOMDialogElement& operator=(const HOMDialogElement&) = delete;

  // The room the dialog plays over (not owned); may be null.
  HOMRoom* GetRoom() const { return room_; }
  // The action string run when the dialog ends.
  const std::string& GetEndActions() const { return endActions_; }

 private:
  HOMRoom* room_;
  std::string endActions_;
};

}  // namespace hom
