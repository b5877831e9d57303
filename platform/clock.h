#pragma once
// Time for the program: monotonic milliseconds and sleeping. Playback, waits and animations read the
// clock they were given, so tests drive time by hand with a clock of their own.
#include <cstdint>

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary fixed point; never goes backwards; 64 bits, so no wrap-around.
    virtual std::int64_t nowMs() = 0;
    // Blocks for ms milliseconds (nothing for ms <= 0).
    virtual void sleepMs(int ms) = 0;
    // The timer-resolution requests of the main loop; timers are already precise here, so they do nothing.
    void beginPeriod(int /*ms*/) {}
    void endPeriod(int /*ms*/) {}
};

// The real clock: std::chrono::steady_clock and a thread sleep.
class SteadyClock : public Clock {
  public:
    std::int64_t nowMs() override;
    void sleepMs(int ms) override;
};
