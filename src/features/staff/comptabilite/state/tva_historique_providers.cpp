#include "features/staff/comptabilite/state/tva_historique_providers.h"

#include "features/staff/comptabilite/data/ca3_api.h"
#include "features/staff/comptabilite/data/legacy_documents_api.h"
#include "features/staff/comptabilite/state/ca3_providers.h"
#include "features/staff/comptabilite/state/legacy_documents_providers.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace tavik::comptabilite {

namespace {

// The three VAT kinds of the vault, in the order their lists are put together.
constexpr LegacyDocumentType kTypesTva[] = {LegacyDocumentType::ca3Recapitulatif,
                                            LegacyDocumentType::ca3AccuseReception,
                                            LegacyDocumentType::ca3Declaration};
constexpr int kLimiteParType = 200;

}  // namespace

const FutureProviderFamily<Ca3DeclarationsParPeriode, QString> tvaHistoriqueDeclarationsProvider{
    "tvaHistoriqueDeclarationsProvider", AutoDispose,
    [](Ref& ref, const QString& restoId) -> QCoro::Task<Ca3DeclarationsParPeriode> {
        const QString id = restoId;
        const std::shared_ptr<Ca3Api> api = ref.watch(ca3ApiProvider);
        auto loading = api->listDeclarations(id);
        const Ca3DeclarationListe liste = co_await loading;
        Ca3DeclarationsParPeriode parPeriode;
        for (const Ca3DeclarationListItem& item : liste.items) {
            parPeriode.insert(item.periodeStr, item);
        }
        co_return parPeriode;
    }};

const FutureProviderFamily<QList<LegacyDocument>, QString> tvaHistoriqueDocumentsProvider{
    "tvaHistoriqueDocumentsProvider", AutoDispose,
    [](Ref& ref, const QString& restoId) -> QCoro::Task<QList<LegacyDocument>> {
        const QString id = restoId;
        const std::shared_ptr<LegacyDocumentsApi> api = ref.watch(legacyDocumentsApiProvider);
        // The three requests leave together (tasks start at once); each is awaited so that none
        // is left running unobserved, then the first failure in that order fails the whole.
        std::vector<QCoro::Task<LegacyDocumentList>> lectures;
        for (const LegacyDocumentType type : kTypesTva) {
            lectures.push_back(api->list(id, std::nullopt, type, kLimiteParType));
        }
        QList<LegacyDocument> documents;
        std::exception_ptr premierEchec;
        for (QCoro::Task<LegacyDocumentList>& lecture : lectures) {
            try {
                const LegacyDocumentList liste = co_await lecture;
                documents.append(liste.items);
            } catch (...) {
                if (!premierEchec) {
                    premierEchec = std::current_exception();
                }
            }
        }
        if (premierEchec) {
            std::rethrow_exception(premierEchec);
        }
        std::stable_sort(
            documents.begin(), documents.end(),
            [](const LegacyDocument& a, const LegacyDocument& b) { return a.uploadedAt > b.uploadedAt; });
        co_return documents;
    }};

}  // namespace tavik::comptabilite
