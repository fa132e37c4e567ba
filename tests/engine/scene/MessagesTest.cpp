/*
 * Checks how a message sent by name finds the methods that answer it. The listener components
 * write what they were called with into one shared list, and a test sends messages and compares
 * that list, in order, with what it expects. Methods become reachable by name through the
 * ENGINE_MESSAGES lines, and a derived class may add to those of its base. A test that sends in
 * two stages clears the list in between.
 */
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Reflection.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

// Kept outside the components so that the record outlives a listener that gets destroyed. It also
// outlives a test, hence the clear in SetUp.
std::vector<std::string> calls;

class MsgListener : public Behaviour {
    ENGINE_COMPONENT(MsgListener, Behaviour)
public:
    std::string tag = "listener";
    void OnPing() { calls.push_back(tag + ":ping"); }
    void Say(const std::string& text) { calls.push_back(tag + ":say " + text); }
    virtual void Shout(std::string text) { calls.push_back(tag + ":shout " + text); }
};
ENGINE_REGISTER(MsgListener)
ENGINE_MESSAGES(MsgListener, ENGINE_MESSAGE(OnPing) ENGINE_MESSAGE(Say) ENGINE_MESSAGE(Shout))

// Lists Shout again: its own entry wins, and the component still answers once.
class MsgLoudListener : public MsgListener {
    ENGINE_COMPONENT(MsgLoudListener, MsgListener)
public:
    void Shout(std::string text) override { calls.push_back(tag + ":SHOUT " + text); }
};
// Say and OnPing are not listed again below; they are still answered through the entries of
// MsgListener.
ENGINE_REGISTER(MsgLoudListener)
ENGINE_MESSAGES(MsgLoudListener, ENGINE_MESSAGE(Shout))

// A plain component (no enabled flag) that removes its neighbours when told.
class MsgWrecker : public Component {
    ENGINE_COMPONENT(MsgWrecker, Component)
public:
    void Wreck() {
        calls.push_back("wreck");
        // DestroyImmediate takes the listener away during the call, not at the frame's end, so a
        // message sent next without a Step already misses it.
        for (auto* l : GetComponents<MsgListener>()) DestroyImmediate(l);
    }
};
ENGINE_REGISTER(MsgWrecker)
ENGINE_MESSAGES(MsgWrecker, ENGINE_MESSAGE(Wreck))

class MessagesTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        calls.clear();
    }
    MsgListener* Listener(SceneObject* o, std::string tag) {
        auto* l = o->AddComponent<MsgListener>();
        l->tag = std::move(tag);
        return l;
    }
};

TEST_F(MessagesTest, SendMessageCallsEveryAnsweringComponentWithItsArgument) {
    auto* o = Make("box");
    Listener(o, "a");
    // Added after a, so b answers second to the same message.
    o->AddComponent<MsgLoudListener>()->tag = "b";
    EXPECT_TRUE(SendMessage(o, "Say", "hi"));
    EXPECT_TRUE(SendMessage(o, "OnPing", "ignored by a method without argument"));
    EXPECT_TRUE(SendMessage(o, "Shout", "go"));
    EXPECT_TRUE(SendMessage(o, "Say")); // no argument: ""
    EXPECT_THAT(calls, ElementsAre("a:say hi", "b:say hi", "a:ping", "b:ping", "a:shout go", "b:SHOUT go", "a:say ",
                                   "b:say "));
}

TEST_F(MessagesTest, DisabledComponentsAndInactiveObjectsDoNotAnswer) {
    auto* o = Make("box");
    Listener(o, "off")->SetEnabled(false);
    Listener(o, "on");
    SendMessage(o, "OnPing");
    EXPECT_THAT(calls, ElementsAre("on:ping"));

    calls.clear();
    o->SetActive(false);
    EXPECT_FALSE(SendMessage(o, "OnPing"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessagesTest, MissingReceiverLogsOnlyWhenRequired) {
    auto* o = Make("box");
    Listener(o, "a");
    LogCapture log;
    EXPECT_FALSE(SendMessage(o, "Nobody"));
    // Must come before the send with RequireReceiver, which puts a line into the same capture.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(SendMessage(o, "Nobody", SendMessageOptions::RequireReceiver));
    EXPECT_TRUE(log.Contains("Nobody"));
    EXPECT_FALSE(SendMessage(nullptr, "OnPing"));
}

TEST_F(MessagesTest, UpwardsReachesParentsAndBroadcastReachesTheActiveSubtree) {
    auto* root = Make("root");
    auto* mid = Make("mid", root->GetTransform());
    auto* leaf = Make("leaf", mid->GetTransform());
    auto* hidden = Make("hidden", root->GetTransform());
    Listener(root, "root");
    Listener(mid, "mid");
    Listener(leaf, "leaf");
    Listener(hidden, "hidden");
    hidden->SetActive(false);

    // Upwards starts with the object itself and climbs; a broadcast runs the other way, parent
    // before child, and passes over the hidden branch.
    SendMessageUpwards(leaf, "OnPing");
    EXPECT_THAT(calls, ElementsAre("leaf:ping", "mid:ping", "root:ping"));
    calls.clear();
    BroadcastMessage(root, "Say", "all");
    EXPECT_THAT(calls, ElementsAre("root:say all", "mid:say all", "leaf:say all"));
}

TEST_F(MessagesTest, HandlerDestroyingLaterReceiversSkipsThem) {
    auto* o = Make("box");
    o->AddComponent<MsgWrecker>();
    // Sits after the wrecker, so it is destroyed while the Wreck send is still busy with the
    // component before it.
    Listener(o, "gone");
    SendMessage(o, "Wreck");
    SendMessage(o, "OnPing");
    EXPECT_THAT(calls, ElementsAre("wreck"));
    EXPECT_EQ(o->GetComponent<MsgListener>(), nullptr);
}

} // namespace

namespace {

class MsgSpeaker : public Behaviour {
    ENGINE_COMPONENT(MsgSpeaker, Behaviour)
public:
    // A message with text alone arrives here with a null clip and still counts as answered.
    void PlaySoundClip(std::shared_ptr<AudioClip> clip) { calls.push_back(clip ? "clip " + clip->Name() : "no clip"); }
};
ENGINE_REGISTER(MsgSpeaker)
ENGINE_MESSAGES(MsgSpeaker, ENGINE_MESSAGE(PlaySoundClip))

} // namespace

TEST_F(MessagesTest, AMessageCarriesAClipToClipMethodsAndItsStringToStringMethods) {
    SceneObject* o = Make("speaker");
    o->AddComponent<MsgSpeaker>();
    Listener(o, "l");
    auto bell = AudioClip::Create("bell", std::vector<std::int16_t>(10, 0), 1, 8000);
    EXPECT_TRUE(SendMessage(o, "PlaySoundClip", MessageArgument{"ring", bell}));
    // The method's parameter type picks the half it receives: Say gets the text of the argument,
    // PlaySoundClip the clip.
    EXPECT_TRUE(SendMessage(o, "Say", MessageArgument{"ring", bell}));
    EXPECT_TRUE(SendMessage(o, "PlaySoundClip", "text only"));
    EXPECT_THAT(calls, ElementsAre("clip bell", "l:say ring", "no clip"));
}
