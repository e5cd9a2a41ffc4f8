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
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMotifLongueurMax = 2000;

}  // namespace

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

FactureLitigeMotifSheet::FactureLitigeMotifSheet(const QString& numeroFacture, QWidget* parent)
    : QWidget(parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setObjectName(u"factureLitigeMotifSheet"_s);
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
    auto* label = new QLabel(u"Motif du litige"_s, this);
    t.labelLarge.weight(600).withColor(c.textPrimary).applyTo(label);
    column->addWidget(label);
    field_ = new QPlainTextEdit(this);
    field_->setObjectName(u"factureLitigeMotif"_s);
    field_->setPlaceholderText(u"Ex. : le client conteste 2 couverts du 12/03"_s);
    field_->setInputMethodHints(Qt::ImhNone);
    field_->setFixedHeight(field_->fontMetrics().lineSpacing() * 3 + 16);
    connect(field_, &QPlainTextEdit::textChanged, this, [this] {
        // No more than 2000 characters can be typed (or pasted).
        const QString text = field_->toPlainText();
        if (text.size() > kMotifLongueurMax) {
            field_->setPlainText(text.left(kMotifLongueurMax));
            QTextCursor cursor = field_->textCursor();
            cursor.movePosition(QTextCursor::End);
            field_->setTextCursor(cursor);
        }
    });
    column->addWidget(field_);
    error_ = new QLabel(this);
    error_->setObjectName(u"factureLitigeMotifError"_s);
    error_->setWordWrap(true);
    t.bodySmall.withColor(c.error).applyTo(error_);
    error_->hide();
    column->addWidget(error_);
    column->addSpacing(space::s18);
    column->addWidget(new TavikSheetFooter({.primaryLabel = u"Suspendre les relances"_s,
                                            .onPrimary = [this] { valider(); },
                                            .onCancel = [this] { closeTavikModal(this); }},
                                           this));
}

void FactureLitigeMotifSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(0, field_, [field = field_] { field->setFocus(Qt::OtherFocusReason); });
}

void FactureLitigeMotifSheet::valider() {
    if (const std::optional<QString> message = validerMotifLitige(field_->toPlainText())) {
        error_->setText(*message);
        error_->show();
        return;
    }
    closeTavikModal(this, field_->toPlainText().trimmed());
}

QCoro::Task<std::optional<QString>> showFactureLitigeMotifSheet(QWidget* context, QString numeroFacture) {
    // A centred dialog on every width, over the account's balance tab.
    auto asking = showTavikModal<QString>(context, std::make_unique<FactureLitigeMotifSheet>(numeroFacture),
                                          TavikModalOptions{.variant = TavikModalVariant::centeredDialog});
    co_return co_await asking;
}

}  // namespace tavik::clients_pro
