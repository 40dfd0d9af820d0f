#pragma once
// A fired marble: the cannon enables it when firing; it waits one physics step, becomes the cannon's last shot and
// flies along its own up axis until it leaves the field or a sink takes it.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"

class BallControl;
class MainStart;

class ThrowBall : public engine::Component {
public:
    bool This_destroyBall = false;
    bool This_ChuanTouBall = false;
    bool This_DestroyColor = false;
    bool This_BombBall = false;
    bool This_CloudBall = false;
    engine::Handle<MainStart> mainStart;
    bool isSuperBall = false;
    bool isShandian = false;
    int mode = 0;
    int dmode = 0;
    bool once = false;
    float ballSpeed = 20;
    int cloudColor = 0;
    engine::Handle<BallControl> currentBc;
    engine::Handle<BallControl> otherBallControl;
    // Beyond the camera's view by this much (world units) the shot is gone.
    static constexpr float kFieldMargin = 1;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // The insertion into the touched chain; comes with the contact handling.
    void GoInLine(int sortOrder, bool isMoveBack);
    void setCloudFogColor(int colorIndex);

private:
    engine::Coroutine WillActivate();
    engine::Coroutine WillMove();
    bool outsideField() const;
};
