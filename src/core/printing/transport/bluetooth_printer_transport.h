#pragma once

#include "core/printing/transport/printer_transport.h"

#include <QDBusConnection>
#include <QList>
#include <QMap>
#include <QVariantMap>

namespace tavik {

// A Bluetooth printer by its hardware address. Receipts are never sent over Bluetooth: this
// only lists the devices paired with the machine, for the printer settings page.
class BluetoothPrinterTransport {
  public:
    explicit BluetoothPrinterTransport(QString address) : address_(std::move(address)) {}
    const QString& address() const { return address_; }

    // The paired devices, printers or not, as BlueZ lists them on the system bus. Fails when
    // the bus or BlueZ cannot be reached.
    static QCoro::Task<QList<PrinterRef>> discover(QDBusConnection bus = QDBusConnection::systemBus(),
                                                   QString service = QStringLiteral("org.bluez"));

    // One object of BlueZ's object tree: its interfaces and their properties.
    struct BluezObject {
        QString path;
        QMap<QString, QVariantMap> interfaces;
    };
    // The paired devices among BlueZ's objects, in their order.
    static QList<PrinterRef> pairedDevices(const QList<BluezObject>& objects);

  private:
    QString address_;
};

}  // namespace tavik
