/*
 * Builds the dialog that asks why an invoice's reminders are suspended, on top of ReasonSheet,
 * which receives the description of the field and its check. The constructor stacks the title, the
 * explanation, the inherited field and the footer. The primary button goes through the inherited
 * confirm(), while cancelling closes without a value. Nothing is sent from here: the reason goes
 * back to the caller, which has to act on it.
 */
#include "features/staff/clients_pro/widgets/facture_litige_motif_sheet.h"

#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// Applied through the field's maxLength alone; validerMotifLitige() has no upper bound and would
// accept a longer text.
constexpr int kMotifLongueurMax = 2000;

}  // namespace

// Lengths are measured after trimming, so surrounding spaces do not count: "  ab  " is two
// characters and too short, "abc" passes, and a text of spaces gets the message for an empty one.
std::optional<QString> validerMotifLitige(const QString& motif) {
    const QString trimmed = motif.trimmed();
    if (trimmed.isEmpty()) {
        return u"Indiquez pourquoi les relances sont suspendues (le motif est conservé dans le journal)."_s;
    }
    if (trimmed.size() < 3) {
        return u"Motif trop court : au moins 3 caractères."_s;
    }
    return std::nullopt;
}

// The caption's style is resolved from the parent because these arguments are evaluated before the
// base widget exists; the body below can use the sheet itself.
FactureLitigeMotifSheet::FactureLitigeMotifSheet(const QString& numeroFacture, QWidget* parent)
    : ReasonSheet({.reason = {.key = u"motif"_s,
                              .caption = u"Motif du litige"_s,
                              .check = validerMotifLitige,
                              .input = {.hint = u"Ex. : le client conteste 2 couverts du 12/03"_s,
                                        .maxLength = kMotifLongueurMax,
                                        .maxLines = 3}},
                   .field = {.objectName = u"factureLitigeMotif"_s,
                             .counter = KitTextField::Counter::hidden,
                             .look = KitTextField::Look::standard,
                             .spacing = space::s6,
                             .fixedLinesMargin = 16,
                             .captionStyle = textStyles(parent).labelLarge.weight(600).withColor(
                                 colors(parent).textPrimary)}},
                  parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setObjectName(u"factureLitigeMotifSheet"_s);
    // Needed for the style sheet's background and border to be painted on a QWidget subclass. The
    // rule is bound to the object name, so the children do not inherit the frame.
    setAttribute(Qt::WA_StyledBackground);
    setMaximumWidth(480);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setStyleSheet(
        u"#factureLitigeMotifSheet { background: %1; border: 1px solid %2; "
        u"border-radius: " TAVIK_SHEET_RADIUS(sheet) "; }"_s.arg(sheetColor(c.surfaceRaised),
                                                                 sheetColor(c.border)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s6);
    column->addWidget(
        kitLabel(u"Suspendre les relances"_s, t.titleLarge.weight(700).withColor(c.textPrimary), this));
    column->addWidget(
        kitLabel(u"Facture "_s + numeroFacture +
                     u" : plus aucune relance, automatique ou groupée, ne partira tant que le litige "
                     u"n’est pas réglé. La facture reste due et continue de figurer dans la balance "
                     u"âgée."_s,
                 t.bodyMedium.withColor(c.textSecondary), this));
    column->addSpacing(space::s10);
    // The base class owns the field and adds it to the column at this point, so the call has to
    // stay between the explanation and the footer.
    placeReasonField(column);
    column->addSpacing(space::s18);
    // Closing without a value is what gives the caller an empty result on cancel.
    column->addWidget(new TavikSheetFooter({.primaryLabel = u"Suspendre les relances"_s,
                                            .onPrimary = [this] { confirm(); },
                                            .onCancel = [this] { closeTavikModal(this); }},
                                           this));
}

QCoro::Task<std::optional<QString>> showFactureLitigeMotifSheet(QWidget* context, QString numeroFacture) {
    // A centred dialog on every width, over the account's balance tab.
    auto asking = showTavikModal<QString>(context, std::make_unique<FactureLitigeMotifSheet>(numeroFacture),
                                          TavikModalOptions{.variant = TavikModalVariant::centeredDialog});
    co_return co_await asking;
}

}  // namespace tavik::clients_pro
