// The timeline player: a timeline plays once over its duration by scaled time, writing its tracks to
// the objects below the player, and a timeline file gives its duration and tracks.
#include "engine/anim/Timeline.h"

#include "engine/base/Time.h"
#include "engine/content/ContentPack.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TimelineTest : public testsupport::HeadlessTest {
protected:
    // A press that goes down 1 unit over 1 s and shows "Juice" from 0.5 s.
    std::shared_ptr<TimelineAsset> Press() {
        auto doc = json::Parse(R"({"duration": 1, "tracks": [
            {"path": "Press", "property": "localPosition.y", "keys": [{"time": 0, "value": 2}, {"time": 1, "value": 1}]},
            {"path": "Juice", "property": "active", "interpolation": "step",
             "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}],
            "events": [{"time": 0.2, "function": "Nothing"}]})");
        return TimelineAsset::FromJson("press", *doc);
    }
    TimelinePlayer* Player() {
        SceneObject* machine = Make("Machine");
        press = Make("Press", machine->GetTransform(), {0, 2, 0});
        juice = Make("Juice", machine->GetTransform());
        juice->SetActive(false);
        return machine->AddComponent<TimelinePlayer>();
    }
    SceneObject* press = nullptr;
    SceneObject* juice = nullptr;
};

TEST_F(TimelineTest, PlaysOnceOverItsDurationByScaledTimeAndStops) {
    struct Row {
        const char* name;
        float timeScale;
        float seconds; // real seconds stepped
        float y;       // the press's height then
        bool juiceShown;
        bool playing;
    };
    const Row rows[] = {
        {"a quarter in", 1, 0.25f, 1.75f, false, true},
        {"past half way", 1, 0.6f, 1.4f, true, true},
        {"past the end", 1, 1.5f, 1, true, false},
        {"half speed, half the time", 0.5f, 1.0f, 1.5f, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TimelinePlayer* player = Player();
        player->Play(Press());
        EXPECT_FLOAT_EQ(player->Duration(), 1);
        Time::SetTimeScale(row.timeScale);
        for (float t = 0; t < row.seconds - 1e-4f; t += 0.05f) Step(1, 0.05f);
        Time::SetTimeScale(1);
        EXPECT_NEAR(press->GetTransform()->LocalPosition().y, row.y, 1e-3f);
        EXPECT_EQ(juice->ActiveSelf(), row.juiceShown);
        EXPECT_EQ(player->IsPlaying(), row.playing);
        EXPECT_NEAR(player->Time(), std::min(1.0f, row.seconds * row.timeScale), 1e-3f);
        engine::Destroy(player->GetSceneObject());
        Step();
    }
}

TEST_F(TimelineTest, ABadOrEmptyTimelineHasNoLengthAndAPlayerWithoutOneDoesNothing) {
    for (const char* text : {R"({"duration": -3})", R"({"tracks": 5})", R"({})"}) {
        SCOPED_TRACE(text);
        auto asset = TimelineAsset::FromJson("bad", *json::Parse(text));
        ASSERT_TRUE(asset && asset->clip);
        EXPECT_EQ(asset->duration, 0);
        EXPECT_TRUE(asset->clip->tracks.empty());
    }
    // A pack's timeline file loads through the loader of its kind.
    const AssetLoaders::Loader* load = AssetLoaders::Find(std::type_index(typeid(TimelineAsset)));
    ASSERT_TRUE(load);
    LoadRequest request;
    request.path = "anims/press.json";
    for (auto [text, duration] : {std::pair{R"({"duration": 2.5, "tracks": []})", 2.5f}, std::pair{"{not json", -1.0f}}) {
        std::string bytes = text;
        request.bytes.assign(bytes.begin(), bytes.end());
        auto loaded = std::static_pointer_cast<TimelineAsset>((*load)(request));
        EXPECT_EQ(loaded ? loaded->duration : -1, duration) << text;
    }
    TimelinePlayer* player = Player();
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Duration(), 0);
    // A play of no length writes its end at once and stops on the next frame.
    player->Play(Press());
    player->playableAsset->duration = 0;
    Step();
    EXPECT_FALSE(player->IsPlaying());
}

} // namespace
