#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Every test of this program runs on a device in France: the zone is set before main, hence
// before the first date is computed, so summer time changes happen on the real Paris days.
namespace {

const bool kParisTimeZone = [] {
    qputenv("TZ", QByteArray("Europe/Paris"));
    // The tests' main pins the suite's zone unless one is chosen this way.
    qputenv("TAVIK_TEST_TIME_ZONE", QByteArray("Europe/Paris"));
    tzset();
    return true;
}();

}  // namespace
