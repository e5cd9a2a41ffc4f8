#pragma once

// Chooses the supplier invoice that a credit note corrects: one page of 50 of the supplier's
// invoices, validated or not, narrowed by their number 350 ms after the last keystroke. The
// invoice already linked carries a check mark. Closes with the chosen EditeurAchat, or with nothing.

#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_achats_requetes.h"
#include "features/admin/editeur/widgets/editeur_feuille_liste.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <optional>

class QLineEdit;

namespace tavik {}

namespace tavik::editeur {

class EditeurFactureOrigineSheet : public EditeurFeuilleListe {
    Q_OBJECT
  public:
    static constexpr int kTailleMax = 620;

    EditeurFactureOrigineSheet(Scope scope, QString fournisseurId, std::optional<QString> achatOrigineId,
                               QWidget* parent = nullptr);

    QLineEdit* recherche() const { return recherche_; }
    const EditeurAchatsFiltre& filtre() const { return filtre_; }

  private:
    void suivre();
    void montrer(const AsyncValue<EditeurAchatListe>& valeur);
    QWidget* ligne(const EditeurAchat& facture, QWidget* parent);

    Scope scope_;
    std::optional<QString> achatOrigineId_;
    EditeurAchatsFiltre filtre_;
    QLineEdit* recherche_;
    ProviderSubscription abonnement_;
};

}  // namespace tavik::editeur
