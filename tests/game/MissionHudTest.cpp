// The mission HUD as a player meets it in the desert's first mission: the health bar and the
// medical kits, the ammunition and grenade texts, the crosshair's pulse and tint, the kill
// banners, the pause panel that holds the world still, and the lose and win panels with the
// results screen and its payments.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "content/MissionHud.h"
#include "content/NpcPrefabs.h"
#include "game/GameWorld.h"
#include "mission/CrossHairController.h"
#include "mission/EnemyWaveController.h"
#include "mission/GameManagerController.h"
#include "mission/GamePlayUIController.h"
#include "mission/KillEffect.h"
#include "mission/KillEffectController.h"
#include "mission/AutoAssistHandler.h"
#include "mission/AutoShootController.h"
#include "mission/MedicationController.h"
#include "mission/PlayerWeapons.h"
#include "mission/WeaponInfoText.h"
#include "mission/WinGameStats.h"
#include "platform/audio/Audio.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/Kit.h"
#include "platform/kit/NpcHooks.h"
#include "platform/kit/TouchControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Overlay.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFinder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/device/Device.h"
#include "platform/input/InputCodes.h"
#include "platform/ui/UiSystem.h"
#include "progress/GameUtils.h"
#include "progress/SavedKeys.h"
#include "types/Currency.h"

namespace {

// Runs a real mission level headless and checks its HUD from the outside: input goes in through
// the InputSystem or a controller's own method, frames advance by the fixed step, and the tests
// read panels, texts and wallet. Start has to come first, since it registers prefabs and scenes,
// loads the level and fills hud and player. Extra systems such as Overlay or Device are added
// before it, and Settle follows it wherever weapons are used. HudButtonsTest and ResultsScreen
// reuse the fixture with parameters. Controllers are reached through static instances, and some
// switches are static too, so tests compare with the earlier value or reset what they touch.
class MissionHudTest : public GameWorld {
 protected:
  MissionHudTest() {
    // Every test gets its own empty store, made current before any level loads, because the HUD's
    // controllers read their saved values from it.
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
    world.AddSystem(InputSystem::Headless());
    world.AddSystem(std::make_unique<UiSystem>());
    world.AddSystem(AudioSystem::Silent());
    // A borrowed pointer; the world owns the system.
    input = world.system<InputSystem>();
  }
  ~MissionHudTest() override {
    // The store is freed right after this body, so the global pointer to it has to go first.
    SavedState::SetCurrent(nullptr);
  }

  // The order matters: prefabs and scenes have to be registered before the level that uses them is
  // loaded, and the HUD exists only once the mode scene is in.
  void Start(const std::string& level = "desert-1") {
    RegisterKitPrefabs(world);
    NpcPrefabs::Register(world);
    Register();
    world.RegisterScene("MainMenue", [](World&, Scene&) {});
    StartLevel(level);
    Run(0.1f);
    // Fetched after the first frames. The pointer is good for this mission only; a restart
    // destroys the object behind it.
    hud = GamePlayUIController::instance;
    ASSERT_NE(hud, nullptr) << "the mode scene places the HUD";
    player = world.FindWithTag("Player")->GetComponent<PlayerController>();
    ASSERT_NE(player, nullptr);
  }
  // Waits out the time at the start of a mission in which PlayerWeapons does not take input yet,
  // plus a margin. Tests that fire or switch weapons call it after Start.
  void Settle() { Run(PlayerWeapons::kInputSettleSeconds + 0.2f); }
  // One frame sees the key go down and a second sees it released, so the next Tap of the same key
  // counts as a new press.
  void Tap(Key key) {
    input->PressKey(key);
    world.Frame(kStep);
    input->ReleaseKey(key);
    world.Frame(kStep);
  }
  // Gives null when no object has that name; callers assert on the result before using it.
  template <class T>
  T* Find(const std::string& name) const {
    GameObject* object = world.Find(name);
    return object ? object->GetComponent<T>() : nullptr;
  }
  // Takes the first one found without a check, so a mission has to be running.
  WeaponInfoText* Info() const { return world.FindAllByType<WeaponInfoText>().front(); }
  // The reference is tested first, because a Ref turns false once its object has been destroyed.
  bool Shown(const Ref<GameObject>& object) const { return object && object->activeInHierarchy(); }
  UiText* Text(const char* name) const { return world.Find(name)->GetComponentInChildren<UiText>(true); }
  // Works while the win panel is still hidden, which lets a test hold the results before the
  // mission is won.
  WinGameStats* Results() const { return hud->winGamePanel->GetComponent<WinGameStats>(); }
  // The condition is checked before each frame and the limit counts game time. Reaching the limit
  // is not a failure in itself, so the caller has to check the outcome.
  void RunUntil(const std::function<bool()>& done, float limit) {
    for (float t = 0; t < limit && !done(); t += kStep) world.Frame(kStep);
  }

  std::unique_ptr<SavedState> store;
  InputSystem* input = nullptr;
  GamePlayUIController* hud = nullptr;
  PlayerController* player = nullptr;
};

TEST_F(MissionHudTest, TheHealthBarFollowsThePlayerAndShowsAtMostFull) {
  Start();
  UiImage* bar = hud->healthBarImage.get();
  ASSERT_NE(bar, nullptr);
  // The player starts with 100 hit points: 100 - 75 leaves 25, a quarter of the bar.
  player->ApplyDamage(75.0f, nullptr, false);
  world.Frame(kStep);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
  // 180 of 100 would be a fill of 1.8; the bar has to stop at 1 while the hit points keep their
  // value.
  player->hitPoints = 180.0f;  // medical kits heal past the maximum
  world.Frame(kStep);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
  EXPECT_NE(world.Find(MissionHud::kAidToggles), nullptr) << "the free spot for the aid toggles";
}

// The HUD's outlined texts (the enemies left, the ammunition) reach the overlay as one quad a
// glyph that carries its ring, not as the glyph drawn again eight times beneath itself.
TEST_F(MissionHudTest, OutlinedTextsAreOneQuadAGlyphCarryingItsRing) {
  world.AddSystem(std::make_unique<Overlay>());
  Start();
  Settle();
  Overlay& overlay = *world.system<Overlay>();
  // Emptied just before the frame, so that the batches counted below belong to one frame only.
  overlay.Clear();
  world.Frame(kStep);
  // Spaces and line breaks are left out of the count because they draw nothing.
  size_t glyphs = 0;  // of every text that may be shown now
  for (const UiText* text : world.FindAllByType<UiText>())
    if (text->isActiveAndEnabled()) glyphs += static_cast<size_t>(std::count_if(text->text.begin(), text->text.end(), [](char c) { return c != ' ' && c != '\n'; }));
  size_t textVertices = 0, ringed = 0;
  for (const OverlayBatch& batch : overlay.batches()) {
    const OverlayTexture* texture = overlay.texture(batch.texture);
    // Text is told from sprites by its texture: the font's has two channels.
    if (!texture || texture->channels != 2) continue;
    textVertices += batch.vertices.size();
    ringed += static_cast<size_t>(std::count_if(batch.vertices.begin(), batch.vertices.end(), [](const OverlayVertex& v) { return v.outlineWidth > 0.0f; }));
  }
  EXPECT_GT(ringed, 0u) << "no outlined text carries its ring";
  // Two triangles make six vertices a glyph. Eight copies beneath each glyph would make it 54. The
  // bound is an upper one because an active text need not reach the overlay.
  EXPECT_LE(textVertices, glyphs * 6) << "some glyph was drawn more than once";
}

// The HUD's buttons do not overlap, so their discs and icons go in one batch of the sprites and
// their labels in one of the font: a handful of draws, not two or three a button.
TEST_F(MissionHudTest, TheHudDrawsInAHandfulOfBatches) {
  world.AddSystem(std::make_unique<Overlay>());
  Start();
  Settle();
  // The touch controls as a phone shows them from the start.
  const std::vector<TouchControls*> controls = world.FindAllByType<TouchControls>();
  ASSERT_FALSE(controls.empty());
  // The controls may be faded out without a touch; full alpha makes their discs and labels count
  // towards the batches.
  for (TouchControls* c : controls) c->gameObject().GetComponent<CanvasGroup>()->alpha = 1.0f;
  Overlay& overlay = *world.system<Overlay>();
  overlay.Clear();
  world.Frame(kStep);
  ASSERT_TRUE(controls.front()->shown());
  EXPECT_LE(overlay.batches().size(), 10u) << "31 when each piece keeps to its place in the list";
}

TEST_F(MissionHudTest, TheAmmunitionTextChangesWithAShotAndASwitchNamesTheWeapon) {
  Start();
  Settle();
  UiText* ammo = Find<UiText>("Ammo");
  ASSERT_NE(ammo, nullptr);
  const WeaponController* weapon = player->weaponController.get();
  ASSERT_NE(weapon, nullptr);
  // Compared with the weapon's own ammoText, so the test does not depend on how that text is laid
  // out.
  EXPECT_EQ(ammo->text, weapon->ammoText());
  const std::string before = ammo->text;
  input->PressMouse(MouseButton::Left, {640, 360});
  Run(0.1f);
  input->ReleaseMouse(MouseButton::Left, {640, 360});
  Run(weapon->fireRate);  // a weapon is not put away within its fire rate of a shot
  EXPECT_NE(ammo->text, before) << "a shot takes a round off the clip on screen";
  // The weapon is read from the player again, so the text is held against whatever is in hand
  // after the shot.
  EXPECT_EQ(ammo->text, player->weaponController->ammoText());

  UiText* notice = Info()->weaponNameText.get();
  // No name may be on show before the switch, or the check after it would prove nothing.
  EXPECT_FALSE(notice->gameObject().activeSelf());
  Tap(Key::Num2);  // the knife
  Run(0.2f);
  EXPECT_TRUE(notice->gameObject().activeSelf());
  EXPECT_EQ(notice->text, "Knife");
  Run(WeaponInfoText::kNameSeconds + 0.2f);
  EXPECT_FALSE(notice->gameObject().activeSelf());
}

TEST_F(MissionHudTest, TheGrenadeKeyWithNoGrenadesSaysSo) {
  Start();
  Settle();
  WeaponController* grenade = PlayerWeapons::Instance()->GrenadeWeaponBehaviorComponent.get();
  ASSERT_NE(grenade, nullptr);
  EXPECT_EQ(Find<UiText>("Grenades")->text, std::to_string(grenade->ammo));
  // Emptied directly, without a throw; the count on screen has to follow the field and read 0
  // afterwards.
  grenade->ammo = 0;
  Tap(Key::G);
  UiText* notice = Info()->weaponNameText.get();
  EXPECT_TRUE(notice->gameObject().activeSelf());
  EXPECT_EQ(notice->text, WeaponInfoText::kNoGrenades);
  EXPECT_EQ(Find<UiText>("Grenades")->text, "0");
}

TEST_F(MissionHudTest, ThePausePanelFreezesTheWorldAndKeepsTheMouseFromTurningIt) {
  Start();
  Settle();
  const Transform& view = player->gameObject().GetComponentInChildren<Camera>()->transform();
  Tap(Key::Escape);
  // Time scale 0 stops game time but not frames: the loop below still delivers a mouse move in
  // each of its 30 frames, with W held down.
  ASSERT_TRUE(Shown(hud->pausePanel));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  const glm::quat still = view.rotation();
  const glm::vec3 at = player->transform().position();
  input->PressKey(Key::W);
  for (int i = 0; i < 30; ++i) {
    input->MoveMouse({640.0f + 20.0f * i, 360.0f + 5.0f * i});
    world.Frame(kStep);
  }
  input->ReleaseKey(Key::W);
  // Compares the four quaternion components with a small tolerance. The position is compared
  // exactly, since a player that does not move keeps the same numbers.
  EXPECT_LT(glm::length(glm::vec4(view.rotation().x - still.x, view.rotation().y - still.y, view.rotation().z - still.z,
                                  view.rotation().w - still.w)), 1e-5f)
      << "the view turned behind the pause panel";
  EXPECT_EQ(player->transform().position(), at);
  // The key that opened the panel closes it too, and time scale, physics step and player input all
  // have to come back with it.
  Tap(Key::Escape);
  EXPECT_FALSE(Shown(hud->pausePanel));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_TRUE(player->gameObject().GetComponent<InputReader>()->enableInput);
}

TEST_F(MissionHudTest, TheLosePanelComesFiveSecondsOfPlayAfterTheDeathWhateverThePause) {
  Start();
  // Far more than the player's hit points, so one hit is certain to kill.
  player->ApplyDamage(1000.0f, nullptr, false);
  world.Frame(kStep);
  EXPECT_TRUE(Shown(hud->defeatMessage));
  Run(2.0f);
  hud->ShowPausePanel(true);
  Run(10.0f);
  EXPECT_FALSE(Shown(hud->loosePanel)) << "a paused game runs no delays";
  hud->ShowPausePanel(false);
  // Play time so far is 2.0 + 2.8 = 4.8 s, just short of five; the 10 s under pause do not count.
  // The next 0.4 s bring it to 5.2.
  Run(2.8f);
  EXPECT_FALSE(Shown(hud->loosePanel));
  Run(0.4f);
  EXPECT_TRUE(Shown(hud->loosePanel));
  EXPECT_FALSE(Shown(hud->defeatMessage));
}

TEST_F(MissionHudTest, TheLosePanelsRestartLoadsTheSameLevelAgain) {
  Start();
  // Held as a Ref and not as the raw pointer, because a Ref can tell afterwards that its object
  // was destroyed.
  const Ref<GamePlayUIController> first(hud);
  // Opens the lose panel directly and so skips the death and its five seconds.
  hud->DelayedLoosePanel();
  world.Frame(kStep);
  // What the Restart button calls; a tap would come inside a frame, where the load waits for its end.
  hud->RestartMission();
  Run(0.1f);
  EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Desert", "Campaign"}));
  // The new HUD may be made where the old one was freed: its address tells nothing.
  EXPECT_FALSE(first) << "the old mission's HUD is gone";
  EXPECT_NE(GamePlayUIController::instance, nullptr) << "a new mission, with its own HUD";
}

TEST_F(MissionHudTest, KillBannersGoRoundTheRingAndHideThemselves) {
  Start();
  auto* ring = KillEffectController::instance;
  ASSERT_NE(ring, nullptr);
  ASSERT_EQ(ring->killEffectsBody.size(), 3u);
  std::vector<int> shown;
  for (int kill = 0; kill < 5; ++kill) {
    // Goes through the hook NPCs report kills to, so no enemy has to be found and shot.
    NpcHooks::Of(world).killBanner();
    world.Frame(kStep);
    for (int i = 0; i < 3; ++i)
      if (ring->killEffectsBody[i]->gameObject().activeSelf()) shown.push_back(i);
    Run(2.2f);  // stands 1 s, slides and fades 1 s
  }
  // The ring moves on before it shows: from 0 to 1, then 2, then (2 + 1) % 3 = 0, and round again.
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1, 2}));
  for (const Ref<KillEffect>& banner : ring->killEffectsBody) {
    EXPECT_FALSE(banner->gameObject().activeSelf());
    EXPECT_EQ(banner->thisRect->anchoredPosition, glm::vec2(0.0f)) << "back at its start once hidden";
  }
}

TEST_F(MissionHudTest, TheCrosshairPulsesOnlyInsideItsWindowAndTintsOverFlesh) {
  Start();
  Settle();
  CrossHairController* cross = CrossHairController::instance;
  ASSERT_NE(cross, nullptr);
  world.Frame(kStep);
  UiBox* reticle = cross->exapandableRoot.get();
  // The size at rest, read from the controller; both the opening and the return are measured
  // against it.
  const glm::vec2 rest = cross->defaultSize;
  EXPECT_EQ(reticle->sizeDelta, rest);
  cross->speed = 1.0f;  // a phase with sin well away from 0
  // Raises the shot through the kit's hook. No round is fired, so nothing but the hook can open
  // the reticle.
  KitHooks::Of(world).shotFired();
  world.Frame(kStep);
  EXPECT_GT(reticle->sizeDelta.x, rest.x) << "inside the window the reticle opens";
  EXPECT_FLOAT_EQ(cross->hitMarkerAlphaChanel->alpha, 1.0f);
  // Just past the window. The size is back at rest exactly, while the hit marker only has to have
  // begun to fade.
  Run(cross->perFireReticleTime + 0.05f);
  EXPECT_EQ(reticle->sizeDelta, rest) << "the window has closed";
  EXPECT_LT(cross->hitMarkerAlphaChanel->alpha, 1.0f);

  // A body in the line of sight, close in front of the camera.
  const Transform& view = cross->mainCamera->transform();
  GameObject* body = world.Create("Body");
  body->tag = "Flesh";
  body->transform().SetPosition(view.position() + view.forward() * 3.0f);
  // A cube of side 1 centred 3 units ahead puts its near face 2.5 units from the camera, on the
  // line of sight.
  body->AddComponent<BoxCollider>()->SetSize(glm::vec3(1.0f));
  Run(0.1f);
  EXPECT_EQ(cross->crossHairImgComponents.front()->color, cross->fleshColor);
  // Only the tag changes and the collider stays, so the colour has to follow what the ray hits,
  // frame by frame.
  body->tag = "Untagged";
  Run(0.1f);
  EXPECT_EQ(cross->crossHairImgComponents.front()->color, cross->defaultColor);
  world.Destroy(body);
  // The tint is put on by hand because the previous step ended on the default colour. With nothing
  // to hit, the controller has to leave it as it is.
  cross->ChangeColor(cross->fleshColor);
  GameObject* sky = world.Create("SkyCamera");
  sky->transform().SetPositionAndRotation({0.0f, 500.0f, 0.0f}, Transform::FromEuler({90.0f, 0.0f, 0.0f}));
  cross->mainCamera = sky->AddComponent<Camera>();
  Run(0.1f);
  EXPECT_EQ(cross->crossHairImgComponents.front()->color, cross->fleshColor) << "a ray that hits nothing keeps the tint";
}

TEST_F(MissionHudTest, MedicalKitsHealLockForThreeSecondsAndLeaveTheStoredStockAlone) {
  // Written before Start, since the controller adds the stored stock to the scene's own kits when
  // the mission begins.
  store->SetInt(SavedKeys::PreviousMedics, 3);
  Start();
  auto* medic = Find<MedicationController>("MedicalKit");
  ASSERT_NE(medic, nullptr);
  UiButton* button = medic->buttonComponent.get();
  EXPECT_EQ(medic->currentMedics, 5) << "the scene's 2 and the 3 in stock";
  EXPECT_EQ(medic->totalMedics->text, "5");
  const float before = player->hitPoints;
  // Clicks the button itself, without a pointer; HudButtonsTest covers the way through finger and
  // mouse.
  button->Click();
  EXPECT_FLOAT_EQ(player->hitPoints, before + medic->healthGain) << "no upper limit";
  EXPECT_EQ(medic->totalMedics->text, "4");
  EXPECT_FALSE(button->interactable);
  hud->ShowPausePanel(true);
  Run(5.0f);
  EXPECT_FALSE(button->interactable) << "the cooldown stands still while paused";
  hud->ShowPausePanel(false);
  // 2.8 s of play leave the three-second lock on and 0.4 s more end it; the 5 s under pause add
  // nothing.
  Run(2.8f);
  EXPECT_FALSE(button->interactable);
  Run(0.4f);
  EXPECT_TRUE(button->interactable);
  // One of the five kits is gone, so four uses empty the rest. Each waits 3.2 s, because a click
  // during the cooldown would be ignored.
  for (int use = 0; use < 4; ++use) {
    button->Click();
    Run(3.2f);
  }
  EXPECT_EQ(medic->currentMedics, 0);
  EXPECT_FALSE(button->interactable) << "empty: locked for the rest of the mission";
  // A button that is not interactable ignores the click, which keeps the count from going to -1.
  button->Click();
  EXPECT_EQ(medic->currentMedics, 0) << "never below 0";
  // Five kits were used up, yet the stored 3 stand: the mission works on its own count.
  EXPECT_EQ(store->GetInt(SavedKeys::PreviousMedics), 3);
}

// A finger or the mouse (with the cursor shown) at the centre of each of the HUD's buttons: the
// button does its work and the press is never also a shot.
enum class Pointer { Finger, Mouse };

// Runs each of its tests twice, once per pointer, because touch and mouse reach the buttons by
// different input paths and each could also be taken for a shot.
class HudButtonsTest : public MissionHudTest, public testing::WithParamInterface<Pointer> {
 protected:
  // A tap at the button's centre, as `--script` and the autoplay make it; fails the test when
  // the button cannot be reached there.
  void Press(const std::string& name) {
    // The finder gives the button with the point to press, or no button and the reason in problem.
    const UiFinder::Target target = UiFinder::FindButton(world, name);
    ASSERT_NE(target.button, nullptr) << name << ": " << target.problem;
    if (GetParam() == Pointer::Finger) {
      input->TouchDown(3, target.point);
      Run(0.1f);  // held a moment, as a thumb does
      input->TouchUp(3, target.point);
    } else {
      input->MoveMouse(target.point);
      input->PressMouse(MouseButton::Left, target.point);
      Run(0.1f);
      input->ReleaseMouse(MouseButton::Left, target.point);
    }
    // One more frame lets the interface and the weapon see the release before the test looks at
    // the result.
    world.Frame(kStep);
  }
  // Gives -1 without a weapon, so the caller's check for at least 0 catches a player with empty
  // hands.
  int Shots() const { return player->weaponController ? player->weaponController->shotsFired() : -1; }
};

TEST_P(HudButtonsTest, EachButtonDoesItsWorkAndNeverFires) {
  store->SetInt(SavedKeys::PreviousMedics, 1);
  Start();
  Settle();
  const int shots = Shots();
  ASSERT_GE(shots, 0);

  auto* medic = Find<MedicationController>("MedicalKit");
  ASSERT_NE(medic, nullptr);
  const int kits = medic->currentMedics;
  const float health = player->hitPoints;
  Press("MedicalKit");
  EXPECT_FLOAT_EQ(player->hitPoints, health + medic->healthGain);
  EXPECT_EQ(medic->currentMedics, kits - 1);

  // The switch is static and may carry over from another test, so the check is that it flips, not
  // which value it has.
  const bool autoShoot = AutoShootController::canUseAutoShoot;
  Press("AutoShoot");
  EXPECT_EQ(AutoShootController::canUseAutoShoot, !autoShoot);
  // The new state is saved at once as 1 or 0: a switch that was on is stored as 0.
  EXPECT_EQ(store->GetInt(SavedKeys::AutoShoot), autoShoot ? 0 : 1);
  const bool assist = AutoAssistHandler::canUseAutoAssist;
  Press("AutoAssist");
  EXPECT_EQ(AutoAssistHandler::canUseAutoAssist, !assist);
  EXPECT_EQ(store->GetInt(SavedKeys::AutoAssist), assist ? 0 : 1);

  // Pressed last, because the panel covers the other buttons and stops the game.
  Press("Pause");
  EXPECT_TRUE(Shown(hud->pausePanel));
  // One comparison covers every press above, since the count would have risen with a shot from any
  // of them.
  EXPECT_EQ(Shots(), shots) << "a press on a HUD button also fired";
}

INSTANTIATE_TEST_SUITE_P(Pointers, HudButtonsTest, testing::Values(Pointer::Finger, Pointer::Mouse),
                         [](const auto& info) { return info.param == Pointer::Finger ? "Finger" : "Mouse"; });

TEST_F(MissionHudTest, KeysAndAPadButtonDoWhatTheHudButtonsDo) {
  store->SetInt(SavedKeys::PreviousMedics, 1);
  Start();
  Settle();
  auto* medic = Find<MedicationController>("MedicalKit");
  ASSERT_NE(medic, nullptr);
  const int shots = player->weaponController->shotsFired();
  const int kits = medic->currentMedics;
  const float health = player->hitPoints;
  Tap(MedicationController::kShortcutKey);
  EXPECT_FLOAT_EQ(player->hitPoints, health + medic->healthGain);
  EXPECT_EQ(medic->currentMedics, kits - 1);
  // Comes right after the first use, inside the cooldown, so the key has to respect the same lock
  // as the button.
  Tap(MedicationController::kShortcutKey);
  EXPECT_EQ(medic->currentMedics, kits - 1) << "the key waits out the button's cooldown";
  Run(MedicationController::kCooldownSeconds + 0.2f);
  // The pad gets its own press and release with a frame after each, as Tap does for keys.
  input->PressPad(MedicationController::kShortcutPad);
  world.Frame(kStep);
  input->ReleasePad(MedicationController::kShortcutPad);
  world.Frame(kStep);
  EXPECT_EQ(medic->currentMedics, kits - 2);

  const bool assist = AutoAssistHandler::canUseAutoAssist;
  Tap(AutoAssistHandler::kShortcutKey);
  EXPECT_EQ(AutoAssistHandler::canUseAutoAssist, !assist);
  const bool autoShoot = AutoShootController::canUseAutoShoot;
  Tap(AutoShootController::kShortcutKey);
  EXPECT_EQ(AutoShootController::canUseAutoShoot, !autoShoot);
  EXPECT_EQ(store->GetInt(SavedKeys::AutoShoot), autoShoot ? 0 : 1);

  Tap(Key::Escape);
  ASSERT_TRUE(Shown(hud->pausePanel));
  // The key reaches the input as before, but the switch must not move while the panel is open.
  Tap(AutoShootController::kShortcutKey);
  EXPECT_EQ(AutoShootController::canUseAutoShoot, !autoShoot) << "the pause panel covers the toggle";
  EXPECT_EQ(player->weaponController->shotsFired(), shots);
}

// The mouse as a desktop player has it: captured in play, given back for every panel, an ad
// card, another window and while Alt is held, and taken again without turning the view.
TEST_F(MissionHudTest, TheMouseIsCapturedInPlayAndGivenBackWheneverAPointerIsNeeded) {
  // Added before Start so that the mission finds a device whose cursor it can capture.
  world.AddSystem(std::make_unique<Device>(DeviceOptions{}));
  Start();
  Settle();
  const Device& device = *world.system<Device>();
  const Transform& view = player->gameObject().GetComponentInChildren<Camera>()->transform();
  // A quaternion and its negative are the same rotation, hence the absolute value. The threshold
  // of 1e-7 corresponds to a turn of roughly 0.05 degrees, just above float rounding.
  auto turned = [&view](const glm::quat& from) { return 1.0f - std::abs(glm::dot(view.rotation(), from)) > 1e-7f; };
  // Sends the window's focus change as an input event and runs a frame so that the capture can
  // react to it.
  auto focus = [this](bool on) {
    InputEvent e;
    e.kind = on ? InputEventKind::FocusGained : InputEventKind::FocusLost;
    input->Inject(e);
    world.Frame(kStep);
  };
  ASSERT_TRUE(device.cursorLocked()) << "in play";

  input->PressKey(Key::LeftAlt);
  world.Frame(kStep);
  EXPECT_FALSE(device.cursorLocked()) << "Alt frees the cursor";
  glm::quat still = view.rotation();
  for (int i = 1; i <= 10; ++i) {
    input->MoveMouse({640.0f + 40.0f * i, 360.0f});
    world.Frame(kStep);
  }
  EXPECT_FALSE(turned(still)) << "a free cursor moving to a button turns nothing";
  // Alt held: the cursor clicks the HUD's Pause.
  const UiFinder::Target pause = UiFinder::FindButton(world, "Pause");
  ASSERT_NE(pause.button, nullptr) << pause.problem;
  // Alt is still held from above, so the cursor is free to reach the button; a captured mouse
  // would turn the view instead.
  input->MoveMouse(pause.point);
  input->PressMouse(MouseButton::Left, pause.point);
  world.Frame(kStep);
  input->ReleaseMouse(MouseButton::Left, pause.point);
  // Alt goes up in the same frame as the mouse button, so from here on only the panel can be what
  // keeps the cursor free.
  input->ReleaseKey(Key::LeftAlt);
  world.Frame(kStep);
  ASSERT_TRUE(Shown(hud->pausePanel));
  EXPECT_FALSE(device.cursorLocked()) << "the pause panel keeps the cursor";
  Tap(Key::Escape);
  EXPECT_FALSE(Shown(hud->pausePanel));
  EXPECT_TRUE(device.cursorLocked()) << "taken again once play resumes";

  // Taken back without a jump: the capture's own warp of the cursor is not a turn.
  input->PressKey(Key::LeftAlt);
  world.Frame(kStep);
  input->ReleaseKey(Key::LeftAlt);
  // The cursor is far from its last place when the capture returns. Neither that jump nor the two
  // small moves after it may turn the view, or the player's aim would leap.
  input->MoveMouse({1900.0f, 40.0f});
  still = view.rotation();
  world.Frame(kStep);
  for (float x : {1910.0f, 1920.0f}) {
    input->MoveMouse({x, 40.0f});
    world.Frame(kStep);
  }
  EXPECT_TRUE(device.cursorLocked());
  EXPECT_FALSE(turned(still)) << "the view jumped when the mouse was taken back";
  // The first move after those has to count again, so dropping movement must not last.
  input->MoveMouse({1950.0f, 40.0f});
  world.Frame(kStep);
  EXPECT_TRUE(turned(still)) << "and then the mouse turns it again";

  focus(false);
  EXPECT_FALSE(device.cursorLocked()) << "another window has the mouse";
  focus(true);
  EXPECT_TRUE(device.cursorLocked());
  // Blocking the game's input is the state an ad card puts it in, so no ad is needed here.
  input->SetGameInputBlocked(true);  // an ad card covers the game
  world.Frame(kStep);
  EXPECT_FALSE(device.cursorLocked()) << "the ad card needs a pointer";
  input->SetGameInputBlocked(false);
  world.Frame(kStep);
  EXPECT_TRUE(device.cursorLocked());
}

// Needs no level, HUD or player: the controller alone has to lock its button in its first frame
// when it begins with no kits.
TEST(MedicationControllerAlone, AMissionWithNoKitsStartsLocked) {
  World world;
  world.AddSystem(std::make_unique<UiSystem>());
  GameObject* object = world.Create("MedicalKit");
  UiButton* button = object->AddComponent<UiButton>();
  // Set before the first frame, because that is when the controller starts and looks at its count.
  object->AddComponent<MedicationController>()->currentMedics = 0;
  world.Frame(1.0f / 60.0f);
  EXPECT_FALSE(button->interactable);
}

// The results screen, played from the level's end.
struct ResultCase {
  const char* name;
  int32_t levelEndReward;    // R
  int32_t headKills;         // each worth the manager's head reward
  const char* shownReward;   // where the count-up stops
  int32_t startCoins;        // the wallet before the win
  int32_t startDiamonds;
  int64_t coinsPaid;         // what the wallet gains (less than R + H at the top of the range)
  int64_t diamondsPaid;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in place of its
// raw bytes.
void PrintTo(const ResultCase& c, std::ostream* out) { *out << c.name; }

// A name of its own for the fixture, so that the win cases run only with the tests meant for them.
class ResultsScreen : public MissionHudTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(ResultsScreen, CountsUpPaysAndUnlocksTheNextLevel) {
  const ResultCase& c = GetParam();
  Start();
  LevelDataFile* level = progress->selection().selectedLevel;
  // Changed on the selected level's record before the level ends, as the payment is worked out
  // from it at that moment.
  level->levelEndReward = c.levelEndReward;
  GameManagerController::instance()->totalHeadShots = c.headKills;
  const int32_t h = GameManagerController::instance()->GetHeadShotsReward();
  // Written straight to the store after the mission has started, so the wallet has to take its
  // balance from there when it pays.
  store->SetInt("Coins", c.startCoins);
  store->SetInt("Diamonds", c.startDiamonds);
  const int64_t coins = c.startCoins + c.coinsPaid;
  const int64_t diamonds = c.startDiamonds + c.diamondsPaid;

  // Raises the event that ends a level, so no wave has to be fought.
  EnemyWaveController::instance->onLevelEnd.Raise();
  EXPECT_TRUE(Shown(hud->winMessage));
  Run(3.9f);
  EXPECT_FALSE(Shown(hud->winGamePanel)) << "the win message stands alone for 4 s";
  Run(0.2f);
  ASSERT_TRUE(Shown(hud->winGamePanel));
  WinGameStats* results = Results();
  // The whole payment in the frame the results open (one commit), before any count-up.
  EXPECT_EQ(progress->wallet().GetDiamonds(), diamonds) << "paid at once";
  EXPECT_EQ(progress->wallet().GetCoins(), coins) << "paid at once, not at the end of the count-up";
  EXPECT_TRUE(level->HasAlreadyPlayed());
  EXPECT_TRUE(level->nextLevel->IsUnlocked());
  EXPECT_FALSE(Shown(results->buttonsPanel));

  // The buttons appear only after the count-up, whose length depends on the reward; ten seconds is
  // the upper limit.
  RunUntil([&] { return results->buttonsShown(); }, 10.0f);
  EXPECT_TRUE(Shown(results->buttonsPanel));
  EXPECT_EQ(results->missionRewardTxt->text, c.shownReward);
  EXPECT_EQ(results->specialRewardTxt->text, std::to_string(level->goldReward));
  // The total is the exact sum and is not rounded to the count-up's step: with a reward of 502 the
  // mission line stops at 505 and the total reads 502.
  EXPECT_EQ(results->totalCashRewardTxt->text, std::to_string(c.levelEndReward + h));
  EXPECT_EQ(results->totalGoldTxt->text, std::to_string(level->goldReward));
  EXPECT_EQ(progress->wallet().GetCoins(), coins) << "the count-up only shows it";
  // Reports what was earned, not what fitted: in the case near the top it is 500 although the
  // wallet gained only 247.
  EXPECT_EQ(results->paidCoins(), c.levelEndReward + h);
  EXPECT_EQ(results->paidDiamonds(), WinGameStats::kWinDiamonds);
}

// Three head kills at 30 add 90 coins to the first case. In the last, 2147483400 + 247 and
// 2147483500 + 147 both give 2147483647, the largest 32-bit value, where the balance has to stop.
INSTANTIATE_TEST_SUITE_P(Wins, ResultsScreen,
                         testing::Values(ResultCase{"DefaultRewardThreeHeadKills", 500, 3, "500", 0, 0, 500 + 3 * 30, 500},
                                         ResultCase{"ARewardOffTheStepShowsTheNextStep", 502, 0, "505", 10, 20, 502, 500},
                                         ResultCase{"BalancesNearTheTopStopThere", 500, 0, "500", 2147483400, 2147483500, 247, 147}),
                         [](const auto& info) { return std::string(info.param.name); });

// The count rises from 0 in whole steps and ends on the first value not below the target: 502 in
// steps of 5 ends at 505, 3 at 5, and 0 takes no step.
TEST(WinGameStatsCount, StopsAtTheFirstStepThatReachesTheTarget) {
  EXPECT_EQ(WinGameStats::CountUpEnd(500, 5), 500);
  EXPECT_EQ(WinGameStats::CountUpEnd(502, 5), 505);
  EXPECT_EQ(WinGameStats::CountUpEnd(20, 5), 20);
  EXPECT_EQ(WinGameStats::CountUpEnd(3, 5), 5);
  EXPECT_EQ(WinGameStats::CountUpEnd(0, 5), 0);
}

TEST(WinGameStatsScreens, EachEnvironmentOpensItsLevelSelection) {
  // The rainy variants share the screen of their dry place, while PortNight has one of its own. A
  // new environment needs a row here to be covered.
  const std::pair<EnvironmenName, MenueScreenType> table[] = {
      {EnvironmenName::Snow, MenueScreenType::LevelSelectionScreenSnow},
      {EnvironmenName::Desert, MenueScreenType::LevelSelectionScreenDesert},
      {EnvironmenName::DesertRainy, MenueScreenType::LevelSelectionScreenDesert},
      {EnvironmenName::Industry, MenueScreenType::LevelSelectionScreenIndustry},
      {EnvironmenName::IndustryRainy, MenueScreenType::LevelSelectionScreenIndustry},
      {EnvironmenName::OldArea, MenueScreenType::LevelSelectionScreenOldArea},
      {EnvironmenName::ParkingLot, MenueScreenType::LevelSelectionScreenParkingLot},
      {EnvironmenName::City, MenueScreenType::LevelSelectionScreenCity},
      {EnvironmenName::Island, MenueScreenType::LevelSelectionScreenIsland},
      {EnvironmenName::Village, MenueScreenType::LevelSelectionScreenVillage},
      {EnvironmenName::Town, MenueScreenType::LevelSelectionScreenTown},
      {EnvironmenName::Port, MenueScreenType::LevelSelectionScreenPort},
      {EnvironmenName::PortNight, MenueScreenType::LevelSelectionScreenPortNight},
  };
  for (const auto& [environment, screen] : table)
    EXPECT_EQ(WinGameStats::LevelSelectionScreen(environment), screen) << NameOf(environment);
}

TEST_F(MissionHudTest, NextMissionGoesToTheMenuAtTheEnvironmentsLevelSelection) {
  // A rainy level on purpose: its environment is not the name of a screen, so the mapping has to
  // be applied on the way to the menu.
  Start("desertrainy-2");
  // The flag is static, so it is cleared first; otherwise a value left from elsewhere would let
  // the check below pass.
  GameUtils::openSpecialScreenRequest = false;
  // Opens the results directly, without the four seconds of the win message.
  hud->DelayedWin();
  RunUntil([&] { return Results()->buttonsShown(); }, 10.0f);
  Results()->NextMission();
  Run(0.1f);
  EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenue"});
  EXPECT_TRUE(GameUtils::openSpecialScreenRequest);
  EXPECT_EQ(GameUtils::specialScreeToOpen, MenueScreenType::LevelSelectionScreenDesert);
  // Cleared again, or the next menu opened in this process would jump to the desert levels.
  GameUtils::openSpecialScreenRequest = false;
}

TEST_F(MissionHudTest, TheDoubleRewardPaysNothingWithoutAWatchedVideo) {
  Start();
  hud->DelayedWin();
  RunUntil([&] { return Results()->buttonsShown(); }, 10.0f);
  // Read after the win has been paid, so any later change could come only from the double reward.
  const int32_t diamonds = progress->wallet().GetDiamonds();
  Results()->DoubleReward();
  // Asked twice, because a second request must not pay either while no video has been watched.
  Results()->DoubleReward();
  Run(1.0f);
  EXPECT_EQ(progress->wallet().GetDiamonds(), diamonds) << "no video, no reward";
}

TEST_F(MissionHudTest, TheRateUsPromptShowsUntilTheLinkWasFollowed) {
  world.AddSystem(std::make_unique<Device>());
  Start();
  WinGameStats* results = Results();
  // The prompt depends on a connection, so without one there is nothing to check and the test is
  // skipped, not failed.
  if (!results->CheckInternet()) GTEST_SKIP() << "this machine has no network";
  hud->DelayedWin();
  RunUntil([&] { return results->buttonsShown(); }, 10.0f);
  EXPECT_TRUE(results->rateUsPanel->activeSelf()) << "asked beside the buttons";
  results->OpenLink("not a link");  // refused by the device, still counted as rated
  EXPECT_EQ(store->GetInt(SavedKeys::AlreadyRated), 1);
  // Hidden by hand first: if the saved answer were ignored, the next call would show the panel
  // again.
  results->rateUsPanel->SetActive(false);
  results->LookForRateUsPanel();
  EXPECT_FALSE(results->rateUsPanel->activeSelf());
}

}  // namespace
