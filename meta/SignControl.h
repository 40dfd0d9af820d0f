#pragma once
// One day tile of the sign-in screen. Its day is the third part of its object name ("sign_day_3" is day 3); it
// shows that day's first reward, today's highlight and, for days already claimed, the claimed overlay.
#include <cstdint>
#include <string>

#include "data/SignData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SignControl : public engine::Component {
public:
    int day = 0;  // 1-based; 0 when the name carries no day in the table
    SignData data;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> t_num, t_day;
    engine::Handle<engine::GameObject> view_noSign, view_sign, obj_light;

    // The day a tile name carries (its third "_" part), 0 when there is none.
    static int DayOfName(const std::string& name);
    // The shop's prop icon entry of a sign-in reward type: 9 for prop 6, 6 for coins, else the type.
    static int IconEntry(int resType);

    void Start() override;
    void OnDestroy() override;
    void UpdateHUD();

private:
    std::uint64_t refresh_ = 0;
};
