#pragma once

// The vault's reads: the client, the first 50 documents of one search in one establishment, and
// the establishment's vault figures. Both reads are dropped when no view watches them; a screen
// reloads by invalidating the entry of the same key.

#include "features/staff/comptabilite/models/legacy_document.h"
#include "features/staff/comptabilite/models/legacy_document_stats.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QString>

#include <memory>
#include <optional>

namespace tavik::comptabilite {

class LegacyDocumentsApi;

struct LegacyDocumentsListKey {
    std::optional<QString> q;
    QString restoId;
    bool operator==(const LegacyDocumentsListKey&) const = default;
};
size_t qHash(const LegacyDocumentsListKey& key, size_t seed = 0);

extern const Provider<std::shared_ptr<LegacyDocumentsApi>> legacyDocumentsApiProvider;
extern const FutureProviderFamily<LegacyDocumentList, LegacyDocumentsListKey> legacyDocumentsListProvider;
extern const FutureProviderFamily<LegacyDocumentStats, QString> legacyDocumentsStatsProvider;

}  // namespace tavik::comptabilite
