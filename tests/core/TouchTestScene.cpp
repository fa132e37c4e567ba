/*
 * Feeds pointer input into a test room and records how the objects in it react. Each finger helper
 * injects one event and then steps the scene, so a test can look at the effects as soon as the
 * helper returns. Cups write their callbacks to the shared journal as "name:call", which keeps the
 * order across several objects.
 */
#include "TouchTestScene.h"

#include "engine/render/Screen.h"

#include <memory>

namespace touchtest {

ENGINE_REGISTER_NAMED(touchtest::Cup, "touchtest::Cup", touchtest_Cup)
ENGINE_REGISTER_NAMED(touchtest::Shelf, "touchtest::Shelf", touchtest_Shelf)
ENGINE_REGISTER_NAMED(touchtest::FakePalette, "touchtest::FakePalette", touchtest_FakePalette)
ENGINE_REGISTER_NAMED(touchtest::FakePicker, "touchtest::FakePicker", touchtest_FakePicker)

using engine::Vector2;
using engine::Vector3;

void Cup::Init() {
    id = ID::SIMPLE;
    onReleaseFilter.AddInteractors({ID::GROUNDSURFACE});
}

bool Cup::OnHoverEnter(IEntity* interactor) {
    Note("OnHoverEnter " + interactor->GetSceneObject()->Name());
    return true;
}

void Cup::OnHoverExit(IEntity* interactor) { Note("OnHoverExit " + interactor->GetSceneObject()->Name()); }

void Cup::OnReleased() {
    // The target is null when the cup hovers over nothing, and the note then has no "over" part.
    IEntity* target = HoverInteractor();
    Note(target ? "OnReleased over " + target->GetSceneObject()->Name() : "OnReleased");
}

bool Cup::OnTap(Vector2 worldPos, int pointerId) {
    Note("OnTap");
    tapAt = worldPos;
    return consumesTap;
}

void Cup::Note(const std::string& call) const { coretest::Journal().push_back(GetSceneObject()->Name() + ":" + call); }

void TouchScene::BuildRoom() {
    engine::Screen::SetSize(1280, 720);
    engine::AnalyticsService::Clear();
    auto* roomBox = room->AddComponent<engine::BoxCollider2D>();
    roomBox->SetSize({kRoomWidth, kRoomHeight});
    engine::SceneObject* cameraObject = Make("Camera", room->GetTransform(), {0, 0, -50});
    camera = cameraObject->AddComponent<engine::Camera>();
    // Half-height 5 shows 10 world units, the room's full height, at 72 pixels per unit (720 /
    // 10). About 17.8 units fit across, so the 40 wide room leaves space to scroll sideways.
    camera->orthographicSize = 5;
}

void TouchScene::SetUp() {
    CoreScene::SetUp();
    scroller = system->scrollingListner.Get();
    // The system must exist before its scroller can be read, hence the base SetUp first. A fatal
    // failure here keeps the test body from running with null pointers.
    ASSERT_TRUE(scroller && Input());
}

Cup* TouchScene::MakeCup(const std::string& name, Vector3 position, Vector2 size) {
    Cup* cup = MakeEntity<Cup>(name, nullptr, position, size);
    cup->SetISystem(system);
    return cup;
}

Vector2 TouchScene::ScreenOf(Vector2 world) const {
    Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}

void TouchScene::Down(int pointerId, Vector2 screen) {
    engine::Input::InjectPointerDown(pointerId, screen);
    Step();
}

void TouchScene::MoveTo(int pointerId, Vector2 screen) {
    engine::Input::InjectPointerMove(pointerId, screen);
    Step();
}

void TouchScene::Up(int pointerId, Vector2 screen) {
    engine::Input::InjectPointerUp(pointerId, screen);
    Step();
}

std::vector<engine::AnalyticsService::Event> TouchScene::Events(const std::string& name) const {
    std::vector<engine::AnalyticsService::Event> found;
    for (const auto& e : engine::AnalyticsService::Events())
        if (e.name == name) found.push_back(e);
    return found;
}

} // namespace touchtest
