#include "gameplay/level/FloatingText.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/level/BuffInBall.h"
#include "gameplay/level/CoinView.h"
#include "gameplay/level/ScoreInBall.h"

namespace {

constexpr int kLayerOrder = 20;     // over the play field, under the level's panels
constexpr float kRise = 40;         // canvas units over the fade
constexpr float kHoldShare = 0.4f;  // share of the fade the text stays fully shown
constexpr engine::Vec2 kTextSize{240, 48};

}  // namespace

engine::Transform* FloatingText::Layer() {
    // Found by name rather than kept in a static pointer, so a layer that is gone is simply made
    // again on the next call.
    if (engine::GameObject* layer = engine::GameObject::Find(kLayerName)) return layer->transform();
    engine::GameObject* layer = engine::GameObject::Create(kLayerName);
    layer->AddComponent<engine::Canvas>()->sortingOrder = kLayerOrder;
    // Made while a popup is being built: waking the popup would not reach its new parent, and a canvas that never
    // woke is never drawn.
    engine::Engine::get().Wake(layer);
    return layer->transform();
}

void FloatingText::PlaceOver(engine::GameObject* element, engine::Vec3 world) {
    auto* rect = element ? element->GetComponent<engine::RectTransform>() : nullptr;
    // The element needs a canvas above it for the conversion; without one, or without a rectangle,
    // its position is left as it was.
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (canvas) rect->anchoredPosition = canvas->WorldToCanvasPosition(nullptr, world);
}

engine::AnimationClip FloatingText::FadeClip(const std::string& name) {
    engine::AnimationClip clip;
    clip.name = name;
    clip.length = kFadeLength;
    // Two equal keys make the hold: alpha stays 1 from 0 to 0.4 * 0.8 = 0.32 s, then falls to 0 at
    // 0.8 s. It must end at exactly 0 or below, because the popups wait for that to go away.
    clip.alpha.AddKey(0, 1.0f).AddKey(kHoldShare * kFadeLength, 1.0f).AddKey(kFadeLength, 0.0f);
    clip.position.AddKey(0, engine::Vec3{0, 0, 0}).AddKey(kFadeLength, engine::Vec3{0, kRise, 0});
    return clip;
}

const char* FloatingText::ClipName(Kind kind) {
    switch (kind) {
        case Kind::Buff:
            return "BuffInBallAnimation";
        case Kind::Coin:
            return "CoinViewAnimation";
        case Kind::Score:
            break;
    }
    return "ScoreInBallAnimation";
}

engine::Prefab FloatingText::Template(Kind kind) {
    return [kind](engine::Transform* parent) {
        engine::Transform* under = parent ? parent : Layer();
        const char* name = kind == Kind::Score ? "scoresText" : kind == Kind::Buff ? "buffText" : "coinView";
        engine::RectTransform* rect = engine::RectTransform::Create(name, under->gameObject());
        rect->sizeDelta = kTextSize;
        engine::GameObject* go = rect->gameObject();
        auto* text = go->AddComponent<engine::Text>();
        text->fontSize = kind == Kind::Score ? 30 : 26;
        text->bold = true;
        text->alignment = engine::Text::Alignment::MiddleCenter;
        text->wrap = false;
        text->raycastTarget = false;
        text->outline = true;
        if (kind == Kind::Buff) text->color = engine::Color{1, 0.85f, 0.2f, 1};
        if (kind == Kind::Coin) text->color = engine::Color{1, 0.8f, 0.1f, 1};
        auto* anim = go->AddComponent<engine::Animation>();
        anim->AddClip(FadeClip(ClipName(kind)));
        engine::Handle<engine::Text> faded = text;
        anim->BindAlpha([faded](float a) {
            if (engine::Text* t = faded.get()) {
                t->color.a = a;
                t->outlineColor.a = a;
            }
        });
        switch (kind) {
            case Kind::Score: {
                auto* popup = go->AddComponent<ScoreInBall>();
                popup->t_socres = text;
                popup->co = text;
                break;
            }
            case Kind::Buff:
                go->AddComponent<BuffInBall>()->t_socres = text;
                break;
            case Kind::Coin: {
                auto* coins = go->AddComponent<CoinView>();
                coins->t_socres = text;
                coins->anim = anim;
                break;
            }
        }
        return go;
    };
}
