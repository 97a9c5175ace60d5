/*
 * Exercises a publisher that calls each handler for as long as the Subscription returned for it is
 * active. The tests end subscriptions by scope, by Cancel, by overwriting and by destroying the
 * publisher, and change the set of subscribers while a notice is being delivered. Handlers record
 * what they hear in local variables, which are compared afterwards.
 */
#include "models/Publisher.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {
namespace {

TEST(Publisher, TellsSubscribersInOrderUntilTheirSubscriptionEnds) {
    Publisher<int> publisher;
    std::vector<std::string> heard;
    Subscription a = publisher.Subscribe([&](int n) { heard.push_back("a" + std::to_string(n)); });
    {
        // Ends with the inner scope, so this handler hears 1 but not 2.
        Subscription b =
            publisher.Subscribe([&](int n) { heard.push_back("b" + std::to_string(n)); });
        publisher.Publish(1);
    }
    publisher.Publish(2);
    a.Cancel();
    publisher.Publish(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_EQ(publisher.SubscriberCount(), 0u);
}

TEST(Publisher, AMovedSubscriptionKeepsHearingAndAnOverwrittenOneStops) {
    Publisher<int> publisher;
    int first = 0, second = 0;
    Subscription kept = publisher.Subscribe([&](int) { ++first; });
    Subscription moved = std::move(kept);
    EXPECT_FALSE(kept.Active());
    publisher.Publish(0);
    // Assigning over an active subscription ends the old one first heard through `kept`, so
    // `first` stays at 1 and one subscriber remains.
    moved = publisher.Subscribe([&](int) { ++second; });
    publisher.Publish(0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(publisher.SubscriberCount(), 1u);
}

// Views come and go inside notices: a list that closes a window, a window that opens another.
TEST(Publisher, SubscribersMayLeaveAndJoinDuringANotice) {
    Publisher<int> publisher;
    std::vector<std::string> heard;
    // Optionals, so that a handler can end a subscription with reset() and fill in another that
    // did not exist when it was made.
    std::optional<Subscription> self, later, joined;
    self = publisher.Subscribe([&](int n) {
        heard.push_back("self" + std::to_string(n));
        self.reset(); // its own handler ends while it runs
        later.reset();
        joined = publisher.Subscribe([&](int m) { heard.push_back("new" + std::to_string(m)); });
    });
    later = publisher.Subscribe([&](int n) { heard.push_back("later" + std::to_string(n)); });
    // "self" subscribed first and so runs first: it drops "later" before its turn, which then must
    // not hear 1. The handler that joins during this notice hears nothing until 2.
    publisher.Publish(1);
    publisher.Publish(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"self1", "new2"}));
}

TEST(Publisher, ASubscriptionMayOutliveItsPublisher) {
    auto publisher = std::make_unique<Publisher<int>>();
    int heard = 0;
    Subscription subscription = publisher->Subscribe([&](int) { ++heard; });
    publisher->Publish(0);
    publisher.reset();
    subscription.Cancel(); // finds nothing to leave, and does not touch the publisher
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(subscription.Active());
}

} // namespace
} // namespace tarvik
