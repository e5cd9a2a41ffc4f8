#pragma once

// Which entries may be reversed, and why the others may not. The server decides in the end; these
// rules spare the user a request that it would refuse.

#include "features/staff/comptabilite/socle_compta/models/ecriture_journal.h"
#include "features/staff/comptabilite/socle_compta/models/exercice_comptable.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

// The first fiscal year of the list that contains `date`.
std::optional<ExerciceComptable> exercicePour(const QList<ExerciceComptable>& exercices,
                                              const QDateTime& date);

// The text that blocks every reversal (no fiscal year holds `maintenant`, or it is closed); none
// with an empty list, where the client blocks nothing.
std::optional<QString> blocageGlobal(const QList<ExerciceComptable>& exercices, const QDateTime& maintenant);

// None when the entry may be reversed, otherwise the reason shown under it.
std::optional<QString> raisonNonContrePassable(const EcritureJournal& ecriture,
                                               const QList<ExerciceComptable>& exercices,
                                               const std::optional<QString>& blocage);

}  // namespace tavik::comptabilite
