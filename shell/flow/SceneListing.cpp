/*
 * Builds the listing as text in one pass: Text first appends the entities of the scene's
 * interactive systems, then walks the canvases for controls. Entities are measured by projecting
 * their collider bounds through one camera, controls by their own screen rectangles, and
 * TopLeftRect turns both into the same top-left pixel form. The helpers append finished lines to
 * one shared string, so the order of the calls is the order of the output.
 */
#include "shell/flow/SceneListing.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/ports/CharacterDrawer.h"
#include "core/ports/PaletteItem.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiSelectable.h"
#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace SceneListing {
namespace {

// The scene's active interactive systems, root by root.
std::vector<InteractiveSystem*> FindSystems(engine::Scene* scene) {
    std::vector<InteractiveSystem*> systems;
    if (!scene) return systems;
    for (engine::SceneObject* root : scene->RootObjects())
        for (InteractiveSystem* system : root->GetComponentsInChildren<InteractiveSystem>(false)) systems.push_back(system);
    return systems;
}

std::string SceneName(const engine::SceneObject* o) {
    // A null object, or one that is in no scene, gets an empty scene name.
    engine::Scene* scene = o ? o->GetScene() : nullptr;
    return scene ? scene->Name() : "";
}

// Screen pixels, origin bottom-left, as [left, top, width, height] from the top left.
engine::Json TopLeftRect(float left, float bottom, float right, float top) {
    // With a height of 1080, left 100, bottom 200, right 300 and top 500 give [100, 580, 200,
    // 300]. Each number is rounded on its own, so left plus width can differ by a pixel from the
    // rounded right edge: 0.4 to 1.6 gives left 0 and width 1.
    const float height = float(engine::Screen::Height());
    return {std::lround(left), std::lround(height - top), std::lround(right - left), std::lround(top - bottom)};
}

// Plain values only: a selection item's names and world are strings and enums.
class PlainWrite : public engine::WriteContext {
public:
    engine::Json RefToJson(const engine::Object*) override { return nullptr; }
    engine::Json AssetToJson(std::type_index, const void*) override { return nullptr; }
};

// The fields a selection item carries, by their reflected names, and the keys the listing gives them;
// false when the component lacks one of them.
bool AddSelectionFields(const engine::Component& c, engine::Json& line) {
    static const std::pair<const char*, const char*> kKeys[] = {
        {"sceneName", "sceneName"}, {"sceneID", "sceneId"}, {"_islandName", "world"}};
    // All the fields are found before one is written, so a component that lacks a field leaves the
    // line untouched and the caller can go on to the next component.
    std::vector<const engine::FieldDef<engine::Component>*> found;
    const auto fields = c.GetType().AllFields();
    for (const auto& entry : kKeys) {
        const char* field = entry.first;
        auto it = std::find_if(fields.begin(), fields.end(), [field](const auto* f) { return f->name == field; });
        if (it == fields.end()) return false;
        found.push_back(*it);
    }
    PlainWrite context;
    for (size_t i = 0; i < found.size(); ++i) {
        engine::Json value;
        // The reflected writer reads the value from the component by field definition, so this
        // code needs no knowledge of the component's class.
        found[i]->write(c, value, context);
        line[kKeys[i].second] = value;
    }
    return true;
}

void ListEntities(engine::Scene* scene, std::string& out) {
    const std::vector<InteractiveSystem*> systems = FindSystems(scene);
    if (systems.empty()) return; // menus: controls only
    // Every system's entities on the screen the child sees, through the first system's camera.
    engine::Camera* camera = systems.front()->Camera();
    // Without a camera there are no rectangles to give. Only the entity part ends here; Text still
    // goes on to the controls.
    if (!camera) {
        engine::Log::Warning("listing: the scene's interactive system has no camera; its entities are left out");
        return;
    }
    for (InteractiveSystem* system : systems) {
        for (const auto& [key, ref] : system->iEntities) {
            IEntity* entity = ref.Get();
            // An empty reference has nothing to list, and an entity without a main collider has no
            // bounds to project.
            if (!entity || !entity->MainCollider()) continue;
            engine::Bounds b = entity->MainCollider()->GetBounds();
            // Two opposite corners of the world box are projected. Either may land further left or
            // lower, depending on how the camera is turned, so the rectangle below takes the
            // smaller and larger of each coordinate: x values of 640 and 420 give left 420 and
            // width 220.
            engine::Vector3 lo = camera->WorldToScreenPoint(b.min());
            engine::Vector3 hi = camera->WorldToScreenPoint(b.max());
            engine::Json line = {
                {"scene", SceneName(entity->GetSceneObject())},
                {"name", entity->GetSceneObject()->Name()},
                {"class", entity->GetType().name},
                {"id", entity->id},
                {"rect", TopLeftRect(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y))},
            };
            // The key is absent for the first system, so a reader can take its absence to mean the
            // main one.
            if (system != systems.front()) line["system"] = system->GetSceneObject()->Name();
            // The entity itself, as a rule, else another component of its object.
            if (!AddSelectionFields(*entity, line))
                for (const engine::Component* c : entity->GetSceneObject()->GetComponents<engine::Component>())
                    if (c != entity && AddSelectionFields(*c, line)) break;
            // This cast and the two below are independent of each other, so an entity that matches
            // more than one class gets the keys of each.
            if (const auto* item = dynamic_cast<const PaletteItem*>(entity)) {
                line["guid"] = item->PreferredGuid();
                line["inPalette"] = item->InPalette();
            }
            if (const auto* character = dynamic_cast<const ICharacter*>(entity)) line["state"] = character->CurrentStateName();
            if (const auto* drawer = dynamic_cast<const CharacterDrawer*>(entity))
                line["showing"] = std::string(engine::json::EnumName(drawer->IsShowing));
            // Each object is dumped whole and closed with a line break, which lets a reader parse
            // the listing line by line.
            out += engine::json::Dump(line) + "\n";
        }
    }
}

// The component of an object that takes a press: a widget, else a behaviour taking clicks or presses.
engine::Behaviour* PressTaker(const engine::SceneObject& o) {
    // Enabled is asked here, not whether the widget can be used: a greyed-out widget is still
    // listed, with "interactable" false. A disabled widget is passed over and the behaviours get
    // their turn.
    for (auto* s : o.GetComponents<engine::UiSelectable>())
        if (s->Enabled()) return s;
    // The handler interfaces are separate from Behaviour, so a dynamic cast finds out whether a
    // behaviour implements one.
    for (auto* b : o.GetComponents<engine::Behaviour>())
        if (b->Enabled() && (dynamic_cast<engine::IPointerClickHandler*>(b) || dynamic_cast<engine::IPointerDownHandler*>(b)))
            return b;
    return nullptr;
}

std::optional<std::string> Label(const engine::SceneObject& o, engine::Behaviour& control) {
    // An input field is labelled by what it holds, else by its placeholder. It returns before the
    // child search below, which could pick up a text that isn't the field's value.
    if (auto* field = dynamic_cast<engine::UiInputField*>(&control)) {
        if (!field->Text().empty()) return field->Text();
        if (auto* shown = dynamic_cast<engine::UiText*>(field->placeholder.Get()); shown && !shown->text.empty())
            return shown->text;
        return std::nullopt;
    }
    // One text is looked at: if it is empty the control has no label, even when another text lies
    // deeper.
    auto* text = o.GetComponentInChildren<engine::UiText>(false);
    if (text && !text->text.empty()) return text->text;
    return std::nullopt;
}

// Depth first in sibling order: the order a canvas draws and hits, so later lines lie on top.
void ListControls(const engine::Transform* t, std::string& out) {
    const engine::SceneObject* o = t->GetSceneObject();
    // An inactive object ends the walk for its whole subtree, since its children are inactive in
    // the hierarchy too.
    if (!o->ActiveInHierarchy()) return;
    if (engine::Behaviour* control = PressTaker(*o)) {
        auto* rectTransform = o->GetComponent<engine::RectTransform>();
        // A control without a rectangle transform is still listed, with a default rectangle.
        engine::Rect r = rectTransform ? rectTransform->GetScreenRect() : engine::Rect();
        auto* selectable = dynamic_cast<engine::UiSelectable*>(control);
        engine::Json line = {
            {"scene", SceneName(o)},
            {"name", o->Name()},
            {"class", control->GetType().name},
            {"ui", true},
        };
        if (auto label = Label(*o, *control)) line["label"] = *label;
        line["rect"] = TopLeftRect(r.xMin(), r.yMin(), r.xMax(), r.yMax());
        // A widget answers for itself; another behaviour counts as interactable while it is active
        // and enabled.
        line["interactable"] = selectable ? selectable->IsInteractable() : control->IsActiveAndEnabled();
        out += engine::json::Dump(line) + "\n";
    }
    // The children are visited even when this object is a control, so a button inside another
    // control gets a line of its own after it.
    for (int i = 0; i < t->ChildCount(); ++i) ListControls(t->GetChild(i), out);
}

} // namespace

std::string Text(engine::Scene* scene) {
    std::string out;
    ListEntities(scene, out);
    for (engine::Canvas* canvas : engine::Canvas::AllInDrawOrder()) {
        engine::Scene* home = canvas->GetSceneObject()->GetScene();
        if (home != scene && !engine::World::IsPersistentScene(home)) continue;
        // The layout is brought up to date before ListControls reads any rectangle from it.
        canvas->UpdateLayout();
        ListControls(canvas->GetTransform(), out);
    }
    return out;
}

} // namespace SceneListing
