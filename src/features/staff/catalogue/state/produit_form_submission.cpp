// Checking and saving the product form: local rules first, then a creation (with an idempotency
// key kept across failed attempts) or an update (with the version the user opened).

#include "features/staff/catalogue/state/produit_form_notifier.h"

#include <QUuid>

#include "core/api/app_exception.h"
#include "core/api/services/service_providers.h"
#include "core/api/validation_errors.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "core/utils/decimal_text.h"
#include "features/staff/catalogue/state/catalogue_providers.h"
#include "features/staff/catalogue/state/produit_form_fields.h"

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

namespace {

// None and an empty text count alike; the text is not trimmed, so a single space counts as filled.
bool isBlankSubmittedField(const std::optional<QString>& text) {
    return !text || text->isEmpty();
}

// The French messages of the conflicts this form knows.
std::optional<QString> conflictMessage(const std::optional<QString>& code) {
    // The code is optional: an error without one equals none of these texts and falls through to
    // none, which lets the caller use the error's own message.
    if (code == u"CLICK_COLLECT_TVA_EMPORTER_REQUISE"_s) {
        return u"Le Click & Collect est activé : définissez la TVA à emporter de ce produit avant "
               u"d’enregistrer."_s;
    }
    if (code == u"PRODUIT_MODIFIE_AILLEURS"_s) {
        return u"Cette fiche a été modifiée ailleurs depuis que vous l’avez ouverte (autre appareil ou mise "
               u"en "
               u"rupture) : rien n’a été enregistré. Fermez-la et rouvrez-la pour repartir de la version à "
               u"jour."_s;
    }
    if (code == u"IDEMPOTENCY_KEY_REUSED"_s) {
        return u"Ce produit a déjà été créé lors d’un envoi précédent (la connexion avait coupé) : fermez la "
               u"fiche, retrouvez-le dans la carte et modifiez-le."_s;
    }
    return std::nullopt;
}

// A 422's messages per field, in the order the server named the fields.
ProduitFieldErrors serverFieldErrors(const ValidationException& error) {
    // A QMap runs in key order, so it serves only for looking messages up. The loop below follows
    // the exception's own list to keep the server's order, and skips a field for which the map has
    // no message.
    const QMap<QString, QString> messages = mapValidationErrors(error);
    ProduitFieldErrors errors;
    for (const auto& [field, list] : error.fieldErrors()) {
        if (messages.contains(field)) {
            errors.append({field, messages.value(field)});
        }
    }
    return errors;
}

// Rethrows the stored exception to sort it by type. Handlers are tried from top to bottom, so the
// one for AppException has to stay below the more specific ones, and the last takes whatever is
// left. A validation error fills the field errors; the others fill the global error, and only the
// unforeseen kind is logged.
FormFailure<ProduitFieldErrors> produitFailure(const std::exception_ptr& error) {
    FormFailure<ProduitFieldErrors> failure;
    try {
        std::rethrow_exception(error);
    } catch (const ValidationException& e) {
        failure.fieldErrors = serverFieldErrors(e);
    } catch (const ConflictException& e) {
        failure.globalError = conflictMessage(e.code()).value_or(e.message());
    } catch (const NotFoundException&) {
        failure.globalError = u"Élément introuvable"_s;
    } catch (const ForbiddenException&) {
        failure.globalError = u"Action non autorisée"_s;
    } catch (const NetworkException&) {
        failure.globalError = u"Erreur de connexion, réessayez"_s;
    } catch (const AppException& e) {
        failure.globalError = e.message();
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in ProduitFormNotifier.submit"_s, log_names::kTavik,
                           std::current_exception());
        failure.globalError = u"Une erreur est survenue, réessayez"_s;
    }
    return failure;
}

}  // namespace

std::optional<double> readPrice(const QString& text) {
    return parseTypedDecimal(text);
}

std::optional<qint64> intOrNull(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    // toLongLong reports through ok both a text that is no whole number and one too large for 64
    // bits: " 90 " gives 90, "1.5" gives none.
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

bool ProduitFormNotifier::validate() {
    const ProduitFieldErrors errors = checkProduitFields(state());
    setFieldErrors(errors);
    return errors.isEmpty();
}

// Checks nothing itself: a price that cannot be read becomes 0.0, and a missing rate, account or
// category becomes an empty id.
ProduitRequest ProduitFormNotifier::toRequest(const QString& restoId) const {
    const ProduitFormState& s = state();
    const QString description = s.description.trimmed();
    QStringList allergenes;
    for (const CatalogueAllergene& a : s.allergenes) {
        allergenes << a.id;
    }
    // Sections without components are left out, so a default section that was never filled is not
    // sent. With sections of 2, 0 and 1 components, the request holds two, in the same order.
    QList<SectionComponentRequest> sections;
    for (const SectionComponentRequest& section : s.sections) {
        if (!section.components.isEmpty()) {
            sections.append(section);
        }
    }
    // The happy hour price is sent only while happy hour is on: with "5" still typed and the
    // switch off, hhPrix is none. The initialisers must follow the order in which ProduitRequest
    // declares its members.
    return ProduitRequest{
        .nom = s.nom.trimmed(),
        .description = description.isEmpty() ? std::nullopt : std::optional<QString>(description),
        .prix = readPrice(s.prix).value_or(0.0),
        .hhPrix = s.isHappyHour ? readPrice(s.hhPrix) : std::nullopt,
        .isHappyHour = s.isHappyHour,
        .idResto = restoId,
        .idTva = s.tvaSelected ? s.tvaSelected->id : QString(),
        .idTvaEmporter =
            s.tvaEmporterSelected ? std::optional<QString>(s.tvaEmporterSelected->id) : std::nullopt,
        .idLigneCompte = s.ligneCompteId.value_or(QString()),
        .idCategorie = s.categorieId.value_or(QString()),
        .idsPrepStation = s.prepStationIds,
        .idsAllergene = allergenes,
        .tempsPreparation = intOrNull(s.tempsPreparation),
        .tempsCuisson = intOrNull(s.tempsCuisson),
        .pathImage = s.pathImage,
        .disponible = s.disponible,
        .cuisine = s.cuisine,
        .estPersonnalisable = s.isPerso,
        .typeVente = s.typeVente,
        .catalogVisibility = s.catalogVisibility,
        .sectionComponents = sections,
    };
}

QCoro::Task<bool> ProduitFormNotifier::submit(std::optional<ProduitDetail> produit) {
    // Held across the awaits below: the notifier is dropped when the page closes, while the saving
    // still uses its members.
    auto keep = retain();
    QString restoId;
    if (produit) {
        // An update stays with the product's own restaurant, whichever one is current; only a
        // creation reads the current one.
        restoId = produit->idResto;
    } else {
        const std::optional<QString> current = ref().read(currentRestoIdProvider);
        if (isBlankSubmittedField(current)) {
            failSubmit(u"Restaurant non sélectionné"_s);
            co_return false;
        }
        restoId = *current;
    }
    // The request and both services are captured before submitReading starts, so an edit made
    // while the call is under way does not change what is sent. The product is moved in here and
    // must not be read outside the lambda afterwards.
    auto saving = submitReading(
        [this, request = toRequest(restoId), media = ref().read(mediaApiProvider),
         api = ref().read(produitsApiProvider), produit = std::move(produit)]() -> QCoro::Task<> {
            if (produit) {
                auto sending = api->update(produit->id, request, produit->versionText());
                co_await sending;
                // Reached only when the update has not thrown, so a failed save leaves the removal
                // pending for the next attempt. The path compared is the one in the request sent,
                // not the one the form may show by now. With "a" saved and removed, a request
                // without an image deletes "a".
                if (const std::optional<QString> released = savedImage_.takeAfterSave(request.pathImage)) {
                    auto deletion =
                        deleteReleasedImage(media, released, std::nullopt,
                                            u"Unhandled exception in ProduitFormNotifier.deleteImage"_s);
                    co_await deletion;
                }
            } else {
                // The key is made on the first attempt only. If that attempt fails, the next one
                // sends the same key, which lets the server recognise a creation it has already
                // carried out.
                if (!createIdempotencyKey_) {
                    createIdempotencyKey_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
                }
                auto sending = api->create(request, *createIdempotencyKey_);
                co_await sending;
                // Skipped when the creation throws, which is what keeps the key for a retry; after
                // a success the next creation gets a new one.
                createIdempotencyKey_.reset();
            }
        },
        produitFailure);
    co_return co_await saving;
}

}  // namespace tavik::catalogue
