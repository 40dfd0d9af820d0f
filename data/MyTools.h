#pragma once
// Shared helpers of the interface and data code: the text-asset readers of the data tables, and the small pieces
// many screens use (the closing routine of a panel, grey drawing of locked controls, the network test, a random
// pick of distinct table rows, animated number texts, countdown texts).
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/SceneName.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Random.h"
#include "engine/device/DateTime.h"
#include "engine/device/Device.h"

namespace engine {
class Animation;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class MyTools {
public:
    // Whole text of the asset "Datas/" + fileName, trimmed; empty (with an error logged) when it is missing.
    static std::string loadTxt(const std::string& fileName);
    // Trims the text again and splits it at every line feed; empty pieces stay in place.
    static std::vector<std::string> splitTxt(std::string_view text);

    // The closing routine, run by the caller after it starts "UI Close" on anim: waits while anim plays (checked at
    // once, then at the end of every frame), then unloads the scene sceneName when isScene, else hides view.
    static engine::Coroutine CloseView(engine::Animation* anim, engine::GameObject* view, bool isScene,
                                       SceneName sceneName);

    // Every active image and skeletal animation on trans or below draws grey (when the framework's mat_grey is on)
    // or normally.
    static void SetImageToGray(engine::Transform* trans, bool toGray);

    // True when the device reports any network (carrier or local).
    static bool IsNetworkReachability();

    // min(count, size) distinct entries of dict, drawn at random from a generator seeded by the clock. The result
    // is built in drawing order, which a map that keeps insertion order preserves.
    template <class Map>
    static Map RandomValues(const Map& dict, int count);
    // The index whose running sum of weights first exceeds r (0 if none).
    template <std::size_t N>
    static int ByWeight(const std::array<int, N>& weights, int r) {
        int sum = 0;
        for (std::size_t i = 0; i < N; ++i) {
            sum += weights[i];
            if (sum > r) return static_cast<int>(i);
        }
        return 0;
    }

    // Ticks from now (the game clock) until end; negative once it has passed.
    static std::int64_t RemainingTicks(const engine::DateTime& end);
    // Countdown texts of a span in ticks: "HH:mm:ss" with whole hours (past 24 too), "00:00:00" once over.
    static std::string HoursText(std::int64_t ticks);
    // Whole minutes (no leading zero, past 59 too) + ":" + two-digit seconds; "00:00" once over.
    static std::string TotalMinutesText(std::int64_t ticks);
    // "mm:ss" of the span's minutes and seconds parts; "00:00" once over.
    static std::string MinutesText(std::int64_t ticks);
    // v in decimal, at least two digits.
    static std::string TwoDigits(std::int64_t v);
    // s with every occurrence of from (not empty) replaced by to.
    static std::string ReplaceAll(std::string s, const std::string& from, const std::string& to);

    // Animated number texts: the value runs from startValue to endValue over `time` seconds with `ease`, written in
    // decimal on every step (with str after or before it). They die with the text.
    static void TweenTextNumber(engine::Text* text, int startValue, int endValue, float time, const std::string& str,
                                engine::Ease ease);
    static void TweenTextNumberStrLeft(engine::Text* text, int startValue, int endValue, float time,
                                       const std::string& str, engine::Ease ease);
    static void TweenTextNumberDelay(engine::Text* text, int startValue, int endValue, float time, float deleyTime,
                                     engine::Ease ease);
    // Returns the tween, so the caller can chain on its end.
    static engine::TweenHandle TweenTextNumberDelayStrRight(engine::Text* text, int startValue, int endValue,
                                                            float time, float deleyTime, const std::string& str,
                                                            engine::Ease ease);
};

template <class Map>
Map MyTools::RandomValues(const Map& dict, int count) {
    Map result;
    std::vector<const typename Map::value_type*> entries;
    entries.reserve(dict.size());
    for (const auto& entry : dict) entries.push_back(&entry);
    const std::size_t want = std::min(static_cast<std::size_t>(std::max(count, 0)), entries.size());
    engine::RandomGenerator rng(static_cast<std::uint64_t>(engine::Device::Now().ticks));
    const int n = static_cast<int>(entries.size());
    while (result.size() < want) {
        const auto* entry = entries[static_cast<std::size_t>(rng.Range(0, n))];
        if (result.find(entry->first) == result.end()) result.emplace(entry->first, entry->second);
    }
    return result;
}
