#include "app/StageControl.h"

#include <algorithm>
#include <cstddef>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/LoadScene.h"
#include "data/SceneName.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/BuffInBall.h"
#include "gameplay/level/BuffYingHuoChongControl.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/ScoreBuffBallControl.h"
#include "gameplay/level/SkillDuXieControl.h"
#include "gameplay/shooter/BossControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/track/MarbleArt.h"

namespace {

struct Named {
    const char* name;
    StageControl::Stage stage;
};
constexpr Named kStages[] = {{"specials", StageControl::Stage::Specials},
                             {"coverings", StageControl::Stage::Coverings},
                             {"danger", StageControl::Stage::Danger},
                             {"won", StageControl::Stage::Won},
                             {"lost", StageControl::Stage::Lost},
                             {"endless", StageControl::Stage::Endless},
                             {"combo", StageControl::Stage::Combo},
                             {"hud", StageControl::Stage::Hud},
                             {"props", StageControl::Stage::Props},
                             {"streak", StageControl::Stage::Streak},
                             {"stunned", StageControl::Stage::Stunned},
                             {"bonuses", StageControl::Stage::Bonuses},
                             {"scorpions", StageControl::Stage::Scorpions},
                             {"sandstorm", StageControl::Stage::Sandstorm},
                             {"wins", StageControl::Stage::Wins}};

constexpr float kRowAbove = 2.4f;  // world units above the cannon
constexpr float kRowSpacing = 1.1f;
constexpr float kDangerSpeed = 3;  // point spacings per step while running the chain to the hole's edge
// The head this far along its track shows the danger glow (past the final-stretch mark).
constexpr float kDangerProgress = 0.93f;

// Sets the stop flag on every chain of the level; a line whose object is gone is skipped.
void HoldChains(ControlOfPl& shooter) {
    for (auto& line : shooter.SetOfLines)
        if (MainStart* ms = line.get()) ms->debug_isStopBall = true;
}

}  // namespace

// The name must match exactly, including case. On false, out is left as it was.
bool StageControl::Parse(std::string_view name, Stage& out) {
    for (const Named& n : kStages)
        if (name == n.name) {
            out = n.stage;
            return true;
        }
    return false;
}

std::vector<std::string> StageControl::Names() {
    std::vector<std::string> out;
    for (const Named& n : kStages) out.emplace_back(n.name);
    return out;
}

int StageControl::MarblesNeeded(Stage stage) {
    switch (stage) {
        case Stage::Won:
        case Stage::Lost:
        case Stage::Endless:
        case Stage::Wins:
            return 1;
        default:
            return kMinMarbles;
    }
}

void StageControl::Install(Stage stage) {
    engine::GameObject* go = engine::GameObject::Create("Stage");
    // The level is loaded after this object is made, and the scene change would otherwise take the
    // object with it.
    engine::GameObject::DontDestroyOnLoad(go);
    go->AddComponent<StageControl>()->stage = stage;
    // The level-start stages act once the save has loaded, before the level starts.
    if (stage == Stage::Props)
        FrameworkInit::action_enableStart.Add([] {
            GameHUDControl::prop_select = {true, true, true, true};
            // One of each chosen prop (slot 3 is prop 6) at least, so the start's charge leaves none negative.
            for (std::size_t p : {0u, 1u, 2u, 6u})
                if (p < GameBean::playerProp.size()) GameBean::playerProp[p] = std::max(GameBean::playerProp[p], 1);
        });
    if (stage == Stage::Streak)
        FrameworkInit::action_enableStart.Add([] {
            GameBean::jiangliActivity = true;
            GameBean::jiangliLv = 3;
        });
}

void StageControl::Update() {
    GameHUDControl* hud = GameHUDControl::instance.get();
    if (stage == Stage::Wins && applied_) applied_ = !nextAfterWin(hud);
    if (applied_) return;
    engine::GameObject* cam = engine::GameObject::Find("Main Camera");
    ControlOfPl* shooter = cam ? cam->GetComponent<ControlOfPl>() : nullptr;
    if (!hud || !shooter || shooter->CanThrow.z != 0 || shooter->SetOfLines.empty()) return;
    const MainStart* first = shooter->SetOfLines[0].get();
    if (!first || static_cast<int>(first->GeneratedBalls.size()) < MarblesNeeded(stage)) return;
    applied_ = apply(*hud, *shooter);
}

bool StageControl::apply(GameHUDControl& hud, ControlOfPl& shooter) {
    switch (stage) {
        case Stage::Specials:
            stageSpecials(hud, shooter);
            break;
        case Stage::Coverings:
            stageCoverings(hud, shooter);
            break;
        case Stage::Danger:
            return stageDanger(shooter);
        // As the debug panel's win: full stars.
        case Stage::Won:
            hud.currLevelStar = 3;
            hud.showWin();
            break;
        case Stage::Lost:
            hud.showLose();
            break;
        case Stage::Endless:
            hud.currLevelStar = 5;
            hud.showWinEndless();
            break;
        case Stage::Wins:
            if (!hud.debugView) return true;
            wonLevel_ = hud._currentLevelID;
            panelFrames_ = 0;
            hud.debugView->debug_toWin();
            return true;
        case Stage::Combo:
            return stageCombo(shooter);
        case Stage::Hud:
            stageHud(hud, shooter);
            break;
        case Stage::Props:
        case Stage::Streak:
            return true;  // set up before the start
        case Stage::Stunned:
            // The boss fires at once; its bullet stuns the cannon about 1.7 s later.
            if (BossControl* boss = shooter.boss.get()) boss->fireBullet();
            break;
        case Stage::Bonuses:
            stageBonuses(hud, shooter);
            break;
        case Stage::Scorpions:
            stageScorpions(hud, shooter);
            return true;  // the chains keep rolling into the scorpions
        case Stage::Sandstorm:
            stageSandstorm(hud, shooter);
            break;
    }
    HoldChains(shooter);
    return true;
}

// The "wins" stage: once the win panel has shown a moment, the level the win moved on to (as the panel's next
// does, without the information screen); true when a level other than the one won is in (the stage then waits for
// it to be in play). The last level stays on its panel.
bool StageControl::nextAfterWin(GameHUDControl* hud) {
    if (!hud) return false;
    if (hud->_currentLevelID != wonLevel_) return true;
    if (++panelFrames_ == kWinsPanelFrames && GameBean::currentLevelID != wonLevel_ &&
        GameBean::currentLevelID < static_cast<int>(GameBean::levelBeanList.size()))
        LoadScene::loadNewScene(SceneName::Game);
    return false;
}

// The interface mid-level: a score between the second and third star, the energy meter filling.
void StageControl::stageHud(GameHUDControl& hud, ControlOfPl& shooter) {
    shooter.Score = (hud.levelData.star2 + hud.levelData.star3) / 2;
    hud.setScores(shooter.Score);
    hud.hudView->openEnergySkill = true;
    if (engine::GameObject* view = hud.hudView->superSkillView.get()) view->SetActive(true);
    hud.hudView->collectEnergyNum = 0.6f * hud.hudView->collectionEnergyMax;
    if (hud.hudView->energyFill) hud.hudView->energyFill->fillAmount = 0.6f;
}

void StageControl::stageSpecials(GameHUDControl& hud, ControlOfPl& shooter) {
    const engine::Prefab* shots[] = {&hud.MultiBall,     &hud.DestroyBall,  &hud.ChuanTouBall, &hud.BombBall,
                                     &hud.SuperBombBall, &hud.ShandianBall, &hud.DyeBall,      &hud.DestroySameBall};
    engine::GameObject* parent = engine::GameObject::Find("Will Create");
    const engine::Vec3 base = shooter.Player ? shooter.Player->transform()->position() : engine::Vec3{};
    const float left = base.x - kRowSpacing * (static_cast<float>(std::size(shots)) - 1) / 2;
    int i = 0;
    for (const engine::Prefab* shot : shots) {
        const float x = left + kRowSpacing * static_cast<float>(i++);
        if (!*shot) {
            engine::Log::Info("StageControl: a special shot has no template yet");
            continue;
        }
        engine::GameObject* go = engine::Engine::get().Instantiate(*shot, parent ? parent->transform() : nullptr);
        if (!go) continue;
        go->transform()->setPosition({x, base.y + kRowAbove, 0});
        // A display, not a shot: nothing may touch it.
        for (auto* trigger : go->GetComponentsInChildren<engine::Collider2D>()) trigger->setEnabled(false);
    }
}

void StageControl::stageCoverings(GameHUDControl& hud, ControlOfPl& shooter) {
    MainStart* chain = shooter.SetOfLines[0].get();
    if (!chain) return;
    // These weights belong to the level and are changed below for a few marbles only, so they are
    // kept here and put back afterwards.
    const std::vector<int> saveIce = hud.iceBallLvPercent, saveVine = hud.cirrusBallLvPercent;
    // All the weight on one entry: layers(2) gives 0, 100, 0. k must be from 1 to 3.
    auto layers = [](int k) {
        std::vector<int> w(3, 0);
        w[static_cast<std::size_t>(k - 1)] = 100;
        return w;
    };
    // Every other marble from the head: ice 1-3, vine 1-3, then the kiss bug.
    std::size_t at = 1;
    // at moves on before the marble is judged, so a rejected one is not looked at twice. Null
    // means that the chain has run out, and the callers then leave that covering away. The seven
    // coverings take indices 1 to 13 if none is rejected.
    auto next = [&]() -> BallControl* {
        while (at < chain->GeneratedBalls.size()) {
            BallControl* b = chain->GeneratedBalls[at];
            at += 2;
            if (b && b->ItsBall && !b->isGuardBall) return b;
        }
        return nullptr;
    };
    for (int k = 1; k <= 3; ++k) {
        // Has to be set before the marble's own call below.
        hud.iceBallLvPercent = layers(k);
        if (BallControl* b = next()) b->SetIceCountLv();
    }
    for (int k = 1; k <= 3; ++k) {
        hud.cirrusBallLvPercent = layers(k);
        if (BallControl* b = next()) b->SetCirrusCountLv();
    }
    if (BallControl* b = next()) b->SetKissCountLv();
    hud.iceBallLvPercent = saveIce;
    hud.cirrusBallLvPercent = saveVine;

    // The guard, the end marker and the scarab, shown beside the cannon.
    engine::GameObject* parent = engine::GameObject::Find("Will Create");
    const engine::Vec3 base = shooter.Player ? shooter.Player->transform()->position() : engine::Vec3{};
    const engine::Prefab* shown[] = {&hud.GuardBall, &hud.BallEnd, &hud.ScarabBall};
    int i = 0;
    for (const engine::Prefab* p : shown) {
        // i - 1 runs through -1, 0 and 1, so the middle piece stands straight above the cannon.
        const float x = base.x + kRowSpacing * static_cast<float>(i++ - 1);
        if (!*p) continue;
        engine::GameObject* go = engine::Engine::get().Instantiate(*p, parent ? parent->transform() : nullptr);
        if (!go) continue;
        go->transform()->setPosition({x, base.y + kRowAbove, 0});
        for (auto* trigger : go->GetComponentsInChildren<engine::Collider2D>()) trigger->setEnabled(false);
        // The piece belongs to no chain, so its marble logic is switched off along with its
        // colliders.
        if (auto* ball = go->GetComponent<BallControl>()) ball->setEnabled(false);
    }
}

// A token of each kind on every third marble from the head (the bonus engine's own token carries kind 0), the
// bonus text of the stop, the score-buff marble with its "boom" beside it, and fireflies flying out.
void StageControl::stageBonuses(GameHUDControl& hud, ControlOfPl& shooter) {
    MainStart* chain = shooter.SetOfLines[0].get();
    BonuseCenter* bonus = shooter.GetComponent<BonuseCenter>();
    if (!chain || !bonus || !hud.ObjectBonuse) return;
    const auto& balls = chain->GeneratedBalls;
    for (int kind = 0; kind < BonuseCenter::kKinds; ++kind) {
        const std::size_t at = 2 + 3 * static_cast<std::size_t>(kind);
        if (at >= balls.size()) break;
        BallControl* ball = balls[at];
        engine::GameObject* token = engine::Engine::get().Instantiate(hud.ObjectBonuse);
        if (!token) continue;
        token->transform()->setPosition(ball->transform()->position());
        const bool fireflies = kind == BonuseCenter::kFireflies;
        if (auto* sr = token->GetComponent<engine::SpriteRenderer>()) {
            sr->setEnabled(!fireflies);
            if (static_cast<std::size_t>(kind) < hud.SpritesOfBonuse.size())
                sr->sprite = hud.SpritesOfBonuse[static_cast<std::size_t>(kind)];
        }
        if (engine::Transform* swarm = token->transform()->Find("firefly")) swarm->gameObject()->SetActive(fireflies);
    }
    if (hud.buffText && balls.size() > 2)
        if (engine::GameObject* text = engine::Engine::get().Instantiate(hud.buffText))
            if (auto* popup = text->GetComponent<BuffInBall>())
                popup->setData(engine::Text::keyResolver ? engine::Text::keyResolver("key_buff_0") : "key_buff_0",
                               balls[2]->transform()->position() + engine::Vec3{0, 0.6f, 0});
    const engine::Vec3 base = shooter.Player ? shooter.Player->transform()->position() : engine::Vec3{};
    for (int i = 0; i < 2 && hud.ScoreBall; ++i) {
        engine::GameObject* marble = engine::Engine::get().Instantiate(hud.ScoreBall);
        if (!marble) continue;
        marble->transform()->setPosition({base.x + (i == 0 ? -1.5f : 1.5f), base.y + kRowAbove, 0});
        marble->SetActive(true);
        for (auto* trigger : marble->GetComponentsInChildren<engine::Collider2D>()) trigger->setEnabled(false);
        if (i == 1)
            if (engine::Transform* boom = marble->transform()->Find("boom")) boom->gameObject()->SetActive(true);
        // A display: no lifetime, no score.
        if (auto* control = marble->GetComponent<ScoreBuffBallControl>()) control->setEnabled(false);
    }
    // Slowed down so that they are still on their way when the picture is taken.
    for (BuffYingHuoChongControl* fly : bonus->spawnFireflies(base + engine::Vec3{0, kRowAbove, 0})) fly->speed = 0.3f;
}

// One scorpion per chain, walking back from the track end into the chain.
void StageControl::stageScorpions(GameHUDControl& hud, ControlOfPl& shooter) {
    if (!hud.DuxieBall) return;
    for (auto& line : shooter.SetOfLines) {
        MainStart* ms = line.get();
        CurveCreator* track = ms ? ms->track() : nullptr;
        if (!track) continue;
        engine::GameObject* go = engine::Engine::get().Instantiate(hud.DuxieBall);
        if (auto* scorpion = go ? go->GetComponent<SkillDuXieControl>() : nullptr) scorpion->ccObject = track;
    }
}

// The sandstorm over the field, taking half of each chain.
void StageControl::stageSandstorm(GameHUDControl& hud, ControlOfPl& shooter) {
    if (hud.eff_sandStorm)
        if (engine::GameObject* storm = engine::Engine::get().Instantiate(hud.eff_sandStorm))
            storm->transform()->setPosition({0, 0, 0});
    if (BonuseCenter* bonus = shooter.GetComponent<BonuseCenter>()) bonus->prop_destroyHalfBall();
}

bool StageControl::stageDanger(ControlOfPl& shooter) {
    // One chain short of the mark is enough to make this false. Chains without a track or marbles
    // are passed over, so they do not hold the stage up.
    bool there = true;
    for (auto& line : shooter.SetOfLines) {
        MainStart* ms = line.get();
        const CurveCreator* track = ms ? ms->track() : nullptr;
        if (!track || ms->GeneratedBalls.empty()) continue;
        const float n = static_cast<float>(track->SetOfPoints.size());
        // The head's position is measured in track points: on a track of 1000 points the mark is
        // at 930.
        if (static_cast<float>(ms->GeneratedBalls.front()->c) < kDangerProgress * n) {
            ms->BaseSpeed = kDangerSpeed;
            there = false;
        }
    }
    // The chains are stopped together, once the last of them has arrived.
    if (there) HoldChains(shooter);
    return there;
}

// Finds a run of one colour between two marbles of another shared colour, loads the cannon with the run's colour
// and fires at it: the run vanishes, the gap closes over the matching sides, and that match is a combo.
bool StageControl::stageCombo(ControlOfPl& shooter) {
    engine::Camera* cam = engine::Camera::main();
    MainStart* chain = shooter.SetOfLines[0].get();
    if (!cam || !chain) return true;
    if (comboAimed_) {
        // The press fired; let go where it was.
        engine::Input::Push(
            {engine::InputEvent::Type::PointerUp, engine::Input::mousePosition(), 0, engine::Key::Unknown});
        return true;
    }
    const auto& balls = chain->GeneratedBalls;
    for (std::size_t i = 1; i + 1 < balls.size(); ++i) {
        const int run = balls[i]->colorIndex;
        std::size_t j = i;
        while (j + 1 < balls.size() && balls[j + 1]->colorIndex == run) ++j;
        if (j + 1 >= balls.size() || j - i + 1 < 2 || balls[i - 1]->colorIndex != balls[j + 1]->colorIndex ||
            balls[i - 1]->colorIndex == run || !balls[i]->ItsBall || !balls[j + 1]->ItsBall) {
            i = j;
            continue;
        }
        BallControl* loaded = shooter.SaveComponent.get();
        if (!loaded) return true;
        loaded->colorIndex = run;
        loaded->SetOfS_Balls = MarbleArt::Frames(run);
        if (engine::SpriteRenderer* symbol = loaded->spriteRenderer_sa.get()) symbol->sprite = MarbleArt::Symbol(run);
        loaded->AnimationOfBall(0);
        const engine::Vec3 at = cam->WorldToScreenPoint(balls[(i + j) / 2]->transform()->position());
        engine::Input::Push({engine::InputEvent::Type::PointerDown, {at.x, at.y}, 0, engine::Key::Unknown});
        comboAimed_ = true;
        return false;
    }
    return false;  // none yet: the chain brings new marbles
}
