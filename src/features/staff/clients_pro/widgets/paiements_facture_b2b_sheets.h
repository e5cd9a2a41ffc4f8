#pragma once

// The two dialogs of an invoice's payments: recording a payment received outside the app (amount
// prefilled with what remains, checked against it to the cent, a reference for a transfer or a
// cheque), and the list of the payments received with the invoice's totals.

#include "features/staff/clients_pro/models/facture_b2b.h"
#include "features/staff/clients_pro/models/paiement_facture_b2b.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik {
class AppException;
class KitTextField;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::clients_pro {

// Why a payment was not recorded: refused (nothing recorded) or unknown (it may have been).
struct VerdictReglementB2B {
    bool refuse = false;
    QString message;
    bool operator==(const VerdictReglementB2B&) const = default;
};
VerdictReglementB2B verdictReglementB2B(const AppException& error);

// The amount typed (blanks trimmed, a comma read as a point), or none.
std::optional<double> montantReglementSaisi(const QString& text);
// The amount's message, or none: "Montant invalide", not above 0, or above what remains by more
// than one cent (when it is known).
std::optional<QString> erreurMontantReglement(const QString& text, std::optional<double> resteDu);
// The line under the amount: whether it settles the invoice, or what will remain. Empty when the
// remaining amount is unknown or the amount is not above 0.
QString indicationReglement(const QString& text, std::optional<double> resteDu);
// The reference's message for a transfer or a cheque without one.
std::optional<QString> erreurReferenceReglement(MoyenPaiementB2BRecu moyen, const QString& reference);

class EnregistrerReglementB2BSheet : public QWidget {
    Q_OBJECT
  public:
    EnregistrerReglementB2BSheet(Scope scope, FactureB2B facture, QWidget* parent = nullptr);

    QLineEdit* montantField() const;
    KitDropDown* moyenList() const { return moyen_; }
    QLineEdit* referenceField() const;
    TavikSheetFooter* footer() const { return footer_; }
    void setDateReglement(const QDateTime& date);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void appliquerTotaux(const AsyncValue<FactureAvecPaiements>& value);
    bool valider();
    void refreshIndication();
    void refreshReference();
    void choisirDate();
    void soumettre();
    void annoncerEchec(const VerdictReglementB2B& verdict);
    void setSubmitting(bool submitting);

    Scope scope_;
    FactureB2B facture_;
    QDateTime dateReglement_;
    MoyenPaiementB2BRecu moyenChoisi_ = MoyenPaiementB2BRecu::virement;
    std::optional<double> resteDu_;
    bool prefilled_ = false;
    bool submitting_ = false;
    QLabel* sousTitre_ = nullptr;
    KitTextField* montant_ = nullptr;
    QLabel* indication_ = nullptr;
    QLineEdit* date_ = nullptr;
    KitDropDown* moyen_ = nullptr;
    KitTextField* reference_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QWidget* close_ = nullptr;
    TavikSheetFooter* footer_ = nullptr;
};

// Completes with true when the payment was recorded.
QCoro::Task<bool> showEnregistrerReglementB2BSheet(QWidget* context, Scope scope, FactureB2B facture);

class PaiementsFactureB2BSheet : public QWidget {
    Q_OBJECT
  public:
    PaiementsFactureB2BSheet(Scope scope, FactureB2B facture, QWidget* parent = nullptr);

  private:
    void show(const AsyncValue<FactureAvecPaiements>& value);

    Scope scope_;
    FactureB2B facture_;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
};

QCoro::Task<> showPaiementsFactureB2BSheet(QWidget* context, Scope scope, FactureB2B facture);

}  // namespace tavik::clients_pro
