#pragma once

#include <memory>

// A recursive lock with the enter/leave shape the engine's code expects of a critical section.
class CriticalSection {
 public:
  CriticalSection();
  ~CriticalSection();
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

  void Enter();
  void Leave();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Holds a critical section for the lifetime of the scope; a null section is ignored.
class ScopedCriticalSection {
 public:
  explicit ScopedCriticalSection(CriticalSection* section) : section_(section) {
    if (section_) section_->Enter();
  }
  ~ScopedCriticalSection() {
    if (section_) section_->Leave();
  }
  ScopedCriticalSection(const ScopedCriticalSection&) = delete;
  ScopedCriticalSection& operator=(const ScopedCriticalSection&) = delete;

 private:
  CriticalSection* section_;
};
