#pragma once
// A toolkit-free publisher of change notices, for the models. Subscribing gives a Subscription
// whose end unsubscribes, so a view that goes away stops hearing without a call of its own.
// A notice goes to the subscribers in the order they subscribed. A subscriber may unsubscribe
// itself or another, or subscribe a new one, while a notice is being given: one that leaves is
// not called again, one that joins hears from the next notice on. The publisher may end before
// its subscriptions. Not thread-safe: models live on one thread.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tarvik {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    // Stops the notices now; later calls and the destructor do nothing more.
    void Cancel();
    bool Active() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

template <class Notice> class Publisher {
public:
    using Handler = std::function<void(const Notice&)>;

    Publisher() = default;
    Publisher(const Publisher&) = delete;
    Publisher& operator=(const Publisher&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
        slots_->push_back(slot);
        // Not named after Qt's "slots", which is a macro wherever Qt is included.
        std::weak_ptr<Slots> all = slots_;
        std::weak_ptr<Slot> weak = slot;
        return Subscription([all, weak] {
            const std::shared_ptr<Slot> s = weak.lock();
            if (!s)
                return;
            s->active = false;
            if (const std::shared_ptr<Slots> list = all.lock())
                list->erase(std::remove(list->begin(), list->end(), s), list->end());
        });
    }

    // Tells every subscriber; the list is taken first, so that changes to it during the notice
    // do not disturb the walk, and a handler that ends its own subscription stays alive until
    // it returns.
    void Publish(const Notice& notice) const {
        const Slots snapshot = *slots_;
        for (const std::shared_ptr<Slot>& slot : snapshot)
            if (slot->active)
                slot->handler(notice);
    }

    std::size_t SubscriberCount() const { return slots_->size(); }

private:
    struct Slot {
        Handler handler;
        bool active;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;
    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

} // namespace tarvik
