/*
 * Tests the lifetime rules between an event and its connections. Subscribe returns a Connection
 * that owns the subscription, so destroying or disconnecting it removes the listener. The cases
 * change listeners while the event is being raised, and destroy the event before its connection.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Pellix::Engine::Connection;
using Pellix::Engine::Event;

TEST(EventTest, ConnectionOwnsTheSubscription) {
    Event<int> e;
    int sum = 0;
    {
        Connection c = e.Subscribe([&](int v) { sum += v; });
        e.Invoke(2);
    }
    e.Invoke(5);
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(EventTest, DisconnectingOrSubscribingDuringARaiseIsSafe) {
    Event<> e;
    std::vector<int> calls;
    Connection second;
    Connection late;
    Connection first = e.Subscribe([&] {
        calls.push_back(1);
        second.Disconnect(); // a later listener removed mid-raise is not called
        // A listener added mid-raise must wait for a later one, so 3 is missing from the calls.
        late = e.Subscribe([&] { calls.push_back(3); });
    });
    second = e.Subscribe([&] { calls.push_back(2); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    late.Disconnect();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(EventTest, ListenerDestroyedByTheRaiseIsNotCalledAndNothingDangles) {
    struct Listener {
        Connection c;
        int* hits;
    };
    Event<> e;
    int hits = 0;
    auto victim = std::make_unique<Listener>();
    victim->hits = &hits;
    // Subscribed first, so it runs first and destroys the victim, whose Connection member then
    // unsubscribes before its turn comes.
    Connection killer = e.Subscribe([&] { victim.reset(); });
    victim->c = e.Subscribe([h = &hits] { ++*h; });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(hits, 0);
}

TEST(EventTest, EventDestroyedBeforeItsConnections) {
    Connection c;
    {
        Event<> e;
        c = e.Subscribe([] {});
        EXPECT_TRUE(c.Connected());
    }
    EXPECT_FALSE(c.Connected());
    c.Disconnect(); // harmless
}
