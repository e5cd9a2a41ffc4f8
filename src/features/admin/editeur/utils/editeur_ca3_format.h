#pragma once

// The texts of a VAT period's bounds, of a countdown to a deadline and of the expiry of a right
// to recover VAT. Days are counted on calendar dates, so a daylight-saving change never moves
// a count.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::editeur {

struct EditeurPeriodeTva;

// "01/01/2026 → 31/03/2026".
QString formaterBornesPeriode(const QDate& debut, const QDate& fin);
// Calendar days from today (the local date of `maintenant`, the container clock's instant) to
// the date: positive in the future, 0 today, negative in the past.
int joursAvant(const QDate& date, const QDateTime& maintenant);
// "Récupérable jusqu’au 05/03/2026 — 4 jours restants", "Dernier jour : …", "Délai dépassé
// depuis le …"; none without a date.
std::optional<QString> libellePeremption(const std::optional<QDate>& date, const QDateTime& maintenant);
// "Dans 5 jours", "Demain", "Aujourd’hui", "En retard d’un jour", "En retard de 4 jours".
QString libelleCompteARebours(int jours);

// Whether the period's return is not filed (a draft, or prepared) after its filing deadline.
bool depotEnRetard(const EditeurPeriodeTva& periode, const QDateTime& maintenant);
// The returns not filed after their deadline, oldest first.
QList<EditeurPeriodeTva> periodesEnRetardDeDepot(const QList<EditeurPeriodeTva>& periodes,
                                                 const QDateTime& maintenant);
// What the warning says of them: "Octobre 2026 (échéance du 24/11/2026, dépassée de 39 jours)"
// and what a late filing exposes to; empty without any.
QString texteRetardDeDepot(const QList<EditeurPeriodeTva>& enRetard, const QDateTime& maintenant);

}  // namespace tavik::editeur
