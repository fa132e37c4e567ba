#pragma once
// A tile of the scene creator's room selection: it shows its custom room's thumbnail (taken when the
// child last left the room), opens the room in create mode when tapped, and offers a reset button that,
// once the child confirms, deletes the room's saved file and thumbnail so the room starts afresh. Every
// custom room is the scene "SceneCreator" with the scene id "custom_rooms/" + roomId.
#include "engine/scene/Reflection.h"
#include "engine/ui/UiImage.h"

#include <string>

class RoomSelector : public engine::Behaviour {
    ENGINE_COMPONENT(RoomSelector, engine::Behaviour)
public:
    static constexpr const char* path = "custom_rooms/";
    static constexpr const char* SCENE_NAME = "SceneCreator";

    // Shows the thumbnail before the tile's first frame.
    void Start() override;
    // The tile's button: "SceneCreator" with {"sceneId": "custom_rooms/" + roomId, "createMode": true}.
    void OnRoomSelected();
    // The reset button: asks "Do you want to reset this room?"; "Yes" deletes the room file and the
    // thumbnail and shows the thumbnail again, on the main thread.
    void ResetRoom();
    // The reset button while a thumbnail file is there (even an empty one); the thumbnail, decoded at its
    // own size, on roomImage. No file, an empty one or one that is not a picture leaves the picture
    // roomImage has (the last one logged).
    void ShowThumbnail();

    engine::Ref<engine::UiImage> roomImage;
    std::string roomId;
    engine::Ref<engine::SceneObject> resetButton;

private:
    std::string SceneId() const { return path + roomId; }
};
