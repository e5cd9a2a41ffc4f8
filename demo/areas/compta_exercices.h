#pragma once

// The restaurant's fiscal years, calendar years, and their closing. A year before the first the
// books hold was closed elsewhere (its balance sheet opens the books); a year that is over stays
// "EN_CLOTURE" until the restaurant closes it, once its books are complete; the current year is
// "OUVERT". A closed year's books are what they were at its closing, and the next year opens on
// its closing balance sheet; until then, that opening is provisional.

#include "areas/compta_operations.h"

#include <QDateTime>
#include <QSet>

#include <optional>

namespace tavik::demo::compta_ledger::exercices {

inline const QString kClotures = QStringLiteral("exercices_clotures");

// What a closing keeps: the entries the year held and the balances it closed on.
struct Cloture {
    int annee = 0;
    QDateTime le;
    QSet<QString> ecritures;
    QList<operations::SoldeTiers> soldes;
};

std::optional<Cloture> clotureDe(const DemoStore& store, const QString& restoId, int annee);

// "OUVERT", "EN_CLOTURE" or "CLOTURE".
QString statutDe(const DemoStore& store, const QString& restoId, int annee, const QDate& aujourdhui);

// Whether the opening of `annee` is provisional: the year before it is in the books and not closed.
bool ouvertureProvisoire(const DemoStore& store, const QString& restoId, int annee, const QDate& aujourdhui);

// The fiscal years the restaurant's pages list, oldest first: from the first the books hold (or
// last year) to the current one.
QList<int> anneesListees(const DemoStore& store, const QString& restoId, const QDate& aujourdhui);

// "exo-2026"
QString idDe(int annee);

// How a closing knows an entry again: its id, or for a month's closing operation its journal,
// piece and day.
QString cleDe(const Ecriture& e);

// Keeps the closing of `annee`: the year's entries and its closing balances.
void enregistrer(DemoStore& store, const QString& restoId, int annee, const QDateTime& le,
                 const QList<Ecriture>& ecrituresDeLAnnee);

}  // namespace tavik::demo::compta_ledger::exercices
