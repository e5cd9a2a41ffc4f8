#pragma once

// What the server says of a signed-in person's first run: role, ownership, legal consent and the
// establishment's own onboarding.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace tavik::onboarding {

// A kind of legal document, kept by its wire text. The four known kinds are "CGU", "CGV",
// "CONFIDENTIALITE" and "DPA"; a kind the application does not know yet is kept as the server
// named it (and shown by that name), so that one new document never makes the whole status
// unreadable and lets the person skip the consent.
class LegalDocumentType {
  public:
    enum class Known { cgu, cgv, confidentialite, dpa };

    LegalDocumentType() = default;
    static LegalDocumentType of(Known known);
    // An empty text is refused (std::invalid_argument).
    static LegalDocumentType fromWire(const QString& wire);

    static LegalDocumentType cgu() { return of(Known::cgu); }
    static LegalDocumentType cgv() { return of(Known::cgv); }
    static LegalDocumentType confidentialite() { return of(Known::confidentialite); }
    static LegalDocumentType dpa() { return of(Known::dpa); }

    const QString& wire() const { return wire_; }
    // None for a kind the application does not know.
    std::optional<Known> known() const;

    bool operator==(const LegalDocumentType&) const = default;
    bool operator<(const LegalDocumentType& other) const { return wire_ < other.wire_; }

  private:
    explicit LegalDocumentType(QString wire) : wire_(std::move(wire)) {}
    QString wire_;
};

struct PendingLegalDocument {
    LegalDocumentType documentType;
    QString documentVersion;

    static PendingLegalDocument fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const PendingLegalDocument&) const = default;
};

struct AcceptedLegalDocument {
    LegalDocumentType documentType;
    QString documentVersion;
    QDateTime acceptedAt;

    static AcceptedLegalDocument fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AcceptedLegalDocument&) const = default;
};

struct LegalStatus {
    QList<AcceptedLegalDocument> accepted;
    QList<PendingLegalDocument> pending;
    bool allAccepted = false;

    static LegalStatus fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const LegalStatus&) const = default;
};

struct RestoOnboardingStatus {
    bool completed = false;
    std::optional<QDateTime> completedAt;
    QMap<QString, QString> state;

    static RestoOnboardingStatus fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const RestoOnboardingStatus&) const = default;
};

struct OnboardingStatus {
    bool needsOnboarding = false;
    QString role;  // upper case, "PATRON", "SERVEUR"...
    bool isPatron = false;
    LegalStatus legal;
    RestoOnboardingStatus restoOnboarding;

    static OnboardingStatus fromJson(JsonView json);
    Json toJson() const;
    // "OnboardingStatus(needsOnboarding: false, role: , ...)"
    QString toString() const;
    bool operator==(const OnboardingStatus&) const = default;
};

}  // namespace tavik::onboarding
