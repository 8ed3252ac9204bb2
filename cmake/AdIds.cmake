# The production ad-unit ids are configuration: a phone build sets its own account's.
set(SCOPELINE_AD_APP_ID "scopeline-house~app" CACHE STRING "Production ad app id")
set(SCOPELINE_AD_APP_OPEN_ID "" CACHE STRING "Production app-open ad-unit id (none by default)")
set(SCOPELINE_AD_BANNER_ID "scopeline-house/banner" CACHE STRING "Production banner ad-unit id")
set(SCOPELINE_AD_INTERSTITIAL_ID "scopeline-house/interstitial" CACHE STRING "Production interstitial ad-unit id")
set(SCOPELINE_AD_REWARDED_ID "scopeline-house/rewarded" CACHE STRING "Production rewarded ad-unit id")
target_compile_definitions(scopeline_ads PUBLIC
  SCOPELINE_AD_APP_ID="${SCOPELINE_AD_APP_ID}" SCOPELINE_AD_APP_OPEN_ID="${SCOPELINE_AD_APP_OPEN_ID}"
  SCOPELINE_AD_BANNER_ID="${SCOPELINE_AD_BANNER_ID}" SCOPELINE_AD_INTERSTITIAL_ID="${SCOPELINE_AD_INTERSTITIAL_ID}"
  SCOPELINE_AD_REWARDED_ID="${SCOPELINE_AD_REWARDED_ID}")
