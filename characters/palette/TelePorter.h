#pragma once
// The teleporter: a portal that swallows a character dropped into it and sends it to a random scene
// of another world. Dropped in, the character shrinks into the middle, the camera zooms in and a world
// other than this one and the one the last journey left is drawn. On arrival the camera zooms out from
// the portal, the portal opens and the character grows out of it and lands in front. The portal opens
// (a swirl, then after 3 s its open glow) when the camera brings it into view and closes when it leaves
// the view; while busy opening, closing or sending it takes nothing and ignores the camera.
#include "characters/palette/Portal.h"

#include "shell/data/GameSceneDataScriptable.h"

#include "engine/render/ParticleSystem.h"

#include <optional>
#include <string>
#include <vector>

class TelePorter : public Portal {
    ENGINE_COMPONENT(TelePorter, Portal)
public:
    // The share of a zoom done each frame (20 frames), and the view size inside the portal.
    static constexpr float ZOOM_STEP = 0.05f;
    static constexpr float ZOOMED_VIEW_SIZE = 0.5f;

    // Kind PORTAL; the three effects hidden.
    void Init() override;
    // Takes an idle portal's character (kind CHARACTER only) whose feet are not below the portal's
    // bottom, when a world to go to can be drawn: it goes under the portal and is swallowed.
    bool OnHandleInteractee(IObject* interactee) override;
    // The node unchanged: the portal is part of the scene and adds nothing to its record.
    engine::Json ToJSON(engine::Json node) override { return node; }
    void FromJSON(const engine::Json& node) override {}
    // Opens when the camera brings it into view, closes when it leaves; nothing while busy.
    void IUpdate() override;
    // None: the portal is never picked up.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }

    // Draws the destination (another world than this one and the catalogue's lastVisitIsland, a scene
    // of it the build can load), remembers this world as lastVisitIsland, then the base.
    void OpenRandomScene() override;
    // The base's, then the portal opens while the camera zooms out, and the character comes out.
    engine::Routine OnSceneLoad(engine::Ref<PaletteObject> character) override;
    // The base's, then the camera's view size ZOOMED_VIEW_SIZE.
    void PortalOut(PaletteObject* character) override;

    // Timed routines of the journey and of the opening and closing. The zooms run in 20 frames between
    // the scene camera's own view size (rooms are made for it) and ZOOMED_VIEW_SIZE.
    engine::Routine CharacterInPortal(engine::Ref<IObject> character);
    engine::Routine FadeOut();
    engine::Routine FadeIn(engine::Ref<PaletteObject> character);
    engine::Routine CharacterOutPortal(engine::Ref<PaletteObject> character);
    engine::Routine PortalEnable();
    engine::Routine PortalDisable();

    // A destination drawn uniformly from the catalogue's worlds other than this scene's and the last
    // one left, then uniformly from that world's scenes the build can load; worlds with none are passed
    // over. None when no world is left.
    struct Destination {
        IslandNames island = IslandNames::None;
        std::string bundleName;
        std::string levelSelect;
        std::string sceneName;
    };
    std::optional<Destination> DrawDestination() const;
    // True when a destination can be drawn.
    bool CanSend() const;

    // Set on the template.
    engine::Ref<engine::ParticleSystem> particleEffect;       // the opening swirl
    engine::Ref<engine::ParticleSystem> particleEffectClosed; // the closing swirl
    engine::Ref<engine::ParticleSystem> openParticleEffect;   // shown while open
    // True while opening, closing or sending a character.
    bool portalCall = false;

private:
    static void Show(engine::ParticleSystem* effect, bool show);
    static bool Shown(const engine::ParticleSystem* effect);
    // The view size the zooms start from and return to: the scene camera's own (0 without a system).
    float FullViewSize() const;
    void SetViewSize(float size) const;
    // The worlds a journey may go to, each with its scenes the build can load.
    struct Candidate {
        const SceneNamesWithIsland* world;
        std::vector<std::string> scenes;
    };
    std::vector<Candidate> Candidates() const;
};
