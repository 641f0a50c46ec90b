#pragma once
// A timeline of tweens and callbacks that plays as one tween: appended parts follow each
// other, inserted ones start at a given time, joined ones start with the last appended.
// A tween put into a sequence leaves the Tweens service: the sequence drives it from then on.
// Sequences nest. An ease set on a sequence bends its whole time line (linear by default).
// Built from eng::tween::sequence().

#include "engine/anim/tween.hpp"

namespace eng {

namespace detail {
class SequenceCore;
}

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

    Sequence& append(const Tween& t);
    Sequence& join(const Tween& t);
    Sequence& insert(float atSeconds, const Tween& t);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float atSeconds, std::function<void()> fn);

private:
    std::shared_ptr<detail::SequenceCore> seq() const;
};

}  // namespace eng
