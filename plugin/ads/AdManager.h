#pragma once
// Adverts: a thin state layer over the adverts service. Each placement name has one rewarded and one
// interstitial delegate that callers hold and poll; the service's reports move their status on, always
// on the main thread. An empty placement name means the service's default placement.
//   RewardedAdDelegate* ad = nullptr;
//   if (adManager->ShowRewardAd(ad)) { /* wait while ad->Status == Showing; reward when Rewarded */ }
#include "plugin/manager/Module.h"

#include "engine/ui/UiEvents.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OvraPlugin::Modules::Ads {

class RewardedAdDelegate {
public:
    enum class State { Free = 0, Loading = 1, Showing = 2, Skipped = 3, Rewarded = 4 };

    // The delegate of the placement (empty: the default), made on first use.
    static RewardedAdDelegate* GetDelegate(std::string_view placementName = {});
    // The placement's delegate set to Free and loading at once.
    static RewardedAdDelegate* LoadRewardedAd(std::string_view placementName = {});
    static void RewardedAdCompletedHandler(const std::string& network, const std::string& placement);
    static void RewardedAdSkippedHandler(const std::string& network, const std::string& placement);

    // Asks the service for an advert when Free, Skipped or Rewarded (then Loading); else nothing.
    void Load();
    bool IsLoaded() const;
    // Shows the ready advert (Showing); false and unchanged when none is ready.
    bool Show();
    void Reset() { Status = State::Free; }

    std::string placement;
    std::string adPlacement; // the service's placement
    State Status = State::Free;

    // Forgets every placement's delegate (tests; the game keeps them for the run).
    static void ForgetAll();

private:
    static std::map<std::string, std::unique_ptr<RewardedAdDelegate>>& delegates();
};

class InterstitialAdDelegate {
public:
    enum class State { Free = 0, Loading = 1, Showing = 2, Finished = 3 };

    static InterstitialAdDelegate* GetDelegate(std::string_view placementName = {});
    static InterstitialAdDelegate* LoadInterstitial(std::string_view placementName = {});
    static void InterstitialAdCompletedHandler(const std::string& network, const std::string& placement);

    // Asks the service for an advert when Free or Finished (then Loading); else nothing.
    void Load();
    bool IsLoaded() const;
    // Showing, and the service shows its advert; callers test IsLoaded first.
    void Show();
    void Reset() { Status = State::Free; }

    std::string placement;
    std::string adPlacement;
    State Status = State::Free;

    static void ForgetAll();

private:
    static std::map<std::string, std::unique_ptr<InterstitialAdDelegate>>& delegates();
};

class AdManager : public Core::Module {
public:
    using AdEvent = engine::UiEvent<>;
    // Raised after a rewarded advert's status turned Rewarded or Skipped, and just before one is shown.
    static inline AdEvent RewardedAdCompletedEvent;
    static inline AdEvent RewardedAdSkippedEvent;
    static inline AdEvent RewardedAdShowEvent;

    // Registers the reports, loads one rewarded and one interstitial advert at the default placement.
    engine::Routine Init() override;
    void InitializeAds();

    // Every placement the service knows.
    std::vector<std::string> GetAdPlacements() const;

    bool IsRewardAdLoaded(std::string_view placementName = {}) const;
    RewardedAdDelegate* LoadRewardedAd(std::string_view placementName = {});
    InterstitialAdDelegate* LoadInterstitialAd(std::string_view placementName = {});

    // `delegate` is set to the placement's delegate either way; false when no advert is ready there.
    bool ShowRewardAd(RewardedAdDelegate*& delegate);
    bool ShowRewardAd(std::string_view placement, RewardedAdDelegate*& delegate);
    bool ShowInterstitialAd(InterstitialAdDelegate*& delegate);
    bool ShowInterstitialAd(std::string_view placement, InterstitialAdDelegate*& delegate);

    // The service's reports; one from another thread is handed to the main thread first.
    static void RewardAdCompleted(const std::string& network, const std::string& placement);
    static void RewardAdSkipped(const std::string& network, const std::string& placement);

    RewardedAdDelegate* _rewardedAdDelegate = nullptr;
    InterstitialAdDelegate* _interstitialAdDelegate = nullptr;

    // Drops every handler of the three events (tests).
    static void ClearEvents();

private:
    // Shows a ready advert, announcing it first; false when none is ready.
    static bool ShowLoaded(RewardedAdDelegate* delegate);
};

} // namespace OvraPlugin::Modules::Ads
