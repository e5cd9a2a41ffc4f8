#pragma once

// The dialogs that show an employee's temporary password or PIN once: after a reset (one value)
// and after a creation (both). The values live only in these dialogs; a copied value is taken off
// the clipboard a minute later if it is still there.

#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavik::etablissement {

class TempPinOrMdpSheet : public KitCard {
    Q_OBJECT
  public:
    TempPinOrMdpSheet(bool isPin, const QString& value, QWidget* parent = nullptr);
};

class TempPinMdpSheet : public KitCard {
    Q_OBJECT
  public:
    TempPinMdpSheet(const std::optional<QString>& password, const std::optional<QString>& pin,
                    QWidget* parent = nullptr);
};

// Opens TempPinOrMdpSheet as a centred dialog (a tap outside closes it); completes when it closes.
QCoro::Task<> showTempPinOrMdpSheet(QWidget* context, bool isPin, QString value);

}  // namespace tavik::etablissement
