#include "pacer.h"

#include <utility>

TimerPacer::TimerPacer()
{
    QObject::connect(&timer, &QTimer::timeout, [this] {
        if (ticked)
            ticked();
    });
}

void TimerPacer::Start(int milliseconds, std::function<void()> tick)
{
    ticked = std::move(tick);
    timer.start(milliseconds);
}

void TimerPacer::Stop()
{
    // the tick being called may be what stops it: it is kept until the next start
    timer.stop();
}
