#pragma once

// What the trial balance and the general ledger have in common: the frame rebuilt when the user
// or the establishment changes (the access rule), the period (chosen, else the current month)
// with its selector, and the body that shows the loading indicator, the error (kept on screen
// while "Réessayer" loads again) or the statement.

#include "features/staff/comptabilite/utils/etats_comptables_format.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace tavik::comptabilite {

class EtatsComptablesShell;
class LivresIncompletsNotice;
class PeriodeEtatsSelector;

class EtatsComptablesPage : public QWidget {
    Q_OBJECT
  public:
    const QDate& debut() const { return debut_; }
    const QDate& fin() const { return fin_; }

  protected:
    // The period starts as the one last chosen, else the current month.
    EtatsComptablesPage(Scope scope, QWidget* parent);

    // Builds the frame; the subclass calls it at the end of its constructor.
    void start();
    // The period applied: kept as the chosen one, shown by the selector, then asked for.
    void applyPeriode(const QDate& debut, const QDate& fin);
    // A new key (period, page): its statement is asked for, the loading indicator shown meanwhile.
    void rechercher();

    virtual QString titre(bool accorde) const = 0;
    // The actions after the period selector.
    virtual QList<QWidget*> actionsEnPlus() { return {}; }
    // The back arrow's action; none: no arrow.
    virtual std::function<void()> retour() { return {}; }
    // Watches the statement of the current key (restoId() is set).
    virtual void subscribe() = 0;
    // The width class changed: the statement shown is laid out again.
    virtual void relayer() = 0;
    // The loading answer of a new key: the subclass forgets what it showed.
    virtual void oublier() {}

    // The loading indicator, unless an error is on screen ("Réessayer" keeps it until the answer).
    void showLoading();
    void showError(const QString& titre, const QString& message, std::function<void()> reessayer);
    void showContent(QWidget* vue);

    // The loading and error states of `valeur`; true when it holds the answer to show.
    template <class T>
    bool handleState(const AsyncValue<T>& valeur, const QString& titreErreur,
                     const std::function<QString(const std::exception_ptr&)>& message,
                     std::function<void()> reessayer) {
        if (valeur.isLoading()) {
            showLoading();
            return false;
        }
        if (valeur.hasError()) {
            oublier();
            showError(titreErreur, message(valeur.error()), std::move(reessayer));
            return false;
        }
        return true;
    }

    const std::optional<QString>& restoId() const { return restoId_; }
    EtatsComptablesShell* shell() const;

    Scope scope_;
    QDate debut_;
    QDate fin_;
    ProviderSubscription abonnement_;

  private:
    void rebuild();
    void remplacerCorps(QWidget* vue);

    std::optional<QString> restoId_;
    QPointer<EtatsComptablesShell> shell_;
    QPointer<PeriodeEtatsSelector> selector_;
    QPointer<LivresIncompletsNotice> incomplets_;
    QVBoxLayout* corps_ = nullptr;
    QPointer<QWidget> vue_;
    bool erreurAffichee_ = false;
};

// The message of a failed statement: 403 and 404 have their own, every other failure the last.
QString messageErreurEtats(const std::exception_ptr& erreur, const QString& refuse, const QString& autre);

}  // namespace tavik::comptabilite
