/*
 * Builds the scene that character tests run in and records what the characters do there. SetUp
 * hangs a fake drawer, picker and store into the base drop scene, AddCharacter assembles a
 * character with rig, animator, states and outfit, and the test then picks play or create mode.
 * State entries go into the shared journal and triggers stay on the animator; TakeEntries and
 * TakeTriggers read them and clear what they read, so a later check does not see them again.
 */
#include "CharacterScene.h"

#include "engine/anim/AnimatorController.h"
#include "engine/scene/SceneObject.h"

namespace chartest {

ENGINE_REGISTER_NAMED(chartest::CountingState, "chartest::CountingState", chartest_CountingState)
ENGINE_REGISTER_NAMED(chartest::CountingSleep, "chartest::CountingSleep", chartest_CountingSleep)
ENGINE_REGISTER_NAMED(chartest::FakePicker, "chartest::FakePicker", chartest_FakePicker)
ENGINE_REGISTER_NAMED(chartest::FakeDrawer, "chartest::FakeDrawer", chartest_FakeDrawer)

namespace {
// One list serves both to declare the animator's parameters and to read them back. A trigger
// missing here is neither declared nor reported by TakeTriggers.
const char* const kTriggers[] = {"idle", "idle2", "sit", "sit-lady", "sleep-right", "sleep-left"};

// Writes a line such as "Mum:enter Sit", the form TakeEntries takes apart. A state without a
// character is still noted, under "?".
void NoteEntry(const IState* state) {
    auto* s = dynamic_cast<const CharacterState*>(state);
    CharacterBehaviour* owner = s ? s->Character() : nullptr;
    coretest::Journal().push_back((owner ? owner->GetSceneObject()->Name() : "?") + ":enter " +
                                  state->GetSceneObject()->Name());
}
} // namespace

void CountingState::OnEnter(IState* prevState, bool isPlaying) {
    // Noted before the base class runs, so this entry stands in the journal ahead of anything the
    // base entry causes.
    NoteEntry(this);
    CharacterState::OnEnter(prevState, isPlaying);
}

void CountingSleep::OnEnter(IState* prevState, bool isPlaying) {
    NoteEntry(this);
    CharacterStateSleep::OnEnter(prevState, isPlaying);
}

// Counts every call, even when the window is already hidden, so a test can tell a needless call
// from none.
void FakePicker::HideUI() {
    ++hides;
    showing = false;
}

void FakePicker::ShowSelectorWindow(engine::Transform*, engine::Camera*, InteractiveSystem*,
                                    std::function<void(const std::string&)> onChosen) {
    ++shows;
    showing = true;
    // Kept so that a test can call it later, in place of a user choosing an animation.
    chosen = std::move(onChosen);
}

// Turns the object into its record at the time of the call, so later changes to the object do not
// alter what was saved.
void FakeStore::SaveCharacterState(PaletteItem* paletteObject) {
    records.push_back(paletteObject->ToJSON(engine::Json()));
}

void CharacterScene::SetUp() {
    // Has to come first, since the lines below use the room and the system of the base scene.
    DropScene::SetUp();
    engine::SceneObject* o = Make("CharacterPalette", room->GetTransform(), {0, 50, 0});
    o->AddComponent<engine::BoxCollider2D>();
    drawer = o->AddComponent<FakeDrawer>();
    picker = Make("AnimationSelector", o->GetTransform())->AddComponent<FakePicker>();
    drawer->animationSelector = picker;
    store = std::make_shared<FakeStore>();
    drawer->database = store;
    SceneBuilderSlot::characterPalette = drawer;
    system->sceneId = "LivingRoom";
    rigPicture = std::make_shared<engine::Sprite>();
    rigPicture->name = "rig";
    defaultOutfit = Template<BodyWear>("DefaultOutfit", "outfit-default");
}

// The slot is static and would carry this test's drawer into the next one. Both links are cut
// before the base teardown, while the system can still be used.
void CharacterScene::TearDown() {
    SceneBuilderSlot::characterPalette = nullptr;
    system->gameplay.palette = nullptr;
    DropScene::TearDown();
}

CharacterBehaviour* CharacterScene::AddCharacter(const std::string& name, engine::Vector3 at,
                                                 const std::function<void(CharacterBehaviour*)>& before) {
    return Add<CharacterBehaviour>(name, at, {1, 2}, [&](CharacterBehaviour* c) {
        engine::SceneObject* o = c->GetSceneObject();
        o->GetComponent<engine::BoxCollider2D>()->SetOffset({0, 1});
        auto* touchBox = dynamic_cast<engine::BoxCollider2D*>(c->TouchCollider());
        touchBox->SetSize(kStandSize);
        touchBox->SetOffset(kStandOffset);
        dynamic_cast<engine::BoxCollider2D*>(c->InteracteeCollider())->SetOffset(kStandOffset);
        engine::SceneObject* rig = Make("Rig", o->GetTransform());
        auto* animator = rig->AddComponent<engine::Animator>();
        auto controller = engine::AnimatorController::Create("character");
        for (const char* s : {"Idle", "Dance_Hop"}) controller->AddState(s, 1, true);
        controller->AddParameter("offset", engine::AnimatorParameterType::Float);
        for (const char* t : kTriggers) controller->AddParameter(t, engine::AnimatorParameterType::Trigger);
        animator->controller = controller;
        engine::SceneObject* states = Make("States", o->GetTransform());
        for (const char* s : {"Stand", "Sit", "Sleep", "Trampoline", "Sit-Lady"}) {
            engine::SceneObject* stateObject = Make(s, states->GetTransform());
            // The sleep state is of its own class and gets no touch shape, so the rest of the loop
            // is skipped for it.
            if (std::string(s) == "Sleep") {
                stateObject->AddComponent<CountingSleep>();
                continue;
            }
            auto* shape = stateObject->AddComponent<engine::BoxCollider2D>();
            // Switched off because it only lends its size and offset; switched on, it could be hit
            // beside the character's own boxes.
            shape->SetEnabled(false);
            // Matches both "Sit" and "Sit-Lady". Their box is 1.4 high with its centre at 0.7, the
            // others are 2 high with the centre at 1, so every shape has its bottom at the
            // character's origin.
            bool seated = std::string(s).starts_with("Sit");
            shape->SetSize(seated ? kSitSize : kStandSize);
            shape->SetOffset({0, seated ? 0.7f : 1.0f});
            stateObject->AddComponent<CountingState>()->touchCollider = shape;
        }
        o->AddComponent<StateManager>();
        // The rig parts the wear handlers write to, and the default outfit every template wears.
        auto part = [&](const char* partName, int order) {
            auto* r = Make(partName, rig->GetTransform())->AddComponent<engine::SpriteRenderer>();
            r->sortingOrder = order;
            r->sprite = rigPicture;
        };
        part("shirt", 14), part("LFoot", 5), part("RGLOVE_Switchable", 30), part("headWear", 31), part("eyeWear", 27);
        part("hairWear", 26);
        c->wearablesData.bodyWearHandler.current = defaultOutfit;
        c->SetGUID("guid-" + name);
        // Runs last, so a test can replace anything set above, such as the guid or the default
        // outfit.
        if (before) before(c);
    });
}

// Without the palette only the handler's link is empty; the drawer still exists and stays in
// SceneBuilderSlot.
void CharacterScene::EnterPlayMode(bool withPalette) {
    system->SetISystemHandler(&system->gameplay);
    system->gameplay.palette = withPalette ? drawer : nullptr;
}

void CharacterScene::EnterCreateMode() { system->SetISystemHandler(&system->creator); }

// Null when there is no current state or when it is not a CharacterState.
CharacterState* CharacterScene::Current(CharacterBehaviour* c) {
    return dynamic_cast<CharacterState*>(c->stateManager->currentState.Get());
}

// The names come in the order of kTriggers, not in the order they were set. Reading a trigger does
// not clear it, hence the reset.
std::vector<std::string> CharacterScene::TakeTriggers(CharacterBehaviour* c) {
    std::vector<std::string> set;
    for (const char* t : kTriggers)
        if (c->animator->GetBool(t)) {
            set.push_back(t);
            c->animator->ResetTrigger(t);
        }
    return set;
}

bool CharacterScene::Playing(CharacterBehaviour* c, const std::string& state) {
    return c->animator->GetCurrentStateInfo(0).IsName(state);
}

std::vector<std::string> CharacterScene::TakeEntries(const std::string& character) {
    std::vector<std::string> entries, rest;
    for (const std::string& line : coretest::Journal()) {
        // The 7 is the length of ":enter ": for "Mum:enter Sit" the cut is at 3 + 7 = 10 and
        // leaves "Sit". The colon in the prefix keeps "Mum" from also taking the lines of "Mum2".
        // Other lines are kept in their order.
        if (line.starts_with(character + ":enter ")) entries.push_back(line.substr(character.size() + 7));
        else rest.push_back(line);
    }
    coretest::Journal() = rest;
    return entries;
}

} // namespace chartest
