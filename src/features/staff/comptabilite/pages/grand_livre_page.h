#pragma once

// The general ledger of one account over a period: the balance before it, the validated entry
// lines with the balance after each (by pages of 100), the period's debit and credit and the
// closing balance, all as the server computed them. The period comes from the location, else the
// one last chosen, else the current month; the back arrow returns to the balance on that period.

#include "features/staff/comptabilite/models/grand_livre.h"
#include "features/staff/comptabilite/widgets/etats_comptables_page.h"

#include <optional>

namespace tavik::comptabilite {

class GrandLivrePage : public EtatsComptablesPage {
    Q_OBJECT
  public:
    static constexpr int kTaillePage = 100;

    GrandLivrePage(Scope scope, QString compte, const std::optional<QString>& debut,
                   const std::optional<QString>& fin, QWidget* parent = nullptr);

    int offset() const { return offset_; }
    // The supplier or customer whose lines show (its auxiliary account); empty: all of them.
    const QString& tiers() const { return tiers_; }
    void changeTiers(const QString& tiers);
    void changePeriode(const QDate& debut, const QDate& fin);
    void pageSuivante(qint64 totalCount);
    void pagePrecedente();
    // The back arrow: the period shown becomes the chosen one, then the balance opens.
    void retourBalance();

  protected:
    QString titre(bool accorde) const override;
    std::function<void()> retour() override;
    void subscribe() override;
    void relayer() override;
    void oublier() override;

  private:
    void showValue(const AsyncValue<GrandLivre>& valeur);
    void goTo(int offset);
    QWidget* filtreTiers(const GrandLivre& livre, QWidget* parent);
    QWidget* buildLivre(const GrandLivre& livre);
    QWidget* carteSolde(const QString& libelle, double montant, const QString& note, bool accent,
                        QWidget* parent);
    QWidget* vide(const GrandLivre& livre, QWidget* parent);

    QString compte_;
    int offset_ = 0;
    QString tiers_;
    std::optional<GrandLivre> affiche_;
};

}  // namespace tavik::comptabilite
