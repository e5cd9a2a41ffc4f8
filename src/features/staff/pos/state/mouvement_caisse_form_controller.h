#pragma once

// Behind the till's cash movements sheet: a manual movement (float added, cash taken out, to or
// from the safe) recorded against the terminal's register, or the cash of a payment taken
// elsewhere deposited into the open session. The terminal's session and the closing providers
// are read again afterwards.

#include "core/models/session_caisse.h"
#include "core/state/form_notifier.h"
#include "platform/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tavik::pos {

// The form's message is a code for the sheet to word: "NO_DEVICE", "NO_SESSION", the server's code
// of a refusal, or "UNKNOWN".
struct MouvementCaisseFormState : FormState<> {
    // "APPORT", "SORTIE", "DEPOT_COFFRE", "RETRAIT_COFFRE" or "VENTE_ESPECES".
    std::optional<QString> mouvementType{};
    // The pending cash payment chosen for a deposit.
    std::optional<CashPendingPayment> cashPending{};

    // "MouvementCaisseFormState(mouvementType: ..., ...)", for logs.
    QString toString() const;
    bool operator==(const MouvementCaisseFormState&) const = default;
};

size_t qHash(const MouvementCaisseFormState& state, size_t seed = 0);

struct MouvementCaisseSubmitResult {
    bool ok = false;
    // The movement was recorded but the local drawer did not open.
    bool localPrintFailed = false;

    bool operator==(const MouvementCaisseSubmitResult&) const = default;
};

class MouvementCaisseFormController : public FormNotifier<MouvementCaisseFormState> {
  public:
    // Each choice drops the form's message.
    void selectType(const QString& type);
    // Chooses a deposit ("VENTE_ESPECES") of that payment.
    void selectCashPending(const CashPendingPayment& payment);

    // Records a manual movement of the chosen kind. Never raises.
    QCoro::Task<MouvementCaisseSubmitResult> submit(QString motif, double montant);
    // Deposits the chosen pending payment into the terminal's open session. Never raises.
    QCoro::Task<bool> submitDropCash();

  private:
    // Not submitting any more, once what follows a recorded movement is done.
    void settle();
    // Reads the terminal's open session into the current session; failures ignored.
    QCoro::Task<> refreshCurrentSession(QString deviceId, QString restoId);
};

extern const NotifierProvider<MouvementCaisseFormController> mouvementCaisseFormControllerProvider;

}  // namespace tavik::pos
