#pragma once

// "Ventes hors Stripe": the sales the publisher collected outside its subscription feed, entered
// by hand, 25 at a time (a table on desktop widths with a delete button per row, cards below),
// searched and filtered by mechanism and direction, with the server's totals of the page. "Nouvelle
// vente" and a tap on a sale open the sale sheet; a save refreshes the list and says how it went,
// with the server's first warning that matters.

#include "features/admin/editeur/models/editeur_vente_manuelle.h"
#include "features/admin/widgets/admin_result_slot.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tavik {
class ListSearchField;
}

namespace tavik::editeur {

class EditeurBarreFiltres;

class EditeurVentesManuellesPage : public QWidget {
    Q_OBJECT
  public:
    explicit EditeurVentesManuellesPage(Scope scope, QWidget* parent = nullptr);

    const EditeurVentesManuellesFiltre& filtre() const { return filtre_; }
    ListSearchField* recherche() const { return recherche_; }
    EditeurBarreFiltres* barre() const { return barre_; }
    QPushButton* boutonNouvelle() const { return nouvelle_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void setFiltre(EditeurVentesManuellesFiltre filtre);
    void goToPage(qint64 offset);
    void refresh();
    void openFiche(const std::optional<EditeurVenteManuelle>& vente);
    void supprimer(const EditeurVenteManuelle& vente);

    void suivre();
    void montrer(const AsyncValue<EditeurVenteManuelleListe>& valeur);
    void showVentes(const EditeurVenteManuelleListe& liste);
    QWidget* totaux(const EditeurVenteManuelleListe& liste, QWidget* parent);

    Scope scope_;
    EditeurVentesManuellesFiltre filtre_;
    ListSearchField* recherche_;
    EditeurBarreFiltres* barre_;
    QPushButton* nouvelle_;
    admin::AdminResultSlot resultat_;
    ProviderSubscription abonnement_;
    std::optional<EditeurVenteManuelleListe> montree_;
    bool montreeLarge_ = false;
};

}  // namespace tavik::editeur
