#pragma once

// Links one label to one table or counter: pick a blank code from the list, or scan the printed
// label (a label already on another table moves after a confirmation). Refusals show as a banner
// in the sheet and as a toast, in the same words; the sheet closes itself on success.

#include "features/staff/qr_codes/models/qr_code.h"
#include "platform/state/async_value.h"
#include "platform/state/provider.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavik {
class AppException;
}

namespace tavik::qr_codes {

class ScanAssignSheet : public KitCard {
    Q_OBJECT
  public:
    ScanAssignSheet(Scope scope, QString tableId, QWidget* parent = nullptr);
    bool isBusy() const { return busy_; }

  private:
    void onPickQr(const QrCode& code);
    void onScan();
    QCoro::Task<> assignScannedToken(QString token, bool allowReassign);
    QCoro::Task<> handleScanRefusal(std::unique_ptr<AppException> failure, QString token);
    void showError(const AppException& failure);
    void clearError();
    void renderBanner();

    Scope scope_;
    QString tableId_;
    bool busy_ = false;
    std::optional<QString> errorTitle_;
    std::optional<QString> errorDetail_;
    QWidget* banner_ = nullptr;
    QLabel* bannerTitle_ = nullptr;
    QLabel* bannerDetail_ = nullptr;
};

// On this desktop application the camera scanner only says it is not available; it closes with
// nothing, so nothing is sent.
class ScannerSheet : public KitCard {
    Q_OBJECT
  public:
    explicit ScannerSheet(QWidget* parent = nullptr);
};

// Reads a printed label: its decoded text, or none when cancelled or unavailable ("-1" counts as
// cancelled). On this desktop application it shows the scanner sheet above.
using QrLabelScanner = std::function<QCoro::Task<std::optional<QString>>(QWidget* context)>;
extern const Provider<QrLabelScanner> qrLabelScannerProvider;

QCoro::Task<> showScanAssignSheet(QWidget* context, Scope scope, QString tableId);

}  // namespace tavik::qr_codes
