/*
 * Each frame makes at most one finger move: wait out the reaction time, press the close button,
 * then release on a later frame.
 */
#include "platform/packages/HouseAdViewer.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/packages/HouseAdNetwork.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"

void HouseAdViewer::OnFrame() {
  InputSystem* input = world().system<InputSystem>();
  const std::shared_ptr<HouseAdNetwork> ads = network.lock();
  if (!input || !ads) return;
  UiButton* close = ads->closeButton();
  const UiBox* box = close ? close->gameObject().GetComponent<UiBox>() : nullptr;
  const glm::vec2 at = box ? box->screenRect().center() : glm::vec2(0.0f);
  // Releasing comes before the card checks, so a finger already down still lifts if the button has
  // gone, at (0, 0) then.
  if (fingerDown_) {
    input->TouchUp(kFinger, at);
    fingerDown_ = false;
    waited_ = 0.0f;
    return;
  }
  const bool videoRunning = ads->cardShowing() == HouseAdNetwork::CardKind::Rewarded && !ads->rewardEarned();
  if (!box || videoRunning) {
    waited_ = 0.0f;
    return;
  }
  waited_ += Time::unscaledDeltaTime();
  if (waited_ < reactionSeconds) return;
  input->TouchDown(kFinger, at);
  fingerDown_ = true;
}
