/*
 * Builds a column that ends in one of two states, settled once in the constructor: a drop-down
 * over the sorted references, or a warning note when there are none. A choice goes from the inner
 * selector's signal into cle_, then out through choisie(), so a listener that reads cle() at that
 * moment gets the new key.
 */
#include "features/admin/editeur/widgets/editeur_base_juridique.h"

#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_selecteur.h"

#include <QVBoxLayout>
#include "shared/widgets/kit_drop_down.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

QList<EditeurReferenceLegale> EditeurSelecteurBaseJuridique::referencesTriees(
    const std::optional<EditeurReferentielQualification>& referentiel) {
    QList<EditeurReferenceLegale> references =
        referentiel ? referentiel->referencesLegales.values() : QList<EditeurReferenceLegale>();
    // Stable, so references with equal labels keep the order in which the container gave them. The
    // comparison goes by character code, not by locale: "État" comes after "Zone".
    std::stable_sort(references.begin(), references.end(),
                     [](const EditeurReferenceLegale& a, const EditeurReferenceLegale& b) {
                         return a.libelleAffiche() < b.libelleAffiche();
                     });
    return references;
}

EditeurSelecteurBaseJuridique::EditeurSelecteurBaseJuridique(
    const std::optional<EditeurReferentielQualification>& referentiel, Textes textes, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"editeurBaseJuridique"_s);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    const QList<EditeurReferenceLegale> references = referencesTriees(referentiel);
    if (references.isEmpty()) {
        note_ =
            new EditeurEncadre(EditeurTon::avertissement, textes.icone, QString(), textes.indisponible, this);
        note_->setObjectName(u"editeurBaseJuridiqueIndisponible"_s);
        colonne->addWidget(note_);
        // selecteur_ stays null on this path, which is what makes liste() return null, and cle_
        // keeps its initial empty state.
        return;
    }
    selecteur_ = new EditeurSelecteur(u"Base juridique (facultatif)"_s, textes.aide, this);
    selecteur_->liste()->setObjectName(u"editeurBaseJuridiqueListe"_s);
    QList<std::pair<QString, QVariant>> entrees{{u"Aucune"_s, QVariant()}};
    for (const EditeurReferenceLegale& r : references) {
        entrees.append({r.libelleAffiche(), r.cle});
    }
    selecteur_->setEntrees(entrees, QVariant());
    connect(selecteur_, &EditeurSelecteur::choisie, this, [this](const QVariant& valeur) {
        // "Aucune" carries an invalid QVariant; it becomes no key at all rather than an empty
        // string. The key is stored before the signal goes out.
        cle_ = valeur.isValid() ? std::optional<QString>(valeur.toString()) : std::nullopt;
        Q_EMIT choisie();
    });
    colonne->addWidget(selecteur_);
}

KitDropDown* EditeurSelecteurBaseJuridique::liste() const {
    return selecteur_ ? selecteur_->liste() : nullptr;
}

}  // namespace tavik::editeur
