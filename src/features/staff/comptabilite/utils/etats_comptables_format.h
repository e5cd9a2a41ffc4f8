#pragma once

// The period of the accounting statements and the way their dates are written: the server's
// "yyyy-MM-dd" texts turned to French day order, and the bounds a ledger location carries.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

// A period of whole days, both included.
struct PeriodeEtats {
    QDate debut;
    QDate fin;
    bool operator==(const PeriodeEtats&) const = default;
};

// The whole calendar month of `maintenant` (local time, midnight to midnight), not up to today.
PeriodeEtats periodeEtatsParDefaut(const QDateTime& maintenant);

// An amount of the balance or a ledger, the French way: "1 234,56 €", the thousands apart (a narrow
// no-break space) and the euro sign held to its number (a no-break space) so that a narrow column
// never sends it to a line of its own.
QString montantEtatFr(double montant);

// "2024-03-15" (or a timestamp starting so) -> "15/03/2024", as written: no time zone and no
// range check. Any text of another shape comes back unchanged.
QString formatDateIsoFr(const QString& date);
// "01/01/2024 → 31/01/2024".
QString libellePeriodeIso(const QString& debut, const QString& fin);

// A bound of the ledger's location ("2024-03-05"); nothing unless it has 10 characters, three
// integer pieces, a month of 1 to 12 and a day of 1 to 31. A day past the month's end carries into
// the next month (2024-02-31 is 2 March), as links written by hand expect.
std::optional<QDate> parseBorneGrandLivre(const std::optional<QString>& texte);

}  // namespace tavik::comptabilite
