/*
 * Shows a whole number, without its sign, as a centred row of digit images. OnMessage turns text
 * into a number and hands it to setData, which makes the copies under the parent.
 */
#include "gameplay/track/ComboControl.h"

#include <charconv>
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
    const std::string digits = std::to_string(number < 0 ? -number : number);
    // The first digit sits half the row's length left of the parent: three digits at spacing 0.5
    // stand at -0.5, 0 and 0.5, and a single digit at 0.
    const float left = -digitSpacing * static_cast<float>(digits.size() - 1) / 2;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const auto digit = static_cast<std::size_t>(digits[i] - '0');
        engine::GameObject* copy = engine::Engine::get().Instantiate(i_number, trans_parent->transform());
        if (!copy) continue;
        copy->transform()->setLocalPosition({left + digitSpacing * static_cast<float>(i), 0, 0});
        if (auto* sr = copy->GetComponent<engine::SpriteRenderer>(); sr && digit < spx_number.size())
            sr->sprite = spx_number[digit];
        copy->SetActive(true);
    }
}

bool ComboControl::OnMessage(std::string_view method, std::string_view text) {
    if (method != "setData") return false;
    int number = 0;
    // The whole text has to be a number: "12" passes, while "12x" or an empty text is logged and
    // dropped. The message still counts as handled.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("ComboControl: '" + std::string(text) + "' is not a combo number");
        return true;
    }
    setData(number);
    return true;
}
