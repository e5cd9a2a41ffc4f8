/*
 * Settles one attempt at a queued posting and stores the result in the queue. The stored Z tickets
 * are checked first, and a match there overrides any recorded failure. Otherwise the entry's own
 * fields decide whether it ends done, waits for another try or is given up; no journal entry is
 * written here.
 */
#include "areas/compta_en_suspens.h"

#include "areas/area_support.h"
#include "areas/compta_ledger.h"

namespace tavik::demo::compta_en_suspens {

using namespace Qt::StringLiterals;

bool dejaDansLesLivres(const DemoStore& store, const QJsonObject& entree) {
    // The till's day is booked from its Z: its sales and the difference its count found.
    const QString source = entree.value("source_type"_L1).toString();
    if (source != u"TICKET_ADDITION_DIRECTE" && source != u"ECART_CAISSE_TICKET_Z") {
        return false;
    }
    const QDateTime at = QDateTime::fromString(entree.value("created_at"_L1).toString(), Qt::ISODateWithMs);
    if (!at.isValid()) {
        return false;
    }
    // Both instants go through jourDeService, as the ledger's own dates do, so the match is by
    // service day, whichever register the Z came from.
    const QDate jour = compta_ledger::jourDeService(at);
    for (const QJsonObject& z :
         store.where(u"ventes_tickets_z"_s, u"id_resto"_s, entree.value("id_resto"_L1))) {
        const QDateTime fin = QDateTime::fromString(z.value("date_fin"_L1).toString(), Qt::ISODateWithMs);
        if (fin.isValid() && compta_ledger::jourDeService(fin) == jour) {
            return true;
        }
    }
    return false;
}

QJsonObject tenter(DemoBackend& backend, QJsonObject entree) {
    const QString now = area::isoTime(backend.now());
    entree.insert(u"last_attempt_at"_s, now);
    // A missing last_error is undefined in Qt, not null, so such an entry does not pass the third
    // test.
    if (dejaDansLesLivres(backend.store(), entree) ||
        entree.value(u"_retry_outcome"_s).toString() == u"DONE" ||
        (entree.value(u"status"_s).toString() != u"FAILED" && entree.value(u"last_error"_s).isNull())) {
        entree.insert(u"status"_s, u"DONE"_s);
        entree.insert(u"done_at"_s, now);
        entree.insert(u"last_error"_s, QJsonValue());
        entree.insert(u"next_attempt_at"_s, QJsonValue());
    } else {
        const int retries = entree.value(u"retry_count"_s).toInt() + 1;
        entree.insert(u"retry_count"_s, retries);
        // With max_retries at 3, the second failure stores 2 and PENDING, the third stores 3 and
        // FAILED.
        const bool givenUp = retries >= entree.value(u"max_retries"_s).toInt();
        entree.insert(u"status"_s, givenUp ? u"FAILED"_s : u"PENDING"_s);
        entree.insert(u"next_attempt_at"_s,
                      givenUp ? QJsonValue() : QJsonValue(area::isoTime(backend.now().addSecs(15 * 60))));
    }
    backend.store().replace(kFileDesComptabilisations, entree);
    return entree;
}

}  // namespace tavik::demo::compta_en_suspens
