#pragma once

// The question asked before an account (an employee's or a terminal's) is reactivated or
// deactivated.

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace tavik::etablissement {

// Reactivating says the account will work again; `desactivation` says what deactivating does to
// this kind of account. True once confirmed.
QCoro::Task<std::optional<bool>> askAccountActivation(QWidget* page, bool active,
                                                      const QString& desactivation);

}  // namespace tavik::etablissement
