// Every test of this program runs with the restaurant's time zone (UTC+1 in winter, UTC+2 in
// summer), so that local times in texts and requests are known.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace {

class ParisTimeZoneEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        qputenv("TZ", QByteArray("Europe/Paris"));
        tzset();
    }
};

const auto* const kParisTimeZoneEnvironment =
    ::testing::AddGlobalTestEnvironment(new ParisTimeZoneEnvironment);

}  // namespace
