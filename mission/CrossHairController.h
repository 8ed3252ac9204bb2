#pragma once
// The player's crosshair: a reticle that pulses for a moment after every shot, a centre dot
// that pulses with it, a hit marker that flashes and fades, a tint while the view rests on an
// enemy's body, and all of it hidden while the player looks through a scope.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/kit/KitHook.h"

class Camera;
class CanvasGroup;
class UiBox;
class UiImage;

class CrossHairController : public Component {
 public:
  static inline CrossHairController* instance = nullptr;  // the live crosshair, set when created

  Ref<UiBox> exapandableRoot;                   // the reticle; its size grows and shrinks
  Ref<UiBox> hitMarker;                         // follows the reticle at half the amount; its alpha fades
  Ref<UiBox> centredDot;                        // its scale pulses
  std::vector<Ref<UiBox>> crossHairComponent;   // the reticle's pieces; no behaviour
  std::vector<Ref<UiImage>> crossHairImgComponents;  // the images that are tinted
  glm::vec4 defaultColor{1.0f};                 // tint off any body
  glm::vec4 fleshColor{1.0f, 0.2f, 0.15f, 1.0f};  // tint over a collider tagged "Flesh"
  float centreReticleScale = 0.3f;              // pulse amount of the centre dot
  float animationSpeed = 1.0f;                  // pulse phase speed, radians per second
  float reticleScale = 10.0f;                   // base pulse amplitude, canvas units
  float hitMarketAlphsSlowDown = 3.0f;          // hit-marker fade, alpha per second
  float perFireReticleTime = 0.2f;              // seconds the pulse window stays open after a shot
  float updatedReticleScale = 0.0f;             // working amplitude
  glm::vec2 defaultSize{0.0f};                  // authored reticle size, recorded when started
  glm::vec2 defualtSizeHitMarker{0.0f};         // authored hit-marker size, recorded when started
  glm::vec2 updatedSize{0.0f};                  // size added to the authored sizes
  Ref<CanvasGroup> hitMarkerAlphaChanel;        // the hit marker's group, taken when started
  float speed = 0.0f;                           // pulse phase, radians; only grows
  bool isFiring = true;                         // no behaviour
  float currentReticleTime = 0.0f;              // seconds left in the pulse window (negative: closed)
  float hitMarketAlpha = 0.0f;                  // hit-marker alpha before fading
  Ref<Camera> mainCamera;                       // source of the aim ray, taken when started
  int32_t colorFrequency = 0;                   // frame counter of the tint test

  void ActivateReticle();
  void EnableCrossHair(bool status);
  void ChangeColor(const glm::vec4& colorToChange);

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  KitHookScope hooks_{this};  // the kit's slots this crosshair fills
  void TintTest();
};
