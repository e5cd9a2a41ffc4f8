/*
 * Turns an onboarding status into the ordered steps to walk, and supplies the French labels,
 * document entries and refusal mail link of the flow. estUneReacceptationLegale tells a first run
 * from a re-acceptance, and computeOnboardingSteps builds its list on that answer. The mail link
 * is assembled from the subject and contact address functions. Results depend only on the
 * arguments and build settings, so calls can come in any order.
 */
#include "features/onboarding/utils/onboarding_rules.h"

#include <QByteArray>

namespace tavik::onboarding {

using namespace Qt::StringLiterals;

QString stepLabel(OnboardingStepKind kind) {
    switch (kind) {
        case OnboardingStepKind::welcome:
            return u"Bienvenue"_s;
        case OnboardingStepKind::legal:
            return u"Conditions"_s;
        case OnboardingStepKind::etablissement:
            return u"Établissement"_s;
        case OnboardingStepKind::stripe:
            return u"Paiements"_s;
        case OnboardingStepKind::einvoice:
            return u"Facturation"_s;
        case OnboardingStepKind::comptoir:
            return u"Comptoir"_s;
        case OnboardingStepKind::table:
            return u"Tables"_s;
        case OnboardingStepKind::article:
            return u"Stock"_s;
        case OnboardingStepKind::contenant:
            return u"Contenants"_s;
        case OnboardingStepKind::produit:
            return u"Carte"_s;
        case OnboardingStepKind::qr:
            return u"QR codes"_s;
        case OnboardingStepKind::finish:
            // Leaves the switch for the last return, which also catches values outside the enum.
            // Without a default case, compilers can warn about an enumerator with no label.
            break;
    }
    return u"C'est parti"_s;
}

bool estUneReacceptationLegale(const OnboardingStatus& status) {
    // An owner's accepted documents are not enough: one who accepted them but left during the
    // set-up still gets the whole first run.
    if (status.isPatron) {
        return status.restoOnboarding.completed;
    }
    return !status.legal.accepted.isEmpty();
}

QList<OnboardingStepKind> computeOnboardingSteps(const OnboardingStatus& status) {
    const bool reacceptation = estUneReacceptationLegale(status);
    QList<OnboardingStepKind> steps;
    if (!reacceptation) {
        steps << OnboardingStepKind::welcome;
    }
    steps << OnboardingStepKind::legal;
    // An owner's first run thus has 12 steps, another employee's 3 (welcome, legal, finish), and a
    // re-acceptance 2 (legal, finish).
    if (status.isPatron && !reacceptation) {
        steps << OnboardingStepKind::etablissement << OnboardingStepKind::stripe
              << OnboardingStepKind::einvoice << OnboardingStepKind::comptoir << OnboardingStepKind::table
              << OnboardingStepKind::article << OnboardingStepKind::contenant << OnboardingStepKind::produit
              << OnboardingStepKind::qr;
    }
    steps << OnboardingStepKind::finish;
    return steps;
}

QString roleLabel(const QString& role) {
    static const QList<std::pair<QString, QString>> labels{
        {u"PATRON"_s, u"gérant"_s}, {u"MANAGER"_s, u"manager"_s},     {u"SERVEUR"_s, u"serveur"_s},
        {u"BARMAN"_s, u"barman"_s}, {u"CUISINIER"_s, u"cuisinier"_s}, {u"CAISSIER"_s, u"caissier"_s},
    };
    for (const auto& [wire, label] : labels) {
        // The match is exact and case-sensitive, so "patron" gets the fallback label.
        if (wire == role) {
            return label;
        }
    }
    return u"collaborateur"_s;
}

LegalDocEntry legalDocEntry(const LegalDocumentType& type) {
    const auto known = type.known();
    if (!known) {
        return {type, type.wire(), QString(), QString()};
    }
    switch (*known) {
        case LegalDocumentType::Known::cgu:
            // The article carries its own trailing space, so it joins the title directly; the
            // elided "l'" of the DPA has none.
            return {type, u"Conditions Générales d'Utilisation"_s, u":/legal/cgu.md"_s, u"les "_s};
        case LegalDocumentType::Known::cgv:
            return {type, u"Conditions Générales de Vente"_s, u":/legal/cgv.md"_s, u"les "_s};
        case LegalDocumentType::Known::confidentialite:
            return {type, u"Politique de confidentialité"_s, u":/legal/confidentialite.md"_s, u"la "_s};
        case LegalDocumentType::Known::dpa:
            break;
    }
    return {type, u"Accord de sous-traitance (DPA)"_s, u":/legal/dpa.md"_s, u"l'"_s};
}

LegalDocEntry legalNoticeEntry() {
    return {std::nullopt, u"Mentions légales"_s, u":/legal/mentions-legales.md"_s, QString()};
}

QString publisherContactEmail() {
#ifdef TAVIK_PUBLISHER_CONTACT_EMAIL
    // The macro must expand to a string literal, which QStringLiteral requires.
    return QStringLiteral(TAVIK_PUBLISHER_CONTACT_EMAIL);
#else
    return u"contact@tavik.fr"_s;
#endif
}

QString buildRefusMailSubject(const std::optional<QString>& version) {
    if (version && !version->isEmpty()) {
        return u"Refus des CGV "_s + *version + u" — demande de résiliation"_s;
    }
    return u"Refus des CGV — demande de résiliation"_s;
}

QUrl buildRefusMailtoUri(const std::optional<QString>& version) {
    // Encoding keeps a "&" or "#" in the version from cutting the subject short. The result is
    // pure ASCII ("é" becomes "%C3%A9"), so fromLatin1 loses nothing.
    const QByteArray subject = QUrl::toPercentEncoding(buildRefusMailSubject(version));
    // StrictMode yields an invalid QUrl for malformed input instead of repairing it.
    return QUrl(u"mailto:"_s + publisherContactEmail() + u"?subject="_s + QString::fromLatin1(subject),
                QUrl::StrictMode);
}

}  // namespace tavik::onboarding
