#pragma once
// The credits: one long rich-text block that scrolls up on its own, follows a finger dragging it up or
// down, and wraps around once it has left the view wholly, so it never runs out.
//
//   Section().AddTitle("Isles").BR().AddCategory("Game Art").AddName("Ada").ToString()
//     == "<b>Isles</b><br><br><size=60%>Game Art<size=100%><br>Ada<br>"
#include "engine/base/Math.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiText.h"

#include <memory>
#include <string>
#include <vector>

// Builds rich-text markup; every adding call returns the same section, so calls chain.
class Section {
public:
    Section& AddTitle(const std::string& title);
    Section& BR();
    Section& AddName(const std::string& name);
    Section& AddCategory(const std::string& category);
    Section& Add(const std::string& custom);
    const std::string& ToString() const { return output; }

private:
    std::string output;
};

// On the scrolling block. Bounds are in text units, 100 to a world unit.
class Credits : public engine::Behaviour {
    ENGINE_COMPONENT(Credits, engine::Behaviour)
public:
    static constexpr float AUTO_SCROLL = 0.01f; // world units a frame, not scaled by the frame time

    std::shared_ptr<engine::Prefab> titlePrefab; // carries the text that shows the credits
    engine::Ref<engine::UiText> text;
    engine::Ref<engine::Camera> camera;
    engine::Bounds bounds;
    float bottomLimit = 0; // upper edge of the view (camera y + orthographic size)
    float topLimit = 0;    // lower edge of the view

    // The whole text, block by block (the sections are not read).
    static std::string Content();
    // Builds the text and its object, a child of the credits at scale 1.
    void addContent(const std::vector<Section>& sections);
    // A copy of titlePrefab showing text; none, with a log line, without a template or its text.
    engine::SceneObject* buildSceneObject(const std::string& content);
    // Moves the block by dy world units along its own up axis.
    void Move(float dy);
    void OnDrag(float dy) { Move(dy); }
    // The text's bounds relative to the block, in text units.
    engine::Bounds ReadBounds();

protected:
    void Start() override;
    void Update() override;
};

// The touch area over the credits: one finger at a time drags the block.
class CreditsScroller : public engine::Behaviour, public engine::IPointerReceiver {
    ENGINE_COMPONENT(CreditsScroller, engine::Behaviour)
public:
    ~CreditsScroller() override;
    // Offered presses before the UI, whose backdrop under the credits would take them; presses on a
    // button still go to the UI.
    static constexpr int ROUTER_PRIORITY = -110;
    static constexpr int NO_POINTER = -999;

    engine::Ref<Credits> credits;
    engine::Ref<engine::BoxCollider2D> collider2D;
    engine::Ref<engine::Camera> camera;
    int pId = NO_POINTER;
    float start = 0;

    bool OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // World y of a screen point; false without a camera.
    bool WorldPoint(engine::Vector2 screen, engine::Vector2& world) const;
};
