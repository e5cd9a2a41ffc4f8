#pragma once

// The blocks of a purchase piece's page that show what the server derives and records rather
// than what the form edits: its fiscal treatment (the period it falls in and why) and its
// settlements, with their actions handed back to the page.

#include "features/admin/editeur/models/editeur_achat.h"

#include <QString>

#include <functional>

class QWidget;

namespace tavik::admin {
class AdminPanelCard;
}

namespace tavik::editeur {

admin::AdminPanelCard* newEditeurTraitementFiscalBloc(const EditeurAchatDetail& detail, QWidget* parent);

struct EditeurPaiementsActions {
    std::function<void()> ajouterPaiement;
    std::function<void(const QString& paiementId)> annulerPaiement;
};

// The settlements' status, each settlement with its way to cancel it, and the way to add one;
// the actions are off while `enCours`.
admin::AdminPanelCard* newEditeurPaiementsBloc(const EditeurAchat& achat, bool enCours,
                                               EditeurPaiementsActions actions, QWidget* parent);

}  // namespace tavik::editeur
