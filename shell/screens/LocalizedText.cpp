/*
 * Start passes the text already in the UiText to ShellTexts as the fallback; without a UiText it
 * logs a warning and stops.
 */
#include "shell/screens/LocalizedText.h"

#include "shell/flow/ShellTexts.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(LocalizedText, ENGINE_FIELD(textId))

void LocalizedText::Start() {
    text = GetComponent<engine::UiText>();
    if (!text) {
        engine::Log::Warning("LocalizedText: no UiText on " + GetSceneObject()->Name());
        return;
    }
    text->text = ShellTexts::GetText(textId, text->text);
}
