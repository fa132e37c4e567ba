/*
 * Steps through two parallel lists, pictures and tunes, with one shared index. A tap switches the
 * touch collider off and schedules the step; after the delay the collider comes back and NextTune
 * advances the index, lets ShowTune apply the entry, then sets mute, notes and animation to suit
 * it.
 */
#include "objects/toys/MusicSystem.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_REGISTER(MusicSystem, ENGINE_FIELD(delay) ENGINE_FIELD(index) ENGINE_FIELD(sp) ENGINE_FIELD(body)
                                 ENGINE_FIELD(music) ENGINE_FIELD(particals) ENGINE_FIELD(audios))

void MusicSystem::Init() {
    IOSimpleTap::Init();
    if (sp.size() != audios.size()) {
        engine::Log::Warning(GetSceneObject()->Name() + ": " + std::to_string(sp.size()) + " pictures but " +
                             std::to_string(audios.size()) + " tunes; a tune without both shows or plays nothing");
        // Uses up the single warning, so ShowTune does not log again for the same mismatch.
        warned = true;
    }
    ShowTune();
}

void MusicSystem::ShowTune() {
    const bool hasPicture = index >= 0 && index < static_cast<int>(sp.size());
    const bool hasTune = index >= 0 && index < static_cast<int>(audios.size());
    if ((!hasPicture || !hasTune) && !warned) {
        engine::Log::Warning(GetSceneObject()->Name() + ": no picture or tune for index " + std::to_string(index));
        warned = true;
    }
    if (hasPicture && body)
        if (auto* renderer = body->GetComponent<engine::SpriteRenderer>()) renderer->sprite = sp[index];
    engine::AudioSource* source = music ? music->GetComponent<engine::AudioSource>() : nullptr;
    if (source) {
        // A missing tune clears the clip, so the previous one is not started again under the new
        // picture.
        source->clip = hasTune ? audios[index] : nullptr;
        source->Play();
    }
}

bool MusicSystem::OnTap(engine::Vector2 worldPos, int pointerId) {
    if (!IOSimpleTap::OnTap(worldPos, pointerId)) return false;
    engine::Collider2D* touch = TouchCollider();
    // Keeps further touches from queuing a second step during the delay.
    if (touch) touch->SetEnabled(false);
    LateExec(
        [this] {
            if (engine::Collider2D* t = TouchCollider()) t->SetEnabled(true);
            NextTune();
        },
        engine::WaitForSeconds(delay));
    return true;
}

void MusicSystem::NextTune() {
    ++index;
    // The picture count sets the cycle: with 4 pictures the index runs 0, 1, 2, 3 and back to 0.
    if (index >= static_cast<int>(sp.size())) index = 0;
    ShowTune();
    engine::AudioSource* source = music ? music->GetComponent<engine::AudioSource>() : nullptr;
    const bool silent = index == SILENT;
    // Set on every step, so leaving the silent position also lifts the mute.
    if (source) source->mute = silent;
    if (particals) particals->SetActive(!silent);
    if (animator) animator->Play(silent ? "idle" : "anim0");
}
