/*
 * Reads the onboarding answers into plain value types, writes them back as JSON and prints them as
 * text. Reading goes from the outside in: the status reads its legal and establishment parts, and
 * the legal part reads its two lists of documents. A missing part keeps the defaults of its
 * struct, while an empty document kind or a state value that is not text throws. Times are written
 * in UTC with milliseconds, in JSON and in text alike.
 */
#include "features/onboarding/models/onboarding_status.h"

#include "core/utils/json_reader.h"

#include <QStringList>

#include <stdexcept>

namespace tavik::onboarding {

using namespace Qt::StringLiterals;

namespace {

QString onboardingFlagText(bool value) {
    return value ? u"true"_s : u"false"_s;
}

// The time is moved to UTC before it is printed, so the same moment gives the same text whatever
// zone it was read in: 14:30 at +02:00 prints as 12:30:00.000Z. No value prints as null.
QString instant(const std::optional<QDateTime>& value) {
    return value ? value->toUTC().toString(Qt::ISODateWithMs) : u"null"_s;
}

template <typename T>
QString onboardingListText(const QList<T>& items) {
    // Joining the parts puts no separator after the last one; an empty list prints as "[]".
    QStringList parts;
    for (const T& item : items) {
        parts << item.toString();
    }
    return u"["_s + parts.join(u", "_s) + u"]"_s;
}

template <typename T>
Json listJson(const QList<T>& items) {
    Json array = Json::array();
    for (const T& item : items) {
        array.append(item.toJson());
    }
    return array;
}

// Shared by both document records, so that an empty kind is refused in the same way in each.
LegalDocumentType typeAt(const JsonReader& r) {
    return LegalDocumentType::fromWire(r.string("document_type"));
}

}  // namespace

LegalDocumentType LegalDocumentType::of(Known known) {
    switch (known) {
        case Known::cgu:
            return LegalDocumentType(u"CGU"_s);
        case Known::cgv:
            return LegalDocumentType(u"CGV"_s);
        case Known::confidentialite:
            return LegalDocumentType(u"CONFIDENTIALITE"_s);
        // Leaves the switch for the return below it, which gives every path a result. With no
        // default case, a compiler that checks enum switches can point out a kind added to Known
        // but not handled here.
        case Known::dpa:
            break;
    }
    return LegalDocumentType(u"DPA"_s);
}

LegalDocumentType LegalDocumentType::fromWire(const QString& wire) {
    // A default-constructed kind has an empty text; refusing it here means a kind read from the
    // server can always be told from an unset one.
    if (wire.isEmpty()) {
        throw std::invalid_argument("document_type: texte vide");
    }
    return LegalDocumentType(wire);
}

std::optional<LegalDocumentType::Known> LegalDocumentType::known() const {
    // Compares the exact text, case included: "CGU" gives Known::cgu, "cgu" gives none. A kind
    // added to the enum has to be added to this list as well as to of(), or it would be reported
    // as unknown.
    for (Known k : {Known::cgu, Known::cgv, Known::confidentialite, Known::dpa}) {
        if (of(k).wire_ == wire_) {
            return k;
        }
    }
    return std::nullopt;
}

PendingLegalDocument PendingLegalDocument::fromJson(JsonView json) {
    const JsonReader r(json);
    return {typeAt(r), r.string("document_version")};
}

Json PendingLegalDocument::toJson() const {
    return Json::object({{"document_type", documentType.wire()}, {"document_version", documentVersion}});
}

QString PendingLegalDocument::toString() const {
    return u"PendingLegalDocument(documentType: "_s + documentType.wire() + u", documentVersion: "_s +
           documentVersion + u")"_s;
}

AcceptedLegalDocument AcceptedLegalDocument::fromJson(JsonView json) {
    const JsonReader r(json);
    // The values follow the declaration order of the struct's fields, and a braced list is
    // evaluated from left to right, so the kind is read first and the time last.
    return {typeAt(r), r.string("document_version"), r.dateTime("accepted_at")};
}

Json AcceptedLegalDocument::toJson() const {
    return Json::object({{"document_type", documentType.wire()},
                         {"document_version", documentVersion},
                         {"accepted_at", acceptedAt.toUTC().toString(Qt::ISODateWithMs)}});
}

QString AcceptedLegalDocument::toString() const {
    return u"AcceptedLegalDocument(documentType: "_s + documentType.wire() + u", documentVersion: "_s +
           documentVersion + u", acceptedAt: "_s + instant(acceptedAt) + u")"_s;
}

LegalStatus LegalStatus::fromJson(JsonView json) {
    const JsonReader r(json);
    // all_accepted is taken as the server sent it and is not worked out from the pending list. Its
    // fallback is false, so an answer without the flag does not count as consent given.
    return {r.listOrEmpty("accepted", &AcceptedLegalDocument::fromJson),
            r.listOrEmpty("pending", &PendingLegalDocument::fromJson), r.boolOr("all_accepted", false)};
}

Json LegalStatus::toJson() const {
    return Json::object(
        {{"accepted", listJson(accepted)}, {"pending", listJson(pending)}, {"all_accepted", allAccepted}});
}

QString LegalStatus::toString() const {
    return u"LegalStatus(accepted: "_s + onboardingListText(accepted) + u", pending: "_s +
           onboardingListText(pending) + u", allAccepted: "_s + onboardingFlagText(allAccepted) + u")"_s;
}

RestoOnboardingStatus RestoOnboardingStatus::fromJson(JsonView json) {
    const JsonReader r(json);
    RestoOnboardingStatus status;
    status.completed = r.boolOr("completed", false);
    status.completedAt = r.optDateTime("completed_at");
    // Without a state the map stays empty. With one, each entry is copied, and a single value that
    // is not text fails the whole reading rather than being dropped.
    if (!r.isAbsent("state")) {
        const JsonView state = r.object("state");
        for (qsizetype i = 0; i < state.size(); ++i) {
            const JsonView value = state.valueAt(i);
            if (!value.isString()) {
                throw std::invalid_argument("state: une valeur n'est pas un texte");
            }
            status.state.insert(state.keyAt(i), value.toString());
        }
    }
    return status;
}

Json RestoOnboardingStatus::toJson() const {
    Json map = Json::object();
    // QMap iterates in key order, so the entries are set sorted by key, not in the order the
    // server sent them.
    for (auto it = state.cbegin(); it != state.cend(); ++it) {
        map.set(QStringView(it.key()), Json(it.value()));
    }
    Json json = Json::object({{"completed", completed}});
    // The key is written even when there is no completion time, with an empty Json value in its
    // place.
    json.set("completed_at", completedAt ? Json(completedAt->toUTC().toString(Qt::ISODateWithMs)) : Json());
    json.set("state", map);
    return json;
}

QString RestoOnboardingStatus::toString() const {
    QStringList entries;
    for (auto it = state.cbegin(); it != state.cend(); ++it) {
        entries << it.key() + u": "_s + it.value();
    }
    return u"RestoOnboardingStatus(completed: "_s + onboardingFlagText(completed) + u", completedAt: "_s +
           instant(completedAt) + u", state: {"_s + entries.join(u", "_s) + u"})"_s;
}

OnboardingStatus OnboardingStatus::fromJson(JsonView json) {
    const JsonReader r(json);
    OnboardingStatus status;
    status.needsOnboarding = r.boolOr("needs_onboarding", false);
    status.role = r.stringOr("role");
    status.isPatron = r.boolOr("is_patron", false);
    // The two nested records are read only when present. Otherwise they keep their defaults: no
    // documents, nothing accepted, onboarding not completed.
    if (!r.isAbsent("legal")) {
        status.legal = r.record("legal", &LegalStatus::fromJson);
    }
    if (!r.isAbsent("resto_onboarding")) {
        status.restoOnboarding = r.record("resto_onboarding", &RestoOnboardingStatus::fromJson);
    }
    return status;
}

Json OnboardingStatus::toJson() const {
    return Json::object({{"needs_onboarding", needsOnboarding},
                         {"role", role},
                         {"is_patron", isPatron},
                         {"legal", legal.toJson()},
                         {"resto_onboarding", restoOnboarding.toJson()}});
}

QString OnboardingStatus::toString() const {
    return u"OnboardingStatus(needsOnboarding: "_s + onboardingFlagText(needsOnboarding) + u", role: "_s +
           role + u", isPatron: "_s + onboardingFlagText(isPatron) + u", legal: "_s + legal.toString() +
           u", restoOnboarding: "_s + restoOnboarding.toString() + u")"_s;
}

}  // namespace tavik::onboarding
