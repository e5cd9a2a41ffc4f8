#include "features/staff/achats/fournisseurs/state/fournisseur_form_notifier.h"

#include "core/state/current_context_providers.h"
#include "features/staff/achats/fournisseurs/data/fournisseurs_api.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

QString FournisseurFormState::toString() const {
    return formStateText(u"FournisseurFormState"_s, *this);
}

std::optional<QString> FournisseurFormNotifier::nullIfBlank(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

QCoro::Task<bool> FournisseurFormNotifier::submit(FournisseurFormTexts texts,
                                                  std::optional<Fournisseur> editing) {
    auto keep = retain();
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        failSubmit(u"Restaurant non sélectionné"_s);
        co_return false;
    }
    const FournisseurSaisie saisie{
        .nom = texts.nom.trimmed(),
        .siret = nullIfBlank(texts.siret),
        .iban = nullIfBlank(texts.iban),
        .bic = nullIfBlank(texts.bic),
        .description = nullIfBlank(texts.description),
        .telephone = nullIfBlank(texts.telephone),
        .email = nullIfBlank(texts.email),
        .tvaIntraCommunautaire = nullIfBlank(texts.tvaIntraCommunautaire),
        .rcs = nullIfBlank(texts.rcs),
        .adresse = nullIfBlank(texts.adresse),
    };
    auto saving = submitWith(
        u"FournisseurFormNotifier.submit"_s,
        [api = ref().read(fournisseursApiProvider), saisie, restoId = *restoId,
         editing = std::move(editing)]() -> QCoro::Task<> {
            if (editing) {
                auto updating = api->update(editing->id, saisie, restoId, editing->actif);
                co_await updating;
            } else {
                auto creating = api->create(saisie, restoId);
                co_await creating;
            }
        },
        {.notFound = u"Fournisseur introuvable"_s});
    co_return co_await saving;
}

const NotifierProvider<FournisseurFormNotifier> fournisseurFormNotifierProvider{
    "fournisseurFormNotifierProvider", AutoDispose};

}  // namespace tavik::achats
