#include "platform/packages/AdCourier.h"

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
