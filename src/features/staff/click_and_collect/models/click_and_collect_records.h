#pragma once

// The click-and-collect records: one order of the day, a day's page of orders, the settings and
// one weekly service window. Both order statuses stay the server's texts: an unknown value is
// shown as it came. Answers are read strictly; a missing or mistyped required key, or an
// unreadable instant, fails the whole answer.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::click_and_collect {

struct ClickAndCollectOrder {
    QString id;
    std::optional<qint64> numeroCommande;
    // The printable reference shown as the order's title.
    std::optional<QString> numeroCommandeCode;
    QDateTime dateHeure;
    // Euros, taxes included.
    double total = 0;
    // "FERMEE" once paid; anything else is still open.
    QString statutCommande;
    // "EN_ATTENTE", "EN_PREPARATION", "PRETE", "RECUPEREE", or another value shown as is.
    QString statutCc;
    qint64 nbArticles = 0;
    std::optional<QString> pickupCode;
    std::optional<QString> clientNom;
    std::optional<QString> clientTel;

    static ClickAndCollectOrder fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ClickAndCollectOrder&) const = default;
};

struct ClickAndCollectOrders {
    QList<ClickAndCollectOrder> items;
    // The day's count as the server reports it.
    qint64 total = 0;
    qint64 offset = 0;
    qint64 limit = 0;
    // "yyyy-MM-dd".
    QString date;

    static ClickAndCollectOrders fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ClickAndCollectOrders&) const = default;
};

// A weekly window in which orders are taken: 0 is Monday, times "HH:MM". Nothing is checked here;
// the server judges the windows when they are saved.
struct CcServiceWindow {
    int weekday = 0;
    QString start;
    QString end;

    static CcServiceWindow fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    CcServiceWindow copyWith(std::optional<int> weekday = std::nullopt,
                             std::optional<QString> start = std::nullopt,
                             std::optional<QString> end = std::nullopt) const;
    bool operator==(const CcServiceWindow&) const = default;
};

struct ClickAndCollectConfig {
    QString idResto;
    bool enabled = false;
    // Empty: the restaurant's opening hours apply.
    QList<CcServiceWindow> serviceWindows;
    int prepTimeMinutes = 0;
    // The pickup counter's table, none until the server has created it.
    std::optional<QString> idTableComptoir;
    std::optional<qint64> comptoirNumero;
    std::optional<QString> pickupMessage;

    static ClickAndCollectConfig fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ClickAndCollectConfig&) const = default;
};

size_t qHash(const ClickAndCollectOrder& value, size_t seed = 0);
size_t qHash(const ClickAndCollectOrders& value, size_t seed = 0);
size_t qHash(const CcServiceWindow& value, size_t seed = 0);
size_t qHash(const ClickAndCollectConfig& value, size_t seed = 0);

}  // namespace tavik::click_and_collect
