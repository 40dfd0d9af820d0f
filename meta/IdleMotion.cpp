/*
 * Works out the pose of decorative objects from a stored rest pose and a clock, instead of adding
 * to the last pose, so rounding errors do not build up. Update first reads the watched texts;
 * then, unless the screen is covered, it advances clock_, poses the entries and plays the running
 * glints. As clock_ stops while covered, motion picks up where it stood.
 */
#include "meta/IdleMotion.h"

#include <algorithm>
#include <cmath>

#include "data/FrameworkInit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/art/IdleArt.h"

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kTau = 6.2831853f;

// A period of 0 or less yields 0, which switches that part off and avoids the division. With
// period 4, t = 1 gives the peak, 1.
float Wave(float t, float period) { return period > 0 ? std::sin(kTau * t / period) : 0; }

// x wrapped into [-size/2, size/2).
float Wrap(float x, float size) {
    if (size <= 0) return x;
    // With size 100, x = 60 becomes 110, then 10, then -40. For x = -60 fmod returns -10, which
    // the next line lifts to 90 before it becomes 40.
    const float u = std::fmod(x + size / 2, size);
    return (u < 0 ? u + size : u) - size / 2;
}
}  // namespace

IdleMotion* IdleMotion::AddTo(engine::GameObject* screen) {
    IdleArt::Register();
    return screen->AddComponent<IdleMotion>();
}

engine::Image* IdleMotion::Picture(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                   Vec2 size, Vec2 at, int siblingIndex) {
    auto* rt = engine::RectTransform::Create(name, parent);
    if (siblingIndex >= 0) rt->transform()->SetSiblingIndex(siblingIndex);
    rt->sizeDelta = size;
    rt->anchoredPosition = at;
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetSprite(sprite, name);
    image->raycastTarget = false;
    return image;
}

Vec2 IdleMotion::SizeOf(const engine::GameObject* widget) {
    const auto* rt = widget ? widget->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? Vec2{rt->rect().w, rt->rect().h} : Vec2{1280, 720};
}

void IdleMotion::Add(engine::GameObject* go, Motion motion) {
    if (!go) return;
    // Different phases keep things with equal settings from moving in step.
    if (motion.phase < 0) motion.phase = engine::VisualRandom::Range(0.0f, 60.0f);
    Entry e;
    e.go = go;
    e.m = motion;
    // The rest pose is taken now, so the layout has to be final before Add: a position or scale
    // set later is overwritten by the next Apply.
    e.basePos = go->transform()->localPosition();
    e.baseScale = go->transform()->localScale();
    e.baseAngle = go->transform()->localEulerAngles().z;
    if (motion.twinkle > 0) {
        e.graphic = go->GetComponent<engine::Graphic>();
        if (e.graphic) e.baseAlpha = e.graphic->color.a;
    }
    entries_.push_back(e);
    // Posed at once, so the object does not show its rest pose first and then jump.
    Apply(entries_.back());
}

void IdleMotion::GlintOnChange(engine::Text* text, engine::GameObject* icon, engine::GameObject* glint) {
    if (!text || !icon) return;
    Watch w;
    w.text = text;
    w.icon = icon;
    w.glint = glint;
    w.iconScale = icon->transform()->localScale();
    if (glint) glint->SetActive(false);
    watches_.push_back(w);
}

bool IdleMotion::Covered() {
    for (const auto& entry : FrameworkInit::closeList) {
        // A panel about to be destroyed no longer counts as covering the screen.
        engine::GameObject* panel = entry ? entry->obj_.get() : nullptr;
        if (panel && !panel->destroyPending() && panel->activeInHierarchy()) return true;
    }
    return engine::SceneManager::sceneCount() > 1;
}

void IdleMotion::Update() {
    // Numbers are read every frame, so a change made behind a panel glints once the screen shows again.
    for (Watch& w : watches_) {
        if (!w.text) continue;
        const std::string& now = w.text->text;
        // The first reading merely fills last. A change during a glint starts it again at its full
        // length.
        if (w.seen && now != w.last) w.left = kGlintSeconds;
        w.last = now;
        w.seen = true;
    }
    if (Covered()) return;
    const float dt = engine::Time::deltaTime();
    clock_ += dt;
    for (Entry& e : entries_) Apply(e);
    for (Watch& w : watches_) {
        if (w.left <= 0) continue;
        // Time is taken off before the pose, so the last call has left = 0: the icon is back at
        // its own scale and the glint is hidden.
        w.left = std::max(0.0f, w.left - dt);
        Apply(w);
    }
}

void IdleMotion::Apply(Entry& e) const {
    if (!e.go) return;
    const Motion& m = e.m;
    const float t = clock_ + m.phase;
    Vec3 pos = e.basePos;
    // With a wrap the phase also shifts the starting place: drift 20, phase 30 and wrap 1000 give
    // 600, wrapped to -400. Without a wrap that shift is left out, as it would move the object
    // away from its place for good.
    pos.x += Wrap(m.drift.x * clock_ + (m.wrap.x > 0 ? m.phase * m.drift.x : 0), m.wrap.x);
    pos.y += Wrap(m.drift.y * clock_ + (m.wrap.y > 0 ? m.phase * m.drift.y : 0), m.wrap.y);
    // Sideways the swing takes twice as long as up and down, so with both amplitudes set the path
    // is a figure of eight.
    pos.x += m.bob.x * Wave(t, m.bobPeriod * 2);
    pos.y += m.bob.y * Wave(t, m.bobPeriod);
    if (m.sweepPeriod > 0 && m.sweepSeconds > 0) {
        const float into = std::fmod(t, m.sweepPeriod);
        // With a period of 8 s and a sweep of 2 s, the object travels for 2 s, rests at sweepTo
        // for 6 s and then starts again from sweepFrom.
        const float u = std::clamp(into / m.sweepSeconds, 0.0f, 1.0f);
        const float eased = u * u * (3 - 2 * u);
        pos.x += m.sweepFrom + (m.sweepTo - m.sweepFrom) * eased;
    }
    float scale = 1 + m.breathe * Wave(t, m.breathePeriod);
    if (m.twinkle > 0) {
        const float pulse = 0.5f + 0.5f * Wave(t, m.twinklePeriod);
        scale *= 1 - m.twinkle + m.twinkle * pulse;
        if (e.graphic) e.graphic->color.a = e.baseAlpha * (1 - m.twinkle + m.twinkle * pulse);
    }
    engine::Transform* tr = e.go->transform();
    tr->setLocalPosition(pos);
    tr->setLocalScale({e.baseScale.x * scale, e.baseScale.y * scale, e.baseScale.z});
    tr->setLocalEulerAngles({0, 0, e.baseAngle + m.sway * Wave(t, m.swayPeriod)});
}

void IdleMotion::Apply(Watch& w) const {
    if (!w.icon) return;
    // A pop of the icon, and the glint turning as it flares and fades.
    const float u = 1 - w.left / kGlintSeconds;
    // The pop peaks at 1.28 when u is about 0.31 and is over at u = 0.625, while the glint's flare
    // peaks later, at u = 0.5.
    const float pop = 1 + 0.28f * std::sin(3.14159265f * std::min(1.0f, u * 1.6f));
    w.icon->transform()->setLocalScale({w.iconScale.x * pop, w.iconScale.y * pop, w.iconScale.z});
    if (!w.glint) return;
    w.glint->SetActive(w.left > 0);
    const float flare = std::sin(3.14159265f * u);
    w.glint->transform()->setLocalScale({0.4f + flare, 0.4f + flare, 1});
    w.glint->transform()->setLocalEulerAngles({0, 0, 90 * u});
    if (auto* g = w.glint->GetComponent<engine::Graphic>()) g->color.a = flare;
}
