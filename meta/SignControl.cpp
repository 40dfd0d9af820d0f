/*
 * Draws one tile of the sign-in screen from the tile's object name and the player's claim count.
 * Start reads the day out of the name, copies that day's row of the sign-in table and subscribes
 * to SignManager::upDateHUD, so a raise of that event redraws the tile through UpdateHUD. A tile
 * whose name gives no day in the table hides itself and does not subscribe.
 */
#include "meta/SignControl.h"

#include <charconv>
#include <vector>

#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/MyTools.h"
#include "economy/MarketPiece.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/SignManager.h"
#include "platform/text/LanguageMananger.h"

// Cuts the name at the underscores, so "sign_day_3" gives "sign", "day" and "3"; parts after the
// third are ignored. The third part must be a whole positive number: "3x", an empty part, "0" or a
// number too big for an int gives 0.
int SignControl::DayOfName(const std::string& name) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = name.find('_', from)) != std::string::npos; from = at + 1)
        parts.push_back(name.substr(from, at - from));
    parts.push_back(name.substr(from));
    if (parts.size() < 3) return 0;
    int d = 0;
    const std::string& p = parts[2];
    auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), d);
    if (ec != std::errc() || end != p.data() + p.size() || d < 1) return 0;
    return d;
}

int SignControl::IconEntry(int resType) {
    // Entry 6 is taken by the coins, so prop 6 needs another one.
    if (resType == 6) return 9;
    if (resType < 0) return 6;
    return resType;
}

void SignControl::Start() {
    engine::Transform* t = transform();
    auto child = [t](const char* name) -> engine::GameObject* {
        engine::Transform* c = t->Find(name);
        return c ? c->gameObject() : nullptr;
    };
    if (engine::GameObject* go = child("icon")) icon = go->GetComponent<engine::Image>();
    if (engine::GameObject* go = child("t_num")) t_num = go->GetComponent<engine::Text>();
    if (engine::GameObject* go = child("t_day")) t_day = go->GetComponent<engine::Text>();
    view_noSign = child("view_noSign");
    view_sign = child("view_sign");
    obj_light = child("obj_light");

    const std::vector<SignData>& table = GameData::instance().signData;
    day = DayOfName(gameObject()->name);
    if (day < 1 || day > static_cast<int>(table.size())) {
        engine::Log::Error("SignControl: tile \"" + gameObject()->name + "\" names no day of the sign-in table");
        day = 0;
        gameObject()->SetActive(false);
        return;
    }
    data = table[static_cast<std::size_t>(day - 1)];
    const std::vector<std::string> icons = MarketPiece::IconSprites();
    if (icon && !data.resType.empty()) {
        // A type past the end of the icon list leaves the tile's own picture in place.
        const int entry = IconEntry(data.resType.front());
        if (entry >= 0 && entry < static_cast<int>(icons.size()))
            icon->SetSprite(icons[static_cast<std::size_t>(entry)]);
    }
    UpdateHUD();
    // Removing the old subscription first keeps one per tile if Start runs again.
    SignManager::upDateHUD.Remove(refresh_);
    engine::Handle<SignControl> self(this);
    refresh_ = SignManager::upDateHUD.Add([self] {
        if (self) self->UpdateHUD();
    });
}

void SignControl::OnDestroy() { SignManager::upDateHUD.Remove(refresh_); }

void SignControl::UpdateHUD() {
    if (day == 0) return;
    if (t_day) t_day->text = MyTools::ReplaceAll(LanguageMananger::getText("key_day"), "~", std::to_string(day));
    // With signDay 2, tile 3 is lit and tiles 1 and 2 show view_noSign, which despite its name
    // marks the claimed days.
    if (obj_light) obj_light->SetActive(GameBean::signDay + 1 == day);
    if (view_sign) view_sign->SetActive(true);
    if (view_noSign) view_noSign->SetActive(day < GameBean::signDay + 1);
    if (t_num && !data.resNum.empty()) t_num->text = "x" + std::to_string(data.resNum.front());
}
