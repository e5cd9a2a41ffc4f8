/*
 * Builds the question card with its two-button footer and shows it as a centred modal. Each footer
 * button closes the modal itself, the confirming one with true and the other with no value. The
 * coroutine waits for that close and turns it into the optional bool its caller receives.
 */
#include "features/staff/kds/sheets/avertissement_annuler_lignes_sheet.h"

#include "shared/components/confirm_dialog.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavik::kds {

AvertissementAnnulerLignesSheet::AvertissementAnnulerLignesSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("avertissementAnnulerLignesSheet"));
    const AppColors& c = colors(this);
    setMinimumWidth(350);
    setMaximumWidth(570);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s24);
    auto* question =
        new QLabel(QStringLiteral("Êtes-vous sûr de vouloir annuler le/s produit/s sélectionné/s ?"), this);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignHCenter);
    textStyles(this).titleMedium.withColor(c.textPrimary).applyTo(question);
    column->addWidget(question);
    column->addWidget(new TavikSheetFooter({.primaryLabel = QStringLiteral("Confirmer"),
                                            .onPrimary = [this] { closeTavikModal(this, true); },
                                            .cancelLabel = QStringLiteral("Annuler"),
                                            .onCancel = [this] { closeTavikModal(this); },
                                            .primaryColor = c.danger},
                                           this));
}

QCoro::Task<std::optional<bool>> showAvertissementAnnulerLignesSheet(QWidget* context) {
    // The dialog variant and the ConfirmDialogCard go together: the sheet holds only the text and
    // the buttons.
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto shown = showTavikModal<bool>(
        context, std::make_unique<ConfirmDialogCard>(new AvertissementAnnulerLignesSheet()), options);
    const std::optional<bool> answer = co_await shown;
    // Anything but an explicit true becomes an empty optional, so a caller only has to test
    // whether a value is there: true stays true, while false or a dismissal gives nullopt.
    co_return answer&&* answer ? answer : std::nullopt;
}

}  // namespace tavik::kds
