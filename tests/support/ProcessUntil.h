// Lets a GUI test's event loop run until a condition holds or a limit has passed.
#pragma once

#include <QApplication>
#include <QElapsedTimer>

namespace orrinvale::test {

// True once done() is; false when it still is not after limitMs.
template <class Done>
bool ProcessUntil(Done done, qint64 limitMs = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

}  // namespace orrinvale::test
