/*
 * Holds the article form's choices and saves them, then attaches the barcodes typed before the
 * article existed. The setters and prefill go through update, which publishes a changed copy of
 * the state, and submit joins those choices with the text values the form passes in. A creation
 * leaves its id in createdItemId_, which associateBarcodesAfterCreate reads, so that call comes
 * after a successful submit. Without that id it searches the restaurant's articles by label.
 */
#include "features/staff/stocks/state/inventory_item_form_notifier.h"

#include "core/api/app_exception.h"
#include "core/api/services/inventory_items_api.h"
#include "core/api/validation_errors.h"
#include "core/models/record_text.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"

#include <QHash>

#include <algorithm>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// A missing record becomes a null Json, so the text still shows the key.
template <class R>
Json optionalRecord(const std::optional<R>& record) {
    return record ? record->toJson() : Json();
}

// An empty id counts as no restaurant, so callers have one case to test.
std::optional<QString> currentRestoId(Ref& ref) {
    const std::optional<QString> id = ref.read(currentRestoIdProvider);
    return id && !id->isEmpty() ? id : std::nullopt;
}

}  // namespace

QString InventoryItemFormState::toString() const {
    return recordText(u"InventoryItemFormState", Json::object({
                                                     {"is_submitting", isSubmitting},
                                                     {"actif", actif},
                                                     {"unite", unite},
                                                     {"ligne_compte_stock", optionalRecord(ligneCompteStock)},
                                                     {"fournisseur", optionalRecord(fournisseur)},
                                                     {"ligne_compte_achat", optionalRecord(ligneCompteAchat)},
                                                     {"tva", optionalRecord(tva)},
                                                     {"field_errors", Json(fieldErrors)},
                                                     {"global_error", globalError},
                                                 }));
}

// Hashing the text keeps equal states on equal hashes, since both print alike. A new field must
// also enter toString to influence the hash.
size_t qHash(const InventoryItemFormState& state, size_t seed) {
    return qHashMulti(seed, QByteArrayView("InventoryItemFormState"), state.toString());
}

// Changes a copy and publishes it whole, so the current state is not altered in place. A choice
// that arrives once the notifier is unmounted is dropped.
void InventoryItemFormNotifier::update(const std::function<void(InventoryItemFormState&)>& change) {
    if (!mounted()) {
        return;
    }
    InventoryItemFormState next = state();
    change(next);
    setState(std::move(next));
}

void InventoryItemFormNotifier::setUnite(std::optional<QString> unite) {
    update([&](InventoryItemFormState& s) { s.unite = std::move(unite); });
}

void InventoryItemFormNotifier::setActif(bool actif) {
    update([&](InventoryItemFormState& s) { s.actif = actif; });
}

void InventoryItemFormNotifier::setFournisseur(achats::Fournisseur fournisseur) {
    update([&](InventoryItemFormState& s) { s.fournisseur = std::move(fournisseur); });
}

void InventoryItemFormNotifier::setTva(catalogue::Tva tva) {
    update([&](InventoryItemFormState& s) { s.tva = std::move(tva); });
}

void InventoryItemFormNotifier::setLigneCompteAchat(catalogue::LigneCompte ligne) {
    update([&](InventoryItemFormState& s) { s.ligneCompteAchat = std::move(ligne); });
}

void InventoryItemFormNotifier::setLigneCompteStock(catalogue::LigneCompte ligne) {
    update([&](InventoryItemFormState& s) { s.ligneCompteStock = std::move(ligne); });
}

// The supplier, tax and account choices stay as they are. The form must set them through their
// setters before submit, which sends no id for a choice that is unset.
void InventoryItemFormNotifier::prefill(const InventoryItem& item) {
    update([&](InventoryItemFormState& s) {
        s.unite = item.unite;
        s.actif = item.actif;
    });
}

QCoro::Task<bool> InventoryItemFormNotifier::submit(std::optional<InventoryItem> editing, QString libelle,
                                                    std::optional<double> quantiteReappro,
                                                    std::optional<double> seuilReappro, QString unite,
                                                    double quantiteActuelle) {
    auto keep = retain();
    const std::optional<QString> restoId = currentRestoId(ref());
    if (!restoId) {
        failSubmit(u"Restaurant non sélectionné"_s);
        co_return false;
    }
    // The choices are copied once, before the save starts changing the state, so every value sent
    // belongs to the same moment.
    const InventoryItemFormState form = state();
    const auto idOf = [](const auto& record) {
        return record ? std::optional<QString>(record->id) : std::nullopt;
    };
    // The unit comes from the parameter and not from form.unite, while the active flag comes from
    // the state. For the quantity, an article loaded with 12 and a quantiteActuelle of 5 sends 12
    // on an update; a creation sends 5.
    const InventoryItemValues values{
        .libelle = libelle,
        .unite = unite,
        .quantiteStock = editing ? editing->quantiteStock : quantiteActuelle,
        .actif = form.actif,
        .idResto = *restoId,
        .seuilReappro = seuilReappro,
        .quantiteReappro = quantiteReappro,
        .idFournisseurPrefere = idOf(form.fournisseur),
        .idLigneCompte = idOf(form.ligneCompteStock),
        .idTvaAchat = idOf(form.tva),
        .idLigneCompteAchat = idOf(form.ligneCompteAchat),
    };
    auto saving = submitWith(u"InventoryItemFormNotifier.submit"_s,
                             [this, api = ref().read(inventoryItemsApiProvider),
                              editingId = editing ? std::optional<QString>(editing->id) : std::nullopt,
                              values]() -> QCoro::Task<> {
                                 if (editingId) {
                                     auto updating = api->update(*editingId, values);
                                     co_await updating;
                                 } else {
                                     auto creating = api->create(values);
                                     // Set once the server has answered; a failed creation or an
                                     // update leaves the former value.
                                     createdItemId_ = co_await creating;
                                 }
                             },
                             // The one conflict of an article's save: a name another article holds.
                             {.conflictField = u"libelle"_s});
    co_return co_await saving;
}

// Takes its own copies and is static, so it touches no notifier state while the list loads. A
// failed listing is logged and gives none, just like a label that nothing matches.
QCoro::Task<std::optional<QString>> InventoryItemFormNotifier::resolveCreatedItemId(
    std::shared_ptr<InventoryItemsApi> api, QString restoId, QString libelle) {
    QList<InventoryItem> items;
    try {
        auto listing = api->listByResto(restoId);
        items = co_await listing;
    } catch (const std::exception&) {
        ErrorReporter::log(u"resolveCreatedItemId failed"_s, log_names::kBarcodes, std::current_exception());
        co_return std::nullopt;
    }
    const QString wanted = libelle.trimmed().toLower();
    std::optional<InventoryItem> newest;
    for (const InventoryItem& item : std::as_const(items)) {
        // Labels can repeat, so the creation time decides: of "Farine " and "farine", the one
        // created later wins. On equal times the first listed stays, as the comparison is strict.
        if (item.libelle.trimmed().toLower() == wanted && (!newest || item.createdAt > newest->createdAt)) {
            newest = item;
        }
    }
    co_return newest ? std::optional<QString>(newest->id) : std::nullopt;
}

// Finds the article's id first, then sends one request per draft. Nothing is written to the form's
// state; the outcome is in the report alone.
QCoro::Task<PendingBarcodesReport> InventoryItemFormNotifier::associateBarcodesAfterCreate(
    QList<BarcodeDraft> drafts, QString libelle) {
    auto keep = retain();
    PendingBarcodesReport report;
    if (drafts.isEmpty()) {
        // With nothing to attach the report counts as complete, and no request is sent.
        report.itemResolved = true;
        co_return report;
    }
    // Gathered beforehand because both early exits below, no restaurant and no article found,
    // report every code as failed.
    QStringList everyCode;
    for (const BarcodeDraft& draft : std::as_const(drafts)) {
        everyCode << draft.code;
    }
    const std::optional<QString> restoId = currentRestoId(ref());
    if (!restoId) {
        report.failedCodes = everyCode;
        co_return report;
    }
    const std::shared_ptr<InventoryItemsApi> api = ref().read(inventoryItemsApiProvider);
    // The id from the creation spares the listing and cannot pick a namesake.
    std::optional<QString> itemId = createdItemId_;
    if (!itemId) {
        auto resolving = resolveCreatedItemId(api, *restoId, libelle);
        itemId = co_await resolving;
    }
    if (!itemId) {
        report.failedCodes = everyCode;
        co_return report;
    }
    report.itemResolved = true;
    // The try sits inside the loop so that a refusal costs one code. With three drafts and the
    // second refused, associatedCount is 2, failedCodes holds the second code and isComplete() is
    // false.
    for (const BarcodeDraft& draft : std::as_const(drafts)) {
        try {
            auto attaching = api->associateBarcode(*itemId, draft.code, draft.containerTypeId, draft.manual);
            co_await attaching;
            ++report.associatedCount;
        } catch (const std::exception&) {
            ErrorReporter::log(u"associateBarcode after create failed"_s, log_names::kBarcodes,
                               std::current_exception());
            report.failedCodes << draft.code;
        }
    }
    co_return report;
}

using namespace Qt::StringLiterals;

const NotifierProvider<InventoryItemFormNotifier> inventoryItemFormNotifierProvider{
    "inventoryItemFormNotifierProvider", AutoDispose};

}  // namespace tavik::stocks
