#include "features/staff/comptabilite/socle_compta/sheets/contre_passation_motif_dialog.h"

#include "shared/components/elided_label.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

const QString ContrePassationMotifDialog::kMotifTropCourt = u"Le motif doit contenir au moins 3 caractères"_s;

ContrePassationMotifDialog::ContrePassationMotifDialog(const QString& identite, const QString& libelle,
                                                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"contrePassationMotifDialog"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // As wide as it may be up to its width: the whole window on a phone.
    setMaximumWidth(kLargeur);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        u"#contrePassationMotifDialog { background: %1; border-radius: " TAVIK_SHEET_RADIUS(sheet) "; }"
        "#contrePassationExplication { background: %2; border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(card) "; }"
        "QPlainTextEdit#contrePassationMotif { border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(card) ";"
        " padding: 6px; background: %4; }"_s.arg(sheetColor(c.surfaceRaised), sheetColor(c.surfaceMuted),
                                                 sheetColor(c.border), sheetColor(c.surface)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s20);
    column->setSpacing(space::s12);

    auto* title = new WrapLabel(u"Contre-passer l’écriture "_s + identite + u" ?"_s, this);
    title->setObjectName(u"contrePassationTitre"_s);
    title->setWordWrap(true);
    AppTextStyle titleStyle = t.titleMedium.weight(700).withColor(c.textPrimary);
    titleStyle.size = 18;
    titleStyle.applyTo(title);
    column->addWidget(title);

    auto* label = new ElidedLabel(libelle, 2, this);
    label->setTextStyle(t.bodyMedium.withColor(c.textSecondary));
    column->addWidget(label);

    auto* explication = new QWidget(this);
    explication->setObjectName(u"contrePassationExplication"_s);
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

    auto* motifLabel = new QLabel(u"Motif de la contre-passation"_s, this);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(motifLabel);
    column->addWidget(motifLabel);
    motif_ = new QPlainTextEdit(this);
    motif_->setObjectName(u"contrePassationMotif"_s);
    motif_->setPlaceholderText(u"Ex. : encaissement saisi deux fois"_s);
    motif_->setTabChangesFocus(true);
    motif_->setFixedHeight(motif_->fontMetrics().lineSpacing() * 2 + 24);
    column->addWidget(motif_);
    erreur_ = new QLabel(this);
    erreur_->setObjectName(u"contrePassationMotifErreur"_s);
    erreur_->setWordWrap(true);
    t.bodySmall.withColor(c.error).applyTo(erreur_);
    erreur_->hide();
    column->addWidget(erreur_);
    connect(motif_, &QPlainTextEdit::textChanged, this, [this] {
        // A plain text field has no length limit of its own.
        if (motif_->toPlainText().size() > kMotifMax) {
            motif_->setPlainText(motif_->toPlainText().left(kMotifMax));
            motif_->moveCursor(QTextCursor::End);
        }
    });

    column->addSpacing(space::s4);
    column->addWidget(new TavikSheetFooter({.primaryLabel = u"Contre-passer"_s,
                                            .onPrimary = [this] { valider(); },
                                            .onCancel = [this] { closeTavikModal(this); }},
                                           this));
    QTimer::singleShot(0, motif_, [edit = motif_] { edit->setFocus(); });
}

void ContrePassationMotifDialog::valider() {
    const QString motif = motif_->toPlainText().trimmed();
    if (motif.size() < 3) {
        erreur_->setText(kMotifTropCourt);
        erreur_->show();
        return;
    }
    erreur_->hide();
    closeTavikModal(this, std::any(motif));
}

QCoro::Task<std::optional<QString>> demanderMotifContrePassation(QWidget* context, QString identite,
                                                                 QString libelle) {
    auto asking = showTavikModal<QString>(
        context, std::make_unique<ContrePassationMotifDialog>(identite, libelle),
        {.enableDrag = false, .isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await asking;
}

}  // namespace tavik::comptabilite
