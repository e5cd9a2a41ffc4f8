/*
 * Reads a till's frame in two stages. The envelope comes first: source, screen, table and time are
 * read at once, while the screen's own data is kept as raw JSON. The per-screen readers turn that
 * JSON into typed values later, when the page fills a view. A foreign event or a time that is not
 * a number stops the reading with an exception; most other oddities fall back to a default, so a
 * partly filled frame still gives a screen. Amounts stay text throughout and no arithmetic is done
 * on them.
 */
#include "features/staff/cfd/models/cfd_snapshot.h"

#include "core/ws/ws_message_parser.h"

namespace tavik::cfd {

namespace {

// The fallback stands in for an absent value only; a value that is present goes through its text
// form, whatever its JSON type.
QString cfdTextOr(JsonView value, const QString& fallback) {
    return value.isAbsent() ? fallback : WsMessageParser::textForm(value);
}

// For optional labels: a missing value and one made only of spaces both give none, so the views
// have a single empty case to handle. "  T4 " gives "T4".
std::optional<QString> cfdTrimmedText(JsonView value) {
    if (value.isAbsent()) {
        return std::nullopt;
    }
    return cfdNullIfBlank(WsMessageParser::textForm(value));
}

// Only the JSON boolean true: the text "true" is not a flag.
bool cfdFlag(JsonView value) {
    return value.isBool() && value.toBool();
}

// Unlike cfdMapList, which keeps objects only, this keeps every element that is not absent, in its
// text form and in the list's order. A value that is not an array gives an empty list.
QStringList cfdTextList(JsonView value) {
    QStringList out;
    if (!value.isArray()) {
        return out;
    }
    for (qsizetype i = 0; i < value.size(); ++i) {
        const JsonView element = value.at(i);
        if (!element.isAbsent()) {
            out.append(WsMessageParser::textForm(element));
        }
    }
    return out;
}

// Compares with the names cfdScreenName gives, so both directions share one spelling. The match is
// exact: "Cart" or an unknown name reads as idle. A new screen must join this list as well as the
// enum, or its frames would show the idle screen.
CfdScreen cfdScreenFromWire(JsonView value) {
    const QString wire = WsMessageParser::textForm(value);
    for (CfdScreen screen : {CfdScreen::cart, CfdScreen::bill, CfdScreen::paying, CfdScreen::thanks}) {
        if (wire == cfdScreenName(screen)) {
            return screen;
        }
    }
    return CfdScreen::idle;
}

}  // namespace

// There is no default case, so a compiler that warns about incomplete switches can point at a
// newly added screen. Idle leaves the switch and shares the final return.
QString cfdScreenName(CfdScreen screen) {
    switch (screen) {
        case CfdScreen::idle:
            break;
        case CfdScreen::cart:
            return QStringLiteral("cart");
        case CfdScreen::bill:
            return QStringLiteral("bill");
        case CfdScreen::paying:
            return QStringLiteral("paying");
        case CfdScreen::thanks:
            return QStringLiteral("thanks");
    }
    return QStringLiteral("idle");
}

QString toString(CfdScreen screen) {
    return QStringLiteral("CfdScreen.") + cfdScreenName(screen);
}

std::optional<QString> cfdNullIfBlank(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

// The object is filled while still mutable and becomes const on return, through the pointer type.
// From then on holders share it unchanged.
CfdSnapshotPtr CfdSnapshot::fromJson(JsonView json) {
    const JsonView event = json["event"];
    // A frame without "event" is accepted; only one that names a different event is refused.
    if (!event.isAbsent()) {
        const QString name = WsMessageParser::textForm(event);
        if (name != QStringLiteral("cfd_snapshot")) {
            throw CfdSnapshotError(QStringLiteral("event inattendu: ") + name);
        }
    }
    auto snapshot = std::make_shared<CfdSnapshot>();
    snapshot->sourceId = cfdTextOr(json["source_id"], {});
    snapshot->sourceLabel = cfdTextOr(json["source_label"], {});
    snapshot->screen = cfdScreenFromWire(json["screen"]);
    snapshot->tableLabel = cfdTrimmedText(json["table_label"]);
    const JsonView ts = json["ts"];
    // A missing time keeps 0, whereas a time of another type, such as a text, rejects the whole
    // frame.
    if (!ts.isAbsent()) {
        if (!ts.isNumber()) {
            throw JsonReadError("ts", "expected a number");
        }
        snapshot->ts = ts.toInt64();
    }
    const JsonView data = json["data"];
    // Anything but an object leaves the default empty object in place, and the screen's reader
    // then yields its defaults: a cart with no items and a total of "0".
    if (data.isObject()) {
        snapshot->data = data.toJson();
    }
    return snapshot;
}

// The screen and the data keep their member defaults, idle and an empty object. Each call makes a
// new object, so the result never compares equal to the snapshot it replaces.
CfdSnapshotPtr CfdSnapshot::idle(const QString& sourceId, const QString& sourceLabel,
                                 const std::optional<QString>& tableLabel, qint64 ts) {
    auto snapshot = std::make_shared<CfdSnapshot>();
    snapshot->sourceId = sourceId;
    snapshot->sourceLabel = sourceLabel;
    snapshot->tableLabel = tableLabel;
    snapshot->ts = ts;
    return snapshot;
}

CfdCartItem CfdCartItem::fromJson(JsonView json) {
    CfdCartItem item;
    // A quantity that is not a number counts as one, like a missing one.
    if (const JsonView qty = json["qty"]; qty.isNumber()) {
        // Being a number is not enough: toInt64 may still refuse it, and the line then counts as
        // one instead of the exception losing the whole cart.
        try {
            item.qty = qty.toInt64();
        } catch (const JsonReadError&) {
            item.qty = 1;
        }
    }
    item.name = cfdTextOr(json["name"], {});
    // A line without a total shows "0", while a missing name stays empty.
    item.lineTotal = cfdTextOr(json["line_total"], QStringLiteral("0"));
    item.components = cfdTextList(json["components"]);
    item.remarks = cfdTrimmedText(json["remarks"]);
    return item;
}

// Item elements that are not objects are dropped and the others keep their order: of [object, 5,
// object], two lines remain. The total is the one the till sent, not a sum of the lines kept.
CfdCartData CfdCartData::fromData(JsonView data) {
    return {
        .items = cfdMapList(data["items"], &CfdCartItem::fromJson),
        .total = cfdTextOr(data["total"], QStringLiteral("0")),
    };
}

CfdBillItem CfdBillItem::fromJson(JsonView json) {
    return {
        .name = cfdTextOr(json["name"], {}),
        .price = cfdTextOr(json["price"], QStringLiteral("0")),
        .selected = cfdFlag(json["selected"]),
    };
}

// Sections nest a second list read by the same rules, so a section whose items are missing or
// malformed still appears, with its name and total and no lines.
CfdBillSection CfdBillSection::fromJson(JsonView json) {
    return {
        .clientNom = cfdTextOr(json["client_nom"], {}),
        .isEmployee = cfdFlag(json["is_employee"]),
        .totalClient = cfdTextOr(json["total_client"], QStringLiteral("0")),
        .items = cfdMapList(json["items"], &CfdBillItem::fromJson),
    };
}

// The three totals are read independently and are not checked against each other or against the
// sections.
CfdBillData CfdBillData::fromData(JsonView data) {
    return {
        .sections = cfdMapList(data["sections"], &CfdBillSection::fromJson),
        .selectedTotal = cfdTextOr(data["selected_total"], QStringLiteral("0")),
        .remainingTotal = cfdTextOr(data["remaining_total"], QStringLiteral("0")),
        .alreadyPaidTotal = cfdTextOr(data["already_paid_total"], QStringLiteral("0")),
    };
}

CfdPayingData CfdPayingData::fromData(JsonView data) {
    return {
        .amount = cfdTextOr(data["amount"], QStringLiteral("0")),
        .method = cfdTextOr(data["method"], {}),
    };
}

// The change is optional, unlike the amount: a missing or blank one gives none, which the view can
// tell apart from a change of "0".
CfdThanksData CfdThanksData::fromData(JsonView data) {
    return {
        .amount = cfdTextOr(data["amount"], QStringLiteral("0")),
        .change = cfdTrimmedText(data["change"]),
    };
}

}  // namespace tavik::cfd
