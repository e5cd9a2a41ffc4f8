#pragma once

// The menu form: its initialisation from an edited menu, the settings and sections the page edits,
// the image upload and deletion, and the submission that checks the menu locally and creates or
// updates it. Nothing reaches the server before `submit`, except the image calls.

#include "core/models/media_upload.h"
#include "core/state/form_notifier.h"
#include "features/staff/catalogue/models/menu_detail.h"
#include "features/staff/catalogue/state/menu_form_state.h"
#include "features/staff/catalogue/state/saved_image_removal.h"
#include "platform/state/state.h"

#include <QByteArray>
#include "features/staff/catalogue/state/catalogue_form_messages.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::catalogue {

namespace menu_form_messages {
inline const QString kNomRequis = catalogue_form_messages::kNomRequis;
inline const QString kCategorieObligatoire = catalogue_form_messages::kCategorieRequise;
inline const QString kPrixInvalide = catalogue_form_messages::kPrixInvalide;
inline const QString kPrixNegatif = QStringLiteral("Le prix doit être positif");
inline const QString kVerifiezLesChamps = QStringLiteral("Vérifiez les champs");
inline const QString kRestaurantNonSelectionne = QStringLiteral("Restaurant non sélectionné");
inline const QString kActionNonAutorisee = QStringLiteral("Action non autorisée");
inline const QString kErreurConnexion = QStringLiteral("Erreur de connexion, réessayez");
inline const QString kErreurInattendue = QStringLiteral("Une erreur est survenue, réessayez");
}  // namespace menu_form_messages

// The price as typed: trimmed, commas read as points; none when it is not a decimal number.
std::optional<double> parseMenuPrix(const QString& text);

// The sections as the server takes them, in list order: "nom", "description" (only when neither
// none nor empty), "ordre" (the position from 0), "min_choix", "max_choix" and "produits" (each
// "id_produit", "prix_extra", then "nom" and "photo_url" when present).
QList<Json> buildSectionsPayload(const QList<MenuSectionDraft>& sections);

// The local checks of a submission, in the order the form reports them.
QMap<QString, QString> menuFormErrors(const MenuFormState& state, const QString& nom, const QString& prix);

class MenuFormNotifier : public FormNotifier<MenuFormState> {
  public:
    // Replaces the whole state with the edited menu's settings and sections.
    void init(const MenuDetail& menu);
    // Appends a section with minimum 0, maximum 1 and no product.
    void addSection(const QString& nom, const std::optional<QString>& description);
    void setDisponible(bool disponible);
    void setVisibility(const QString& visibility);
    // Sets the category and its id; none clears both.
    void setCategorie(const std::optional<CatalogueCategorie>& categorie);

    // Section editing. An index outside its list changes nothing; none of them clears the errors.
    void addProductAt(qsizetype sectionIndex, const MenuSectionProductDraft& produit);
    void removeProductAt(qsizetype sectionIndex, qsizetype produitIndex);
    // A price that is not finite changes nothing.
    void setPrixExtraAt(qsizetype sectionIndex, qsizetype produitIndex, double prixExtra);
    // Rounded to the nearest whole number, halves away from zero; no bound is applied. A number
    // that is not finite or beyond ±2^31 changes nothing.
    void setMinChoix(qsizetype sectionIndex, double value);
    void setMaxChoix(qsizetype sectionIndex, double value);
    void removeSectionAt(qsizetype sectionIndex);
    // Takes the section out at `from` and inserts it at `to`.
    void moveSection(qsizetype from, qsizetype to);

    // Uploads the picture and keeps its address as the menu's image. Failures propagate (an
    // unexpected one is logged first); the state is then unchanged.
    QCoro::Task<MediaUpload> uploadMenuImage(QByteArray bytes, QString fileName);
    // Deletes the picture by the address and path given, then forgets the menu's image; true. The
    // edited menu's own image (its stored path, no address) is deleted only once the save succeeds.
    QCoro::Task<bool> deleteMenuImage(std::optional<QString> path, std::optional<QString> url);

    // Checks the menu, then creates it (no `menu`) or updates `menu`. True on success (the form
    // stays submitting: the page closes); false otherwise, the messages in `fieldErrors` and
    // `globalError`. Never throws.
    QCoro::Task<bool> submit(QString nom, QString description, QString prix, std::optional<MenuDetail> menu);

  private:
    template <class F>
    void mutateSectionAt(qsizetype sectionIndex, F&& transform);
    void setChoix(qsizetype sectionIndex, double value, qint64 MenuSectionDraft::*field);

    SavedImageRemoval savedImage_;
};

// Dropped with the page that listens to it: each opening starts from the initial form.
extern const NotifierProvider<MenuFormNotifier> menuFormNotifierProvider;

}  // namespace tavik::catalogue
