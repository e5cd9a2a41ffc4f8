/*
 * Builds a help dialog whose wording is fixed in the code: nothing is loaded and no state is kept.
 * The constructor lays out a title row, a scrolled text and a confirmation button, and paintEvent
 * draws the rounded card behind them. Both the cross and the button close the dialog through
 * closeTavikModal, while showEInvoicesRecuesAide opens it and waits for its end.
 */
#include "features/staff/achats/e_invoices/widgets/e_invoices_recues_aide_sheet.h"

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

EInvoicesRecuesAideSheet::EInvoicesRecuesAideSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(u"eInvoicesRecuesAide"_s);
    setMaximumWidth(460);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(space::s20, space::s18, space::s20, space::s18);
    outer->setSpacing(space::s12);
    auto* titre = new QHBoxLayout;
    titre->setSpacing(space::s10);
    auto* icone = new QLabel(this);
    icone->setPixmap(kitIconPixmap(KitIcon::mail, 22, c.primary));
    // Icon and cross are aligned to the top, so they stay beside the first line when the title
    // wraps on a narrow card.
    titre->addWidget(icone, 0, Qt::AlignTop);
    auto* libelle = new WrapLabel(u"Vos factures électroniques reçues"_s, this);
    libelle->setWordWrap(true);
    t.titleMedium.weight(700).withColor(c.textPrimary).applyTo(libelle);
    titre->addWidget(libelle, 1);
    auto* croix = new QToolButton(this);
    croix->setObjectName(u"eInvoicesAideFermer"_s);
    croix->setAutoRaise(true);
    croix->setToolTip(u"Fermer"_s);
    croix->setIcon(kitIconForButton(KitIcon::close, 20, c.textSecondary, c.textTertiary));
    connect(croix, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    titre->addWidget(croix, 0, Qt::AlignTop);
    outer->addLayout(titre);
    // Only the explanations scroll; the title row and the button are added directly to the outer
    // layout and stay reachable on a low window.
    auto* scroll = new FittingScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    scroll->setWidget(body);
    // Must come after setWidget, which switches automatic background filling on for a
    // QScrollArea's widget; the card painted by the sheet has to show through.
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s10);
    // Adds one wrapped paragraph to the scrolled column. It is called before and after the bullet
    // list, so the order of the calls is the order on screen.
    const auto paragraphe = [&](const QString& texte) {
        auto* label = new WrapLabel(texte, body);
        label->setWordWrap(true);
        t.bodyMedium.withColor(c.textSecondary).applyTo(label);
        column->addWidget(label);
    };
    paragraphe(
        u"Cette page regroupe les factures que vos fournisseurs vous envoient par voie électronique, via "
        u"votre plateforme agréée. Elles arrivent automatiquement : vous ne saisissez rien."_s);
    const QList<std::pair<QString, QString>> puces{
        {u"Rechercher"_s, u"par fournisseur, numéro de facture ou SIRET, et filtrer par état."_s},
        {u"Consulter"_s,
         u"ouvrez une facture pour voir le montant HT, la TVA, le total TTC, les dates et le détail "
         u"des lignes."_s},
        {u"Enregistrer le PDF"_s,
         u"récupérez le fichier d'origine quand le fournisseur l'a joint, pour le "
         u"transmettre à votre comptable."_s}};
    for (const auto& [gras, texte] : puces) {
        auto* ligne = new QHBoxLayout;
        ligne->setSpacing(space::s8);
        // The bullet has a label of its own, so the wrapped lines of the text align with the text
        // and not under the bullet.
        auto* point = new QLabel(u"•"_s, body);
        t.bodyMedium.weight(700).withColor(c.primary).applyTo(point);
        ligne->addWidget(point, 0, Qt::AlignTop);
        auto* label = new WrapLabel(body);
        label->setWordWrap(true);
        label->setTextFormat(Qt::RichText);
        // The label is rich text for the sake of the bold heading, so both parts are escaped: an
        // "&" in the wording becomes "&amp;" in the markup and is displayed as "&".
        label->setText(u"<b>"_s + gras.toHtmlEscaped() + u"</b> : "_s + texte.toHtmlEscaped());
        t.bodyMedium.withColor(c.textSecondary).applyTo(label);
        ligne->addWidget(label, 1);
        column->addLayout(ligne);
    }
    paragraphe(
        u"Vous ne recevez rien ? Vérifiez que votre plateforme agréée est bien raccordée dans Paramètres ▸ "
        u"Facturation électronique."_s);
    // The stretch gives spare height to the text, which keeps the button at the bottom of the
    // card.
    outer->addWidget(scroll, 1);
    auto* compris = new QPushButton(u"J'ai compris"_s, this);
    compris->setObjectName(u"eInvoicesAideCompris"_s);
    TavikButtonStyles::standard().applyTo(compris, ButtonKind::filled);
    connect(compris, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    outer->addWidget(compris, 0, Qt::AlignRight);
}

void EInvoicesRecuesAideSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset centres the 1 px border on whole pixels, inside the widget's edge; the
    // fill uses the same path so that its corners match.
    addRounded(path, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::block);
    painter.fillPath(path, colors(this).surface);
    painter.setPen(QPen(colors(this).border, 1));
    painter.drawPath(path);
}

// The sheet has no parent when it is created: the unique_ptr hands it over to the modal. The task
// completes once the modal's own task has.
QCoro::Task<> showEInvoicesRecuesAide(QWidget* context) {
    auto showing = showTavikModal(context, std::make_unique<EInvoicesRecuesAideSheet>(),
                                  {.variant = TavikModalVariant::centeredDialog});
    co_await showing;
}

}  // namespace tavik::achats
