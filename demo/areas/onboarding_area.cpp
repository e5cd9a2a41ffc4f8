// The first run: the legal documents to accept and the establishment's own set-up, done once by
// its owner.

#include "areas/area_support.h"
#include "areas/demo_areas.h"

#include <QJsonArray>

namespace tavik::demo {

namespace {

const QString kLegalDocuments = QStringLiteral("legal_documents");
const QString kConsents = QStringLiteral("legal_consents");
const QString kRestoOnboarding = QStringLiteral("resto_onboarding");

// Matches each legal document with the user's consents on both type and version. A consent to
// version 1 therefore leaves the document pending once the store holds version 2. The lists are
// rebuilt from the rows at each call, so no flag has to be kept in step with them.
QJsonObject legalStatus(const DemoStore& store, const QString& userId) {
    QJsonArray accepted;
    QJsonArray pending;
    for (const QJsonObject& document : store.rows(kLegalDocuments)) {
        const QString type = document.value(QStringLiteral("document_type")).toString();
        const QString version = document.value(QStringLiteral("document_version")).toString();
        std::optional<QJsonObject> consent;
        for (const QJsonObject& given : store.where(kConsents, QStringLiteral("user_id"), userId)) {
            if (given.value(QStringLiteral("document_type")).toString() == type &&
                given.value(QStringLiteral("document_version")).toString() == version) {
                // There is no break, so if several consents match, the last one read gives the
                // accepted_at date.
                consent = given;
            }
        }
        if (consent) {
            accepted.append(
                QJsonObject{{QStringLiteral("document_type"), type},
                            {QStringLiteral("document_version"), version},
                            {QStringLiteral("accepted_at"), consent->value(QStringLiteral("accepted_at"))}});
        } else {
            pending.append(QJsonObject{{QStringLiteral("document_type"), type},
                                       {QStringLiteral("document_version"), version}});
        }
    }
    // With no legal document in the store, pending is empty and all_accepted is true.
    return QJsonObject{{QStringLiteral("accepted"), accepted},
                       {QStringLiteral("pending"), pending},
                       {QStringLiteral("all_accepted"), pending.isEmpty()}};
}

// A restaurant without a row reads as not completed with an empty state, so reading the status
// never has to create one. In that case completed_at is undefined, and QJsonObject leaves out a
// key whose value is undefined.
QJsonObject restoOnboarding(const DemoStore& store, const QString& restoId) {
    QJsonObject row = store.find(kRestoOnboarding, restoId).value_or(QJsonObject{});
    return QJsonObject{{QStringLiteral("completed"), row.value(QStringLiteral("completed")).toBool(false)},
                       {QStringLiteral("completed_at"), row.value(QStringLiteral("completed_at"))},
                       {QStringLiteral("state"), row.value(QStringLiteral("state")).toObject()}};
}

QJsonObject onboardingStatus(const DemoStore& store, const DemoCall& call) {
    const QJsonObject user = *store.find(QStringLiteral("users"), call.who.userId);
    const QString role = user.value(QStringLiteral("role")).toString();
    const bool patron = role == u"PATRON";
    const QJsonObject legal = legalStatus(store, call.who.userId);
    const QJsonObject resto = restoOnboarding(store, call.who.restoId);
    // The restaurant's set-up holds back its PATRON alone. For any other role needs_onboarding
    // depends on the legal documents, even while the restaurant's own set-up is unfinished.
    const bool restoPending = patron && !resto.value(QStringLiteral("completed")).toBool();
    return QJsonObject{{QStringLiteral("needs_onboarding"),
                        !legal.value(QStringLiteral("all_accepted")).toBool() || restoPending},
                       {QStringLiteral("role"), role},
                       {QStringLiteral("is_patron"), patron},
                       {QStringLiteral("legal"), legal},
                       {QStringLiteral("resto_onboarding"), resto}};
}

local_http::HttpAnswer acceptLegal(DemoBackend& backend, const DemoCall& call) {
    const QJsonValue types = call.body().value(QStringLiteral("document_types"));
    if (!types.isArray() || types.toArray().isEmpty()) {
        return reply::invalid(
            {{QStringLiteral("document_types"), QStringLiteral("Au moins un document est attendu.")}});
    }
    // This first pass only checks. Writing starts once every type is known, so a list with one
    // unknown type is refused without recording a consent for the others.
    for (const QJsonValue& type : types.toArray()) {
        const std::optional<QJsonObject> document =
            backend.store().firstWhere(kLegalDocuments, QStringLiteral("document_type"), type);
        if (!document) {
            return reply::invalid({{QStringLiteral("document_types"),
                                    QStringLiteral("Document inconnu : ") + type.toString()}});
        }
    }
    for (const QJsonValue& type : types.toArray()) {
        const QJsonObject document =
            *backend.store().firstWhere(kLegalDocuments, QStringLiteral("document_type"), type);
        const QString version = document.value(QStringLiteral("document_version")).toString();
        // The id joins user, type and version, so a given consent has one possible row. A repeated
        // request, or a type listed twice, finds that row and keeps its first accepted_at; a new
        // version gives a new id and so a new row.
        const QString id = call.who.userId + u'/' + type.toString() + u'/' + version;
        if (!backend.store().find(kConsents, id)) {
            backend.store().insert(
                kConsents, QJsonObject{{QStringLiteral("id"), id},
                                       {QStringLiteral("user_id"), call.who.userId},
                                       {QStringLiteral("document_type"), type},
                                       {QStringLiteral("document_version"), version},
                                       {QStringLiteral("accepted_at"), area::isoTime(backend.now())}});
        }
    }
    return reply::json(legalStatus(backend.store(), call.who.userId));
}

// Adds the steps sent to those already stored and may close the set-up. The answer is the full
// onboarding status, computed after the write, so the caller needs no second request.
local_http::HttpAnswer patchResto(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject user = *backend.store().find(QStringLiteral("users"), call.who.userId);
    if (user.value(QStringLiteral("role")).toString() != u"PATRON") {
        return reply::error(403,
                            QStringLiteral("Seul le gérant termine la mise en route de l'établissement."),
                            QStringLiteral("NOT_PATRON"));
    }
    const QJsonObject body = call.body();
    // The default row carries the restaurant's id, because the insert at the end needs it for the
    // row to be found by that id next time.
    QJsonObject row = backend.store()
                          .find(kRestoOnboarding, call.who.restoId)
                          .value_or(QJsonObject{{QStringLiteral("id"), call.who.restoId}});
    QJsonObject state = row.value(QStringLiteral("state")).toObject();
    const QJsonObject steps = body.value(QStringLiteral("state")).toObject();
    for (auto it = steps.begin(); it != steps.end(); ++it) {
        // Steps not named in the request keep their value. A value that is not a string is stored
        // as an empty one, since toString() does not convert numbers or booleans.
        state.insert(it.key(), it.value().toString());
    }
    row.insert(QStringLiteral("state"), state);
    // Completion goes one way: "complete" sent as false changes nothing, and sending true again
    // keeps the first completed_at.
    if (body.value(QStringLiteral("complete")).toBool() && !row.value(QStringLiteral("completed")).toBool()) {
        row.insert(QStringLiteral("completed"), true);
        row.insert(QStringLiteral("completed_at"), area::isoTime(backend.now()));
    }
    // A first visit has no row to replace, so the insert covers it.
    if (!backend.store().replace(kRestoOnboarding, row)) {
        backend.store().insert(kRestoOnboarding, row);
    }
    return reply::json(onboardingStatus(backend.store(), call));
}

}  // namespace

// The handlers run long after this function returns. They capture a copy of the pointer, so the
// backend must outlive its routes.
void addOnboardingArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", QStringLiteral("/onboarding/status"), Access::Person,
                  [b](const DemoCall& call) { return reply::json(onboardingStatus(b->store(), call)); });
    backend.route("PATCH", QStringLiteral("/onboarding/resto"), Access::Person,
                  [b](const DemoCall& call) { return patchResto(*b, call); });
    backend.route("POST", QStringLiteral("/legal/consent"), Access::Person,
                  [b](const DemoCall& call) { return acceptLegal(*b, call); });
}

}  // namespace tavik::demo
