/*
 * Starts the plug-in headlessly for each test: a host object that survives scene loads, the
 * PluginResources prefab instantiated under it, and a PluginManager initialised with both. SetUp
 * first resets the static state around it, such as preferences and analytics events, and sends log
 * lines into a buffer that Logged searches. TearDown undoes this in reverse, manager first and
 * base fixture last. Derived tests open dialogs through UI, press elements found by At with Tap,
 * and read the effects back from the device and analytics records.
 */
#pragma once
// The plug-in started with the built-in resources' templates, for tests of its dialogs and bridge.
#include "PluginTestHost.h"

#include "plugin/entry/PluginManager.h"
#include "plugin/native/NativePluginManager.h"

#include "support/HeadlessFixture.h"

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/scene/Prefab.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Device.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plugintest {

class DialogsTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        OvraPlugin::UI::NativePluginManager::Forget();
        OvraPlugin::WebView::NativePluginManager::Forget();
        engine::Preferences::Reload();
        engine::AnalyticsService::Clear();
        engine::Device::Settings().language = "English";
        engine::Resources::SetRoot(testsupport::SourceDir() / "content" / "resources");
        // The sink captures this fixture, so TearDown has to detach it before the fixture dies.
        // The lock lets other threads log while Logged walks the lines.
        engine::Log::SetSink([this](engine::LogLevel, const std::string& line) {
            std::lock_guard lock(logMutex);
            logLines.push_back(line);
        });
        engine::SceneObject* object = Make("GameManager");
        engine::World::DontDestroyOnLoad(object);
        host = object->AddComponent<Host>();
        auto prefab = engine::Resources::Load<engine::Prefab>("PluginResources");
        ASSERT_TRUE(prefab && prefab->Root());
        auto* resources = engine::World::Instantiate(prefab->Root(), object->GetTransform())
                              ->GetComponent<OvraPlugin::PluginResources>();
        manager = std::make_unique<OvraPlugin::Core::PluginManager>();
        manager->Init(host, resources);
    }
    void TearDown() override {
        // The manager goes while the log sink and the scene are still there, so its destructor can
        // use both.
        manager.reset();
        engine::Log::SetSink(nullptr);
        OvraPlugin::UI::NativePluginManager::Forget();
        OvraPlugin::WebView::NativePluginManager::Forget();
        HeadlessTest::TearDown();
    }
    OvraPlugin::UI::UIManager& UI() { return *manager->UI; }

    bool Logged(const std::string& part) {
        std::lock_guard lock(logMutex);
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Counts over the whole call record, not since the last look: a test that acts twice sees the
    // running total.
    static int CallsOf(const std::string& service, const std::string& call) {
        int n = 0;
        for (const auto& c : engine::Device::Calls()) n += c.service == service && c.call == call;
        return n;
    }
    // The "Feedback" values of the analytics events of that name, in order.
    static std::vector<std::string> Feedbacks(const std::string& event) {
        std::vector<std::string> out;
        for (const auto& e : engine::AnalyticsService::Events())
            if (e.name == event)
                for (const auto& p : e.parameters)
                    if (p.name == "Feedback") out.push_back(std::get<std::string>(p.value));
        return out;
    }
    // A finger's tap on the middle of a UI element, then a frame.
    void Tap(engine::SceneObject* element) {
        // A failed ASSERT here returns from Tap alone; the calling test carries on without the
        // tap.
        ASSERT_NE(element, nullptr);
        auto* rect = element->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        engine::Rect r = rect->GetScreenRect();
        ASSERT_GT(r.width, 0) << element->Name();
        engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        // Press and release share pointer 0 and one position, and both are queued before the frame
        // that handles them, which makes a tap and not a drag.
        engine::Input::InjectPointerDown(0, centre);
        engine::Input::InjectPointerUp(0, centre);
        Step();
    }
    // The element at a path of child names below root.
    static engine::SceneObject* At(engine::SceneObject* root, std::string_view path) {
        engine::Transform* t = root ? root->GetTransform()->Find(path) : nullptr;
        return t ? t->GetSceneObject() : nullptr;
    }

    Host* host = nullptr;
    std::unique_ptr<OvraPlugin::Core::PluginManager> manager;
    std::mutex logMutex;
    std::vector<std::string> logLines;
};

} // namespace plugintest
