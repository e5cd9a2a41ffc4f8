#pragma once

// The two small dialogs of the terminal page: the new shared password (checked as at creation,
// masked while typed with an eye to show it) and the choice among the installed printers.

#include "core/printing/transport/printer_transport.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

#include <optional>

class QLineEdit;

namespace tavik {
class KitTextField;
}

namespace tavik::etablissement {

class ResetDevicePasswordSheet : public KitCard {
    Q_OBJECT
  public:
    ResetDevicePasswordSheet(const QString& deviceName, const QString& deviceCode, QWidget* parent = nullptr);
    QLineEdit* field() const;

  private:
    void confirm();
    KitTextField* field_;
};

class PrinterPickerSheet : public KitCard {
    Q_OBJECT
  public:
    explicit PrinterPickerSheet(const QList<PrinterRef>& printers, QWidget* parent = nullptr);
};

// The new secret as typed, or nothing when cancelled.
QCoro::Task<std::optional<QString>> showResetDevicePasswordSheet(QWidget* context, QString deviceCode,
                                                                 QString deviceName);
QCoro::Task<std::optional<PrinterRef>> showPrinterPickerSheet(QWidget* context, QList<PrinterRef> printers);

}  // namespace tavik::etablissement
