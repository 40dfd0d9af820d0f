#pragma once
// The lobby's daily free coins: a button that pays coins for a video a few times a day, with a countdown between
// two. A component of the lobby's object, added and bound with it by LevelControl::Bind; it draws on the lobby's
// widget tree and its countdown runs on the lobby.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

class LevelControl;

class LobbyFreeCoins : public engine::Component {
public:
    int adsGold = 0;
    int usaFreeGold = 10;
    int unUsaFreeGold = 300;

    void Bind();
    void initFreeCoin();
    void click_freeCoin();
    void getFreeCoin();
    // The button's text once the countdown is over (on GameBean::updateText).
    void refreshText();

    LevelControl& lobby() const { return *lobby_; }

private:
    friend class LevelControl;
    engine::Coroutine adsCdCutDown();
    LevelControl* lobby_ = nullptr;
    engine::CoroutineHandle adsCd_;
};
