#pragma once
// Small builders shared by the UI tests: a 400 x 300 screen with an overlay canvas (one canvas unit per
// pixel) and elements pinned by their bottom-left corner at screen pixels.
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "support/HeadlessFixture.h"

#include <string>
#include <vector>

namespace uitest {

// The scene's side of pointer routing: takes every press it is offered and notes it.
class SceneReceiver : public engine::IPointerReceiver {
public:
    bool OnPointerDown(engine::PointerEventData& d) override {
        downs.push_back(d.pointerId);
        return true;
    }
    void OnPointerDrag(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData& d) override { ups.push_back(d.pointerId); }
    std::vector<int> downs, ups;
};

class UiFixture : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Screen::SetSize(400, 300);
        canvas = Make("canvas")->AddComponent<engine::Canvas>();
        // Registered after the UI, at the scene's usual priority.
        engine::Input::Router().Add(&scene, 0);
    }
    void TearDown() override {
        engine::Input::Router().Remove(&scene);
        engine::Screen::SetSize(1280, 720);
        HeadlessTest::TearDown();
    }

    // An element whose bottom-left corner is pinned to its parent's bottom-left corner.
    engine::RectTransform* Box(const std::string& name, engine::Rect r, engine::Transform* parent = nullptr) {
        auto* rt = Make(name, parent ? parent : canvas->GetTransform())->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return rt;
    }
    engine::UiImage* Image(const std::string& name, engine::Rect r, engine::Transform* parent = nullptr) {
        return Box(name, r, parent)->GetSceneObject()->AddComponent<engine::UiImage>();
    }
    // A button with an image, counting its clicks in clicks[name].
    engine::UiButton* Button(const std::string& name, engine::Rect r, engine::Transform* parent = nullptr) {
        auto* image = Image(name, r, parent);
        auto* button = image->GetSceneObject()->AddComponent<engine::UiButton>();
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    void Down(int id, engine::Vector2 p) { engine::Input::InjectPointerDown(id, p); }
    void Move(int id, engine::Vector2 p) { engine::Input::InjectPointerMove(id, p); }
    void Up(int id, engine::Vector2 p) { engine::Input::InjectPointerUp(id, p); }
    // Press and release at one point within one frame.
    void Tap(engine::Vector2 p, int id = 0) {
        Down(id, p);
        Up(id, p);
        Step();
    }

    engine::Canvas* canvas = nullptr;
    SceneReceiver scene;
    std::vector<std::string> clicks;
};

} // namespace uitest
