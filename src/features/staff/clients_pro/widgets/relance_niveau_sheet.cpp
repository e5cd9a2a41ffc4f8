/*
 * Asks for the tone of a reminder in a modal and returns the choice as an optional. The dialog
 * builds one tappable card for each entry of kNiveauxRelance, and a tap closes the modal with that
 * card's level. The cancel button closes it without a value. showRelanceNiveauSheet opens the
 * modal, waits for it to close and passes the result on, so the sheet itself stores no selection.
 */
#include "features/staff/clients_pro/widgets/relance_niveau_sheet.h"

#include "features/staff/clients_pro/utils/relance_niveau_textes.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/tappable_card.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

RelanceNiveauSheet::RelanceNiveauSheet(QWidget* parent) : QWidget(parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setObjectName(u"relanceNiveauSheet"_s);
    // A QWidget subclass does not paint the background and border of its style sheet unless this
    // attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    setMaximumWidth(480);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setStyleSheet(
        u"#relanceNiveauSheet { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
            sheet) "; }"_s.arg(sheetColor(c.surfaceRaised), sheetColor(c.border)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s12);

    auto* title = kitLabel(u"Niveau de \"ton\" de la relance"_s,
                           t.titleLarge.weight(700).withColor(c.textPrimary), this);
    column->addWidget(title);
    auto* intro = kitLabel(
        u"Cliquez sur le ton souhaité, Tavik s'occupe de relancer le client par mail en lui "
        u"rappelant sa ou ses facture(s) à payer."_s,
        t.bodyMedium.withColor(c.textSecondary), this);
    column->addWidget(intro);

    // The cards appear in the order of kNiveauxRelance, so a level added to that list gets its
    // card here without other changes.
    for (const NiveauRelance niveau : kNiveauxRelance) {
        const RelanceNiveauTextes textes = relanceNiveauTextes(niveau);
        // The level is captured by value because the tap comes long after this pass of the loop
        // has ended. It is the result type that showRelanceNiveauSheet asks of the modal.
        auto* card = new TappableCard([this, niveau] { closeTavikModal(this, niveau); }, 16, this);
        card->setObjectName(u"relanceNiveau_"_s + wireCode(niveau));
        card->setAccessibleName(textes.titreChoix);
        card->setCursor(Qt::PointingHandCursor);
        auto* texts = new QVBoxLayout(card);
        texts->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
        texts->setSpacing(space::s4);
        auto* cardTitle = kitLabel(textes.titreChoix, t.bodyLarge.weight(600).withColor(c.textPrimary), card);
        // Lets the mouse events through to the card beneath, so that a press on the words counts
        // as a tap on the card. The description below needs the same.
        cardTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(cardTitle);
        auto* description = kitLabel(textes.descriptionChoix, t.bodySmall.withColor(c.textSecondary), card);
        description->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(description);
        column->addWidget(card);
    }

    auto* cancel = new QPushButton(u"Annuler"_s, this);
    cancel->setObjectName(u"relanceNiveauAnnuler"_s);
    TavikButtonStyles::sheetCancel(this).applyTo(cancel, ButtonKind::outlined);
    // Closing without a value is what gives the caller an empty optional.
    connect(cancel, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    column->addSpacing(space::s4);
    column->addWidget(cancel);
}

QCoro::Task<std::optional<NiveauRelance>> showRelanceNiveauSheet(QWidget* context) {
    // The sheet is created without a parent, and its ownership passes to the modal with the
    // unique_ptr.
    auto choosing = showTavikModal<NiveauRelance>(context, std::make_unique<RelanceNiveauSheet>());
    co_return co_await choosing;
}

}  // namespace tavik::clients_pro
