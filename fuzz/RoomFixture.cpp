#include "fuzz/RoomFixture.h"

#include "core/ports/ConfigWorld.h"
#include "core/ground/IEGroundSurface.h"
#include "core/ground/IETableTop.h"
#include "core/interaction/IOSimple.h"
#include "core/interaction/IOWrapper.h"

#include "engine/physics/Collider2D.h"

namespace fuzz {

std::shared_ptr<CoreStorage::ReadOperation> MemoryStorage::Read(const std::string& fileName,
                                                                const std::string& defaultText) {
    auto read = std::make_shared<ReadOperation>();
    auto it = files.find(fileName);
    read->text = it != files.end() ? it->second : defaultText;
    read->Complete();
    return read;
}

bool MemoryStorage::Write(const std::string& fileName, std::string_view text) {
    files[fileName] = std::string(text);
    return true;
}

bool MemoryStorage::WriteBytes(const std::string& fileName, std::span<const std::uint8_t> bytes) {
    return Write(fileName, std::string(bytes.begin(), bytes.end()));
}

bool MemoryStorage::Rename(const std::string& fileName, const std::string& newName) {
    auto it = files.find(fileName);
    if (it == files.end()) return false;
    std::string text = std::move(it->second);
    files.erase(it);
    files[newName] = std::move(text);
    return true;
}

RoomFixture::RoomFixture() {
    SetUp();
    // Keeps each input quick; past the budget records are kept as they are, which is read too.
    InteractiveSystem::maxRoomRecords = 200;
    CoreStorage::SetInstance(&storage);
    IGameManager::SetInstance(&manager);
    for (const char* guid : {"ball", "cup", "book"}) Template<IOSimple>(guid, guid);
    // The table: a group whose shelf and top each keep their own "children".
    engine::SceneObject* table = Template<IOWrapper>("table", "table")->Root();
    table->GetComponent<engine::BoxCollider2D>()->SetSize({4, 3});
    engine::SceneObject* shelf = engine::SceneObject::CreateTemplate("Shelf");
    shelf->GetTransform()->SetParent(table->GetTransform(), false);
    shelf->GetTransform()->SetLocalPosition({0, -0.5f, -0.1f});
    shelf->AddComponent<engine::BoxCollider2D>()->SetSize({4, 0.2f});
    shelf->AddComponent<IEGroundSurface>()->localZ = -0.5f;
    engine::SceneObject* top = engine::SceneObject::CreateTemplate("Top");
    top->GetTransform()->SetParent(table->GetTransform(), false);
    top->GetTransform()->SetLocalPosition({0, 1.4f, -0.2f});
    top->AddComponent<engine::BoxCollider2D>()->SetSize({4, 0.2f});
    auto* t = top->AddComponent<IETableTop>();
    t->width = 4;
    t->height = 0.2f;
    t->depth = 0.2f;
    // The demo rooms' guids, so their shipped start files rebuild here too.
    for (const char* guid : {"demo-apple", "demo-ball", "demo-book", "demo-cup", "demo-plate", "demo-floor-lamp",
                             "demo-radio", "demo-wall-switch"})
        assets.byGuid[guid] = assets.byGuid["ball"];
    for (const char* guid : {"demo-table", "demo-shelf", "demo-cupboard", "demo-toy-chest"})
        assets.byGuid[guid] = assets.byGuid["table"];
    // Templates found by path too, as a record may name its template by path alone.
    for (const auto& [guid, prefab] : assets.byGuid) assets.byPath["prefabs/" + guid + ".json"] = prefab;
}

RoomFixture::~RoomFixture() {
    ConfigWorld::SetReader(nullptr);
    InteractiveSystem::maxRoomRecords = 10000;
    IGameManager::SetInstance(nullptr);
    CoreStorage::SetInstance(nullptr);
    TearDown();
}

bool RoomFixture::EnterAndLeave(const engine::Json& config) {
    engine::RoutineHandle loading = system->StartRoutine(system->OnSceneLoaded(config));
    // A rebuilt record takes two frames and its landing one: the fuzzer's rooms stay well inside this.
    for (int i = 0; i < 3000 && loading.IsRunning(); ++i) Step();
    if (loading.IsRunning()) return false;
    Step(5);
    engine::RoutineHandle leaving = system->StartRoutine(system->OnSceneUnload());
    for (int i = 0; i < 100 && leaving.IsRunning(); ++i) Step();
    return !leaving.IsRunning();
}

} // namespace fuzz
