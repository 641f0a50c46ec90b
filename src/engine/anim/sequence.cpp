/*
 * Each builder call works out a time on the shared core's line and hands the part to that core,
 * then returns the sequence so calls chain. On an empty handle, or once the core has ended, the
 * calls do nothing, because seq() gives null.
 */
#include "engine/anim/sequence.hpp"

#include "engine/anim/sequence_core.hpp"

namespace eng {

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

std::shared_ptr<detail::SequenceCore> Sequence::seq() const {
    auto c = std::static_pointer_cast<detail::SequenceCore>(core());
    return c && !c->ended ? c : nullptr;
}

Sequence& Sequence::append(const Tween& t) {
    if (auto s = seq()) s->insert(s->length(), t.core());
    return *this;
}

Sequence& Sequence::join(const Tween& t) {
    // lastStart() is 0 until a tween is added, so joining first starts at 0.
    if (auto s = seq()) s->insert(s->lastStart(), t.core());
    return *this;
}

Sequence& Sequence::insert(float atSeconds, const Tween& t) {
    if (auto s = seq()) s->insert(atSeconds, t.core());
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (auto s = seq()) s->extendTo(s->length() + seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    if (auto s = seq()) s->insertCallback(s->length(), std::move(fn));
    return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> fn) {
    if (auto s = seq()) s->insertCallback(atSeconds, std::move(fn));
    return *this;
}

}  // namespace eng
