#pragma once

// "Appeler un serveur ?": the guest picks why (card or cash payment, a carafe of water when paying,
// or another reason typed in) and the staff are called to the table. A 403 means the table has
// changed: the guest is told to scan the new table's code.
//
//   co_await showAskHelpSheet(this, scope, true);   // from the bill: the payment reasons

#include "features/client_web/widgets/client_web_request_sheet.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class QPlainTextEdit;

namespace tavik::client_web {

class AskHelpSheet : public ClientWebRequestSheet {
    Q_OBJECT
  public:
    AskHelpSheet(Scope scope, bool forPay, QWidget* parent = nullptr);

    // The request type of the chosen reason.
    const std::optional<QString>& motif() const { return motif_; }
    void chooseMotif(const QString& code);
    QPlainTextEdit* otherField() const { return other_; }

  protected:
    void onConfirm() override;

  private:
    Scope scope_;
    bool forPay_;
    std::optional<QString> motif_;
    QList<QWidget*> tiles_;
    QPlainTextEdit* other_ = nullptr;
};

QCoro::Task<> showAskHelpSheet(QWidget* context, Scope scope, bool forPay = false);

}  // namespace tavik::client_web
