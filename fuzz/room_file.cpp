// The room file "<sceneId>.json": rebuilt by the interactive system's LoadAll when the room is entered,
// written again by SaveAll when it is left.
#include "fuzz/FuzzTarget.h"
#include "fuzz/RoomFixture.h"

#include "engine/base/Json.h"

ISLES_FUZZ_TARGET(room_file) {
    const std::string text(fuzz::Text(data, size));
    std::optional<engine::Json> parsed = engine::json::Parse(text);
    const bool roomFile = parsed && parsed->is_object();
    fuzz::RoomFixture room;
    room.storage.files["Room.json"] = text;
    if (!room.EnterAndLeave({{"playMode", true}, {"sceneId", "Room"}})) __builtin_trap();
    // Left, the room is saved as a room file; a file that was not one is kept aside, byte for byte.
    auto saved = engine::json::Parse(room.storage.files["Room.json"]);
    if (!saved || !saved->is_object() || !(*saved)["items"].is_array()) __builtin_trap();
    auto aside = room.storage.files.find("Room.json.corrupt");
    if (roomFile != (aside == room.storage.files.end())) __builtin_trap();
    if (!roomFile && aside->second != text) __builtin_trap();
}
