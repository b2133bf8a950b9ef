#include "running/TimerScheduler.h"

namespace orrinvale {

TimerScheduler::TimerScheduler(std::function<void()> onTimer, QObject* parent) : QObject(parent) {
    clock_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, std::move(onTimer));
}

}  // namespace orrinvale
