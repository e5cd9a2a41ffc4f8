#pragma once

// Purchases as the server lists them, and a scripted server of the purchase lists: the current
// page (limit 50) and the overview (limit 200) share one path, told apart by their limit.

#include "features/staff/achats/factures/models/facture.h"
#include "platform/state/provider_container.h"
#include "support/stand_in_backend.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavik::test {

// A validated invoice to pay, numbered "F-<id>", from supplier "Fournisseur <n>"; `overrides`
// replace or add keys.
QJsonObject achatJson(const QString& id, int n, const QJsonObject& overrides = {});
// A search answer of `count` purchases ("F-0001"...) out of `total`.
QJsonObject achatsPage(int count, int total, const QString& type = QStringLiteral("FACTURE"));
// A VAT line of a purchase entered by its declared amounts, as the server stores it.
QJsonObject ligneTvaJson(double base, double tva, const QString& regime, QJsonValue taux, int ordre);
// Draft "a1" entered by its declared amounts, from supplier "f1" ("Metro"), VAT period December
// 2026; `overrides` replace or add keys.
achats::Facture brouillonProclame(const QJsonObject& overrides = {});

// The owner of restaurant "r1" signed in, so that the router lets the lists open other pages.
Override signedInOwnerOverride();

class AchatsListeServer {
  public:
    explicit AchatsListeServer(StandInBackend& backend);

    // The page answer; the overview answers the same purchases unless given its own.
    void serve(const QJsonObject& page, std::optional<QJsonObject> panorama = std::nullopt);
    // The page answer at one offset only.
    void serveAt(qint64 offset, const QJsonObject& page);
    void serveCounts(const QJsonObject& counts);
    // The next page request (or the next one at that offset) waits for releasePage().
    void holdFirstPage();
    void holdPageAt(qint64 offset);
    void releasePage();

    int pageRequests() const;
    int panoramaRequests() const;
    QString lastPageQuery(const QString& key) const;
    bool lastPageHas(const QString& key) const;

  private:
    void script();
    QList<RecordedRequest> pages() const;

    StandInBackend& backend_;
    QJsonObject page_;
    std::optional<QJsonObject> panorama_;
    std::optional<qint64> holdAt_;
    QHash<qint64, QJsonObject> byOffset_;
};

}  // namespace tavik::test
