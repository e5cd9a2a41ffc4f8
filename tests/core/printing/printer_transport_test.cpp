/*
 * Tests the transports below the service: which one createTransport picks, how the network
 * transport delivers, refuses and times out, and what the local and Bluetooth ones report on
 * failure. The network tests join a TCP connection to a LoopbackPrinter with a FakeClock, so bytes
 * travel for real while timeouts expire only when the test moves the clock. Failures are expected
 * as PrinterTransportException, kept by follow() until expectError looks at them.
 */
#include <gtest/gtest.h>

#include "core/printing/transport/bluetooth_printer_transport.h"
#include "core/printing/transport/desktop_local_transport.h"
#include "core/printing/transport/network_printer_transport.h"
#include "core/printing/transport/printer_transport_factory.h"
#include "loopback_printer.h"
#include "platform/time/fake_clock.h"
#include "support/async_test.h"
#include "task_outcome.h"
#include "utf8_text.h"

namespace tavik {
namespace {

using printing_test::utf8Text;

using namespace std::chrono_literals;
using printing_test::expectError;
using printing_test::follow;
using printing_test::LoopbackPrinter;
using printing_test::settle;

TEST(PrinterTransports, ChoiceOfTransport) {
    FakeClock clock;
    using M = PrinterConnectionMode;
    // Takes address and name together, so that the tests can fill in both and show that the mode
    // alone decides.
    const auto make = [&](M mode, std::optional<QString> ip, std::optional<QString> name, int port = 9100) {
        PrinterTarget t;
        t.mode = mode;
        t.ip = ip;
        t.printerName = name;
        t.port = port;
        return createTransport(t, clock);
    };
    auto network = make(M::network, utf8Text("192.168.1.50"), utf8Text("EPSON"));
    // Must hold before the static_cast below, which does not check the type itself.
    ASSERT_TRUE(dynamic_cast<NetworkPrinterTransport*>(network.get()));
    EXPECT_EQ(static_cast<NetworkPrinterTransport*>(network.get())->port(), 9100);
    // The key starts with the kind of transport, so a network printer and a local one, whose key
    // starts with "os:", cannot share a key.
    EXPECT_EQ(network->printerKey(), utf8Text("tcp:192.168.1.50:9100"));
    // Without an address, network mode does not fall back to the named local printer. An empty
    // text counts as no address.
    EXPECT_FALSE(make(M::network, std::nullopt, utf8Text("EPSON")));
    EXPECT_FALSE(make(M::network, utf8Text(""), std::nullopt));
    auto local = make(M::local, utf8Text("10.0.0.1"), utf8Text("EPSON_TM"));
    ASSERT_TRUE(dynamic_cast<DesktopLocalTransport*>(local.get()));
    EXPECT_EQ(static_cast<DesktopLocalTransport*>(local.get())->printerName(), utf8Text("EPSON_TM"));
    EXPECT_FALSE(make(M::local, utf8Text("10.0.0.1"), std::nullopt));
    EXPECT_FALSE(make(M::local, std::nullopt, utf8Text("")));
}

TEST(NetworkPrinterTransport, DeliversEveryByteThenCloses) {
    FakeClock clock;
    LoopbackPrinter printer;
    QByteArray job;
    // The pattern repeats after 251 bytes, a prime number that does not divide the usual buffer
    // sizes, so a block lost, doubled or out of place changes the result.
    for (int i = 0; i < 300'000; ++i) {
        job.append(static_cast<char>(i % 251));
    }
    NetworkPrinterTransport transport(utf8Text("127.0.0.1"), printer.port(), clock);
    test::runTask(transport.send(job));
    // The end of send() does not mean that the printer has read everything, so the test waits for
    // its side to close too.
    ASSERT_TRUE(test::waitUntil([&] { return printer.connectionCount() == 1 && printer.allClosed(); }));
    EXPECT_EQ(printer.connection(0).bytes, job);
}

TEST(NetworkPrinterTransport, RefusesPortsOutsideTheTcpRange) {
    FakeClock clock;
    LoopbackPrinter printer;
    // 65536 more than a listening port must not wrap round to it.
    for (int port : {0, -1, 65536, printer.port() + 65536}) {
        NetworkPrinterTransport transport(utf8Text("127.0.0.1"), port, clock);
        auto sent = follow(transport.send("x"));
        ASSERT_TRUE(settle(sent));
        expectError<PrinterTransportException>(sent, [&](const PrinterTransportException& e) {
            EXPECT_TRUE(e.message().startsWith(utf8Text("Port d'imprimante invalide")))
                << e.message().toStdString();
            // toString() is the type name followed by the same message.
            EXPECT_EQ(e.toString(), utf8Text("PrinterTransportException: ") + e.message());
        });
    }
    test::runEventsFor(50ms);
    EXPECT_EQ(printer.connectionCount(), 0);
}

TEST(NetworkPrinterTransport, RefusedConnectionFails) {
    FakeClock clock;
    int port = 0;
    {
        // Only lends its port: once it is destroyed, nothing listens there and the connection is
        // refused.
        LoopbackPrinter closed;
        port = closed.port();
    }
    NetworkPrinterTransport transport(utf8Text("127.0.0.1"), port, clock);
    auto sent = follow(transport.send("x"));
    ASSERT_TRUE(settle(sent));
    expectError<PrinterTransportException>(
        sent, [](const PrinterTransportException& e) { EXPECT_FALSE(e.message().isEmpty()); });
    // A failed connection must also drop its timeout, or the timer would stay behind on the clock.
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST(NetworkPrinterTransport, PrinterThatStopsTakingBytesTimesOut) {
    FakeClock clock;
    LoopbackPrinter printer;
    printer.server().pauseAccepting();  // the system completes the connection; nobody reads
    NetworkPrinterTransport transport(utf8Text("127.0.0.1"), printer.port(), clock);
    // 64 MiB is meant to be far more than the socket buffers take, so the write cannot finish
    // while nobody reads. The wait below looks for a timeout of 10 s, which tells the write timer
    // from the 6 s connection timer.
    auto sent = follow(transport.send(QByteArray(64 * 1024 * 1024, 'x')));
    // Let the connection open and the socket buffers fill up.
    ASSERT_TRUE(test::waitUntil([&] { return clock.activeTimerCount() == 1 && clock.nextTimeout() == 10s; }));
    // Real time passes here but the fake clock stands still, so the job must still be pending.
    test::runEventsFor(100ms);
    EXPECT_FALSE(sent->done);
    clock.advance(NetworkPrinterTransport::kWriteTimeout);
    ASSERT_TRUE(settle(sent));
    expectError<PrinterTransportException>(sent, [](const PrinterTransportException& e) {
        EXPECT_TRUE(e.message().startsWith(utf8Text("Délai d'écriture dépassé (10 s)")))
            << e.message().toStdString();
    });
}

TEST(NetworkPrinterTransport, ConnectionThatDoesNotOpenTimesOutAfterSixSeconds) {
    FakeClock clock;
    LoopbackPrinter printer;
    NetworkPrinterTransport transport(utf8Text("127.0.0.1"), printer.port(), clock);
    auto sent = follow(transport.send("x"));
    // The connection is only seen as open once the event loop runs: moving the clock first
    // plays a printer that does not answer.
    if (sent->done || clock.nextTimeout() != NetworkPrinterTransport::kConnectTimeout) {
        GTEST_SKIP() << "the system opened the loopback connection at once";
    }
    // Stops 1 ms short of the 6 s limit, and the next step reaches it exactly. The event loop must
    // not run in between, or the connection would open.
    clock.advance(5'999ms);
    EXPECT_FALSE(sent->done);
    clock.advance(1ms);
    // No waiting is needed: the timeout takes effect within advance().
    ASSERT_TRUE(sent->done);
    expectError<PrinterTransportException>(sent, [](const PrinterTransportException& e) {
        EXPECT_TRUE(e.message().startsWith(utf8Text("Délai de connexion dépassé (6 s)")))
            << e.message().toStdString();
    });
}

TEST(DesktopLocalTransport, UnknownPrinterFailsWithTheLocalPrintingMessage) {
    DesktopLocalTransport transport(utf8Text("tavik-test-no-such-printer"));
    EXPECT_EQ(transport.printerKey(), utf8Text("os:tavik-test-no-such-printer"));
    auto sent = follow(transport.send("\x1B@"));
    // This transport takes no clock and depends on the system's printing, hence the long limit in
    // real time.
    ASSERT_TRUE(test::waitUntil([&] { return sent->done; }, 60s));
    expectError<PrinterTransportException>(sent, [](const PrinterTransportException& e) {
        EXPECT_EQ(e.message(),
                  utf8Text("Échec de l'impression locale (imprimante introuvable ou pilote non RAW)."));
    });
}

TEST(BluetoothPrinterTransport, PairedDevicesFromBluezObjects) {
    using Object = BluetoothPrinterTransport::BluezObject;
    // The name is a QVariant so that a device can be given without one. The alias is filled in for
    // all of them.
    const auto device = [](const char* address, QVariant name, bool paired) {
        return QVariantMap{{utf8Text("Address"), utf8Text(address)},
                           {utf8Text("Name"), name},
                           {utf8Text("Alias"), utf8Text("alias")},
                           {utf8Text("Paired"), paired}};
    };
    // Four objects, of which two remain: the adapter has no Device1 interface, the second device
    // is not paired, and the last one has no name and is listed under its alias.
    const QList<Object> objects = {
        {utf8Text("/org/bluez/hci0"),
         {{utf8Text("org.bluez.Adapter1"),
           QVariantMap{{utf8Text("Address"), utf8Text("00:00:00:00:00:01")}}}}},
        {utf8Text("/org/bluez/hci0/dev_AA"),
         {{utf8Text("org.bluez.Device1"), device("AA:BB:CC:DD:EE:01", utf8Text("TM-m30"), true)}}},
        {utf8Text("/org/bluez/hci0/dev_AB"),
         {{utf8Text("org.bluez.Device1"), device("AA:BB:CC:DD:EE:02", utf8Text("Casque"), false)}}},
        {utf8Text("/org/bluez/hci0/dev_AC"),
         {{utf8Text("org.bluez.Device1"), device("AA:BB:CC:DD:EE:03", QVariant(), true)}}},
    };
    // The address appears twice in each result, before and after the display name.
    EXPECT_EQ(BluetoothPrinterTransport::pairedDevices(objects),
              (QList<PrinterRef>{
                  {utf8Text("AA:BB:CC:DD:EE:01"), utf8Text("TM-m30"), utf8Text("AA:BB:CC:DD:EE:01")},
                  {utf8Text("AA:BB:CC:DD:EE:03"), utf8Text("alias"), utf8Text("AA:BB:CC:DD:EE:03")}}));
}

TEST(BluetoothPrinterTransport, UnreachableBusIsAFailure) {
    // No bus listens at this path, so the result does not depend on whether the machine has
    // Bluetooth.
    const QDBusConnection nowhere = QDBusConnection::connectToBus(
        utf8Text("unix:path=/nonexistent/tavik-test-bus"), utf8Text("tavik-test-nowhere"));
    auto found = follow(BluetoothPrinterTransport::discover(nowhere));
    ASSERT_TRUE(settle(found));
    expectError<PrinterTransportException>(found, [](const PrinterTransportException& e) {
        EXPECT_TRUE(e.message().startsWith(utf8Text("Bluetooth indisponible"))) << e.message().toStdString();
    });
    // Qt keeps the connection under its name until it is removed, even when it never opened.
    QDBusConnection::disconnectFromBus(utf8Text("tavik-test-nowhere"));
}

}  // namespace
}  // namespace tavik
