#pragma once

#include "core/models/enums/regime_tva.h"
#include "core/utils/json.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik {

// The restaurant's tax parameters.
struct ParametresFiscaux {
    QString id{};
    QString idResto{};
    std::optional<QString> formeJuridique{};
    std::optional<QString> regimeImposition{};
    RegimeTva regimeTva = RegimeTva::franchiseBase;
    // The wire text as sent ("ENCAISSEMENTS" or "DEBITS"); see exigibilite().
    QString exigibiliteTva{};
    std::optional<QString> numeroTvaIntracommunautaire{};
    std::optional<QString> codeNaf{};
    // The server's date text, not parsed.
    QString dateClotureExercice{};
    // Depreciation duration per asset category.
    QMap<QString, qint64> dureeAmortissementParCategorie{};
    double seuilImmobilisationEur = 0;
    // VAT rate in percent of reservation deposits.
    double tauxTvaParDefaut = 0;
    QString prefixeFactureB2b{};
    // The server's texts, not parsed.
    QString createdAt{};
    QString updatedAt{};
    // The deposit VAT rates the server allows, as decimal text with a point ("5.5").
    QStringList tauxTvaParDefautAutorises{};

    // Nothing when the text is neither wire string.
    std::optional<ExigibiliteTva> exigibilite() const { return exigibiliteTvaFromWire(exigibiliteTva); }

    static ParametresFiscaux fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const ParametresFiscaux&) const = default;
};

}  // namespace tavik
