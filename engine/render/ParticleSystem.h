#pragma once
// Simple particle effects: emission over time and in bursts, a direction cone, gravity, colour and size over the
// lifetime. Uses VisualRandom only, so effects cannot change play. The transform's local scale scales sizes, speeds
// and the emission radius; in local space particles also follow the emitter.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    enum class Space { Local, World };
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 1;
    };

    // Emission.
    float duration = 5;  // length of one cycle in seconds
    bool loop = true;
    bool playOnAwake = true;
    float rateOverTime = 10;  // particles per second
    std::vector<Burst> bursts;
    int maxParticles = 1000;
    float radius = 0;  // particles start anywhere within this circle around the emitter
    // Particles.
    float startLifetimeMin = 1, startLifetimeMax = 1;
    float startSpeedMin = 5, startSpeedMax = 5;
    float direction = 90;                              // degrees from the emitter's right axis (90: its up)
    float coneAngle = 25;                              // full spread of the cone in degrees (360: every way)
    float gravity = 0;                                 // world units per second squared, pulling down
    float startRotationMin = 0, startRotationMax = 0;  // degrees
    float angularVelocity = 0;                         // degrees per second
    Color startColor = Color::white(), endColor = Color::white();
    float startSize = 1, endSize = 1;  // world units (the sprite's width; height keeps its aspect)
    SpritePtr sprite;
    Space simulationSpace = Space::Local;
    bool useUnscaledTime = false;

    void Play();
    // Stops emitting; live particles run out their lifetimes unless clear is set.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    // Playing from Play until Stop, or until a non-looping cycle ended and its last particle died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Advances the simulation (Update does this with the frame's time).
    void Simulate(float dt);

    void OnEnable() override;
    void Update() override;
    void Draw(RenderContext& ctx) override;

private:
    struct Particle {
        Vec2 pos, vel;  // world space, or the emitter's frame in local space
        float age, lifetime, rotation, size;
    };
    void spawn();
    void emitterFrame(Vec2& origin, float& rotDeg, Vec2& scale) const;

    std::vector<Particle> particles_;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine
