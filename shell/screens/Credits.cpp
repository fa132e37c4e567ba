/*
 * Section turns names into markup, Credits shows that markup in one copied text and moves its own
 * transform, and CreditsScroller feeds it finger movement. Start must build the text before Update
 * can measure it, since ReadBounds works from the text's rectangle. Scrolling and dragging both go
 * through Move, and Update then checks the edges, so a drag past the end wraps just as the
 * automatic scroll does. The scroller listens to the input router while it is enabled.
 */
#include "shell/screens/Credits.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSelectable.h"

#include <algorithm>
#include <limits>

ENGINE_REGISTER(Credits, ENGINE_FIELD(titlePrefab) ENGINE_FIELD(camera))
ENGINE_REGISTER(CreditsScroller, ENGINE_FIELD(credits))

Section& Section::AddTitle(const std::string& title) {
    output += "<b>" + title + "</b><br>";
    return *this;
}
Section& Section::BR() {
    output += "<br>";
    return *this;
}
Section& Section::AddName(const std::string& name) {
    output += name + "<br>";
    return *this;
}
Section& Section::AddCategory(const std::string& category) {
    // The closing size tag puts the text back to 100%, so names after the category are full size.
    output += "<size=60%>" + category + "<size=100%><br>";
    return *this;
}
Section& Section::Add(const std::string& custom) {
    output += custom;
    return *this;
}

std::string Credits::Content() {
    Section s;
    s.AddTitle("Isles").BR().AddTitle("The Isles Makers").AddName("(c) 2026 The Isles Makers. All rights reserved.").BR();
    s.AddCategory("Info And Support").AddName("isles.example.org").AddName("support@isles.example.org").BR();
    s.AddCategory("Privacy Policy").Add("isles.example.org/privacy").BR();
    s.AddCategory("Discliamer")
        .Add("<size=70%>This software is provided as it is, without warranty\r\n"
             "of any kind. The developer is not liable for any damage\r\n"
             "or loss that comes from its use. For more information\r\n"
             "please visit isles.example.org.<size=100%>")
        .BR()
        .BR();
    s.AddCategory("Project Lead").AddName("Mira Okafor").AddName("Tomas Lindqvist").AddName("Hana Sato").BR();
    s.AddCategory("Game Design").AddName("Ines Duarte").AddName("Ravi Menon").BR();
    s.AddCategory("Core Programming").AddName("Jonas Weber").AddName("Lea Marchetti").BR();
    s.AddCategory("Game Programming").AddName("Kofi Mensah").AddName("Sofia Novak").BR();
    s.AddCategory("Sound Integration").AddName("Pablo Ruiz").BR();
    s.AddCategory("Game Art").AddName("Yuki Tanaka").BR();
    s.AddCategory("Art Composition").AddName("Amara Diallo").AddName("Finn Gallagher").BR();
    s.AddCategory("Quality Assurance").AddName("Noor Haddad").AddName("Elias Berg").AddName("Priya Nair").BR();
    s.AddCategory("Game Engine").AddName("Isles engine 1.0 (our own layer over SDL2, Box2D and nlohmann-json)");
    return s.ToString();
}

void Credits::addContent(const std::vector<Section>&) {
    engine::SceneObject* made = buildSceneObject(Content());
    if (!made) return;
    // False keeps the copy's local placement instead of its world one, so the text sits relative
    // to the scrolling block and moves with it.
    made->GetTransform()->SetParent(GetTransform(), false);
    made->GetTransform()->SetLocalScale({1, 1, 1});
}

engine::SceneObject* Credits::buildSceneObject(const std::string& content) {
    if (!titlePrefab || !titlePrefab->Root()) {
        engine::Log::Error("Credits: no text template; the credits stay empty");
        return nullptr;
    }
    engine::SceneObject* copy = engine::World::Instantiate(titlePrefab->Root(), GetTransform());
    if (!copy) return nullptr;
    copy->SetActive(true);
    text = copy->GetComponent<engine::UiText>();
    if (!text) {
        engine::Log::Error("Credits: the text template has no UiText");
        // The copy is still returned and attached, but text stays null, so ReadBounds answers with
        // empty bounds.
        return copy;
    }
    text->text = content;
    // The text's rectangle is as tall as the text, so its bounds are the text's.
    if (auto* rect = copy->GetComponent<engine::RectTransform>())
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, text->PreferredHeight());
    return copy;
}

void Credits::Move(float dy) {
    engine::Transform* t = GetTransform();
    // The block's own up axis is used, so a tilted block slides along its tilt.
    engine::Vector3 up = t->TransformDirection({0, 1, 0});
    t->SetPosition(t->Position() + up * dy);
}

engine::Bounds Credits::ReadBounds() {
    engine::UiText* shown = text.Get();
    auto* rect = shown ? shown->GetSceneObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return {};
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    engine::Vector3 origin = GetTransform()->Position();
    float inf = std::numeric_limits<float>::infinity();
    // Starting from the infinities lets the first corner set both ends, whatever its sign.
    engine::Vector3 lo{inf, inf, 0}, hi{-inf, -inf, 0};
    for (const engine::Vector3& c : corners) {
        // Measured from the block's position, so moving the block leaves the bounds as they are. A
        // corner 3 world units above the block gives 300.
        engine::Vector3 local = (c - origin) * 100.0f;
        lo = {std::min(lo.x, local.x), std::min(lo.y, local.y), 0};
        hi = {std::max(hi.x, local.x), std::max(hi.y, local.y), 0};
    }
    return engine::Bounds::FromMinMax(lo, hi);
}

void Credits::Start() {
    addContent({});
    // A camera that is already set is kept; the main one is just the fallback.
    if (!camera) camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Error("Credits: no main camera; the credits do not scroll");
        return;
    }
    float y = camera->GetTransform()->Position().y;
    // Both limits are taken once, here, so they hold for a camera that stays where it is. At
    // camera y 0 and size 5 they are 5 and -5.
    bottomLimit = y + camera->orthographicSize;
    topLimit = y - camera->orthographicSize;
}

void Credits::Update() {
    engine::Camera* view = camera.Get();
    if (!view) return;
    // A finger anywhere on the screen stops the automatic scroll, not just one that drags the
    // credits.
    if (engine::Input::TouchCount() == 0) Move(AUTO_SCROLL);
    bounds = ReadBounds();
    float y = GetTransform()->Position().y;
    // One lap is the text's height plus the view's. A text of 2000 units is 20 world units tall,
    // so with size 5 the lap is 30: when its lower end passes 5, its upper end is at 25 and drops
    // to -5, just at the lower edge of the view.
    float lap = bounds.size().y / 100 + 2 * view->orthographicSize;
    if (bounds.min().y / 100 + y > bottomLimit) Move(-lap);
    else if (bounds.max().y / 100 + y < topLimit) Move(lap);
}

// The router is handed a bare pointer to this receiver, so it must be taken out before the object
// goes.
CreditsScroller::~CreditsScroller() { engine::Input::Router().Remove(this); }

void CreditsScroller::Start() {
    collider2D = GetComponent<engine::BoxCollider2D>();
    if (collider2D) collider2D->SetSize({100, 100});
    else engine::Log::Warning("CreditsScroller: no box collider on " + GetSceneObject()->Name());
    camera = engine::Camera::Main();
}

void CreditsScroller::OnEnable() { engine::Input::Router().Add(this, ROUTER_PRIORITY); }

void CreditsScroller::OnDisable() {
    engine::Input::Router().Remove(this);
    // A drag cut off by disabling gets its pointer cleared here; otherwise OnPointerDown would
    // refuse every later press.
    pId = NO_POINTER;
}

bool CreditsScroller::WorldPoint(engine::Vector2 screen, engine::Vector2& world) const {
    engine::Camera* view = camera.Get();
    if (!view) return false;
    engine::Vector3 w = view->ScreenToWorldPoint({screen.x, screen.y, 0});
    world = {w.x, w.y};
    return true;
}

bool CreditsScroller::OnPointerDown(engine::PointerEventData& data) {
    // While one finger holds the block, a second one is turned away and left to other receivers.
    if (pId != NO_POINTER || !collider2D || !credits) return false;
    // A press on a button of the UI stays the button's.
    if (engine::UiGraphic* hit = engine::EventSystem::Raycast(data.position))
        if (hit->GetComponentInParent<engine::UiSelectable>()) return false;
    engine::Vector2 world;
    if (!WorldPoint(data.position, world) || !collider2D->OverlapPoint(world)) return false;
    pId = data.pointerId;
    // Remembers the height of the press in world units, the same units Move takes.
    start = world.y;
    return true;
}

void CreditsScroller::OnPointerDrag(engine::PointerEventData& data) {
    engine::Vector2 world;
    if (data.pointerId != pId || !WorldPoint(data.position, world)) return;
    if (Credits* block = credits.Get()) block->OnDrag(world.y - start);
    // The start follows the finger, so each event moves the block by the newest step alone: a
    // press at 1.0 dragged to 1.5 and then 1.7 moves it 0.5, then 0.2.
    start = world.y;
}

void CreditsScroller::OnPointerUp(engine::PointerEventData& data) {
    if (data.pointerId == pId) pId = NO_POINTER;
}
