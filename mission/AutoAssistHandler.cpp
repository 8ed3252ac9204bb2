#include "mission/AutoAssistHandler.h"

#include "mission/AidToggle.h"
#include "progress/SavedKeys.h"

AutoAssistHandler::AutoAssistHandler() { RegisterOperation("ChangeState", [this] { ChangeState(); }); }

void AutoAssistHandler::OnCreated() { instance = this; }

void AutoAssistHandler::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

void AutoAssistHandler::OnStarted() { AidToggle::Start(SavedKeys::AutoAssist, canUseAutoAssist, onImg, offImg); }

void AutoAssistHandler::UpdateButtonState() const { AidToggle::ShowState(SavedKeys::AutoAssist, onImg, offImg); }

void AutoAssistHandler::ChangeState() { AidToggle::Change(SavedKeys::AutoAssist, canUseAutoAssist, onImg, offImg); }
