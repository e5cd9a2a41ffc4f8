/*
 * Lists paired Bluetooth devices by asking BlueZ for its whole object tree over D-Bus. discover
 * sends the call, suspends until the answer arrives, checks its shape, then has readManagedObjects
 * unpack it into plain structs. pairedDevices filters those structs without touching the bus, so
 * it can be run on hand-built objects.
 */
#include "core/printing/transport/bluetooth_printer_transport.h"

#include "platform/async/one_shot.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace tavik {

namespace {

// Reads the a{oa{sa{sv}}} answer of ObjectManager.GetManagedObjects.
QList<BluetoothPrinterTransport::BluezObject> readManagedObjects(const QDBusArgument& arg) {
    // Demarshalling is sequential: every begin needs its matching end, in the order of the
    // signature, and atEnd refers to the innermost open container. The outer map goes from object
    // path to interfaces, the inner one from interface name to properties.
    QList<BluetoothPrinterTransport::BluezObject> objects;
    arg.beginMap();
    while (!arg.atEnd()) {
        BluetoothPrinterTransport::BluezObject object;
        QDBusObjectPath path;
        arg.beginMapEntry();
        arg >> path;
        object.path = path.path();
        arg.beginMap();
        while (!arg.atEnd()) {
            QString interface;
            QVariantMap properties;
            arg.beginMapEntry();
            arg >> interface >> properties;
            arg.endMapEntry();
            object.interfaces.insert(interface, properties);
        }
        arg.endMap();
        arg.endMapEntry();
        objects.append(object);
    }
    arg.endMap();
    return objects;
}

}  // namespace

QList<PrinterRef> BluetoothPrinterTransport::pairedDevices(const QList<BluezObject>& objects) {
    QList<PrinterRef> devices;
    for (const BluezObject& object : objects) {
        const auto device = object.interfaces.constFind(QStringLiteral("org.bluez.Device1"));
        // Adapters and other objects without the device interface are skipped; a missing Paired
        // property reads as false.
        if (device == object.interfaces.cend() || !device->value(QStringLiteral("Paired")).toBool()) {
            continue;
        }
        const QString address = device->value(QStringLiteral("Address")).toString();
        if (address.isEmpty()) {
            continue;
        }
        QString name = device->value(QStringLiteral("Name")).toString();
        if (name.isEmpty()) {
            name = device->value(QStringLiteral("Alias")).toString();
        }
        // The address serves as the identifier, and also as the label when both Name and Alias are
        // empty.
        devices.append(PrinterRef{address, name.isEmpty() ? address : name, address});
    }
    return devices;
}

// Both parameters are taken by value so that they live in the coroutine frame across the
// suspension.
QCoro::Task<QList<PrinterRef>> BluetoothPrinterTransport::discover(QDBusConnection bus, QString service) {
    if (!bus.isConnected()) {
        throw PrinterTransportException(QStringLiteral("Bluetooth indisponible : bus système inaccessible."));
    }
    const QDBusMessage call = QDBusMessage::createMethodCall(
        service, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.ObjectManager"),
        QStringLiteral("GetManagedObjects"));
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    const OneShot<bool> finished;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [finished] { finished.resolve(true); });
    // A call that had already finished before the connection was made may not emit the signal
    // again, which would leave the coroutine waiting.
    if (watcher->isFinished()) {
        finished.resolve(true);
    }
    co_await finished;
    // Deletion waits for the event loop, so the watcher can still be read below as long as no
    // suspension comes in between.
    watcher->deleteLater();

    const QDBusMessage reply = watcher->reply();
    if (reply.type() == QDBusMessage::ErrorMessage) {
        throw PrinterTransportException(QStringLiteral("Bluetooth indisponible : ") + reply.errorMessage());
    }
    // The signature is checked before unpacking because readManagedObjects assumes this exact
    // nesting and reports no mismatch itself.
    if (reply.signature() != QLatin1StringView("a{oa{sa{sv}}}") || reply.arguments().isEmpty() ||
        !reply.arguments().front().canConvert<QDBusArgument>()) {
        throw PrinterTransportException(
            QStringLiteral("Bluetooth indisponible : réponse de BlueZ illisible."));
    }
    co_return pairedDevices(readManagedObjects(reply.arguments().front().value<QDBusArgument>()));
}

}  // namespace tavik
