#pragma once

#include <QTimer>
#include <functional>

// Calls back again and again at a pace, until stopped. The program's runs on
// a timer; a test gives the window one that it advances itself.
class Pacer {
public:
    virtual ~Pacer() = default;
    // calls tick every `milliseconds` from now on, in place of any earlier start
    virtual void Start(int milliseconds, std::function<void()> tick) = 0;
    virtual void Stop() = 0;
};

// A pacer on the event loop's timer.
class TimerPacer : public Pacer {
public:
    TimerPacer();
    void Start(int milliseconds, std::function<void()> tick) override;
    void Stop() override;

private:
    QTimer timer;
    std::function<void()> ticked;
};
