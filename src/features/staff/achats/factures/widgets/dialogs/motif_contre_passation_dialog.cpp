#include "features/staff/achats/factures/widgets/dialogs/motif_contre_passation_dialog.h"

#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace tavik::achats {

MotifContrePassationDialog::MotifContrePassationDialog(QWidget* parent) : QWidget(parent) {
    setObjectName(u"motifContrePassationPaiement"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The whole width on a phone, 460 elsewhere.
    setMaximumWidth(kLargeur);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(0);

    auto* title = new WrapLabel(u"Contre-passer le paiement ?"_s, this);
    title->setObjectName(u"motifContrePassationTitre"_s);
    title->setWordWrap(true);
    AppTextStyle titleStyle = t.titleMedium.weight(700).withColor(c.error);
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

    auto* label = new QLabel(u"Motif de la contre-passation"_s, this);
    t.bodySmall.weight(600).withColor(c.textSecondary).applyTo(label);
    column->addWidget(label);
    column->addSpacing(space::s4);
    motif_ = new QPlainTextEdit(this);
    motif_->setObjectName(u"motifContrePassationChamp"_s);
    motif_->setPlaceholderText(u"Ex. : virement rejeté par la banque"_s);
    motif_->setTabChangesFocus(true);
    motif_->setFixedHeight(motif_->fontMetrics().lineSpacing() * 2 + 28);
    column->addWidget(motif_);
    erreur_ = new QLabel(this);
    erreur_->setObjectName(u"motifContrePassationErreur"_s);
    erreur_->setWordWrap(true);
    t.bodySmall.withColor(c.error).applyTo(erreur_);
    erreur_->hide();
    column->addWidget(erreur_);
    connect(motif_, &QPlainTextEdit::textChanged, this, [this] {
        if (motif_->toPlainText().size() > kMotifMax) {
            motif_->setPlainText(motif_->toPlainText().left(kMotifMax));
            motif_->moveCursor(QTextCursor::End);
        }
    });
    column->addSpacing(space::s24);
    column->addWidget(new TavikSheetFooter({.primaryLabel = u"Contre-passer"_s,
                                            .onPrimary = [this] { confirmer(); },
                                            .onCancel = [this] { closeTavikModal(this); },
                                            .primaryColor = c.error},
                                           this));
    QTimer::singleShot(0, motif_, [edit = motif_] { edit->setFocus(); });
}

void MotifContrePassationDialog::confirmer() {
    const QString motif = motif_->toPlainText().trimmed();
    if (motif.size() < 3) {
        erreur_->setText(u"Le motif doit contenir au moins 3 caractères"_s);
        erreur_->show();
        return;
    }
    closeTavikModal(this, std::any(motif));
}

void MotifContrePassationDialog::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
    painter.fillPath(card, c.surfaceRaised);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(card);
}

QCoro::Task<std::optional<QString>> askMotifContrePassationPaiement(QWidget* context) {
    auto asking = showTavikModal<QString>(
        context, std::make_unique<MotifContrePassationDialog>(),
        {.enableDrag = false, .isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await asking;
}

}  // namespace tavik::achats
