#pragma once

// One publication of a till for the customer-facing display, as it arrives in a "cfd_snapshot"
// frame, and the tolerant readers of each screen's data. A snapshot is shared, never copied:
// two snapshots are the same only when they are the same object (the display's revert to idle
// relies on it), so it is always held through CfdSnapshotPtr.

#include "core/utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavik::cfd {

enum class CfdScreen { idle, cart, bill, paying, thanks };

// "idle", "cart", "bill", "paying", "thanks".
QString cfdScreenName(CfdScreen screen);
// "CfdScreen.cart".
QString toString(CfdScreen screen);

// A frame that is not a snapshot ("event inattendu: ...").
class CfdSnapshotError : public JsonError {
  public:
    explicit CfdSnapshotError(const QString& message) : JsonError(message.toStdString()) {}
};

// The tolerant reading rules shared by the display's readers and the till's publisher.
// The text trimmed; none when nothing is left.
std::optional<QString> cfdNullIfBlank(const std::optional<QString>& text);

// Each object element of a list read with `read` (other elements skipped); a value that is not a
// list gives an empty list.
template <typename F>
auto cfdMapList(JsonView value, F&& read) -> QList<std::decay_t<std::invoke_result_t<F&, JsonView>>> {
    QList<std::decay_t<std::invoke_result_t<F&, JsonView>>> out;
    if (!value.isArray()) {
        return out;
    }
    for (qsizetype i = 0; i < value.size(); ++i) {
        const JsonView element = value.at(i);
        if (element.isObject()) {
            out.append(read(element));
        }
    }
    return out;
}

struct CfdSnapshot;
using CfdSnapshotPtr = std::shared_ptr<const CfdSnapshot>;

struct CfdSnapshot {
    QString sourceId{};
    QString sourceLabel{};
    CfdScreen screen = CfdScreen::idle;
    std::optional<QString> tableLabel{};
    // Copied to the idle revert, never shown.
    qint64 ts = 0;
    // Always an object (empty when the frame's "data" is not one).
    Json data = Json::object();

    // Throws CfdSnapshotError for another "event", JsonReadError for a "ts" that is not a number.
    static CfdSnapshotPtr fromJson(JsonView json);
    static CfdSnapshotPtr idle(const QString& sourceId, const QString& sourceLabel,
                               const std::optional<QString>& tableLabel, qint64 ts);
};

struct CfdCartItem {
    qint64 qty = 1;
    QString name{};
    QString lineTotal = QStringLiteral("0");
    QStringList components{};
    std::optional<QString> remarks{};

    static CfdCartItem fromJson(JsonView json);
};

struct CfdCartData {
    QList<CfdCartItem> items{};
    QString total = QStringLiteral("0");

    static CfdCartData fromData(JsonView data);
};

struct CfdBillItem {
    QString name{};
    QString price = QStringLiteral("0");
    bool selected = false;

    static CfdBillItem fromJson(JsonView json);
};

struct CfdBillSection {
    QString clientNom{};
    bool isEmployee = false;
    QString totalClient = QStringLiteral("0");
    QList<CfdBillItem> items{};

    static CfdBillSection fromJson(JsonView json);
};

struct CfdBillData {
    QList<CfdBillSection> sections{};
    QString selectedTotal = QStringLiteral("0");
    QString remainingTotal = QStringLiteral("0");
    QString alreadyPaidTotal = QStringLiteral("0");

    static CfdBillData fromData(JsonView data);
};

struct CfdPayingData {
    QString amount = QStringLiteral("0");
    QString method{};

    static CfdPayingData fromData(JsonView data);
};

struct CfdThanksData {
    QString amount = QStringLiteral("0");
    std::optional<QString> change{};

    static CfdThanksData fromData(JsonView data);
};

}  // namespace tavik::cfd
