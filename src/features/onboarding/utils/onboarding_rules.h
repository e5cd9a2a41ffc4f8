#pragma once

// The rules of the first-run flow: which steps a person walks, how a re-acceptance is told apart,
// the legal documents' manifest and the refusal mail (the texts of the failures are
// onboardingErrorMessage's, in core/utils).

#include "core/utils/onboarding_error_message.h"
#include "features/onboarding/models/onboarding_status.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace tavik::onboarding {

enum class OnboardingStepKind {
    welcome,
    legal,
    etablissement,
    stripe,
    einvoice,
    comptoir,
    table,
    article,
    contenant,
    produit,
    qr,
    finish
};

// The short name shown in the headers ("Bienvenue", "Conditions"...).
QString stepLabel(OnboardingStepKind kind);

// True for a person who has been through the flow before and only has new document versions to
// accept: an owner whose establishment finished its onboarding, anyone else with an accepted
// document.
bool estUneReacceptationLegale(const OnboardingStatus& status);

// welcome (first run only), legal, the nine set-up steps (owner's first run only), finish.
QList<OnboardingStepKind> computeOnboardingSteps(const OnboardingStatus& status);

// "PATRON" -> "gérant", ... any other role -> "collaborateur".
QString roleLabel(const QString& role);

// One readable document: its type (none for the legal notice), title, Markdown resource and the
// article put before the title in "J'accepte ...".
struct LegalDocEntry {
    std::optional<LegalDocumentType> type;
    QString title;
    QString asset;
    QString article;

    bool operator==(const LegalDocEntry&) const = default;
};

// The entry of a type; a type the application does not know gets its wire name as title, no
// document to read and no article.
LegalDocEntry legalDocEntry(const LegalDocumentType& type);
LegalDocEntry legalNoticeEntry();

// The publisher's address to which a refusal is written.
QString publisherContactEmail();

// "Refus des CGV <version> — demande de résiliation", or without the version when none or empty.
QString buildRefusMailSubject(const std::optional<QString>& version);
// "mailto:<address>?subject=<subject percent-encoded>".
QUrl buildRefusMailtoUri(const std::optional<QString>& version);

}  // namespace tavik::onboarding
