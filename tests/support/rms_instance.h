#pragma once

class GameRMS;

// Makes a store the one GameRMS::Instance answers for as long as this object lives.
class ScopedRmsInstance {
 public:
  explicit ScopedRmsInstance(GameRMS* store);
  ~ScopedRmsInstance();
  ScopedRmsInstance(const ScopedRmsInstance&) = delete;
  ScopedRmsInstance& operator=(const ScopedRmsInstance&) = delete;
};
