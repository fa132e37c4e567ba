/*
 * Sets up a room in which an object can be dropped and the outcome read back from three records:
 * the journal, the audio history and the analytics events. BuildRoom runs inside the base SetUp,
 * before the system wakes, and supplies templates, sounds and a main ground; SetUp then fetches
 * what the system found or made and clears the journal and the audio history. TearDown takes back
 * the global hooks, which point into the fixture.
 */
#include "DropTestScene.h"

#include "engine/audio/AudioSystem.h"
#include "engine/services/AnalyticsService.h"

#include <stdexcept>
#include <variant>

namespace droptest {

ENGINE_REGISTER_NAMED(droptest::Scripted, "droptest::Scripted", droptest_Scripted)
ENGINE_REGISTER_NAMED(droptest::Cup, "droptest::Cup", droptest_Cup)
ENGINE_REGISTER_NAMED(droptest::NotingGround, "droptest::NotingGround", droptest_NotingGround)

namespace {
void Note(const engine::Component* c, const std::string& call) {
    coretest::Journal().push_back(c->GetSceneObject()->Name() + ":" + call);
}
} // namespace

// Noted before the throw, so the journal shows that the holder was asked even when it breaks.
bool Scripted::OnHandleInteractee(IObject* interactee) {
    Note(this, "OnHandleInteractee");
    if (throws) throw std::runtime_error("broken holder");
    return takes;
}

bool Scripted::OnObstructInteractee(IObject* interactee) {
    Note(this, "OnObstructInteractee");
    return obstructs;
}

// The named entity becomes a child of the cup and the base is not asked. A null interactor or
// another name goes on to the normal handling.
bool Cup::OnHandleInteractor(IEntity* interactor) {
    if (interactor && interactor->GetSceneObject()->Name() == grabs) {
        interactor->GetTransform()->SetParent(GetTransform());
        return true;
    }
    return IObject::OnHandleInteractor(interactor);
}

// The line is written before the base decides, so it counts offers to the ground, whatever the
// base returns. The interactee must not be null.
bool NotingGround::OnHandleInteractee(IObject* interactee) {
    coretest::Journal().push_back("ground took " + interactee->GetSceneObject()->Name());
    return IEMainGround::OnHandleInteractee(interactee);
}

std::shared_ptr<engine::Prefab> FakeAssets::LoadTemplateByGUID(const std::string& guid) {
    auto it = byGuid.find(guid);
    return it == byGuid.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Prefab> FakeAssets::LoadTemplateByPath(const std::string& path) {
    auto it = byPath.find(path);
    return it == byPath.end() ? nullptr : it->second;
}

void DropScene::BuildRoom() {
    engine::AudioSystem::Init(false);
    engine::AnalyticsService::Clear();
    CoreAssets::SetInstance(&assets);
    clips = {"release", "groundHit", "pick up"};
    // Looks into clips at call time, so a test can take a key away to make its clip missing. A
    // clip is 441 silent samples at 44100 Hz, 10 ms long.
    SoundManager::SetClipFinder([this](const std::string& name) -> std::shared_ptr<engine::AudioClip> {
        if (!clips.count(name)) return nullptr;
        return engine::AudioClip::Create(name, std::vector<std::int16_t>(441, 0), 1, 44100);
    });
    // The room has no camera, so the creation looks for the sound player's child under the system.
    engine::SceneObject* audio = Make("AudioSystem", room->GetTransform());
    audio->AddComponent<SoundManager>();
    audio->AddComponent<engine::AudioSource>();
    // Far below everything, so it takes objects only as the last resort, never in a walk.
    MakeEntity<NotingGround>("ground", nullptr, {0, -1000, 0});
}

void DropScene::SetUp() {
    CoreScene::SetUp();
    sound = system->Audio();
    trash = system->Trash.Get();
    ground = dynamic_cast<NotingGround*>(system->mainGround.Get());
    // Stops here if the system's creation did not find or make one of its companions; the lines
    // below use the sound player unchecked.
    ASSERT_TRUE(sound && sound->player && trash && ground && system->ComboSystem && system->mergerSystem);
    // Past the muted start of the scene; also a frame time for motions that take their step from it.
    StepSeconds(SoundManager::MUTE_AT_START);
    ASSERT_FALSE(sound->audioDisabled);
    // The movable object's own keys, as if resolved earlier in the scene.
    for (const char* key : {"release", "groundHit", "pick up"}) sound->GetAudioClip(key);
    coretest::Journal().clear();
    engine::AudioSystem::ClearHistory();
}

// The clip finder captures this fixture and the assets are its member, so both hooks are cleared
// before the fixture goes away.
void DropScene::TearDown() {
    SoundManager::SetClipFinder(nullptr);
    CoreAssets::SetInstance(nullptr);
    engine::AnalyticsService::Clear();
    CoreScene::TearDown();
}

// The kind is set in the hook, before registration, because Init copies it into id; the default
// kind would be used otherwise.
Scripted* DropScene::AddScripted(const std::string& name, int kind, engine::Vector3 position, engine::Vector2 size) {
    return Add<Scripted>(name, position, size, [kind](Scripted* s) { s->kind = kind; });
}

Cup* DropScene::AddCup(const std::string& name, engine::Vector3 position, std::initializer_list<int> filter) {
    return Add<Cup>(name, position, {1, 1}, [&](Cup* cup) { cup->onReleaseFilter.AddInteractors(filter); });
}

std::vector<std::string> DropScene::Played() const {
    std::vector<std::string> names;
    for (const auto& record : engine::AudioSystem::History()) names.push_back(record.clip);
    return names;
}

std::vector<std::string> DropScene::Events() const {
    std::vector<std::string> lines;
    for (const auto& event : engine::AnalyticsService::Events()) {
        std::string line = event.name;
        for (const auto& p : event.parameters) {
            line += " " + p.name + "=";
            // A value that is not a string leaves its name with nothing after the equals sign.
            if (const auto* s = std::get_if<std::string>(&p.value)) line += *s;
        }
        lines.push_back(line);
    }
    return lines;
}

int DropScene::GroundTook(const std::string& name) const {
    int n = 0;
    // Compares whole lines, so "cup" does not count a line about "cup1"; each match adds 1.
    for (const std::string& line : coretest::Journal()) n += line == "ground took " + name;
    return n;
}

} // namespace droptest
