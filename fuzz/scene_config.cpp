// The scene configuration every change of scene carries: the shell's typed getters, then the
// interactive system's choice of mode and room file when a room is entered with it.
#include "fuzz/FuzzTarget.h"
#include "fuzz/RoomFixture.h"

#include "core/ports/ConfigWorld.h"
#include "shell/data/ZD_JSONHelper.h"

#include "engine/base/Json.h"

ISLES_FUZZ_TARGET(scene_config) {
    auto config = engine::json::Parse(fuzz::Text(data, size));
    if (!config) return;
    const engine::Json before = *config;
    ZD_JSONHelper::GetSceneIDName(*config);
    ZD_JSONHelper::GetWorldName(*config);
    ZD_JSONHelper::GetBundleName(*config);
    ZD_JSONHelper::GetNextSceneType(*config);
    ZD_JSONHelper::GetText(*config, "createMode");
    // Reading never adds a key.
    if (*config != before) __builtin_trap();
    if (!config->is_object()) return;
    fuzz::RoomFixture room;
    ZD_JSONHelper::FillConfigWorld();
    ConfigWorld::WorldName(*config);
    room.storage.files["Room.json"] =
        R"({"items":[{"guid":"ball","pos_x":"1.5","pos_y":"0.5","pos_z":"0"},)"
        R"({"guid":"table","pos_x":"4","pos_y":"2","pos_z":"0","children":[)"
        R"({"name":"Shelf","children":[{"guid":"book","pos_x":"3.5","pos_y":"2","pos_z":"0"}]},)"
        R"({"name":"Top","children":[{"guid":"cup","pos_x":"5","pos_y":"3.9","pos_z":"0"}]}]}]})";
    if (!room.EnterAndLeave(*config)) __builtin_trap();
}
