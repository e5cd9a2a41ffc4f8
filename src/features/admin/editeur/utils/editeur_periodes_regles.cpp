#include "features/admin/editeur/utils/editeur_periodes_regles.h"

#include "core/api/app_exception.h"

#include <algorithm>

namespace tavik::editeur {

namespace {

QString texteDe(JsonView v) {
    if (v.isMissing() || v.isNull()) {
        return {};
    }
    return v.isString() ? v.toString() : QString::fromUtf8(v.toBytes());
}

}  // namespace

QList<EditeurPeriodeTva> periodesAnterieuresNonDeposees(const QList<EditeurPeriodeTva>& periodes,
                                                        const EditeurPeriodeTva& periode) {
    QList<EditeurPeriodeTva> r;
    for (const EditeurPeriodeTva& p : periodes) {
        if (p.dateFin < periode.dateDebut && (p.statut == EditeurStatutPeriodeTva::brouillon ||
                                              p.statut == EditeurStatutPeriodeTva::preparee)) {
            r.append(p);
        }
    }
    std::stable_sort(r.begin(), r.end(), [](const EditeurPeriodeTva& a, const EditeurPeriodeTva& b) {
        return a.dateDebut < b.dateDebut;
    });
    return r;
}

QList<EditeurPeriodeManquante> periodesManquantesDuRefus(const std::exception& erreur) {
    QList<EditeurPeriodeManquante> r;
    const auto* e = dynamic_cast<const AppException*>(&erreur);
    if (!e || !e->extra() || !e->extra()->isObject()) {
        return r;
    }
    const JsonView liste = (*e->extra())["periodes_anterieures_non_deposees"];
    if (!liste.isArray()) {
        return r;
    }
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const JsonView entree = liste.at(i);
        if (!entree.isObject()) {
            continue;
        }
        const QString id = texteDe(entree["id"]);
        if (id.isEmpty()) {
            continue;
        }
        const JsonView libelle = entree["libelle"];
        r.append(
            {id, libelle.isMissing() || libelle.isNull() ? id : texteDe(libelle), texteDe(entree["statut"])});
    }
    return r;
}

QList<EditeurPeriodeTva> candidatsRattrapage(const QList<EditeurPeriodeTva>& periodes,
                                             const std::optional<EditeurPeriodeTva>& origine) {
    QList<EditeurPeriodeTva> r;
    for (const EditeurPeriodeTva& p : periodes) {
        if (p.estFigee || (origine && (p.id == origine->id || p.dateDebut <= origine->dateDebut))) {
            continue;
        }
        r.append(p);
    }
    return r;
}

QDate butoirRecuperationDepuis(const QDate& exigibilite) {
    return QDate(exigibilite.year() + 2, 12, 31);
}

}  // namespace tavik::editeur
