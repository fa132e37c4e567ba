// Opening a secret scene from the core: the event and the load reach the game manager through its seam.
#include "core/ports/IGameManager.h"
#include "core/interaction/IObject.h"

#include "support/HeadlessFixture.h"

#include "engine/base/Log.h"
#include "engine/services/AnalyticsService.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

class Opener : public IObject {
    ENGINE_COMPONENT(Opener, IObject)
public:
    void Init() override {}
    void Open(const std::string& island, const std::string& scene, const std::string& id, const std::string& pack) {
        TriggerHiddenScene(island, scene, id, pack);
    }
};
ENGINE_REGISTER(Opener)

class LoadingManager : public IGameManager {
public:
    void ShowBackButton(bool) override {}
    void OnBack() override {}
    std::vector<std::string> loads;

protected:
    void LoadSceneFromCore(const std::string& sceneName, engine::Json configuration) override {
        loads.push_back(sceneName + " " + engine::json::Dump(configuration));
    }
};

class BareManager : public IGameManager {
public:
    void ShowBackButton(bool) override {}
    void OnBack() override {}
};

class HiddenSceneTriggerTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::AnalyticsService::Clear();
        opener = Make("Opener")->AddComponent<Opener>();
    }
    void TearDown() override {
        IGameManager::SetInstance(nullptr);
        HeadlessTest::TearDown();
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& e : engine::AnalyticsService::Events()) {
            std::string text = e.name;
            for (const auto& p : e.parameters) text += " " + p.name + "=" + std::get<std::string>(p.value);
            out.push_back(text);
        }
        return out;
    }
    Opener* opener = nullptr;
};

TEST_F(HiddenSceneTriggerTest, TheEventThenTheLoadWithTheConfigurationInKeyOrder) {
    LoadingManager manager;
    IGameManager::SetInstance(&manager);
    opener->Open("StoneAgeTown", "Cave", "CaveRoom", "stone");
    EXPECT_THAT(Events(), testing::ElementsAre("Scene_Opened scene_id=StoneAgeTown_Cave"));
    EXPECT_THAT(manager.loads,
                testing::ElementsAre(R"(Cave {"playMode":true,"sceneId":"CaveRoom","bundleName":"stone","worldName":"StoneAgeTown","nextSceneType":"GAME_SCENE"})"));
}

TEST_F(HiddenSceneTriggerTest, WithoutAManagerOrOneThatLoadsNothingItIsLoggedAndNothingBreaks) {
    engine::LogCapture log;
    opener->Open("City", "Den", "Den", "demo");
    EXPECT_TRUE(log.Contains("no game manager"));
    BareManager bare;
    IGameManager::SetInstance(&bare);
    log.Clear();
    opener->Open("City", "Den", "Den", "demo");
    EXPECT_TRUE(log.Contains("loads no scenes"));
}

} // namespace
