#pragma once

// The general ledger of one account over a period: the balance before it, the validated entry
// lines with the balance after each (by pages of 100), the period's debit and credit and the
// closing balance, all as the server computed them. The period comes from the location, else the
// one last chosen, else the current month; the back arrow returns to the balance on that period.

#include "features/staff/comptabilite/models/grand_livre.h"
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

class GrandLivrePage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kTaillePage = 100;

    GrandLivrePage(Scope scope, QString compte, const std::optional<QString>& debut,
                   const std::optional<QString>& fin, QWidget* parent = nullptr);

    const QDate& debut() const { return debut_; }
    const QDate& fin() const { return fin_; }
    int offset() const { return offset_; }
    void changerPeriode(const QDate& debut, const QDate& fin);
    void pageSuivante(qint64 totalCount);
    void pagePrecedente();
    // The back arrow: the period shown becomes the chosen one, then the balance opens.
    void retourBalance();

  private:
    void reconstruire();
    void ecouter();
    void afficher(const AsyncValue<GrandLivre>& valeur);
    void remplacerCorps(QWidget* vue);
    void allerA(int offset);
    QWidget* construireLivre(const GrandLivre& livre);
    QWidget* carteSolde(const QString& libelle, double montant, const QString& note, bool accent,
                        QWidget* parent);
    QWidget* vide(const GrandLivre& livre, QWidget* parent);

    Scope scope_;
    QString compte_;
    QDate debut_;
    QDate fin_;
    int offset_ = 0;
    std::optional<QString> restoId_;
    QPointer<EtatsComptablesShell> shell_;
    QPointer<PeriodeEtatsSelector> selector_;
    QVBoxLayout* corps_ = nullptr;
    QPointer<QWidget> vue_;
    bool erreurAffichee_ = false;
    std::optional<GrandLivre> affiche_;
    ProviderSubscription abonnement_;
    WidthClassWatcher* largeur_ = nullptr;
};

}  // namespace tavik::comptabilite
