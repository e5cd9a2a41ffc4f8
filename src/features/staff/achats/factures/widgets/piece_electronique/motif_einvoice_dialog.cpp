/*
 * Asks for a written reason, and in some cases a standard code, before an action on an electronic
 * invoice. Three presets supply the texts and two switches, codeRequis and destructif, and the one
 * dialog adapts its content, focus and color to them. The reason field and its check come from
 * ReasonSheet, to which the dialog adds the code list. confirmer() validates the reason first,
 * then the code, and closes with both; askMotifEinvoice() shows the dialog and awaits that result.
 */
#include "features/staff/achats/factures/widgets/piece_electronique/motif_einvoice_dialog.h"

#include "shared/components/confirm_dialog.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// Upper bound on the length of the reason, handed to the input field; the lower bound of one
// character is in the check passed to ReasonSheet.
constexpr int kMotifEinvoiceMax = 500;
constexpr int kMotifEinvoiceLargeur = 480;

// The codes offered, in the table's order; the unknown member never is.
constexpr RefuseReasonCode kCodesOfferts[] = {
    RefuseReasonCode::txTvaErr,    RefuseReasonCode::montantTotalErr, RefuseReasonCode::calculErr,
    RefuseReasonCode::nonConforme, RefuseReasonCode::doublon,         RefuseReasonCode::destErr,
    RefuseReasonCode::transacInc,  RefuseReasonCode::emmetInc,        RefuseReasonCode::contratTerm,
    RefuseReasonCode::doubleFact,  RefuseReasonCode::cmdErr,          RefuseReasonCode::adrErr,
    RefuseReasonCode::refCtAbsent};

}  // namespace

// The only preset marked destructive, which turns the title and the main button to the error
// color. The code is required because it goes to the supplier with the text.
MotifEinvoiceReglages MotifEinvoiceReglages::refus() {
    return {.titre = u"Refuser définitivement"_s,
            .explication =
                u"Le motif ci-dessous part au fournisseur avec le refus. Choisissez le code le plus "
                u"proche de la réalité : c’est lui qu’il verra dans son logiciel."_s,
            .confirmer = u"Refuser définitivement"_s,
            .codeRequis = true,
            .destructif = true};
}

// An internal step: no code is asked for, so the dialog has no dropdown, the focus goes to the
// text and the result carries no code.
MotifEinvoiceReglages MotifEinvoiceReglages::miseDeCote() {
    return {.titre = u"Mettre cette facture de côté"_s,
            .explication =
                u"Elle sort de votre liste à traiter, SANS aucun effet auprès du fournisseur : il ne "
                u"sera pas informé et la facture reste due. Vous pourrez la remettre dans le circuit "
                u"quand vous voudrez."_s,
            .confirmer = u"Ignorer"_s,
            .codeRequis = false,
            .destructif = false};
}

// Requires a code like a refusal, but keeps the primary color since the step can be undone.
MotifEinvoiceReglages MotifEinvoiceReglages::contestation() {
    return {.titre = u"Contester cette facture"_s,
            .explication =
                u"Le fournisseur reçoit un statut « en litige » (207). La facture reste valable et "
                u"vous pourrez toujours la valider ou la refuser ensuite : ce geste est RÉVERSIBLE."_s,
            .confirmer = u"Contester"_s,
            .codeRequis = true,
            .destructif = false};
}

MotifEinvoiceDialog::MotifEinvoiceDialog(MotifEinvoiceReglages reglages, QWidget* parent)
    : ReasonSheet(
          {.reason = {.key = u"motif"_s,
                      .caption = reglages.codeRequis ? u"Précisions transmises au fournisseur"_s
                                                     : u"Pourquoi mettez-vous cette facture de côté ?"_s,
                      .check = reasonAtLeast(
                          1, u"Indiquez un motif (il fait partie de la piste de vérification)"_s),
                      .input = {.maxLength = kMotifEinvoiceMax, .maxLines = 3}},
           .field = {.objectName = u"motifEinvoiceTexte"_s,
                     .counter = KitTextField::Counter::hidden,
                     .look = KitTextField::Look::standard,
                     .spacing = space::s4,
                     .fixedLinesMargin = 18,
                     .captionStyle =
                         textStyles(parent).bodySmall.weight(600).withColor(colors(parent).textSecondary)},
           // With a code to choose, the dropdown comes first.
           .focusOnShow = !reglages.codeRequis},
          parent),
      reglages_(std::move(reglages)) {
    // The settings are moved into reglages_ only after the base class has read them, as bases are
    // initialized before members. From here on only reglages_ may be used. For the same reason the
    // caption style above is taken from the parent: this widget was not built yet.
    setObjectName(u"motifEinvoiceDialog"_s);
    setMaximumWidth(kMotifEinvoiceLargeur);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const QColor accent = reglages_.destructif ? c.error : c.primary;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(0);
    auto* titre = new WrapLabel(reglages_.titre, this);
    titre->setObjectName(u"motifEinvoiceTitre"_s);
    titre->setWordWrap(true);
    t.titleMedium.weight(700).withColor(accent).applyTo(titre);
    column->addWidget(titre);
    column->addSpacing(space::s8);
    auto* explication = new WrapLabel(reglages_.explication, this);
    explication->setWordWrap(true);
    t.bodyMedium.withColor(c.textSecondary).applyTo(explication);
    column->addWidget(explication);
    column->addSpacing(space::s16);
    // codes_ and erreurCode_ are created only in this branch, so other code must test codeRequis
    // before using them, as confirmer() does.
    if (reglages_.codeRequis) {
        auto* libelleCode = new QLabel(u"Motif normalisé"_s, this);
        t.bodySmall.weight(600).withColor(c.textSecondary).applyTo(libelleCode);
        column->addWidget(libelleCode);
        column->addSpacing(space::s4);
        codes_ = new KitDropDown(this);
        codes_->setObjectName(u"motifEinvoiceCode"_s);
        codes_->setAccessibleName(u"Motif normalisé"_s);
        codes_->setSizeAdjustPolicy(KitDropDown::AdjustToMinimumContentsLengthWithIcon);
        codes_->setMinimumContentsLength(12);
        for (const RefuseReasonCode code : kCodesOfferts) {
            // The enum value is stored with the item, so reading the choice back does not depend
            // on the position in the list.
            codes_->addItem(label(code), static_cast<int>(code));
        }
        // Adding items to an empty combo box selects the first one. Going back to -1 makes the
        // user choose, instead of sending the first code by default.
        codes_->setCurrentIndex(-1);
        codes_->setPlaceholderText(u"Choisissez un motif"_s);
        column->addWidget(codes_);
        erreurCode_ = new QLabel(u"Choisissez un motif"_s, this);
        erreurCode_->setObjectName(u"motifEinvoiceCodeErreur"_s);
        t.bodySmall.withColor(c.error).applyTo(erreurCode_);
        column->addWidget(erreurCode_);
        // The message follows the selection: index -1 shows it, 0 or above hides it.
        connect(codes_, &KitDropDown::currentIndexChanged, this,
                [this](int index) { erreurCode_->setVisible(index < 0); });
        column->addSpacing(space::s12);
    }
    placeReasonField(column);
    // Typing only removes an error, and only once the text is more than spaces. New errors appear
    // on confirmation, so the user is not corrected while still writing.
    reasonField()->onChanged([this](const QString& texte) {
        if (!texte.trimmed().isEmpty()) {
            reasonField()->setError(std::nullopt);
        }
    });
    column->addSpacing(space::s20);
    column->addWidget(new TavikSheetFooter({.primaryLabel = reglages_.confirmer,
                                            .onPrimary = [this] { confirmer(); },
                                            .onCancel = [this] { closeTavikModal(this); },
                                            .primaryColor = accent},
                                           this));
}

// Each failed check shows its own message and leaves the dialog open with what was entered. The
// result is built only when both have passed.
void MotifEinvoiceDialog::confirmer() {
    if (!checkReason()) {
        return;
    }
    std::optional<RefuseReasonCode> code;
    if (reglages_.codeRequis) {
        if (codes_->currentIndex() < 0) {
            erreurCode_->show();
            return;
        }
        // Reverses the cast made when the list was filled. The index was checked just above:
        // without a selection the data would be invalid and toInt() would give 0, which could pass
        // for a real code.
        code = static_cast<RefuseReasonCode>(codes_->currentData().toInt());
    }
    // For a preset without a code, the second part stays empty and the caller receives the text
    // alone.
    closeTavikModal(this, std::any(MotifEinvoiceSaisie{reason(), code}));
}

QCoro::Task<std::optional<MotifEinvoiceSaisie>> askMotifEinvoice(QWidget* context,
                                                                 MotifEinvoiceReglages reglages) {
    // The card receives the dialog as its content, and the modal owns the card. Dragging is turned
    // off. "Annuler" closes without a value, so the caller gets an empty optional and can abandon
    // the action.
    auto asking = showTavikModal<MotifEinvoiceSaisie>(
        context, std::make_unique<ConfirmDialogCard>(new MotifEinvoiceDialog(std::move(reglages))),
        {.enableDrag = false, .isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await asking;
}

}  // namespace tavik::achats
