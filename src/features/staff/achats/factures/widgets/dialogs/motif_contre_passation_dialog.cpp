/*
 * Asks why a settled payment is being reversed and returns the reason as optional text. The
 * ReasonSheet base is configured with the field's rule and look, and the constructor then stacks
 * title, explanation, field and buttons in a card painted here. The main button goes through
 * confirm and the cancel button closes the modal, while askMotifContrePassationPaiement shows the
 * dialog and waits for the outcome.
 */
#include "features/staff/achats/factures/widgets/dialogs/motif_contre_passation_dialog.h"

#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace tavik::achats {

// The base needs its configuration before this widget exists, so the caption's style and colour
// are read from the parent; the body can use this widget itself.
MotifContrePassationDialog::MotifContrePassationDialog(QWidget* parent)
    : ReasonSheet({.reason = {.key = u"motif"_s,
                              .caption = u"Motif de la contre-passation"_s,
                              .check = reasonAtLeast(3, u"Le motif doit contenir au moins 3 caractères"_s),
                              .input = {.hint = u"Ex. : virement rejeté par la banque"_s,
                                        .maxLength = kMotifMax,
                                        .maxLines = 2}},
                   .field = {.objectName = u"motifContrePassationChamp"_s,
                             .counter = KitTextField::Counter::hidden,
                             .look = KitTextField::Look::standard,
                             .spacing = space::s4,
                             .fixedLinesMargin = 28,
                             .captionStyle = textStyles(parent).bodySmall.weight(600).withColor(
                                 colors(parent).textSecondary)}},
                  parent) {
    setObjectName(u"motifContrePassationPaiement"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The whole width on a phone, 460 elsewhere.
    setMaximumWidth(kLargeur);
    // The expanding policy makes the card take the width it is offered, up to the maximum set
    // above.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    // No common spacing, because the gaps differ and are added by hand between the parts.
    column->setSpacing(0);

    auto* title = new WrapLabel(u"Contre-passer le paiement ?"_s, this);
    title->setObjectName(u"motifContrePassationTitre"_s);
    title->setWordWrap(true);
    AppTextStyle titleStyle = t.titleMedium.weight(700).withColor(c.error);
    // Changes a local copy, so the theme's titleMedium keeps its size elsewhere.
    titleStyle.size = 18;
    titleStyle.applyTo(title);
    column->addWidget(title);
    column->addSpacing(space::s8);
    auto* text = new WrapLabel(
        u"Ce paiement est déjà réglé : la contre-passation génère une écriture comptable "
        u"inverse et remet la facture à régler. Indiquez le motif (obligatoire)."_s,
        this);
    text->setWordWrap(true);
    t.bodyMedium.withColor(c.textSecondary).applyTo(text);
    column->addWidget(text);
    column->addSpacing(space::s16);

    // The field comes from the base; calling this here is what puts it between the explanation and
    // the buttons.
    placeReasonField(column);
    column->addSpacing(space::s24);
    column->addWidget(new TavikSheetFooter({.primaryLabel = u"Contre-passer"_s,
                                            .onPrimary = [this] { confirm(); },
                                            .onCancel = [this] { closeTavikModal(this); },
                                            .primaryColor = c.error},
                                           this));
}

// Looks the label up by the field's object name followed by "Error", so renaming the field in the
// constructor means changing it here too. Null when no such child exists.
QLabel* MotifContrePassationDialog::erreur() const {
    return findChild<QLabel*>(u"motifContrePassationChampError"_s);
}

void MotifContrePassationDialog::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The fill and the border use the same path, so their rounded corners match.
    addRounded(card, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::sheet);
    painter.fillPath(card, c.surfaceRaised);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(card);
}

QCoro::Task<std::optional<QString>> askMotifContrePassationPaiement(QWidget* context) {
    // The dialog is handed over with its unique pointer, so this function keeps no access to it.
    // The caller must handle a result without a value.
    auto asking = showTavikModal<QString>(
        context, std::make_unique<MotifContrePassationDialog>(),
        {.enableDrag = false, .isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await asking;
}

}  // namespace tavik::achats
