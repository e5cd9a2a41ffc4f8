#include "features/staff/achats/factures/widgets/paiement/motif_echeancier_dialog.h"

#include "shared/components/confirm_dialog.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {
constexpr int kMotifLongueurMax = 500;
}

MotifEcheancierDialog::MotifEcheancierDialog(QWidget* parent) : QWidget(parent) {
    setObjectName(u"motifEcheancierDialog"_s);
    setMaximumWidth(420);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s8);
    auto* titre = new WrapLabel(u"Annuler ce paiement réglé ?"_s, this);
    titre->setWordWrap(true);
    t.titleMedium.weight(700).withColor(c.error).applyTo(titre);
    column->addWidget(titre);
    auto* texte = new WrapLabel(
        u"Une écriture comptable inverse sera générée (contre-passation) et la facture repassera "
        u"à régler. Indiquez le motif de l'annulation."_s,
        this);
    texte->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(texte);
    column->addWidget(texte);
    column->addSpacing(space::s8);
    champ_ = new QPlainTextEdit(this);
    champ_->setObjectName(u"motifEcheancier"_s);
    champ_->setAccessibleName(u"Motif"_s);
    champ_->setPlaceholderText(u"Motif (obligatoire, 3 caractères minimum)"_s);
    champ_->setTabChangesFocus(true);
    champ_->setFixedHeight(champ_->fontMetrics().lineSpacing() * 2 + 18);
    column->addWidget(champ_);
    erreur_ = new WrapLabel(this);
    erreur_->setObjectName(u"motifEcheancierErreur"_s);
    erreur_->setWordWrap(true);
    t.bodySmall.withColor(c.error).applyTo(erreur_);
    erreur_->hide();
    column->addWidget(erreur_);
    compteur_ = new QLabel(u"0/500"_s, this);
    compteur_->setObjectName(u"motifEcheancierCompteur"_s);
    t.bodySmall.withColor(c.textSecondary).applyTo(compteur_);
    column->addWidget(compteur_, 0, Qt::AlignRight);
    connect(champ_, &QPlainTextEdit::textChanged, this, [this] {
        if (champ_->toPlainText().size() > kMotifLongueurMax) {
            champ_->setPlainText(champ_->toPlainText().left(kMotifLongueurMax));
            champ_->moveCursor(QTextCursor::End);
        }
        compteur_->setText(QString::number(champ_->toPlainText().size()) + u"/500"_s);
        erreur_->hide();  // the error goes at the next edit
    });
    column->addSpacing(space::s16);
    column->addWidget(new TavikSheetFooter({.primaryLabel = u"Contre-passer"_s,
                                            .onPrimary = [this] { valider(); },
                                            .cancelLabel = u"Retour"_s,
                                            .onCancel = [this] { closeTavikModal(this, std::any()); },
                                            .primaryColor = c.error},
                                           this));
    QTimer::singleShot(0, champ_, [edit = champ_] { edit->setFocus(); });
}

void MotifEcheancierDialog::valider() {
    const QString motif = champ_->toPlainText().trimmed();
    if (motif.size() >= 3) {
        closeTavikModal(this, std::any(motif));
        return;
    }
    erreur_->setText(u"Le motif est obligatoire (3 caractères minimum)."_s);
    erreur_->show();
}

QCoro::Task<std::optional<QString>> askMotifEcheancier(QWidget* context) {
    auto card = std::make_unique<ConfirmDialogCard>(new MotifEcheancierDialog());
    auto asking = showTavikModal<QString>(
        context, std::move(card), {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await asking;
}

}  // namespace tavik::achats
