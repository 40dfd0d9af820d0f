/*
 * Forwards building calls to the shared SequenceTween behind the handle, turning times into ticks
 * where needed, and returns the handle for chaining; when get() yields null, the calls do nothing
 * and Duration is 0.
 */
#include "engine/anim/Sequence.h"

namespace engine {

// The cast is unchecked and relies on the constructor taking only a SequenceTween.
std::shared_ptr<SequenceTween> Sequence::seq() const { return std::static_pointer_cast<SequenceTween>(get()); }

Sequence& Sequence::Append(const TweenHandle& t) {
    if (auto s = seq()) s->Append(t.get());
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& t) {
    if (auto s = seq()) s->Join(t.get());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& t) {
    if (auto s = seq()) s->Insert(SecondsToTicks(atSeconds), t.get());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto s = seq()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // The time is fixed at the present length, so later appends do not move the callback.
    if (auto s = seq()) s->InsertCallback(s->length(), std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (auto s = seq()) s->InsertCallback(SecondsToTicks(atSeconds), std::move(fn));
    return *this;
}

float Sequence::Duration() const {
    auto s = seq();
    return s ? static_cast<float>(TicksToSeconds(s->length())) : 0.0f;
}

}  // namespace engine
