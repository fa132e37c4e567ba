#pragma once
// A particle effect: emits small pictures from a shape over time or in bursts, moves them with their start
// velocity and gravity, fades and sizes them over their life, and draws them as square pictures facing the
// camera. Settings are grouped in modules (main, emission, shape, colour and size over lifetime), all
// editor-set fields, so instantiating a template copies them. Simulated in Update by scaled time; every
// random pick comes from engine::Random, so a seed repeats a run.
//
// Positions and velocities live in the simulation space: the object's local space (particles follow the
// object) or world space (particles stay where they were emitted). Particle sizes are world units and do
// not follow the object's scale.
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class ParticleSimulationSpace { Local, World };
ENGINE_ENUM_NAMES(ParticleSimulationSpace, {ParticleSimulationSpace::Local, "Local"},
                  {ParticleSimulationSpace::World, "World"})

enum class ParticleShapeType { Point, Circle, Box };
ENGINE_ENUM_NAMES(ParticleShapeType, {ParticleShapeType::Point, "Point"}, {ParticleShapeType::Circle, "Circle"},
                  {ParticleShapeType::Box, "Box"})

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// A number that is fixed, or picked uniformly between min and max for each particle.
struct ParticleValue {
    float min = 0; // the value when not random
    float max = 0;
    bool randomBetween = false;

    ParticleValue() = default;
    ParticleValue(float constant) : min(constant), max(constant) {}
    ParticleValue(float min, float max) : min(min), max(max), randomBetween(true) {}
    // min, or a fresh pick between min and max.
    float Pick() const;

    ENGINE_STRUCT_FIELDS(ParticleValue, ENGINE_FIELD(min) ENGINE_FIELD(max) ENGINE_FIELD(randomBetween))
};

struct ParticleCurveKey {
    float time = 0; // share of the particle's life, 0..1
    float value = 0;
    ENGINE_STRUCT_FIELDS(ParticleCurveKey, ENGINE_FIELD(time) ENGINE_FIELD(value))
};

// A value over a particle's life: straight between keys (in ascending time), flat before the first and after
// the last, times the multiplier. Without keys it reads as the multiplier.
struct ParticleCurve {
    float multiplier = 1;
    std::vector<ParticleCurveKey> keys;

    ParticleCurve() = default;
    ParticleCurve(float multiplier, std::vector<ParticleCurveKey> keys)
        : multiplier(multiplier), keys(std::move(keys)) {}
    float Evaluate(float lifeShare) const;

    ENGINE_STRUCT_FIELDS(ParticleCurve, ENGINE_FIELD(multiplier) ENGINE_FIELD(keys))
};

struct ParticleMainModule {
    float duration = 5;          // seconds of one emission cycle
    bool looping = true;         // starts the cycle again at its end
    bool playOnAwake = true;     // plays whenever the component becomes enabled and active
    ParticleValue startLifetime = 5;
    ParticleValue startSpeed = 5;
    ParticleValue startSize = 1; // world units
    Color startColor = Color::White();
    float gravityModifier = 0;   // times the world gravity (0, -9.81)
    int maxParticles = 1000;     // emission stops while this many live
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;

    ENGINE_STRUCT_FIELDS(ParticleMainModule, ENGINE_FIELD(duration) ENGINE_FIELD(looping) ENGINE_FIELD(playOnAwake)
                                                 ENGINE_FIELD(startLifetime) ENGINE_FIELD(startSpeed)
                                                 ENGINE_FIELD(startSize) ENGINE_FIELD(startColor)
                                                 ENGINE_FIELD(gravityModifier) ENGINE_FIELD(maxParticles)
                                                 ENGINE_FIELD(simulationSpace))
};

// `count` particles at `time` seconds into the cycle, repeated `cycles` times (0: as long as the cycle lasts)
// every `repeatInterval` seconds.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float repeatInterval = 0.01f;
    ENGINE_STRUCT_FIELDS(ParticleBurst, ENGINE_FIELD(time) ENGINE_FIELD(count) ENGINE_FIELD(cycles)
                                            ENGINE_FIELD(repeatInterval))
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10; // particles per second while playing
    std::vector<ParticleBurst> bursts;
    ENGINE_STRUCT_FIELDS(ParticleEmissionModule, ENGINE_FIELD(enabled) ENGINE_FIELD(rateOverTime)
                                                     ENGINE_FIELD(bursts))
};

// Where particles start (in the object's local x-y plane) and where they head. Disabled: at the origin,
// along `direction`.
struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Point;
    float radius = 1;                 // Circle: anywhere inside it
    Vector3 boxSize{1, 1, 0};         // Box: anywhere inside it, centred on the origin
    Vector3 direction{0, 1, 0};       // local heading
    float spreadAngle = 0;            // degrees: headings spread evenly over this angle around `direction`
    bool outward = false;             // heads away from the shape's centre instead (any way from the centre itself)
    ENGINE_STRUCT_FIELDS(ParticleShapeModule, ENGINE_FIELD(enabled) ENGINE_FIELD(shapeType) ENGINE_FIELD(radius)
                                                  ENGINE_FIELD(boxSize) ENGINE_FIELD(direction)
                                                  ENGINE_FIELD(spreadAngle) ENGINE_FIELD(outward))
};

// Multiplies the start colour from startColor at birth to endColor at death (an end alpha of 0 fades out).
struct ParticleColorOverLifetime {
    bool enabled = false;
    Color startColor = Color::White();
    Color endColor = Color::White();
    ENGINE_STRUCT_FIELDS(ParticleColorOverLifetime, ENGINE_FIELD(enabled) ENGINE_FIELD(startColor)
                                                        ENGINE_FIELD(endColor))
};

// Multiplies the start size by the curve over the particle's life.
struct ParticleSizeOverLifetime {
    bool enabled = false;
    ParticleCurve size;
    ENGINE_STRUCT_FIELDS(ParticleSizeOverLifetime, ENGINE_FIELD(enabled) ENGINE_FIELD(size))
};

class ParticleSystem : public Renderer {
    ENGINE_COMPONENT(ParticleSystem, Renderer)
public:
    // Overrides for particles emitted by hand; what is unset comes from the modules.
    struct EmitParams {
        std::optional<Vector3> position; // in the simulation space; replaces the shape's point
        std::optional<Vector3> velocity; // in the simulation space; replaces heading and start speed
        std::optional<float> startLifetime;
        std::optional<float> startSize;
        std::optional<Color> startColor;

        void ResetPosition() { position.reset(); }
        void ResetVelocity() { velocity.reset(); }
        void ResetStartLifetime() { startLifetime.reset(); }
        void ResetStartSize() { startSize.reset(); }
        void ResetStartColor() { startColor.reset(); }
    };

    struct Particle {
        Vector3 position; // simulation space
        Vector3 velocity; // simulation space, units per second
        float age = 0;
        float lifetime = 1;
        float startSize = 1;
        Color startColor = Color::White();
    };

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleColorOverLifetime colorOverLifetime;
    ParticleSizeOverLifetime sizeOverLifetime;
    std::shared_ptr<Texture> texture; // the particles' picture; none: a soft white dot

    // Starts emitting from the start of the cycle; resumes a paused system; nothing while playing.
    void Play(bool withChildren = true);
    // Stops emitting; live particles live on unless cleared.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Freezes emission and particles until Play.
    void Pause(bool withChildren = true);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Emitting (not paused), or done emitting with particles still alive.
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }
    bool IsEmitting() const { return emitting && !paused; }
    // Has live particles or is still emitting.
    bool IsAlive(bool withChildren = true) const;
    // Emits particles now from the shape, playing or not (up to maxParticles).
    void Emit(int count);
    void Emit(const EmitParams& params, int count);
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    // Live particles, oldest first.
    const std::vector<Particle>& Particles() const { return particles; }
    // A particle's position in world space.
    Vector3 WorldPosition(const Particle& particle) const;
    // Seconds into the current emission cycle.
    float CycleTime() const { return time; }
    // Advances emission and particles by `seconds` (Update does it with the frame time); nothing while paused.
    void Simulate(float seconds);
    // The picture used without a texture: a soft white dot, made once.
    static std::shared_ptr<Texture> DefaultTexture();

    // World bounds of the live particles as drawn; no size at the object's position without any.
    Bounds GetBounds() const;

    float SortZ() const override;
    bool IsVisibleTo(const Camera& camera) const override;
    void Draw(Renderer2D& renderer, const Camera& camera) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <typename Fn> void ForEachSystem(bool withChildren, Fn&& fn);
    void EmitOne(const EmitParams* params);
    // Rate and burst emission for the cycle time from `from` (included) to `to` (excluded), within one cycle.
    void EmitDuring(float from, float to);
    float SizeAt(const Particle& p) const;
    Color ColorAt(const Particle& p) const;

    std::vector<Particle> particles;
    float time = 0;        // seconds into the cycle
    float rateCarry = 0;   // the part of a particle the rate owes
    bool playing = false;  // between Play and the end (stopped, or done with every particle dead)
    bool emitting = false;
    bool paused = false;
};

} // namespace engine
