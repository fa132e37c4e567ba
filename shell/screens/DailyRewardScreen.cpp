/*
 * Runs the daily gift calendar and delivers its gifts. Init reads the stored day and decides, by
 * date and time of day, whether the current button is ready or a countdown runs. A tap, or a
 * rewarded ad for two gifts, plays the chest, loads a randomly drawn scene and drops the gifts
 * there. The screen stays current through all of this because its own routines carry the delivery.
 * The calendar moves on only in StoreCalendarStep, so a delivery that stops before then leaves the
 * day as it was.
 */
#include "shell/screens/DailyRewardScreen.h"

#include "core/ports/SceneConfig.h"

#include "shell/flow/GameManager_2.h"
#include "shell/flow/SceneBuilder.h"
#include "shell/flow/ScreenManager.h"
#include "shell/flow/ShellTexts.h"
#include "shell/data/ZD_JSONHelper.h"

#include "core/interaction/IObject.h"
#include "core/interaction/IOScrollingObject.h"

#include "plugin/ads/AdManager.h"
#include "plugin/entry/PluginManager.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Preferences.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/Device.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstdio>

ENGINE_REGISTER(DailyRewardScreen,
                ENGINE_FIELD(rewardButton) ENGINE_FIELD(dayText) ENGINE_FIELD(openGiftImage) ENGINE_FIELD(giftImage)
                    ENGINE_FIELD(backGround) ENGINE_FIELD(doubleRewardBtn) ENGINE_FIELD(showTimer)
                        ENGINE_FIELD(rewardPanel) ENGINE_FIELD(hours) ENGINE_FIELD(minutes) ENGINE_FIELD(seconds)
                            ENGINE_FIELD(chestRewardAnim) ENGINE_FIELD(controller) ENGINE_FIELD(particleEffect)
                                ENGINE_FIELD(rewardList) ENGINE_FIELD(otherButtons) ENGINE_FIELD(adNotReadyPanel)
                                    ENGINE_FIELD(adNotReadyPanelDescription))
ENGINE_MESSAGES(DailyRewardScreen, ENGINE_MESSAGE(ProcessReward) ENGINE_MESSAGE(ProcessDoubleReward)
                                       ENGINE_MESSAGE(DisablePanel))

namespace {

using Ads = OvraPlugin::Modules::Ads::AdManager;
using RewardedAd = OvraPlugin::Modules::Ads::RewardedAdDelegate;

// "HH:MM:SS" on the 24-hour clock as seconds of the day; false for any other text.
bool ParseTimeOfDay(const std::string& text, double& out) {
    // A text that does not parse leaves out untouched, so the caller's starting value stands.
    const auto seconds = engine::DateTime::ParseTimeOfDay(text);
    if (!seconds) return false;
    out = *seconds;
    return true;
}

std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Null is accepted, so the callers can pass fields that have nothing assigned.
void Show(engine::Component* c, bool on) {
    if (c) c->GetSceneObject()->SetActive(on);
}

void Show(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Null without the plug-in or its ad module; the callers check before each use.
Ads* AdModule() {
    auto* plugin = OvraPlugin::Core::PluginManager::Instance();
    return plugin ? plugin->AdManager() : nullptr;
}

} // namespace

// ---- calendar ------------------------------------------------------------------------------------

void DailyRewardScreen::Init() {
    GetSceneObject()->SetActive(true);
    // Every button starts off; EnableButton later switches on the current day's alone.
    for (auto& button : rewardButton)
        if (button) button->interactable = false;

    // StoreCalendarStep writes this time with each delivery, so an empty one means that no gift
    // has been stored yet, and day 0 is ready without a wait.
    if (engine::Preferences::GetString(TIMER).empty()) {
        currentDay = 0;
        engine::Preferences::SetInt(CURRENT_DAY, 0);
        engine::Preferences::SetInt(WEEK_COUNT, 0);
        EnableButton();
    } else {
        DisableButton();
        currentDay = engine::Preferences::GetInt(CURRENT_DAY, 0);
        // A stored day outside the calendar (edited or from a longer calendar) starts the week again.
        if (currentDay < 0 || currentDay >= DayCount()) {
            engine::Log::Warning("DailyRewardScreen: stored day " + std::to_string(currentDay) +
                                 " is not on the calendar; day 0 is current");
            currentDay = 0;
        }
        // The button stays off until this routine has read the clock and chosen between ready,
        // countdown and nothing.
        StartRoutine(CheckTimer(), "CheckTimer");
    }
    // Days before the current one show as opened. Each list is checked by itself, as their lengths
    // may differ.
    for (int day = 0; day < currentDay && day < DayCount(); ++day) {
        if (day < static_cast<int>(dayText.size())) Show(dayText[day].Get(), false);
        if (day < static_cast<int>(giftImage.size())) Show(giftImage[day].Get(), false);
        if (day < static_cast<int>(openGiftImage.size())) Show(openGiftImage[day].Get(), true);
    }
    // The last day's picture shows the weekly gift whose turn it is, taken from the template's own
    // renderer or else from one among its children.
    if (!giftImage.empty() && giftImage.back()) {
        std::shared_ptr<engine::Prefab> weekly = WeeklyTemplate(engine::Preferences::GetInt(WEEK_COUNT, 0));
        auto* renderer = weekly ? weekly->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!renderer && weekly && weekly->Root())
            renderer = weekly->Root()->GetComponentInChildren<engine::SpriteRenderer>(true);
        if (renderer) giftImage.back()->sprite = renderer->sprite;
    }
    PlaceDoubleButton(60);

    rewardItem = {};
    homeScreenPlayBtn.Reset(nullptr);
    // HomeScreenControls is found by a cast over the components in the world. The Ref holds the
    // component, and HomeControls casts again at each use, so it gives null once that component is
    // gone.
    for (engine::SceneObject* o : engine::World::AllObjects()) {
        if (o->IsTemplate()) continue;
        for (auto& c : o->Components())
            if (dynamic_cast<HomeScreenControls*>(c.get())) {
                homeScreenPlayBtn.Reset(c.get());
                break;
            }
        // The inner break leaves one object's components; this one ends the search itself.
        if (homeScreenPlayBtn) break;
    }
    PrepareChest();
}

HomeScreenControls* DailyRewardScreen::HomeControls() const {
    return dynamic_cast<HomeScreenControls*>(homeScreenPlayBtn.Get());
}

void DailyRewardScreen::OnEnter(UIScreen*) {
    // The three home objects are kept in Refs, so OnExit can show exactly what was hidden here.
    // Without home controls nothing is hidden, the other buttons included.
    if (HomeScreenControls* home = HomeControls()) {
        world.Reset(home->WorldTextObject());
        play.Reset(home->PlayButtonObject());
        dailyRewardButton.Reset(home->RewardButtonObject());
        Show(world.Get(), false);
        Show(play.Get(), false);
        Show(dailyRewardButton.Get(), false);
        Show(otherButtons.Get(), false);
    }
}

void DailyRewardScreen::OnExit(UIScreen* next) {
    if (HomeControls()) {
        Show(world.Get(), true);
        Show(play.Get(), true);
        Show(dailyRewardButton.Get(), true);
        Show(otherButtons.Get(), true);
    }
    if (chest) engine::World::Destroy(chest.Get());
    RestoreInput();
    // Comes last, because the base destroys the screen's object.
    UIScreen::OnExit(next);
}

void DailyRewardScreen::OnDestroy() {
    // However the screen goes (back key mid-delivery included), the scene gets its touches back.
    RestoreInput();
    if (chest) engine::World::Destroy(chest.Get());
}

void DailyRewardScreen::UIUpdate() {
    // Counts down only after ConfigTimerSettings has set value and timerIsReady.
    if (!timerIsReady || timerComplete || engine::Preferences::GetString(TIMER).empty()) return;
    value -= engine::Time::DeltaTime();
    // At zero the clock is asked again instead of trusting the summed frame times. timerComplete
    // keeps this branch from starting a new routine every frame; if time is still left,
    // ConfigTimerSettings clears it and the countdown goes on.
    if (value <= 0) {
        value = 0;
        StartRoutine(CheckTimer(), "CheckTimer");
        timerComplete = true;
    }
    // Fractions are cut off before the split: 3725.9 becomes 3725, shown as 01:02:05.
    const auto whole = static_cast<long long>(value);
    gameSeconds = static_cast<int>(whole % 60);
    gameMinutes = static_cast<int>((whole / 60) % 60);
    gameHours = static_cast<int>((whole / 3600) % 24);
    if (showTimer) showTimer->text = TwoDigits(gameHours) + ":" + TwoDigits(gameMinutes) + ":" + TwoDigits(gameSeconds);
}

void DailyRewardScreen::DisablePanel() { Show(adNotReadyPanel.Get(), false); }

// Opens the current day: sizes its picture, offers the double gift, lights the button and starts
// its pulse. A day outside the calendar changes nothing.
void DailyRewardScreen::EnableButton() {
    if (currentDay < 0 || currentDay >= DayCount()) return;
    if (currentDay < static_cast<int>(giftImage.size()) && giftImage[currentDay]) {
        if (auto* rect = giftImage[currentDay]->GetSceneObject()->GetComponent<engine::RectTransform>()) {
            // The last day's picture has its own insets inside its parent, different from those of
            // the other days.
            if (IsLastDay()) {
                rect->SetOffsetMin({260, 130});
                rect->SetOffsetMax({-260, -85});
            } else {
                rect->SetOffsetMin({90, 140});
                rect->SetOffsetMax({-90, -70});
            }
        }
    }
    // The last day gives the weekly gift, so no double is offered on it.
    Show(doubleRewardBtn.Get(), !IsLastDay());
    if (showTimer) showTimer->text = "Reward Ready";
    if (rewardButton[currentDay]) rewardButton[currentDay]->interactable = true;
    // The earlier pulse must stop first, or two routines would write the same size each frame.
    StopRoutine(tweenCoroutine);
    tweenCoroutine = StartRoutine(FocusRewardButton(), "FocusRewardButton");
}

void DailyRewardScreen::DisableButton() {
    if (currentDay >= 0 && currentDay < DayCount() && rewardButton[currentDay]) rewardButton[currentDay]->interactable = false;
    Show(doubleRewardBtn.Get(), false);
}

engine::Routine DailyRewardScreen::CheckTimer() {
    // UpdateTimer works on currentDate and currentTime, which GetTime fills, so it has to wait for
    // it.
    co_await GetTime();
    UpdateTimer();
}

engine::Routine DailyRewardScreen::GetTime() {
    co_await engine::WaitForSeconds(0.01f);
    const engine::DateTime now = engine::Clock::Now();
    dateTime = now.ToString();
    // The clock's text is cut by position: ten characters of date, one separator, eight of time.
    // substr throws when its start lies past the end, so the text must keep this layout.
    currentDate = dateTime.substr(0, 10);
    currentTime = dateTime.substr(11, 8);
}

// Whole days since a fixed epoch, so two dates compare as integers: the day after the epoch is 1,
// the day before it is -1. A text that is no date gives 0, which UpdateTimer reads as no stored
// date.
int DailyRewardScreen::DayNum(const std::string& date) {
    const auto day = engine::DateTime::ParseDate(date);
    if (!day) {
        engine::Log::Warning("DailyRewardScreen: \"" + date + "\" is not a date");
        return 0;
    }
    const engine::DateTime epoch{2020, 3, 15};
    return static_cast<int>(day->DayNumber() - epoch.DayNumber());
}

void DailyRewardScreen::UpdateTimer() {
    const int stored = engine::Preferences::GetInt(DATE, 0);
    // A later day makes the gift ready at once, whatever the hour. On the same day, or with no
    // stored date, the time of day decides.
    if (stored != 0) {
        const int today = DayNum(currentDate);
        if (today > stored) {
            EnableButton();
            return;
        }
        if (today < stored) {
            // The clock was set back: nothing until the date catches up.
            timerIsReady = false;
            return;
        }
    }
    ConfigTimerSettings();
}

// Measures the wait in seconds of the day. With a two-hour wait, a stored 10:00:00 and a clock at
// 10:30:00, elapsed is 1800 of 7200, and the countdown starts at 5400, or 01:30:00. A clock set
// back within the same day makes elapsed negative and the wait longer.
void DailyRewardScreen::ConfigTimerSettings() {
    double now = 0;
    ParseTimeOfDay(currentTime, now);
    if (!ParseTimeOfDay(engine::Preferences::GetString(TIMER), startTime)) {
        // An unreadable stored time cannot hold the child's gift back.
        engine::Log::Warning("DailyRewardScreen: the stored \"Timer\" is not a time of day; the gift is ready");
        // Puts the start one full wait back, so elapsed equals endTime and the gift is enabled
        // below.
        startTime = now - (hours * 3600.0 + minutes * 60.0 + seconds);
    }
    endTime = hours * 3600.0 + minutes * 60.0 + seconds;
    const double elapsed = now - startTime;
    remainingTime = endTime - elapsed;
    if (elapsed >= endTime) {
        timerIsReady = false;
        timerComplete = true;
        EnableButton();
    } else {
        timerComplete = false;
        DisableButton();
        // value must be set before timerIsReady lets UIUpdate count it down.
        value = remainingTime;
        timerIsReady = true;
    }
}

// Makes the current button grow and shrink. It has no end of its own: it runs until tweenCoroutine
// is stopped or the rectangle is gone.
engine::Routine DailyRewardScreen::FocusRewardButton() {
    if (currentDay < 0 || currentDay >= DayCount() || !rewardButton[currentDay]) co_return;
    // Held in a Ref because the button may be destroyed between two frames; the loop tests it each
    // time round.
    engine::Ref<engine::RectTransform> rect(rewardButton[currentDay]->GetSceneObject()->GetComponent<engine::RectTransform>());
    if (!rect) co_return;
    const engine::Vector2 from = rect->sizeDelta;
    const engine::Vector2 to = from + engine::Vector2{20, 20};
    float running = 0;
    while (rect) {
        // Triangle wave of period 1 s over 0..1.
        const float t = 1 - std::fabs(engine::Mathf::Repeat(2 * running, 2) - 1);
        // At 0.25 s t is 0.5 and the button is 10 units larger each way, at 0.5 s it is 20 larger,
        // and at 1 s it is back to its first size.
        rect->sizeDelta = engine::Vector2::Lerp(from, to, t);
        co_await engine::WaitForNextFrame();
        running += engine::Time::DeltaTime();
    }
}

// Marks the current day as opened and moves to the next one. It writes the preferences but leaves
// saving them to StoreCalendarStep.
void DailyRewardScreen::SetNextButton() {
    if (currentDay >= 0 && currentDay < static_cast<int>(dayText.size())) Show(dayText[currentDay].Get(), false);
    if (currentDay >= 0 && currentDay < static_cast<int>(openGiftImage.size())) Show(openGiftImage[currentDay].Get(), true);
    ++currentDay;
    // Past the last day the calendar starts again: on a calendar of 7, day 6 goes to 7 and then 0,
    // the week count rises by one and every picture closes.
    if (currentDay >= DayCount()) {
        currentDay = 0;
        // The stored count may be anything: at the int limit it stays there.
        weekCount = engine::Mathf::AddSaturated(engine::Preferences::GetInt(WEEK_COUNT, 0), 1);
        engine::Preferences::SetInt(WEEK_COUNT, weekCount);
        ResetReward();
    }
    // Done after the step, so the double button hangs on the new day's button.
    PlaceDoubleButton(-37);
    engine::Preferences::SetInt(CURRENT_DAY, currentDay);
}

// The reverse of what Init does for opened days: day text and closed gift shown, open gift hidden.
void DailyRewardScreen::ResetReward() {
    for (auto& t : dayText) Show(t.Get(), true);
    for (auto& g : giftImage) Show(g.Get(), true);
    for (auto& o : openGiftImage) Show(o.Get(), false);
}

void DailyRewardScreen::PlaceDoubleButton(float y) {
    if (!doubleRewardBtn || currentDay < 0 || currentDay >= DayCount() || !rewardButton[currentDay]) return;
    // The button becomes a child of the day's button, and y is then its height within that parent.
    doubleRewardBtn->GetTransform()->SetParent(rewardButton[currentDay]->GetTransform(), false);
    if (auto* rect = doubleRewardBtn->GetSceneObject()->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {0, y};
}

// ---- gifts ---------------------------------------------------------------------------------------

void DailyRewardScreen::PrepareChest() {
    engine::SceneObject* root = chestRewardAnim ? chestRewardAnim->Root() : nullptr;
    // Without a chest the gift anchors stay null, and PlayRewardAnimation places the gift copies
    // freely in the world.
    if (!root) {
        engine::Log::Warning("DailyRewardScreen: no chest template; gifts are delivered without the chest");
    } else {
        chest.Reset(engine::World::Instantiate(root, engine::Vector3{0, 0, 0}, engine::Quaternion{}));
        // Kept hidden until PlayRewardAnimation shows it.
        chest->SetActive(false);
        if (auto* animator = chest->GetComponentInChildren<engine::Animator>(true)) {
            rewardAnimaor.Reset(animator);
            animChild.Reset(animator->GetTransform());
            // These two children of the animated object carry the gift copies, so the gifts move
            // along with the animation.
            firstGift.Reset(animChild->Find("Gift"));
            secondGift.Reset(animChild->Find("Gift (1)"));
        }
    }
    characterAdPlacement = CHARACTER_PLACEMENT;
    // Asked for now, so an ad can be ready by the time the double button is tapped.
    if (Ads* ads = AdModule()) ads->LoadRewardedAd(characterAdPlacement);
}

std::shared_ptr<engine::Prefab> DailyRewardScreen::WeeklyTemplate(int weeks) const {
    if (!rewardList || rewardList->weeklyRewardList.empty()) return nullptr;
    // The count grows without end; the weekly gifts come round again.
    const int n = static_cast<int>(rewardList->weeklyRewardList.size());
    // The second remainder also brings a negative stored count into range: with four gifts, 5
    // gives 1 and -1 gives 3.
    return rewardList->weeklyRewardList[static_cast<size_t>(((weeks % n) + n) % n)];
}

std::shared_ptr<engine::Prefab> DailyRewardScreen::DailyTemplate(int index) const {
    if (index < 0 || index >= DailyCount()) return nullptr;
    return rewardList->rewardItems[static_cast<size_t>(index)];
}

// Entry 0 is left out of the draw once the list has two entries or more; a shorter list gives 0,
// for which DailyTemplate returns null if the list is empty.
int DailyRewardScreen::DrawDailyIndex() const {
    const int count = DailyCount();
    if (count < 2) return 0;
    return engine::Random::Range(1, count);
}

void DailyRewardScreen::UseWeeklyController() {
    if (rewardAnimaor && controller) rewardAnimaor->controller = controller;
}

// Gives the daily index of a slot, drawing one when none valid is stored. On the last day, slot 1
// also prepares the weekly gift and its animation; the index is still drawn and returned.
int DailyRewardScreen::GetRewardID(int slot) {
    if (slot == 1 && IsLastDay()) {
        weekCount = engine::Preferences::GetInt(WEEK_COUNT, 0);
        rewardItem[0] = WeeklyTemplate(weekCount);
        UseWeeklyController();
    }
    const std::string key = REWARD_PREFIX + std::to_string(slot);
    int index = engine::Preferences::GetInt(key, DrawDailyIndex());
    // A stored index past the list (edited, or from a longer list) is drawn again.
    if (DailyCount() >= 2 && (index < 1 || index >= DailyCount())) index = DrawDailyIndex();
    // Saved at once, before anything is delivered, so asking again for the same slot gives the
    // same index even after leaving the game. A new visit does not bring a new draw.
    engine::Preferences::SetInt(key, index);
    engine::Preferences::Save();
    return index;
}

void DailyRewardScreen::ProcessReward() {
    // Switched off before the delivery starts, so a second tap cannot start another one.
    DisableButton();
    StopRoutine(tweenCoroutine);
    const int reward = GetRewardID(1);
    // The -1 stands for no second gift.
    StartRoutine(PlayRewardAnimation(reward, -1), "PlayRewardAnimation");
}

void DailyRewardScreen::ProcessDoubleReward() {
    // Everything in the callback waits for the reward. An ad that ends without one leaves the
    // button, the pulse and wantDoubleReward as they were, so the single gift can still be taken.
    StartRoutine(RewardAdGiftUnlock([this] {
                     wantDoubleReward = true;
                     DisableButton();
                     StopRoutine(tweenCoroutine);
                     const int reward_1 = GetRewardID(1);
                     const int reward_2 = GetRewardID(2);
                     StartRoutine(PlayRewardAnimation(reward_1, reward_2), "PlayRewardAnimation");
                 }),
                 "RewardAdGiftUnlock");
}

// Tries two sources in turn: first the show call without a placement, then the one loaded by
// PrepareChest. The callback runs only when the shown ad ends as Rewarded; with no network or no
// ad, the panel explains why instead.
engine::Routine DailyRewardScreen::RewardAdGiftUnlock(std::function<void()> callback) {
    if (!engine::Device::IsNetworkReachable()) {
        if (adNotReadyPanelDescription)
            adNotReadyPanelDescription->text = ShellTexts::GetText("no_internet", "No internet connection found");
        Show(adNotReadyPanel.Get(), true);
        co_return;
    }
    Ads* ads = AdModule();
    RewardedAd* ad = nullptr;
    if (ads && ads->ShowRewardAd(ad) && ad) {
        // Showing is the one state that waits, so any other outcome ends the wait and is judged on
        // the next line.
        co_await engine::WaitWhile([ad] { return ad->Status == RewardedAd::State::Showing; });
        if (ad->Status == RewardedAd::State::Rewarded) callback();
        co_return;
    }
    if (ads && ads->ShowRewardAd(characterAdPlacement, ad) && ad) {
        co_await engine::WaitWhile([ad] { return ad->Status == RewardedAd::State::Showing; });
        if (ad->Status == RewardedAd::State::Rewarded) callback();
        // The loaded ad has been used up whatever its outcome, so the next one is requested here.
        ads->LoadRewardedAd(characterAdPlacement);
        co_return;
    }
    if (adNotReadyPanelDescription)
        adNotReadyPanelDescription->text = ShellTexts::GetText("try_after_some_time", "Please try again after some time");
    Show(adNotReadyPanel.Get(), true);
    if (GameManager_2* manager = GameManager_2::instance) manager->ShowBackButton(false);
}

// Shows the chest with its gifts, then passes the chosen templates on to the scene draw. reward_1
// and reward_2 serve the double gift; a single gift is read from the preferences instead.
engine::Routine DailyRewardScreen::PlayRewardAnimation(int reward_1, int reward_2) {
    co_await engine::WaitForSeconds(0.5f);
    // The backdrop turns transparent and the panel goes away, leaving the view to the chest.
    if (backGround) backGround->color.a = 0;
    Show(rewardPanel.Get(), false);
    if (chest) {
        chest->GetTransform()->SetPosition({0, 0, 0});
        chest->SetActive(true);
    }
    // Refs, since the copies have to last through the waits below and may be destroyed during
    // them.
    engine::Ref<engine::SceneObject> copy1, copy2;
    auto display = [](const std::shared_ptr<engine::Prefab>& gift, engine::Vector3 at, engine::Transform* anchor) {
        engine::SceneObject* root = gift ? gift->Root() : nullptr;
        if (!root) return static_cast<engine::SceneObject*>(nullptr);
        engine::SceneObject* copy = engine::World::Instantiate(root, at, engine::Quaternion{});
        // A picture only: it takes no touches and joins no scene's registries.
        for (IObject* object : copy->GetComponentsInChildren<IObject>(true)) object->SetEnabled(false);
        // With an anchor the position in at is replaced by a spot just in front of the anchor;
        // without one the copy stays at that position.
        if (anchor) {
            copy->GetTransform()->SetParent(anchor);
            copy->GetTransform()->SetLocalPosition({0, 0, -1});
        }
        return copy;
    };
    if (wantDoubleReward) {
        rewardItem[0] = DailyTemplate(reward_1);
        rewardItem[1] = DailyTemplate(reward_2);
        copy1.Reset(display(rewardItem[0], {-1.5f, 0, 0}, firstGift.Get()));
        copy2.Reset(display(rewardItem[1], {1.5f, 0, 0}, secondGift.Get()));
        if (rewardAnimaor) rewardAnimaor->Play("anim1");
    } else {
        int index = engine::Preferences::GetInt(FIRST_REWARD, 0);
        // Delivery writes 0 here, so an index below 1 means that no gift is pending and one is
        // drawn.
        if (index < 1 || index >= DailyCount()) index = DrawDailyIndex();
        rewardItem[0] = DailyTemplate(index);
        if (IsLastDay()) {
            index = engine::Preferences::GetInt(WEEK_COUNT, 0);
            weekCount = index;
            rewardItem[0] = WeeklyTemplate(index);
            // An empty weekly list, or an entry without a template, must not leave the last day
            // without a gift, so a daily one steps in and the chest keeps its usual animation.
            if (!rewardItem[0]) {
                engine::Log::Warning("DailyRewardScreen: no weekly gift; the last day gives a daily gift");
                index = DrawDailyIndex();
                rewardItem[0] = DailyTemplate(index);
            } else {
                UseWeeklyController();
            }
        }
        copy1.Reset(display(rewardItem[0], {0, 0, 0}, firstGift.Get()));
        engine::Preferences::SetInt(FIRST_REWARD, index);
        if (rewardAnimaor) rewardAnimaor->Play("anim0");
    }
    (void)reward_2;
    // Waits for the fade to finish, because SelectRandomScene hides the chest straight away.
    co_await MakeGiftVisible(copy1.Get(), copy2.Get());
    SelectRandomScene(rewardItem, wantDoubleReward);
}

engine::Routine DailyRewardScreen::MakeGiftVisible(engine::SceneObject* rewardGift1, engine::SceneObject* rewardGift2) {
    engine::Ref<engine::SceneObject> gift1(rewardGift1), gift2(rewardGift2);
    // The gift is revealed sooner on the last day, after 0.1 s instead of 1.2 s.
    co_await engine::WaitForSeconds(IsLastDay() ? 0.1f : 1.2f);
    auto tint = [](engine::SceneObject* gift, float alpha) {
        if (!gift) return;
        auto* renderer = gift->GetComponentInChildren<engine::SpriteRenderer>(true);
        if (renderer) renderer->color = engine::Color(1, 1, 1, alpha);
    };
    // The opacity climbs from 0.1 by 1.2 a second, so the fade takes about 0.75 s at any frame
    // rate.
    for (float d = 0.1f; d < 1;) {
        tint(gift1.Get(), d);
        tint(gift2.Get(), d);
        co_await engine::WaitForNextFrame();
        d += 1.2f * engine::Time::DeltaTime();
    }
    // The loop ends before it draws full opacity, so the exact value is set here.
    tint(gift1.Get(), 1);
    tint(gift2.Get(), 1);
    co_await engine::WaitForSeconds(1);
}

void DailyRewardScreen::SelectRandomScene(std::array<std::shared_ptr<engine::Prefab>, 2> rewardedObjects,
                                          bool giveDoubleReward) {
    Show(chest.Get(), false);
    GameManager_2* manager = GameManager_2::instance;
    const GameSceneDataScriptable* catalogue = manager ? manager->GameSceneData() : nullptr;
    // Only worlds and scenes this build can load take part in the draw.
    std::vector<std::pair<const SceneNamesWithIsland*, std::vector<std::string>>> choices;
    if (catalogue)
        for (const SceneNamesWithIsland& w : catalogue->scenesData) {
            std::vector<std::string> scenes;
            for (const SceneNameRecord& s : w.sceneName)
                if (SceneBuilder::CanLoadScene(s.sceneName)) scenes.push_back(s.sceneName);
            // A world with no loadable scene is dropped here, so the scene draw below cannot meet
            // an empty list.
            if (!scenes.empty()) choices.emplace_back(&w, std::move(scenes));
        }
    // Closing here leaves the calendar untouched, so the same day is offered again.
    if (choices.empty()) {
        engine::Log::Warning("DailyRewardScreen: no game scene the build can load; the gift stays pending");
        ScreenManager::SetScreen(nullptr);
        return;
    }
    // The world is drawn first and the scene second, so a world with many scenes is no likelier
    // than a world with one.
    const auto& chosen = choices[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(choices.size())))];
    islandName = chosen.first->islandName;
    bundleName = chosen.first->bundleName;
    levelSelect = chosen.first->levelSelectScene;
    sceneName = chosen.second[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(chosen.second.size())))];
    sceneID = sceneName;

    engine::Json config = engine::Json::object();
    config[SceneConfig::kPlayMode] = true;
    ZD_JSONHelper::SetSceneIDName(config, sceneID);
    ZD_JSONHelper::SetBundleName(config, bundleName);
    ZD_JSONHelper::SetWorldName(config, islandName);
    ZD_JSONHelper::SetNextSceneType(config, GameManager_2::SceneType::GAME_SCENE);
    // manager cannot be null here: without it there is no catalogue, and so no choices.
    manager->ChangeStack(levelSelect);
    GameManager_2::LoadScene(sceneName, config);
    isDoubleReward = giveDoubleReward;
    // The routine runs on this screen, which therefore must outlive the scene change;
    // SetScreen(nullptr) waits until the routine's end.
    StartRoutine(PlaceRewardedItemInScene(rewardedObjects), "PlaceRewardedItemInScene");
}

engine::Routine DailyRewardScreen::PlaceRewardedItemInScene(std::array<std::shared_ptr<engine::Prefab>, 2> gifts) {
    // One frame passes before the loading state is first asked for, so the load just requested can
    // get under way.
    co_await engine::WaitForNextFrame();
    co_await engine::WaitWhile([] {
        SceneBuilder* builder = SceneBuilder::Instance();
        return builder && builder->IsSceneLoading();
    });
    co_await engine::WaitForSeconds(1.5f);

    InteractiveSystem* system = engine::World::FindObjectOfType<InteractiveSystem>();
    if (!system) {
        engine::Log::Warning("DailyRewardScreen: \"" + sceneName + "\" has no interactive system; the gift stays pending");
        ScreenManager::SetScreen(nullptr);
        co_return;
    }
    iSystem.Reset(system);
    // A system without a camera is allowed: the pan is then skipped and the gifts still drop.
    cameraTransform.Reset(system->Camera() ? system->Camera()->GetTransform() : nullptr);
    auto* box = system->GetSceneObject()->GetComponent<engine::BoxCollider2D>();
    sceneBounds = box ? box->GetBounds() : engine::Bounds{};
    auto spot = [this] {
        // Keeps gifts 10 units from either side of the scene: a box from -30 to 30 gives spots
        // from -20 to 20.
        const float lo = sceneBounds.min().x + 10, hi = sceneBounds.max().x - 10;
        // A box narrower than 20 units has no such margin: its centre is the only fair spot.
        const float x = lo <= hi ? engine::Random::Range(lo, hi) : sceneBounds.center.x;
        return engine::Vector3{x, -2, -15};
    };
    firstRewardPosition = spot();
    secondRewardPosition = spot();

    co_await StartCameraMovement(system, cameraTransform.Get(), gifts, firstRewardPosition, secondRewardPosition);

    co_await GetTime();
    // Does nothing when the first drop has already stored the step.
    StoreCalendarStep();
    // Last, because leaving the screen destroys it together with this routine.
    ScreenManager::SetScreen(nullptr);
}

void DailyRewardScreen::DropGift(InteractiveSystem* interactive, const std::shared_ptr<engine::Prefab>& gift,
                                 engine::Vector3 at) {
    engine::SceneObject* root = gift ? gift->Root() : nullptr;
    if (!root || !interactive) {
        engine::Log::Warning("DailyRewardScreen: a gift without its template is not delivered");
        return;
    }
    engine::SceneObject* made = engine::World::Instantiate(root, at, engine::Quaternion{}, interactive->GetTransform());
    if (auto* object = made->GetComponent<IObject>()) {
        // The object gets its system before OnReleased, so the release already runs within the
        // scene it was dropped into.
        object->SetISystem(interactive);
        object->OnReleased();
    }
}

engine::Routine DailyRewardScreen::StartCameraMovement(InteractiveSystem* interactive, engine::Transform* camera,
                                                       std::array<std::shared_ptr<engine::Prefab>, 2> gifts,
                                                       engine::Vector3 spawnPosition1, engine::Vector3 spawnPosition2) {
    engine::Ref<InteractiveSystem> system(interactive);
    engine::Ref<engine::Transform> cam(camera);
    // Gives back any input still held, before the fields below are overwritten.
    RestoreInput();
    setAsideFrom.Reset(interactive);
    // The scene gets no touches while the camera pans and the gifts fall. The screen owns the
    // input until RestoreInput returns it.
    setAsideInput = interactive->TakeInputSystem();

    co_await PanAndBurst(system.Get(), cam.Get(), spawnPosition1);
    // The system may vanish during the pan. The input still held is then dealt with by
    // RestoreInput when the screen exits or is destroyed.
    if (!system) co_return;
    DropGift(system.Get(), gifts[0], spawnPosition1);
    // Cleared before StoreCalendarStep, whose Save then writes the cleared gift and the new day
    // together. A double gift keeps both of its entries until the second one has dropped.
    if (!isDoubleReward) engine::Preferences::SetInt(FIRST_REWARD, 0);
    StoreCalendarStep();
    if (isDoubleReward) {
        co_await engine::WaitForSeconds(0.5f);
        co_await PanAndBurst(system.Get(), cam.Get(), spawnPosition2);
        if (!system) co_return;
        DropGift(system.Get(), gifts[1], spawnPosition2);
        engine::Preferences::SetInt(FIRST_REWARD, 0);
        engine::Preferences::SetInt(SECOND_REWARD, 0);
    }
    engine::Preferences::Save();
    RestoreInput();
}

engine::Routine DailyRewardScreen::PanAndBurst(InteractiveSystem* interactive, engine::Transform* camera,
                                               engine::Vector3 spot) {
    engine::Ref<InteractiveSystem> system(interactive);
    engine::Ref<engine::Transform> cam(camera);
    // Pans sideways only, from the camera's x to the spot's; without a listener or camera, the
    // burst plays with no pan.
    if (system && system->scrollingListner && cam)
        co_await system->scrollingListner->PanCameraSmoothly(cam->Position().x, spot.x, 0);
    if (particleEffect) {
        particleEffect->GetTransform()->SetPosition(spot);
        particleEffect->Play();
    }
    // Waited with or without an effect, so the gift drops after the same pause.
    co_await engine::WaitForSeconds(1.5f);
}

void DailyRewardScreen::StoreCalendarStep() {
    // Stored as soon as a gift lies in the scene, so leaving early cannot give the same day twice.
    if (calendarStepStored) return;
    // Set before the work, so the later call in PlaceRewardedItemInScene cannot advance the
    // calendar twice.
    calendarStepStored = true;
    // Read anew at the moment of delivery, so the next wait counts from the drop and not from when
    // the screen opened.
    const engine::DateTime now = engine::Clock::Now();
    dateTime = now.ToString();
    currentDate = dateTime.substr(0, 10);
    currentTime = dateTime.substr(11, 8);
    // The new day, the time and the date are all written before the one Save, so they reach
    // storage together.
    SetNextButton();
    engine::Preferences::SetString(TIMER, currentTime);
    engine::Preferences::SetInt(DATE, DayNum(currentDate));
    engine::Preferences::Save();
}

void DailyRewardScreen::RestoreInput() {
    // Makes repeated calls harmless: OnExit, OnDestroy and the delivery itself may each call this.
    if (!setAsideInput) return;
    if (InteractiveSystem* system = setAsideFrom.Get()) system->SetInputSystem(std::move(setAsideInput));
    // If the system is gone the input was not handed over, and it is let go here.
    setAsideInput.reset();
    setAsideFrom.Reset(nullptr);
}
