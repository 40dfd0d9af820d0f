#!/usr/bin/env python3
"""Writes the lobby's art under assets/art/lobby/: the map backdrop, one illustrated card per chapter, feature icons.

Run from the repository root after editing a picture. Light from the upper left, soft shadows down-right, outlines a
darker shade of the fill.
"""
import math
import os

OUT = "assets/art/lobby"


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def lin(id_, c1, c2, vertical=True):
    xy = 'x1="0" y1="0" x2="0" y2="1"' if vertical else 'x1="0" y1="0" x2="1" y2="1"'
    return f'<linearGradient id="{id_}" {xy}><stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></linearGradient>'


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


# --- The map backdrop: soft sky over rolling hills, a sand road winding across ---
def backdrop():
    d = lin("sky", "#9FE3FF", "#E8FAFF") + lin("h1", "#A6E07A", "#6DBE45") + lin("h2", "#8FD464", "#4FA83A")
    b = '<rect width="1280" height="720" fill="url(#sky)"/>'
    for x, y, s in [(160, 110, 1.0), (520, 70, 0.8), (900, 130, 1.1), (1180, 80, 0.7)]:
        b += (f'<g transform="translate({x},{y}) scale({s})" fill="#FFFFFF" opacity="0.85">'
              '<ellipse cx="0" cy="0" rx="70" ry="26"/><ellipse cx="-34" cy="-10" rx="34" ry="26"/>'
              '<ellipse cx="26" cy="-18" rx="40" ry="32"/></g>')
    b += '<path d="M0 330 Q200 250 420 320 T860 300 T1280 290 V720 H0Z" fill="url(#h1)"/>'
    b += '<path d="M0 470 Q260 390 560 460 T1280 430 V720 H0Z" fill="url(#h2)"/>'
    b += ('<path d="M-20 560 C200 470 330 650 560 560 S900 430 1060 540 S1250 620 1300 560" fill="none" '
          'stroke="#C9955A" stroke-width="64" stroke-linecap="round" opacity="0.55"/>'
          '<path d="M-20 560 C200 470 330 650 560 560 S900 430 1060 540 S1250 620 1300 560" fill="none" '
          'stroke="#F6DFA8" stroke-width="48" stroke-linecap="round"/>'
          '<path d="M-20 560 C200 470 330 650 560 560 S900 430 1060 540 S1250 620 1300 560" fill="none" '
          'stroke="#FFF4D6" stroke-width="8" stroke-dasharray="18 22" stroke-linecap="round"/>')
    for x, y in [(90, 420), (330, 380), (700, 400), (1000, 360), (1200, 470), (460, 660), (860, 680)]:
        b += (f'<g transform="translate({x},{y})"><ellipse cx="6" cy="30" rx="26" ry="7" fill="#000" opacity="0.18"/>'
              '<rect x="-5" y="8" width="10" height="22" rx="3" fill="#8A5A2B"/>'
              '<circle cx="0" cy="-4" r="24" fill="#4FA83A"/><circle cx="-7" cy="-11" r="12" fill="#7ACB52"/></g>')
    for x, y, c in [(240, 470, "#FB3FCD"), (620, 500, "#F7E300"), (980, 480, "#FFFFFF"), (140, 640, "#F7E300"),
                    (760, 620, "#FB3FCD"), (1120, 650, "#FFFFFF")]:
        b += f'<circle cx="{x}" cy="{y}" r="6" fill="{c}"/><circle cx="{x}" cy="{y}" r="2.5" fill="#F08A1C"/>'
    write("lobby_bg", svg(1280, 720, b, d))


# --- Chapter cards: 300 x 210, a framed landscape in the chapter's hue ---
CHAPTERS = {
    1: ("#BDEBFF", "#E9FAFF", "#8FD464", "#4FA83A"),
    2: ("#FFD9A0", "#FFF1D0", "#F2C46E", "#D79A3E"),
    3: ("#8FE0F0", "#D8F7FF", "#2FB3C2", "#127C93"),
    4: ("#FFC890", "#FFEBD0", "#E9893A", "#B9561E"),
    5: ("#CFE6FF", "#F4FAFF", "#FFFFFF", "#BFD8F0"),
    6: ("#7A3A6A", "#E0705A", "#6A2E3A", "#3A1A2A"),
    7: ("#1E2460", "#4A3C9A", "#2C2F78", "#181A48"),
}


def chapter(n):
    sky1, sky2, hill1, hill2 = CHAPTERS[n]
    d = (lin("sky", sky1, sky2) + lin("hill", hill1, hill2) + lin("rim", "#FFF4D6", "#F6DFA8") +
         '')
    b = '<rect x="8" y="10" width="292" height="198" rx="24" fill="#000" opacity="0.3"/>'
    b += '<rect x="2" y="2" width="292" height="198" rx="24" fill="url(#rim)" stroke="#A8641E" stroke-width="3"/>'
    g = '<rect x="0" y="0" width="300" height="210" fill="url(#sky)"/>'
    if n == 1:
        g += '<circle cx="240" cy="50" r="22" fill="#FFE36A"/>'
        g += '<path d="M0 130 Q80 90 160 125 T300 115 V210 H0Z" fill="url(#hill)"/>'
        g += '<path d="M0 160 Q120 130 300 158 V210 H0Z" fill="#4FA83A"/>'
        for x in (60, 200):
            g += (f'<rect x="{x-4}" y="100" width="8" height="30" fill="#8A5A2B"/>'
                  f'<circle cx="{x}" cy="94" r="22" fill="#3F9A30"/><circle cx="{x-7}" cy="87" r="10" fill="#7ACB52"/>')
        for x, c in [(40, "#FB3FCD"), (110, "#F7E300"), (150, "#FFFFFF"), (250, "#FB3FCD"), (90, "#FFFFFF")]:
            g += f'<circle cx="{x}" cy="175" r="5" fill="{c}"/>'
    elif n == 2:
        g += '<circle cx="70" cy="55" r="26" fill="#FFF07A"/>'
        g += '<path d="M150 140 L200 60 L250 140Z" fill="#E8B458"/><path d="M200 60 L250 140 H215Z" fill="#C98E3A"/>'
        g += '<path d="M0 150 Q90 110 170 145 T300 135 V210 H0Z" fill="url(#hill)"/>'
        g += '<path d="M40 150 q6 -30 14 0 M48 135 h-10 M48 128 h10" stroke="#4E8A3A" stroke-width="6" fill="none" stroke-linecap="round"/>'
    elif n == 3:
        g += '<circle cx="235" cy="48" r="20" fill="#FFF4A8"/>'
        g += '<ellipse cx="110" cy="135" rx="60" ry="16" fill="#F2D79A"/>'
        g += '<path d="M110 132 Q104 96 118 70" stroke="#8A5A2B" stroke-width="6" fill="none"/>'
        g += ('<path d="M118 70 q-30 -6 -44 12 M118 70 q26 -12 40 6 M118 70 q-14 -22 -34 -20 M118 70 q18 -22 36 -16" '
              'stroke="#3F9A30" stroke-width="9" fill="none" stroke-linecap="round"/>')
        g += '<path d="M0 150 q25 -12 50 0 t50 0 t50 0 t50 0 t50 0 t50 0 V210 H0Z" fill="url(#hill)"/>'
        g += '<path d="M0 175 q25 -10 50 0 t50 0 t50 0 t50 0 t50 0 t50 0 V210 H0Z" fill="#127C93"/>'
        for x, y in [(220, 120), (250, 100), (60, 165)]:
            g += f'<circle cx="{x}" cy="{y}" r="5" fill="none" stroke="#FFFFFF" stroke-width="2" opacity="0.8"/>'
    elif n == 4:
        g += '<path d="M0 135 Q100 100 190 130 T300 120 V210 H0Z" fill="url(#hill)"/>'
        for x, s in [(60, 1.0), (150, 0.8), (235, 1.1)]:
            g += (f'<g transform="translate({x},120) scale({s})"><rect x="-4" y="0" width="8" height="34" fill="#6A3A1A"/>'
                  '<circle cx="0" cy="-8" r="26" fill="#D9542B"/><circle cx="-9" cy="-16" r="12" fill="#F7A23A"/></g>')
        for x, y in [(40, 180), (120, 190), (200, 175), (270, 188)]:
            g += f'<ellipse cx="{x}" cy="{y}" rx="7" ry="4" fill="#F7C23A" transform="rotate(30 {x} {y})"/>'
    elif n == 5:
        g += '<path d="M20 150 L100 50 L180 150Z" fill="#9FBCE0"/><path d="M75 82 L100 50 L125 82 L112 76 L100 86 L88 76Z" fill="#FFFFFF"/>'
        g += '<path d="M130 150 L210 70 L290 150Z" fill="#B5CDEA"/><path d="M188 92 L210 70 L232 92 L220 88 L210 96 L200 88Z" fill="#FFFFFF"/>'
        g += '<path d="M0 150 Q120 125 300 150 V210 H0Z" fill="url(#hill)"/>'
        for x, y in [(40, 40), (150, 30), (260, 45), (90, 110), (240, 120), (180, 60)]:
            g += f'<circle cx="{x}" cy="{y}" r="3.5" fill="#FFFFFF"/>'
    elif n == 6:
        g += '<path d="M60 160 L140 60 L170 60 L250 160Z" fill="#4A2030"/><path d="M140 60 L170 60 L160 80 L150 72Z" fill="#FF9A3A"/>'
        g += '<path d="M152 62 Q150 30 170 12" stroke="#8A6A7A" stroke-width="14" fill="none" opacity="0.6" stroke-linecap="round"/>'
        g += '<path d="M150 80 Q140 120 120 160" stroke="#FF7A2A" stroke-width="6" fill="none"/>'
        g += '<path d="M0 160 Q120 140 300 165 V210 H0Z" fill="url(#hill)"/>'
        g += '<path d="M40 185 q40 -8 80 4 M170 178 q40 -10 90 2" stroke="#FF7A2A" stroke-width="3" fill="none" opacity="0.8"/>'
    else:
        g += '<circle cx="225" cy="50" r="24" fill="#FFF4C8"/><circle cx="236" cy="44" r="22" fill="#2C2F78"/>'
        for x, y, r in [(30, 30, 2), (70, 60, 3), (120, 25, 2), (160, 70, 2.5), (190, 30, 2), (270, 90, 2),
                        (100, 100, 2), (40, 110, 2.5), (280, 30, 2)]:
            g += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF"/>'
        g += '<path d="M0 150 Q100 120 200 150 T300 140 V210 H0Z" fill="url(#hill)"/>'
        g += '<rect x="60" y="120" width="34" height="30" fill="#3A3A8A"/><path d="M56 122 L77 100 L98 122Z" fill="#4A4AA8"/>'
        g += '<rect x="70" y="130" width="10" height="10" fill="#FFE36A"/>'
    # The landscape is drawn on 300 x 210 and fitted into the frame; a rim stroke rounds its corners off.
    b += f'<g transform="translate(14 14) scale({272/300:.4f} {178/210:.4f})">{g}</g>'
    b += '<rect x="9" y="9" width="282" height="188" rx="20" fill="none" stroke="#F9E7B8" stroke-width="10"/>'
    b += '<rect x="14" y="14" width="272" height="178" rx="16" fill="none" stroke="#A8641E" stroke-width="2"/>'
    b += '<rect x="16" y="16" width="268" height="174" rx="14" fill="none" stroke="#FFFFFF" stroke-width="2" opacity="0.6"/>'
    b += '<path d="M24 26 Q80 18 140 24" stroke="#FFFFFF" stroke-width="6" opacity="0.35" fill="none" stroke-linecap="round"/>'
    write(f"chapter_{n}", svg(304, 212, b, d))


# --- Feature icons: 96 x 96, a round tile with a glyph ---
def tile(c1, c2, glyph, rim="#FFF4D6"):
    d = lin("t", c1, c2) + lin("r", "#FFFFFF", rim)
    b = ('<circle cx="51" cy="53" r="42" fill="#000" opacity="0.3"/>'
         '<circle cx="48" cy="48" r="42" fill="url(#r)"/>'
         '<circle cx="48" cy="48" r="36" fill="url(#t)"/>'
         '<path d="M22 34 A30 30 0 0 1 52 16" stroke="#FFFFFF" stroke-width="6" opacity="0.45" fill="none" stroke-linecap="round"/>')
    return svg(96, 96, b + glyph, d)


def icons():
    write("lobby_shop", tile("#FFC23A", "#F08A1C",
          '<rect x="28" y="44" width="40" height="28" rx="4" fill="#FFF4D6" stroke="#A8641E" stroke-width="2"/>'
          '<path d="M24 44 L30 28 H66 L72 44Z" fill="#D9542B" stroke="#8A2A10" stroke-width="2"/>'
          '<path d="M36 28 L34 44 M48 28 V44 M60 28 L62 44" stroke="#FFF4D6" stroke-width="3"/>'
          '<rect x="42" y="54" width="12" height="18" fill="#A8641E"/>'))
    write("lobby_setting", tile("#38C6B4", "#178F8A",
          '<g transform="translate(48 48)" fill="#FFFFFF" stroke="#0E6A66" stroke-width="2">' +
          "".join(f'<rect x="-6" y="-26" width="12" height="14" rx="3" transform="rotate({a})"/>' for a in range(0, 360, 45)) +
          '<circle r="18"/><circle r="7" fill="#178F8A"/></g>'))
    write("lobby_sign", tile("#FF8A7A", "#D9542B",
          '<rect x="26" y="30" width="44" height="40" rx="6" fill="#FFFFFF" stroke="#8A2A10" stroke-width="2"/>'
          '<rect x="26" y="30" width="44" height="12" rx="6" fill="#DB1A23"/>'
          '<path d="M38 56 l6 6 l12 -12" stroke="#4BB404" stroke-width="5" fill="none" stroke-linecap="round"/>'))
    write("lobby_task", tile("#8FD464", "#4BB404",
          '<rect x="30" y="24" width="36" height="48" rx="5" fill="#FFF4D6" stroke="#2E6A10" stroke-width="2"/>'
          '<rect x="40" y="20" width="16" height="8" rx="3" fill="#A8641E"/>'
          '<path d="M36 40 h24 M36 50 h24 M36 60 h16" stroke="#7A5A3A" stroke-width="4" stroke-linecap="round"/>'))
    write("lobby_wheel", tile("#B58AF0", "#7A48EC",
          '<g transform="translate(48 48)">' +
          "".join(f'<path d="M0 0 L0 -26 A26 26 0 0 1 {26*0.7071:.2f} {-26*0.7071:.2f}Z" fill="{c}" transform="rotate({i*45})"/>'
                  for i, c in enumerate(["#DB1A23", "#FFC23A", "#0D7BEB", "#4BB404"] * 2)) +
          '<circle r="26" fill="none" stroke="#FFF4D6" stroke-width="4"/><circle r="6" fill="#FFF4D6"/></g>'))
    write("lobby_endless", tile("#9A6AF0", "#4A2AA8",
          '<path d="M30 48 C30 34 44 34 48 48 C52 62 66 62 66 48 C66 34 52 34 48 48 C44 62 30 62 30 48Z" '
          'fill="none" stroke="#FFF4D6" stroke-width="7"/>'))
    write("lobby_yangcheng", tile("#FFC23A", "#D9542B",
          '<path d="M48 22 L68 46 H56 V72 H40 V46 H28Z" fill="#FFFFFF" stroke="#8A2A10" stroke-width="2"/>'))
    write("lobby_huodong", tile("#FF7AB8", "#D93A8A",
          '<path d="M34 24 V74" stroke="#7A3A1A" stroke-width="5" stroke-linecap="round"/>'
          '<path d="M36 26 H68 L60 38 L68 50 H36Z" fill="#FFE36A" stroke="#A8641E" stroke-width="2"/>'))
    write("lobby_gift", tile("#FF7A7A", "#DB1A23",
          '<rect x="26" y="42" width="44" height="30" rx="4" fill="#FFC23A" stroke="#A8641E" stroke-width="2"/>'
          '<rect x="22" y="34" width="52" height="12" rx="4" fill="#FFE36A" stroke="#A8641E" stroke-width="2"/>'
          '<rect x="44" y="34" width="8" height="38" fill="#DB1A23"/>'
          '<path d="M48 34 C36 18 26 30 48 34 C70 30 60 18 48 34" fill="#DB1A23"/>'))
    # Top rewards: a gold cup over a burst of rays, on a violet tile.
    write("lobby_toprewards", tile("#C89AF8", "#7A48EC",
          '<g stroke="#FFE36A" stroke-width="4" stroke-linecap="round" opacity="0.8">'
          '<path d="M48 14 V20 M22 26 L27 30 M74 26 L69 30 M16 50 H22 M80 50 H74"/></g>'
          '<path d="M30 26 H66 V40 C66 54 57 60 48 60 C39 60 30 54 30 40Z" fill="url(#cup)" stroke="#A8641E" stroke-width="2"/>'
          '<path d="M30 30 C20 30 20 46 32 46 M66 30 C76 30 76 46 64 46" fill="none" stroke="#E0A21C" stroke-width="4"/>'
          '<rect x="44" y="60" width="8" height="8" fill="#A8641E"/><rect x="34" y="67" width="28" height="8" rx="3" fill="#E0A21C" stroke="#A8641E" stroke-width="2"/>'
          '<path d="M48 32 L51 39 L58 39 L52 43 L54 50 L48 46 L42 50 L44 43 L38 39 L45 39Z" fill="#FFFFFF" opacity="0.9"/>'
          '<path d="M35 32 Q36 44 42 52" stroke="#FFFFFF" stroke-width="3" opacity="0.5" fill="none" stroke-linecap="round"/>'
          + '<defs>' + lin("cup", "#FFE36A", "#F0A21C") + '</defs>'))
    write("lobby_rank", tile("#FFD86A", "#E0A21C",
          '<path d="M32 26 H64 V40 C64 52 56 58 48 58 C40 58 32 52 32 40Z" fill="#FFF4D6" stroke="#A8641E" stroke-width="2"/>'
          '<rect x="44" y="58" width="8" height="8" fill="#A8641E"/><rect x="36" y="66" width="24" height="7" rx="2" fill="#A8641E"/>'))
    write("lobby_noads", tile("#FF8A7A", "#DB1A23",
          '<text x="48" y="58" font-family="DejaVu Sans" font-weight="bold" font-size="28" text-anchor="middle" fill="#FFFFFF">AD</text>'
          '<circle cx="48" cy="48" r="26" fill="none" stroke="#FFFFFF" stroke-width="5"/>'
          '<path d="M30 30 L66 66" stroke="#FFFFFF" stroke-width="5"/>'))
    write("lobby_rate", tile("#FFD86A", "#F08A1C",
          '<path d="M48 22 L55 40 L74 41 L59 53 L64 72 L48 61 L32 72 L37 53 L22 41 L41 40Z" fill="#FFFFFF" stroke="#A8641E" stroke-width="2"/>'))
    write("lobby_freecoin", tile("#FFE36A", "#F0A21C",
          '<ellipse cx="44" cy="60" rx="18" ry="7" fill="#C98E1A"/><ellipse cx="44" cy="56" rx="18" ry="7" fill="#FFD23A" stroke="#A8641E" stroke-width="2"/>'
          '<ellipse cx="44" cy="48" rx="18" ry="7" fill="#FFD23A" stroke="#A8641E" stroke-width="2"/>'
          '<ellipse cx="44" cy="40" rx="18" ry="7" fill="#FFE36A" stroke="#A8641E" stroke-width="2"/>'
          '<rect x="54" y="52" width="24" height="18" rx="4" fill="#178F8A" stroke="#FFFFFF" stroke-width="2"/>'
          '<path d="M63 56 V66 L71 61Z" fill="#FFFFFF"/>'))
    write("lobby_lock", svg(96, 96,
          '<ellipse cx="50" cy="86" rx="26" ry="6" fill="#000" opacity="0.25"/>'
          '<path d="M30 44 V32 A18 18 0 0 1 66 32 V44" fill="none" stroke="#B0B8C8" stroke-width="9"/>'
          '<rect x="22" y="42" width="52" height="40" rx="9" fill="url(#g)" stroke="#8A5A10" stroke-width="3"/>'
          '<circle cx="48" cy="58" r="6" fill="#6A3A00"/><rect x="45" y="60" width="6" height="12" rx="2" fill="#6A3A00"/>',
          lin("g", "#FFD86A", "#E0A21C")))


# --- Lobby pieces: the key chest, the piggy banks, the floating gift balloon ---
def pieces():
    d = lin("w", "#C98E4A", "#8A5A2B") + lin("l", "#D9A05A", "#A8641E")
    write("lobby_chest", svg(120, 110,
          '<ellipse cx="64" cy="100" rx="46" ry="8" fill="#000" opacity="0.3"/>'
          '<rect x="14" y="48" width="92" height="50" rx="8" fill="url(#w)" stroke="#5A3410" stroke-width="3"/>'
          '<path d="M14 52 Q14 16 60 16 Q106 16 106 52Z" fill="url(#l)" stroke="#5A3410" stroke-width="3"/>'
          '<rect x="24" y="16" width="12" height="82" fill="#FFC23A" opacity="0.9"/><rect x="84" y="16" width="12" height="82" fill="#FFC23A" opacity="0.9"/>'
          '<rect x="50" y="44" width="20" height="24" rx="4" fill="#FFE36A" stroke="#A8641E" stroke-width="2"/>'
          '<circle cx="60" cy="54" r="3.5" fill="#5A3410"/>'
          '<path d="M26 28 Q50 18 76 22" stroke="#FFFFFF" stroke-width="5" opacity="0.35" fill="none" stroke-linecap="round"/>', d))
    # The chest in parts for its skeleton: base (body, bands, lock, dark inside under the lid), lid, light, glint.
    # All on the same 120 x 110 canvas, so each part is drawn over the whole widget.
    write("lobby_chest_base", svg(120, 110,
          '<ellipse cx="64" cy="100" rx="46" ry="8" fill="#000" opacity="0.3"/>'
          '<ellipse cx="60" cy="50" rx="44" ry="9" fill="#3A1E08"/>'
          '<rect x="14" y="48" width="92" height="50" rx="8" fill="url(#w)" stroke="#5A3410" stroke-width="3"/>'
          '<rect x="24" y="48" width="12" height="50" fill="#FFC23A" opacity="0.9"/><rect x="84" y="48" width="12" height="50" fill="#FFC23A" opacity="0.9"/>'
          '<rect x="50" y="48" width="20" height="22" rx="4" fill="#FFE36A" stroke="#A8641E" stroke-width="2"/>'
          '<circle cx="60" cy="57" r="3.5" fill="#5A3410"/><rect x="58.5" y="58" width="3" height="7" rx="1" fill="#5A3410"/>'
          '<path d="M20 60 Q40 54 60 56" stroke="#FFFFFF" stroke-width="4" opacity="0.25" fill="none" stroke-linecap="round"/>', d))
    write("lobby_chest_lid", svg(120, 110,
          '<path d="M14 52 Q14 16 60 16 Q106 16 106 52Z" fill="url(#l)" stroke="#5A3410" stroke-width="3"/>'
          '<path d="M24 50 V22 Q30 18 36 17 V50Z" fill="#FFC23A" opacity="0.9"/><path d="M84 17 Q90 18 96 22 V50 H84Z" fill="#FFC23A" opacity="0.9"/>'
          '<rect x="50" y="42" width="20" height="10" rx="3" fill="#FFE36A" stroke="#A8641E" stroke-width="2"/>'
          '<path d="M26 28 Q50 18 76 22" stroke="#FFFFFF" stroke-width="5" opacity="0.35" fill="none" stroke-linecap="round"/>', d))
    write("lobby_glow", svg(160, 160,
          '<circle cx="80" cy="80" r="78" fill="url(#gl)"/>'
          + ''.join(f'<path d="M80 80 L{80 + 78 * math.cos(a * 0.5236 - 0.09):.1f} {80 + 78 * math.sin(a * 0.5236 - 0.09):.1f} '
                    f'L{80 + 78 * math.cos(a * 0.5236 + 0.09):.1f} {80 + 78 * math.sin(a * 0.5236 + 0.09):.1f}Z" fill="url(#ray)"/>'
                    for a in range(12)),
          '<radialGradient id="gl"><stop offset="0" stop-color="#FFFBE0" stop-opacity="1"/>'
          '<stop offset="0.35" stop-color="#FFE36A" stop-opacity="0.7"/><stop offset="1" stop-color="#FFC23A" stop-opacity="0"/></radialGradient>'
          '<radialGradient id="ray" cx="80" cy="80" r="78" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.9"/>'
          '<stop offset="1" stop-color="#FFE36A" stop-opacity="0"/></radialGradient>'))
    write("lobby_glint", svg(48, 48,
          '<circle cx="24" cy="24" r="10" fill="url(#gg)"/>'
          '<path d="M24 2 Q26 22 46 24 Q26 26 24 46 Q22 26 2 24 Q22 22 24 2Z" fill="#FFFFFF"/>',
          '<radialGradient id="gg"><stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#FFE36A" stop-opacity="0"/></radialGradient>'))
    for lv, (c1, c2) in enumerate([("#FFB0D0", "#F06AA0"), ("#FFD86A", "#E0A21C"), ("#B8E8FF", "#5AB0F0")]):
        pig = ('<ellipse cx="58" cy="88" rx="38" ry="6" fill="#000" opacity="0.3"/>'
              '<rect x="28" y="66" width="12" height="18" rx="4" fill="url(#p)"/><rect x="66" y="66" width="12" height="18" rx="4" fill="url(#p)"/>'
              '<ellipse cx="54" cy="52" rx="40" ry="30" fill="url(#p)" stroke="#8A3A5A" stroke-width="2"/>'
              '<path d="M30 30 L36 14 L46 26Z" fill="url(#p)" stroke="#8A3A5A" stroke-width="2"/>'
              '<ellipse cx="92" cy="54" rx="10" ry="12" fill="url(#p)" stroke="#8A3A5A" stroke-width="2"/>'
              '<circle cx="89" cy="51" r="2.5" fill="#8A3A5A"/><circle cx="95" cy="57" r="2.5" fill="#8A3A5A"/>'
              '<circle cx="72" cy="42" r="4" fill="#3A1A2A"/>'
              '<rect x="44" y="24" width="20" height="5" rx="2" fill="#8A3A5A"/>'
              '<path d="M28 40 Q40 28 58 28" stroke="#FFFFFF" stroke-width="5" opacity="0.45" fill="none" stroke-linecap="round"/>')
        write(f"lobby_pig_{lv}", svg(110, 96, pig, lin("p", c1, c2)))
        # Full enough to buy: a coin dropping into the slot and a sparkle, for the lobby button.
        write(f"lobby_pig_{lv}_full", svg(110, 96, pig +
              '<circle cx="54" cy="14" r="10" fill="#FFD23A" stroke="#A8641E" stroke-width="2"/>'
              '<path d="M50 14 H58 M54 10 V18" stroke="#FFF4D6" stroke-width="2.5" stroke-linecap="round"/>'
              '<path d="M88 6 Q89 15 98 16 Q89 17 88 26 Q87 17 78 16 Q87 15 88 6Z" fill="#FFFFFF"/>'
              '<path d="M18 22 Q18.6 27 24 28 Q18.6 29 18 34 Q17.4 29 12 28 Q17.4 27 18 22Z" fill="#FFF4D6"/>',
              lin("p", c1, c2)))
    write("lobby_float", svg(100, 130,
          '<path d="M50 70 Q46 90 52 100" stroke="#7A5A3A" stroke-width="2" fill="none"/>'
          '<ellipse cx="50" cy="38" rx="32" ry="36" fill="url(#b)" stroke="#8A1A20" stroke-width="2"/>'
          '<path d="M46 74 L50 68 L54 74Z" fill="#DB1A23"/>'
          '<path d="M30 22 Q38 10 52 8" stroke="#FFFFFF" stroke-width="6" opacity="0.5" fill="none" stroke-linecap="round"/>'
          '<rect x="30" y="98" width="40" height="28" rx="4" fill="#FFC23A" stroke="#A8641E" stroke-width="2"/>'
          '<rect x="46" y="98" width="8" height="28" fill="#38C6B4"/>'
          '<path d="M43 30 V48 L58 39Z" fill="#FFFFFF"/>', lin("b", "#FF7A7A", "#DB1A23")))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    backdrop()
    for n in CHAPTERS:
        chapter(n)
    icons()
    pieces()
