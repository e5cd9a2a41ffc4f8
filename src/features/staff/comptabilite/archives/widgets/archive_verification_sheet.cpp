/*
 * Builds the dialog that reports one integrity check and opens it. The verification's ok flag
 * decides the title, icon, colour and notice kind together, while the sentence and the four values
 * come from format helpers. The constructor fills the card's body from top to bottom, then its
 * footer; nothing is refreshed afterwards, so a new check needs a new sheet.
 * showArchiveVerification creates the sheet, gives it to the modal layer and waits for it to
 * close.
 */
#include "features/staff/comptabilite/archives/widgets/archive_verification_sheet.h"

#include "features/staff/comptabilite/archives/utils/archives_format.h"
#include "features/staff/comptabilite/utils/legacy_document_format.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_notice.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFontDatabase>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// A fingerprint that is absent and one that is empty both show the dash, so the grouping helper
// gets only text with characters in it.
QString empreinteOuTiret(const std::optional<QString>& empreinte) {
    return empreinte && !empreinte->isEmpty() ? formatSha256Groupes(*empreinte) : u"—"_s;
}

// A small semi-bold label above a value the user can select and copy.
QWidget* verificationValeur(const QString& etiquette, const QString& valeur, bool chiffres, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* bloc = new QWidget(parent);
    bloc->setObjectName(u"archiveVerificationValeur"_s);
    // The blocks share one object name; this property carries the label that tells them apart.
    bloc->setProperty("etiquette", etiquette);
    auto* colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(space::s2);
    colonne->addWidget(kitLabel(etiquette, t.labelSmall.weight(600).withColor(c.textSecondary), bloc));
    QLabel* texte =
        kitLabel(valeur, t.bodyMedium.withColor(c.textPrimary), bloc, u"archiveVerificationValeurTexte"_s);
    // Fingerprints take the system's fixed-pitch font at 12 pixels, so the characters of the two
    // hashes line up for comparing by eye; sizes keep the body style.
    if (chiffres) {
        QFont fixe = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixe.setPointSizeF(12 * 0.75);
        fixe.setPixelSize(12);
        texte->setFont(fixe);
    }
    // Selection works by mouse and keyboard, so a fingerprint can be copied out and compared
    // elsewhere.
    texte->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    colonne->addWidget(texte);
    return bloc;
}

}  // namespace

// The colours in the initializer list come from parent because the base card isn't built at that
// point; the body can ask this instead. The verification is copied into the sheet, whereas archive
// is read only during construction and needn't outlive it.
ArchiveVerificationSheet::ArchiveVerificationSheet(const ArchiveComptable& archive,
                                                   const ArchiveVerification& verification, QWidget* parent)
    : CoffreSheetCard(u"archiveVerification"_s, kLargeur,
                      {.title = verification.ok ? u"Intégrité vérifiée"_s : u"Intégrité en échec"_s,
                       .icon = verification.ok ? KitIcon::verifiedSeal : KitIcon::errorCircle,
                       .iconColor = verification.ok ? colors(parent).success : colors(parent).error},
                      0, parent),
      verification_(verification) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QWidget* contenu = bodyContent();
    QVBoxLayout* colonne = body();
    colonne->setSpacing(space::s14);
    colonne->addWidget(
        kitLabel(u"Archive "_s + archive.numeroArchive + u" · "_s + libellePeriodeArchive(archive),
                 t.bodyMedium.withColor(c.textSecondary), contenu, u"archiveVerificationArchive"_s));

    auto* cadre = new KitNotice({.kind = verification.ok ? KitNotice::Kind::positive : KitNotice::Kind::error,
                                 .text = libelleVerification(verification),
                                 .textSize = KitNotice::TextSize::medium,
                                 .objectName = u"archiveVerificationCadre"_s},
                                contenu);
    // The notice names its frame; its inner text label gets a separate name so both can be found.
    cadre->textLabel()->setObjectName(u"archiveVerificationExplication"_s);
    colonne->addWidget(cadre);

    colonne->addWidget(verificationValeur(u"Empreinte au scellement"_s,
                                          empreinteOuTiret(verification.expectedSha256), true, contenu));
    colonne->addWidget(verificationValeur(u"Empreinte recalculée"_s,
                                          empreinteOuTiret(verification.actualSha256), true, contenu));
    colonne->addWidget(verificationValeur(u"Taille au scellement"_s,
                                          formatTailleArchive(verification.expectedSize), false, contenu));
    colonne->addWidget(
        verificationValeur(u"Taille relue"_s, formatTailleArchive(verification.actualSize), false, contenu));
    colonne->addWidget(
        kitLabel(u"Une archive scellée est conservée 10 ans (art. L. 123-22 du Code de commerce). "
                 u"Vous pouvez relancer "
                 "cette vérification à chaque fois que vous en avez besoin."_s,
                 t.bodySmall.withColor(c.textSecondary), contenu, u"archiveVerificationNote"_s));

    auto* fermer = new QPushButton(u"Fermer"_s, this);
    fermer->setObjectName(u"archiveVerificationFermer"_s);
    TavikButtonStyles::sheetConfirm(this).applyTo(fermer, ButtonKind::filled);
    // Closes without a result: the caller waits only for the end of the dialog.
    connect(fermer, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    auto* pied = new QWidget(this);
    auto* ligne = new QVBoxLayout(pied);
    ligne->setContentsMargins(space::s24, space::s8, space::s24, space::s20);
    ligne->addWidget(fermer);
    footer()->addWidget(pied);
}

// Both models are taken by value, so the coroutine owns its copies and the caller's may go away
// while the dialog is open.
QCoro::Task<> showArchiveVerification(QWidget* context, ArchiveComptable archive,
                                      ArchiveVerification verification) {
    auto ouverture =
        showTavikModal(context, std::make_unique<ArchiveVerificationSheet>(archive, verification),
                       {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_await ouverture;
}

}  // namespace tavik::comptabilite
