/*
 * Shows a question about resetting whatever the caller names and reports the choice through the
 * modal that holds it. The confirm button closes the modal with true and the cancel button closes
 * it without a value, so callers should test for a confirmed true rather than expect false.
 */
#include "shared/components/confirmer_reset_pin_mdp_sheet.h"

#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavik {

using namespace Qt::StringLiterals;

ConfirmerResetPinMdpSheet::ConfirmerResetPinMdpSheet(const QString& quoi, QWidget* parent) : QWidget(parent) {
    setObjectName(u"confirmerResetPinMdpSheet"_s);
    // A QWidget subclass does not paint a style sheet background by itself without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setMinimumWidth(380);
    setMaximumWidth(570);
    const AppColors& c = colors(this);
    // The rule selects by object name, so the background and corners stay off the child widgets;
    // it must keep matching the name set above.
    setStyleSheet(u"#confirmerResetPinMdpSheet { background: %1; border-radius: " TAVIK_SHEET_RADIUS(
                      sheet) "; }"_s.arg(sheetColor(c.surface)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s20);
    column->setSpacing(space::s10);
    // With quoi as "code PIN" this reads "Confirmez la réinitialisation du code PIN ?".
    auto* question = new QLabel(u"Confirmez la réinitialisation du "_s + quoi + u" ?"_s, this);
    question->setObjectName(u"resetQuestion"_s);
    question->setWordWrap(true);
    textStyles(this).titleMedium.weight(700).applyTo(question);
    column->addWidget(question);
    auto* detail = new QLabel(u"Si oui, un nouveau code temporaire s'affichera."_s, this);
    detail->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(detail);
    column->addWidget(detail);
    column->addSpacing(space::s8);
    TavikSheetFooter::Config footer;
    footer.primaryLabel = u"Confirmer"_s;
    footer.onPrimary = [this] { closeTavikModal(this, true); };
    footer.cancelLabel = u"Annuler"_s;
    footer.onCancel = [this] { closeTavikModal(this); };
    column->addWidget(new TavikSheetFooter(footer, this));
}

QCoro::Task<std::optional<bool>> showConfirmerResetPinMdpSheet(QWidget* context, QString quoi) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.barrierDismissible = true;
    auto shown = showTavikModal<bool>(context, std::make_unique<ConfirmerResetPinMdpSheet>(quoi), options);
    co_return co_await shown;
}

}  // namespace tavik
