#pragma once

// The reads of the event journal: its client, the current page (the latest filter wins), the
// names of the establishment's users (never a failure: missing names fall back on the id) and the
// events of one object. The page and the history are dropped when no screen watches them.

#include "features/staff/comptabilite/journal/models/journal_auteurs.h"
#include "features/staff/comptabilite/journal/models/journal_evenement.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QList>
#include <QString>

#include <memory>
#include <utility>

namespace tavik::comptabilite {

class JournalEvenementsApi;

// The object whose history is read: its id and its kind.
struct JournalObjetCle {
    QString entityId;
    QString entityType;
    bool operator==(const JournalObjetCle&) const = default;
};
size_t qHash(const JournalObjetCle& cle, size_t seed = 0);

extern const Provider<std::shared_ptr<JournalEvenementsApi>> journalEvenementsApiProvider;
// The raw answer of the current page (up to 51 events); empty without an establishment.
extern const FutureProvider<QList<JournalEvenement>> journalEvenementsProvider;
extern const FutureProvider<JournalAuteurs> journalAuteursProvider;
extern const FutureProviderFamily<QList<JournalEvenement>, JournalObjetCle> journalHistoriqueObjetProvider;

}  // namespace tavik::comptabilite
