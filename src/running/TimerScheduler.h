// The animated loop's pacing on Qt: a monotonic clock and a one-shot precise timer.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

#include "running/RunController.h"

namespace orrinvale {

class TimerScheduler final : public QObject, public RunScheduler {
    Q_OBJECT

public:
    // onTimer runs when a scheduled wait has passed.
    explicit TimerScheduler(std::function<void()> onTimer, QObject* parent = nullptr);

    std::uint64_t NowMs() const override { return static_cast<std::uint64_t>(clock_.elapsed()); }
    void Schedule(int ms) override { timer_.start(ms); }
    void Cancel() override { timer_.stop(); }

private:
    QElapsedTimer clock_;
    QTimer timer_;
};

}  // namespace orrinvale
