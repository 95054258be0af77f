#pragma once
// The message pump a long handler is given in tests: it never waits, counts
// what it was asked to do, and can play what a user does between two steps.
#include "platform/message_pump.h"

#include <QCoreApplication>

#include <functional>

namespace lunaqir::test {

struct Pump : MessagePump {
    enum class Events { Pending, Handled };
    // Handled: the window's own events run at every pump, as the real one
    // runs them, so clicks made in `onPump` reach their widgets.
    explicit Pump(Events events = Events::Pending) : events_(events) {}

    int pumps = 0;
    int sleptMs = 0;
    // Called with the number of pumps before this one: 0 at the first step.
    std::function<void(int step)> onPump;

    void ProcessMessages() override
    {
        if (onPump)
            onPump(pumps);
        ++pumps;
        if (events_ == Events::Handled)
            QCoreApplication::processEvents();
    }
    void Sleep(int milliseconds) override { sleptMs += milliseconds; }

private:
    Events events_;
};

} // namespace lunaqir::test
