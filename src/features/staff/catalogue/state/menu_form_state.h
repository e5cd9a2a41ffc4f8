#pragma once

// What the menu page edits besides its three free texts (name, description, price, which stay in
// the page's fields and are handed over at submission).

#include "core/state/form_state.h"
#include "features/staff/catalogue/models/catalogue_categorie.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace tavik::catalogue {

// A product choosable in a menu section.
struct MenuSectionProductDraft {
    QString idProduit{};
    // Added to the menu's price when the customer picks it.
    double prixExtra = 0;
    std::optional<QString> nom{};
    std::optional<QString> photoUrl{};

    // "MenuSectionProductDraft(idProduit: p1, prixExtra: 0, nom: null, photoUrl: null)"
    QString toString() const;
    bool operator==(const MenuSectionProductDraft&) const = default;
};

// A section of the menu; its order is its position in the form's list.
struct MenuSectionDraft {
    // As typed (not trimmed).
    QString nom{};
    std::optional<QString> description{};
    qint64 minChoix = 0;
    // 0 means no upper bound for the local check.
    qint64 maxChoix = 0;
    // The server's order of a loaded section, or the section count when it was added here; kept for
    // reference only, as a section goes out with its position.
    qint64 ordre = 0;
    QList<MenuSectionProductDraft> produits{};

    QString toString() const;
    bool operator==(const MenuSectionDraft&) const = default;
};

namespace menu_visibility {
inline const QString kAffiche = QStringLiteral("solo_and_menu");
inline const QString kNePasAfficher = QStringLiteral("only_in_menu");
}  // namespace menu_visibility

// The messages by field key ("nom", "prix", "id_categorie", "section_<position>", or a key the
// server named); the form's message is shown once as an error toast.
struct MenuFormState : FormState<> {
    QList<MenuSectionDraft> sections{};
    // The category picked on the page during this visit.
    std::optional<CatalogueCategorie> categorie{};
    // The picked category's id, or the edited menu's.
    std::optional<QString> idCategorie{};
    // A CatalogVisibility wire text.
    QString visibility = menu_visibility::kAffiche;
    // The stored path of an edited menu's image, or the address of one uploaded during this visit.
    std::optional<QString> imageUrl{};
    bool isDisponible = true;

    // The category id the menu goes out with: the picked category's, else `idCategorie`.
    std::optional<QString> effectiveCategorieId() const;
    bool hasImage() const { return imageUrl && !imageUrl->isEmpty(); }

    QString toString() const;
    bool operator==(const MenuFormState&) const = default;
};

}  // namespace tavik::catalogue
