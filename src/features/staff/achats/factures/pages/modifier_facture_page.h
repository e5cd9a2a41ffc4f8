#pragma once

// The correction of a purchase still to be checked: the entry form on the loaded draft, with the
// preview of its attached document, or the reason it cannot be corrected.

#include "features/staff/achats/factures/models/facture.h"
#include "platform/routing/route_state.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavik::achats {

class NouvelleFacturePage;

// Why a purchase cannot be corrected here, and the way back (its list or its page).
class RefusModificationFacture : public QWidget {
    Q_OBJECT
  public:
    RefusModificationFacture(Scope scope, QString achatId, QString titre, QString message, bool retourListe,
                             QWidget* parent = nullptr);
};

class ModifierFacturePage : public QWidget {
    Q_OBJECT
  public:
    ModifierFacturePage(Scope scope, QString achatId, std::optional<RouteState> route = std::nullopt,
                        QWidget* parent = nullptr);

    NouvelleFacturePage* formulaire() const { return formulaire_; }

  private:
    void showState(const AsyncValue<Facture>& valeur);
    void display(QWidget* contenu);
    std::optional<QString> justificatifLie() const;

    Scope scope_;
    QString achatId_;
    std::optional<RouteState> route_;
    QVBoxLayout* hote_;
    QPointer<QWidget> contenu_;
    QPointer<NouvelleFacturePage> formulaire_;
};

}  // namespace tavik::achats
