/*
 * Simulates and draws one emitter's particles. Update feeds frame time to Simulate, which first
 * ages and moves the live particles and then emits new ones, so a newborn stays at age zero until
 * the next step. Simulation space decides when the emitter's transform applies: once in spawn for
 * world space, or at each Draw for local space. Draw packs all visible particles into a single
 * draw item.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
Vec2 Rotate(Vec2 v, float deg) {
    float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Calling this while already emitting leaves the cycle where it is; after a stop or a finished
    // cycle it starts again from zero, and live particles stay.
    if (!emitting_) {
        cycleTime_ = 0;
        emitCarry_ = 0;
    }
    playing_ = emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    // Simulate does not look at playing_, so particles left alive keep moving and ageing.
    playing_ = emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::emitterFrame(Vec2& origin, float& rotDeg, Vec2& scale) const {
    const Transform* t = transform();
    origin = t->drawnPosition().xy();
    rotDeg = t->drawnRotationZ();
    scale = t->localScale().xy();
}

void ParticleSystem::spawn() {
    // At the limit new particles are dropped, not queued, and no old one is replaced.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    float ang = direction + VisualRandom::Range(-coneAngle / 2, coneAngle / 2);
    float speed = VisualRandom::Range(startSpeedMin, startSpeedMax);
    Vec2 vel = Rotate({speed, 0}, ang);
    Vec2 off;
    if (radius > 0) {
        // The square root spreads particles evenly over the circle's area: half the radius
        // encloses a quarter of it, so a value of 0.25 maps to radius / 2.
        float r = radius * std::sqrt(VisualRandom::value());
        off = Rotate({r, 0}, VisualRandom::Range(0.0f, 360.0f));
    }
    // The minimum keeps the division of age by lifetime in Draw away from zero.
    p.lifetime = std::max(1e-3f, VisualRandom::Range(startLifetimeMin, startLifetimeMax));
    p.rotation = VisualRandom::Range(startRotationMin, startRotationMax);
    p.age = 0;
    if (simulationSpace == Space::World) {
        Vec2 origin, scale;
        float rot;
        emitterFrame(origin, rot, scale);
        p.pos = origin + Rotate({off.x * scale.x, off.y * scale.y}, rot);
        p.vel = Rotate({vel.x * scale.x, vel.y * scale.y}, rot);
        // The emitter's scale is frozen into the particle at birth; local particles store 1
        // because Draw multiplies by the current scale.
        p.size = std::fabs(scale.x);
        p.rotation += rot;
    } else {
        p.pos = off;
        p.vel = vel;
        p.size = 1;
    }
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Gravity acts in world space; in local space it is turned into the emitter's frame.
    Vec2 g{0, -gravity};
    if (simulationSpace == Space::Local) {
        Vec2 origin, scale;
        float rot;
        emitterFrame(origin, rot, scale);
        // This undoes Draw's scale-then-rotate in reverse order. With gravity 10, a turn of 90
        // degrees and scale 2, (0, -10) becomes (-10, 0) and then (-5, 0), which Draw maps back to
        // straight down.
        g = Rotate(g, -rot);
        g = {scale.x != 0 ? g.x / scale.x : 0, scale.y != 0 ? g.y / scale.y : 0};
    }
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is stepped too.
            // Particle order is not kept.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.vel += g * dt;
        p.pos += p.vel * dt;
        p.rotation += angularVelocity * dt;
        ++i;
    }

    if (emitting_) {
        float end = cycleTime_ + dt;
        // A positive cycle length makes the loop below end even when duration is zero.
        float cycleEnd = std::max(duration, 1e-3f);
        for (;;) {
            float stop = std::min(end, cycleEnd);
            emitCarry_ += rateOverTime * (stop - cycleTime_);
            int n = static_cast<int>(emitCarry_);
            // The fraction carries over so low rates still emit: at 0.16 particles a step, the
            // seventh step reaches 1.12, emits one and keeps 0.12.
            emitCarry_ -= static_cast<float>(n);
            Emit(n);
            // The interval includes its start but not its end, so a burst on the boundary between
            // two steps fires once.
            for (const Burst& b : bursts)
                if (b.time >= cycleTime_ && b.time < stop) Emit(b.count);
            cycleTime_ = stop;
            if (end < cycleEnd) break;
            if (!loop) {
                emitting_ = false;
                break;
            }
            // The rest of the step runs in the next cycle: with duration 5, cycleTime_ 4.9 and dt
            // 0.3, one pass covers 0.1 seconds and the next 0.2.
            end -= cycleEnd;
            cycleTime_ = 0;
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (particles_.empty()) return;
    TextureId tex = sprite ? sprite->texture : 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1, aspect = 1;
    if (sprite && sprite->rect.w > 0) {
        int tw = sprite->textureWidth, th = sprite->textureHeight;
        // The back end is asked only when the sprite lacks its texture size; if that is still
        // unknown, the uvs span the whole texture.
        if (tw <= 0 || th <= 0) ctx.backend.TextureSize(tex, tw, th);
        if (tw > 0 && th > 0) {
            u0 = sprite->rect.x / tw, u1 = (sprite->rect.x + sprite->rect.w) / tw;
            v0 = sprite->rect.y / th, v1 = (sprite->rect.y + sprite->rect.h) / th;
        }
        aspect = sprite->rect.h / sprite->rect.w;
    }
    const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};

    Vec2 origin, scale;
    float rot;
    emitterFrame(origin, rot, scale);
    const bool local = simulationSpace == Space::Local;
    const float ppu = ctx.view.pixelsPerUnit;
    bool first = true;
    for (const Particle& p : particles_) {
        float t = p.age / p.lifetime;
        float size = Mathf::LerpUnclamped(startSize, endSize, t) * p.size;
        Vec2 pos = p.pos;
        float angle = p.rotation;
        if (local) {
            pos = origin + Rotate({pos.x * scale.x, pos.y * scale.y}, rot);
            size *= std::fabs(scale.x);
            angle += rot;
        }
        Vec2 c = ctx.view.ToScreen(pos);
        float hw = size * ppu / 2, hh = hw * aspect;
        // hw + hh is at least the half diagonal, so the test holds at any rotation without
        // computing corners.
        if (c.x + hw + hh < 0 || c.y + hw + hh < 0 || c.x - hw - hh > ctx.view.width || c.y - hw - hh > ctx.view.height)
            continue;
        // Screen y points down, so a counter-clockwise world turn is clockwise on screen.
        Vec2 ax = Rotate({hw, 0}, -angle), ay = Rotate({0, hh}, -angle);
        const Vec2 corners[4] = {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};
        Color col = Color::lerp(startColor, endColor, t);
        // The first visible particle opens the item, whatever its index. AppendQuad extends the
        // list's last item, so nothing else may be added to the list during this loop.
        if (first) {
            DrawItem& item = ctx.list.AddQuad(tex, corners, uvs, col);
            FillItem(item, sprite ? sprite->name : std::string{}, transform()->drawnPosition());
            first = false;
        } else {
            ctx.list.AppendQuad(corners, uvs, col);
        }
    }
}

}  // namespace engine
