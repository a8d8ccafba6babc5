/*
 * Wraps a recursive mutex: the owning thread may enter again, and must leave once per enter.
 */
#include "platform/win32/critical_section.h"

#include <mutex>

struct CriticalSection::Impl {
  std::recursive_mutex mutex;
};

CriticalSection::CriticalSection() : impl_(std::make_unique<Impl>()) {}
CriticalSection::~CriticalSection() = default;

void CriticalSection::Enter() { impl_->mutex.lock(); }
void CriticalSection::Leave() { impl_->mutex.unlock(); }
