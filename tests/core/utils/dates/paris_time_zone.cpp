#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Every test of this program runs on a device in France: the zone is set before main, hence
// before the first date is computed, so summer time changes happen on the real Paris days.
namespace {

const bool kParisTimeZone = [] {
    qputenv("TZ", QByteArray("Europe/Paris"));
    tzset();
    return true;
}();

}  // namespace
