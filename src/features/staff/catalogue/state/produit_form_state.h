#pragma once

// Everything the product page holds while a product is created or edited, as one value replaced
// whole on every change. Texts are kept as typed; they are trimmed and read only when the form is
// checked or the request built.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/state/form_state.h"
#include "features/staff/catalogue/models/accounting_records.h"
#include "features/staff/catalogue/models/catalogue_categorie.h"
#include "features/staff/catalogue/models/catalogue_enums.h"
#include "features/staff/catalogue/models/produit_request.h"

namespace tavik::catalogue {

// A message per field key, in the order the errors were found (the page shows the first). Two of
// them are equal when they hold the same pairs, whatever that order: they compare as a map.
class ProduitFieldErrors : public QList<QPair<QString, QString>> {
  public:
    using QList::QList;
    explicit ProduitFieldErrors(QList<QPair<QString, QString>> pairs) : QList(std::move(pairs)) {}

    friend bool operator==(const ProduitFieldErrors& a, const ProduitFieldErrors& b);
    // The pairs sorted by key, the form that equality and the hash read.
    QList<QPair<QString, QString>> sortedByKey() const;
};

struct ProduitFormState : FormState<ProduitFieldErrors> {
    QString nom{};
    QString description{};
    QString prix{};
    bool isHappyHour = false;
    QString hhPrix{};
    // The rate on the premises; the take-away one, none meaning the same as on the premises.
    std::optional<Tva> tvaSelected{};
    std::optional<Tva> tvaEmporterSelected{};
    std::optional<QString> categorieId{};
    std::optional<QString> categorieLibelle{};
    QList<CatalogueAllergene> allergenes{};
    bool disponible = true;
    CatalogVisibility catalogVisibility = CatalogVisibility::soloAndMenu;
    // Prepared in the kitchen (true) or at the bar.
    bool cuisine = false;
    QStringList prepStationIds{};
    TypeProduitVente typeVente = TypeProduitVente::autre;
    // The sales sub-account: its id and the number shown for it.
    std::optional<QString> ligneCompteId{};
    std::optional<QString> ligneCompteLabel{};
    // The last account the server suggested for `typeVente`, and where that suggestion stands.
    std::optional<SuggestionCompteVente> compteVenteAuto{};
    bool isCompteVenteAutoLoading = false;
    bool compteVenteAutoIndisponible = false;
    // The account was filled from a suggestion, not chosen by the user.
    bool ligneCompteRempliAutomatiquement = false;
    std::optional<QString> pathImage{};
    bool isImageUploading = false;
    // Seconds, as typed.
    QString tempsPreparation{};
    QString tempsCuisson{};
    // Customisable: the customer chooses among the components of named sections.
    bool isPerso = false;
    // Where a component goes when no valid section is named.
    int currentSectionIndex = 0;
    QList<SectionComponentRequest> sections{};

    // The message under one field, if any.
    std::optional<QString> fieldError(QStringView key) const;
    // The first message found, if any.
    std::optional<QString> firstFieldError() const;

    // "ProduitFormState(nom: ..., description: ..., ..., globalError: ...)".
    QString toString() const;
    bool operator==(const ProduitFormState&) const = default;
};

size_t qHash(const ProduitFormState& state, size_t seed = 0);

}  // namespace tavik::catalogue
