#pragma once

// The reason asked before an action on a received e-invoice: a normalised code when the action
// tells the supplier (refusal, dispute), and a text that joins the audit trail.

#include "features/staff/achats/factures/utils/einvoice_messages.h"
#include "shared/forms/reason_sheet.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QLabel;
class QPlainTextEdit;

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik::achats {

struct MotifEinvoiceSaisie {
    QString texte;  // trimmed
    std::optional<RefuseReasonCode> code;
};

struct MotifEinvoiceReglages {
    QString titre;
    QString explication;
    QString confirmer;
    bool codeRequis = false;
    bool destructif = false;

    static MotifEinvoiceReglages refus();
    static MotifEinvoiceReglages miseDeCote();
    static MotifEinvoiceReglages contestation();
};

class MotifEinvoiceDialog : public ReasonSheet {
    Q_OBJECT
  public:
    explicit MotifEinvoiceDialog(MotifEinvoiceReglages reglages, QWidget* parent = nullptr);

    KitDropDown* codes() const { return codes_; }
    QPlainTextEdit* champ() const { return reasonField()->textEdit(); }
    QLabel* erreurCode() const { return erreurCode_; }
    // Closes with the reason when it is complete; otherwise stays and shows what is missing.
    void confirmer();

  private:
    MotifEinvoiceReglages reglages_;
    KitDropDown* codes_ = nullptr;
    QLabel* erreurCode_ = nullptr;
};

QCoro::Task<std::optional<MotifEinvoiceSaisie>> askMotifEinvoice(QWidget* context,
                                                                 MotifEinvoiceReglages reglages);

}  // namespace tavik::achats
