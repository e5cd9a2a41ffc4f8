#pragma once

// Rules of the VAT return page: the earlier periods not filed yet (the credit carried from one
// return to the next makes filing out of order a declared risk), the earlier periods that an
// out-of-order refusal of the server names, and which periods may carry a regularisation.

#include "features/admin/editeur/models/editeur_periode_tva.h"

#include <QList>
#include <QString>

#include <exception>
#include <optional>

namespace tavik::editeur {

// An earlier period named by an out-of-order refusal.
struct EditeurPeriodeManquante {
    QString id;
    QString libelle;  // the id when the server gives none
    QString statut;   // empty when the server gives none
    bool operator==(const EditeurPeriodeManquante&) const = default;
};

// The periods ending strictly before `periode` starts that are still in draft or prepared, by
// first day.
QList<EditeurPeriodeTva> periodesAnterieuresNonDeposees(const QList<EditeurPeriodeTva>& periodes,
                                                        const EditeurPeriodeTva& periode);
// The entries of "periodes_anterieures_non_deposees" in the refusal's details, in order; empty for
// any other failure.
QList<EditeurPeriodeManquante> periodesManquantesDuRefus(const std::exception& erreur);

// The periods a regularisation may be carried by, in list order: open ones other than the period
// of origin and, when there is one, starting strictly after it.
QList<EditeurPeriodeTva> candidatsRattrapage(const QList<EditeurPeriodeTva>& periodes,
                                             const std::optional<EditeurPeriodeTva>& origine);
// The last day on which VAT forgotten on a date can still be deducted: 31 December of the second
// year after.
QDate butoirRecuperationDepuis(const QDate& exigibilite);

}  // namespace tavik::editeur
