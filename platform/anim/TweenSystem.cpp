/*
 * Runs timed changes of values, stepping them before each frame and handing the eased value to a
 * callback. Start appends an entry, Step advances it, and Finish applies the end value and then
 * calls onComplete. An id of 0 marks a dead entry; entries are erased only when no step is under
 * way, because callbacks may start or kill tweens while the list is being walked.
 */
#include "platform/anim/TweenSystem.h"

#include <algorithm>
#include <memory>

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

TweenSystem& TweenSystem::Of(World& world) {
  // The system is added to the world on first use.
  if (TweenSystem* existing = world.system<TweenSystem>()) return *existing;
  auto added = std::make_unique<TweenSystem>();
  TweenSystem& ref = *added;
  world.AddSystem(std::move(added));
  return ref;
}

TweenHandle TweenSystem::Start(Request request, TweenOptions options) {
  if (!request.target || !request.apply) return {};
  for (Entry& e : entries_)
    if (e.id && e.property == request.property && e.target.get() == request.target) e.id = 0;  // replaced, no callback
  Entry entry;
  entry.id = nextId_++;
  entry.target = Ref<Object>(request.target);
  entry.property = request.property;
  entry.from = request.from;
  entry.to = request.to;
  entry.seconds = request.seconds;
  entry.options = std::move(options);
  entry.apply = std::move(request.apply);
  const TweenHandle handle{entry.id};
  // The handle returned here is already finished, so IsRunning gives false for it.
  if (entry.seconds <= 0.0f) {  // a tween of no time is a jump, taken at once
    Finish(entry);
    return handle;
  }
  entries_.push_back(std::move(entry));
  return handle;
}

void TweenSystem::Finish(Entry& e) {
  e.id = 0;
  // With the target gone, neither the end value nor onComplete is delivered.
  if (!e.target) return;
  e.apply(e.to);
  if (e.options.onComplete) {
    auto done = std::move(e.options.onComplete);  // it may start tweens and move entries_
    done();
  }
}

void TweenSystem::Kill(TweenHandle handle, bool complete) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].id != handle.id || !handle) continue;
    if (complete) {
      // Moved out first, since the callback may grow entries_ and leave references into it
      // dangling.
      Entry done = std::move(entries_[i]);
      entries_[i].id = 0;
      Finish(done);
    } else {
      entries_[i].id = 0;
    }
    break;
  }
  if (stepping_ == 0) Sweep();
}

// Values stay where they are, and no onComplete runs.
void TweenSystem::KillAll(const Object* target) {
  for (Entry& e : entries_)
    if (e.target.get() == target) e.id = 0;
  if (stepping_ == 0) Sweep();
}

bool TweenSystem::IsRunning(TweenHandle handle) const {
  if (!handle) return false;
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == handle.id && e.target; });
}

int TweenSystem::runningCount() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.id && e.target; }));
}

void TweenSystem::BeforeFrame(World& /*world*/) { Step(Time::deltaTime(), Time::unscaledDeltaTime()); }

void TweenSystem::Step(float gameSeconds, float realSeconds) {
  // While this is above 0 nothing is erased, so the indices below count stay valid even if a
  // callback kills tweens.
  ++stepping_;
  const size_t count = entries_.size();  // tweens started by callbacks wait for the next step
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].id == 0) continue;
    if (!entries_[i].target) {
      entries_[i].id = 0;
      continue;
    }
    Entry& e = entries_[i];
    e.elapsed += e.options.clock == TweenClock::Game ? gameSeconds : realSeconds;
    if (e.elapsed >= e.seconds - 1e-5f) {  // sixty sixtieths of a second must make a second
      Entry done = std::move(e);
      entries_[i].id = 0;
      Finish(done);
      continue;
    }
    const float k = Easing::Apply(e.options.ease, e.elapsed / e.seconds);
    // From 1 to 3 with k at 0.25 gives 1.5.
    e.apply(e.from + (e.to - e.from) * k);
  }
  if (--stepping_ == 0) Sweep();
}

void TweenSystem::Sweep() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.id == 0; }), entries_.end());
}
