/*
 * Writes the menu drafts and the form state as readable texts, and settles which category id a
 * menu goes out with. The form's text is built from the inside out: its list of sections calls
 * toString on each section, which does the same for its products. An absent optional prints as
 * null and an empty one as nothing, so the two stay apart.
 */
#include "features/staff/catalogue/state/menu_form_state.h"

#include "core/utils/json.h"

#include <QStringList>

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

namespace {

QString orNull(const std::optional<QString>& text) {
    return text.value_or(u"null"_s);
}

QString number(double value) {
    return QString::fromUtf8(Json(value).toBytes());
}

template <class T>
QString menuListText(const QList<T>& items) {
    QStringList parts;
    for (const T& item : items) {
        parts.append(item.toString());
    }
    return u'[' + parts.join(u", "_s) + u']';
}

}  // namespace

QString MenuSectionProductDraft::toString() const {
    // All values go in through one arg call, which fills the places in a single pass, so a name
    // that itself contains %1 is printed as it is.
    return u"MenuSectionProductDraft(idProduit: %1, prixExtra: %2, nom: %3, photoUrl: %4)"_s.arg(
        idProduit, number(prixExtra), orNull(nom), orNull(photoUrl));
}

QString MenuSectionDraft::toString() const {
    return u"MenuSectionDraft(nom: %1, description: %2, minChoix: %3, maxChoix: %4, ordre: %5, produits: %6)"_s
        .arg(nom, orNull(description), QString::number(minChoix), QString::number(maxChoix),
             QString::number(ordre), menuListText(produits));
}

// With category c2 picked and idCategorie still c1 this gives c2; with neither set it gives no
// value.
std::optional<QString> MenuFormState::effectiveCategorieId() const {
    if (categorie) {
        return categorie->id;
    }
    return idCategorie;
}

QString MenuFormState::toString() const {
    QStringList errors;
    for (auto it = fieldErrors.cbegin(); it != fieldErrors.cend(); ++it) {
        errors.append(it.key() + u": "_s + it.value());
    }
    return u"MenuFormState(sections: %1, categorie: %2, idCategorie: %3, visibility: %4, imageUrl: %5, "
           u"isDisponible: %6, isSubmitting: %7, fieldErrors: {%8}, globalError: %9)"_s.arg(
               menuListText(sections), categorie ? categorie->toString() : u"null"_s, orNull(idCategorie),
               visibility, orNull(imageUrl), isDisponible ? u"true"_s : u"false"_s,
               isSubmitting ? u"true"_s : u"false"_s, errors.join(u", "_s), orNull(globalError));
}

}  // namespace tavik::catalogue
