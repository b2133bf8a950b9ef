#include "shell/LocaleClock.h"

#include <QDateTime>
#include <QLocale>

namespace orrinvale {

std::string LocaleClock::Now() const {
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    return (locale.toString(now.date(), QLocale::ShortFormat) + " " + locale.toString(now.time(), QLocale::LongFormat))
        .toStdString();
}

}  // namespace orrinvale
