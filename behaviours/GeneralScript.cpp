#include "behaviours/GeneralScript.h"

#include "platform/engine/Engine.h"

namespace {
constexpr const char* kEnableStep = "EnableStep";
constexpr const char* kDisableStep = "DisableStep";
}  // namespace

GeneralScript::GeneralScript() {
  RegisterOperation(kEnableStep, [this] { EnableStep(); });
  RegisterOperation(kDisableStep, [this] { DisableStep(); });
}

void GeneralScript::OnEnabled() {
  Invoke(kEnableStep, onEnableWait);
  if (!executeLoopedSequence) return;
  StopRoutine(sequence_);
  sequence_ = StartRoutine(LoopedSequence());
}

// Timers run on for a disabled component and an inactive object, so the raise still comes
// after the object has been switched off: that is what a listener waits for.
void GeneralScript::OnDisabled() {
  Invoke(kDisableStep, onDisableWait);
}

void GeneralScript::EnableStep() { onEnableEvents.Raise(); }

void GeneralScript::DisableStep() { onDisableEvents.Raise(); }

Routine GeneralScript::LoopedSequence() {
  co_await NextFrame{};
  for (;;) {
    if (!isActiveAndEnabled()) co_return;
    for (int count = 0; count <= sequenceCycle; ++count) {
      sequenceEvents.Raise();
      co_await Seconds{sequenceWait};
    }
    co_await Seconds{static_cast<double>(sequenceStartDelay)};
  }
}
