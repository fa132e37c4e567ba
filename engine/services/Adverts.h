#pragma once
// Stand-in for the mobile adverts service: rewarded and interstitial adverts at placements by name.
// A load makes the placement's advert ready when Device::Settings().adverts.ready is set; a show
// uses it up, and the completed (or, for a rewarded advert not watched to the end, skipped) report
// arrives on the main thread about half a second later. Every call is recorded. Main thread only.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class AdvertKind { Rewarded, Interstitial };

class Adverts {
public:
    // Handlers get the advert network's name and the placement's name.
    using Report = std::function<void(const std::string& network, const std::string& placement)>;

    // The name of the service's default placement.
    static std::string DefaultPlacement();
    // Every placement the service knows: the default and each name asked about, in first-use order.
    static std::vector<std::string> Placements();

    static void Load(AdvertKind kind, const std::string& placement);
    static bool IsReady(AdvertKind kind, const std::string& placement);
    // Shows the placement's ready advert; false (and no report) when none is ready.
    static bool Show(AdvertKind kind, const std::string& placement);

    static void SetRewardedCompletedReport(Report report);
    static void SetRewardedSkippedReport(Report report);
    static void SetInterstitialCompletedReport(Report report);

    // Whether adverts may be based on the user's data; without consent only non-personalised ones are served.
    static void SetUserConsent(bool personalised);
    static bool PersonalisedAdverts();

    // Back to its start: nothing loaded, no handlers (Device::Reset calls it).
    static void Reset();
};

} // namespace engine
