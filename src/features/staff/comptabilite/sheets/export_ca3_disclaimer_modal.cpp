#include "features/staff/comptabilite/sheets/export_ca3_disclaimer_modal.h"

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

const QString kAvertissementCa3 =
    u"⚠️ PRÉ-REMPLISSAGE INFORMATIF PARTIEL — CE N'EST PAS UNE DÉCLARATION CA3 ⚠️\n\n"
    u"Ce document est généré automatiquement par Tavik à partir des SEULES données comptables liées aux "
    u"VENTES et ACHATS DE NOURRITURE ET BOISSONS de votre établissement.\n\n"
    u"Tavik ne tient PAS votre comptabilité et NE DISPOSE PAS des informations nécessaires pour les "
    u"rubriques suivantes, qui restent À COMPLÉTER :\n"
    u"  • Acquisitions intracommunautaires (cases 03, 17)\n"
    u"  • TVA sur immobilisations (case 19)\n"
    u"  • Charges externes (loyer, énergie, télécommunications, location de matériel, honoraires, frais "
    u"bancaires, etc.)\n"
    u"  • Salaires et charges sociales\n\n"
    u"EN CONSÉQUENCE, ce pré-remplissage est INCOMPLET et fourni À TITRE PUREMENT INFORMATIF. Il NE PEUT "
    u"PAS être transmis en l'état à l'administration fiscale.\n\n"
    u"Votre expert-comptable DOIT vérifier, corriger et compléter ce document avant toute déclaration. "
    u"Tavik décline toute responsabilité en cas d'erreur, d'omission ou d'usage de ce document à des fins "
    u"déclaratives."_s;

}  // namespace

ExportCa3DisclaimerModal::ExportCa3DisclaimerModal(QWidget* parent)
    : CoffreSheetCard(u"exportCa3Disclaimer"_s, kLargeur,
                      {.title = u"CA3 — pré-remplissage informatif partiel"_s, .closeButton = false}, 0,
                      parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QWidget* contenu = bodyContent();

    auto* alerte = new QHBoxLayout;
    alerte->setSpacing(8);
    auto* icone = new QLabel(contenu);
    icone->setPixmap(kitIconPixmap(KitIcon::warningTriangle, 24, c.warning));
    alerte->addWidget(icone);
    alerte->addStretch(1);
    body()->addLayout(alerte);

    // The text scrolls inside its own frame, up to 320 high.
    auto* texte = new QPlainTextEdit(contenu);
    texte->setObjectName(u"exportCa3Texte"_s);
    texte->setReadOnly(true);
    texte->setPlainText(kAvertissementCa3);
    t.bodySmall.withColor(c.textPrimary).applyTo(texte);
    // The sheet's one style sheet.
    setStyleSheet(
        u"QPlainTextEdit#exportCa3Texte { background: %1; border: 1px solid %2; border-radius: 12px;"
        " padding: 8px; }"_s.arg(c.surfaceMuted.name(QColor::HexArgb), c.border.name(QColor::HexArgb)));
    QTextDocument mesure;
    mesure.setDefaultFont(texte->font());
    mesure.setPlainText(kAvertissementCa3);
    mesure.setTextWidth(kLargeur - 2 * 24 - 2 * 8 - 12);
    texte->setFixedHeight(std::clamp(static_cast<int>(mesure.size().height()) + 28, 120, kHauteurTexteMax));
    body()->addWidget(texte);

    pied_ = new TavikSheetFooter({.primaryLabel = u"Télécharger quand même"_s,
                                  .onPrimary = [this] { closeTavikModal(this, std::any(true)); },
                                  .cancelLabel = u"Annuler"_s,
                                  .onCancel = [this] { closeTavikModal(this, std::any(false)); }},
                                 this);
    pied_->setObjectName(u"exportCa3Pied"_s);
    footer()->addWidget(pied_);
}

QCoro::Task<bool> showExportCa3Disclaimer(QWidget* context) {
    auto ouverture = showTavikModal<bool>(context, std::make_unique<ExportCa3DisclaimerModal>(),
                                          {.variant = TavikModalVariant::centeredDialog});
    const std::optional<bool> confirme = co_await ouverture;
    co_return confirme.value_or(false);
}

}  // namespace tavik::comptabilite
