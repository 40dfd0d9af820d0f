/*
 * Asks fontconfig for its best match to a family and weight, then keeps the answer only if that
 * match carries the asked family name; otherwise the FontFile stays empty.
 */
#include "engine/sdl/SdlFontconfig.h"

#include <fontconfig/fontconfig.h>

#include <strings.h>

namespace engine {

FontFile SdlFontconfig::Find(std::string_view family, bool bold) {
    FontFile out;
    if (!FcInit()) return out;
    FcPattern* pat = FcPatternCreate();
    std::string fam(family);
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return out;
    bool familyMatches = false;
    FcChar8* name = nullptr;
    // A font can list several family names, so each is compared, ignoring case.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), fam.c_str()) == 0) familyMatches = true;
    FcChar8* file = nullptr;
    if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The string belongs to match, so it is copied before the pattern is destroyed.
        out.path = reinterpret_cast<const char*>(file);
        int index = 0, weight = FC_WEIGHT_REGULAR;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
        // Judged by the face found: bold asked of a family with only a regular face leaves
        // boldFace false.
        if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch) out.boldFace = weight >= FC_WEIGHT_BOLD;
    }
    FcPatternDestroy(match);
    return out;
}

}  // namespace engine
