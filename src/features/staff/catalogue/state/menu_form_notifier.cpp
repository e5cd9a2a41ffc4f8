/*
 * Holds the menu form's state and turns it into requests. Each edit copies the state, changes the
 * copy and publishes it with setState, so listeners see complete states. Submission runs the local
 * checks, takes a snapshot, builds the payload from it and then creates or updates the menu.
 * savedImage_ links three steps: init records the stored picture, deleteMenuImage may mark it
 * removed, and a successful update releases it for deletion. The asynchronous methods retain the
 * notifier while they wait, and the image calls test mounted() before writing the state
 * afterwards.
 */
#include "features/staff/catalogue/state/menu_form_notifier.h"

#include "core/api/app_exception.h"
#include "core/api/services/media_api.h"
#include "core/api/services/service_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "core/utils/json_reader.h"
#include "features/staff/catalogue/data/catalogue_api.h"
#include "features/staff/catalogue/state/menu_form_fields.h"

#include <cmath>

namespace tavik::catalogue {

using namespace Qt::StringLiterals;
namespace msg = menu_form_messages;

// "12,50" becomes "12.50" and reads as 12.5. A comma is not taken as a thousands separator:
// "1,234" reads as 1.234.
std::optional<double> parseMenuPrix(const QString& text) {
    QString normalised = text.trimmed();
    normalised.replace(u',', u'.');
    return json::parseDecimal(normalised.toStdString());
}

QList<Json> buildSectionsPayload(const QList<MenuSectionDraft>& sections) {
    QList<Json> payload;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const MenuSectionDraft& s = sections[i];
        Json section = Json::object();
        section.set("nom", s.nom);
        // An empty description leaves the key out altogether instead of sending an empty text.
        if (s.description && !s.description->isEmpty()) {
            section.set("description", *s.description);
        }
        // The position in the list decides, not the draft's own ordre, which moving or removing a
        // section leaves untouched. Drafts with ordre 3, 1, 2 are sent as 0, 1, 2.
        section.set("ordre", i);
        section.set("min_choix", s.minChoix);
        section.set("max_choix", s.maxChoix);
        Json produits = Json::array();
        for (const MenuSectionProductDraft& p : s.produits) {
            Json produit = Json::object({{"id_produit", p.idProduit}, {"prix_extra", p.prixExtra}});
            if (p.nom) {
                produit.set("nom", *p.nom);
            }
            if (p.photoUrl) {
                produit.set("photo_url", *p.photoUrl);
            }
            produits.append(std::move(produit));
        }
        section.set("produits", std::move(produits));
        payload.append(std::move(section));
    }
    return payload;
}

// Collects every failure instead of stopping at the first, each under the key of the field or
// section concerned. An empty map is what submit takes as leave to send.
QMap<QString, QString> menuFormErrors(const MenuFormState& state, const QString& nom, const QString& prix) {
    QMap<QString, QString> errors;
    // The description is not passed because its field has no check.
    const QMap<QString, QString> texts{{menu_keys::nom, nom}, {menu_keys::prix, prix}};
    for (const auto& [key, message] : checkFields(menuFieldSpecs(), texts)) {
        errors.insert(key, message);
    }
    if (!state.effectiveCategorieId()) {
        errors.insert(menu_keys::idCategorie, msg::kCategorieObligatoire);
    }
    for (qsizetype i = 0; i < state.sections.size(); ++i) {
        const MenuSectionDraft& s = state.sections[i];
        // A maximum of 0 exempts the section from the comparison: minimum 2 with maximum 0 passes,
        // minimum 3 with maximum 2 is refused.
        if (s.maxChoix != 0 && s.minChoix > s.maxChoix) {
            // Keyed by position from 0, so the second section's message is under "section_1".
            // Moving or removing sections afterwards does not renumber the messages already shown.
            errors.insert(u"section_"_s + QString::number(i),
                          u"La quantité min ne peut pas dépasser la quantité max ("_s + s.nom + u')');
        }
    }
    return errors;
}

// The stored picture is recorded in savedImage_ as well as in the state: the state's image may
// change during editing, while deleteMenuImage and submit still need to know which one was saved.
void MenuFormNotifier::init(const MenuDetail& menu) {
    savedImage_.setSaved(menu.pathImage);
    MenuFormState next;
    for (const MenuDetailSection& section : menu.sections) {
        MenuSectionDraft draft{.nom = section.nom,
                               .description = section.description,
                               .minChoix = section.minChoix,
                               .maxChoix = section.maxChoix,
                               .ordre = section.ordre};
        for (const MenuDetailSectionProduct& p : section.produits) {
            draft.produits.append(
                {.idProduit = p.id, .prixExtra = p.prixExtra, .nom = p.nom, .photoUrl = p.photoUrl});
        }
        next.sections.append(std::move(draft));
    }
    // Only the id comes with the menu; the state's categorie record keeps its default until
    // setCategorie is called.
    next.idCategorie = menu.idCategorie;
    next.visibility = menu.catalogVisibility;
    next.imageUrl = menu.pathImage;
    next.isDisponible = menu.isDisponible;
    setState(std::move(next));
}

// The size is read before the append takes effect, so the first section gets ordre 1 and the next
// one 2.
void MenuFormNotifier::addSection(const QString& nom, const std::optional<QString>& description) {
    MenuFormState next = state();
    next.sections.append({.nom = nom,
                          .description = description,
                          .minChoix = 0,
                          .maxChoix = 1,
                          .ordre = next.sections.size() + 1});
    setState(std::move(next));
}

void MenuFormNotifier::setDisponible(bool disponible) {
    MenuFormState next = state();
    next.isDisponible = disponible;
    setState(std::move(next));
}

void MenuFormNotifier::setVisibility(const QString& visibility) {
    MenuFormState next = state();
    next.visibility = visibility;
    setState(std::move(next));
}

// The record and its id are written together so that they cannot disagree; clearing them makes the
// category check fail at submission unless another is chosen.
void MenuFormNotifier::setCategorie(const std::optional<CatalogueCategorie>& categorie) {
    MenuFormState next = state();
    next.categorie = categorie;
    next.idCategorie = categorie ? std::optional(categorie->id) : std::nullopt;
    setState(std::move(next));
}

// Common path of the edits inside one section: checks the section's index, then runs transform on
// a copy, so the published state is never altered in place. Product indexes are the transform's
// own business, since they depend on the section reached; a wrong one still ends in setState, with
// unchanged contents.
template <class F>
void MenuFormNotifier::mutateSectionAt(qsizetype sectionIndex, F&& transform) {
    if (sectionIndex < 0 || sectionIndex >= state().sections.size()) {
        return;
    }
    MenuFormState next = state();
    transform(next.sections[sectionIndex]);
    setState(std::move(next));
}

void MenuFormNotifier::addProductAt(qsizetype sectionIndex, const MenuSectionProductDraft& produit) {
    mutateSectionAt(sectionIndex, [&](MenuSectionDraft& s) { s.produits.append(produit); });
}

void MenuFormNotifier::removeProductAt(qsizetype sectionIndex, qsizetype produitIndex) {
    mutateSectionAt(sectionIndex, [&](MenuSectionDraft& s) {
        if (produitIndex >= 0 && produitIndex < s.produits.size()) {
            s.produits.removeAt(produitIndex);
        }
    });
}

void MenuFormNotifier::setPrixExtraAt(qsizetype sectionIndex, qsizetype produitIndex, double prixExtra) {
    // JSON has no notation for NaN or infinity, and the value ends up in the payload as
    // "prix_extra".
    if (!std::isfinite(prixExtra)) {
        return;
    }
    mutateSectionAt(sectionIndex, [&](MenuSectionDraft& s) {
        if (produitIndex >= 0 && produitIndex < s.produits.size()) {
            s.produits[produitIndex].prixExtra = prixExtra;
        }
    });
}

// Shared by the minimum and the maximum, the member pointer naming which of them to write. 2.5 is
// stored as 3 and -2.5 as -3. The two are not compared here: a minimum above the maximum is
// accepted while editing and reported by menuFormErrors.
void MenuFormNotifier::setChoix(qsizetype sectionIndex, double value, qint64 MenuSectionDraft::*field) {
    constexpr double kLimit = 2147483648.0;
    // Must come before the cast: converting NaN or a double outside the range of qint64 is
    // undefined behaviour.
    if (!std::isfinite(value) || std::abs(value) >= kLimit) {
        return;
    }
    const auto rounded = static_cast<qint64>(std::round(value));
    mutateSectionAt(sectionIndex, [&](MenuSectionDraft& s) { s.*field = rounded; });
}

void MenuFormNotifier::setMinChoix(qsizetype sectionIndex, double value) {
    setChoix(sectionIndex, value, &MenuSectionDraft::minChoix);
}

void MenuFormNotifier::setMaxChoix(qsizetype sectionIndex, double value) {
    setChoix(sectionIndex, value, &MenuSectionDraft::maxChoix);
}

void MenuFormNotifier::removeSectionAt(qsizetype sectionIndex) {
    if (sectionIndex < 0 || sectionIndex >= state().sections.size()) {
        return;
    }
    MenuFormState next = state();
    next.sections.removeAt(sectionIndex);
    setState(std::move(next));
}

// With sections A, B, C, moving from 0 to 2 gives B, C, A: `to` is the final position, counted
// once the section has been taken out. Equal indexes return early, so no state is published for
// nothing.
void MenuFormNotifier::moveSection(qsizetype from, qsizetype to) {
    const qsizetype n = state().sections.size();
    if (from < 0 || from >= n || to < 0 || to >= n || from == to) {
        return;
    }
    MenuFormState next = state();
    next.sections.move(from, to);
    setState(std::move(next));
}

QCoro::Task<MediaUpload> MenuFormNotifier::uploadMenuImage(QByteArray bytes, QString fileName) {
    // Keeps the notifier alive across the suspension, even if the page that listens to it closes
    // meanwhile. The parameters are taken by value for the same reason: the coroutine's frame owns
    // them.
    auto keep = retain();
    const std::shared_ptr<MediaApi> media = ref().read(mediaApiProvider);
    try {
        auto upload = media->uploadImage(bytes, fileName);
        const MediaUpload uploaded = co_await upload;
        if (mounted()) {
            // Read again after the wait, not before it, so that edits made during the upload are
            // kept.
            MenuFormState next = state();
            next.imageUrl = uploaded.url;
            setState(std::move(next));
        }
        co_return uploaded;
    } catch (const AppException&) {
        // Passed on without a log entry: these are the expected failures, left to the caller to
        // show.
        throw;
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in MenuFormNotifier.uploadMenuImage"_s, log_names::kTavik,
                           std::current_exception());
        throw;
    }
}

QCoro::Task<bool> MenuFormNotifier::deleteMenuImage(std::optional<QString> path, std::optional<QString> url) {
    auto keep = retain();
    // The saved picture is only marked here and its deletion waits for submit. If the form is
    // abandoned, the stored menu still has its picture.
    if (!url && savedImage_.isSaved(path)) {
        savedImage_.markRemoved();
        MenuFormState next = state();
        next.imageUrl = std::nullopt;
        setState(std::move(next));
        co_return true;
    }
    // Other pictures, such as one just uploaded, are deleted at once; the state forgets the image
    // only after the server has agreed.
    const std::shared_ptr<MediaApi> media = ref().read(mediaApiProvider);
    try {
        auto deletion = media->deleteImage(url, path);
        co_await deletion;
        if (mounted()) {
            MenuFormState next = state();
            next.imageUrl = std::nullopt;
            setState(std::move(next));
        }
        co_return true;
    } catch (const AppException&) {
        throw;
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in MenuFormNotifier.deleteMenuImage"_s, log_names::kTavik,
                           std::current_exception());
        throw;
    }
}

// Runs in a fixed order: local checks, choice of the restaurant, snapshot of the state, then the
// request. The first two can end the submission with messages and no request sent.
QCoro::Task<bool> MenuFormNotifier::submit(QString nom, QString description, QString prix,
                                           std::optional<MenuDetail> menu) {
    auto keep = retain();
    if (!mounted()) {
        co_return false;
    }
    const QMap<QString, QString> errors = menuFormErrors(state(), nom, prix);
    if (!errors.isEmpty()) {
        endSubmit({.fieldErrors = errors, .globalError = msg::kVerifiezLesChamps});
        co_return false;
    }
    QString restoId;
    if (menu) {
        // An edited menu stays with its own restaurant, whichever one is current; only a new menu
        // takes the current one.
        restoId = menu->idResto;
    } else {
        const std::optional<QString> current = ref().read(currentRestoIdProvider);
        if (!current || current->isEmpty()) {
            failSubmit(msg::kRestaurantNonSelectionne);
            co_return false;
        }
        restoId = *current;
    }
    // One snapshot feeds the whole request, so edits made while it is under way do not mix into
    // it.
    const MenuFormState sent = state();
    const QString trimmedDescription = description.trimmed();
    // The price and the category are dereferenced without a test because menuFormErrors has just
    // found both present, and nothing suspends between that check and this point. Keep the two
    // together if this code moves.
    const MenuWrite write{
        .nom = nom.trimmed(),
        .description = trimmedDescription.isEmpty() ? std::nullopt : std::optional(trimmedDescription),
        .prix = *parseMenuPrix(prix),
        .pathImage = sent.imageUrl,
        .isDisponible = sent.isDisponible,
        .idResto = restoId,
        .idCategorie = *sent.effectiveCategorieId(),
        .catalogVisibility = sent.visibility,
        .sections = buildSectionsPayload(sent.sections),
    };
    // The APIs are read here, before anything is awaited, and the closure holds its own copies of
    // them, of the request and of the menu's id.
    auto saving = submitReading(
        [this, media = ref().read(mediaApiProvider), api = ref().read(catalogueApiProvider), write,
         menuId = menu ? std::optional<QString>(menu->id) : std::nullopt]() -> QCoro::Task<> {
            if (menuId) {
                auto update = api->updateMenu(*menuId, write);
                co_await update;
                // Reached only when updateMenu did not throw, so a refused save never costs the
                // menu its stored picture. The path just saved is passed in so that the decision
                // accounts for the image now in use.
                if (const std::optional<QString> released = savedImage_.takeAfterSave(write.pathImage)) {
                    auto deletion =
                        deleteReleasedImage(media, std::nullopt, released,
                                            u"Unhandled exception in MenuFormNotifier.deleteMenuImage"_s);
                    co_await deletion;
                }
            } else {
                auto create = api->createMenu(write);
                co_await create;
            }
        },
        [](const std::exception_ptr& error) {
            auto failure = readFormFailure(error, u"MenuFormNotifier.submit"_s);
            // A refusal of the values is also told once for the whole form.
            if (!failure.globalError) {
                failure.globalError = msg::kVerifiezLesChamps;
            }
            return failure;
        });
    // Awaited here rather than returned as a task, so that `keep` lasts until the saving has
    // ended.
    co_return co_await saving;
}

using namespace Qt::StringLiterals;

const NotifierProvider<MenuFormNotifier> menuFormNotifierProvider{"menuFormNotifierProvider", AutoDispose};

}  // namespace tavik::catalogue
