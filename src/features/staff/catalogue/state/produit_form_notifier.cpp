/*
 * Fills the product form, applies the user's changes to it, and runs its requests for VAT rates,
 * the sales account and images. A change is made on a copy of the state, which setState then puts
 * in place. After a wait, the coroutines check that the notifier is still mounted and take the
 * state afresh, so what was typed meanwhile is kept. Requests for a sales account are numbered so
 * that only the latest may change the form, and each has a SuggestionRun through which other
 * coroutines can wait for its end.
 */
#include "features/staff/catalogue/state/produit_form_notifier.h"

#include <QLocale>
#include "core/utils/money.h"

#include <cmath>

#include "core/api/services/media_api.h"
#include "core/api/services/service_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/catalogue/state/catalogue_providers.h"
#include "platform/async/launch.h"

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

namespace {

QString wholeOrEmpty(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QString();
}

bool isBlankProduitField(const std::optional<QString>& text) {
    return !text || text->isEmpty();
}

}  // namespace

QString doubleToInput(double value) {
    // A price goes back into its field as a French user types it: 18,50, never 18.5.
    return formatPriceFr(value);
}

// The run is marked done before anyone is woken. The waiters are moved out of the member first,
// because a resumed coroutine runs at once, inside this loop, and could otherwise alter the list
// being walked.
void ProduitFormNotifier::SuggestionRun::finish() {
    done_ = true;
    for (std::coroutine_handle<> waiter : std::exchange(waiters_, {})) {
        waiter.resume();
    }
}

// ---- loading ----

void ProduitFormNotifier::init(const ProduitDetail& produit) {
    // Records which image belongs to the saved product, so that deleteImage can tell it from one
    // uploaded since.
    savedImage_.setSaved(produit.pathImage);
    // Starts from a new state rather than the current one, so nothing from before the call
    // remains. The VAT rates are not set here, as the product gives only their ids.
    ProduitFormState next;
    next.nom = produit.nom;
    next.description = produit.description.value_or(QString());
    next.prix = doubleToInput(produit.prix);
    next.isHappyHour = produit.isHappyHour;
    next.hhPrix = produit.hhPrix ? doubleToInput(*produit.hhPrix) : QString();
    next.categorieId = produit.idCategorie;
    next.categorieLibelle = produit.categorieLibelle;
    next.allergenes = produit.allergenes;
    next.disponible = produit.disponible;
    next.catalogVisibility = produit.catalogVisibility;
    next.cuisine = produit.cuisine;
    next.typeVente = produit.typeVente;
    next.prepStationIds = produit.idsPrepStation;
    next.ligneCompteId = produit.idLigneCompte;
    next.pathImage = produit.pathImage;
    next.tempsPreparation = wholeOrEmpty(produit.tempsPreparation);
    next.tempsCuisson = wholeOrEmpty(produit.tempsCuisson);
    next.isPerso = produit.estPersonnalisable;
    for (const SectionComponentDetail& section : produit.sectionComponents) {
        next.sections.append(SectionComponentRequest::fromDetail(section));
    }
    // Must come before the three loads below: they start from the state in place, the first reads
    // the type of sale from it, and a later setState of this copy would overwrite what they had
    // written.
    setState(next);
    loadCompteVenteAuto();
    launch(nullptr, resolveTvaFromId(produit.idTva, false));
    launch(nullptr, resolveTvaFromId(produit.idTvaEmporter, true));
}

// Does nothing once a section exists, so it can be called again without losing a composition.
void ProduitFormNotifier::seedDefaultSection() {
    if (!state().sections.isEmpty()) {
        return;
    }
    ProduitFormState next = state();
    next.sections = {SectionComponentRequest{.nom = QString::fromUtf16(kDefaultSectionName),
                                             .quantiteMax = 50,
                                             .quantiteMin = 0,
                                             .components = {}}};
    setState(next);
}

void ProduitFormNotifier::prefillFromInventoryItem(const CatalogueInventoryItem& item) {
    ProduitFormState next = state();
    next.nom = item.libelle;
    next.isPerso = false;
    // Replaces the whole composition by one section whose bounds are both 1, holding the article
    // itself with a quantity of 1. Fields other than the name and the mode keep their values.
    next.sections = {
        SectionComponentRequest{.nom = u"Contenu"_s,
                                .quantiteMax = 1,
                                .quantiteMin = 1,
                                .components = {ProductComponentRequest{.libelle = item.libelle,
                                                                       .inventoryItemId = item.id,
                                                                       .prixUnitaire = std::nullopt,
                                                                       .quantite = 1.0,
                                                                       .unite = item.unite}}}};
    setState(next);
}

// Takes the id by value because the coroutine can outlive the caller's argument. A blank id, or
// one that is not in the list, leaves the selected rate as it is.
QCoro::Task<> ProduitFormNotifier::resolveTvaFromId(std::optional<QString> id, bool emporter) {
    if (isBlankProduitField(id)) {
        co_return;
    }
    auto keep = retain();
    try {
        auto loading = ref().readFuture(tvaListProvider);
        const QList<Tva> rates = co_await loading;
        if (!mounted()) {
            co_return;
        }
        for (const Tva& rate : rates) {
            if (rate.id == *id) {
                // The state is copied only now, after the wait: init starts this coroutine twice,
                // for the usual rate and the takeaway one, and a copy taken earlier could undo the
                // other's result.
                ProduitFormState next = state();
                (emporter ? next.tvaEmporterSelected : next.tvaSelected) = rate;
                setState(next);
                break;
            }
        }
    } catch (const std::exception&) {
        // Without the list the rate stays empty; the checks then ask for it.
    }
}

// ---- sales account ----

std::shared_ptr<ProduitFormNotifier::SuggestionRun> ProduitFormNotifier::loadCompteVenteAuto() {
    // Raising the number makes any run still waiting stale. If run 1 is waiting when the type of
    // sale changes, run 2 starts and the answer to run 1 is dropped, since 1 is no longer the
    // current number.
    ++compteVenteAutoSeq_;
    auto run = std::make_shared<SuggestionRun>();
    // Stored before the launch, so whoever looks for the current run finds this one. The member
    // keeps it after it has ended.
    compteVenteAutoRun_ = run;
    launch(nullptr, runLoadCompteVenteAuto(compteVenteAutoSeq_, run));
    return run;
}

// Ends a load that gave no account. The argument is true when an account was expected but not
// obtained, and false for the type autre, for which none is asked.
void ProduitFormNotifier::applyCompteVenteIndisponible(bool unavailable) {
    ProduitFormState next = state();
    // Only an account filled in by a suggestion is cleared; one chosen by hand stays. The test has
    // to come before the flag is reset below.
    if (next.ligneCompteRempliAutomatiquement) {
        next.ligneCompteId.reset();
        next.ligneCompteLabel.reset();
    }
    next.compteVenteAuto.reset();
    next.isCompteVenteAutoLoading = false;
    next.compteVenteAutoIndisponible = unavailable;
    next.ligneCompteRempliAutomatiquement = false;
    setState(next);
}

QCoro::Task<> ProduitFormNotifier::runLoadCompteVenteAuto(int seq, std::shared_ptr<SuggestionRun> run) {
    auto keep = retain();
    // Its destructor ends the run however the coroutine leaves, by an early return, a stale answer
    // or an error, so no waiter is left hanging. Being declared after keep, it is destroyed first,
    // and the waiters wake while the notifier is still retained.
    struct Finish {
        std::shared_ptr<SuggestionRun> run;
        ~Finish() { run->finish(); }
    } finish{run};
    if (!mounted()) {
        co_return;
    }
    if (state().typeVente == TypeProduitVente::autre) {
        applyCompteVenteIndisponible(false);
        co_return;
    }
    {
        // This copy lives in its own block so that it cannot be put back after the wait, when it
        // would be out of date.
        ProduitFormState loading = state();
        loading.isCompteVenteAutoLoading = true;
        loading.compteVenteAutoIndisponible = false;
        setState(loading);
    }
    const auto stale = [this, seq] { return !mounted() || seq != compteVenteAutoSeq_; };
    try {
        const std::shared_ptr<ProduitsApi> api = ref().read(produitsApiProvider);
        auto asking = api->suggestCompteVente(state().typeVente);
        const SuggestionCompteVente suggestion = co_await asking;
        // A stale run leaves without clearing the loading flag, because that flag now belongs to
        // the newer run.
        if (stale()) {
            co_return;
        }
        // An answer without an account id is treated like a failed request.
        if (isBlankProduitField(suggestion.compteId)) {
            applyCompteVenteIndisponible(true);
            co_return;
        }
        ProduitFormState next = state();
        next.ligneCompteId = suggestion.compteId;
        next.ligneCompteLabel = suggestion.compteNumero;
        next.compteVenteAuto = suggestion;
        next.isCompteVenteAutoLoading = false;
        next.compteVenteAutoIndisponible = false;
        // Marks the account as suggested, which lets a later load that finds nothing clear it
        // again.
        next.ligneCompteRempliAutomatiquement = true;
        setState(next);
    } catch (const std::exception&) {
        ErrorReporter::log(u"Détermination du compte de vente indisponible"_s, log_names::kTavik,
                           std::current_exception());
        // A failure is logged even for a stale run, but only the current run may change the form.
        if (!stale()) {
            applyCompteVenteIndisponible(true);
        }
    }
}

// Waits for the suggestion in progress, then asks once more if there is still no account. If the
// first request failed when the form opened, this gives it a second chance. The account can still
// be missing afterwards, so the caller has to check it.
QCoro::Task<> ProduitFormNotifier::ensureCompteVenteResolu() {
    auto keep = retain();
    if (state().typeVente == TypeProduitVente::autre) {
        co_return;
    }
    // The local pointer keeps this run alive during the wait, even if a newer load replaces the
    // member.
    if (const std::shared_ptr<SuggestionRun> running = compteVenteAutoRun_) {
        co_await running->done();
        if (!mounted()) {
            co_return;
        }
    }
    if (isBlankProduitField(state().ligneCompteId)) {
        const std::shared_ptr<SuggestionRun> again = loadCompteVenteAuto();
        co_await again->done();
    }
}

// ---- setters ----

void ProduitFormNotifier::setNom(const QString& nom) {
    patch([&](ProduitFormState& next) { next.nom = nom; });
}

void ProduitFormNotifier::setDescription(const QString& description) {
    patch([&](ProduitFormState& next) { next.description = description; });
}

// The price stays as the text typed, so a half-written number is not lost; it is read as a number
// when the checks run.
void ProduitFormNotifier::setPrix(const QString& prix) {
    patch([&](ProduitFormState& next) { next.prix = prix; });
}

void ProduitFormNotifier::setHhPrix(const QString& hhPrix) {
    patch([&](ProduitFormState& next) { next.hhPrix = hhPrix; });
}

void ProduitFormNotifier::toggleHappyHour() {
    patch([&](ProduitFormState& next) { next.isHappyHour = !next.isHappyHour; });
}

void ProduitFormNotifier::setTva(const Tva& tva) {
    patch([&](ProduitFormState& next) { next.tvaSelected = tva; });
}

void ProduitFormNotifier::setTvaEmporter(const std::optional<Tva>& tva) {
    patch([&](ProduitFormState& next) { next.tvaEmporterSelected = tva; });
}

void ProduitFormNotifier::setCategorie(const std::optional<QString>& id,
                                       const std::optional<QString>& libelle) {
    patch([&](ProduitFormState& next) {
        next.categorieId = id;
        next.categorieLibelle = libelle;
    });
}

void ProduitFormNotifier::setAllergenes(const QList<CatalogueAllergene>& allergenes) {
    patch([&](ProduitFormState& next) { next.allergenes = allergenes; });
}

void ProduitFormNotifier::setTypeVente(TypeProduitVente typeVente) {
    // Choosing the same type again stops here, which avoids a needless request and leaves the
    // current account alone.
    if (state().typeVente == typeVente) {
        return;
    }
    ProduitFormState next = state();
    next.typeVente = typeVente;
    // The new type must be in the state before the load, which reads it from there to decide what
    // to ask.
    setState(next);
    loadCompteVenteAuto();
}

void ProduitFormNotifier::toggleDisponible() {
    patch([&](ProduitFormState& next) { next.disponible = !next.disponible; });
}

void ProduitFormNotifier::setCatalogVisibility(CatalogVisibility visibility) {
    patch([&](ProduitFormState& next) { next.catalogVisibility = visibility; });
}

void ProduitFormNotifier::toggleCuisine() {
    patch([&](ProduitFormState& next) { next.cuisine = !next.cuisine; });
}

void ProduitFormNotifier::setPrepStations(const QStringList& ids) {
    patch([&](ProduitFormState& next) { next.prepStationIds = ids; });
}

void ProduitFormNotifier::setLigneCompte(const std::optional<QString>& id,
                                         const std::optional<QString>& label) {
    patch([&](ProduitFormState& next) {
        next.ligneCompteId = id;
        next.ligneCompteLabel = label;
        // An account set here counts as chosen by hand, so a load that finds nothing will not
        // clear it.
        next.ligneCompteRempliAutomatiquement = false;
    });
}

// Keeps the time as the text its field shows: 120 becomes "120", and no value becomes an empty
// text.
void ProduitFormNotifier::setTempsPreparation(std::optional<qint64> seconds) {
    patch([&](ProduitFormState& next) { next.tempsPreparation = wholeOrEmpty(seconds); });
}

void ProduitFormNotifier::setTempsCuisson(std::optional<qint64> seconds) {
    patch([&](ProduitFormState& next) { next.tempsCuisson = wholeOrEmpty(seconds); });
}

// ---- image ----

QCoro::Task<bool> ProduitFormNotifier::uploadImage(QByteArray bytes, QString fileName,
                                                   std::optional<QString> mimeType) {
    auto keep = retain();
    {
        ProduitFormState next = state();
        next.isImageUploading = true;
        setState(next);
    }
    bool stored = false;
    std::optional<QString> url;
    try {
        const std::shared_ptr<MediaApi> api = ref().read(mediaApiProvider);
        auto sending = api->uploadImage(bytes, fileName, mimeType);
        const MediaUpload upload = co_await sending;
        url = upload.url;
        stored = true;
    } catch (const std::exception&) {
        ErrorReporter::log(u"Unhandled exception in ProduitFormNotifier.uploadImage"_s, log_names::kTavik,
                           std::current_exception());
    }
    // Runs after success and failure alike, so the uploading flag does not stay on. A failed
    // upload leaves the previous image in place. The result returned below tells whether the
    // upload succeeded, even if the form has closed.
    if (mounted()) {
        ProduitFormState next = state();
        next.isImageUploading = false;
        if (stored) {
            next.pathImage = url;
        }
        setState(next);
    }
    co_return stored;
}

QCoro::Task<bool> ProduitFormNotifier::deleteImage() {
    auto keep = retain();
    const std::optional<QString> path = state().pathImage;
    if (isBlankProduitField(path)) {
        co_return false;
    }
    // The saved product's own image is only marked as removed and taken off the form, without a
    // call to the media API. An image uploaded since is deleted through the API at once.
    if (savedImage_.isSaved(path)) {
        savedImage_.markRemoved();
        ProduitFormState next = state();
        next.pathImage.reset();
        setState(next);
        co_return true;
    }
    try {
        const std::shared_ptr<MediaApi> api = ref().read(mediaApiProvider);
        auto deleting = api->deleteImage(path);
        co_await deleting;
    } catch (const std::exception&) {
        ErrorReporter::log(u"Unhandled exception in ProduitFormNotifier.deleteImage"_s, log_names::kTavik,
                           std::current_exception());
        // The path stays in the state after a failure, so the image remains on the form and the
        // deletion can be tried again.
        co_return false;
    }
    if (mounted()) {
        ProduitFormState next = state();
        next.pathImage.reset();
        setState(next);
    }
    co_return true;
}

using namespace Qt::StringLiterals;

const NotifierProvider<ProduitFormNotifier> produitFormNotifierProvider{"produitFormNotifierProvider",
                                                                        AutoDispose};

}  // namespace tavik::catalogue
