#pragma once

// The confirmation asked before resetting an employee's password or PIN. It makes no request:
// on a confirmation the caller asks the server for the reset.

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

namespace tavik {

class ConfirmerResetPinMdpSheet : public QWidget {
    Q_OBJECT
  public:
    // `quoi`: what is reset, as it reads after "du" ("mot de passe", "code PIN").
    explicit ConfirmerResetPinMdpSheet(const QString& quoi, QWidget* parent = nullptr);
};

// Opens the confirmation as a centred dialog (a click outside closes it): true when confirmed,
// nothing when cancelled or closed.
QCoro::Task<std::optional<bool>> showConfirmerResetPinMdpSheet(QWidget* context, QString quoi);

}  // namespace tavik
