#pragma once
// A sky of twinkling stars: a pool of maxCount copies of one star, one of them placed at a random spot
// of the sky every timeBetweenSpawn seconds (reused in turn, visible or not), all invisible until a
// fade-in. FadeInStars and FadeOutStars are reached from content (taps, animation events); a fade moves
// the stars' alpha by half the frame time a frame, so it takes about 2 s at any frame rate.
#include "engine/base/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <vector>

class Stars : public engine::Behaviour {
    ENGINE_COMPONENT(Stars, engine::Behaviour)
public:
    struct Star {
        engine::Ref<engine::SceneObject> gameObject;
        engine::Ref<engine::Transform> transform;
        engine::Ref<engine::SpriteRenderer> renderer;
    };

    // The pool: maxCount inactive copies under this object, every one transparent. Nothing below 1.
    void Start() override;
    // One placement once more than timeBetweenSpawn has passed, else the frame time counted.
    void Update() override;
    void FadeInStars();
    void FadeOutStars();

    // Every star's sprite alpha; the colour stays.
    void SetAlpha(float alpha);
    const std::vector<Star>& Pool() const { return stars; }
    int IndexCounter() const { return indexCounter; }

    std::shared_ptr<engine::Prefab> star;
    int maxCount = 0;
    engine::Vector2 minValues;
    engine::Vector2 maxValues;
    float timeBetweenSpawn = 1;
    float timeCounter = 0;
    int indexCounter = 0;

private:
    engine::Routine Fade(bool in);
    std::vector<Star> stars = std::vector<Star>(10);
};
