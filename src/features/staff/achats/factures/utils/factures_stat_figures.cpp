/*
 * Adds up the purchases of the overview into local totals, then lets the server's counters take
 * their place where they exist. The choice is made separately for each amount and each count, so
 * one figure can mix both sources, and each half carries its own lower-bound mark. The seven-day
 * figure is part of the to-pay figure, not an addition to it.
 */
#include "features/staff/achats/factures/utils/factures_stat_figures.h"

#include "features/staff/achats/factures/utils/achat_affichage.h"

namespace tavik::achats {

namespace {

bool estAPayer(AchatStatutWorkflow statut) {
    return statut == AchatStatutWorkflow::aPayer || statut == AchatStatutWorkflow::paiementProgramme ||
           statut == AchatStatutWorkflow::soldeAPayer;
}

// Days are compared in local time, so a moment in another time spec is converted before its date
// is taken: 22:30 UTC on 30 June is already 1 July at UTC+2.
QDate jourLocal(const QDateTime& moment) {
    return moment.timeSpec() == Qt::LocalTime ? moment.date() : moment.toLocalTime().date();
}

// A figure from the counters when they give it, else from the overview (a lower bound when the
// overview is partial).
void fill(FactureStatFigure& figure, std::optional<double> montantServeur,
          std::optional<qint64> compteServeur, double montantLocal, qint64 compteLocal, bool partiel) {
    // A server value of 0 counts as given and is kept. With a server count of 12, no server amount
    // and a partial overview adding up to 300, the figure is 12 exactly and at least 300.
    figure.montantHt = montantServeur.value_or(montantLocal);
    figure.montantMinimum = !montantServeur && partiel;
    figure.compte = compteServeur.value_or(compteLocal);
    figure.compteMinimum = !compteServeur && partiel;
}

}  // namespace

bool isEcheanceDansSeptJours(const Facture& facture, const QDate& today) {
    if (!facture.dateEcheance || !facture.dateEcheance->isValid()) {
        return false;
    }
    // daysTo is signed, so an overdue purchase gives a negative number and is left out. With today
    // the 10th, a due date on the 17th gives 7 and counts, the 18th gives 8 and does not.
    const qint64 jours = today.daysTo(jourLocal(facture.dateEcheance->moment()));
    return jours >= 0 && jours <= 7;
}

FacturesStatFigures facturesStatFigures(const std::optional<AchatCounts>& counts,
                                        const std::optional<AchatSearchResult>& overview,
                                        const QString& searchQuery, const QDate& today) {
    // Any search text other than blanks discards the counters, and the figures then rest on the
    // overview alone.
    const std::optional<AchatCounts> serveur =
        searchQuery.trimmed().isEmpty() ? counts : std::optional<AchatCounts>();
    // 50 items out of a total of 120 make the overview partial. Without an overview this is false
    // and the local totals stay at 0.
    const bool partiel = overview && overview->items.size() < overview->total;

    double montantAPayer = 0.0;
    double montantEcheance = 0.0;
    double montantPayees = 0.0;
    qint64 nbAPayer = 0;
    qint64 nbEcheance = 0;
    qint64 nbPayees = 0;
    if (overview) {
        for (const Facture& f : overview->items) {
            const double montant = montantAchat(f.montantHt);
            if (estAPayer(f.statutWorkflow)) {
                montantAPayer += montant;
                ++nbAPayer;
                // Tested inside the to-pay branch, so a paid purchase with a near due date is not
                // counted as due.
                if (isEcheanceDansSeptJours(f, today)) {
                    montantEcheance += montant;
                    ++nbEcheance;
                }
            } else if (f.statutWorkflow == AchatStatutWorkflow::payee) {
                montantPayees += montant;
                ++nbPayees;
            }
        }
    }

    FacturesStatFigures figures;
    if (serveur) {
        // The count adds the same three statuses that estAPayer accepts for the local total; the
        // two lists must change together or the figure would shift with its source.
        fill(figures.aPayer, serveur->montantHtAPayer,
             serveur->aPayer + serveur->paiementProgramme + serveur->soldeAPayer, montantAPayer, nbAPayer,
             partiel);
        fill(figures.echeance7j, serveur->montantHtEcheance7j, serveur->echeance7j, montantEcheance,
             nbEcheance, partiel);
        fill(figures.payees, serveur->montantHtPayee, serveur->payee, montantPayees, nbPayees, partiel);
    } else {
        fill(figures.aPayer, std::nullopt, std::nullopt, montantAPayer, nbAPayer, partiel);
        fill(figures.echeance7j, std::nullopt, std::nullopt, montantEcheance, nbEcheance, partiel);
        fill(figures.payees, std::nullopt, std::nullopt, montantPayees, nbPayees, partiel);
    }
    return figures;
}

}  // namespace tavik::achats
