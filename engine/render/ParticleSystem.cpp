/*
 * Runs a particle effect on the CPU. Update passes the frame time to Simulate, which ages, removes
 * and moves the live particles and then walks through the emission cycle, splitting the frame at
 * cycle ends; rate, bursts and manual calls all create particles through EmitOne. Separate flags
 * track playing, emitting and paused, since particles outlive emission. Drawing and bounds read
 * the same particle list and convert positions to world space when they are simulated locally.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(ParticleSystem, ENGINE_FIELD(main) ENGINE_FIELD(emission) ENGINE_FIELD(shape)
                                    ENGINE_FIELD(colorOverLifetime) ENGINE_FIELD(sizeOverLifetime)
                                    ENGINE_FIELD(texture))

namespace {

const Vector3 kGravity(0, -9.81f, 0);
// Shorter cycles would make the cycle loop below spin; bursts need a gap between repeats for the same reason.
constexpr float kMinDuration = 0.01f;
constexpr float kMinRepeatInterval = 0.001f;

Vector3 TurnedAboutZ(Vector3 v, float degrees) {
    float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

} // namespace

// A fixed value draws no random number, so it leaves the random sequence untouched.
float ParticleValue::Pick() const { return randomBetween ? Random::Range(min, max) : min; }

float ParticleCurve::Evaluate(float lifeShare) const {
    if (keys.empty()) return multiplier;
    // The negated test sends NaN to the first key as well.
    if (!(lifeShare > keys.front().time)) return keys.front().value * multiplier;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const ParticleCurveKey& a = keys[i];
        const ParticleCurveKey& b = keys[i + 1];
        // With multiplier 2 and keys 1 at time 0 and 3 at time 0.5, a share of 0.25 gives 2 * 2 =
        // 4. The strict comparison lets two keys at the same time form a step: exactly on it, the
        // later key's value holds.
        if (lifeShare < b.time) {
            float span = b.time - a.time;
            float t = span > 0 ? (lifeShare - a.time) / span : 1;
            return Mathf::LerpUnclamped(a.value, b.value, t) * multiplier;
        }
    }
    return keys.back().value * multiplier;
}

std::shared_ptr<Texture> ParticleSystem::DefaultTexture() {
    static const std::shared_ptr<Texture>* dot = [] {
        constexpr int kSize = 32;
        auto t = std::make_shared<Texture>(kSize, kSize, "ParticleDot");
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Pixel centres map to -0.96875 through 0.96875, symmetric about the middle.
                // Corners lie farther than 1 from the centre, so the clamp makes them fully
                // transparent.
                float dx = (x + 0.5f) / (kSize * 0.5f) - 1, dy = (y + 0.5f) / (kSize * 0.5f) - 1;
                float edge = Mathf::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
                float alpha = edge * edge * (3 - 2 * edge); // soft towards the rim
                t->SetPixel(x, y, Color(1, 1, 1, alpha));
            }
        t->Apply();
        return new std::shared_ptr<Texture>(std::move(t)); // never freed, like the other process-wide pictures
    }();
    return *dot;
}

template <typename Fn> void ParticleSystem::ForEachSystem(bool withChildren, Fn&& fn) {
    fn(*this);
    if (!withChildren) return;
    for (ParticleSystem* child : GetComponentsInChildren<ParticleSystem>())
        if (child != this) fn(*child);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Children are left out because each one starts itself from its own OnEnable.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    // Live particles are dropped, so enabling the component again begins with an empty effect.
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() { Simulate(engine::Time::DeltaTime()); }

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) {
        // Unpausing comes before the early return, so a paused system resumes where it was. A
        // one-shot that has finished emitting still counts as playing while particles live, and
        // Play does not restart it until they are gone or it is stopped.
        ps.paused = false;
        if (ps.playing) return;
        ps.playing = ps.emitting = true;
        ps.time = 0;
        ps.rateCarry = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& ps) {
        // Stopping also lifts a pause, so particles that are kept go on moving and ageing.
        ps.playing = ps.emitting = ps.paused = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps.particles.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) { ps.paused = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) { ps.particles.clear(); });
}

bool ParticleSystem::IsPlaying() const { return playing && !paused; }

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!particles.empty() || emitting) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* child : GetComponentsInChildren<ParticleSystem>())
        if (child != this && (!child->particles.empty() || child->emitting)) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    // The limit is checked before each particle. One that is dead at birth adds nothing but still
    // uses up one of the count.
    for (int i = 0; i < count && ParticleCount() < main.maxParticles; ++i) EmitOne(nullptr);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    for (int i = 0; i < count && ParticleCount() < main.maxParticles; ++i) EmitOne(&params);
}

void ParticleSystem::EmitOne(const EmitParams* params) {
    const Transform* t = GetTransform();
    bool world = main.simulationSpace == ParticleSimulationSpace::World;
    Particle p;

    Vector3 point;
    // With a given position the point stays at zero, so an outward heading is then picked at
    // random.
    if (!(params && params->position) && shape.enabled) {
        switch (shape.shapeType) {
        case ParticleShapeType::Point: break;
        case ParticleShapeType::Circle: point = Vector3(Random::InsideUnitCircle() * shape.radius); break;
        case ParticleShapeType::Box:
            point = {Random::Range(-0.5f, 0.5f) * shape.boxSize.x, Random::Range(-0.5f, 0.5f) * shape.boxSize.y,
                     Random::Range(-0.5f, 0.5f) * shape.boxSize.z};
            break;
        }
    }
    // A given position is taken as it is, already in the simulation space; a shape point is local
    // and is transformed for world simulation.
    if (params && params->position) p.position = *params->position;
    else p.position = world ? t->TransformPoint(point) : point;

    if (params && params->velocity) {
        p.velocity = *params->velocity;
    } else {
        Vector3 heading;
        if (shape.enabled && shape.outward) {
            // The threshold avoids normalizing a zero vector. The Point shape always lands here
            // with zero and so sends its particles out in random directions.
            heading = point.SqrMagnitude() > 1e-12f ? point.Normalized()
                                                    : TurnedAboutZ(Vector3::Right(), Random::Range(0.0f, 360.0f));
        } else {
            heading = shape.direction.SqrMagnitude() > 1e-12f ? shape.direction.Normalized() : Vector3::Up();
            // Half the angle goes to each side: a spread of 60 turns the heading by -30 to 30
            // degrees.
            if (shape.enabled && shape.spreadAngle != 0)
                heading = TurnedAboutZ(heading, Random::Range(-0.5f, 0.5f) * shape.spreadAngle);
        }
        float speed = main.startSpeed.Pick();
        // Only the rotation is applied, so the object's scale does not change the speed.
        p.velocity = (world ? t->Rotation() * heading : heading) * speed;
    }
    p.lifetime = params && params->startLifetime ? *params->startLifetime : main.startLifetime.Pick();
    // This keeps lifetimes above zero, which SizeAt and ColorAt rely on when they divide by them.
    if (!(p.lifetime > 0)) return; // dead at birth
    p.startSize = params && params->startSize ? *params->startSize : main.startSize.Pick();
    p.startColor = params && params->startColor ? *params->startColor : main.startColor;
    particles.push_back(p);
}

void ParticleSystem::EmitDuring(float from, float to) {
    if (!emission.enabled || !(to > from)) return;
    // The carry makes slow rates independent of the frame time: at 10 per second and steps of
    // 0.016, each step adds 0.16, and the seventh reaches 1.12, emits one particle and keeps 0.12.
    // Whole particles leave the carry before emission, so those refused at the maximum are not
    // made up later.
    rateCarry += std::max(emission.rateOverTime, 0.0f) * (to - from);
    int due = static_cast<int>(std::floor(rateCarry));
    rateCarry -= float(due);
    if (due > 0) Emit(due);
    for (const ParticleBurst& b : emission.bursts) {
        float interval = std::max(b.repeatInterval, kMinRepeatInterval);
        // Repeats fire in the half-open window, so back-to-back windows fire each one once.
        int k = std::max(0, static_cast<int>(std::ceil((from - b.time) / interval)));
        // The start index skips repeats before the window. With time 0, interval 0.5 and a window
        // from 0.6 to 1.2, k starts at 2, fires at 1.0 and stops at 1.5. With cycles at 0 only the
        // window's end stops the loop.
        for (;; ++k) {
            if (b.cycles > 0 && k >= b.cycles) break;
            float at = b.time + float(k) * interval;
            if (at < from) continue;
            if (!(at < to)) break;
            Emit(b.count);
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    // The negated comparison rejects NaN along with zero and negative steps; infinity needs its
    // own test.
    if (paused || !(seconds > 0) || !std::isfinite(seconds)) return;

    for (Particle& p : particles) p.age += seconds;
    // The erase keeps the remaining order, so the list stays oldest first.
    std::erase_if(particles, [](const Particle& p) { return !(p.age < p.lifetime); });
    if (main.gravityModifier != 0 && !particles.empty()) {
        Vector3 g = kGravity * main.gravityModifier;
        // Local velocities need gravity in local axes; turning it by the inverse rotation keeps it
        // pointing down in the world when the object is rotated.
        if (main.simulationSpace == ParticleSimulationSpace::Local)
            g = Quaternion::Inverse(GetTransform()->Rotation()) * g;
        for (Particle& p : particles) p.velocity += g * seconds;
    }
    // Positions use the velocity already changed by gravity. Particles emitted below are first
    // moved by the next step.
    for (Particle& p : particles) p.position += p.velocity * seconds;

    float left = seconds;
    // Bounded so that one huge step cannot spin through thousands of cycles.
    for (int cycles = 0; emitting && left > 0 && cycles < 1000; ++cycles) {
        float duration = std::max(main.duration, kMinDuration);
        // A step never runs past the cycle's end. With duration 1, time 0.9 and 0.3 seconds left,
        // it emits for 0.1, wraps to 0 and emits for the other 0.2.
        float step = std::min(left, duration - time);
        EmitDuring(time, time + step);
        time += step;
        left -= step;
        if (time >= duration) {
            if (main.looping) {
                time = 0;
            } else {
                time = duration;
                emitting = false;
            }
        }
    }
    // Playing ends only once the last particle has died, not when emission does.
    if (playing && !emitting && particles.empty()) playing = false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (main.simulationSpace == ParticleSimulationSpace::World) return particle.position;
    return GetTransform()->TransformPoint(particle.position);
}

float ParticleSystem::SizeAt(const Particle& p) const {
    float size = p.startSize;
    // The share stays below 1, because Simulate removes a particle as soon as its age reaches its
    // lifetime.
    if (sizeOverLifetime.enabled) size *= sizeOverLifetime.size.Evaluate(p.age / p.lifetime);
    return size;
}

Color ParticleSystem::ColorAt(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.startColor;
    return p.startColor *
           Color::Lerp(colorOverLifetime.startColor, colorOverLifetime.endColor, p.age / p.lifetime);
}

Bounds ParticleSystem::GetBounds() const {
    if (particles.empty()) return Bounds(GetTransform()->Position(), Vector3());
    Bounds b(WorldPosition(particles.front()), Vector3());
    for (const Particle& p : particles) {
        float size = std::fabs(SizeAt(p));
        // Each particle adds its whole square and not just its centre; the magnitude keeps a
        // negative size from turning the box inside out.
        b.Encapsulate(Bounds(WorldPosition(p), Vector3(size, size, 0)));
    }
    return b;
}

float ParticleSystem::SortZ() const { return GetTransform()->Position().z; }

bool ParticleSystem::IsVisibleTo(const Camera& camera) const {
    return !particles.empty() && camera.Sees(GetSceneObject()->Layer(), GetBounds());
}

void ParticleSystem::Draw(Renderer2D& renderer, const Camera& camera) {
    // Holding a shared pointer keeps the picture alive for the whole loop.
    std::shared_ptr<Texture> picture = texture ? texture : DefaultTexture();
    float height = float(renderer.Height());
    for (const Particle& p : particles) {
        float half = SizeAt(p) * 0.5f;
        // Skips zero, negative and NaN sizes, which a size curve can produce.
        if (!(half > 0)) continue;
        Vector3 c = WorldPosition(p);
        // Corners are offset along the world axes from the lower left, counter-clockwise, so the
        // squares ignore the object's rotation and scale.
        const Vector3 world[4] = {{c.x - half, c.y - half, c.z},
                                  {c.x + half, c.y - half, c.z},
                                  {c.x + half, c.y + half, c.z},
                                  {c.x - half, c.y + half, c.z}};
        Vector2 screen[4];
        for (int i = 0; i < 4; ++i) {
            Vector3 s = camera.WorldToScreenPoint(world[i]);
            screen[i] = {s.x, height - s.y};
        }
        renderer.DrawQuad(picture.get(), Rect(0, 0, 1, 1), screen, ColorAt(p));
    }
}

} // namespace engine
