#pragma once

// The audited corrections of a validated piece in the publisher's books: a correction applies the
// changed facts or line treatment to the piece, records the states before and after in its
// history, and, for each filed return the piece fed, computes the delta between what was declared
// and what is now right, classifies it and presents the regularisation ways. Nothing filed is
// changed. A request that changes nothing is refused, and nothing is recorded.

#include "areas/editeur_rows.h"

namespace tavik::demo::editeur {

local_http::HttpAnswer corrigerPiece(DemoBackend& backend, const DemoCall& call, QJsonObject achat);

// The piece's history: its corrections and each corrected line's qualification versions.
QJsonObject historiqueCorrectionsDe(DemoBackend& backend, const QJsonObject& achat);

// The period ids a correction concerns: its own, then those of its frozen contributions.
QStringList periodesConcerneesParCorrection(const QJsonObject& correction);

}  // namespace tavik::demo::editeur
