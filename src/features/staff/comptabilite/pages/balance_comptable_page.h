#pragma once

// The trial balance of the current establishment over a chosen period: one row per account moved
// by validated entries with its debit, credit and balance, the period's totals and whether debits
// equal credits, as the server computed them. A row opens the account's ledger on the same
// period; the period chosen here is kept for the ledger and the next visit.

#include "features/staff/comptabilite/models/balance_comptable.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavik {
class WidthClassWatcher;
}

namespace tavik::comptabilite {

class EtatsComptablesShell;
class PeriodeEtatsSelector;

class BalanceComptablePage : public QWidget {
    Q_OBJECT
  public:
    explicit BalanceComptablePage(Scope scope, QWidget* parent = nullptr);

    const QDate& debut() const { return debut_; }
    const QDate& fin() const { return fin_; }
    // What the period box does once a range is applied.
    void changerPeriode(const QDate& debut, const QDate& fin);

  private:
    void reconstruire();
    void ecouter();
    void afficher(const AsyncValue<BalanceComptable>& valeur);
    void remplacerCorps(QWidget* vue);
    QWidget* construireEtat(const BalanceComptable& balance);
    void ouvrirGrandLivre(const QString& compteNum);

    Scope scope_;
    QDate debut_;
    QDate fin_;
    std::optional<QString> restoId_;
    QPointer<EtatsComptablesShell> shell_;
    QPointer<PeriodeEtatsSelector> selector_;
    QVBoxLayout* corps_ = nullptr;
    QPointer<QWidget> vue_;
    bool erreurAffichee_ = false;
    std::optional<BalanceComptable> affichee_;
    ProviderSubscription abonnement_;
    WidthClassWatcher* largeur_ = nullptr;
};

}  // namespace tavik::comptabilite
