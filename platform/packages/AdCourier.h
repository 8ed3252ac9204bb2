#pragma once
// The ad network's own thread. The network hands it a frame's events and the thread calls
// their handlers, as a mobile SDK calls its handlers on a thread of its own. Deliver waits for
// the batch to be done, so every event of a frame has reached its subscriber before the frame
// goes on: a run sees the same events at the same frames every time, and the wait is only as
// long as the handlers (which only queue work).
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class AdCourier {
 public:
  AdCourier();
  ~AdCourier();
  AdCourier(const AdCourier&) = delete;
  AdCourier& operator=(const AdCourier&) = delete;

  void Deliver(std::vector<std::function<void()>> batch);
  std::thread::id threadId() const { return thread_.get_id(); }

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;                 // work arrived or stopping
  std::condition_variable done_;                 // the batch has been run
  std::vector<std::function<void()>> batch_;     // guarded by mutex_
  bool busy_ = false;                            // a batch is waiting or running; guarded
  bool stopping_ = false;                        // guarded
  std::thread thread_;                           // started last, after the fields it reads
};
