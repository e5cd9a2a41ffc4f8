#pragma once

// The reads of the sealed archives: their client and the page on screen under the current filter
// (asked 51 rows, 50 shown), dropped when no screen watches it.

#include "features/staff/comptabilite/archives/models/archive_comptable.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <memory>

namespace tavik::comptabilite {

class ArchivesApi;

extern const Provider<std::shared_ptr<ArchivesApi>> archivesApiProvider;
// Empty without an establishment (no request).
extern const FutureProvider<PageArchives> archivesListProvider;
// What the chain check found for the current establishment; none without one (no request).
extern const FutureProvider<EtatChaineArchives> archivesChaineProvider;

}  // namespace tavik::comptabilite
