#pragma once

// The bookkeeping reads every accounting screen shares. The lists are keyed by the restaurant and
// dropped when no screen watches them; an entries page is keyed by every value it was asked with,
// so equal questions share one request and invalidating one key asks it again.

#include "features/staff/comptabilite/socle_compta/models/ecriture_journal.h"
#include "features/staff/comptabilite/socle_compta/models/exercice_comptable.h"
#include "features/staff/comptabilite/socle_compta/models/journal_comptable.h"
#include "features/staff/comptabilite/socle_compta/models/plan_comptable_entree.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tavik::comptabilite {

class SocleComptaApi;

struct EcrituresJournalCle {
    QString restoId;
    QString journalId;
    QDate dateDebut;
    QDate dateFin;
    std::optional<QString> q;
    bool inclureBrouillons = false;
    int offset = 0;
    int limit = 25;

    bool operator==(const EcrituresJournalCle&) const = default;
};
size_t qHash(const EcrituresJournalCle& cle, size_t seed = 0);

extern const Provider<std::shared_ptr<SocleComptaApi>> socleComptaApiProvider;
extern const FutureProviderFamily<QList<ExerciceComptable>, QString> exercicesComptablesProvider;
extern const FutureProviderFamily<QList<JournalComptable>, QString> journauxComptablesProvider;
extern const FutureProviderFamily<JournalEcrituresPage, EcrituresJournalCle> ecrituresJournalProvider;
// The whole chart: root accounts, then detailed accounts (never both at once), merged and sorted.
extern const FutureProvider<QList<PlanComptableEntree>> planComptableProvider;

}  // namespace tavik::comptabilite
