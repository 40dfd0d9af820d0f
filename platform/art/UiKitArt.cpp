/*
 * Turns a fixed table of interface sprites into loaded, named sprites. Register makes one request
 * per row, loads them as a batch, then walks the table and the results side by side, logging each
 * failure and writing the row's nine-slice borders, scaled to the raster, onto each sprite that
 * loaded. It then adds a marble and a symbol picture for each marble colour, drawn by code at the
 * interface scale. The table is constant, so Sprites can be read before Register has run, and a
 * repeated Register starts from the same values.
 */
#include "platform/art/UiKitArt.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Sprites.h"
#include "platform/art/MarblePictures.h"

namespace {

// Borders match the drawn rims and corner radii (plus the shadow margin) of each stretchable SVG.
const std::vector<UiKitSprite> kSprites = {
    {"panel_large", "art/ui/panel_large.svg", {48, 48, 48, 48}},
    {"panel_ribbon", "art/ui/panel_ribbon.svg", {60, 0, 60, 0}},
    {"panel_small", "art/ui/panel_small.svg", {28, 28, 28, 28}},
    {"tooltip_arrow", "art/ui/tooltip_arrow.svg", {}},
    {"guide_finger", "art/ui/guide_finger.svg", {}},
    {"panel_slot", "art/ui/panel_slot.svg", {24, 24, 24, 24}},
    {"panel_pill", "art/ui/panel_pill.svg", {22, 22, 22, 22}},
    {"overlay_dark", "art/ui/overlay_dark.svg", {}},
    {"btn_primary", "art/ui/btn_primary.svg", {44, 40, 44, 30}},
    {"btn_secondary", "art/ui/btn_secondary.svg", {44, 40, 44, 30}},
    {"btn_close", "art/ui/btn_close.svg", {}},
    {"btn_plus", "art/ui/btn_plus.svg", {}},
    {"btn_pause", "art/ui/btn_pause.svg", {}},
    {"badge_dot", "art/ui/badge_dot.svg", {}},
    {"toggle_on", "art/ui/toggle_on.svg", {}},
    {"toggle_off", "art/ui/toggle_off.svg", {}},
    {"slider_track", "art/ui/slider_track.svg", {16, 0, 16, 0}},
    {"slider_fill", "art/ui/slider_fill.svg", {12, 0, 12, 0}},
    {"slider_knob", "art/ui/slider_knob.svg", {}},
    {"progress_frame", "art/ui/progress_frame.svg", {24, 0, 24, 0}},
    {"progress_fill", "art/ui/progress_fill.svg", {}},
    {"progress_mark_on", "art/ui/progress_mark_on.svg", {}},
    {"progress_mark_off", "art/ui/progress_mark_off.svg", {}},
    {"star_big_on", "art/ui/star_big_on.svg", {}},
    {"star_big_off", "art/ui/star_big_off.svg", {}},
    {"star_small_on", "art/ui/star_small_on.svg", {}},
    {"star_small_off", "art/ui/star_small_off.svg", {}},
    {"icon_coin", "art/ui/icon_coin.svg", {}},
    {"icon_energy", "art/ui/icon_energy.svg", {}},
    {"icon_key", "art/ui/icon_key.svg", {}},
    {"icon_ticket", "art/ui/icon_ticket.svg", {}},
    {"endless_map_1", "art/ui/endless_map_1.svg", {}},
    {"endless_map_2", "art/ui/endless_map_2.svg", {}},
    {"endless_map_3", "art/ui/endless_map_3.svg", {}},
    {"endless_map_4", "art/ui/endless_map_4.svg", {}},
    {"endless_map_5", "art/ui/endless_map_5.svg", {}},
    {"endless_map_6", "art/ui/endless_map_6.svg", {}},
    {"endless_map_7", "art/ui/endless_map_7.svg", {}},
    {"endless_map_8", "art/ui/endless_map_8.svg", {}},
    {"endless_map_9", "art/ui/endless_map_9.svg", {}},
    {"endless_map_10", "art/ui/endless_map_10.svg", {}},
    {"endless_map_11", "art/ui/endless_map_11.svg", {}},
    {"endless_map_12", "art/ui/endless_map_12.svg", {}},
    {"icon_skin", "art/ui/icon_skin.svg", {}},
    {"icon_energy_infinite", "art/ui/icon_energy_infinite.svg", {}},
    {"icon_video", "art/ui/icon_video.svg", {}},
    {"icon_check", "art/ui/icon_check.svg", {}},
    {"icon_music", "art/ui/icon_music.svg", {}},
    {"icon_sound", "art/ui/icon_sound.svg", {}},
    {"countdown_ring", "art/ui/countdown_ring.svg", {}},
    {"icon_prop_0", "art/ui/icon_prop_0.svg", {}},
    {"icon_prop_1", "art/ui/icon_prop_1.svg", {}},
    {"icon_prop_2", "art/ui/icon_prop_2.svg", {}},
    {"icon_prop_3", "art/ui/icon_prop_3.svg", {}},
    {"icon_prop_4", "art/ui/icon_prop_4.svg", {}},
    {"icon_prop_5", "art/ui/icon_prop_5.svg", {}},
    {"icon_prop_6", "art/ui/icon_prop_6.svg", {}},
    {"streak_boat_1", "art/ui/streak_boat_1.svg", {}},
    {"streak_boat_2", "art/ui/streak_boat_2.svg", {}},
    {"streak_boat_3", "art/ui/streak_boat_3.svg", {}},
    {"icon_skin_hole_1", "art/ui/icon_skin_hole_1.svg", {}},
    {"wheel_10", "art/ui/wheel_10.svg", {}},
    {"wheel_8", "art/ui/wheel_8.svg", {}},
    {"wheel_pointer", "art/ui/wheel_pointer.svg", {}},
    {"wheel_slot_light_10", "art/ui/wheel_slot_light_10.svg", {}},
    {"wheel_slot_light_8", "art/ui/wheel_slot_light_8.svg", {}},
    {"lamp_on", "art/ui/lamp_on.svg", {}},
    {"lamp_off", "art/ui/lamp_off.svg", {}},
    {"glow_burst", "art/ui/glow_burst.svg", {}},
    {"gift_pack", "art/ui/gift_pack.svg", {}},
    {"digit_0", "art/ui/digit_0.svg", {}},
    {"digit_1", "art/ui/digit_1.svg", {}},
    {"digit_2", "art/ui/digit_2.svg", {}},
    {"digit_3", "art/ui/digit_3.svg", {}},
    {"digit_4", "art/ui/digit_4.svg", {}},
    {"digit_5", "art/ui/digit_5.svg", {}},
    {"digit_6", "art/ui/digit_6.svg", {}},
    {"digit_7", "art/ui/digit_7.svg", {}},
    {"digit_8", "art/ui/digit_8.svg", {}},
    {"digit_9", "art/ui/digit_9.svg", {}},
    {"digit_x", "art/ui/digit_x.svg", {}},
    {"digit_plus", "art/ui/digit_plus.svg", {}},
    {"digit_colon", "art/ui/digit_colon.svg", {}},
    {"loading_bg", "art/loading/bg.svg", {}},
    {"logo", "art/ui/logo.svg", {}},
    {"icon_lock", "art/ui/icon_lock.svg", {}},
    {"btn_arrow", "art/ui/btn_arrow.svg", {}},
    {"loading_bar_frame", "art/loading/bar_frame.svg", {}},
    {"loading_bar_fill", "art/loading/bar_fill.svg", {}},
    {"loading_marble", "art/loading/marble.svg", {}},
    {"mode_clear", "art/ui/mode_clear.svg", {}},
    {"mode_scarab", "art/ui/mode_scarab.svg", {}},
    {"mode_clock", "art/ui/mode_clock.svg", {}},
    {"mode_boss", "art/ui/mode_boss.svg", {}},
    {"chapter_1", "art/lobby/chapter_1.svg", {}},
    {"chapter_2", "art/lobby/chapter_2.svg", {}},
    {"chapter_3", "art/lobby/chapter_3.svg", {}},
    {"chapter_4", "art/lobby/chapter_4.svg", {}},
    {"chapter_5", "art/lobby/chapter_5.svg", {}},
    {"chapter_6", "art/lobby/chapter_6.svg", {}},
    {"chapter_7", "art/lobby/chapter_7.svg", {}},
    {"lobby_bg", "art/lobby/lobby_bg.svg", {}},
    {"lobby_chest", "art/lobby/lobby_chest.svg", {}},
    {"lobby_chest_base", "art/lobby/lobby_chest_base.svg", {}},
    {"lobby_chest_lid", "art/lobby/lobby_chest_lid.svg", {}},
    {"lobby_glint", "art/lobby/lobby_glint.svg", {}},
    {"lobby_glow", "art/lobby/lobby_glow.svg", {}},
    {"lobby_endless", "art/lobby/lobby_endless.svg", {}},
    {"lobby_float", "art/lobby/lobby_float.svg", {}},
    {"lobby_freecoin", "art/lobby/lobby_freecoin.svg", {}},
    {"lobby_gift", "art/lobby/lobby_gift.svg", {}},
    {"lobby_huodong", "art/lobby/lobby_huodong.svg", {}},
    {"lobby_lock", "art/lobby/lobby_lock.svg", {}},
    {"lobby_noads", "art/lobby/lobby_noads.svg", {}},
    {"lobby_pig_0", "art/lobby/lobby_pig_0.svg", {}},
    {"lobby_pig_0_full", "art/lobby/lobby_pig_0_full.svg", {}},
    {"lobby_pig_1", "art/lobby/lobby_pig_1.svg", {}},
    {"lobby_pig_1_full", "art/lobby/lobby_pig_1_full.svg", {}},
    {"lobby_pig_2", "art/lobby/lobby_pig_2.svg", {}},
    {"lobby_pig_2_full", "art/lobby/lobby_pig_2_full.svg", {}},
    {"lobby_pig_3", "art/lobby/lobby_pig_3.svg", {}},
    {"lobby_pig_3_full", "art/lobby/lobby_pig_3_full.svg", {}},
    {"lobby_rank", "art/lobby/lobby_rank.svg", {}},
    {"lobby_toprewards", "art/lobby/lobby_toprewards.svg", {}},
    {"lobby_rate", "art/lobby/lobby_rate.svg", {}},
    {"lobby_setting", "art/lobby/lobby_setting.svg", {}},
    {"lobby_shop", "art/lobby/lobby_shop.svg", {}},
    {"lobby_sign", "art/lobby/lobby_sign.svg", {}},
    {"lobby_task", "art/lobby/lobby_task.svg", {}},
    {"lobby_wheel", "art/lobby/lobby_wheel.svg", {}},
    {"lobby_yangcheng", "art/lobby/lobby_yangcheng.svg", {}},
};

// The side of a sample in interface units, not in bitmap pixels: Register multiplies it by the
// interface raster scale to get the bitmap's side, then divides by it again to get the pixels per
// unit. Changing it therefore changes the size at which the samples show.
constexpr int kMarbleSamplePixels = 56;  // the interface's marble samples, at the reference scale

}  // namespace

// Hands out the table itself, not a copy, and needs no sprite to be loaded. The table is built
// during static initialisation, so a static initialiser in another source file must not call this,
// as the table may not exist yet. The name and file pointers in its rows point to string literals
// and stay valid for the whole run.
const std::vector<UiKitSprite>& UiKitArt::Sprites() { return kSprites; }

// A sprite that fails does not stop the rest: the loop goes on and the marble pictures are still
// made, so a non-zero result means a partly filled kit, not an empty one.
int UiKitArt::Register() {
    std::vector<engine::Sprites::SvgRequest> requests;
    // Requests are pushed in table order and no row is skipped, because the loop below finds a
    // row's sprite by its index alone. A filter added here would shift the later rows onto the
    // wrong sprites.
    for (const UiKitSprite& s : kSprites) requests.push_back({s.name, s.file, engine::SvgSize::Interface()});
    // The result must hold one entry per request, in the same order, with a null entry for a
    // sprite that failed. If row 2 failed and were left out instead, row 3's sprite would get row
    // 2's borders.
    const std::vector<engine::SpritePtr> loaded = engine::Sprites::LoadSvgs(requests);
    int failed = 0;
    for (std::size_t i = 0; i < kSprites.size(); ++i) {
        const UiKitSprite& s = kSprites[i];
        // The borders below are computed from the table and overwrite what the sprite held, rather
        // than scaling it in place, so calling Register again does not compound them. A border of
        // 48 at a raster scale of 1.5 becomes 72 on the first call and 72 again on the next, and a
        // border of 0 stays 0 at every scale.
        const engine::SpritePtr& sprite = loaded[i];
        // A null entry has to be skipped here, since the border loop below dereferences the
        // sprite.
        if (!sprite) {
            engine::Log::Error(std::string("Interface kit: sprite '") + s.name + "' not loaded from " + s.file);
            ++failed;
            continue;
        }
        // Borders are kept in bitmap pixels, so they follow the raster scale.
        for (int b = 0; b < 4; ++b) sprite->border[b] = s.border[b] * sprite->rasterScale;
    }
    // Marbles with their colour-blind symbols, drawn by the marble art itself so the interface shows what play shows.
    const int px = static_cast<int>(kMarbleSamplePixels * engine::Sprites::interfaceRasterScale() + 0.5f);
    // The side px is rounded to a whole pixel by adding 0.5 before the cast cuts off the fraction,
    // so the pixels per unit are taken from the rounded side and not from the raster scale. At a
    // scale of 1.3 the side is 72.8, rounded to 73, and 73 / 56 is about 1.304. Dividing 73 by
    // that gives exactly 56 units again, where dividing by 1.3 would give about 56.15.
    const float ppu = static_cast<float>(px) / kMarbleSamplePixels;
    // One pass per colour index, from 0 up to but not including kColors, so a colour added to the
    // marble art gets its interface samples without a change here.
    for (int c = 0; c < MarblePictures::kColors; ++c) {
        // The colour index is the end of both names, so colour 0 gives "ui_marble_0" and
        // "ui_symbol_0". Whoever looks up a sample has to build the name from the same index.
        const std::string n = std::to_string(c);
        // The drawing function captures the colour and the side by value, so it does not depend on
        // the loop variable still being alive when it runs. The size passed at the end is the same
        // px that the function draws at, and the two must stay equal.
        engine::Sprites::FromBitmapIfMissing("ui_marble_" + n, [c, px] { return MarblePictures::Marble(c, 0, px); },
                                             ppu, {0.5f, 0.5f}, {px, px});
        // The symbol alone, without its marble, at the same side and pixels per unit, so both
        // pictures of a colour come out the same size and can be laid over each other.
        engine::Sprites::FromBitmapIfMissing("ui_symbol_" + n, [c, px] { return MarblePictures::Symbol(c, px); }, ppu,
                                             {0.5f, 0.5f}, {px, px});
    }
    // Counts failed rows of the SVG table only; the marble and symbol pictures do not enter into
    // it.
    return failed;
}
