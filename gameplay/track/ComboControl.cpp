#include "gameplay/track/ComboControl.h"

#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

void ComboControl::setData(int number) {
    if (!i_number || !trans_parent) {
        engine::Log::Warning("ComboControl: no digit image or parent to show " + std::to_string(number));
        return;
    }
    for (char ch : std::to_string(number < 0 ? -number : number)) {
        const auto digit = static_cast<std::size_t>(ch - '0');
        engine::GameObject* copy = engine::Engine::get().Instantiate(i_number, trans_parent->transform());
        if (!copy) continue;
        if (auto* sr = copy->GetComponent<engine::SpriteRenderer>(); sr && digit < spx_number.size())
            sr->sprite = spx_number[digit];
        copy->SetActive(true);
    }
}
