/*
 * Drives the order wizard by copying the current state, changing the copy and publishing it with
 * setState. Entry either publishes a blank state or loads a draft order with its supplier and
 * lands on the recap. The basket is then edited by line index or article id, goNext and goPrevious
 * move the step, and submit turns a snapshot of the state into one request and starts the wizard
 * afresh once it is saved. Code resumed after an await checks isDisposed before it writes the
 * state.
 */
#include "features/staff/achats/bc/state/bon_commande_form_notifier.h"

#include "core/api/app_exception.h"
#include "core/api/services/inventory_items_api.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "core/utils/date_format.h"
#include "features/staff/achats/bc/data/bons_commande_api.h"
#include "features/staff/achats/bc/utils/bc_note.h"
#include "features/staff/achats/bc/utils/bon_commande_totals.h"
#include "features/staff/achats/fournisseurs/data/fournisseurs_api.h"
#include "platform/time/clock_provider.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

const QString kEchecChargement = u"Impossible de charger le bon de commande, réessaie."_s;

QString messageEchecEnregistrement(bool isModify) {
    return isModify ? u"Une erreur est survenue lors de la modification du bon de commande, réessaie."_s
                    : u"Une erreur est survenue lors de la création du bon de commande, réessaie."_s;
}

// Quantity and container count are both copied as stored, neither being recomputed from the other,
// so a reopened order shows the figures it was saved with. ligneDepuisArticle, by contrast,
// derives the count.
LigneBonCommandeDraft draftFromLigneBC(const LigneBonCommande& l) {
    return LigneBonCommandeDraft{
        .inventoryItemId = l.inventoryItemId,
        .quantiteCommandee = l.quantiteCommandee,
        .inventoryItemLibelle = l.inventoryItemLibelle,
        .inventoryItemUnite = l.inventoryItemUnite,
        .nbConteneursCommandes = l.nbConteneursCommandes,
        .containerTypeId = l.containerTypeId,
        .prixUnitaireEstime = l.prixUnitaireEstime,
        .contenantContenance = l.contenantContenance,
        .contenantLibelle = l.contenantLibelle,
        .tvaAchatId = l.tvaAchatId,
        .tvaAchatTaux = l.tvaAchatTaux,
    };
}

// The order the server kept although the save failed, named in the error's details.
std::optional<QString> bonCommandeGarde(const AppException& e) {
    // The details are optional and may be JSON of another shape, so both are checked before the
    // key is looked up.
    if (!e.extra() || !e.extra()->isObject()) {
        return std::nullopt;
    }
    const JsonView id = e.extra()->view()["bon_commande_id"];
    // An empty id counts as no kept order, since resetAfterSubmit would otherwise store it as the
    // last saved one.
    if (!id.isString() || id.toString().isEmpty()) {
        return std::nullopt;
    }
    return id.toString();
}

}  // namespace

// Local time, like the delivery date, so that the order date and the date labels share one time
// base.
QDateTime BonCommandeFormNotifier::now() const {
    return ref().read(clockProvider)->now().toLocalTime();
}

std::optional<QString> BonCommandeFormNotifier::formatLivraisonDate(const std::optional<QDateTime>& date,
                                                                    const QDateTime& now) {
    if (!date) {
        return std::nullopt;
    }
    return formatSmartDateFr(date->toString(Qt::ISODate), now);
}

LigneBonCommandeDraft BonCommandeFormNotifier::ligneDepuisArticle(const InventoryItem& item) {
    LigneBonCommandeDraft ligne{
        .inventoryItemId = item.id,
        .quantiteCommandee = item.quantiteReappro.value_or(0.0),
        .inventoryItemLibelle = item.libelle,
        .inventoryItemUnite = item.unite,
        .containerTypeId = item.contenantDefautId,
        .prixUnitaireEstime = item.prixAchatMoyen,
        .contenantContenance = item.contenantDefautContenance,
        .contenantLibelle = item.contenantDefautLibelle,
        .tvaAchatId = item.idTvaAchat,
        .tvaAchatTaux = item.tvaAchatTaux,
    };
    // Computed last because it needs the quantity and the container's content already in the line.
    // updateQtyByUnite keeps the same relation when the quantity is edited.
    ligne.nbConteneursCommandes = conteneursPourQuantite(ligne.quantiteCommandee, ligne.contenantContenance);
    return ligne;
}

// The bound is inclusive: stock 5 with threshold 5 is proposed, stock 6 is not. An article without
// a threshold is proposed once its stock reaches 0, as 0 <= 0 holds.
bool BonCommandeFormNotifier::estSousSeuil(const InventoryItem& item) {
    return item.quantiteStock <= item.seuilReappro.value_or(0.0);
}

// Labels, the container's content and the tax fields stay in the draft; the request carries the
// article, the quantities, the price and the container.
LigneBonCommandeRequest BonCommandeFormNotifier::toRequest(const LigneBonCommandeDraft& l) {
    LigneBonCommandeRequest request{
        .inventoryItemId = l.inventoryItemId,
        .quantiteCommandee = l.quantiteCommandee,
        .prixUnitaireEstime = l.prixUnitaireEstime,
    };
    // A count of 0 is left out of the request, exactly as an absent one is.
    if (l.nbConteneursCommandes && *l.nbConteneursCommandes != 0.0) {
        request.nbConteneursCommandes = l.nbConteneursCommandes;
    }
    // A missing id, an empty one and the literal text "null" all mean no container, and leave the
    // field unset.
    if (l.containerTypeId && !l.containerTypeId->isEmpty() && *l.containerTypeId != u"null") {
        request.containerTypeId = l.containerTypeId;
    }
    return request;
}

QCoro::Task<> BonCommandeFormNotifier::initWithArgs(BonCommandeFormArgs args) {
    // Held in the coroutine's frame until it ends, because the code after an await still reaches
    // members through this.
    auto keep = retain();
    if (!args.bonCommandeId) {
        // A creation must not go on exposing an order loaded earlier through loadedBonCommande().
        // The fresh state below also drops any step, supplier and basket left over.
        loadedBonCommande_.reset();
        setState(BonCommandeFormState{});
        co_return;
    }
    auto loading = initModify(*args.bonCommandeId);
    co_await loading;
}

QCoro::Task<> BonCommandeFormNotifier::initModify(QString bonCommandeId) {
    auto keep = retain();
    // Published before the first await, so the loading mark shows while the order is fetched. The
    // step and basket keep their current values meanwhile. bcId is set here because submit later
    // updates the order it names.
    BonCommandeFormState loadingState = state();
    loadingState.isModify = true;
    loadingState.isLoadingEntry = true;
    loadingState.bcId = bonCommandeId;
    setState(loadingState);

    // Both services are read before the first suspension, as the wizard may be closed by the time
    // the order arrives. The shared pointers keep them alive until the coroutine ends.
    const std::shared_ptr<BonsCommandeApi> api = ref().read(bonsCommandeApiProvider);
    const std::shared_ptr<FournisseursApi> fournisseurs = ref().read(fournisseursApiProvider);
    std::optional<QString> echec;
    try {
        auto reading = api->getById(bonCommandeId);
        // Assigned before the status is checked, so loadedBonCommande() also gives an order that
        // is then refused. A failed read leaves the former value in place.
        loadedBonCommande_ = co_await reading;
    } catch (const AppException&) {
        echec = kEchecChargement;
    } catch (...) {
        // An AppException gives a message only; any other exception is also reported, with its
        // details.
        ErrorReporter::log(u"_initModify: unhandled"_s, log_names::kTavik, std::current_exception());
        echec = u"Une erreur est survenue, réessayez"_s;
    }
    if (echec) {
        if (isDisposed()) {
            co_return;
        }
        // Read again after the await instead of reusing loadingState, so changes published during
        // the load are not overwritten.
        BonCommandeFormState failed = state();
        failed.etape = 1;
        failed.isLoadingEntry = false;
        failed.globalError = echec;
        setState(std::move(failed));
        co_return;
    }
    // With no failure recorded the member is filled, so it can be dereferenced. The local copy
    // matters because another initWithArgs call may reset or replace the member while the supplier
    // is being fetched.
    const BonCommande bon = *loadedBonCommande_;
    // Only a draft can be modified. Any other status empties the supplier and basket, returns to
    // step 1 and raises entryRefused, which stays up until clearEntryRefused.
    if (bon.statut != BonCommandeStatut::brouillon) {
        if (isDisposed()) {
            co_return;
        }
        BonCommandeFormState refused = state();
        refused.etape = 1;
        refused.checkedFournisseur.reset();
        refused.lignesSelectioned.clear();
        refused.isLoadingEntry = false;
        refused.entryRefused = true;
        setState(std::move(refused));
        co_return;
    }
    // The supplier is fetched on its own and its failure does not stop the load: the order opens
    // without one, and canSubmitStep3 stays false until a supplier is chosen.
    std::optional<Fournisseur> fournisseur;
    try {
        auto reading = fournisseurs->getById(bon.idFournisseur);
        fournisseur = co_await reading;
    } catch (const AppException&) {
    } catch (...) {
        ErrorReporter::log(u"_initModify: fournisseur fetch"_s, log_names::kTavik, std::current_exception());
    }
    if (isDisposed()) {
        co_return;
    }
    BonCommandeFormState loaded = state();
    loaded.etape = 3;
    loaded.checkedFournisseur = fournisseur;
    // Back at step 1 and on with the same supplier, the order's basket stays.
    loaded.pastCheckedFournisseur =
        fournisseur ? std::optional<QString>(fournisseur->id) : std::optional<QString>();
    // The copied state may already hold lines, for instance from an earlier load; appending
    // without clearing would double them.
    loaded.lignesSelectioned.clear();
    for (const LigneBonCommande& l : bon.lignes) {
        loaded.lignesSelectioned.append(draftFromLigneBC(l));
    }
    loaded.livraisonDate = bon.dateLivraisonPrevue
                               ? std::optional<QDateTime>(bon.dateLivraisonPrevue->moment().toLocalTime())
                               : std::nullopt;
    // An order without a date shows "Non précisée" while livraisonDate stays empty, so the label
    // alone does not satisfy canSubmitStep3. now() reads through ref(), hence its place after the
    // disposed check.
    loaded.livraisonDateView = loaded.livraisonDate ? formatLivraisonDate(loaded.livraisonDate, now())
                                                    : std::optional<QString>(u"Non précisée"_s);
    loaded.noteAuFournisseur = bcNoteOuNull(bon.notes);
    // Marks the proposals as done, so autoPrefillFromAlerts adds no article to a basket that was
    // already saved.
    loaded.alertsPrefilled = true;
    loaded.isLoadingEntry = false;
    setState(std::move(loaded));
}

// The basket is left alone here, even for another supplier. goNext compares the two suppliers and
// decides whether to empty it, so choosing B and then A again loses nothing.
BonCommandeFormState BonCommandeFormNotifier::setFournisseur(Fournisseur fournisseur) {
    BonCommandeFormState next = state();
    next.checkedFournisseur = std::move(fournisseur);
    setState(next);
    return next;
}

void BonCommandeFormNotifier::addLigne(const InventoryItem& item) {
    for (const LigneBonCommandeDraft& l : state().lignesSelectioned) {
        if (l.inventoryItemId == item.id) {
            return;
        }
    }
    BonCommandeFormState next = state();
    next.lignesSelectioned.append(ligneDepuisArticle(item));
    setState(std::move(next));
}

void BonCommandeFormNotifier::prefillFromAlerts(const QList<InventoryItem>& items) {
    // Starts with the basket's articles and grows with each one accepted, so an article listed
    // twice is added once. With a in the basket and a, b, b all under threshold, only one b is
    // appended.
    QSet<QString> ids;
    for (const LigneBonCommandeDraft& l : state().lignesSelectioned) {
        ids.insert(l.inventoryItemId);
    }
    QList<LigneBonCommandeDraft> nouvelles;
    for (const InventoryItem& item : items) {
        if (!estSousSeuil(item) || ids.contains(item.id)) {
            continue;
        }
        nouvelles.append(ligneDepuisArticle(item));
        ids.insert(item.id);
    }
    // Nothing new means nothing published, so watchers are not woken for an unchanged basket.
    if (nouvelles.isEmpty()) {
        return;
    }
    BonCommandeFormState next = state();
    next.lignesSelectioned.append(nouvelles);
    setState(std::move(next));
}

void BonCommandeFormNotifier::autoPrefillFromAlerts(const QList<InventoryItem>& items) {
    if (state().alertsPrefilled) {
        return;
    }
    // The flag is published first and prefillFromAlerts then copies the state that carries it. It
    // is set even when no article is under threshold, so a later stock refresh adds nothing, and
    // lines the user removed do not come back. goNext lowers it when a creation changes supplier.
    BonCommandeFormState next = state();
    next.alertsPrefilled = true;
    setState(std::move(next));
    prefillFromAlerts(items);
}

void BonCommandeFormNotifier::removeAlertLines(const QSet<QString>& inventoryItemIds) {
    if (inventoryItemIds.isEmpty()) {
        return;
    }
    QList<LigneBonCommandeDraft> kept;
    for (const LigneBonCommandeDraft& l : state().lignesSelectioned) {
        if (!inventoryItemIds.contains(l.inventoryItemId)) {
            kept.append(l);
        }
    }
    // Lines are only ever dropped above, so an equal size proves that no id matched.
    if (kept.size() == state().lignesSelectioned.size()) {
        return;
    }
    BonCommandeFormState next = state();
    next.lignesSelectioned = std::move(kept);
    setState(std::move(next));
}

// Shared path of the line edits: checks the index, lets the callback change one line of a copy,
// then publishes. The callback must touch only the line it is given.
template <class Edit>
void BonCommandeFormNotifier::editLigne(int index, Edit edit) {
    if (index < 0 || index >= state().lignesSelectioned.size()) {
        return;
    }
    BonCommandeFormState next = state();
    // The non-const access detaches the copied list from the one it shares data with, so the
    // current state keeps its old line until setState.
    edit(next.lignesSelectioned[index]);
    setState(std::move(next));
}

void BonCommandeFormNotifier::updateQtyByUnite(int index, double quantite) {
    // The unit quantity is kept as typed and the container count follows from it;
    // updateQtyByConteneur works the other way round. Changing one without the other would send
    // the server two figures that disagree.
    editLigne(index, [quantite](LigneBonCommandeDraft& l) {
        l.quantiteCommandee = quantite;
        l.nbConteneursCommandes = conteneursPourQuantite(quantite, l.contenantContenance);
    });
}

void BonCommandeFormNotifier::updateQtyByConteneur(int index, double conteneurs) {
    editLigne(index, [conteneurs](LigneBonCommandeDraft& l) {
        l.nbConteneursCommandes = conteneurs;
        l.quantiteCommandee = quantitePourConteneurs(conteneurs, l.contenantContenance);
    });
}

void BonCommandeFormNotifier::updatePrix(int index, double prix) {
    editLigne(index, [prix](LigneBonCommandeDraft& l) { l.prixUnitaireEstime = prix; });
}

void BonCommandeFormNotifier::removeLigneAt(int index) {
    if (index < 0 || index >= state().lignesSelectioned.size()) {
        return;
    }
    BonCommandeFormState next = state();
    // Later lines move down by one, so an index held from before is stale: removing 1 from a, b, c
    // leaves c at 1.
    next.lignesSelectioned.removeAt(index);
    setState(std::move(next));
}

BonCommandeFormState BonCommandeFormNotifier::setLivraisonDate(std::optional<QDateTime> date) {
    BonCommandeFormState next = state();
    // The label is made before the date is moved out on the next line; the reverse order would
    // format a moved-from value.
    next.livraisonDateView = formatLivraisonDate(date, now());
    next.livraisonDate = std::move(date);
    setState(next);
    return next;
}

BonCommandeFormState BonCommandeFormNotifier::toggleMail() {
    BonCommandeFormState next = state();
    next.doSendMail = !next.doSendMail;
    setState(next);
    return next;
}

BonCommandeFormState BonCommandeFormNotifier::toggleSms() {
    BonCommandeFormState next = state();
    next.doSendSms = !next.doSendSms;
    setState(next);
    return next;
}

BonCommandeFormState BonCommandeFormNotifier::toggleTelecharger() {
    BonCommandeFormState next = state();
    next.doTelecharger = !next.doTelecharger;
    setState(next);
    return next;
}

BonCommandeFormState BonCommandeFormNotifier::setNote(std::optional<QString> note) {
    BonCommandeFormState next = state();
    next.noteAuFournisseur = std::move(note);
    setState(next);
    return next;
}

void BonCommandeFormNotifier::goNext() {
    // May refer to the live state, so each branch reads it only before calling setState.
    const BonCommandeFormState& s = state();
    if (s.etape == 1) {
        if (!s.fournisseurChoisi()) {
            return;
        }
        BonCommandeFormState next = s;
        next.etape = 2;
        // Nothing recorded yet compares as different, so the first departure from step 1 always
        // takes this branch. After that, going back and on with supplier A keeps the basket, while
        // choosing B empties it, as its lines came from A. A creation may then propose articles
        // under threshold again; a modification does not.
        if (s.checkedFournisseur->id != s.pastCheckedFournisseur) {
            next.pastCheckedFournisseur = s.checkedFournisseur->id;
            next.lignesSelectioned.clear();
            next.alertsPrefilled = s.isModify;
        }
        setState(std::move(next));
    } else if (s.etape == 2) {
        if (s.lignesSelectioned.isEmpty()) {
            return;
        }
        // The delivery date chosen earlier stays: the recap shows it and the save sends it.
        BonCommandeFormState next = s;
        next.etape = 3;
        setState(std::move(next));
    }
}

// Only the step changes; supplier, basket and date are kept for the way forward again.
void BonCommandeFormNotifier::goPrevious() {
    if (state().etape <= 1) {
        return;
    }
    BonCommandeFormState next = state();
    next.etape -= 1;
    setState(std::move(next));
}

// The same three conditions that submit checks before sending; a change to one belongs in the
// other.
bool BonCommandeFormNotifier::canSubmitStep3() const {
    const BonCommandeFormState& s = state();
    return s.checkedFournisseur && !s.lignesSelectioned.isEmpty() && s.livraisonDate;
}

BonCommandeFormState BonCommandeFormNotifier::clearEntryRefused() {
    BonCommandeFormState next = state();
    next.entryRefused = false;
    setState(next);
    return next;
}

BonCommandeFormState BonCommandeFormNotifier::clearGlobalError() {
    BonCommandeFormState next = state();
    next.globalError.reset();
    setState(next);
    return next;
}

void BonCommandeFormNotifier::resetAfterSubmit(const QString& bonCommandeId) {
    // Starts from the current state, so fields not listed here, isModify among them, carry over.
    // Forgetting the past supplier makes goNext treat the next choice as a new basket, even if it
    // is the same supplier.
    BonCommandeFormState next = state();
    next.etape = 1;
    next.checkedFournisseur.reset();
    next.pastCheckedFournisseur.reset();
    next.livraisonDate.reset();
    next.livraisonDateView.reset();
    next.noteAuFournisseur.reset();
    next.lignesSelectioned.clear();
    next.doSendMail = false;
    next.bcId = bonCommandeId;
    next.isSubmitting = false;
    setState(std::move(next));
}

QCoro::Task<std::optional<BonCommande>> BonCommandeFormNotifier::submit(bool isBrouillon) {
    auto keep = retain();
    // A copy, so the request is built from one moment's state and does not follow edits made while
    // the save is awaited.
    const BonCommandeFormState start = state();
    // A second call during a save gives none and leaves the running one undisturbed. A missing
    // restaurant below also gives none without a message.
    if (start.isSubmitting) {
        co_return std::nullopt;
    }
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        co_return std::nullopt;
    }
    // A draft needs the supplier, the lines and the date just as a sent order does; only the
    // message differs.
    if (!start.checkedFournisseur || start.lignesSelectioned.isEmpty() || !start.livraisonDate) {
        failSubmit(isBrouillon ? u"Veuillez sélectionnez un fournisseur, des produits et une date."_s
                               : u"Veuillez sélectionner une date"_s);
        co_return std::nullopt;
    }
    // The order date is the moment of saving, for a modification too. A draft asks for neither
    // e-mail nor SMS, whatever the toggles say.
    BonCommandeSaisie saisie{
        .idFournisseur = start.checkedFournisseur->id,
        .dateCommande = PreciseDateTime(now()),
        .dateLivraisonPrevue = PreciseDateTime(start.livraisonDate->toLocalTime()),
        .notes = start.noteAuFournisseur,
        .idResto = *restoId,
        .doSendEmail = isBrouillon ? false : start.doSendMail,
        .doSendSms = isBrouillon ? false : start.doSendSms,
        .isBrouillon = isBrouillon,
    };
    for (const LigneBonCommandeDraft& l : start.lignesSelectioned) {
        saisie.lignes.append(toRequest(l));
    }
    // Filled by reference from the task below, so it has to live in this frame, which waits for
    // that task before reading it.
    std::optional<BonCommande> saved;
    auto saving = submitReading(
        [api = ref().read(bonsCommandeApiProvider), saisie,
         modified = start.isModify ? start.bcId : std::nullopt, isModify = start.isModify,
         &saved]() mutable -> QCoro::Task<> {
            if (isModify) {
                // A modification without an id is an error; it must not fall through to creating a
                // second order.
                if (!modified) {
                    throw std::runtime_error("no order to update");
                }
                // An update does not ask for the SMS, while the e-mail choice is sent as set. The
                // change touches the closure's own copy of the request.
                saisie.doSendSms = false;
                auto updating = api->update(*modified, saisie);
                saved = co_await updating;
            } else {
                auto creating = api->create(saisie);
                saved = co_await creating;
            }
        },
        [this, isModify = start.isModify](const std::exception_ptr& error) {
            return FormFailure<FormFieldErrors>{.globalError = saveFailureMessage(error, isModify)};
        });
    if (!co_await saving) {
        co_return std::nullopt;
    }
    // If the wizard closed meanwhile the reset is skipped, but the caller still gets the saved
    // order.
    if (!isDisposed()) {
        resetAfterSubmit(saved->id);
    }
    co_return saved;
}

// Rethrows the stored exception to sort it by type. Handlers are tried in order, so the narrower
// ones stand before AppException. Beyond choosing words, it may also reset the wizard, and so is
// to be called once per failure.
QString BonCommandeFormNotifier::saveFailureMessage(const std::exception_ptr& error, bool isModify) {
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException&) {
        return u"Problème de connexion. Vérifie ton réseau et réessaie."_s;
    } catch (const ConflictException&) {
        return u"Le bon de commande ne peut pas être enregistré (conflit). Réessaie."_s;
    } catch (const ValidationException&) {
        return u"Certaines informations sont invalides, vérifie le formulaire."_s;
    } catch (const AppException& e) {
        // The order the server kept although the save failed: the wizard starts afresh from it.
        if (const std::optional<QString> garde = bonCommandeGarde(e); garde && !isDisposed()) {
            resetAfterSubmit(*garde);
        }
        // An error without a code matches neither case below and ends in the general message.
        const QString code = e.code().value_or(QString());
        // For this code and the next the order exists as a draft and only its sending failed, so
        // the words point to resending it from its own page instead of saving again.
        if (code == u"BC_EMAIL_NON_ENVOYE") {
            return u"L'envoi de l'e-mail n'a pas pu être confirmé : le bon de commande est enregistré en "
                   u"brouillon. Vérifiez l'adresse du fournisseur, puis renvoyez-le depuis sa fiche."_s;
        }
        if (code == u"BC_SMS_NON_ENVOYE") {
            return u"Le SMS n'est pas parti : le bon de commande est enregistré en brouillon. Vérifiez le "
                   u"numéro du fournisseur, puis renvoyez-le depuis sa fiche."_s;
        }
        return messageEchecEnregistrement(isModify);
    } catch (...) {
        ErrorReporter::log(u"submit: unhandled"_s, log_names::kTavik, std::current_exception());
        return messageEchecEnregistrement(isModify);
    }
}

const NotifierProviderFamily<BonCommandeFormNotifier, BonCommandeFormArgs> bonCommandeFormNotifierProvider{
    "bonCommandeFormNotifierProvider", AutoDispose};

const FutureProviderFamily<QList<InventoryItem>, QString> stockByFournisseurProvider{
    "stockByFournisseurProvider", AutoDispose,
    [](Ref& ref, const QString& fournisseurId) -> QCoro::Task<QList<InventoryItem>> {
        // Copied into the coroutine's frame, because the referenced key may not last as long as
        // the request.
        const QString id = fournisseurId;
        const std::shared_ptr<InventoryItemsApi> api = ref.watch(inventoryItemsApiProvider);
        auto loading = api->listByFournisseur(id);
        co_return co_await loading;
    }};

}  // namespace tavik::achats
