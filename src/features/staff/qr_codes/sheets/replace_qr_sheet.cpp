#include "features/staff/qr_codes/sheets/replace_qr_sheet.h"

#include "features/staff/qr_codes/state/qr_assign_sources.h"
#include "features/staff/qr_codes/utils/qr_code_texts.h"
#include "features/staff/qr_codes/widgets/virgin_qr_list.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

namespace {

constexpr int kReplaceSheetSide = 700;

QLabel* replaceLabel(const QString& text, const AppTextStyle& style, QWidget* parent) {
    // The kit's label; plain text, whatever the text holds.
    WrapLabel* label = kitLabel(text, style, parent);
    label->setTextFormat(Qt::PlainText);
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
    column->setContentsMargins(space::s20, space::s16, space::s20, space::s16);
    column->setSpacing(space::s12);
    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s4);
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
    column->addWidget(
        new VirginQrList(
            scope_,
            {.loadFailure = u"Impossible de charger les QR codes vierges."_s,
             .emptyMessage = u"Générez de nouveaux QR codes depuis la page QR codes, puis revenez ici."_s,
             .alertLook = true},
            [this](const QrCode& code) { closeTavikModal(this, code); }, content),
        1);
    setContent(content);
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
