#pragma once
// The daily reward calendar (screen "DailyReward"): seven day buttons, one gift a day, the seventh a
// weekly gift. A gift is ready when the local date has moved past the date of the last gift, or on the
// same date once the waiting period has passed since its time of day; meanwhile a countdown shows.
// Pressing the ready day opens a chest showing the gift, loads a random game scene the build can load,
// pans its camera to a random spot and drops the gift there; the double-gift button does the same with
// two gifts after a rewarded advert. Progress lives in the preference store (keys below).
//
//   auto* screen = dynamic_cast<DailyRewardScreen*>(ScreenManager::LoadScreen("DailyReward"));
//   ScreenManager::SetScreen(screen);
#include "shell/screens/HomeScreenControls.h"
#include "shell/data/IslandNames.h"
#include "shell/screens/RewardList.h"
#include "shell/flow/UIScreen.h"

#include "core/interaction/IInputSystem.h"
#include "core/interaction/InteractiveSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DailyRewardScreen : public UIScreen {
    ENGINE_COMPONENT(DailyRewardScreen, UIScreen)
public:
    // Preference keys.
    static constexpr const char* TIMER = "Timer";          // time of day of the last gift, "HH:MM:SS"
    static constexpr const char* DATE = "Date";            // day number of the last gift
    static constexpr const char* CURRENT_DAY = "CurrentDay";
    static constexpr const char* WEEK_COUNT = "WeekCount";
    static constexpr const char* REWARD_PREFIX = "Reward_"; // + slot 1 or 2
    static constexpr const char* FIRST_REWARD = "FirstReward";
    static constexpr const char* SECOND_REWARD = "SecondReward";
    static constexpr const char* CHARACTER_PLACEMENT = "Character";

    void Init() override;
    void UIUpdate() override;
    // Hides the home screen's title and buttons while open; OnExit shows them again.
    void OnEnter(UIScreen* prev) override;
    void OnExit(UIScreen* next) override;
    void OnDestroy() override;

    // The advert message panel's button.
    void DisablePanel();
    // The current day's gift is ready / not ready.
    void EnableButton();
    void DisableButton();
    // GetTime, then UpdateTimer.
    engine::Routine CheckTimer();
    // Samples the clock into dateTime, currentDate ("YYYY-MM-DD") and currentTime ("HH:MM:SS").
    engine::Routine GetTime();
    void UpdateTimer();
    // Whole days from 15 March 2020 to a "YYYY-MM-DD" date; 0 (logged) for a text that is no date.
    static int DayNum(const std::string& date);
    void ConfigTimerSettings();
    // The current day's button pulses until stopped.
    engine::Routine FocusRewardButton();
    // After a delivered gift: the next day becomes current, a new week after the seventh.
    void SetNextButton();
    // Every day shows closed again.
    void ResetReward();

    // The day buttons: the gift of the current day.
    void ProcessReward();
    // The double-gift button: two gifts after a watched advert.
    void ProcessDoubleReward();
    engine::Routine RewardAdGiftUnlock(std::function<void()> callback);
    // The daily gift index of slot 1 or 2, drawn once and then reused.
    int GetRewardID(int slot);
    engine::Routine PlayRewardAnimation(int reward_1, int reward_2);
    engine::Routine MakeGiftVisible(engine::SceneObject* rewardGift1, engine::SceneObject* rewardGift2);
    void SelectRandomScene(std::array<std::shared_ptr<engine::Prefab>, 2> rewardedObjects, bool giveDoubleReward);
    engine::Routine PlaceRewardedItemInScene(std::array<std::shared_ptr<engine::Prefab>, 2> rewardItem);
    engine::Routine StartCameraMovement(InteractiveSystem* interactive, engine::Transform* camera,
                                        std::array<std::shared_ptr<engine::Prefab>, 2> rewardItem,
                                        engine::Vector3 spawnPosition1, engine::Vector3 spawnPosition2);

    // Set in the template.
    std::vector<engine::Ref<engine::UiButton>> rewardButton;
    std::vector<engine::Ref<engine::UiText>> dayText;
    std::vector<engine::Ref<engine::UiImage>> openGiftImage;
    std::vector<engine::Ref<engine::UiImage>> giftImage;
    engine::Ref<engine::UiImage> backGround;
    engine::Ref<engine::UiButton> doubleRewardBtn;
    engine::Ref<engine::UiText> showTimer;
    engine::Ref<engine::SceneObject> rewardPanel;
    int hours = 0, minutes = 0, seconds = 0; // the waiting period between two gifts on one day
    std::shared_ptr<engine::Prefab> chestRewardAnim;
    std::shared_ptr<engine::AnimatorController> controller; // the chest's animations for the weekly gift
    engine::Ref<engine::ParticleSystem> particleEffect;
    std::shared_ptr<RewardList> rewardList;
    engine::Ref<engine::SceneObject> otherButtons;
    engine::Ref<engine::SceneObject> adNotReadyPanel;
    engine::Ref<engine::UiText> adNotReadyPanelDescription;

    // Run time, in seconds where a time span.
    double startTime = 0, endTime = 0, remainingTime = 0;
    int gameSeconds = 0, gameMinutes = 0, gameHours = 0;
    engine::Ref<engine::SceneObject> chest;
    engine::Ref<engine::Transform> animChild;
    engine::Ref<engine::Animator> rewardAnimaor;
    engine::Ref<engine::Component> homeScreenPlayBtn; // a HomeScreenControls
    int currentDay = 0;
    bool timerIsReady = false;
    bool timerComplete = false;
    double value = 0;
    bool wantDoubleReward = false;
    std::array<std::shared_ptr<engine::Prefab>, 2> rewardItem;
    engine::RoutineHandle tweenCoroutine;
    std::string dateTime, currentTime, currentDate;
    engine::Ref<InteractiveSystem> iSystem;
    engine::Ref<engine::Transform> cameraTransform;
    engine::Vector3 firstRewardPosition{0, 0, 0}, secondRewardPosition{0, 0, 0};
    engine::Bounds sceneBounds;
    bool isDoubleReward = false;
    engine::Ref<engine::Transform> firstGift, secondGift;
    engine::Ref<engine::SceneObject> world, play, dailyRewardButton;
    int weekCount = 0;
    std::string characterAdPlacement;
    IslandNames islandName = IslandNames::None;
    std::string bundleName, levelSelect, sceneName, sceneID;

private:
    HomeScreenControls* HomeControls() const;
    int DayCount() const { return static_cast<int>(rewardButton.size()); }
    bool IsLastDay() const { return currentDay == DayCount() - 1; }
    // The weekly template for a count of completed weeks (wrapping), or none when the list is empty.
    std::shared_ptr<engine::Prefab> WeeklyTemplate(int weeks) const;
    std::shared_ptr<engine::Prefab> DailyTemplate(int index) const;
    int DailyCount() const { return rewardList ? static_cast<int>(rewardList->rewardItems.size()) : 0; }
    int DrawDailyIndex() const;
    void UseWeeklyController();
    void PlaceDoubleButton(float y);
    void PrepareChest();
    // Gives the scene's input system back when it was set aside.
    void RestoreInput();
    // Makes a gift in the scene and lets it fall; none when its template is missing.
    void DropGift(InteractiveSystem* interactive, const std::shared_ptr<engine::Prefab>& gift, engine::Vector3 at);
    // Pans the scene's camera to the spot, bursts the particles there and waits for them.
    engine::Routine PanAndBurst(InteractiveSystem* interactive, engine::Transform* camera, engine::Vector3 spot);
    // The calendar's step after a delivered gift: next day, "Timer" and "Date"; once per delivery.
    void StoreCalendarStep();
    bool calendarStepStored = false;

    std::unique_ptr<IInputSystem> setAsideInput;
    engine::Ref<InteractiveSystem> setAsideFrom;
};
