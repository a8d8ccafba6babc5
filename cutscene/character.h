#pragma once

#include <string>

#include "core/notify_event.h"
#include "core/vec.h"

namespace cutscene {

// A talking figure of dialogs, cutscenes and rooms. This much is what its hosts use: the
// character file it plays, the image name a host gives it, its place and the size of what it
// draws, its events and the click a host passes on. The animation playing of the character files
// derives from it. Main thread only.
class Character {
 public:
  // Fired with the character as the sender.
  using Event = num::NotifyEvent<Character>;
  // Fired with an action text for the host to run.
  using ActionEvent = num::NotifyEventEx<Character, const std::string>;
  enum EventIndex { kAnimationFinished = 0, kClicked = 1 };

  // Built with no data: no character file, no image, nothing drawn.
  Character() = default;
  virtual ~Character() = default;
  Character(const Character&) = delete;
  Character& operator=(const Character&) = delete;

  // Takes the character file; false for an empty name.
  virtual bool Load(const std::string& file);
  // Shows the named animation or image.
  virtual void SetImage(const std::string& name) { image_ = name; }
  virtual void Update(float /*dt*/) {}
  // Draws at (position − origin) × scale.
  virtual void Render(const Vec2& /*origin*/, float /*scale*/) {}
  // Whether something the character draws lies under the point.
  virtual bool HitTest(const Vec2& /*point*/) { return false; }
  // The player clicked the character: the clicked event fires.
  virtual void Click(const Vec2& point);
  // The current animation ended: the animation-finished event fires.
  virtual void OnAnimationFinished();

  void SetPosition(const Vec2& position) { position_ = position; }
  const Vec2& GetPosition() const { return position_; }
  // The extent of what the character draws now.
  const Vec2& GetSize() const { return size_; }
  const std::string& GetFile() const { return file_; }
  const std::string& GetImage() const { return image_; }

  // kAnimationFinished or kClicked; any other index answers the animation-finished event.
  Event& GetEvent(int index) { return index == kClicked ? clicked_ : finished_; }
  ActionEvent& GetActionEvent() { return actionEvent_; }

 protected:
  void SetSize(const Vec2& size) { size_ = size; }
  // Hands the action text to the listeners; an empty text is not fired.
  void FireAction(const std::string& text);

 private:
  Vec2 position_;
  Vec2 size_;
  std::string file_;
  std::string image_;
  Event finished_;
  Event clicked_;
  ActionEvent actionEvent_;
};

}  // namespace cutscene
