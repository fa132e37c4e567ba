/*
 * Links one room tile to two stored files, the room's .json and its .png, whose names both come
 * from SceneId(). ShowThumbnail decides from the .png alone what the tile shows and whether reset
 * is offered, so it runs at the start and again after a reset.
 */
#include "shell/creator/RoomSelector.h"

#include "core/ports/SceneConfig.h"

#include "shell/flow/GameManager_2.h"
#include "shell/flow/ShellDialogs.h"
#include "shell/storage/StorageManager.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(RoomSelector, ENGINE_FIELD(roomImage) ENGINE_FIELD(roomId) ENGINE_FIELD(resetButton))
ENGINE_MESSAGES(RoomSelector, ENGINE_MESSAGE(OnRoomSelected) ENGINE_MESSAGE(ResetRoom))

void RoomSelector::Start() { ShowThumbnail(); }

// A roomId of "3" gives the scene id "custom_rooms/3"; the scene name is the same for each tile,
// so only this id tells the rooms apart.
void RoomSelector::OnRoomSelected() {
    engine::Json config = engine::Json::object();
    config[SceneConfig::kSceneId] = SceneId();
    config[SceneConfig::kCreateMode] = true;
    GameManager_2::LoadScene(SCENE_NAME, config);
}

void RoomSelector::ResetRoom() {
    engine::Ref<RoomSelector> self(this);
    // The dialog layer hands the answer to the main thread; the tile may be gone by then.
    ShellDialogs::ShowDialog("Mopo", "Do you want to reset this room?", {"Yes", "Cancel"}, [self](int index) {
        RoomSelector* tile = self.Get();
        // The index follows the order of the labels above, so 0 is "Yes"; reordering them would
        // change which answer deletes.
        if (index != 0 || !tile) return;
        StorageManager::Delete(tile->SceneId() + ".json");
        StorageManager::Delete(tile->SceneId() + ".png");
        tile->ShowThumbnail();
    });
}

void RoomSelector::ShowThumbnail() {
    const std::string file = SceneId() + ".png";
    std::optional<std::vector<std::uint8_t>> bytes = StorageManager::ReadBytesNow(file);
    // This comes before the early returns so that the button is also switched off when there is no
    // file.
    if (engine::SceneObject* button = resetButton.Get()) button->SetActive(bytes.has_value());
    if (!bytes || bytes->empty()) return;
    std::shared_ptr<engine::Texture> picture = engine::Texture::LoadFromPNG(*bytes);
    if (!picture) {
        engine::Log::Warning("RoomSelector: " + file + " is not a picture; the tile keeps its own");
        return;
    }
    engine::UiImage* image = roomImage.Get();
    if (!image) return;
    image->sprite = engine::Sprite::Create(picture, engine::Rect{0, 0, float(picture->Width()), float(picture->Height())});
}
