#include <gtest/gtest.h>
#include <QApplication>
#include <QStandardPaths>
#include <QThreadPool>

#include "platform/time/local_time_zone.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/plain_text_labels.h"

#include <cstdlib>

// Every test program runs inside one QApplication on the offscreen platform, so widgets,
// timers, sockets and coroutines behave as in the application. Qt's standard folders point to its
// test locations (~/.qttest), so a test that keeps the default stores never reads or writes the
// configuration, cache or data of the user running it. Labels show plain text unless marked rich,
// as in the program, and the accessibility bridge reads the kit's elements, as in the program. The
// C library reads the time zone once, as in the program: left to look at /etc/localtime on every
// local time, the demo's dating of its rows spent a sixteenth of the end-to-end tests' time in the
// file system. Qt's painting splits a large fill or image conversion over the global thread pool
// and waits for it: ctest runs three test programs per core, which keep the cores busy already, so
// the pool gets one thread, and the split still runs on it. Each thread more only added hand-offs
// (2 to 6 % of a screen test's CPU time on two cores).
//
// The tests' expectations are written for one time zone and one locale, the suite's own, whatever
// the machine's: a machine in Tokyo or New York, or with a German locale, runs them as one in UTC
// with the C locale does. TAVIK_TEST_TIME_ZONE runs them in another zone, to look for what a zone
// changes. The processes the tests start (the demo back-end, a browser) inherit both.
int main(int argc, char** argv) {
    qputenv("TZ", qEnvironmentVariableIsSet("TAVIK_TEST_TIME_ZONE") ? qgetenv("TAVIK_TEST_TIME_ZONE")
                                                                    : QByteArray("UTC"));
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    tavik::readLocalTimeZoneOnce();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QStandardPaths::setTestModeEnabled(true);
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QApplication app(argc, argv);
    // The labels' default of the program's application object (tavik::TavikApplication).
    tavik::installPlainTextLabels(&app);
    tavik::installKitAccessibility();
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // What the last test left to the event loop runs before the end, as it would in the next
    // test: a modal that went with its window answers its opener through the loop.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
