#pragma once
// The tests' clock: time moves only when a test moves it, or by the time the code under test sleeps.
#include <cstdint>

#include "platform/clock.h"

// A clock that moves only when told to; sleeping advances it by the time slept.
class FakeClock : public Clock {
  public:
    explicit FakeClock(std::int64_t startMs = 0) : now(startMs) {}
    std::int64_t nowMs() override {
        ++reads;
        return now;
    }
    void sleepMs(int ms) override {
        if (ms > 0) now += ms;
        ++sleeps;
        slept += ms > 0 ? ms : 0;
    }
    void advance(std::int64_t ms) { now += ms; }
    void set(std::int64_t ms) { now = ms; }

    std::int64_t now;
    std::int64_t slept = 0; // total of every sleep
    int sleeps = 0;         // number of sleepMs calls
    int reads = 0;          // number of nowMs calls
};
