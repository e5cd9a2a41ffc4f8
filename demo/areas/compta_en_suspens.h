#pragma once

// The restaurant's postings queued for its books and not made yet: one attempt at a posting, the
// same whoever runs it again (the restaurant or the publisher, one at a time or in a batch), and
// the rule that a piece already in the books is never booked again: a sale or a cash difference of
// a day its Z has booked is done, whatever its queue said.

#include "backend/demo_backend.h"

#include <QJsonObject>

namespace tavik::demo::compta_en_suspens {

inline const QString kFileDesComptabilisations = QStringLiteral("admin_outbox");

// Whether the books already hold the piece a queued posting comes from.
bool dejaDansLesLivres(const DemoStore& store, const QJsonObject& entree);

// One attempt: a posting already in the books, or marked to succeed, is done (nothing is booked
// again); the others fail again with their cause. The entry as stored.
QJsonObject tenter(DemoBackend& backend, QJsonObject entree);

}  // namespace tavik::demo::compta_en_suspens
