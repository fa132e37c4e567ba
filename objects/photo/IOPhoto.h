#pragma once
// A photo taken by the toy camera: a plain object showing the PNG file it names ("spritePath"). Thrown
// away it goes for good and gives every camera of the scene its shot back; its file stays in storage.
#include "core/interaction/IOSimple.h"

#include "engine/render/Texture.h"

#include <memory>
#include <string>

class IOPhoto : public IOSimple {
    ENGINE_COMPONENT(IOPhoto, IOSimple)
public:
    // Kind SIMPLE with the plain list, not respawnable, keeping the template's sound keys.
    void Init() override;
    // Destroys the photo and raises InteractiveSystem::Dump; true.
    bool OnDump() override;
    // The base record and "spritePath".
    engine::Json ToJSON(engine::Json node) override;
    // Takes "spritePath" and shows its picture; a missing, undecodable or refused file keeps the
    // template's picture and logs a line.
    void FromJSON(const engine::Json& node) override;
    // Shows the picture whole, pivot at its centre, 150 pixels per unit.
    void ShowPicture(std::shared_ptr<engine::Texture> picture);

    std::string photoUrl;
};
