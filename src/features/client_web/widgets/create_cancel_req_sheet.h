#pragma once

// The guest asks the preparation staff to cancel one ordered line, with a reason of 5 to 150
// characters (blanks count, nothing is trimmed), checked when "Confirmer" is pressed.
//
//   co_await showCreateCancelReqSheet(this, scope, clientId, commandeId, ligneId, produitNom);

#include "features/client_web/widgets/client_web_request_sheet.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QPlainTextEdit;

namespace tavik {
class ReasonSheet;
}  // namespace tavik

namespace tavik::client_web {

class CreateCancelReqSheet : public ClientWebRequestSheet {
    Q_OBJECT
  public:
    static constexpr int kMaxReasonLength = 150;

    CreateCancelReqSheet(Scope scope, QString ligneId, QString commandeId, QString clientId,
                         QString produitNom, QWidget* parent = nullptr);

    QPlainTextEdit* reasonField() const;

    // The localisation key of what is wrong with `reason`, or none when it may be sent.
    static std::optional<const char*> validate(const QString& reason);

  protected:
    void onConfirm() override;

  private:
    Scope scope_;
    QString ligneId_;
    QString commandeId_;
    QString clientId_;
    ReasonSheet* reason_;
};

QCoro::Task<> showCreateCancelReqSheet(QWidget* context, Scope scope, QString clientId, QString commandeId,
                                       QString ligneId, QString produitNom);

}  // namespace tavik::client_web
