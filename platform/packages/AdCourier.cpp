#include "platform/packages/AdCourier.h"

#ifdef __EMSCRIPTEN__
// A browser page without shared memory has one thread: the courier hands each batch over on
// the game's own thread, at the same point of the frame, so a run still sees the same events
// at the same frames.
AdCourier::AdCourier() = default;
AdCourier::~AdCourier() = default;

void AdCourier::Deliver(std::vector<std::function<void()>> batch) {
  for (auto& event : batch) event();
}

void AdCourier::Run() {}

#else

AdCourier::AdCourier() : thread_([this] { Run(); }) {}

AdCourier::~AdCourier() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void AdCourier::Deliver(std::vector<std::function<void()>> batch) {
  if (batch.empty()) return;
  std::unique_lock lock(mutex_);
  batch_ = std::move(batch);
  busy_ = true;
  wake_.notify_one();
  done_.wait(lock, [this] { return !busy_; });
}

void AdCourier::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return busy_ || stopping_; });
    if (busy_) {
      std::vector<std::function<void()>> batch = std::move(batch_);
      batch_.clear();
      lock.unlock();
      for (auto& event : batch) event();
      lock.lock();
      busy_ = false;
      done_.notify_one();
      continue;
    }
    if (stopping_) return;
  }
}

#endif
