/*
 * Rolls marbles along the editor's tracks by keeping one distance per marble and turning it into a
 * position each frame. Update moves the marbles, drops those past the end, lets new ones in and
 * starts the next run once nothing is left to roll or enter. The tracks may be replaced while it
 * rolls, so they are read through handles and the indices are checked.
 */
#include "app/EditorChain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "gameplay/track/BallColor.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MarbleArt.h"

void EditorChain::Restart() {
    // Stop clears the flag as well as the marbles, so rolling is set after it.
    Stop();
    rolling = true;
    spawned_.assign(tracks.size(), 0);
}

void EditorChain::Stop() {
    rolling = false;
    for (Marble& m : marbles_)
        if (engine::GameObject* go = m.go.get()) engine::GameObject::Destroy(go);
    marbles_.clear();
}

void EditorChain::Update() {
    if (!rolling) return;
    const float step = speed * engine::Time::deltaTime();
    const int kinds = std::clamp(colours, 1, BallCode::kColorCount);
    for (Marble& m : marbles_) {
        CurveCreator* curve = m.track < static_cast<int>(tracks.size()) ? tracks[m.track].get() : nullptr;
        engine::GameObject* go = m.go.get();
        if (!curve || !go) continue;
        m.distance += step;
        // Distance becomes a sample number plus a fraction: at an interval of 0.05, distance 0.12
        // is sample 2 and 0.4 of the way to the next.
        const float at = m.distance / curve->interval;
        const int c = static_cast<int>(std::floor(at));
        const engine::Vec3 p = curve->PositionAt(c, at - static_cast<float>(c));
        if (p == CurveCreator::kOffTrack) {
            engine::GameObject::Destroy(go);
            // Only the handle is cleared here; the entry is erased after the loop, which must not
            // change the vector it walks.
            m.go = nullptr;
            continue;
        }
        go->transform()->setPosition(p);
    }
    std::erase_if(marbles_, [](const Marble& m) { return !m.go.get(); });

    bool anyLeft = !marbles_.empty();
    for (std::size_t t = 0; t < tracks.size() && t < spawned_.size(); ++t) {
        CurveCreator* curve = tracks[t].get();
        if (!curve || curve->SetOfPoints.size() < 2) continue;
        // Starting from a full marble width makes an empty track count as having room. Otherwise
        // the hindmost marble must have rolled that far before another enters.
        float last = CurveCreator::kBallWidth;
        for (const Marble& m : marbles_)
            if (m.track == static_cast<int>(t)) last = std::min(last, m.distance);
        if (spawned_[t] >= kMarblesPerRun || last < CurveCreator::kBallWidth) {
            anyLeft = anyLeft || spawned_[t] < kMarblesPerRun;
            continue;
        }
        anyLeft = true;
        const int colour = engine::VisualRandom::Range(0, kinds);
        auto* go = engine::GameObject::Create("ball", transform());
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        const std::string art = MarbleArt::FrameName(colour, 0);
        sr->sprite = engine::Sprites::Has(art) ? engine::Sprites::Get(art) : nullptr;
        sr->sortingOrder = 300 + spawned_[t];
        go->transform()->setPosition(curve->SetOfPoints.front());
        marbles_.push_back({go, static_cast<int>(t), last - CurveCreator::kBallWidth});
        ++spawned_[t];
    }
    // The whole run has dropped into the holes: the next one rolls in.
    if (!anyLeft) spawned_.assign(tracks.size(), 0);
}
