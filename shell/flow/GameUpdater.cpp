/*
 * Compares a marker in the preferences with "v17" at start and shows the panel when stored data
 * exists under a different marker. Resetting erases the storage and writes the marker, while
 * closing the panel leaves the marker as it was, which is why the question returns.
 */
#include "shell/flow/GameUpdater.h"

#include "shell/storage/StorageManager.h"

#include "engine/base/Preferences.h"
#include "engine/scene/Messages.h"

ENGINE_REGISTER(GameUpdater, ENGINE_FIELD(currentVersion) ENGINE_FIELD(newAvailableVersion) ENGINE_FIELD(resetKey)
                                 ENGINE_FIELD(resetValue) ENGINE_FIELD(versionKey) ENGINE_FIELD(resetPanel)
                                     ENGINE_FIELD(resetAnim))
ENGINE_MESSAGES(GameUpdater, ENGINE_MESSAGE(ResetData) ENGINE_MESSAGE(CloseResetPanel))

void GameUpdater::Start() {
    const bool empty = StorageManager::IsStorageEmpty();
    if (empty) engine::Preferences::SetString(resetKey, resetValue);
    resetInfo = engine::Preferences::GetString("reset_key", "");
    if (resetPanel && !empty && resetInfo != "v17") resetPanel->SetActive(true);
}

void GameUpdater::ResetData() {
    if (resetAnim) {
        resetAnim->SetActive(true);
        // Ends the animation after a fixed ten seconds; it does not follow the progress of the
        // erase below.
        StartRoutine(HideResetAnim(), "HideResetAnim");
    }
    StorageManager::EraseEverything();
    engine::Preferences::SetString("reset_key", "v17");
    engine::Preferences::SetFloat(versionKey, newAvailableVersion);
    currentVersion = engine::Preferences::GetFloat(versionKey);
    if (resetPanel) resetPanel->SetActive(false);
}

void GameUpdater::CloseResetPanel() {
    if (resetPanel) resetPanel->SetActive(false);
    flag = false;
}

engine::Routine GameUpdater::HideResetAnim() {
    co_await engine::WaitForSeconds(10);
    // Checked again because the object may have gone during the wait.
    if (resetAnim) resetAnim->SetActive(false);
}
