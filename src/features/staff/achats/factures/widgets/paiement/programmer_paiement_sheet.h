#pragma once

// Schedules the transfer of one invoice for a chosen day: a reminder in the application, no order
// to the bank. Closes with the planned day once the payment exists.

#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/utils/paiement_regles.h"
#include "features/staff/achats/factures/widgets/paiement/sur_paiement_banner.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace tavik {
class TavikSheetFooter;
}

namespace tavik {
class KitTextField;
}  // namespace tavik

namespace tavik::achats {

class ChampDate;
class NoteTeintee;
class PaiementSheetCard;
class SurPaiementBanner;

class ProgrammerPaiementSheet : public QWidget {
    Q_OBJECT
  public:
    ProgrammerPaiementSheet(Scope scope, Facture facture, QWidget* parent = nullptr);

    const QString& idempotencyKey() const { return idempotencyKey_; }
    const QDate& datePrevue() const { return datePrevue_; }
    KitTextField* montant() const { return montant_; }
    ChampDate* date() const { return date_; }
    TavikSheetFooter* footer() const { return footer_; }
    SurPaiementBanner* banniere() const { return banniere_; }
    // Null while no IBAN warning shows.
    QWidget* banniereIban() const { return banniereIban_; }

    // Today, or the due day when it is not past.
    static QDate datePrevueInitiale(const Facture& facture, const QDate& aujourdhui);

    QCoro::Task<> pickDate();
    QCoro::Task<> onSubmit();

  private:
    void showHelp();
    void showIban(bool display);
    void setEnvoi(bool enCours);
    QDate aujourdhui() const;

    Scope scope_;
    Facture facture_;
    double restant_ = 0;
    double engageable_ = 0;
    QDate datePrevue_;
    QString idempotencyKey_;
    bool envoi_ = false;
    std::optional<SurPaiementDetails> surPaiement_;
    PaiementSheetCard* card_ = nullptr;
    QWidget* ibanHost_ = nullptr;
    QPointer<QWidget> banniereIban_;
    QPushButton* completer_ = nullptr;
    KitTextField* montant_ = nullptr;
    QLabel* aide_ = nullptr;
    QPointer<SurPaiementBanner> banniere_;
    ChampDate* date_ = nullptr;
    KitTextField* reference_ = nullptr;
    KitTextField* notes_ = nullptr;
    TavikSheetFooter* footer_ = nullptr;
};

QCoro::Task<std::optional<QDate>> showProgrammerPaiementSheet(QWidget* context, Scope scope, Facture facture);

}  // namespace tavik::achats
