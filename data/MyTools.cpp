/*
 * Helpers for screens: reading text files, closing a view after its animation, greying controls,
 * counting numbers up or down in a text, and formatting remaining time. The four number tweens
 * share NumberTween and differ in delay, added text and its side. Work that runs on after the
 * call, in CloseView and the tweens, holds handles and tests them before use. The time formatters
 * take ticks, such as RemainingTicks returns, and cut them to whole seconds.
 */
#include "data/MyTools.h"

#include <cstdio>

#include "data/FrameworkInit.h"
#include "data/LoadScene.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/assets/TextLines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

std::string MyTools::loadTxt(const std::string& fileName) {
    return engine::TextLines::LoadTrimmed("Datas/" + fileName);
}

std::vector<std::string> MyTools::splitTxt(std::string_view text) { return engine::TextLines::Split(text); }

engine::Coroutine MyTools::CloseView(engine::Animation* anim, engine::GameObject* view, bool isScene,
                                     SceneName sceneName) {
    // The sequence outlives this call, so it holds handles: a panel unloaded meanwhile reads as gone.
    engine::Handle<engine::Animation> closing(anim);
    engine::Handle<engine::GameObject> panel(view);
    while (closing && closing->isPlaying()) co_await engine::WaitForEndOfFrame{};
    // Without an animation, or once it is gone, the wait ends at once and the view closes straight
    // away. In the scene case the view is not touched; only the named scene is unloaded.
    if (isScene) {
        LoadScene::unLoadSceneAsync(sceneName);
    } else if (panel) {
        panel->SetActive(false);
    }
}

void MyTools::SetImageToGray(engine::Transform* trans, bool toGray) {
    if (!trans) return;
    // Without the framework (tests, tools) locked controls still draw grey, as with its default setting.
    const bool grey = toGray && (!FrameworkInit::instance || FrameworkInit::instance->mat_grey);
    // The flag is written either way, so a call with toGray false restores the colours, and so
    // does a request for grey while the framework's mat_grey is off.
    engine::GameObject* root = trans->gameObject();
    for (engine::Image* image : root->GetComponentsInChildren<engine::Image>()) image->grey = grey;
    for (engine::SkeletonAnimation* skeleton : root->GetComponentsInChildren<engine::SkeletonAnimation>())
        skeleton->SetGrey(grey);
}

bool MyTools::IsNetworkReachability() {
    return engine::Device::networkReachability() != engine::NetworkReachability::NotReachable;
}

namespace {

// value + str (or str + value when strLeft) on every step, from startValue to endValue.
engine::TweenHandle NumberTween(engine::Text* text, int startValue, int endValue, float time, float delay,
                                const std::string& str, bool strLeft, engine::Ease ease) {
    // The caller gets an empty handle, and no tween is started.
    if (!text) {
        engine::Log::Warning("Number tween without a text");
        return {};
    }
    engine::Handle<engine::Text> target(text);
    // Runs on each step, possibly after the text was destroyed, hence the test. With str "x" and
    // the value 5 it writes "x5" when strLeft is set, otherwise "5x".
    auto write = [target, str, strLeft](int v) {
        if (!target) return;
        target->text = strLeft ? str + std::to_string(v) : std::to_string(v) + str;
    };
    engine::TweenHandle tween =
        engine::Tweens::ToInt([startValue] { return startValue; }, write, endValue, time).SetEase(ease);
    tween.SetTarget(text);
    if (delay > 0) tween.SetDelay(delay);
    return tween;
}

}  // namespace

void MyTools::TweenTextNumber(engine::Text* text, int startValue, int endValue, float time, const std::string& str,
                              engine::Ease ease) {
    NumberTween(text, startValue, endValue, time, 0, str, false, ease);
}

void MyTools::TweenTextNumberStrLeft(engine::Text* text, int startValue, int endValue, float time,
                                     const std::string& str, engine::Ease ease) {
    NumberTween(text, startValue, endValue, time, 0, str, true, ease);
}

void MyTools::TweenTextNumberDelay(engine::Text* text, int startValue, int endValue, float time, float deleyTime,
                                   engine::Ease ease) {
    NumberTween(text, startValue, endValue, time, deleyTime, "", false, ease);
}

// Unlike the three void variants, this one hands the tween to the caller, who can go on working
// with it.
engine::TweenHandle MyTools::TweenTextNumberDelayStrRight(engine::Text* text, int startValue, int endValue, float time,
                                                          float deleyTime, const std::string& str, engine::Ease ease) {
    return NumberTween(text, startValue, endValue, time, deleyTime, str, false, ease);
}

// Negative once the end has passed; the formatters below show that as zero.
std::int64_t MyTools::RemainingTicks(const engine::DateTime& end) {
    return end.ticks - FrameworkInit::GetNowTime().ticks;
}

std::string MyTools::TwoDigits(std::int64_t v) {
    // Room for the longest 64-bit number with its sign and terminator. Two is only the least
    // width: 7 gives "07", 125 stays "125".
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
    return buf;
}

std::string MyTools::HoursText(std::int64_t ticks) {
    if (ticks <= 0) return "00:00:00";
    // Hours do not roll over into days: 93784 seconds gives 26 hours, 1563 % 60 = 3 minutes and 4
    // seconds, so "26:03:04".
    const std::int64_t s = ticks / engine::DateTime::kTicksPerSecond;
    return TwoDigits(s / 3600) + ":" + TwoDigits(s / 60 % 60) + ":" + TwoDigits(s % 60);
}

std::string MyTools::TotalMinutesText(std::int64_t ticks) {
    if (ticks <= 0) return "00:00";
    const std::int64_t s = ticks / engine::DateTime::kTicksPerSecond;
    // Minutes run past 59 and are not padded: 3725 seconds gives "62:05", 65 seconds gives "1:05".
    return std::to_string(s / 60) + ":" + TwoDigits(s % 60);
}

std::string MyTools::MinutesText(std::int64_t ticks) {
    // Negative time is raised to 0. Whole hours are left out of the result: 3725 seconds gives 62
    // % 60 = 2 minutes, so "02:05".
    const std::int64_t s = std::max<std::int64_t>(0, ticks / engine::DateTime::kTicksPerSecond);
    return TwoDigits(s / 60 % 60) + ":" + TwoDigits(s % 60);
}

std::string MyTools::ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    // An empty search text matches at every position, so the loop below would not end.
    if (from.empty()) return s;
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again: "a" to "aa" turns "aba" into "aabaa".
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}
