/*
 * Builds the help dialog on electronic invoicing: a fixed header, a scrolling list of questions
 * and answers, and a fixed footer with two buttons. The sheet holds no settings and returns no
 * answer; its one piece of state is whether the hint about choosing a platform is open. The
 * constructor builds everything, resizeEvent() then turns the footer to suit the width, and
 * showEinvoiceAide() opens a new sheet and waits for the modal to end.
 */
#include "features/staff/settings/widgets/einvoice_aide_sheet.h"

#include "features/staff/settings/widgets/conditions_client_parts.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

// The section is a child of the given parent and still has to be added to a layout by the caller.
// Both labels wrap, so its height depends on the width it is given.
QWidget* einvoiceAideSection(const QString& title, const QString& text, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s4);
    auto* heading = new WrapLabel(title, section);
    heading->setWordWrap(true);
    textStyles(parent).bodyMedium.weight(600).withColor(c.textPrimary).applyTo(heading);
    column->addWidget(heading);
    auto* body = new WrapLabel(text, section);
    body->setWordWrap(true);
    textStyles(parent).bodySmall.withColor(c.textSecondary).applyTo(body);
    column->addWidget(body);
    return section;
}

}  // namespace

EinvoiceAideSheet::EinvoiceAideSheet(QWidget* parent) : KitCard(Fill::surface, 540, 20, parent) {
    setObjectName(u"einvoiceAideSheet"_s);
    const AppColors& c = colors(this);
    auto* body = new QWidget(this);
    auto* outer = new QVBoxLayout(body);
    outer->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    outer->setSpacing(space::s16);
    auto* header = new QHBoxLayout;
    auto* title = new WrapLabel(u"La facturation électronique, en bref"_s, body);
    title->setWordWrap(true);
    textStyles(this).titleMedium.withColor(c.textPrimary).applyTo(title);
    header->addWidget(title, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, body, 36);
    close->setObjectName(u"einvoiceAideClose"_s);
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    outer->addLayout(header);

    auto* scroll = new FittingScrollArea(body);
    // The content follows the width of the viewport, which is what makes the labels wrap; with the
    // horizontal bar off, text wider than the viewport could not be reached.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent because setWidget() takes ownership of it.
    auto* content = new QWidget;
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s16);
    // Sections appear in the order of this list, and a new question needs just one more pair of
    // heading and text.
    const QList<QPair<QString, QString>> sections{
        {u"C'est quoi ?"_s,
         u"À partir de 2026, les entreprises françaises doivent progressivement émettre et recevoir leurs "
         u"factures "
         u"au format électronique, via une plateforme agréée par l'État."_s},
        {u"Une plateforme agréée (PA / PDP), c'est quoi ?"_s,
         u"C'est l'intermédiaire officiel qui transmet vos factures à l'administration et à vos partenaires. "
         u"Vous en "
         u"choisissez une ; Tavik s'y connecte pour vous."_s},
        {u"Pourquoi connecter Tavik ?"_s,
         u"Pour envoyer vos factures au format électronique par votre plateforme, et recevoir celles de vos "
         u"fournisseurs automatiquement — leur TVA déductible est alors reprise dans votre comptabilité sans "
         u"ressaisie."_s},
        {u"Où trouver mes identifiants ?"_s,
         u"Dans l'espace client de votre plateforme, rubrique « API » ou « Intégrations » : vous y récupérez "
         u"un "
         u"identifiant client et un secret client. Les deux adresses techniques (URL) sont pré-remplies par "
         u"Tavik si "
         u"votre plateforme figure dans la liste."_s},
        {u"Et la sécurité ?"_s,
         u"Vos identifiants sont chiffrés et stockés de façon sécurisée. Ils ne vous seront jamais réaffichés."_s},
    };
    for (const auto& [heading, text] : sections) {
        column->addWidget(einvoiceAideSection(heading, text, content));
    }
    // The hint sits inside the scrolling content, below the last section, so opening it lengthens
    // the scrolled part rather than pushing the footer down.
    hint_ = conditionsBandeau(ConditionsBandeauVariante::info,
                              u"Choisissez une plateforme agréée puis revenez ici."_s, content);
    hint_->setObjectName(u"einvoiceAideHint"_s);
    hint_->hide();
    column->addWidget(hint_);
    // The stretch gives spare height to the scroll area, while the header and footer keep theirs
    // and stay in view.
    outer->addWidget(scroll, 1);

    // A plain QBoxLayout, since resizeEvent() changes its direction and a QHBoxLayout is meant to
    // stay horizontal. footer_ has no initial value, so it must be set before a resize event
    // arrives.
    auto* footer = new QBoxLayout(QBoxLayout::LeftToRight);
    footer_ = footer;
    footer->setSpacing(space::s12);
    auto* noPlatform = new QPushButton(u"Je n'ai pas encore de plateforme"_s, body);
    noPlatform->setObjectName(u"einvoiceAideSansPlateforme"_s);
    TavikButtonStyles::small().applyTo(noPlatform, ButtonKind::text);
    connect(noPlatform, &QPushButton::clicked, this, [this] {
        // The button works as a toggle: a first press opens the hint, a second closes it. The flag
        // is kept apart from isVisible(), which Qt also reports as false when a parent is hidden.
        hintShown_ = !hintShown_;
        hint_->setVisible(hintShown_);
    });
    footer->addWidget(noPlatform, 1);
    auto* understood = new QPushButton(u"J'ai compris"_s, body);
    understood->setObjectName(u"einvoiceAideCompris"_s);
    TavikButtonStyles::sheetConfirm(this).applyTo(understood, ButtonKind::filled);
    connect(understood, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    // Stretches of 1 and 2 share the row: of 300 free pixels, about 100 go to the text button and
    // 200 to this one, as far as their minimum widths allow.
    footer->addWidget(understood, 2);
    outer->addLayout(footer);
    setContent(body);
}

void EinvoiceAideSheet::resizeEvent(QResizeEvent* event) {
    // The base class handles the event first, then the footer is set from the card's own width,
    // not the screen's: at 479 the buttons are stacked, at 480 they stand side by side.
    KitCard::resizeEvent(event);
    // On a phone the two buttons stand one above the other.
    footer_->setDirection(width() < 480 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

QCoro::Task<> showEinvoiceAide(QWidget* context) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    // The modal receives the sheet through a unique_ptr, so no pointer to it remains here. Each
    // call builds a new sheet, which therefore opens with the hint closed.
    auto shown = showTavikModal(context, std::make_unique<EinvoiceAideSheet>(), options);
    co_await shown;
}

}  // namespace tavik::settings
