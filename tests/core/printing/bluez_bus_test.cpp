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

namespace tavik {
namespace {

using Interfaces = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, Interfaces>;

QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Answers ObjectManager.GetManagedObjects the way BlueZ does, with a fixed object tree.
class FakeBluez final : public QDBusVirtualObject {
  public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != u"GetManagedObjects") {
            return false;
        }
        const auto device = [](const char* address, const char* name, bool paired) {
            return Interfaces{
                {s("org.bluez.Device1"), QVariantMap{{s("Address"), s(address)},
                                                     {s("Name"), s(name)},
                                                     {s("Paired"), paired},
                                                     {s("RSSI"), QVariant::fromValue<qint16>(-60)}}},
                {s("org.freedesktop.DBus.Properties"), QVariantMap{}}};
        };
        ManagedObjects objects;
        objects.insert(QDBusObjectPath(s("/org/bluez/hci0")),
                       Interfaces{{s("org.bluez.Adapter1"), QVariantMap{{s("Powered"), true}}}});
        objects.insert(QDBusObjectPath(s("/org/bluez/hci0/dev_00_11")),
                       device("00:11:22:33:44:55", "TM-P20", true));
        objects.insert(QDBusObjectPath(s("/org/bluez/hci0/dev_66_77")),
                       device("66:77:88:99:AA:BB", "Phone", false));
        objects.insert(QDBusObjectPath(s("/org/bluez/hci0/dev_CC_DD")),
                       device("CC:DD:EE:FF:00:11", "Enceinte", true));
        connection.send(message.createReply(QVariant::fromValue(objects)));
        return true;
    }
};

// A private message bus of our own for the test, stopped at the end.
class PrivateBus {
  public:
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable(s("dbus-daemon"));
        if (daemon.isEmpty()) {
            return;
        }
        process_.start(daemon, {s("--session"), s("--nofork"), s("--print-address")});
        if (!test::waitUntil([&] { return process_.canReadLine(); }, std::chrono::seconds(10))) {
            return;
        }
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    ~PrivateBus() {
        QDBusConnection::disconnectFromBus(s("tavik-test-bluez"));
        QDBusConnection::disconnectFromBus(s("tavik-test-client"));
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
    qDBusRegisterMetaType<Interfaces>();
    qDBusRegisterMetaType<ManagedObjects>();
    PrivateBus bus;
    if (bus.address().isEmpty()) {
        GTEST_SKIP() << "no dbus-daemon to run a private bus";
    }
    QDBusConnection service = QDBusConnection::connectToBus(bus.address(), s("tavik-test-bluez"));
    ASSERT_TRUE(service.isConnected());
    ASSERT_TRUE(service.registerService(s("org.bluez.tavik.test")));
    FakeBluez bluez;
    ASSERT_TRUE(service.registerVirtualObject(s("/"), &bluez, QDBusConnection::SubPath));

    const QDBusConnection client = QDBusConnection::connectToBus(bus.address(), s("tavik-test-client"));
    const QList<PrinterRef> found =
        test::runTask(BluetoothPrinterTransport::discover(client, s("org.bluez.tavik.test")));
    EXPECT_EQ(found, (QList<PrinterRef>{{s("00:11:22:33:44:55"), s("TM-P20"), s("00:11:22:33:44:55")},
                                        {s("CC:DD:EE:FF:00:11"), s("Enceinte"), s("CC:DD:EE:FF:00:11")}}));

    // A bus without BlueZ: a failure, not an empty list.
    auto missing = BluetoothPrinterTransport::discover(client, s("org.bluez.absent"));
    EXPECT_THROW(test::runTask(std::move(missing)), PrinterTransportException);
    service.unregisterObject(s("/"));
}

}  // namespace
}  // namespace tavik
