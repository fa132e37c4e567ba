// The interactive system's scene routines, the back key and the room file.
#include "core/util/Analytics.h"

#include "core/ports/SceneConfig.h"
#include "core/ports/ConfigWorld.h"
#include "core/ports/CoreStorage.h"
#include "core/ports/IGameManager.h"
#include "core/interaction/InteractiveSystem.h"
#include "core/ports/PaletteItem.h"
#include "core/util/Utilities.h"

#include "engine/base/Log.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <iterator>

namespace {
std::string TrimBlanks(const std::string& text) {
    auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Records one room file may rebuild; each takes frames to settle, so a longer list would keep the
// room loading for ever. The rest are kept and written back as they are.

// A record worth keeping when it cannot be rebuilt now: it names a template that may come back.
bool WorthKeeping(const engine::Json& record) {
    return record.is_object() && !engine::json::AsString(engine::json::Get(record, "guid")).empty();
}
} // namespace

// The room's mode switch is a button bound to the system by name, and content may start a pan.
ENGINE_MESSAGES(InteractiveSystem, ENGINE_MESSAGE(ToggleSystemHandler) ENGINE_MESSAGE(StartPanning))

// ---- Scene routines ----

engine::Routine InteractiveSystem::OnSceneLoaded(engine::Json configData) {
    const SceneConfig config = SceneConfig::Read(configData);
    _configData = configData;
    sceneId = TrimBlanks(config.sceneId);
    if (config.exportScene)
        if (engine::Transform* scene = GetTransform()->Find("Scene")) scene->GetSceneObject()->SetActive(true);
    gameplay.iSystem = this;
    creator.iSystem = this;
    if (config.createMode) iSystemHandler = &creator;
    else if (config.playMode) iSystemHandler = &gameplay;
    if (IOScrollingObject* scroller = scrollingListner.Get()) scroller->InitializeCameraPosition(configData);
    co_await FetchAll();
    co_await StartIObjects();
    if (!sceneId.empty()) co_await LoadAll(configData);
    if (iSystemHandler) co_await iSystemHandler->OnEnter(nullptr);
    if (ConfigWorld::WorldName(configData) == "UnderwaterTown") {
        isUnderwaterScene = true;
        bubbleSpawner = GetComponent<engine::ParticleSystem>();
        emitParams = {};
    }
    gameStartTime = engine::Clock::Now();
}

engine::Routine InteractiveSystem::OnSceneUnload() {
    if (IOScrollingObject* scroller = scrollingListner.Get()) scroller->SaveCameraPosition(_configData);
    if (iSystemHandler) {
        engine::Json data = ExportJSON();
        co_await gameplay.OnSceneUnload(data);
        co_await creator.OnSceneUnload(data);
        SaveAll(data);
    }
    double minutes = (engine::Clock::Now().ToUnixSecondsExact() - gameStartTime.ToUnixSecondsExact()) / 60.0;
    Analytics::Builder("Scene_Closed")
        .Add("scene_id", ConfigWorld::WorldName(_configData) + "_" + SceneConfig::Read(_configData).sceneId)
        .Add("Time_Played_in_mins", minutes)
        .Send();
}

bool InteractiveSystem::OnBackButton() {
    // As in the frame update: an object's answer may make others join or leave; the walk then goes on
    // by key.
    for (auto it = iObjects.begin(); it != iObjects.end();) {
        int key = it->first;
        unsigned version = iObjectsVersion;
        if (IObject* object = it->second.Get(); object && object->OnBackButton()) return true;
        it = iObjectsVersion == version ? std::next(it) : iObjects.upper_bound(key);
    }
    return (creator.IsActive || creator.IsCapturing()) && creator.OnBack();
}

void InteractiveSystem::ToggleSystemHandler() {
    // The handler changes only at the end of a switch, so a second one would switch the same way.
    if (toggleRoutine.IsRunning()) {
        engine::Log::Info("ToggleSystemHandler: a switch is running; the toggle is ignored");
        return;
    }
    toggleRoutine = StartRoutine(ToggleSystemHandlerCoroutine(), "ToggleSystemHandlerCoroutine");
}

engine::Routine InteractiveSystem::ToggleSystemHandlerCoroutine() {
    bool toCreate = iSystemHandler == &gameplay;
    if (!toCreate && iSystemHandler != &creator) co_return;
    if (engine::Animator* a = creator.animator.Get()) a->SetBool(CreatorSystemHandler::IsCreator, toCreate);
    else engine::Log::Info("ToggleSystemHandler: no mode switch animator");
    if (toCreate) {
        co_await gameplay.SwitchTo(&creator);
        iSystemHandler = &creator;
    } else {
        co_await creator.SwitchTo(&gameplay);
        iSystemHandler = &gameplay;
    }
}

// ---- The room file ----

engine::Json InteractiveSystem::ExportJSON() {
    std::vector<const IObject*> leaveOut;
    for (const auto& p : gameplay.paletteObjects)
        if (p) leaveOut.push_back(p.Get());
    engine::Json items = engine::Json::array();
    items.get_ref<engine::Json::array_t&>().reserve(GetTransform()->ChildCount() + unrestoredItems.size());
    AppendRecords(GetTransform(), items, leaveOut);
    for (const engine::Json& record : unrestoredItems) items.push_back(record);
    engine::Json data = engine::Json::object();
    data["items"] = std::move(items);
    return data;
}

void InteractiveSystem::SerializeChildren(engine::Transform* parentTransform, engine::Json& children) {
    AppendRecords(parentTransform, children, {});
}

void InteractiveSystem::AppendRecords(engine::Transform* parentTransform, engine::Json& children,
                                      const std::vector<const IObject*>& leaveOut) {
    if (!parentTransform) return;
    if (!children.is_array()) children = engine::Json::array();
    for (IEntity* entity : Utilities::GetImmediateIEntities<IEntity>(parentTransform)) {
        // A grouping entity saves its movable objects in its place.
        if (entity->id == ID::CHILDREN_SERIALIZER) {
            AppendRecords(entity->GetTransform(), children, leaveOut);
            continue;
        }
        auto* object = dynamic_cast<IObject*>(entity);
        if (!object) continue;
        // Characters, and the palette's babies, pets and creatures, come back through the placement.
        if (object->id == ID::CHARACTER) continue;
        if (std::find(leaveOut.begin(), leaveOut.end(), object) != leaveOut.end()) continue;
        engine::Json record = object->ToJSON(engine::Json());
        if (!record.is_null() && !record.empty()) children.push_back(std::move(record));
    }
}

bool InteractiveSystem::SaveAll(const engine::Json& data) {
    if (sceneId.empty()) {
        engine::Log::Warning("SaveAll: the scene has no scene id; no room file is written");
        return false;
    }
    std::string fileName = sceneId + ".json";
    if (keepDamagedRoomFile) {
        engine::Log::Error("SaveAll: " + fileName + " is damaged and could not be set aside; it is kept as it is "
                           "and the room is not saved");
        return false;
    }
    CoreStorage* storage = CoreStorage::Instance();
    if (!storage) {
        engine::Log::Warning("SaveAll: no storage; " + fileName + " is not written");
        return false;
    }
    const std::string text = engine::json::Dump(data, -1, lastSavedLength + lastSavedLength / 8);
    lastSavedLength = text.size();
    if (!storage->Write(fileName, text)) {
        engine::Log::Error("SaveAll: " + fileName + " could not be written; the room keeps its last saved state");
        return false;
    }
    return true;
}

engine::Routine InteractiveSystem::LoadAll(engine::Json configData) {
    unrestoredItems.clear();
    // Each rebuilt record waits frames and holders rebuild theirs at once, so one budget bounds the
    // whole file; it ends with the load, also when the load is stopped.
    recordsLeft = maxRoomRecords;
    struct BudgetEnd {
        InteractiveSystem* system;
        ~BudgetEnd() { system->recordsLeft = -1; }
    } budgetEnd{this};
    const std::string fileName = sceneId + ".json";
    keepDamagedRoomFile = false;
    engine::Json sceneData;
    // A file that is not a room file is set aside and the storage's next source read (the room's
    // shipped state, else the default), so a broken save never stops the load and is never lost.
    // One that cannot be set aside is left as it is and read past, and the room never saves over it.
    bool pastWritable = false;
    for (int attempt = 0;; ++attempt) {
        CoreStorage* storage = CoreStorage::Instance();
        std::string text = DEFAULT_ROOM;
        bool unreadable = false, fromWritable = false;
        if (storage) {
            std::shared_ptr<CoreStorage::ReadOperation> read =
                pastWritable ? storage->ReadShipped(fileName, DEFAULT_ROOM) : storage->Read(fileName, DEFAULT_ROOM);
            if (read) {
                co_await engine::Wait::Operation(read);
                text = read->text;
                unreadable = read->unreadable;
                fromWritable = (read->fromWritable || read->unreadable) && !pastWritable;
            }
        }
        // An unreadable file is set aside like a broken one: saving over it would lose the child's room.
        std::optional<engine::Json> parsed = unreadable ? std::nullopt : engine::json::Parse(text);
        if (parsed && parsed->is_object()) {
            sceneData = std::move(*parsed);
            break;
        }
        bool setAside = !pastWritable && attempt < 3 && storage && storage->Rename(fileName, fileName + ".corrupt");
        if (!setAside && fromWritable) {
            // Its ".corrupt" name taken by a folder, say: the damaged bytes stay where they are.
            keepDamagedRoomFile = true;
            pastWritable = true;
            engine::Log::Error("LoadAll: " + fileName + " is not a room file and could not be set aside; it is kept "
                               "as it is, the room starts from its shipped state and is not saved over it");
            continue;
        }
        engine::Log::Error("LoadAll: " + fileName + " is not a room file" +
                           (setAside ? "; kept as " + fileName + ".corrupt" : "; the room starts empty"));
        if (!setAside) {
            sceneData = *engine::json::Parse(DEFAULT_ROOM);
            break;
        }
    }

    const engine::Json& items = engine::json::Get(sceneData, "items");
    std::vector<engine::Ref<IObject>> rebuilt;
    size_t count = items.is_array() ? items.size() : 0;
    const size_t limit = size_t(maxRoomRecords);
    if (count > limit) {
        engine::LogLine(engine::LogLevel::Warning) << "LoadAll: " << fileName << ": " << count << " items; only the first "
                                                   << limit << " are rebuilt, the rest are kept as they are";
        count = limit;
    }
    size_t i = 0;
    for (; i < count && CanRebuild(); ++i) {
        const engine::Json& record = items[i];
        IObject* created = GenerateIObject(record);
        if (!created) {
            if (!CanRebuild()) break;
            engine::Log::Warning(engine::json::AsString(engine::json::Get(record, "guid")) + " not found");
            if (WorthKeeping(record)) unrestoredItems.push_back(record);
            continue;
        }
        engine::Ref<IObject> object(created);
        created->FromJSON(record);
        co_await engine::WaitForNextFrame();
        if (!object) continue;
        rebuilt.push_back(object);
        std::vector<engine::Ref<IObject>> inside;
        for (IObject* o : object->GetSceneObject()->GetComponentsInChildren<IObject>(false)) inside.emplace_back(o);
        for (const auto& o : inside)
            if (o && !o->GetISystem()) o->SetISystem(this);
        co_await engine::WaitForNextFrame();
    }
    for (; items.is_array() && i < items.size(); ++i)
        if (WorthKeeping(items[i])) unrestoredItems.push_back(items[i]);

    std::stable_sort(rebuilt.begin(), rebuilt.end(), [](const engine::Ref<IObject>& a, const engine::Ref<IObject>& b) {
        if (!a || !b) return bool(a) && !b;
        return a->CompareTo(b) < 0;
    });
    for (const auto& object : rebuilt) {
        if (!object) continue;
        object->OnReleased();
        co_await engine::WaitForNextFrame();
    }

    if (IGameManager* manager = IGameManager::Instance()) manager->ShowBackButton(true);
    if (iSystemHandler) {
        co_await gameplay.OnSceneLoaded(configData, sceneData);
        if (iSystemHandler == &creator) co_await creator.OnSceneLoaded(configData, sceneData);
    }
}
