#pragma once
// The skill screen ("YangCheng"), added over the lobby: the three passive skills with their levels, effects and
// upgrade prices; one of them is equipped. An upgrade is paid through the wallet and stored in the same commit.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

class YangChengControl : public engine::Component {
public:
    static engine::Handle<YangChengControl> instance;
    static void ResetForTests();

    static constexpr const char* kFile = "ui/YangCheng.json";
    static constexpr int kSkills = 3;
    static constexpr float kEffectTime = 0.6f;  // an upgrade effect shows this long

    static engine::Prefab MakePrefab();

    // --- Scene values (per skill) ---
    engine::UiTree ui;
    engine::Handle<engine::GameObject> p_mask;
    engine::Handle<engine::Animation> anim_panel;
    engine::Handle<engine::Text> t_gold;
    std::array<engine::Handle<engine::GameObject>, kSkills> obj_select, b_select, b_upgrade, i_max, eff_upgradeList;
    std::array<engine::Handle<engine::Text>, kSkills> t_lv, t_infor, t_price;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Binds a loaded YangCheng.json; throws engine::UiBindingError naming a missing widget.
    void Bind(engine::UiTree tree);

    void updateUI();
    void selectSkill(int id);
    // Pays price[level] and raises the level; refused at the highest level (the last price is never charged).
    // False when nothing changed.
    bool upgrade(int id);
    void click_close();

private:
    void showGold();
    std::uint64_t updateHUD_ = 0;
    std::uint64_t updateText_ = 0;
};
