/*
 * Follows rewarded and interstitial adverts through their statuses, from loading to showing to the
 * outcome, and checks the events raised on the way. Each placement name has one delegate that
 * holds its status. Delegates and events are reached through static calls and are shared between
 * tests, so the fixture clears them. Requests go out through the manager or a delegate and are
 * counted from the device's record of calls. Outcomes come back as reports that name a placement;
 * one from the main thread is handled at once, one from another thread at the next frame.
 */
#include "plugin/ads/AdManager.h"

#include "PluginTestHost.h"
#include "support/HeadlessFixture.h"

#include "engine/services/Adverts.h"
#include "engine/services/Device.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using namespace OvraPlugin::Modules::Ads;
using Rewarded = RewardedAdDelegate::State;
using Interstitial = InterstitialAdDelegate::State;

class AdManagerTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Without this a status left by one test, say Showing on the default placement, would be
        // the starting point of the next.
        RewardedAdDelegate::ForgetAll();
        InterstitialAdDelegate::ForgetAll();
        AdManager::ClearEvents();
        host = Make("Host")->AddComponent<plugintest::Host>();
    }
    void TearDown() override {
        // Listeners hold the test's local variables by reference, so they must not outlive it.
        // They go before the base fixture takes its part down.
        AdManager::ClearEvents();
        HeadlessTest::TearDown();
    }
    // Init is a routine and needs a component to run it. Tests read IsReady and the default
    // delegates right after this with no frame stepped, so Init has to get that far at once.
    void Start() { host->StartRoutine(ads.Init()); }
    // Calls of the adverts stand-in, e.g. ("load", "rewarded", "Default").
    static int Calls(const std::string& call, const std::string& kind, const std::string& placement) {
        // Each match adds one. Service and call are compared first, so the arguments are read only
        // for the wanted kind of call. The record keeps growing, so the tables below compare the
        // count before and after an act.
        int n = 0;
        for (const auto& c : engine::Device::Calls())
            n += c.service == "adverts" && c.call == call && c.args["kind"] == kind && c.args["placement"] == placement;
        return n;
    }

    plugintest::Host* host = nullptr;
    AdManager ads;
};

TEST_F(AdManagerTest, RewardedStates) {
    // The two ways to load differ: LoadRewardedAd asks again from each status tried, while Load
    // leaves an advert that is loading or showing alone. From Showing, the first gives Loading and
    // one request, the second stays at Showing with none.
    enum class Act { LoadRewardedAd, Load, ShowReady, ShowNotReady, Completed, Skipped };
    struct Case {
        Rewarded from;
        Act act;
        Rewarded to;
        bool asksLoad;
    } cases[] = {
        {Rewarded::Free, Act::LoadRewardedAd, Rewarded::Loading, true},
        {Rewarded::Loading, Act::LoadRewardedAd, Rewarded::Loading, true},
        {Rewarded::Showing, Act::LoadRewardedAd, Rewarded::Loading, true},
        {Rewarded::Rewarded, Act::LoadRewardedAd, Rewarded::Loading, true},
        {Rewarded::Free, Act::Load, Rewarded::Loading, true},
        {Rewarded::Skipped, Act::Load, Rewarded::Loading, true},
        {Rewarded::Rewarded, Act::Load, Rewarded::Loading, true},
        {Rewarded::Loading, Act::Load, Rewarded::Loading, false},
        {Rewarded::Showing, Act::Load, Rewarded::Showing, false},
        {Rewarded::Free, Act::ShowReady, Rewarded::Showing, false},
        {Rewarded::Rewarded, Act::ShowReady, Rewarded::Showing, false},
        {Rewarded::Loading, Act::ShowNotReady, Rewarded::Loading, false},
        {Rewarded::Skipped, Act::ShowNotReady, Rewarded::Skipped, false},
        {Rewarded::Showing, Act::Completed, Rewarded::Rewarded, false},
        {Rewarded::Free, Act::Completed, Rewarded::Rewarded, false},
        {Rewarded::Showing, Act::Skipped, Rewarded::Skipped, false},
    };
    int i = 0;
    for (const auto& c : cases) {
        // A new name for each row, P0, P1 and so on, gives it a delegate and a call count that no
        // earlier row has touched.
        std::string name = "P" + std::to_string(i++);
        RewardedAdDelegate* d = RewardedAdDelegate::GetDelegate(name);
        // The advert is made ready at the service itself, not through the delegate, and before the
        // count is taken, so this request is not put down to the act under test.
        if (c.act == Act::ShowReady) engine::Adverts::Load(engine::AdvertKind::Rewarded, name);
        int loads = Calls("load", "rewarded", name);
        // Set by hand, so a row can start anywhere without the steps that lead there. It comes
        // after GetDelegate and before the act.
        d->Status = c.from;
        bool shown = false;
        switch (c.act) {
        case Act::LoadRewardedAd: EXPECT_EQ(RewardedAdDelegate::LoadRewardedAd(name), d); break;
        case Act::Load: d->Load(); break;
        case Act::ShowReady: shown = d->Show(); break;
        // Nothing was loaded for this name, so Show answers false and the status stays as it was.
        case Act::ShowNotReady: shown = d->Show(); break;
        // The report carries just the placement's name; the delegate is found by it. It takes
        // effect from Free as well, with no show before it.
        case Act::Completed: AdManager::RewardAdCompleted("desktop", name); break;
        case Act::Skipped: AdManager::RewardAdSkipped("desktop", name); break;
        }
        EXPECT_EQ(d->Status, c.to) << name;
        EXPECT_EQ(Calls("load", "rewarded", name) - loads, c.asksLoad ? 1 : 0) << name;
        EXPECT_EQ(shown, c.act == Act::ShowReady) << name;
    }
}

TEST_F(AdManagerTest, InterstitialStates) {
    enum class Act { LoadInterstitial, Load, Show, Completed };
    struct Case {
        Interstitial from;
        Act act;
        Interstitial to;
        bool asksLoad;
    } cases[] = {
        {Interstitial::Free, Act::LoadInterstitial, Interstitial::Loading, true},
        {Interstitial::Showing, Act::LoadInterstitial, Interstitial::Loading, true},
        {Interstitial::Free, Act::Load, Interstitial::Loading, true},
        {Interstitial::Finished, Act::Load, Interstitial::Loading, true},
        {Interstitial::Loading, Act::Load, Interstitial::Loading, false},
        {Interstitial::Showing, Act::Load, Interstitial::Showing, false},
        {Interstitial::Loading, Act::Show, Interstitial::Showing, false},
        {Interstitial::Showing, Act::Completed, Interstitial::Finished, false},
    };
    int i = 0;
    for (const auto& c : cases) {
        std::string name = "I" + std::to_string(i++);
        InterstitialAdDelegate* d = InterstitialAdDelegate::GetDelegate(name);
        int loads = Calls("load", "interstitial", name);
        d->Status = c.from;
        switch (c.act) {
        case Act::LoadInterstitial: EXPECT_EQ(InterstitialAdDelegate::LoadInterstitial(name), d); break;
        case Act::Load: d->Load(); break;
        // Nothing is loaded for the name beforehand, and the delegate still goes to Showing.
        // ShowInterstitialAd on the manager, by contrast, answers false when no advert is ready.
        case Act::Show: d->Show(); break;
        case Act::Completed: InterstitialAdDelegate::InterstitialAdCompletedHandler("desktop", name); break;
        }
        EXPECT_EQ(d->Status, c.to) << name;
        EXPECT_EQ(Calls("load", "interstitial", name) - loads, c.asksLoad ? 1 : 0) << name;
    }
}

TEST_F(AdManagerTest, ShowingWithNothingReadyAnswersFalseWithTheDelegateSetAndNoEvent) {
    // Has to come before Start, because Init already asks for the default adverts.
    engine::Device::Settings().adverts.ready = false;
    Start();
    EXPECT_TRUE(ads.IsReady());
    int shows = 0;
    AdManager::RewardedAdShowEvent.AddListener([&] { ++shows; });
    RewardedAdDelegate* d = nullptr;
    EXPECT_FALSE(ads.ShowRewardAd(d));
    // The out parameter is filled even when the answer is false, so the caller has the delegate at
    // hand. Its status is still the Loading that Init gave it.
    EXPECT_EQ(d, RewardedAdDelegate::GetDelegate());
    EXPECT_EQ(d->Status, Rewarded::Loading);
    RewardedAdDelegate* other = nullptr;
    // A name that Init did not load gets its delegate here, and GetDelegate then returns that same
    // object.
    EXPECT_FALSE(ads.ShowRewardAd("Character", other));
    EXPECT_EQ(other, RewardedAdDelegate::GetDelegate("Character"));
    InterstitialAdDelegate* between = nullptr;
    EXPECT_FALSE(ads.ShowInterstitialAd(between));
    EXPECT_EQ(between, InterstitialAdDelegate::GetDelegate());
    EXPECT_EQ(shows, 0);
}

TEST_F(AdManagerTest, AWatchedAdvertRaisesItsEventAfterTheStatusIsRewarded) {
    for (bool watched : {true, false}) {
        // The second pass runs Init again on the same manager, so the first pass's delegates and
        // statuses have to go first.
        RewardedAdDelegate::ForgetAll();
        engine::Device::Settings().adverts.watched = watched;
        Start();
        std::vector<std::string> seen;
        // The tokens are kept because the handlers refer to seen, which ends with this pass. A
        // handler left in place would write to a vector that no longer exists.
        int show = AdManager::RewardedAdShowEvent.AddListener([&] { seen.push_back("show"); });
        // The handler reads the status at the moment it is called, so the recorded text tells the
        // order: had the event come before the status changed, it would say "completed early".
        int done = AdManager::RewardedAdCompletedEvent.AddListener(
            [&] { seen.push_back(ads._rewardedAdDelegate->Status == Rewarded::Rewarded ? "completed after Rewarded" : "completed early"); });
        int skip = AdManager::RewardedAdSkippedEvent.AddListener(
            [&] { seen.push_back(ads._rewardedAdDelegate->Status == Rewarded::Skipped ? "skipped after Skipped" : "skipped early"); });
        RewardedAdDelegate* d = nullptr;
        ASSERT_TRUE(ads.ShowRewardAd(d));
        EXPECT_EQ(d->Status, Rewarded::Showing);
        // The outcome arrives while time is stepped, not from within ShowRewardAd, which is why
        // the status was still Showing just before.
        StepSeconds(0.7f);
        EXPECT_EQ(d->Status, watched ? Rewarded::Rewarded : Rewarded::Skipped);
        std::vector<std::string> expected{"show", watched ? "completed after Rewarded" : "skipped after Skipped"};
        EXPECT_EQ(seen, expected);
        // Removed by its token, a handler hears no more.
        AdManager::RewardedAdShowEvent.RemoveListener(show);
        AdManager::RewardedAdCompletedEvent.RemoveListener(done);
        AdManager::RewardedAdSkippedEvent.RemoveListener(skip);
        AdManager::RewardAdCompleted("desktop", "Default");
        EXPECT_EQ(seen.size(), 2u);
        // Nothing reloads it: the default advert shows once unless loaded again.
        EXPECT_FALSE(ads.ShowRewardAd(d));
        // Loading while Showing starts over at once.
        d->Status = Rewarded::Showing;
        EXPECT_EQ(ads.LoadRewardedAd(), d);
        EXPECT_EQ(d->Status, Rewarded::Loading);
        EXPECT_TRUE(ads.ShowRewardAd(d));
        // Plays the last advert out, so that its report does not reach the delegates of the next
        // pass.
        StepSeconds(0.7f);
    }
}

TEST_F(AdManagerTest, PlacementsByName) {
    Start();
    // Empty and absent names ask the default placement.
    EXPECT_EQ(ads.IsRewardAdLoaded(), ads.IsRewardAdLoaded(""));
    // Both calls are recorded under the default placement's own name, which makes 2. The count
    // also requires that Init asks no such question itself.
    EXPECT_EQ(Calls("ready", "rewarded", engine::Adverts::DefaultPlacement()), 2);
    // An empty name must lead to the manager's own delegate, not to a second one filed under the
    // empty name.
    EXPECT_EQ(ads.LoadRewardedAd(""), ads._rewardedAdDelegate);
    EXPECT_EQ(ads.LoadInterstitialAd(), ads._interstitialAdDelegate);

    // Two placements keep their own statuses.
    RewardedAdDelegate* character = ads.LoadRewardedAd("Character");
    EXPECT_NE(character, ads._rewardedAdDelegate);
    ASSERT_TRUE(ads.ShowRewardAd("Character", character));
    EXPECT_EQ(character->Status, Rewarded::Showing);
    EXPECT_EQ(ads._rewardedAdDelegate->Status, Rewarded::Loading);
    // Showing uses up the advert of its own placement only: the default one is still loaded, the
    // Character one is not.
    EXPECT_TRUE(ads.IsRewardAdLoaded());
    EXPECT_FALSE(ads.IsRewardAdLoaded("Character"));

    // A report for a placement never used makes its delegate.
    AdManager::RewardAdSkipped("desktop", "Bonus");
    // GetDelegate also makes a delegate for a new name, so it is the Skipped status that shows the
    // report got there first.
    EXPECT_EQ(RewardedAdDelegate::GetDelegate("Bonus")->Status, Rewarded::Skipped);
    EXPECT_EQ(RewardedAdDelegate::GetDelegate("Bonus")->placement, "Bonus");
    auto placements = ads.GetAdPlacements();
    EXPECT_NE(std::find(placements.begin(), placements.end(), "Character"), placements.end());
}

TEST_F(AdManagerTest, AReportFromAnotherThreadIsHandledOnTheMainThread) {
    Start();
    int completed = 0;
    AdManager::RewardedAdCompletedEvent.AddListener([&] { ++completed; });
    // Joining means the report has surely been made before the checks. The status and the counter
    // still hold their old values until the next frame, so neither the delegate nor the listeners
    // are touched from the other thread.
    std::thread([] { AdManager::RewardAdCompleted("desktop", "Default"); }).join();
    EXPECT_EQ(ads._rewardedAdDelegate->Status, Rewarded::Loading);
    EXPECT_EQ(completed, 0);
    Step();
    EXPECT_EQ(ads._rewardedAdDelegate->Status, Rewarded::Rewarded);
    EXPECT_EQ(completed, 1);
}

} // namespace
