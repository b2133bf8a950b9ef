// Lets a GUI test's event loop run until a condition holds or a limit has passed.
#pragma once

#include <QApplication>
#include <QElapsedTimer>

namespace orrinvale::test {

// How long a test waits for a state it needs: far above the normal time, for a loaded machine.
inline constexpr int kLongWaitMs = 60000;

// True once done() is; false when it still is not after limitMs.
template <class Done>
bool ProcessUntil(Done done, qint64 limitMs = kLongWaitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

}  // namespace orrinvale::test
