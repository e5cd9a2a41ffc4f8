#pragma once

// The publisher's own suppliers ("Fournisseurs Tavik"): a search and two drop-downs (VAT zone,
// state), then the matching suppliers 25 at a time (a table on desktop widths with a delete
// button per row, cards below). "Nouveau" and a tap on a supplier open the supplier sheet; a save
// refreshes the list and says how it went, with the server's first warning that matters.

#include "features/admin/editeur/models/editeur_fournisseur.h"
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

class EditeurFournisseursPage : public QWidget {
    Q_OBJECT
  public:
    explicit EditeurFournisseursPage(Scope scope, QWidget* parent = nullptr);

    const EditeurFournisseursFiltre& filtre() const { return filtre_; }
    ListSearchField* recherche() const { return recherche_; }
    EditeurBarreFiltres* barre() const { return barre_; }
    QPushButton* boutonNouveau() const { return nouveau_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void setFiltre(EditeurFournisseursFiltre filtre);
    void goToPage(qint64 offset);
    void refresh();
    void openFiche(const std::optional<EditeurFournisseur>& fournisseur);
    void supprimer(const EditeurFournisseur& fournisseur);

    void suivre();
    void montrer(const AsyncValue<EditeurFournisseurListe>& valeur);
    void showFournisseurs(const EditeurFournisseurListe& liste);

    Scope scope_;
    EditeurFournisseursFiltre filtre_;
    ListSearchField* recherche_;
    EditeurBarreFiltres* barre_;
    QPushButton* nouveau_;
    admin::AdminResultSlot resultat_;
    ProviderSubscription abonnement_;
    std::optional<EditeurFournisseurListe> montree_;
    bool montreeLarge_ = false;
};

}  // namespace tavik::editeur
