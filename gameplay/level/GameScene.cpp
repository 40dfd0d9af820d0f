#include "gameplay/level/GameScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "data/GameBean.h"
#include "economy/MarketPiece.h"
#include "economy/TipsControl.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLoader.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/BossGuide.h"
#include "gameplay/level/BuffYingHuoChongControl.h"
#include "gameplay/level/CameraShakeEffect.h"
#include "gameplay/level/FloatingText.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/GuideGameMananger.h"
#include "gameplay/level/ScoreBuffBallControl.h"
#include "gameplay/level/SkillDuXieControl.h"
#include "gameplay/shooter/AimGuide.h"
#include "gameplay/shooter/BossBulletControl.h"
#include "gameplay/shooter/BossControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/shooter/LineSightControl.h"
#include "gameplay/shooter/ThrowBall.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/ComboPrefab.h"
#include "gameplay/track/CoveringArt.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/DestroyEff.h"
#include "gameplay/track/EffectForDestroyBall.h"
#include "gameplay/track/GameLevelControl.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/track/MarbleArt.h"
#include "gameplay/track/MarbleLayers.h"
#include "gameplay/track/MarblePrefab.h"
#include "gameplay/track/PooledEffect.h"
#include "gameplay/track/ShotPrefab.h"
#include "gameplay/track/TrackArt.h"
#include "platform/art/BonusTokenPictures.h"
#include "platform/art/BonusTokenPose.h"
#include "platform/art/BossArt.h"
#include "platform/art/CannonArt.h"
#include "platform/art/EffectArt.h"
#include "platform/art/FieldArt.h"
#include "platform/art/FitToView.h"
#include "platform/art/GlowPulse.h"
#include "platform/art/HoleArt.h"
#include "platform/art/UiKitArt.h"

namespace {

// Scene values of the game scene.
constexpr int kChainSlots = 2;       // a level has one or two tracks
constexpr int kCannonOrder = 295;    // under the chain and the waiting marbles, which show on it
constexpr int kSweepOrder = 700;     // start and danger sweeps
constexpr int kLoseGlowOrder = 900;  // the danger glow over the whole field
constexpr int kEffectOrder = 610;    // bursts and the combo orb, over the chain
constexpr int kTrailOrder = 296;     // under the shot marble
constexpr int kContactOrder = 600;
// The cannon head scales its slots so the loaded marble is about 0.47 units wide, just ahead of the barrel.
constexpr float kHeadScale = 1.8f;
constexpr float kCannonTouchRadius = 0.9f;
constexpr float kBaseSpotRadius = 0.9f;
// The play area takes touches over the whole visible field (it sits behind everything else).
constexpr float kPlayAreaWidth = 60;
constexpr float kPlayAreaHeight = 30;
constexpr float kPlayAreaDepth = 50;
constexpr int kAimLineOrder = 505;
constexpr float kRailOverhang = 0.7f;  // rail drawn past each stop of the base
// The boss hovers over the chain; its bullets fly over everything in the field.
constexpr int kBossOrder = 640;
constexpr int kBossBulletOrder = 660;
constexpr int kBossBoomOrder = 680;
constexpr float kBossRadius = 0.95f;
constexpr float kTriggerPlayerRadius = 0.75f;

void LoadArt() {
    const bool endless = GameBean::selectGameMode == 1;
    // The background rasterises while the rest is made; the play field, which waits for it, comes last.
    FieldArt::Prefetch(GameHUDControl::chapterIndex, endless);
    MarbleArt::Register();
    // The bonus tokens' icons and skins, ready for the bonus engine.
    BonusTokenPictures::Register();
    UiKitArt::Register();
    FieldArt::Load(GameHUDControl::chapterIndex, endless);
}

// The destruction effect: one burst per ordinary colour, the marble's own shown.
engine::Prefab DestroyEffectPrefab() {
    return [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("DestroyBall", parent);
        auto* eff = go->AddComponent<EffectForDestroyBall>();
        for (int c = 0; c < EffectArt::kColours; ++c)
            eff->effList.emplace_back(EffectArt::BuildBurst(go->transform(), c, kEffectOrder));
        return go;
    };
}

// A shot that shows the given contact effect and, when trails is set, carries its flight trails (one per colour;
// the shot shows its own when it starts flying).
engine::Prefab WithEffects(engine::Prefab shot, engine::Prefab contact, bool trails) {
    return [shot, contact, trails](engine::Transform* parent) {
        engine::GameObject* go = shot(parent);
        if (auto* flight = go ? go->GetComponent<ThrowBall>() : nullptr) {
            flight->eff_collider = contact;
            if (trails)
                for (int c = 0; c < EffectArt::kColours; ++c)
                    flight->normalTailList.emplace_back(EffectArt::BuildTrail(go->transform(), c, kTrailOrder));
        }
        return go;
    };
}

// The contact effect: the ring pops and fades, then goes.
engine::GameObject* ContactPop(engine::Transform* parent) {
    engine::GameObject* go = EffectArt::BuildContact(parent, kContactOrder, ShotPrefab::kContactEffectSeconds);
    go->AddComponent<DestroyEff>()->time = ShotPrefab::kContactEffectSeconds;
    return go;
}

engine::Prefab SpritePrefab(std::string name, std::string sprite, int order) {
    return [name, sprite, order](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        auto* sr = go->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get(sprite));
        sr->sortingOrder = order;
        return go;
    };
}

// A boss bullet: hidden until fired, then flying on its own.
engine::GameObject* BossBullet(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("BossBullet", parent);
    go->layer = LevelLayout::BossLayer();
    BossArt::AddBullet(go, kBossBulletOrder);
    go->AddComponent<engine::CircleCollider2D>()->radius = BossArt::kBulletRadius;
    go->AddComponent<BossBulletControl>();
    go->SetActive(false);
    return go;
}

engine::GameObject* BossBoom(engine::Transform* parent) {
    engine::GameObject* go = BossArt::BuildBoom(parent, kBossBoomOrder);
    go->AddComponent<DestroyEff>()->time = BossArt::kBoomSeconds + 0.3f;
    go->SetActive(false);
    return go;
}

// The layout's boss: its patrol marks, the boss with its picture, muzzle, bullet and explosion, and the health bar
// of the interface. It registers itself with the shooter when it wakes.
void BuildBoss(const LayoutBoss& layoutBoss, GameHUDControl& hud) {
    using namespace engine;
    GameObject* marks = GameObject::Create("boss marks");
    GameObject* left = GameObject::Create("left", marks->transform());
    left->transform()->setPosition(Vec3{layoutBoss.left});
    GameObject* right = GameObject::Create("right", marks->transform());
    right->transform()->setPosition(Vec3{layoutBoss.right});

    GameObject* go = GameObject::Create("boss");
    go->layer = LevelLayout::BossLayer();
    go->transform()->setPosition(Vec3{layoutBoss.start});
    go->AddComponent<CircleCollider2D>()->radius = kBossRadius;
    auto* boss = go->AddComponent<BossControl>();
    boss->hp = layoutBoss.hp;
    boss->left = left;
    boss->right = right;
    GameObject* art = BossArt::Build(go->transform(), BossArt::LookFor(GameBean::currentLevelID + 1), kBossOrder);
    boss->skeletonAnimation = art->GetComponent<SkeletonAnimation>();
    GameObject* muzzle = GameObject::Create("muzzle", go->transform());
    muzzle->transform()->setLocalPosition(Vec3{layoutBoss.muzzle});
    boss->bulletPlace = muzzle;
    boss->bullet = BossBullet;
    boss->eff_boom = BossBoom;
    if (BossGuide* guide = hud.bossGuide) {
        if (guide->i_hp) boss->i_hp = guide->i_hp;
        if (GameObject* view = guide->view_bossHp.get()) view->SetActive(true);
    }
}

constexpr int kBonusOrder = 520;  // the token re-sorts itself over its marble; this is its order until then

// The firefly of the firefly bonus (also the swarm on its token).
engine::GameObject* Firefly(engine::Transform* parent, bool flying) {
    engine::GameObject* go = engine::GameObject::Create(flying ? "eff_yinghuochong" : "firefly", parent);
    go->AddComponent<engine::SpriteRenderer>(
          engine::Sprites::Get(BonusTokenPictures::IconName(BonusTokenPictures::kFireflyKind)))
        ->sortingOrder = kEffectOrder;
    if (flying) go->AddComponent<BuffYingHuoChongControl>();
    return go;
}

void SetBonusTemplates(GameHUDControl& hud) {
    for (int k = 0; k < BonusTokenPictures::kKinds; ++k)
        hud.SpritesOfBonuse.push_back(engine::Sprites::Get(BonusTokenPictures::IconName(k)));
    // The token: its icon over the marble, a ring and a glow tinted by the marble's skin (the first two children,
    // which colour-blind play hides) and the firefly swarm of the firefly kind.
    hud.ObjectBonuse = [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("ObjectBonuse", parent);
        go->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get(BonusTokenPictures::IconName(0)))->sortingOrder =
            kBonusOrder + 1;
        const engine::SpritePtr ring = engine::Sprites::Get(BonusTokenPictures::RingName("green"));
        for (const char* name : {"ring", "glow"}) {
            engine::GameObject* child = engine::GameObject::Create(name, go->transform());
            auto* sr = child->AddComponent<engine::SpriteRenderer>(ring);
            sr->sortingOrder = kBonusOrder;
            if (std::string_view(name) == "glow") {
                child->transform()->setLocalScale({1.35f, 1.35f, 1});
                sr->color.a = 0.45f;
            }
        }
        Firefly(go->transform(), false)->SetActive(false);
        // Its animation: the skin picks the ring's colour, "idle" turns the ring and breathes the glow.
        auto* anim = go->AddComponent<engine::SkeletonAnimation>(BonusTokenPose::Skeleton());
        anim->state.SetAnimation(0, BonusTokenPose::kIdle, true);
        go->AddComponent<BonusTokenPose>();
        return go;
    };
    hud.eff_yinghuochong = [](engine::Transform* parent) { return Firefly(parent, true); };
    hud.eff_yinghuochong_bonuse = [](engine::Transform* parent) { return Firefly(parent, false); };
    hud.eff_sandStorm = SpritePrefab("eff_sandStorm", BonusTokenPictures::SandstormName(), kSweepOrder);
    // The scorpion: walks in the shot layer, whose trigger meets the chain's marbles.
    hud.DuxieBall = [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("DuxieBall", parent);
        go->layer = MarbleLayers::ThrowBall();
        // The picture on a child: the creature is drawn larger than a marble, its trigger stays marble-sized.
        engine::GameObject* body = engine::GameObject::Create("body", go->transform());
        body->transform()->setLocalScale({2.2f, 2.2f, 1});
        auto* sr = body->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get(BonusTokenPictures::ScorpionName()));
        sr->sortingOrder = kEffectOrder;
        go->AddComponent<engine::CircleCollider2D>()->radius = CurveCreator::kBallWidth / 2;
        auto* scorpion = go->AddComponent<SkillDuXieControl>();
        scorpion->spriteRenderer = sr;
        scorpion->colorIndex = -1;
        scorpion->ItsBall = false;
        return go;
    };
    // The score-buff marble: a golden target with a trigger the shots pass through, and its "boom" burst.
    hud.ScoreBall = [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("ScoreBuffBall", parent);
        go->layer = MarbleLayers::Ball();
        go->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get(BonusTokenPictures::ScoreBallName()))
            ->sortingOrder = kEffectOrder;
        go->AddComponent<engine::CircleCollider2D>()->radius = CurveCreator::kBallWidth / 2;
        go->AddComponent<ScoreBuffBallControl>();
        engine::GameObject* boom = engine::GameObject::Create("boom", go->transform());
        boom->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get(BonusTokenPictures::BoomName()))->sortingOrder =
            kEffectOrder + 1;
        boom->SetActive(false);
        go->SetActive(false);
        return go;
    };
}

void SetTemplates(GameHUDControl& hud) {
    MarblePrefab::SetChainTemplates(hud);
    // The shots carry their flight, idle until the cannon fires them.
    ShotPrefab::SetShotTemplates(hud);
    // Made many times a second in play: pooled, as the destruction effect and the score pop-ups.
    hud.eff_collider = PooledEffect::Pool(ContactPop);
    hud.ThrowBall = WithEffects(hud.ThrowBall, hud.eff_collider, true);
    for (engine::Prefab* special : {&hud.MultiBall, &hud.ChuanTouBall, &hud.BombBall, &hud.SuperBombBall,
                                    &hud.ShandianBall, &hud.DyeBall, &hud.DestroySameBall})
        *special = WithEffects(*special, hud.eff_collider, false);
    hud.DestroyBall = PooledEffect::Pool(DestroyEffectPrefab());
    hud.eff_combo = [](engine::Transform* parent) { return EffectArt::BuildComboOrb(parent, kEffectOrder); };
    hud.ps_start = SpritePrefab("ps_start", "eff_start", kSweepOrder);
    hud.ps_end = SpritePrefab("ps_end", "eff_end", kSweepOrder);
    CoveringArt::Set coverings = CoveringArt::Sprites();
    hud.spx_iceBall = coverings.ice;
    hud.spx_cirrusBall = coverings.cirrus;
    hud.scoresText = PooledEffect::Pool(FloatingText::Template(FloatingText::Kind::Score));
    hud.buffText = FloatingText::Template(FloatingText::Kind::Buff);
    hud.coinView = FloatingText::Template(FloatingText::Kind::Coin);
    SetBonusTemplates(hud);
}

}  // namespace

void BuildGameScene(engine::SceneBuildContext& ctx) {
    using namespace engine;
    LoadArt();

    // The layout first: every other object is wired to its tracks.
    GameObject* level = GameObject::Create("GameLevel");
    auto* levelControl = level->AddComponent<GameLevelControl>();
    Engine::get().Wake(level);
    ctx.WakeFirst(level);
    std::vector<CurveCreator*> tracks = levelControl->Tracks();

    const bool endless = GameBean::selectGameMode == 1;
    GameObject* background = GameObject::Create("background");
    background
        ->AddComponent<SpriteRenderer>(Sprites::Get(FieldArt::BackgroundName(GameHUDControl::chapterIndex, endless)))
        ->sortingOrder = -100;
    background->AddComponent<FitToView>();

    // The level controller wakes before the cannon, whose creation step reads the level state it resets.
    GameObject* hudObject = GameObject::Create("GameHUD");
    auto* hud = GameHUDControl::AddTo(hudObject);
    SetTemplates(*hud);
    // The end hole of every skin, and the layout's score-buff places; the level start picks from both.
    for (int s = 0; s < HoleArt::kSkins; ++s)
        hud->spx_dongkou_list.push_back(Sprites::Has(TrackArt::HoleName(s)) ? Sprites::Get(TrackArt::HoleName(s))
                                                                            : nullptr);
    if (GameObject* layoutRoot = levelControl->layoutRoot.get())
        for (Transform* child : layoutRoot->transform()->children())
            if (child->gameObject()->name == "group_buffPoint") hud->group_buffPoint = child->gameObject();
    hud->BindHUD(UiLoader::Load("ui/GameHUD.json"));
    hud->BindRevive(UiLoader::Load(GameHUDControl::kReviveFile));
    hud->BindPause(UiLoader::Load(GameHUDControl::kPauseFile));
    hud->BindLoseRewarde(UiLoader::Load(GameHUDControl::kLoseRewardeFile));
    ctx.WakeFirst(hudObject);
    // The in-level guides, on their own object over the interface.
    GameObject* guideObject = GameObject::Create("GuideGameMananger");
    guideObject->AddComponent<GuideGameMananger>()->Bind(UiLoader::Load(GuideGameMananger::kFile));
    ctx.WakeFirst(guideObject);
    ctx.WakeFirst(Engine::get().Instantiate(TipsControl::MakePrefab(ComboPrefab::Create())));
    MarketPiece::Add();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->setPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color::rgba8(27, 52, 33);
    camera->orthographicSize = LevelLayout::kViewHalfHeight;
    auto* shooter = cam->AddComponent<ControlOfPl>();
    cam->AddComponent<BonuseCenter>();
    cam->AddComponent<CameraShakeEffect>();
    // The layouts are drawn for the default view; zooming in on wide screens would cut their edges.
    shooter->EditCameraSize = false;
    ctx.WakeFirst(cam);

    GameObject::Create("Will Create");

    GameObject* glow = GameObject::Create("LoseGlow");
    glow->AddComponent<SpriteRenderer>(Sprites::Get("lose_glow"))->sortingOrder = kLoseGlowOrder;
    glow->AddComponent<FitToView>()->mode = FitToView::Mode::Stretch;
    glow->AddComponent<GlowPulse>();
    glow->SetActive(false);

    // The chain controllers wake after the cannon has configured them.
    for (int i = 0; i < kChainSlots; ++i) {
        GameObject* line = GameObject::Create(i == 0 ? "MainStart" : "MainStart (" + std::to_string(i) + ")");
        auto* ms = line->AddComponent<MainStart>();
        ms->LoseGlow = glow;
        GameObject* timeBall = GameObject::Create("TimeBall", line->transform());
        auto* carrier = timeBall->AddComponent<BallControl>();
        if (i < static_cast<int>(tracks.size())) carrier->ccObject = tracks[static_cast<std::size_t>(i)];
        carrier->msScript = ms;
        timeBall->SetActive(false);
        ms->TimeBall = carrier;
        shooter->SetOfLines.push_back(ms);
        ctx.WakeFirst(line);
    }
    if (tracks.size() > 1) shooter->SetOfLinesCC2 = tracks[1]->gameObject();

    const int playerLayer = LayerMask::NameToLayer("Player");
    const int baseLayer = LayerMask::NameToLayer("PlayerBase");
    const int shotInputLayer = LayerMask::NameToLayer("ShotInput");
    // Touch targets meet no other collider.
    for (int input : {playerLayer, baseLayer, shotInputLayer})
        for (int other = 0; other < Physics2D::kLayerCount; ++other) Physics2D::IgnoreLayerCollision(input, other);
    shooter->PlayerInputLayer = 1u << playerLayer;
    shooter->PlayerBaseLayer = 1u << baseLayer;
    shooter->ShotInputLayer = 1u << shotInputLayer;

    GameObject* area = GameObject::Create("ShotInput");
    area->layer = shotInputLayer;
    area->transform()->setPosition({0, 0, kPlayAreaDepth});
    area->AddComponent<BoxCollider2D>()->size = {kPlayAreaWidth, kPlayAreaHeight};

    const LevelLayout* layout = levelControl->layout ? &*levelControl->layout : nullptr;
    // Game modes 1 and 3 drag the cannon along the layout's rail; the others use its base spots.
    const LevelData* row = ControlOfPl::FindRow();
    const bool railMode = row && (row->gameMode == 1 || row->gameMode == 3);
    const bool onRail = railMode && layout && !layout->cannonRail.empty();
    GameObject* base = GameObject::Create("Player_base");
    if (onRail) {
        const Vec2 a = layout->cannonRail.front(), b = layout->cannonRail.back();
        base->transform()->setPosition(Vec3{Vec2{(a.x + b.x) / 2, (a.y + b.y) / 2}});
    } else if (layout && !layout->cannonSpots.empty()) {
        base->transform()->setPosition(Vec3{layout->cannonSpots.front()});
    }
    if (layout && !onRail) {
        for (std::size_t i = 0; i < layout->cannonSpots.size(); ++i) {
            GameObject* spot = GameObject::Create("base spot " + std::to_string(i));
            spot->layer = baseLayer;
            spot->transform()->setPosition(Vec3{layout->cannonSpots[i]});
            spot->AddComponent<CircleCollider2D>()->radius = kBaseSpotRadius;
        }
    }
    if (row && row->gameMode == 3) {
        if (layout && layout->boss)
            BuildBoss(*layout->boss, *hud);
        else
            engine::Log::Error(
                "GameScene: level " + std::to_string(row->levelId) + " is a boss level but its layout " +
                LevelLayout::PathFor(false, GameLevelControl::LayoutFor(false, GameBean::currentLevelID + 1)) +
                " has no boss; the level cannot be won");
    }
    if (Vec2 from, to; onRail && layout->cannonRail.size() > 1 && layout->CannonSlide(from, to)) {
        shooter->paotaiX = to.x;
        // The rail the base slides on, a little past both stops so the cannon never overhangs its end.
        TrackArt::RegisterArt();
        GameObject* rail = GameObject::Create("cannon rail");
        auto* mesh = rail->AddComponent<MeshRenderer>();
        mesh->sprite = Sprites::Has(TrackArt::RailName()) ? Sprites::Get(TrackArt::RailName()) : nullptr;
        mesh->SetRibbon({from - Vec2{kRailOverhang, 0}, to + Vec2{kRailOverhang, 0}}, TrackArt::kRailWidth,
                        TrackArt::kRailRepeat);
        mesh->sortingOrder = TrackArt::kRailOrder;
    }

    // The head turns; its first child is the skin with the cannon's animations.
    GameObject* head = GameObject::Create("Player", base->transform());
    head->layer = playerLayer;
    head->transform()->setLocalScale({kHeadScale, kHeadScale, 1});
    head->AddComponent<CircleCollider2D>()->radius = kCannonTouchRadius / kHeadScale;
    head->transform()->setEulerAngles({0, 0, 90});
    // One object per cannon skin; the level start shows only the equipped one.
    for (int s = 0; s < CannonArt::kSkins; ++s) {
        GameObject* skin = CannonArt::Build(head->transform(), s, kCannonOrder);
        skin->transform()->setLocalScale({1 / kHeadScale, 1 / kHeadScale, 1});
        skin->SetActive(s == 0);
    }
    shooter->Player = head;
    if (onRail) {
        // What a boss bullet stuns; after the head, which the shooter finds as the base's first child.
        GameObject* target = GameObject::Create(BossBulletControl::kTriggerPlayer, base->transform());
        target->layer = LevelLayout::BossLayer();
        target->AddComponent<CircleCollider2D>()->radius = kTriggerPlayerRadius;
    }
    GameObject* loaded = GameObject::Create("PivotForNewBalls", head->transform());
    GameObject* next = GameObject::Create("PivotForNewBalls2", head->transform());
    shooter->PivotForNewBalls = loaded;
    shooter->PivotForNewBalls2 = next;

    GameObject* line = GameObject::Create("LineSightControl", head->transform());
    line->transform()->setLocalEulerAngles({0, 0, -90});
    line->transform()->setLocalPosition({0.795f, 0, 0});
    line->AddComponent<SpriteRenderer>(Sprites::Get("aim_line"))->sortingOrder = kAimLineOrder;
    line->AddComponent<LineSightControl>()->layMask = 1u << MarbleLayers::Ball();

    GameObject* guide = GameObject::Create("AimGuide", head->transform());
    guide->transform()->setLocalEulerAngles({0, 0, -90});
    guide->transform()->setLocalPosition({0.795f, 0, 0});
    guide->AddComponent<SpriteRenderer>(Sprites::Get("aim_line"))->sortingOrder = kAimLineOrder;
    auto* aimGuide = guide->AddComponent<AimGuide>();
    aimGuide->layMask = 1u << MarbleLayers::Ball();
    aimGuide->shooter = shooter;
}
