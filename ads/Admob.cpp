#include "ads/Admob.h"

#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

Admob* Admob::Instance = nullptr;
bool Admob::AdmobInterstitialComp = false;
bool Admob::AdmobRewardedComp = false;
std::shared_ptr<BannerAd> Admob::admobBannerView;
std::shared_ptr<BannerAd> Admob::admobBannerViewRectangle;

bool Admob::MemoryGateOpen(const Device& device) { return device.systemMemorySize() > kMemoryGateMb; }

Admob* Admob::CreateService(World& world, std::shared_ptr<AdNetwork> adNetwork, AdServiceOptions serviceOptions) {
  LifecycleBatch batch(world);
  GameObject* object = world.Create("Admob");
  object->tag = "Admob";
  auto* service = object->AddComponent<Admob>();
  service->network = std::move(adNetwork);
  service->options = serviceOptions;
  return service;
}

void Admob::OnCreated() {
  Instance = this;
  const std::vector<GameObject*> tagged = world().FindAllWithTag("Admob");
  if (tagged.size() == 1) world().KeepAcrossLoads(tagged.front());
  if (tagged.size() >= 2) {
    world().Destroy(tagged[0]);
    world().KeepAcrossLoads(tagged[1]);
  }
}

void Admob::OnStarted() {}
void Admob::OnFrame() {}
void Admob::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void Admob::ShowBannerAdRectangle(BannerTypes) {}
void Admob::ShowBannerAd(BannerTypes) {}
void Admob::ShowInterstitialAd() {}
void Admob::ShowInterstitialAd(std::function<void()> onClosed) {
  if (onClosed) onClosed();
}
void Admob::ShowRewardedAd() {}
void Admob::ShowRewardedAd(std::function<void()>) {}
bool Admob::IsRewardedReady() const { return false; }
void Admob::HideAdmobBannerAd() {}
void Admob::HideAdmobBannerAdRectangle() {}
void Admob::DestroyAdmobBannerAd() {}
void Admob::DestroyAdmobBannerAdRectangle() {}
void Admob::LoadAppOpenAd() {}
bool Admob::adsRemoved() const { return false; }
void Admob::DebugLog(std::string_view text) const {
  if (isTestModeOn) Log::Info(text);
}
void Admob::DebugLogError(std::string_view text) const {
  if (isTestModeOn) Log::Error(text);
}
