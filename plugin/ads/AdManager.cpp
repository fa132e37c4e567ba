/*
 * Keeps one delegate per placement and advert kind, each with a Status that callers poll, and
 * passes loads and shows on to the Adverts service. AdManager::Init records the main thread,
 * registers the reports and requests the default placements. Reports coming back are moved to the
 * main thread, where they set the Status of the delegate for that placement; the rewarded ones
 * then raise an event as well.
 */
#include "plugin/ads/AdManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/services/Adverts.h"

#include <atomic>
#include <functional>
#include <thread>

namespace OvraPlugin::Modules::Ads {
namespace {
using engine::AdvertKind;
using engine::Adverts;

// An empty name and the default placement's own name therefore lead to the same delegate.
std::string NameOrDefault(std::string_view name) { return name.empty() ? Adverts::DefaultPlacement() : std::string(name); }

// Finds or creates the placement's delegate, so the result is not null. The map owns it, and
// adding other placements does not move it.
template <typename D, typename Map> D* DelegateOf(Map& map, std::string_view placementName) {
    std::string name = NameOrDefault(placementName);
    auto& slot = map[name];
    if (!slot) {
        slot = std::make_unique<D>();
        slot->placement = name;
        slot->adPlacement = name;
    }
    return slot.get();
}

// Status changes and the events belong to the main thread, where callers poll them. Init names the main
// thread; reports may arrive from service threads, hence the atomic.
std::atomic<std::thread::id>& MainThread() {
    // Until Init stores the real one, this holds the id of whichever thread asked first.
    static std::atomic<std::thread::id> id{std::this_thread::get_id()};
    return id;
}
void OnMainThread(std::function<void()> report) {
    // On the main thread the report runs at once, before this returns; from another thread it is
    // queued and runs later.
    if (std::this_thread::get_id() == MainThread().load()) report();
    else engine::Engine::PostToMainThread(std::move(report));
}
} // namespace

std::map<std::string, std::unique_ptr<RewardedAdDelegate>>& RewardedAdDelegate::delegates() {
    static std::map<std::string, std::unique_ptr<RewardedAdDelegate>> map;
    return map;
}

RewardedAdDelegate* RewardedAdDelegate::GetDelegate(std::string_view placementName) {
    return DelegateOf<RewardedAdDelegate>(delegates(), placementName);
}

RewardedAdDelegate* RewardedAdDelegate::LoadRewardedAd(std::string_view placementName) {
    RewardedAdDelegate* d = GetDelegate(placementName);
    // Load does nothing while the status is Loading or Showing, so resetting it first makes this
    // call always send a request.
    d->Status = State::Free;
    d->Load();
    return d;
}

void RewardedAdDelegate::RewardedAdCompletedHandler(const std::string&, const std::string& placement) {
    GetDelegate(placement)->Status = State::Rewarded;
}

void RewardedAdDelegate::RewardedAdSkippedHandler(const std::string&, const std::string& placement) {
    GetDelegate(placement)->Status = State::Skipped;
}

void RewardedAdDelegate::Load() {
    // Other statuses may load again, so a delegate that ended as Rewarded or Skipped can be
    // reused.
    if (Status == State::Loading || Status == State::Showing) return;
    Adverts::Load(AdvertKind::Rewarded, adPlacement);
    Status = State::Loading;
}

// Asks the service rather than Status, which stays at Loading after the advert has arrived.
bool RewardedAdDelegate::IsLoaded() const { return Adverts::IsReady(AdvertKind::Rewarded, adPlacement); }

bool RewardedAdDelegate::Show() {
    if (!IsLoaded()) return false;
    Adverts::Show(AdvertKind::Rewarded, adPlacement);
    Status = State::Showing;
    return true;
}

// Destroys the delegates, so a pointer obtained earlier must not be used after this.
void RewardedAdDelegate::ForgetAll() { delegates().clear(); }

std::map<std::string, std::unique_ptr<InterstitialAdDelegate>>& InterstitialAdDelegate::delegates() {
    static std::map<std::string, std::unique_ptr<InterstitialAdDelegate>> map;
    return map;
}

InterstitialAdDelegate* InterstitialAdDelegate::GetDelegate(std::string_view placementName) {
    return DelegateOf<InterstitialAdDelegate>(delegates(), placementName);
}

InterstitialAdDelegate* InterstitialAdDelegate::LoadInterstitial(std::string_view placementName) {
    InterstitialAdDelegate* d = GetDelegate(placementName);
    d->Status = State::Free;
    d->Load();
    return d;
}

void InterstitialAdDelegate::InterstitialAdCompletedHandler(const std::string&, const std::string& placement) {
    GetDelegate(placement)->Status = State::Finished;
}

void InterstitialAdDelegate::Load() {
    // An interstitial loads from Free or from Finished; a request during Loading or Showing is
    // dropped.
    if (Status != State::Free && Status != State::Finished) return;
    Adverts::Load(AdvertKind::Interstitial, adPlacement);
    Status = State::Loading;
}

bool InterstitialAdDelegate::IsLoaded() const { return Adverts::IsReady(AdvertKind::Interstitial, adPlacement); }

void InterstitialAdDelegate::Show() {
    // Set before the call, so that a completion reported from inside Show is not overwritten by
    // Showing. Readiness is not checked here; both ShowInterstitialAd methods do that first.
    Status = State::Showing;
    Adverts::Show(AdvertKind::Interstitial, adPlacement);
}

void InterstitialAdDelegate::ForgetAll() { delegates().clear(); }

engine::Routine AdManager::Init() {
    // Must come before the reports are registered, since each report compares its thread with this
    // id.
    MainThread().store(std::this_thread::get_id());
    Adverts::SetRewardedCompletedReport(&AdManager::RewardAdCompleted);
    Adverts::SetRewardedSkippedReport(&AdManager::RewardAdSkipped);
    // Interstitials change only the delegate's Status; no event is raised for them.
    Adverts::SetInterstitialCompletedReport([](const std::string& network, const std::string& placement) {
        OnMainThread([network, placement] { InterstitialAdDelegate::InterstitialAdCompletedHandler(network, placement); });
    });
    engine::Log::Info("Callback registered");
    InitializeAds();
    // Ready means that the reports are registered and the first loads requested, not that an
    // advert can be shown yet.
    SetReady(true);
    co_return;
}

void AdManager::InitializeAds() {
    _rewardedAdDelegate = LoadRewardedAd();
    _interstitialAdDelegate = LoadInterstitialAd();
}

std::vector<std::string> AdManager::GetAdPlacements() const { return Adverts::Placements(); }

bool AdManager::IsRewardAdLoaded(std::string_view placementName) const {
    if (placementName.empty() && _rewardedAdDelegate) return _rewardedAdDelegate->IsLoaded();
    // Asking about a new placement creates its delegate but does not start a load, so a load must
    // be requested separately.
    return RewardedAdDelegate::GetDelegate(placementName)->IsLoaded();
}

RewardedAdDelegate* AdManager::LoadRewardedAd(std::string_view placementName) {
    return RewardedAdDelegate::LoadRewardedAd(placementName);
}

InterstitialAdDelegate* AdManager::LoadInterstitialAd(std::string_view placementName) {
    return InterstitialAdDelegate::LoadInterstitial(placementName);
}

bool AdManager::ShowRewardAd(RewardedAdDelegate*& delegate) {
    // The caller gets the delegate even when the result is false, and can use it to load or poll.
    delegate = _rewardedAdDelegate ? _rewardedAdDelegate : RewardedAdDelegate::GetDelegate();
    return ShowLoaded(delegate);
}

bool AdManager::ShowRewardAd(std::string_view placement, RewardedAdDelegate*& delegate) {
    delegate = RewardedAdDelegate::GetDelegate(placement);
    return ShowLoaded(delegate);
}

bool AdManager::ShowLoaded(RewardedAdDelegate* delegate) {
    if (!delegate->IsLoaded()) return false;
    // Listeners hear of the show before the advert starts, and not at all when none is ready. Show
    // checks readiness again, so the result can still be false after the event.
    RewardedAdShowEvent.Invoke();
    return delegate->Show();
}

bool AdManager::ShowInterstitialAd(InterstitialAdDelegate*& delegate) {
    delegate = _interstitialAdDelegate ? _interstitialAdDelegate : InterstitialAdDelegate::GetDelegate();
    if (!delegate->IsLoaded()) return false;
    delegate->Show();
    return true;
}

bool AdManager::ShowInterstitialAd(std::string_view placement, InterstitialAdDelegate*& delegate) {
    delegate = InterstitialAdDelegate::GetDelegate(placement);
    if (!delegate->IsLoaded()) return false;
    delegate->Show();
    return true;
}

void AdManager::RewardAdCompleted(const std::string& network, const std::string& placement) {
    // The strings are captured by value because a queued report may run after the service's own
    // arguments are gone. Status changes before the event, so a listener that polls the delegate
    // already finds Rewarded.
    OnMainThread([network, placement] {
        RewardedAdDelegate::RewardedAdCompletedHandler(network, placement);
        RewardedAdCompletedEvent.Invoke();
    });
}

void AdManager::RewardAdSkipped(const std::string& network, const std::string& placement) {
    OnMainThread([network, placement] {
        RewardedAdDelegate::RewardedAdSkippedHandler(network, placement);
        RewardedAdSkippedEvent.Invoke();
    });
}

// Drops the listeners only; delegates, their statuses and the reports registered with the service
// stay as they are.
void AdManager::ClearEvents() {
    RewardedAdCompletedEvent.RemoveAllListeners();
    RewardedAdSkippedEvent.RemoveAllListeners();
    RewardedAdShowEvent.RemoveAllListeners();
}

} // namespace OvraPlugin::Modules::Ads
