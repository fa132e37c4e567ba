/*
 * Runs a character in a room: set-up, animation states, drops and taps, fading under a special
 * costume, and its saved records. The current state is a scene object held by the StateManager and
 * known by that object's name; SwitchState changes it and keeps the bed reference in step.
 * Accepted drops choose the state, while clothes and looks are passed to the handlers in
 * wearablesData and skinData. Part records wait in partsData until Init hands them out, so
 * FromJSON has to run before Init for them to take effect.
 */
#include "characters/entity/CharacterBehaviour.h"

#include "characters/entity/CharacterHand.h"
#include "characters/entity/CharacterState.h"

#include "shell/assets/CustomAssetManager.h"
#include "shell/storage/StorageManager.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/ports/CharacterDrawer.h"
#include "core/util/Analytics.h"
#include "core/util/TransformExtension.h"
#include "core/util/VectorExtension.h"

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

ENGINE_REGISTER(CharacterBehaviour, ENGINE_FIELD(animator) ENGINE_FIELD(stateManager) ENGINE_FIELD(states)
                                        ENGINE_FIELD(parts) ENGINE_FIELD(sortingGroup) ENGINE_FIELD(isEditMode)
                                            ENGINE_FIELD(wearablesData) ENGINE_FIELD(skinData)
                                                ENGINE_FIELD(customizedData))

namespace {

std::string Fixed4(float value) { return engine::NumberText::FormatFixed(value, 4); }

// "(x, y, z, w)" with four decimals each, whatever the process locale, as positions are written.
std::string QuaternionText(engine::Quaternion q) {
    // The identity rotation gives "(0.0000, 0.0000, 0.0000, 1.0000)".
    return "(" + Fixed4(q.x) + ", " + Fixed4(q.y) + ", " + Fixed4(q.z) + ", " + Fixed4(q.w) + ")";
}

// Keeps the forward axis (0, 0, 1) and turns the up axis (0, 1, 0) towards direction. Always with w >= 0,
// unlike LookRotation beyond 120 degrees clockwise: the lean's Nlerp towards identity would go the long way round.
engine::Quaternion UpTowards(engine::Vector3 direction) {
    constexpr float kDegrees = 57.29577951308232f;
    // The x is negated because a positive angle turns anticlockwise: a move to the right, (1, 0),
    // gives atan2(-1, 0), which is -90 degrees, and a move straight up gives 0.
    return engine::Quaternion::FromEulerZ(std::atan2(-direction.x, direction.y) * kDegrees);
}

constexpr float kPickerStep = 0.1f;  // a drag step beyond this (right or up) closes the picker
constexpr float kLeanStep = 0.05f;   // a drag step beyond this sets a new lean
constexpr float kStraighten = 0.1f;  // the lean's share given up each frame
constexpr float kFollowLean = 0.2f;  // the body's share of the way to the lean each frame

} // namespace

void CharacterBehaviour::Init() {
    PaletteObject::Init();
    id = ID::CHARACTER;
    if (!animator)
        if (engine::Transform* rig = TransformExtension::FindChildIncludingInactive(GetTransform(), "Rig"))
            animator = rig->GetSceneObject()->GetComponent<engine::Animator>();
    if (!sortingGroup) sortingGroup = GetSceneObject()->GetComponent<engine::SortingGroup>();
    // Searched for when the list is empty, inactive objects included, so a second Init does not
    // add the same parts twice.
    if (parts.empty())
        for (CharacterPart* part : GetSceneObject()->GetComponentsInChildren<CharacterPart>(true)) parts.emplace_back(part);
    // Drops what the base set-up put into the filter, so the list below is the whole of it.
    onReleaseFilter.Reset();
    onReleaseFilter.AddInteractors({ID::CHARACTER_PALETTE, ID::WALL, ID::GROUND, ID::CHAIR, ID::BED, ID::TRAMPOLINE,
                                    ID::SLIDE, ID::BOUNDARIES, ID::CHARACTER_SCAN_MACHINE, ID::COUNTER_SURFACE,
                                    ID::FOUR_LEGGED_BACKSEAT, ID::CHARACTER_SPAWNER, ID::GAP, ID::PORTAL, ID::TRASH,
                                    ID::LUGGAGECARRIER});
    // Comes before the calls that can throw, so a character whose clothes fail to set up still
    // stands and idles.
    StartStates();
    RandomiseIdlePhase();
    // Throws without an outfit; the system logs it and the skin and parts are then not set up.
    wearablesData.UpdateHandlers(this);
    skinData.Init(this);
    for (const auto& ref : parts) {
        CharacterPart* part = ref.Get();
        if (!part) continue;
        part->ReInitialize(this);
        // Records are found by the part's object name, the key ToJSON writes. Renaming a part's
        // object therefore cuts it off from records already saved.
        if (partsData.is_object() && !partsData.empty())
            part->FromJSON(engine::json::Get(partsData, part->GetSceneObject()->Name()));
    }
    // The records are used once; kept, they would be laid over newer changes by a later Init.
    partsData = nullptr;
}

// Also called by the baby's Init. Without any StateManager the character still works: SwitchState
// does nothing and CurrentStateName stays empty.
void CharacterBehaviour::StartStates() {
    if (!stateManager) stateManager = GetSceneObject()->GetComponent<StateManager>();
    // One set on the template may not have found its states yet either.
    if (StateManager* manager = stateManager.Get()) manager->Ready();
    SwitchState(CharacterState::STAND);
}

void CharacterBehaviour::OnRegistered() {
    PaletteObject::OnRegistered();
    OnCharacterResume();
}

void CharacterBehaviour::OnCharacterResume() {
    if (StateManager* manager = stateManager.Get()) {
        manager->currentState = nullptr; // "Stand" is entered afresh, whatever ran before
        // Cleared by hand because SwitchState would not do it: with currentState null the name is
        // empty, so the character no longer counts as asleep.
        bed = nullptr;
        SwitchState(CharacterState::STAND);
        RandomiseIdlePhase();
    }
    for (const auto& part : parts)
        if (CharacterPart* p = part.Get()) p->ReInitialize(this);
}

// A random offset keeps characters that start standing together from idling in step.
void CharacterBehaviour::RandomiseIdlePhase() {
    if (engine::Animator* a = animator.Get()) a->SetFloat("offset", engine::Random::Value());
}

void CharacterBehaviour::SwitchState(const std::string& name) {
    StateManager* manager = stateManager.Get();
    if (!manager) return;
    // Tested before SetState, which changes the name being compared. Going from sleep to sleep
    // keeps the bed, because OnHandleInteractor stores the new one just before it switches.
    if (name != CharacterState::SLEEP && CurrentStateName() == CharacterState::SLEEP) bed = nullptr;
    manager->SetState(name);
}

// Gives an empty string without a manager or a current state, which callers can compare with the
// state names without a null check.
std::string CharacterBehaviour::CurrentStateName() const {
    StateManager* manager = stateManager.Get();
    IState* state = manager ? manager->currentState.Get() : nullptr;
    return state ? state->GetSceneObject()->Name() : std::string();
}

void CharacterBehaviour::IUpdate() {
    PaletteObject::IUpdate();
    // Parts are updated in each scene; what follows is the lean, for underwater scenes alone.
    for (const auto& part : parts)
        if (CharacterPart* p = part.Get()) p->IEUpdate();
    InteractiveSystem* system = GetISystem();
    if (!system || !system->IsUnderwaterScene()) return;
    // The move keeps its last value after the finger stops or lifts, hence the IsSelected test. A
    // step of (0.06, 0.08) has length 0.1 and sets a new lean; (0.03, 0.03), about 0.042, does
    // not.
    if (std::sqrt(move.x * move.x + move.y * move.y) > kLeanStep && IsSelected()) rotation = UpTowards(move);
    // The target lean fades while the body chases it. With no new lean roughly 0.9 of it is left
    // after a frame and about 0.35 after ten. Both shares are per frame, so the speed follows the
    // frame rate.
    rotation = engine::Quaternion::Nlerp(rotation, engine::Quaternion::Identity(), kStraighten);
    SetLocalRotation(engine::Quaternion::Nlerp(LocalRotation(), rotation, kFollowLean));
}

void CharacterBehaviour::OnSelected() {
    PaletteObject::OnSelected();
    // Lifting a character ends sitting or sleeping, and through SwitchState it also forgets the
    // bed.
    if (CurrentStateName() != CharacterState::STAND) SwitchState(CharacterState::STAND);
}

void CharacterBehaviour::OnMoved(engine::Vector2 moveVector) {
    PaletteObject::OnMoved(moveVector);
    // Stored for IUpdate, which works out the underwater lean from it.
    move = {moveVector.x, moveVector.y, 0};
    // Signed on purpose: only steps to the right or upwards close the picker.
    if (moveVector.x > kPickerStep || moveVector.y > kPickerStep) {
        InteractiveSystem* system = GetISystem();
        CharacterDrawer* palette = system ? system->gameplay.palette.Get() : nullptr;
        if (AnimationPicker* picker = palette ? palette->animationSelector.Get() : nullptr) picker->HideUI();
    }
}

bool CharacterBehaviour::OnHandleInteractor(IEntity* interactor) {
    // The base decides first; when it refuses, neither the state nor the bed is touched.
    if (!PaletteObject::OnHandleInteractor(interactor)) return false;
    // Stays null without a manager or when the current state is of another class, so it is checked
    // before use.
    auto* current = stateManager ? dynamic_cast<CharacterState*>(stateManager->currentState.Get()) : nullptr;
    // A seat ends a special animation first, so the character sits from its idle pose.
    auto sitFromIdle = [&](const std::string& state) {
        if (current) current->OnReset();
        if (engine::Animator* a = animator.Get()) a->Play("Idle");
        SwitchState(state);
    };
    switch (interactor->id) {
    case ID::BED:
        // Set before the switch, so the bed is already known when the sleep state is entered.
        bed = interactor;
        SwitchState(CharacterState::SLEEP);
        break;
    case ID::CHAIR: sitFromIdle(CharacterState::SIT_LADY); break;
    case ID::TRAMPOLINE: SwitchState(CharacterState::TRAMPOLINE); break;
    case ID::FOUR_LEGGED_BACKSEAT: sitFromIdle(CharacterState::SIT); break;
    case ID::SLIDE: SwitchState(CharacterState::SIT); break;
    // Other accepted kinds, such as the ground, have no pose of their own: the state stays and the
    // drop still counts as taken.
    default: break;
    }
    return true;
}

bool CharacterBehaviour::OnHandleInteractee(IObject* interactee) {
    if (!PaletteObject::OnHandleInteractee(interactee) || !interactee) return false;
    switch (interactee->id) {
    case ID::HEAD_WEAR:
    case ID::HEAD_WEAR_SPECIAL:
        // These two kinds turn the fore hair on before the hat is applied. A helmet enters at its
        // own case below and leaves the hair as it was.
        if (engine::Transform* hair = ForeHair()) hair->GetSceneObject()->SetActive(true);
        [[fallthrough]];
    case ID::HELMET:
        // The kind does not prove the type: the cast gives null for another class, and Apply is
        // called with that null.
        return wearablesData.headWearHandler.Apply(dynamic_cast<HeadWear*>(interactee));
    case ID::EYE_WEAR: return wearablesData.eyeWearHandler.Apply(dynamic_cast<EyeWear*>(interactee));
    // A body colour shares the kind but is no outfit: refused, it lands at the feet.
    case ID::BODY_WEAR: return wearablesData.bodyWearHandler.Apply(dynamic_cast<BodyWear*>(interactee));
    default: return false;
    }
}

// Tells the handler that its piece was taken away from outside. An outfit has no branch here, so
// its removal changes nothing.
void CharacterBehaviour::OnChildRemoved(IEntity* child) {
    if (!child) return;
    if (child->id == ID::HEAD_WEAR || child->id == ID::HEAD_WEAR_SPECIAL || child->id == ID::HELMET)
        wearablesData.headWearHandler.OnRemoveExternally(dynamic_cast<HeadWear*>(child));
    else if (child->id == ID::EYE_WEAR)
        wearablesData.eyeWearHandler.OnRemoveExternally(dynamic_cast<EyeWear*>(child));
}

// One fade runs at a time. The old one is stopped on the runner that started it, since that may
// have been the character or the system, and this happens even when no new runner is found.
void CharacterBehaviour::StartFade(bool fadeIn, HeadWear* removed) {
    if (engine::Behaviour* runner = fadeRunner.Get(); runner && fade) runner->StopRoutine(fade);
    fade = {};
    // Fading in runs on the character and fading out on the system, so InVisible can outlive the
    // character and has to check for it.
    engine::Behaviour* runner = fadeIn ? static_cast<engine::Behaviour*>(this) : GetISystem();
    if (!runner) return;
    fadeRunner = runner;
    fade = runner->StartRoutine(fadeIn ? Visible(removed) : InVisible(), fadeIn ? "Visible" : "InVisible");
}

// Gathers references rather than bare pointers, because the fades hold the lists across frames in
// which a renderer may be destroyed. Inactive objects are included, so a part switched on later
// has the right colour.
void CharacterBehaviour::Collect(std::vector<engine::Ref<engine::SpriteRenderer>>& sprites,
                                 std::vector<engine::Ref<engine::SpriteMeshRenderer>>& meshes) const {
    for (auto* r : GetSceneObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) sprites.emplace_back(r);
    for (auto* r : GetSceneObject()->GetComponentsInChildren<engine::SpriteMeshRenderer>(true)) meshes.emplace_back(r);
}

// Turned off as a fade-out begins and on again as a fade-in begins, so things held by an unseen
// character do not take touches.
void CharacterBehaviour::SetHeldTouchable(bool touchable) {
    for (const auto& ref : parts) {
        auto* hand = dynamic_cast<CharacterHand*>(ref.Get());
        if (!hand) continue;
        for (IObject* held : hand->GetSceneObject()->GetComponentsInChildren<IObject>(true)) {
            if (engine::Collider2D* touch = held->TouchCollider()) touch->SetEnabled(touchable);
            break; // the first movable object below the hand
        }
    }
}

namespace {
// Two decimals, halves to even, so the steps of 0.1 end exactly.
float Round2(float value) { return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100) / 100); }
} // namespace

engine::Routine CharacterBehaviour::InVisible() {
    // The character may be gone after any wait, so it is asked for again through this reference
    // instead of through the object itself.
    engine::Ref<CharacterBehaviour> self(this);
    SetHeldTouchable(false);
    // Collected before the wait: whatever joins the character later keeps its own colour.
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    std::vector<engine::Ref<engine::SpriteMeshRenderer>> meshes;
    Collect(sprites, meshes);
    co_await engine::WaitForSeconds(0.5f);
    float alpha = 1;
    const float step = 0.1f;
    // Eleven passes, one a frame, from 1.0 down to 0.0; the next value, -0.1, ends the loop.
    // Without Round2 the sum could drift just below zero and stop with a tenth of the opacity
    // left.
    while (alpha >= 0) {
        CharacterBehaviour* c = self.Get();
        IOSimple* costume = c ? c->wearablesData.headWearHandler.Worn() : nullptr;
        if (!costume || costume->id != ID::HEAD_WEAR_SPECIAL) co_return; // taken off meanwhile
        // The tint brightens as the opacity falls: black at alpha 1, a 0.7 grey at alpha 0.3,
        // white at 0.
        engine::Color colour{1 - alpha, 1 - alpha, 1 - alpha, alpha};
        for (const auto& ref : sprites) {
            engine::SpriteRenderer* r = ref.Get();
            if (!r) continue;
            const std::string& name = r->GetSceneObject()->Name();
            // The eyes and the costume's own sprites stay visible; meshes have no such exception.
            if (name == "eyeball_anim" || name == "eyelid_anim" || r->GetTransform()->IsChildOf(costume->GetTransform()))
                continue;
            r->color = colour;
        }
        for (const auto& ref : meshes)
            if (engine::SpriteMeshRenderer* r = ref.Get()) r->color = colour;
        alpha = Round2(alpha - step);
        co_await engine::WaitForNextFrame();
    }
    // Asked once more, since the last wait may have cost the character or its costume; then no
    // animation is played.
    CharacterBehaviour* c = self.Get();
    IOSimple* costume = c ? c->wearablesData.headWearHandler.Worn() : nullptr;
    if (auto* animator = costume ? costume->GetSceneObject()->GetComponentInChildren<engine::Animator>(true) : nullptr)
        animator->Play("anim1");
}

engine::Routine CharacterBehaviour::Visible(engine::Ref<HeadWear> removed) {
    // Played before the first wait, so the costume changes back at once while the character
    // follows half a second later.
    if (HeadWear* costume = removed.Get())
        if (auto* animator = costume->GetSceneObject()->GetComponentInChildren<engine::Animator>(true)) animator->Play("anim0");
    SetHeldTouchable(true);
    co_await engine::WaitForSeconds(0.5f);
    // Collected after the wait, unlike in InVisible, so things that joined meanwhile fade in too.
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    std::vector<engine::Ref<engine::SpriteMeshRenderer>> meshes;
    Collect(sprites, meshes);
    float alpha = 0;
    const float step = 0.1f;
    // The tint is white throughout, which undoes the grey of the fade-out. Rounding makes the last
    // pass exactly 1.0; a sum drifting above 1 would end the loop at 0.9 and leave the character
    // slightly see-through.
    while (alpha <= 1) {
        engine::Color colour{1, 1, 1, alpha};
        for (const auto& ref : sprites)
            if (engine::SpriteRenderer* r = ref.Get()) r->color = colour;
        for (const auto& ref : meshes)
            if (engine::SpriteMeshRenderer* r = ref.Get()) r->color = colour;
        alpha = Round2(alpha + step);
        co_await engine::WaitForNextFrame();
    }
}

bool CharacterBehaviour::OnObstructInteractee(IObject* interactee) {
    if (!interactee || interactee->id == ID::TOYCAR) return false;
    if (!PaletteObject::OnObstructInteractee(interactee)) return false;
    // Another character, or an object whose lower edge is already below this one's, is left where
    // it is.
    if (interactee->id == ID::CHARACTER || interactee->Bottom() < Bottom()) return false;
    // The object lands a little below the character's own lower edge: with Bottom() at 2.0 it
    // drops to 1.9. The depth comes from the ground at that height, or stays unchanged without a
    // ground.
    float feet = Bottom() - 0.1f;
    InteractiveSystem* system = GetISystem();
    IEMainGround* ground = system ? system->mainGround.Get() : nullptr;
    interactee->DropTo(feet, ground ? ground->GetZOrder(feet) : interactee->Position().z);
    return true;
}

bool CharacterBehaviour::OnTap(engine::Vector2 worldPos, int pointerId) {
    InteractiveSystem* system = GetISystem();
    if (!system || !system->IsPlayMode()) return false;
    if (IState* state = stateManager ? stateManager->currentState.Get() : nullptr) state->OnTap();
    // In play mode the tap counts as handled even when there is no state to react to it.
    return true;
}

void CharacterBehaviour::PlayPickSound() {
    InteractiveSystem* system = GetISystem();
    SoundManager* audio = system ? system->Audio() : nullptr;
    if (!audio) return;
    // An empty key means there is no such sound, and the pick-up stays silent.
    if (std::string key = audio->GetAudioKey("princess character pick up", ""); !key.empty()) audio->PlayOneShot(key, 1);
}

void CharacterBehaviour::PlayGroundHitSound() {
    InteractiveSystem* system = GetISystem();
    SoundManager* audio = system ? system->Audio() : nullptr;
    if (!audio) return;
    if (std::string key = audio->GetAudioKey("character drop", ""); !key.empty()) audio->PlayOneShot(key, 1);
}

void CharacterBehaviour::SetParent(IEntity* newParent, engine::Transform* parentTransform) {
    // Meant for a character that has no system yet and is put under no parent. It joins before the
    // base call, so the base already finds the system set.
    if (!newParent && !GetISystem()) {
        SetISystem();
        // What the parts hold joins the scene with the character.
        for (const auto& part : parts)
            if (CharacterPart* p = part.Get())
                for (IEntity* entity : p->GetSceneObject()->GetComponentsInChildren<IEntity>(true)) entity->SetISystem();
    }
    PaletteObject::SetParent(newParent, parentTransform);
}

// The animation state is not part of this record; GetSceneStateData writes it with the scene's
// data.
engine::Json CharacterBehaviour::ToJSON(engine::Json node) {
    // The database keeps this record; the base object keys ("pos_x" ...) are the room file's and stay out.
    if (!node.is_object()) node = engine::Json::object();
    node["name"] = Category + "/" + GetSceneObject()->Name();
    node["path"] = AssetPath();
    node["guid"] = PrefabGuid();
    node["pos"] = VectorExtension::ToString(GetTransform()->Position(), true);
    node["rot"] = QuaternionText(GetTransform()->Rotation());
    engine::Json records = engine::Json::object();
    for (const auto& ref : parts) {
        CharacterPart* part = ref.Get();
        if (!part) continue;
        engine::Json record = part->ToJSON(engine::Json());
        // A part that returns null gets no entry, which keeps empty records out of the file.
        if (!record.is_null()) records[part->GetSceneObject()->Name()] = std::move(record);
    }
    node["parts"] = std::move(records);
    node["wearables"] = wearablesData.ToJSON(this);
    node["skin"] = skinData.ToJSON();
    return node;
}

void CharacterBehaviour::FromJSON(const engine::Json& node) {
    // Part records are only stored here, for Init to apply once the parts are known, while the
    // wearables are passed on at once.
    partsData = engine::json::Get(node, "parts");
    wearablesData.FromJSON(engine::json::Get(node, "wearables"), this);
}

void CharacterBehaviour::PlaceInsideScene(const engine::Json& node) {
    PaletteObject::PlaceInsideScene(node);
    // The record goes to the state that is current now, which need not be the one that was saved.
    if (IState* state = stateManager ? stateManager->currentState.Get() : nullptr)
        state->FromJSON(engine::json::Get(node, "CharacterState"));
}

engine::Json CharacterBehaviour::GetSceneStateData(ISystemTab* systemTab) {
    engine::Json record = PaletteObject::GetSceneStateData(systemTab);
    IState* state = stateManager ? stateManager->currentState.Get() : nullptr;
    // Without a state an empty object is written, so the key is there in each record.
    record["CharacterState"] = state ? state->ToJSON() : engine::Json::object();
    return record;
}

// Follows the order of a real drag: picking up first returns the character to standing, then the
// drop is handled. Whether it was accepted is not reported.
void CharacterBehaviour::SimulateInteractionWith(IEntity* interactor) {
    OnSelected();
    if (interactor) OnHandleInteractor(interactor);
}

IState* CharacterBehaviour::AddStateComponent(engine::SceneObject* sceneObject) {
    if (!sceneObject) return nullptr;
    // The object's name picks the class, so it must be set before this call; names other than
    // sleep share the general state.
    if (sceneObject->Name() == CharacterState::SLEEP) return sceneObject->AddComponent<CharacterStateSleep>();
    return sceneObject->AddComponent<CharacterState>();
}

// ---- customisation

namespace {
// Sent before the change is made, so the event counts the choice and says nothing about whether it
// could be applied.
void Sent(const char* event, const std::string& guid, const std::string& identifier) {
    Analytics::Builder(event).Add("guid", guid).Add("identifier", identifier).Send();
}
} // namespace

// The Apply methods share one shape: report, then pass the asset to the handler for that piece.
// Shirt, pants, shoes, cape and drape go to bodyWearHandler as pieces of one outfit, while hair
// and the parts of the face go to the skin handlers.
void CharacterBehaviour::ApplyShirt(const ShirtAsset& asset) {
    Sent("ApplyShirt", asset.shirtGuid, asset.identifier);
    wearablesData.bodyWearHandler.ApplyShirt(asset);
}

void CharacterBehaviour::ApplyPant(const PantAsset& asset) {
    Sent("ApplyPant", asset.lowerBodyGuid, asset.identifier);
    wearablesData.bodyWearHandler.ApplyPant(asset);
}

void CharacterBehaviour::ApplyShoes(const ShoesAsset& asset) {
    // The right shoe's guid stands for the pair in the event; the handler gets the whole asset.
    Sent("ApplyShoes", asset.rightShoeGuid, asset.identifier);
    wearablesData.bodyWearHandler.ApplyShoes(asset);
}

void CharacterBehaviour::ApplyHair(const HairAsset& asset) {
    Sent("ApplyHair", asset.foreHairGuid, asset.identifier);
    skinData.hairHandler.Apply(asset);
}

void CharacterBehaviour::ApplyBeard(const BeardAsset& asset) {
    Sent("ApplyBeard", asset.beardGuid, asset.identifier);
    skinData.beardHandler.Apply(asset);
}

void CharacterBehaviour::ApplyMouth(const MouthAsset& asset) {
    Sent("ApplyMouth", asset.mouthGuid, asset.identifier);
    skinData.mouthHandler.Apply(asset);
}

void CharacterBehaviour::ApplyNose(const NoseAsset& asset) {
    Sent("ApplyNose", asset.noseGuid, asset.identifier);
    skinData.noseHandler.Apply(asset);
}

void CharacterBehaviour::ApplyEyes(const EyeAsset& asset) {
    Sent("ApplyEyes", asset.eyeBallGuid, asset.identifier);
    skinData.eyeHandler.Apply(asset);
}

void CharacterBehaviour::ApplyEyebrows(const EyebrowsAsset& asset) {
    Sent("ApplyEyebrows", asset.eyebrowGuid, asset.identifier);
    skinData.eyebrowHandler.Apply(asset);
}

void CharacterBehaviour::ApplyHeadWear(const HeadWearAsset& asset) {
    Sent("ApplyHeadWear", asset.headWearGuid, asset.identifier);
    wearablesData.headWearHandler.ApplyHeadwear(asset);
}

void CharacterBehaviour::ApplyEyeWear(const EyeWearAsset& asset) {
    Sent("ApplyEyeWear", asset.eyeWearGuid, asset.identifier);
    wearablesData.eyeWearHandler.ApplyEyeWear(asset);
}

void CharacterBehaviour::ApplyCape(const CapeAsset& asset) {
    Sent("ApplyCape", asset.capeMeshGuid, asset.identifier);
    wearablesData.bodyWearHandler.ApplyCape(asset);
}

void CharacterBehaviour::ApplyDrape(const DrapeAsset& asset) {
    Sent("ApplyDrape", asset.drapeMeshGuid, asset.identifier);
    wearablesData.bodyWearHandler.ApplyDrape(asset);
}

ICustomizable::CustomizableData CharacterBehaviour::GetCustomizableData() {
    // Drawn again while a file of that name exists, so no other character's file is overwritten.
    if (customizedGuid.empty()) do
            customizedGuid = "CharacterBehaviour/" + engine::Guid::NewText();
        while (StorageManager::IsFileExist(customizedGuid));
    // The outfit is saved before the wearables are written, because it may draw its customised
    // guid only then; written earlier, the record could still name the template. A failed save is
    // logged and the character's own record is still returned.
    if (BodyWear* outfit = wearablesData.bodyWearHandler.Outfit()) {
        CustomAssetManager* store = CustomAssetManager::instance.Get();
        if (!store || !store->SaveCustomizable(outfit))
            engine::LogLine(engine::LogLevel::Warning)
                << "CharacterBehaviour: the outfit of " << customizedGuid << " was not saved";
    }
    // Built afresh from the present clothes and skin on each call, unlike the outfit's record,
    // which grows with its changes.
    customizedData = engine::Json::object();
    customizedData["wearables"] = wearablesData.ToJSON(this);
    customizedData["skin"] = skinData.ToJSON();
    return {PrefabGuid(), customizedGuid, customizedData};
}

void CharacterBehaviour::SetCustomizableData(const std::string& guid, const engine::Json& record) {
    customizedGuid = guid;
    // A saved file may name an outfit for a template that wears none: logged, and the rest still applies.
    try {
        wearablesData.FromJSON(engine::json::Get(record, "wearables"), this);
    } catch (const std::exception& e) {
        engine::LogLine(engine::LogLevel::Warning) << "CharacterBehaviour: " << guid << ": " << e.what();
    }
    // The skin is set up before its record is applied, and both steps run even when the wearables
    // threw.
    skinData.Init(this);
    skinData.FromJSON(engine::json::Get(record, "skin"));
    if (engine::Collider2D* touch = TouchCollider()) touch->GetTransform()->SetLocalScale({1, 1, 1});
}

// Gives null when the character has no fore hair, so callers must check before using it.
engine::Transform* CharacterBehaviour::ForeHair() {
    engine::SpriteRenderer* hair = skinData.hairHandler.ForeHair(this);
    return hair ? hair->GetTransform() : nullptr;
}
