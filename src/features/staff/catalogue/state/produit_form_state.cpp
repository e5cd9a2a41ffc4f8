/*
 * Gives the form state its lookups of field messages, its equality of field errors, its text form
 * and its hash. Each field becomes text through one of the text() overloads, and those for
 * optionals and lists call the others for what they hold. toString() joins the results in one
 * fixed order, and qHash() hashes that same text after sorting a copy of the errors, so a change
 * to the text form changes the hash too.
 */
#include "features/staff/catalogue/state/produit_form_state.h"

#include <QHash>

#include <algorithm>

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

namespace {

// Returns its argument as it is, so that the optional and list templates can call text() on a
// string as on anything else.
QString text(const QString& value) {
    return value;
}
QString text(bool value) {
    return value ? u"true"_s : u"false"_s;
}
QString text(int value) {
    return QString::number(value);
}
// The trailing return type keeps this template out of the choice for types without a toString() of
// their own, such as the two enums below.
template <class R>
auto text(const R& record) -> decltype(record.toString()) {
    return record.toString();
}
QString text(CatalogVisibility value) {
    return catalogue::toString(value);
}
QString text(TypeProduitVente value) {
    return catalogue::toString(value);
}
// None reads as "null" and an empty string as nothing, so a field never filled and a field filled
// with an empty text print differently.
template <class T>
QString text(const std::optional<T>& value) {
    return value ? text(*value) : u"null"_s;
}
// Two values "a" and "b" give "[a, b]"; an empty list gives "[]".
template <class T>
QString text(const QList<T>& values) {
    QStringList parts;
    for (const T& v : values) {
        parts << text(v);
    }
    return u'[' + parts.join(u", "_s) + u']';
}
QString text(const ProduitFieldErrors& errors) {
    QStringList parts;
    for (const auto& [key, message] : errors) {
        parts << key + u": "_s + message;
    }
    return u'{' + parts.join(u", "_s) + u'}';
}

}  // namespace

// Pairs compare by key, then by message, so two messages under one key also end up in a fixed
// order.
QList<QPair<QString, QString>> ProduitFieldErrors::sortedByKey() const {
    QList<QPair<QString, QString>> sorted = *this;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// The sizes are compared first to spare the sorting when they differ. The sorted copies are plain
// lists, so comparing them uses the list's own equality and does not come back here.
bool operator==(const ProduitFieldErrors& a, const ProduitFieldErrors& b) {
    return a.size() == b.size() && a.sortedByKey() == b.sortedByKey();
}

// Walks the errors in the order they were found: with two messages under one key, the earlier one
// is returned.
std::optional<QString> ProduitFormState::fieldError(QStringView key) const {
    for (const auto& [k, message] : fieldErrors) {
        if (k == key) {
            return message;
        }
    }
    return std::nullopt;
}

std::optional<QString> ProduitFormState::firstFieldError() const {
    if (fieldErrors.isEmpty()) {
        return std::nullopt;
    }
    return fieldErrors.first().second;
}

QString ProduitFormState::toString() const {
    const QList<QPair<const char*, QString>> fields{
        {"nom", text(nom)},
        {"description", text(description)},
        {"prix", text(prix)},
        {"isHappyHour", text(isHappyHour)},
        {"hhPrix", text(hhPrix)},
        {"tvaSelected", text(tvaSelected)},
        {"tvaEmporterSelected", text(tvaEmporterSelected)},
        {"categorieId", text(categorieId)},
        {"categorieLibelle", text(categorieLibelle)},
        {"allergenes", text(allergenes)},
        {"disponible", text(disponible)},
        {"catalogVisibility", text(catalogVisibility)},
        {"cuisine", text(cuisine)},
        {"prepStationIds", text(prepStationIds)},
        {"typeVente", text(typeVente)},
        {"ligneCompteId", text(ligneCompteId)},
        {"ligneCompteLabel", text(ligneCompteLabel)},
        {"compteVenteAuto", text(compteVenteAuto)},
        {"isCompteVenteAutoLoading", text(isCompteVenteAutoLoading)},
        {"compteVenteAutoIndisponible", text(compteVenteAutoIndisponible)},
        {"ligneCompteRempliAutomatiquement", text(ligneCompteRempliAutomatiquement)},
        {"pathImage", text(pathImage)},
        {"isImageUploading", text(isImageUploading)},
        {"tempsPreparation", text(tempsPreparation)},
        {"tempsCuisson", text(tempsCuisson)},
        {"isPerso", text(isPerso)},
        {"currentSectionIndex", text(currentSectionIndex)},
        {"sections", text(sections)},
        {"isSubmitting", text(isSubmitting)},
        {"fieldErrors", text(fieldErrors)},
        {"globalError", text(globalError)},
    };
    QStringList parts;
    for (const auto& [name, value] : fields) {
        parts << QString::fromLatin1(name) + u": "_s + value;
    }
    return u"ProduitFormState("_s + parts.join(u", "_s) + u')';
}

size_t qHash(const ProduitFormState& state, size_t seed) {
    // Equal states have equal text forms once their field errors are in one order.
    ProduitFormState sorted = state;
    // Only the copy is sorted; the state passed in keeps its order, which firstFieldError()
    // depends on.
    sorted.fieldErrors = ProduitFieldErrors(state.fieldErrors.sortedByKey());
    return ::qHash(sorted.toString(), seed);
}

}  // namespace tavik::catalogue
