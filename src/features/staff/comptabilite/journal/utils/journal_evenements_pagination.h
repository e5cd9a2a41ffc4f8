#pragma once

// The paging of the event journal: pages of 50 events, asked 51 at a time.

#include "core/utils/paged_offset.h"

#include <QList>
#include <QString>

namespace tavik::comptabilite {

// offset + 50 when the answer held 51 rows or more; otherwise the offset unchanged.
qint64 offsetPageSuivanteJournal(qint64 lignesRecues, qint64 offset);

// "Aucun évènement sur cette page", "Évènement 51", "Évènements 51 à 53".
QString libellePaginationJournal(qint64 lignesAffichees, qint64 offset);

// The rows a page shows: the first 50 of the answer when it holds more, else all of it.
template <class T>
QList<T> lignesAfficheesJournal(const QList<T>& reponse) {
    return reponse.first(lignesAffichees(reponse.size()));
}

}  // namespace tavik::comptabilite
