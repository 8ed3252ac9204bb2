/*
 * Builds the pause panel in code, hidden, then shows or hides it together with stopping or
 * restoring the game speed. OnCreated finds the input and calls Build; after that the pause input
 * and the Resume button drive Pause and Resume. The paused flag makes repeated calls do nothing,
 * so each slow-down is matched by one restore.
 */
#include "platform/kit/InGameMenu.h"

#include "platform/engine/GameSpeed.h"
#include "platform/engine/World.h"
#include "platform/kit/InputReader.h"
#include "platform/kit/KitHooks.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace {
}

void InGameMenu::OnCreated() {
  if (!input) input = gameObject().GetComponentInParent<InputReader>();
  Build();
}

void InGameMenu::Build() {
  GameObject& root = gameObject();
  // A canvas already on the object is reused with its own sort order; only one added here gets 50.
  if (!root.GetComponent<Canvas>()) root.AddComponent<Canvas>()->sortOrder = 50;
  GameObject* panel = world().Create("PausePanel", &root.transform());
  panel->AddComponent<UiBox>()->Fill();
  UiImage* dim = panel->AddComponent<UiImage>();
  dim->color = {0.02f, 0.03f, 0.04f, 0.72f};  // also keeps taps off the touch controls below
  GameObject* title = world().Create("Title", &panel->transform());
  title->AddComponent<UiBox>(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0, 220), glm::vec2(800, 90));
  UiText* text = title->AddComponent<UiText>();
  text->text = "Paused";
  text->fontSize = 72.0f;
  text->outline = true;
  // The offsets are button positions 160 apart; at a height of 120 that leaves a gap of 40 between
  // the two.
  resume_ = MakeButton(*panel, "Resume", 40);
  giveAll_ = MakeButton(*panel, "Give All Weapons", -120);
  // The listeners capture a bare this, so the buttons must not outlive the menu; they are created
  // beneath its own object.
  resume_->onClick.AddListener([this] { Resume(); });
  giveAll_->onClick.AddListener([this] { GiveAllWeapons(); });
  panel->SetActive(false);
  panel_ = panel;
}

UiButton* InGameMenu::MakeButton(GameObject& parent, const char* label, float y) {
  GameObject* object = world().Create(label, &parent.transform());
  object->AddComponent<UiBox>(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0, y), glm::vec2(560, 120));
  UiImage* back = object->AddComponent<UiImage>();
  back->color = {0.85f, 0.62f, 0.18f, 1.0f};
  back->cornerRadius = 18.0f;
  UiButton* button = object->AddComponent<UiButton>();
  GameObject* caption = world().Create("Label", &object->transform());
  caption->AddComponent<UiBox>()->Fill();
  UiText* text = caption->AddComponent<UiText>();
  text->text = label;
  text->fontSize = 44.0f;
  text->color = {0.08f, 0.06f, 0.03f, 1.0f};
  return button;
}

UiButton* InGameMenu::resumeButton() const { return resume_.get(); }
UiButton* InGameMenu::giveAllButton() const { return giveAll_.get(); }

void InGameMenu::OnFrame() {
  // The world still calls frames at time scale 0, so the pause input keeps working while paused.
  const InputReader* in = input.get();
  // pausePress is set only in the frame the key goes down, so holding it flips the menu once.
  if (!usePauseInput || !in || !in->pausePress) return;
  if (paused_) Resume();
  else Pause();
}

void InGameMenu::Pause() {
  if (paused_) return;
  paused_ = true;
  GameSpeed::SlowTo(0.0f);
  if (GameObject* panel = panel_.get()) panel->SetActive(true);
}

void InGameMenu::Resume() {
  if (!paused_) return;
  paused_ = false;
  GameSpeed::Restore();
  if (GameObject* panel = panel_.get()) panel->SetActive(false);
}

// Does not resume by itself: the panel and the paused flag stay as they are.
void InGameMenu::GiveAllWeapons() { KitHooks::Of(world()).giveAllWeapons(); }

void InGameMenu::OnDestroyed() {
  // Leaving a scene from the pause menu must not leave the next one frozen.
  if (paused_) Resume();
}
