/*
 * Runs the character drawer that rides on the scene's camera. OnSceneLoaded loads the database,
 * attaches the drawer to the system and its camera and sets the first tab; while it runs,
 * IsLoading keeps the drawer still. The world, type and favourites toggles change the database's
 * choice and then hand a new tab to the pages, which also receive the touches. TogglePalette only
 * records the wanted state, and UpdatePositions eases towards it. The two transfer methods move a
 * character between the tab and the scene's list of placed objects.
 */
#include "characters/palette/CharacterPalette.h"

#include "shell/data/ZD_JSONHelper.h"

#include "core/interaction/ID.h"
#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <exception>

ENGINE_REGISTER(CharacterPalette, ENGINE_FIELD(paletteHidePosition) ENGINE_FIELD(paletteShowPosition)
                                      ENGINE_FIELD(cameraHidePosition) ENGINE_FIELD(cameraShowPosition) ENGINE_FIELD(data)
                                          ENGINE_FIELD(worldTypeImage) ENGINE_FIELD(customCharacterAnim)
                                              ENGINE_FIELD(worldBtn) ENGINE_FIELD(toggleButton))
ENGINE_MESSAGES(CharacterPalette, ENGINE_MESSAGE(ToggleWorld) ENGINE_MESSAGE(ToggleCharacters))
ENGINE_REGISTER(PalleteModifier)

namespace {
// The toggle button's click; TogglePalette has two forms, so it is bound by hand.
const bool toggleMessage [[maybe_unused]] = [] {
    engine::Messages::Add(CharacterPalette::StaticType(), "TogglePalette",
                          [](engine::Component& c, const std::string&) { static_cast<CharacterPalette&>(c).TogglePalette(); });
    // The value itself is not used; the constant needs one so that the lambda runs during static
    // initialisation.
    return true;
}();

constexpr float kDepthUnderCamera = 10; // in front of the room, behind the camera
constexpr float kIconDepth = -2;
constexpr float kTouchDepth = -2;

engine::Transform* DirectChild(engine::Transform* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (engine::Transform* child : parent->Children())
        if (child->GetSceneObject()->Name() == name) return child;
    return nullptr;
}

} // namespace

// ---- CategoryButton ----

void CategoryButton::SetAnimation(const std::shared_ptr<engine::Prefab>& icon) {
    // The shown icon goes first, so a null icon or a missing parent leaves the button empty and
    // not with the icon of the world before.
    if (engine::SceneObject* shown = animation.Get()) engine::World::Destroy(shown);
    animation = nullptr;
    engine::SceneObject* root = icon ? icon->Root() : nullptr;
    engine::Transform* parent = transform.Get();
    if (!root || !parent) return;
    engine::SceneObject* copy = engine::World::Instantiate(root, parent, false);
    if (!copy) return;
    copy->GetTransform()->SetLocalPosition({0, 0, kIconDepth});
    animation = copy;
}

void CategoryButton::UpdatePosition(float visibility) {
    engine::Transform* t = transform.Get();
    if (!t) return;
    engine::Vector3 at = t->LocalPosition();
    // Visibility 0 gives showX and 1 gives hideX: with showX 6 and hideX 4, a visibility of 0.25
    // gives 5.5. The clamp stops values outside that range at the two ends.
    at.x = showX + std::clamp(visibility, 0.0f, 1.0f) * (hideX - showX);
    t->SetLocalPosition(at);
    // The icon switches at the halfway point, while the button itself slides all the way.
    if (engine::SceneObject* icon = animation.Get()) icon->SetActive(visibility > 0.5f);
}

// ---- CharacterPalette ----

void CharacterPalette::Init() {
    id = ID::CHARACTER_PALETTE;
    // Only empty references are looked up, so a reference that is already set is kept and Init may
    // run again.
    if (!uiLayer) uiLayer = GetComponentInChildren<engine::Canvas>(true);
    if (!content) content = GetComponentInChildren<PalettePage>(true);
}

bool CharacterPalette::OnHandleInteractee(IObject* interactee) {
    // A character let go over a drawer that is not open is refused and stays out of the pages.
    if (IsShowing != State::Visible) return false;
    auto* character = dynamic_cast<PaletteItem*>(interactee);
    // Both casts have to succeed: a PaletteItem that is no ICharacter is refused as well.
    if (!character || !dynamic_cast<ICharacter*>(interactee)) return false;
    PalettePage* page = content.Get();
    return page && page->OnCharacterDropped(character);
}

void CharacterPalette::IUpdate() {
    if (BatchPaletteContent* pages = Content()) pages->UpdatePositions(true);
}

IObject* CharacterPalette::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    BatchPaletteContent* pages = Content();
    return pages ? pages->OnPointerDown(worldPoint, pointerId) : nullptr;
}

IObject* CharacterPalette::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    BatchPaletteContent* pages = Content();
    return pages ? pages->OnPointerDrag(worldPoint, pointerId) : nullptr;
}

IObject* CharacterPalette::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    BatchPaletteContent* pages = Content();
    return pages ? pages->OnPointerUp(worldPoint, pointerId) : nullptr;
}

bool CharacterPalette::OnTap(engine::Vector2 worldPos, int pointerId) {
    BatchPaletteContent* pages = Content();
    // The pages answer with the tapped character; only whether there was one is passed on.
    return pages && pages->OnTap(worldPos, pointerId);
}

bool CharacterPalette::OnBackButton() {
    AnimationPicker* picker = animationSelector.Get();
    // An open animation picker takes the back button for itself; the drawer's own handling gets it
    // only when no picker is showing.
    if (!picker || !picker->IsWindowShowing()) return CharacterDrawer::OnBackButton();
    picker->HideUI();
    return true;
}

GameSystemHandler* CharacterPalette::CurrentGameSystem() const {
    InteractiveSystem* system = currentSystem.Get();
    // The pointer leads into the system object and is good only while that system lives, so
    // callers ask again each time and do not store it.
    return system ? &system->gameplay : nullptr;
}

engine::Routine CharacterPalette::OnSceneLoaded(InteractiveSystem* iSystem, engine::Json configData) {
    Init();
    if (BatchPaletteContent* pages = Content()) pages->Init(this);
    // The touch area is moved only when it is an object of its own; with the collider on the
    // palette itself this line would move the whole drawer.
    if (engine::Collider2D* touch = TouchCollider(); touch && touch->GetSceneObject() != GetSceneObject())
        touch->GetTransform()->SetLocalPosition({0, 0, kTouchDepth});
    IsLoading = true;
    auto db = std::make_shared<CharacterDatabase>(this);
    database = db;
    // The palette can be destroyed while Load waits. Using a member after the wait without this
    // check would touch a dead object; db is a local shared pointer, so the database outlives the
    // palette if need be.
    engine::Ref<CharacterPalette> self(this);
    co_await db->Load(data);
    if (!self) co_return;

    // Off while the system and the canvas camera are set, then on again, so that whatever reacts
    // to activation finds both in place.
    GetSceneObject()->SetActive(false);
    worldBtn.SetAnimation(db->GetCurrentWorldIconAnimation());
    SetISystem(iSystem);
    engine::Camera* camera = iSystem ? iSystem->Camera() : nullptr;
    if (engine::Canvas* canvas = uiLayer.Get()) canvas->worldCamera = camera;
    GetSceneObject()->SetActive(true);
    if (camera) {
        // Under the camera the drawer moves along with it. The position is set afterwards because
        // it is relative to the new parent.
        GetTransform()->SetParent(camera->GetTransform(), false);
        GetTransform()->SetLocalPosition({0, 0, kDepthUnderCamera});
    }
    // Set before a tab is chosen: without it CurrentGameSystem is null and IsObjectInCurrentScene
    // answers false for every character.
    currentSystem = iSystem;

    // In the creator scene the handler gets no placement tab, the custom characters are shown at
    // once and the area around the world icon is hidden.
    if (engine::json::IsPresentAndNotFalse(engine::json::Get(configData, "CharacterCreator"))) {
        characterCreator = iSystem;
        if (iSystem) iSystem->gameplay.SetCharacterPalette(nullptr, this);
        ToggleFavourites();
        if (engine::UiImage* image = worldTypeImage.Get())
            if (engine::Transform* area = image->GetTransform()->Parent()) area->GetSceneObject()->SetActive(false);
    } else if (iSystem) {
        std::shared_ptr<ISystemTab> tab = ISystemTab::GetSystemTab(iSystem);
        iSystem->gameplay.SetCharacterPalette(tab, this);
        // World and type come before GetTab, which builds its list from both. The database is new
        // here, so a world without an entry leaves index 0 chosen.
        db->SetWorld(ZD_JSONHelper::GetWorldName(configData));
        db->SetCharacterType(CharacterType::ADULT);
        // The icon set further up belonged to entry 0; this one belongs to the scene's own world.
        worldBtn.SetAnimation(db->GetCurrentWorldIconAnimation());
        SetCurrentTab(db->GetTab());
    }

    engine::Vector3 at = GetTransform()->LocalPosition();
    // The drawer starts at its hidden height; UpdatePositions takes over once IsLoading is false.
    at.y = paletteHidePosition;
    GetTransform()->SetLocalPosition(at);
    SetButtonPositions();
    if (AnimationPicker* picker = animationSelector.Get()) picker->Init(GetTransform());
    IsLoading = false;
}

void CharacterPalette::OnSceneUnload() {
    try {
        if (IsShowing == State::Visible) TogglePalette();
        SaveState();
        if (BatchPaletteContent* pages = Content()) pages->SetObjects(nullptr);
        if (GameSystemHandler* handler = CurrentGameSystem()) {
            // A copy: each unload may change the handler's list.
            std::vector<engine::Ref<PaletteItem>> placed = handler->paletteObjects;
            // The cast passes over references whose object is gone and items that are no
            // PaletteObject.
            for (const auto& ref : placed)
                if (auto* object = dynamic_cast<PaletteObject*>(ref.Get())) CharacterDatabase::PutInBuffer(object, true);
            currentSystem = nullptr;
        }
        GetSceneObject()->SetActive(false);
        SetISystem(nullptr);
    } catch (const std::exception& e) {
        // The steps after the one that threw are skipped, but a standard exception does not reach
        // the caller.
        engine::Log::Error(std::string("CharacterPalette: the unload stopped: ") + e.what());
    }
}

void CharacterPalette::TogglePalette(State newState) {
    // Nothing moves here: the button's two pictures switch at once and UpdatePositions brings the
    // drawer along. A state other than Visible and Hidden turns both pictures off.
    IsShowing = newState;
    engine::UiButton* toggle = toggleButton.Get();
    engine::Transform* t = toggle ? toggle->GetTransform() : nullptr;
    if (engine::Transform* on = DirectChild(t, "on")) on->GetSceneObject()->SetActive(newState == State::Visible);
    if (engine::Transform* off = DirectChild(t, "off")) off->GetSceneObject()->SetActive(newState == State::Hidden);
}

void CharacterPalette::UpdatePositions() {
    if (IsLoading) return;
    // The number of the state is itself the target, so the values of the enum decide where the
    // drawer comes to rest.
    float target = static_cast<float>(static_cast<int>(IsShowing));
    // Covers a share of the remaining way: frames of 0.025 s give a share of 0.2, so towards 1 the
    // value goes 0, 0.2, 0.36. The clamp keeps a frame longer than 0.125 s from overshooting.
    paletteVisiblity += (target - paletteVisiblity) * std::clamp(engine::Time::DeltaTime() * 8, 0.0f, 1.0f);
    engine::Vector3 at = GetTransform()->LocalPosition();
    // Not clamped: NA takes the drawer below its hidden height, out of sight.
    at.y = paletteHidePosition + (paletteShowPosition - paletteHidePosition) * paletteVisiblity;
    GetTransform()->SetLocalPosition(at);
    // Clamped, unlike the height, so the camera offset stays between its hidden and shown values.
    camOffsetY = cameraHidePosition + (cameraShowPosition - cameraHidePosition) * std::clamp(paletteVisiblity, 0.0f, 1.0f);
}

void CharacterPalette::ToggleWorld() {
    CharacterDatabase* db = Database();
    if (!db) return;
    // The icon and the tab are both read from the current entry, so the index has to move first.
    db->ToggleWorld();
    worldBtn.SetAnimation(db->GetCurrentWorldIconAnimation());
    SetCurrentTab(db->GetTab());
}

void CharacterPalette::ToggleCharacters() {
    CharacterDatabase* db = Database();
    // When the type did not change, the pages and their characters are left alone.
    if (db && db->ToggleCharacterType()) SetCurrentTab(db->GetTab());
}

void CharacterPalette::ToggleFavourites() {
    CharacterDatabase* db = Database();
    if (!db) return;
    // The current entry moves too, so GetCurrentIslandName and the next ToggleWorld start from the
    // custom entry. The tab below comes from the live set, which may have grown since that entry
    // was made.
    db->SetWorld(IslandNames::CharacterCreator);
    SetCurrentTab(db->GetCustomCharactersTab());
}

void CharacterPalette::SetCurrentTab(std::shared_ptr<PaletteTab> tab) {
    currentTab = std::move(tab);
    // The pages get the same tab object, not a copy, so what the transfer methods add or remove is
    // seen by them too.
    if (BatchPaletteContent* pages = Content()) pages->SetObjects(currentTab);
}

void CharacterPalette::SetButtonPositions() {
    InteractiveSystem* system = GetISystem();
    // Half of cameraSize.x, or 0 without a system. At 16 it is 8: the arrows go to 7 and -7, the
    // toggle button to 6, and the world button slides between 6 and 4.
    float h = system ? system->cameraSize.x * 0.5f : 0;
    if (BatchPaletteContent* pages = Content()) {
        auto putX = [](engine::Transform* t, float x) {
            if (!t) return;
            engine::Vector3 at = t->LocalPosition();
            at.x = x;
            t->SetLocalPosition(at);
        };
        putX(pages->rightScroll.Get(), h - 1);
        putX(pages->leftScroll.Get(), 1 - h);
    }
    engine::UiButton* toggle = toggleButton.Get();
    // Without a toggle button the world button keeps the range it had.
    if (!toggle) return;
    engine::Transform* t = toggle->GetTransform();
    engine::Vector3 at = t->LocalPosition();
    at.x = h - 2;
    t->SetLocalPosition(at);
    worldBtn.showX = at.x;
    worldBtn.hideX = h - 4;
}

void CharacterPalette::ChangeCharacterScaling(float value) {
    characterScale = {value, value, 1};
    if (BatchPaletteContent* pages = Content()) pages->ChangeCharacterScaling(value);
}

std::vector<PaletteObject*> CharacterPalette::GetCharacterLoadedInPalette() const {
    BatchPaletteContent* pages = Content();
    return pages ? pages->GetCharactersLoadedInPalette() : std::vector<PaletteObject*>{};
}

bool CharacterPalette::IsObjectInCurrentScene(const PaletteItem* paletteObject) const {
    GameSystemHandler* handler = CurrentGameSystem();
    if (!handler || !paletteObject) return false;
    // Compared by address, so another object with the same guid does not count; the form below
    // goes by guid.
    return std::any_of(handler->paletteObjects.begin(), handler->paletteObjects.end(),
                       [&](const auto& ref) { return ref.Get() == paletteObject; });
}

bool CharacterPalette::IsObjectInCurrentScene(const std::string& guid) const {
    GameSystemHandler* handler = CurrentGameSystem();
    if (!handler) return false;
    return std::any_of(handler->paletteObjects.begin(), handler->paletteObjects.end(), [&](const auto& ref) {
        PaletteItem* item = ref.Get();
        // A reference whose object is gone gives null and is passed over.
        return item && item->PreferredGuid() == guid;
    });
}

void CharacterPalette::TransferObjectToCurrentScene(PaletteObject* paletteObject) {
    GameSystemHandler* handler = CurrentGameSystem();
    // Both are tested before anything changes, so a character does not leave the tab without
    // reaching the placed list.
    if (!paletteObject || !handler) return;
    if (currentTab) currentTab->Remove(paletteObject->PreferredGuid());
    handler->paletteObjects.emplace_back(paletteObject);
    // In the creator scene the handler was given no tab; the cast then yields null, and the call
    // is made with it.
    ISystemTab::AddObjectTo(paletteObject, dynamic_cast<ISystemTab*>(handler->Tab.get()));
}

void CharacterPalette::TransferObjectFromCurrentScene(PaletteObject* paletteObject) {
    GameSystemHandler* handler = CurrentGameSystem();
    if (!paletteObject || !handler) return;
    if (currentTab) currentTab->Add(paletteObject->PreferredGuid());
    // Drops every reference to the object, so one listed twice is gone from the list altogether.
    std::erase_if(handler->paletteObjects, [&](const auto& ref) { return ref.Get() == paletteObject; });
    ISystemTab::RemoveObjectFrom(paletteObject, dynamic_cast<ISystemTab*>(handler->Tab.get()));
}

IslandNames CharacterPalette::GetCurrentIslandName() const {
    CharacterDatabase* db = Database();
    const CharacterPaletteData* entry = db ? db->CurrentEntry() : nullptr;
    return entry ? entry->island : IslandNames::None;
}

void CharacterPalette::SaveState() {
    // Unloaded before SaveAll, so that records stored while the batch goes are still part of the
    // write.
    if (BatchPaletteContent* pages = Content()) pages->UnloadCurrentBatch();
    if (CharacterDatabase* db = Database()) db->SaveAll();
}

// ---- PalleteModifier ----

void PalleteModifier::Update() {
    // The flag falls only after a palette was found and scaled, so without one each Update tries
    // again.
    if (!flag) return;
    if (!abc) abc = dynamic_cast<CharacterPalette*>(SceneBuilderSlot::characterPalette.Get());
    CharacterPalette* palette = abc.Get();
    if (!palette) return;
    InteractiveSystem* system = palette->GetISystem();
    // With no system yet the scale is 1, and the flag is cleared all the same.
    palette->ChangeCharacterScaling(system ? system->CharScale : 1);
    flag = false;
}

void PalleteModifier::HidePallete() {
    if (!abc) abc = dynamic_cast<CharacterPalette*>(SceneBuilderSlot::characterPalette.Get());
    // Switches the whole object off at once, without easing; IsShowing keeps its value.
    if (CharacterPalette* palette = abc.Get()) palette->GetSceneObject()->SetActive(false);
}
