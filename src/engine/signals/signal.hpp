#pragma once
// Typed signals. One class per event derives from Signal<Self, Args...>; listeners are called
// synchronously, in the order they connected. Dispatch is re-entrant: a listener connected
// during a dispatch does not hear it, one disconnected during it is skipped. An exception
// thrown by a listener ends that dispatch and propagates to the dispatcher's caller.
//
//   struct MergeSignal : eng::Signal<MergeSignal, FieldCellView, FieldCellView> {};
//   MergeSignal::dispatch(from, to);
//   auto c = MergeSignal::connect([](const FieldCellView& a, const FieldCellView& b) { ... });

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

namespace detail {

/// A signal's listeners. Removal during a dispatch only marks the slot; compaction waits
/// until no dispatch of this list is in progress.
class SlotListBase {
public:
    virtual ~SlotListBase() = default;
    void disconnect(std::size_t id);
    std::size_t size() const;

protected:
    struct SlotBase {
        std::size_t id;
        bool alive = true;
        virtual ~SlotBase() = default;
    };
    std::vector<std::unique_ptr<SlotBase>> slots_;
    std::size_t nextId_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
    void compact();
};

template <class... Args>
class SlotList final : public SlotListBase {
public:
    using Fn = std::function<void(const Args&...)>;

    std::size_t add(Fn fn) {
        auto s = std::make_unique<Slot>();
        s->id = nextId_++;
        s->fn = std::move(fn);
        slots_.push_back(std::move(s));
        return slots_.back()->id;
    }

    void dispatch(const Args&... args) {
        const std::size_t count = slots_.size();  // later additions do not hear this dispatch
        ++depth_;
        struct Exit {
            SlotList* list;
            ~Exit() {
                if (--list->depth_ == 0 && list->dirty_) list->compact();
            }
        } exit{this};
        for (std::size_t i = 0; i < count; ++i) {
            auto* slot = static_cast<Slot*>(slots_[i].get());
            if (slot->alive) slot->fn(args...);
        }
    }

private:
    struct Slot final : SlotBase {
        Fn fn;
    };
};

/// Every signal type gets a small dense index, so a hub can keep its lists in a vector.
std::size_t nextSignalIndex();
template <class S>
std::size_t signalIndex() {
    static const std::size_t index = nextSignalIndex();
    return index;
}

}  // namespace detail

/// A live subscription; disconnects when destroyed or reset. Safe to outlive the hub.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SlotListBase> list, std::size_t id) : list_(std::move(list)), id_(id) {}
    Connection(Connection&& o) noexcept : list_(std::move(o.list_)), id_(o.id_) { o.id_ = 0; }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            reset();
            list_ = std::move(o.list_);
            id_ = o.id_;
            o.id_ = 0;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { reset(); }

    void reset();
    bool connected() const { return id_ != 0 && !list_.expired(); }

private:
    std::weak_ptr<detail::SlotListBase> list_;
    std::size_t id_ = 0;
};

/// Holds the listener lists of every signal type. One per engine context.
class SignalHub {
public:
    template <class S, class F>
    Connection connect(F&& fn) {
        auto list = listFor<S>();
        auto id = list->add(typename S::Slots::Fn(std::forward<F>(fn)));
        return Connection(list, id);
    }

    template <class S, class... A>
    void dispatch(A&&... args) {
        // The shared_ptr keeps the list alive if a listener tears down the hub's entry.
        auto list = listFor<S>();
        list->dispatch(std::forward<A>(args)...);
    }

    template <class S>
    std::size_t listenerCount() {
        return listFor<S>()->size();
    }

private:
    template <class S>
    std::shared_ptr<typename S::Slots> listFor() {
        const auto index = detail::signalIndex<S>();
        if (index >= lists_.size()) lists_.resize(index + 1);
        auto& entry = lists_[index];
        if (!entry) entry = std::make_shared<typename S::Slots>();
        return std::static_pointer_cast<typename S::Slots>(entry);
    }

    // Each entry holds the SlotList of the signal whose index it is.
    std::vector<std::shared_ptr<detail::SlotListBase>> lists_;
};

SignalHub& signals();  // the current context's hub

/// Base of every signal class. `Self` is the deriving class; `Args` its parameters.
template <class Self, class... Args>
struct Signal {
    static_assert(sizeof...(Args) <= 3, "a signal carries at most three parameters");
    using Slots = detail::SlotList<Args...>;
    using Handler = typename Slots::Fn;

    template <class... A>
    static void dispatch(A&&... args) {
        signals().dispatch<Self>(std::forward<A>(args)...);
    }
    template <class F>
    [[nodiscard]] static Connection connect(F&& fn) {
        return signals().connect<Self>(std::forward<F>(fn));
    }
};

}  // namespace eng
