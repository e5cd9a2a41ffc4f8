/*
 * Runs the Bluetooth printer discovery against a real but private D-Bus daemon, on which a fake
 * object plays the part of BlueZ. One connection owns the service name and serves the object tree,
 * and a second one makes the call, so the reply really crosses the bus. The map types must be
 * registered with Qt D-Bus before that, and the bus has to outlive the exchange. Without a daemon
 * the test is skipped.
 */
#include <gtest/gtest.h>

#include "core/printing/transport/bluetooth_printer_transport.h"
#include "support/async_test.h"
#include "support/qt_printers.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include "utf8_text.h"

namespace tavik {
namespace {

using printing_test::utf8Text;

using Interfaces = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, Interfaces>;

// Answers ObjectManager.GetManagedObjects the way BlueZ does, with a fixed object tree.
class FakeBluez final : public QDBusVirtualObject {
  public:
    QString introspect(const QString&) const override { return {}; }
    // Returning false leaves other methods to Qt D-Bus to answer; true means that the reply has
    // been sent here.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != u"GetManagedObjects") {
            return false;
        }
        // RSSI is forced to qint16 because a plain int would travel as a 32-bit D-Bus integer.
        const auto device = [](const char* address, const char* name, bool paired) {
            return Interfaces{{utf8Text("org.bluez.Device1"),
                               QVariantMap{{utf8Text("Address"), utf8Text(address)},
                                           {utf8Text("Name"), utf8Text(name)},
                                           {utf8Text("Paired"), paired},
                                           {utf8Text("RSSI"), QVariant::fromValue<qint16>(-60)}}},
                              {utf8Text("org.freedesktop.DBus.Properties"), QVariantMap{}}};
        };
        // Of the four objects, the adapter has no Device1 interface and Phone is not paired, which
        // leaves TM-P20 and Enceinte for the result.
        ManagedObjects objects;
        objects.insert(
            QDBusObjectPath(utf8Text("/org/bluez/hci0")),
            Interfaces{{utf8Text("org.bluez.Adapter1"), QVariantMap{{utf8Text("Powered"), true}}}});
        objects.insert(QDBusObjectPath(utf8Text("/org/bluez/hci0/dev_00_11")),
                       device("00:11:22:33:44:55", "TM-P20", true));
        objects.insert(QDBusObjectPath(utf8Text("/org/bluez/hci0/dev_66_77")),
                       device("66:77:88:99:AA:BB", "Phone", false));
        objects.insert(QDBusObjectPath(utf8Text("/org/bluez/hci0/dev_CC_DD")),
                       device("CC:DD:EE:FF:00:11", "Enceinte", true));
        connection.send(message.createReply(QVariant::fromValue(objects)));
        return true;
    }
};

// A private message bus of our own for the test, stopped at the end.
class PrivateBus {
  public:
    // Leaves the address empty when the daemon is not found or prints no line within 10 seconds,
    // which the test takes as its reason to skip.
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable(utf8Text("dbus-daemon"));
        if (daemon.isEmpty()) {
            return;
        }
        // With --nofork the daemon stays the child that process_ can kill, and --print-address
        // makes it write the line read below.
        process_.start(daemon, {utf8Text("--session"), utf8Text("--nofork"), utf8Text("--print-address")});
        if (!test::waitUntil([&] { return process_.canReadLine(); }, std::chrono::seconds(10))) {
            return;
        }
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    // The names must match those given to connectToBus. Both connections are closed before the
    // daemon is killed.
    ~PrivateBus() {
        QDBusConnection::disconnectFromBus(utf8Text("tavik-test-bluez"));
        QDBusConnection::disconnectFromBus(utf8Text("tavik-test-client"));
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    const QString& address() const { return address_; }

  private:
    QProcess process_;
    QString address_;
};

TEST(BluezOverDBus, ListsThePairedDevicesOfTheObjectTree) {
    // Both types are needed, since the object tree holds Interfaces as its values.
    qDBusRegisterMetaType<Interfaces>();
    qDBusRegisterMetaType<ManagedObjects>();
    PrivateBus bus;
    if (bus.address().isEmpty()) {
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    }
    QDBusConnection service = QDBusConnection::connectToBus(bus.address(), utf8Text("tavik-test-bluez"));
    ASSERT_TRUE(service.isConnected());
    ASSERT_TRUE(service.registerService(utf8Text("org.bluez.tavik.test")));
    FakeBluez bluez;
    // SubPath makes the object answer for the paths below the root as well.
    ASSERT_TRUE(service.registerVirtualObject(utf8Text("/"), &bluez, QDBusConnection::SubPath));

    const QDBusConnection client =
        QDBusConnection::connectToBus(bus.address(), utf8Text("tavik-test-client"));
    const QList<PrinterRef> found =
        test::runTask(BluetoothPrinterTransport::discover(client, utf8Text("org.bluez.tavik.test")));
    // The address stands in the first and third field, with the name between. The order follows
    // the sorted object paths, dev_00_11 before dev_CC_DD.
    EXPECT_EQ(found,
              (QList<PrinterRef>{
                  {utf8Text("00:11:22:33:44:55"), utf8Text("TM-P20"), utf8Text("00:11:22:33:44:55")},
                  {utf8Text("CC:DD:EE:FF:00:11"), utf8Text("Enceinte"), utf8Text("CC:DD:EE:FF:00:11")}}));

    // A bus without BlueZ: a failure, not an empty list.
    auto missing = BluetoothPrinterTransport::discover(client, utf8Text("org.bluez.absent"));
    EXPECT_THROW(test::runTask(std::move(missing)), PrinterTransportException);
    // Withdrawn while bluez still exists, since the connection holds only a pointer to it.
    service.unregisterObject(utf8Text("/"));
}

}  // namespace
}  // namespace tavik
