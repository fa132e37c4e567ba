/*
 * Stands in for an advert network without showing anything: Device settings decide whether an
 * advert is ready and how it ends, and Device::Record logs the requests and reports. Load marks a
 * kind and placement pair as ready, Show uses that mark up, and a handler hears the outcome later
 * through the main-thread queue. All calls share one State, which Reset replaces.
 */
#include "engine/services/Adverts.h"

#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/services/Device.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace engine {
namespace {
constexpr double kReportDelaySeconds = 0.5;
const char* kNetwork = "desktop";

struct State {
    std::vector<std::string> placements{"Default"};
    // A pair with no entry counts as not ready, the same as one holding false.
    std::map<std::pair<AdvertKind, std::string>, bool> ready;
    Adverts::Report rewardedCompleted, rewardedSkipped, interstitialCompleted;
    int generation = 0; // reports of shows before a reset are dropped
    bool personalised = true;
};
State& S() {
    static State state;
    return state;
}

const char* KindName(AdvertKind kind) { return kind == AdvertKind::Rewarded ? "rewarded" : "interstitial"; }

// Adds an unseen placement at the end, so the list keeps first-use order without duplicates.
void Know(const std::string& placement) {
    auto& names = S().placements;
    if (std::find(names.begin(), names.end(), placement) == names.end()) names.push_back(placement);
}

Json Args(AdvertKind kind, const std::string& placement) { return Json{{"kind", KindName(kind)}, {"placement", placement}}; }

// Waits on the main-thread queue, a frame at a time, until the report is due.
void ReportLater(double due, int generation, std::function<void()> report) {
    Engine::PostToMainThread([due, generation, report = std::move(report)]() mutable {
        // Checked again on every pass, so a reset during the wait also ends the requeuing.
        if (generation != S().generation) return;
        // A show at 10.0 s is due at 10.5: a pass at 10.49 queues itself again, one at 10.51
        // reports.
        if (Time::RealtimeSinceStartup() < due) {
            ReportLater(due, generation, std::move(report));
            return;
        }
        report();
    });
}
} // namespace

std::string Adverts::DefaultPlacement() { return "Default"; }

std::vector<std::string> Adverts::Placements() { return S().placements; }

void Adverts::Load(AdvertKind kind, const std::string& placement) {
    Know(placement);
    bool ready = Device::Settings().adverts.ready;
    // Only ever sets the mark; a load that finds nothing ready leaves an earlier mark in place.
    if (ready) S().ready[{kind, placement}] = true;
    Device::Record("adverts", "load", Args(kind, placement), ready);
}

bool Adverts::IsReady(AdvertKind kind, const std::string& placement) {
    Know(placement);
    auto it = S().ready.find({kind, placement});
    bool answer = it != S().ready.end() && it->second;
    Device::Record("adverts", "ready", Args(kind, placement), answer);
    return answer;
}

bool Adverts::Show(AdvertKind kind, const std::string& placement) {
    Know(placement);
    auto it = S().ready.find({kind, placement});
    if (it == S().ready.end() || !it->second) {
        Device::Record("adverts", "show", Args(kind, placement), nullptr);
        return false;
    }
    // One load pays for one show: a second Show returns false until Load marks the pair again.
    it->second = false;
    // The outcome is fixed here, so later changes to the settings don't alter a pending report.
    // Interstitials cannot be skipped.
    std::string outcome = kind == AdvertKind::Interstitial ? "completed"
                          : Device::Settings().adverts.watched ? "completed"
                                                               : "skipped";
    Device::Record("adverts", "show", Args(kind, placement), outcome);
    ReportLater(Time::RealtimeSinceStartup() + kReportDelaySeconds, S().generation, [kind, placement, outcome] {
        Device::Record("adverts", "report", Args(kind, placement), outcome);
        // A copy: the handler may replace the handlers.
        Report report = kind == AdvertKind::Interstitial ? S().interstitialCompleted
                               : outcome == "completed"         ? S().rewardedCompleted
                                                                : S().rewardedSkipped;
        // The handler is picked when the report is due, so one set after Show is still called; an
        // empty one is passed over.
        if (report) report(kNetwork, placement);
    });
    return true;
}

void Adverts::SetRewardedCompletedReport(Report report) { S().rewardedCompleted = std::move(report); }
void Adverts::SetRewardedSkippedReport(Report report) { S().rewardedSkipped = std::move(report); }
void Adverts::SetInterstitialCompletedReport(Report report) { S().interstitialCompleted = std::move(report); }

void Adverts::SetUserConsent(bool personalised) {
    S().personalised = personalised;
    Device::Record("adverts", "userConsent", Json{{"personalised", personalised}}, nullptr);
}

bool Adverts::PersonalisedAdverts() { return S().personalised; }

void Adverts::Reset() {
    // The counter must outlive the wipe: State{} restarts it at 0, which would let a report
    // pending from generation 0 through.
    int generation = S().generation + 1;
    S() = State{};
    S().generation = generation;
}

} // namespace engine
