#pragma once
// Enumerations whose members are names the game looks things up by (scenes, sounds, music tracks). One list macro,
// LIST(X) calling X(member) for each member in value order from 0, gives the enumeration, its count and its names,
// so the three cannot drift apart:
//   enum class Thing { LIST(MC_ENUM_MEMBER) };
//   inline constexpr int ThingCount = 0 LIST(MC_ENUM_ONE);
//   constexpr std::string_view kThingNames[] = {LIST(MC_ENUM_TEXT)};
#include <string_view>

#define MC_ENUM_MEMBER(member) member,
#define MC_ENUM_ONE(member) +1
#define MC_ENUM_TEXT(member) std::string_view(#member),
