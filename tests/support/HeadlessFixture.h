#pragma once
// The headless fixture: a fresh engine per test, frames stepped at a fixed dt, a set clock and seed,
// and every data folder pointed at a fresh temporary folder.
#include "engine/base/Clock.h"
#include "engine/content/ContentPack.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

class HeadlessTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Runs n frames of kDt (or dt).
    void Step(int frames = 1, float dt = kDt);
    // Runs frames until `seconds` of scaled time have passed.
    void StepSeconds(float seconds, float dt = kDt);

    // A new object at the root of the active scene, optionally under a parent, at a local position.
    engine::SceneObject* Make(const std::string& name, engine::Transform* parent = nullptr,
                              engine::Vector3 localPosition = {0, 0, 0});

    std::filesystem::path dataDir;       // the persistent data folder of this test
    std::filesystem::path streamingDir;  // the read-only defaults folder of this test
};

// The headless fixture with the built demo pack retrieved (the content folder of the build).
class DemoPackTest : public HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<engine::ContentPack> pack;
};

// Folder of the source tree (for content files used by tests).
std::filesystem::path SourceDir();

} // namespace testsupport
