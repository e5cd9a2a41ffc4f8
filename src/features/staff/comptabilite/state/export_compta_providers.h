#pragma once

// The accounting exports' reads: the two clients, the fiscal years of an establishment and the
// FEC summary of a period (by dates) or of a whole fiscal year. Each entry is dropped when no view
// watches it; the page reloads one by invalidating the same key.

#include "features/staff/comptabilite/models/fec_export.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QList>
#include <QString>

#include <memory>

namespace tavik::comptabilite {

class ExportComptaApi;
class PackComptableApi;

struct FecSummaryCle {
    QString dateDebut;
    QString dateFin;
    QString restoId;
    bool operator==(const FecSummaryCle&) const = default;
};
size_t qHash(const FecSummaryCle& cle, size_t seed = 0);

struct FecSummaryExerciceCle {
    QString idExercice;
    QString restoId;
    bool operator==(const FecSummaryExerciceCle&) const = default;
};
size_t qHash(const FecSummaryExerciceCle& cle, size_t seed = 0);

extern const Provider<std::shared_ptr<ExportComptaApi>> exportComptaApiProvider;
extern const Provider<std::shared_ptr<PackComptableApi>> packComptableApiProvider;
extern const FutureProviderFamily<QList<FecExercice>, QString> fecExercicesProvider;
extern const FutureProviderFamily<FecSummary, FecSummaryCle> fecSummaryProvider;
extern const FutureProviderFamily<FecSummary, FecSummaryExerciceCle> fecSummaryExerciceProvider;

}  // namespace tavik::comptabilite
