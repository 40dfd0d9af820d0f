/*
 * Builds the template for the combo pop-up, a number that pops in above the field, fades and goes.
 * Create prepares the ten digit sprites once and returns a function that assembles a new object on
 * each call. ComboControl gets the sprites and a digit template, while the animation and
 * DestroyEff share one length.
 */
#include "gameplay/track/ComboPrefab.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "gameplay/track/ComboControl.h"
#include "gameplay/track/DestroyEff.h"
#include "platform/art/ComboArt.h"

namespace {

constexpr int kOrder = 800;                  // over the chain and the cannon
constexpr engine::Vec3 kShowAt{0, 1.5f, 0};  // above the middle of the field
constexpr float kDigitWidth = 0.55f;         // world units

engine::AnimationClip PopClip() {
    engine::AnimationClip clip;
    clip.name = ComboPrefab::kClipName;
    clip.length = ComboPrefab::kLength;
    // The scale overshoots to 1.2 before settling at 1. Opacity holds until 0.5 and reaches zero
    // exactly at the clip's end.
    clip.scale.AddKey(0, 0.4f).AddKey(0.15f, 1.2f).AddKey(0.3f, 1.0f);
    clip.alpha.AddKey(0, 1.0f).AddKey(0.5f, 1.0f).AddKey(ComboPrefab::kLength, 0.0f);
    return clip;
}

}  // namespace

engine::Prefab ComboPrefab::Create() {
    std::vector<engine::Sprites::BitmapRequest> set;
    // Dividing the bitmap width by the world width gives pixels per unit: a bitmap 110 wide would
    // need 110 / 0.55 = 200.
    for (int d = 0; d < 10; ++d)
        set.push_back({"combo_digit_" + std::to_string(d),
                       [d] { return ComboArt::Digit(d); },
                       ComboArt::kWidth / kDigitWidth,
                       {0.5f, 0.5f},
                       {ComboArt::kWidth, ComboArt::kHeight}});
    engine::Sprites::FromBitmapsIfMissing(set);
    std::vector<engine::SpritePtr> digits;
    // A missing sprite still takes a null slot, so the list index stays equal to the digit.
    for (const auto& r : set) digits.push_back(engine::Sprites::Has(r.name) ? engine::Sprites::Get(r.name) : nullptr);
    return [digits](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("combo", parent);
        go->transform()->setPosition(kShowAt);
        auto* combo = go->AddComponent<ComboControl>();
        combo->trans_parent = go;
        combo->spx_number = digits;
        // Neighbours sit 0.55 * 0.88 = 0.484 units apart.
        combo->digitSpacing = kDigitWidth * 0.88f;  // the outlines overlap a little
        combo->i_number = [](engine::Transform* under) {
            engine::GameObject* digit = engine::GameObject::Create("i_number", under);
            digit->AddComponent<engine::SpriteRenderer>()->sortingOrder = kOrder;
            return digit;
        };
        auto* anim = go->AddComponent<engine::Animation>();
        anim->AddClip(PopClip());
        engine::Handle<engine::GameObject> self = go;
        anim->BindAlpha([self](float a) {
            if (!self) return;
            // Renderers are looked up on each call, so digits added after this setup fade too.
            for (auto* sr : self->GetComponentsInChildren<engine::SpriteRenderer>()) sr->color.a = a;
        });
        anim->playOnEnable = kClipName;
        go->AddComponent<DestroyEff>()->time = kLength;
        return go;
    };
}
