#include "features/staff/achats/factures/widgets/piece_electronique/motif_einvoice_dialog.h"

#include "shared/components/confirm_dialog.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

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

MotifEinvoiceReglages MotifEinvoiceReglages::refus() {
    return {.titre = u"Refuser définitivement"_s,
            .explication =
                u"Le motif ci-dessous part au fournisseur avec le refus. Choisissez le code le plus "
                u"proche de la réalité : c’est lui qu’il verra dans son logiciel."_s,
            .confirmer = u"Refuser définitivement"_s,
            .codeRequis = true,
            .destructif = true};
}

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
    : QWidget(parent), reglages_(std::move(reglages)) {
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
            codes_->addItem(label(code), static_cast<int>(code));
        }
        codes_->setCurrentIndex(-1);
        codes_->setPlaceholderText(u"Choisissez un motif"_s);
        column->addWidget(codes_);
        erreurCode_ = new QLabel(u"Choisissez un motif"_s, this);
        erreurCode_->setObjectName(u"motifEinvoiceCodeErreur"_s);
        t.bodySmall.withColor(c.error).applyTo(erreurCode_);
        column->addWidget(erreurCode_);
        connect(codes_, &KitDropDown::currentIndexChanged, this,
                [this](int index) { erreurCode_->setVisible(index < 0); });
        column->addSpacing(space::s12);
    }
    auto* libelleTexte = new QLabel(reglages_.codeRequis ? u"Précisions transmises au fournisseur"_s
                                                         : u"Pourquoi mettez-vous cette facture de côté ?"_s,
                                    this);
    libelleTexte->setWordWrap(true);
    t.bodySmall.weight(600).withColor(c.textSecondary).applyTo(libelleTexte);
    column->addWidget(libelleTexte);
    column->addSpacing(space::s4);
    champ_ = new QPlainTextEdit(this);
    champ_->setObjectName(u"motifEinvoiceTexte"_s);
    champ_->setAccessibleName(libelleTexte->text());
    champ_->setTabChangesFocus(true);
    champ_->setFixedHeight(champ_->fontMetrics().lineSpacing() * 3 + 18);
    column->addWidget(champ_);
    erreurTexte_ = new WrapLabel(this);
    erreurTexte_->setObjectName(u"motifEinvoiceTexteErreur"_s);
    erreurTexte_->setWordWrap(true);
    t.bodySmall.withColor(c.error).applyTo(erreurTexte_);
    erreurTexte_->hide();
    column->addWidget(erreurTexte_);
    connect(champ_, &QPlainTextEdit::textChanged, this, [this] {
        if (champ_->toPlainText().size() > kMotifEinvoiceMax) {
            champ_->setPlainText(champ_->toPlainText().left(kMotifEinvoiceMax));
            champ_->moveCursor(QTextCursor::End);
        }
        if (!champ_->toPlainText().trimmed().isEmpty()) {
            erreurTexte_->hide();
        }
    });
    column->addSpacing(space::s20);
    column->addWidget(new TavikSheetFooter({.primaryLabel = reglages_.confirmer,
                                            .onPrimary = [this] { confirmer(); },
                                            .onCancel = [this] { closeTavikModal(this); },
                                            .primaryColor = accent},
                                           this));
    if (!reglages_.codeRequis) {
        QTimer::singleShot(0, champ_, [edit = champ_] { edit->setFocus(); });
    }
}

void MotifEinvoiceDialog::confirmer() {
    const QString texte = champ_->toPlainText().trimmed();
    if (texte.isEmpty()) {
        erreurTexte_->setText(u"Indiquez un motif (il fait partie de la piste de vérification)"_s);
        erreurTexte_->show();
        return;
    }
    std::optional<RefuseReasonCode> code;
    if (reglages_.codeRequis) {
        if (codes_->currentIndex() < 0) {
            erreurCode_->show();
            return;
        }
        code = static_cast<RefuseReasonCode>(codes_->currentData().toInt());
    }
    closeTavikModal(this, std::any(MotifEinvoiceSaisie{texte, code}));
}

QCoro::Task<std::optional<MotifEinvoiceSaisie>> askMotifEinvoice(QWidget* context,
                                                                 MotifEinvoiceReglages reglages) {
    auto asking = showTavikModal<MotifEinvoiceSaisie>(
        context, std::make_unique<ConfirmDialogCard>(new MotifEinvoiceDialog(std::move(reglages))),
        {.enableDrag = false, .isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await asking;
}

}  // namespace tavik::achats
