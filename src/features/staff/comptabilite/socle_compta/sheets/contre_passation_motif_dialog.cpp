/*
 * Asks for the reason of a reversal and gives it back as text, or nothing when the user cancels.
 * ReasonSheet receives the field's settings and its length check, while the constructor here lays
 * out the title, the entry's label, the explanation, the field and the footer from top to bottom.
 * demanderMotifContrePassation() opens the dialog and waits for its result; sending the reversal
 * is left to the caller.
 */
#include "features/staff/comptabilite/socle_compta/sheets/contre_passation_motif_dialog.h"

#include "shared/components/elided_label.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

// The 3 in this text and the 3 given to reasonAtLeast() in the constructor state the same limit
// and must change together.
const QString ContrePassationMotifDialog::kMotifTropCourt = u"Le motif doit contenir au moins 3 caractères"_s;

// The caption style is taken from parent, not from this, because these arguments are evaluated
// before the base widget has been constructed. The check is given to the base together with the
// message to show for a reason that is too short.
ContrePassationMotifDialog::ContrePassationMotifDialog(const QString& identite, const QString& libelle,
                                                       QWidget* parent)
    : ReasonSheet({.reason = {.key = u"motif"_s,
                              .caption = u"Motif de la contre-passation"_s,
                              .check = reasonAtLeast(3, kMotifTropCourt),
                              .input = {.hint = u"Ex. : encaissement saisi deux fois"_s,
                                        .maxLength = kMotifMax,
                                        .maxLines = 2}},
                   .field = {.objectName = u"contrePassationMotif"_s,
                             .counter = KitTextField::Counter::hidden,
                             .look = KitTextField::Look::standard,
                             .spacing = space::s12,
                             .fixedLinesMargin = 24,
                             .captionStyle = textStyles(parent).bodyMedium.weight(600).withColor(
                                 colors(parent).textPrimary)}},
                  parent) {
    setObjectName(u"contrePassationMotifDialog"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // As wide as it may be up to its width: the whole window on a phone.
    setMaximumWidth(kLargeur);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAttribute(Qt::WA_StyledBackground);
    // One sheet styles both the dialog and the explanation box, selecting them by object name;
    // renaming either widget without its rule would lose its background and rounded corners.
    setStyleSheet(
        u"#contrePassationMotifDialog { background: %1; border-radius: " TAVIK_SHEET_RADIUS(sheet) "; }"
        "#contrePassationExplication { background: %2; border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(card) "; }"_s
            .arg(sheetColor(c.surfaceRaised), sheetColor(c.surfaceMuted), sheetColor(c.border)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s20);
    column->setSpacing(space::s12);

    auto* title = new WrapLabel(u"Contre-passer l’écriture "_s + identite + u" ?"_s, this);
    title->setObjectName(u"contrePassationTitre"_s);
    title->setWordWrap(true);
    // A copy of the theme's style, so the size set below applies to this title alone.
    AppTextStyle titleStyle = t.titleMedium.weight(700).withColor(c.textPrimary);
    titleStyle.size = 18;
    titleStyle.applyTo(title);
    column->addWidget(title);

    auto* label = new ElidedLabel(libelle, 2, this);
    label->setTextStyle(t.bodyMedium.withColor(c.textSecondary));
    column->addWidget(label);

    auto* explication = new QWidget(this);
    explication->setObjectName(u"contrePassationExplication"_s);
    // Without this attribute, a plain QWidget would not paint the border its style rule gives it.
    explication->setAttribute(Qt::WA_StyledBackground);
    auto* explicationColumn = new QVBoxLayout(explication);
    explicationColumn->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    auto* explicationText = new WrapLabel(
        u"L'écriture d'origine est conservée : elle reste dans vos livres et passe en « contre-passée ». "
        u"Une écriture INVERSE est ajoutée à la date du jour pour en annuler l'effet. Les deux restent "
        u"visibles et exportables."_s,
        explication);
    explicationText->setWordWrap(true);
    t.bodySmall.withColor(c.textPrimary).applyTo(explicationText);
    explicationColumn->addWidget(explicationText);
    column->addWidget(explication);

    // The field takes its place in the column at the moment of this call, so it must stay after
    // the explanation and before the footer for the dialog to read in that order.
    placeReasonField(column);

    column->addSpacing(space::s4);
    // The primary button goes through confirm() instead of closing the dialog directly, as the
    // reason has to be handled first. Cancelling closes without a value.
    column->addWidget(new TavikSheetFooter({.primaryLabel = u"Contre-passer"_s,
                                            .onPrimary = [this] { confirm(); },
                                            .onCancel = [this] { closeTavikModal(this); }},
                                           this));
}

// Both texts are taken by value, so the coroutine owns its copies whatever becomes of the caller's
// strings. An empty optional means that no reason was given, and the caller must test for it
// before going on with the reversal.
QCoro::Task<std::optional<QString>> demanderMotifContrePassation(QWidget* context, QString identite,
                                                                 QString libelle) {
    auto asking = showTavikModal<QString>(
        context, std::make_unique<ContrePassationMotifDialog>(identite, libelle),
        {.enableDrag = false, .isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await asking;
}

}  // namespace tavik::comptabilite
