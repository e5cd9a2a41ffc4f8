#pragma once

// A stock article (an ingredient or a good counted in stock) and the barcodes that identify it.
// Every figure is the server's: the client reads it and sends back what a form edits.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik {

// One barcode attached to an article, possibly printed on one of its containers.
struct InventoryItemBarcode {
    QString id{};
    QString codeNormalise{};  // the code as the server normalised it
    QString codeBrut{};       // as entered or scanned; "" when the server gives none
    std::optional<QString> symbologie{};
    std::optional<QString> containerTypeId{};
    std::optional<QString> containerNom{};
    std::optional<double> containerContenance{};
    bool actif = true;

    // Required keys missing, null or of another type fail with JsonReadError.
    static InventoryItemBarcode fromJson(JsonView json);
    // Every key, nulls included, in declaration order.
    Json toJson() const;
    QString toString() const;

    bool operator==(const InventoryItemBarcode&) const = default;
};

struct InventoryItem {
    QString id{};
    QString libelle{};
    QString unite{};  // unit code the stock is counted in ("kg", "L", "u"...)
    double quantiteStock = 0;
    bool actif = true;
    QString idResto{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    std::optional<double> seuilReappro{};
    std::optional<double> quantiteReappro{};
    std::optional<double> prixAchatMoyen{};  // weighted average unit cost in euros, per `unite`
    std::optional<QString> idFournisseurPrefere{};
    std::optional<QString> fournisseurPrefereNom{};
    std::optional<QString> idLigneCompte{};  // stock account line
    std::optional<QString> idTvaAchat{};
    std::optional<double> tvaAchatTaux{};  // percent: 20 for 20 %
    std::optional<QString> idLigneCompteAchat{};
    std::optional<QString> contenantDefautId{};
    std::optional<QString> contenantDefautLibelle{};
    std::optional<double> contenantDefautContenance{};
    QList<InventoryItemBarcode> barcodes{};  // empty when the server sends none

    static InventoryItem fromJson(JsonView json);
    Json toJson() const;
    // "InventoryItem(id: a1, libelle: Farine, ..., barcodes: [InventoryItemBarcode(id: ...)])".
    QString toString() const;

    bool operator==(const InventoryItem&) const = default;
};

size_t qHash(const InventoryItemBarcode& barcode, size_t seed = 0);
size_t qHash(const InventoryItem& item, size_t seed = 0);

}  // namespace tavik
