#pragma once

// Goods received into stock: one "ENTREE" movement per received line, the article's level and
// weighted average cost moved with it. Shared by the goods receipts of orders and of e-invoices.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace tavik::demo {

class DemoBackend;

struct StockEntryLine {
    QString restoId;
    QString itemId;
    double quantite = 0;                 // received, above 0
    std::optional<double> prixUnitaire;  // none: the article's average cost
    QJsonValue containerTypeId;
    QJsonValue nbConteneurs;
    QString referenceType;  // "BON_COMMANDE" or "RECEPTION"
    QString referenceId;
    QString userId;
};

// The movement written; none when the article is not one of the restaurant's.
std::optional<QJsonObject> recordStockEntry(DemoBackend& backend, const StockEntryLine& line);

// A product of the publisher's bank as its readers get it: with its suggested VAT rate
// ("tva_achat") and purchase account ("ligne_compte_achat") as objects, null when none.
QJsonObject productBankRecord(DemoBackend& backend, const QJsonObject& produit);

}  // namespace tavik::demo
