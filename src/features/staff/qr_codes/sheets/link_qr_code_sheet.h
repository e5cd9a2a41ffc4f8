#pragma once

// The QR codes linked to one table, opened from the table's summary: each code's label with a
// button that detaches it after a confirmation, the list loaded again afterwards, and the way to
// link another code (the scan-and-assign sheet).

#include "features/staff/qr_codes/models/qr_code.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

class QVBoxLayout;

namespace tavik::qr_codes {

class LinkQRcodeSheet : public KitCard {
    Q_OBJECT
  public:
    LinkQRcodeSheet(Scope scope, QString tableId, qint64 numTable, QWidget* parent = nullptr);

  private:
    void show(const AsyncValue<QList<QrCode>>& value);
    QWidget* buildBody(const QList<QrCode>& codes);
    QWidget* buildError();
    void onDeleteQrCode(const QString& qrId);
    void onAssociateNewQrCode();

    Scope scope_;
    QString tableId_;
    qint64 numTable_;
    QVBoxLayout* column_ = nullptr;
    QWidget* shown_ = nullptr;
};

// A centred dialog; not awaited by the table summary.
QCoro::Task<> showLinkQRcodeSheet(QWidget* context, Scope scope, QString tableId, qint64 numTable);

}  // namespace tavik::qr_codes
