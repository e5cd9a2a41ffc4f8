/*
 * Asks for a confirmation in a modal and hands the answer back to a coroutine. The sheet stacks
 * its texts and a footer in one column, and the footer's two handlers close the modal, one with
 * true and the other with no value. The show function opens the sheet and waits for that result.
 */
#include "features/staff/catalogue/widgets/confirmation_create_produit_sheet.h"

#include <QLabel>
#include <QVBoxLayout>

#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/sheets/sheet_parts.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

ConfirmationCreateProduitSheet::ConfirmationCreateProduitSheet(QWidget* parent)
    : KitCard(Fill::card, kWidth, 20, parent) {
    setObjectName(u"confirmationCreateProduitSheet"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s22, space::s24, space::s20);
    column->setSpacing(space::s14);
    addSheetText(column, body, u"Créer le produit ?"_s, t.titleLarge.withColor(c.textPrimary),
                 Qt::AlignHCenter, u"confirmationTitle"_s);
    addSheetText(
        column, body,
        u"Assurez-vous d’avoir correctement paramétré toutes les informations, en particulier le taux "
        u"de TVA applicable.\n\n"
        u"Tavik met à votre disposition un outil de configuration sécurisé. Toutefois, la "
        u"responsabilité de la conformité légale de vos produits, notamment en ce qui concerne la TVA, "
        u"relève exclusivement de l’exploitant.\n\n"
        u"En cas de doute, nous vous recommandons de vous rapprocher de votre expert-comptable ou de "
        u"consulter la réglementation fiscale en vigueur, afin d’éviter tout risque d’erreur ou de "
        u"fraude involontaire."_s,
        t.bodyMedium.withColor(c.textSecondary), Qt::AlignLeft, u"confirmationText"_s);
    // This label is kept because the underline is added afterwards, on a copy of the font it
    // already has; starting from a new QFont would drop the settings that font carries.
    QLabel* warning = addSheetText(
        column, body,
        u"Vérifiez attentivement la TVA et le numéro de sous compte comptable avant de valider."_s,
        t.bodyMedium.weight(600).withColor(c.textPrimary), Qt::AlignLeft, u"confirmationWarning"_s);
    QFont underlined = warning->font();
    underlined.setUnderline(true);
    warning->setFont(underlined);
    column->addSpacing(space::s6);
    // The two handlers give an optional holding true or an empty one; neither sends false. The
    // value has to stay a bool, the type showTavikModal is called with below.
    footer_ = new TavikSheetFooter({.primaryLabel = u"Confirmer"_s,
                                    .onPrimary = [this] { closeTavikModal(this, true); },
                                    .onCancel = [this] { closeTavikModal(this); }});
    column->addWidget(footer_);
    setContent(body);
}

QCoro::Task<std::optional<bool>> showConfirmationCreateProduitSheet(QWidget* context) {
    // The unique_ptr hands the sheet over to the modal, so this coroutine keeps no pointer to it
    // while it waits.
    auto shown = showTavikModal<bool>(context, std::make_unique<ConfirmationCreateProduitSheet>(),
                                      {.variant = TavikModalVariant::centeredDialog});
    co_return co_await shown;
}

}  // namespace tavik::catalogue
