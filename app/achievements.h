#pragma once

// Data-driven achievement rules and their progress; the application owns the one it makes
// through GameApp::CreateAchievements. So far only what the application needs to own one.
class Achievements {
 public:
  virtual ~Achievements() = default;
};
