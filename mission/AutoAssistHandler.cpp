/*
 * Hands the aim assist key, its shared flag and the two images to SavedToggle, and offers
 * ChangeState as a named operation.
 */
#include "mission/AutoAssistHandler.h"

#include "behaviours/SavedToggle.h"
#include "progress/SavedKeys.h"

AutoAssistHandler::AutoAssistHandler() { RegisterOperation("ChangeState", [this] { ChangeState(); }); }

void AutoAssistHandler::OnCreated() { instance = this; }

void AutoAssistHandler::OnDestroyed() {
  // If a newer toggle has already taken the pointer, it stays registered.
  if (instance == this) instance = nullptr;
}

void AutoAssistHandler::OnStarted() { SavedToggle::Start(SavedKeys::AutoAssist, canUseAutoAssist, onImg, offImg); }

void AutoAssistHandler::UpdateButtonState() const { SavedToggle::ShowState(SavedKeys::AutoAssist, onImg, offImg); }

void AutoAssistHandler::ChangeState() { SavedToggle::Change(SavedKeys::AutoAssist, canUseAutoAssist, onImg, offImg); }
