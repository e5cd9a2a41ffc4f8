#pragma once

// The fields that changed between two states of a piece or of one of its lines (JSON maps, as
// the corrections journal keeps them), each with its French label and the display texts of its
// values before and after; and the display text of one field's value.

#include "features/admin/editeur/models/editeur_qualification.h"

#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::editeur {

struct EditeurChampModifie {
    QString chemin;  // "numero", "lignes[l1].taux"
    QString libelle;
    QString ancienne;
    QString nouvelle;

    // "Numéro : F-1 → F-2".
    QString texte() const;
    bool operator==(const EditeurChampModifie&) const = default;
};

// The French label of a state's key, or the key itself.
QString libelleChampEtat(const QString& cle);

QList<EditeurChampModifie> differencesEtat(JsonView avant, JsonView apres,
                                           const std::optional<EditeurReferentielQualification>& referentiel);

QString formaterValeurEtat(const QString& cle, JsonView valeur,
                           const std::optional<EditeurReferentielQualification>& referentiel);

// Equal for the journal: decimals compare by value when both are texts that read as decimals
// ("20.00" and "20"), never a text against a number.
bool valeursEtatEgales(JsonView a, JsonView b);

}  // namespace tavik::editeur
