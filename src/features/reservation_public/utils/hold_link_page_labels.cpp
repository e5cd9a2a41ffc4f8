/*
 * Turns the loose inputs of the link page into display text or typed values. The two refusal
 * readers share one path: the exception is rethrown to reach its extra details, one key is looked
 * up, and its value is converted if its type fits. A step that fails on the way gives none, so a
 * caller can treat missing and malformed details alike.
 */
#include "features/reservation_public/utils/hold_link_page_labels.h"

#include "core/api/app_exception.h"
#include "core/utils/json.h"
#include "features/reservation_public/utils/reservation_status_view.h"

namespace tavik::reservation_public {

using namespace Qt::StringLiterals;

namespace {

// The other keys of the refusal's error body.
std::optional<Json> holdLinkRefusalDetails(const std::exception_ptr& refusal) {
    // std::rethrow_exception must not be given a null pointer, so an absent refusal ends here.
    if (!refusal) {
        return std::nullopt;
    }
    try {
        std::rethrow_exception(refusal);
    } catch (const AppException& e) {
        return e.extra();
    } catch (...) {
    }
    return std::nullopt;
}

}  // namespace

QString holdLinkReturnStatus(const QString& fromRoute, const QUrl& address) {
    if (!fromRoute.isEmpty()) {
        return fromRoute;
    }
    return readReturnParam(address, u"hold_status"_s);
}

QString holdLinkCardLabel(const std::optional<QString>& brand, const QString& last4) {
    const QString name = brand.value_or(QString()).trimmed();
    if (name.isEmpty()) {
        return u"•••• "_s + last4;
    }
    // Only the first letter is raised: "visa" gives "Visa", and the rest keeps its case.
    return name.left(1).toUpper() + name.mid(1) + u" •••• "_s + last4;
}

std::optional<double> holdLinkExtraAmount(const std::exception_ptr& refusal) {
    const std::optional<Json> details = holdLinkRefusalDetails(refusal);
    if (!details) {
        return std::nullopt;
    }
    const JsonView view = details->view()["amount_ttc"];
    if (view.type() == JsonType::Number) {
        return view.toDouble();
    }
    if (view.type() == JsonType::String) {
        bool ok = false;
        // Read in the C locale: " 12.50 " gives 12.5, while "12,50" fails and gives none.
        const double parsed = view.toString().trimmed().toDouble(&ok);
        return ok ? std::optional(parsed) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<QDateTime> holdLinkExtraDeadline(const std::exception_ptr& refusal) {
    const std::optional<Json> details = holdLinkRefusalDetails(refusal);
    if (!details) {
        return std::nullopt;
    }
    const JsonView view = details->view()["deadline_at"];
    if (view.type() != JsonType::String || view.toString().isEmpty()) {
        return std::nullopt;
    }
    const QDateTime at = QDateTime::fromString(view.toString(), Qt::ISODateWithMs);
    return at.isValid() ? std::optional(at) : std::nullopt;
}

}  // namespace tavik::reservation_public
