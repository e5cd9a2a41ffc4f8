#pragma once

// The trial balance of the current establishment over a chosen period: one row per account moved
// by validated entries with its debit, credit and balance, the period's totals and whether debits
// equal credits, as the server computed them. A row opens the account's ledger on the same
// period; the period chosen here is kept for the ledger and the next visit.

#include "features/staff/comptabilite/models/balance_comptable.h"
#include "features/staff/comptabilite/widgets/etats_comptables_page.h"

#include <optional>

namespace tavik::comptabilite {

class BalanceComptablePage : public EtatsComptablesPage {
    Q_OBJECT
  public:
    explicit BalanceComptablePage(Scope scope, QWidget* parent = nullptr);

    // What the period box does once a range is applied.
    void changePeriode(const QDate& debut, const QDate& fin) { applyPeriode(debut, fin); }

  protected:
    QString titre(bool accorde) const override;
    QList<QWidget*> actionsEnPlus() override;
    void subscribe() override;
    void relayer() override;
    void oublier() override { affichee_.reset(); }

  private:
    void showValue(const AsyncValue<BalanceComptable>& valeur);
    QWidget* buildEtat(const BalanceComptable& balance);
    void openGrandLivre(const QString& compteNum);

    std::optional<BalanceComptable> affichee_;
};

}  // namespace tavik::comptabilite
