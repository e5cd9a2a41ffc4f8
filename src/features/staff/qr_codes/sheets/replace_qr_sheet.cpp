#include "features/staff/qr_codes/sheets/replace_qr_sheet.h"

#include "features/staff/qr_codes/state/qr_assign_sources.h"
#include "features/staff/qr_codes/utils/qr_code_texts.h"
#include "features/staff/qr_codes/widgets/virgin_qr_row.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

namespace {

constexpr int kReplaceSheetSide = 700;

QLabel* replaceLabel(const QString& text, const AppTextStyle& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    style.applyTo(label);
    return label;
}

}  // namespace

ReplaceQrSheet::ReplaceQrSheet(Scope scope, QrCode replaced, QWidget* parent)
    : KitCard(Fill::card, kReplaceSheetSide, 20, parent), scope_(scope), replaced_(std::move(replaced)) {
    setObjectName(u"replaceQrSheet"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMaximumHeight(kReplaceSheetSide);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(replaceLabel(u"Remplacer par un QR code neuf"_s,
                                   t.titleMedium.weight(800).withColor(c.textPrimary), content));
    titles->addWidget(
        replaceLabel(qrReplacementSubtitle(replaced_), t.bodyMedium.withColor(c.textSecondary), content));
    titles->addWidget(
        replaceLabel(u"L'ancien QR code cessera aussitôt de fonctionner. Le QR code choisi devra être "
                     u"imprimé et collé sur la table. Une confirmation vous sera demandée."_s,
                     t.bodySmall.withColor(c.warningText), content));
    head->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, content);
    close->setObjectName(u"replaceQrFermer"_s);
    connect(close, &QAbstractButton::clicked, this, [this] { closeTavikModal(this); });
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);
    auto* body = new QWidget(content);
    bodyColumn_ = new QVBoxLayout(body);
    bodyColumn_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(body, 1);
    setContent(content);
    scope_.listen(
        virginUnassignedQrCodesProvider, this,
        [this](const AsyncValue<QList<QrCode>>& value) { show(value); }, FireImmediately);
}

void ReplaceQrSheet::show(const AsyncValue<QList<QrCode>>& value) {
    const AppColors& c = colors(this);
    QWidget* host = bodyColumn_->parentWidget();
    QWidget* next = nullptr;
    if (value.hasValue() && !value.hasError() && !value.valueOrNull()->isEmpty()) {
        auto* scroll = new QScrollArea(host);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setMinimumHeight(200);
        auto* rows = new QWidget;
        scroll->setWidget(rows);
        rows->setAutoFillBackground(false);
        auto* column = new QVBoxLayout(rows);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        for (const QrCode& code : *value.valueOrNull()) {
            column->addWidget(buildVirginQrRow(
                code, [this, code] { closeTavikModal(this, code); }, rows));
        }
        column->addStretch(1);
        next = scroll;
    } else if (value.hasValue() && !value.hasError()) {
        next = new EmptyStateWidget(
            KitIcon::qrCode, u"Aucun QR code vierge disponible"_s,
            u"Générez de nouveaux QR codes depuis la page QR codes, puis revenez ici."_s, host);
    } else if (value.hasError() && !value.isLoading()) {
        auto* box = new QWidget(host);
        box->setObjectName(u"replaceQrError"_s);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 24, 0, 24);
        column->setSpacing(12);
        auto* icon = new QLabel(box);
        icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 40, c.warningText));
        column->addWidget(icon, 0, Qt::AlignHCenter);
        auto* text = replaceLabel(u"Impossible de charger les QR codes vierges."_s,
                                  textStyles(this).bodyLarge.withColor(c.textPrimary), box);
        text->setAlignment(Qt::AlignHCenter);
        column->addWidget(text);
        auto* retry = new QPushButton(u"Réessayer"_s, box);
        TavikButtonStyles::standard().applyTo(retry, ButtonKind::text);
        connect(retry, &QPushButton::clicked, this,
                [this] { scope_.invalidate(virginUnassignedQrCodesProvider); });
        column->addWidget(retry, 0, Qt::AlignHCenter);
        next = box;
    } else {
        auto* box = new QWidget(host);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 32, 0, 32);
        column->addWidget(new Spinner(32, 3.0, box), 0, Qt::AlignCenter);
        next = box;
    }
    if (shown_) {
        bodyColumn_->removeWidget(shown_);
        shown_->hide();
        shown_->setParent(nullptr);
        shown_->deleteLater();
    }
    shown_ = next;
    bodyColumn_->addWidget(next);
}

QCoro::Task<std::optional<QrCode>> showReplaceQrSheet(QWidget* context, Scope scope, QrCode replaced) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.isScrollControlled = true;
    auto showing = showTavikModal<QrCode>(
        context, std::make_unique<ReplaceQrSheet>(scope, std::move(replaced)), options);
    co_return co_await showing;
}

}  // namespace tavik::qr_codes
