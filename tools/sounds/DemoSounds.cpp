// Makes the demo content's sounds: short synthesised clips, named as the game's sound keys. Run at
// build time; nothing is downloaded. The pictures come from content/art/ (tools/art/).
//   isles_demo_sounds PACK_DIR [RESOURCES_DIR]
// A world pack's sounds go into the pack of that name beside PACK_DIR.
#include "tools/sounds/SoundSynth.h"

#include "engine/audio/AudioClip.h"
#include "engine/base/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace sounds;

namespace {

constexpr float kPi = 3.14159265f;

// Picking up, letting go and landing, heard in every room.
bool Handling(const std::string& dir) {
    bool ok = true;
    std::mt19937 noise(7);
    std::uniform_real_distribution<float> n01(-1, 1);
    auto pick = [](float t) { return Sweep(t, 520, 880, 0.12f); };
    auto release = [](float t) { return Sweep(t, 880, 520, 0.12f); };
    auto thud = [&](float t) { return 0.7f * Sweep(t, 160, 90, 0.18f) + 0.3f * n01(noise); };
    auto heavy = [&](float t) { return 0.8f * Sweep(t, 90, 50, 0.3f) + 0.2f * n01(noise); };
    ok &= Sound(dir, "pick up", 0.12f, pick);
    ok &= Sound(dir, "book impact", 0.12f, pick);
    ok &= Sound(dir, "release", 0.12f, release);
    ok &= Sound(dir, "groundHit", 0.18f, thud);
    ok &= Sound(dir, "light object drop impact", 0.18f, thud);
    ok &= Sound(dir, "heavy object impact sound", 0.3f, heavy);
    ok &= Sound(dir, "tap", 0.06f, [](float t) { return Sweep(t, 1400, 1200, 0.06f); });
    return ok;
}

// The home scene's menu music: a short looping tune of eight soft notes. It plays in the home scene,
// a built-in resource, before any pack is catalogued.
bool MenuTune(const std::string& resources) {
    const int rate = 22050;
    const float note = 0.3f;
    const float freqs[] = {523.25f, 659.25f, 783.99f, 659.25f, 587.33f, 698.46f, 880.0f, 698.46f};
    std::vector<std::int16_t> samples;
    for (float f : freqs)
        for (int i = 0; i < static_cast<int>(note * rate); ++i) {
            float t = static_cast<float>(i) / rate;
            float env = std::min(1.0f, t / 0.01f) * std::exp(-5.0f * t / note);
            float v = env * (0.8f * std::sin(2 * kPi * f * t) + 0.2f * std::sin(4 * kPi * f * t));
            samples.push_back(static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 9000));
        }
    auto clip = engine::AudioClip::Create("menu_tune", std::move(samples), 1, rate);
    engine::Files::CreateDirectories(resources + "/sounds");
    bool written = clip && engine::Files::WriteBytesAtomic(resources + "/sounds/menu_tune.wav", clip->EncodeWav());
    if (!written) std::fprintf(stderr, "demo sounds: could not write menu_tune\n");
    return written;
}

bool LampsAndCupboards(const std::string& dir) {
    bool ok = true;
    ok &= Sound(dir, "switch click", 0.05f, [](float t) { return Sweep(t, 2200, 1800, 0.05f); });
    ok &= Sound(dir, "radio tune", 0.3f, [](float t) { return 0.6f * Sweep(t, 300, 1200, 0.3f); });
    // 120 Hz and its second harmonic: both fit a whole number of periods in 0.5 s.
    ok &= LoopSound(dir, "lamp hum", 0.5f, [](float t) {
        return 0.6f * std::sin(2 * kPi * 120 * t) + 0.3f * std::sin(2 * kPi * 240 * t);
    });
    return ok;
}

bool ToyRoom(const std::string& dir) {
    bool ok = true;
    ok &= Sound(dir, "bubble pop", 0.08f, [](float t) { return Sweep(t, 900, 2400, 0.08f); });
    ok &= Sound(dir, "light tap on off 2", 0.05f, [](float t) { return 0.7f * Sweep(t, 1600, 1400, 0.05f); });
    ok &= Sound(dir, "ticket print", 0.4f, [](float t) { return 0.4f * std::sin(2 * kPi * 180 * t) * (std::fmod(t, 0.05f) < 0.025f ? 1.0f : 0.3f); });
    ok &= Sound(dir, "cash register", 0.3f, [](float t) { return 0.6f * Sweep(t, 2600, 2600, 0.3f); });
    ok &= Sound(dir, "tv switch", 0.06f, [](float t) { return 0.6f * Sweep(t, 500, 300, 0.06f); });
    ok &= Sound(dir, "remote beep", 0.1f, [](float t) { return 0.5f * Sweep(t, 1900, 1900, 0.1f); });
    ok &= Sound(dir, "gift open", 0.35f, [](float t) { return 0.6f * Sweep(t, 400, 1600, 0.35f); });
    // The music box's tunes loop on its own player: whole periods of each note.
    const float notes[3][4] = {{523.25f, 659.25f, 783.99f, 659.25f}, {392.0f, 440.0f, 493.88f, 440.0f}, {659.25f, 587.33f, 523.25f, 587.33f}};
    const char* tuneNames[] = {"tune one", "tune two", "tune three"};
    for (int i = 0; i < 3; ++i)
        ok &= LoopSound(dir, tuneNames[i], 1.0f, [&, i](float t) {
            int n = std::min(3, static_cast<int>(t * 4));
            return 0.5f * std::sin(2 * kPi * std::round(notes[i][n] / 4) * 4 * t);
        });
    return ok;
}

bool BedroomAndBathroom(const std::string& dir) {
    bool ok = true;
    std::mt19937 noise(11);
    std::uniform_real_distribution<float> n01(-1, 1);
    ok &= Sound(dir, "toilet flush", 0.9f, [&](float t) { return 0.5f * n01(noise) * (0.6f + 0.4f * std::sin(2 * kPi * 3 * t)) + 0.2f * Sweep(t, 400, 150, 0.9f); });
    // 60 Hz with its harmonics: whole periods in 0.5 s, so the loop has no click.
    ok &= LoopSound(dir, "chair buzz", 0.5f, [](float t) {
        float a = 2 * kPi * 60 * t;
        return 0.5f * std::sin(a) + 0.25f * std::sin(3 * a) + 0.12f * std::sin(5 * a);
    });
    return ok;
}

bool Kitchen(const std::string& dir) {
    std::mt19937 noise(11);
    std::uniform_real_distribution<float> n01(-1, 1);
    return Sound(dir, "eating", 0.35f, [&](float t) {
        // Three soft munches.
        float phase = std::fmod(t, 0.12f);
        return phase < 0.06f ? 0.5f * n01(noise) * (1 - phase / 0.06f) : 0.0f;
    });
}

bool JuiceBar(const std::string& dir) {
    bool ok = true;
    // Gulps: a low wobble in short bursts.
    ok &= Sound(dir, "drinking juice sound", 0.6f, [](float t) {
        const float gulp = std::fmod(t, 0.2f) < 0.09f ? 1.0f : 0.15f;
        return gulp * 0.7f * Sweep(t, 180, 120, 0.6f);
    });
    // Running water: a soft noise that loops.
    ok &= LoopSound(dir, "water running", 0.5f, [](float t) {
        const float n = std::sin(t * 12345.678f) * std::sin(t * 7919.0f + 1.3f);
        return 0.35f * n + 0.1f * std::sin(2 * kPi * 440 * t);
    });
    return ok;
}

bool PhotoStudio(const std::string& dir) {
    return Sound(dir, "camera click", 0.08f, [](float t) { return 0.7f * Sweep(t, 3000, 900, 0.08f); });
}

bool SkyAndChalk(const std::string& dir) {
    bool ok = true;
    // Chalk scratching on a board and a soft brushing, a second each; a click for the markers.
    ok &= Sound(dir, "chalk writing sound_1Sec", 1.0f, [](float t) {
        const float n = std::sin(t * 23456.7f) * std::sin(t * 9133.0f + 0.7f);
        return (std::fmod(t, 0.25f) < 0.18f ? 0.45f : 0.1f) * n;
    });
    ok &= Sound(dir, "duster sound01sec", 1.0f, [](float t) {
        const float n = std::sin(t * 5432.1f) * std::sin(t * 3011.0f + 0.3f);
        return 0.3f * n * (0.6f + 0.4f * std::sin(2 * kPi * 3 * t));
    });
    ok &= Sound(dir, "number click sound", 0.05f, [](float t) { return 0.6f * Sweep(t, 2200, 1200, 0.05f); });
    return ok;
}

bool NightNursery(const std::string& dir) {
    bool ok = true;
    // The lift's whirr and the moon's twinkle.
    ok &= Sound(dir, "lift whirr", 0.5f, [](float t) { return 0.6f * Sweep(t, 180, 420, 0.5f); });
    ok &= Sound(dir, "twinkle", 0.4f, [](float t) { return Sweep(t, 1500, 2400, 0.4f); });
    return ok;
}

bool Playroom(const std::string& dir) {
    // A rattle of noise with a falling tone under it.
    std::mt19937 noise(38);
    std::uniform_real_distribution<float> n01(-1, 1);
    return Sound(dir, "trash sound", 0.35f, [&](float t) { return 0.5f * n01(noise) + 0.4f * Sweep(t, 420, 160, 0.35f); });
}

bool GardenAndHall(const std::string& dir) {
    bool ok = true;
    ok &= Sound(dir, "soap squirt", 0.15f, [](float t) { return 0.5f * Sweep(t, 1200, 300, 0.15f); });
    ok &= Sound(dir, "lake splash", 0.3f, [](float t) { return 0.4f * Sweep(t, 600, 200, 0.3f) * std::sin(t * 90); });
    return ok;
}

// The monster house's pack: juice poured from a jar, the machine or a jug, a gurgle that falls.
bool MonsterHouse(const std::string& dir) {
    return Sound(dir, "water or juice pouring sound", 0.7f, [](float t) {
        const float n = std::sin(t * 9876.5f) * std::sin(t * 4321.0f + 0.9f);
        return 0.3f * n + 0.35f * Sweep(t, 520, 260, 0.7f) * (0.6f + 0.4f * std::sin(2 * kPi * 14 * t));
    });
}

// The monster hall's doors, discs and presents.
bool MonsterHall(const std::string& dir) {
    bool ok = true;
    auto creak = [](float from, float to, float len) {
        return [=](float t) { return 0.5f * Sweep(t, from, to, len) * (0.7f + 0.3f * std::sin(2 * kPi * 30 * t)); };
    };
    ok &= Sound(dir, "wooddooropen", 0.35f, creak(300, 520, 0.35f));
    ok &= Sound(dir, "wooddoorclose", 0.25f, [](float t) { return 0.7f * Sweep(t, 220, 90, 0.25f); });
    ok &= Sound(dir, "cupboard open", 0.2f, creak(420, 640, 0.2f));
    ok &= Sound(dir, "cupboard close", 0.15f, [](float t) { return 0.6f * Sweep(t, 300, 140, 0.15f); });
    ok &= Sound(dir, "small door creak", 0.3f, creak(700, 1100, 0.3f));
    ok &= Sound(dir, "disk", 0.12f, [](float t) { return 0.5f * Sweep(t, 1200, 900, 0.12f); });
    ok &= Sound(dir, "gift box open", 0.4f, [](float t) { return 0.5f * Sweep(t, 660, 1320, 0.4f); });
    ok &= Sound(dir, "gift box close", 0.2f, [](float t) { return 0.5f * Sweep(t, 880, 440, 0.2f); });
    return ok;
}

// The monster dining room: a fork or a spoon picked up, a short bright clink with a ring after it.
bool MonsterDiningRoom(const std::string& dir) {
    return Sound(dir, "cutlery pick up", 0.25f, [](float t) {
        const float ring = std::exp(-18 * t);
        return 0.5f * ring * (std::sin(2 * kPi * 2600 * t) + 0.6f * std::sin(2 * kPi * 3900 * t));
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: isles_demo_sounds PACK_DIR [RESOURCES_DIR]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::string resources = argc > 2 ? argv[2] : dir;
    engine::Files::CreateDirectories(dir + "/sounds");
    bool ok = Handling(dir);
    ok &= MenuTune(resources);
    ok &= LampsAndCupboards(dir);
    ok &= ToyRoom(dir);
    ok &= BedroomAndBathroom(dir);
    ok &= Kitchen(dir);
    ok &= JuiceBar(dir);
    ok &= PhotoStudio(dir);
    ok &= SkyAndChalk(dir);
    ok &= NightNursery(dir);
    ok &= Playroom(dir);
    ok &= GardenAndHall(dir);
    // Each world pack's sounds go into its own pack, beside the demo pack.
    const std::string packs = dir.substr(0, dir.find_last_of('/'));
    for (const auto& [pack, make] : {std::pair{"monster_house", &MonsterHouse}, std::pair{"monster_house", &MonsterDiningRoom}}) {
        const std::string packDir = packs + "/" + pack;
        engine::Files::CreateDirectories(packDir + "/sounds");
        ok &= make(packDir);
    }
    ok &= MonsterHall(packs + "/monster_house");
    return ok ? 0 : 1;
}
