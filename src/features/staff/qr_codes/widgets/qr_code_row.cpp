#include "features/staff/qr_codes/widgets/qr_code_row.h"

#include "features/staff/qr_codes/utils/qr_code_texts.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_button_styles.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

namespace {

// Shares of the width: the titled columns are equal; in a row, the table's share is split
// between the table and its button.
constexpr int kColumnShare = 2;
// "Désassigner" in the small button style, with its padding.
constexpr int kActionMinWidth = 100;

QLabel* qrRowCell(const QString& text, const AppTextStyle& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(0);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    style.applyTo(label);
    return label;
}

}  // namespace

QString qrTableCellText(const QrCode& code) {
    if (!code.currentTableId) {
        return u"-"_s;
    }
    // A code on a counter has no table number: the counter's own is not a table's.
    return code.currentTableNum > 0 ? u"Table "_s + QString::number(code.currentTableNum) : u"Comptoir"_s;
}

QString qrTokenTail(const QString& token) {
    constexpr qsizetype kTail = 6;
    return token.size() <= kTail + 2 ? token : QString(u'…') + token.right(kTail);
}

QrCodeRow::QrCodeRow(const QrCode& code, bool selected, bool compact, Actions actions, QWidget* parent)
    : QWidget(parent), code_(code), actions_(std::move(actions)) {
    setObjectName(u"qrCodeRow"_s);
    setCursor(Qt::PointingHandCursor);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(space::s12, space::s8, space::s12, space::s8);
    line->setSpacing(space::s8);
    check_ = new QCheckBox(this);
    check_->setObjectName(u"qrRowCheck"_s);
    check_->setAccessibleName(u"Sélectionner "_s + code.label.value_or(QString()));
    check_->setChecked(selected);
    connect(check_, &QCheckBox::toggled, this, [this](bool on) {
        if (actions_.selectionChanged) {
            actions_.selectionChanged(on);
        }
    });
    line->addWidget(check_);
    auto* label = new ElidedLabel(code.label.value_or(QString()), 2, this);
    label->setObjectName(u"qrRowLabel"_s);
    label->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(label, kColumnShare);
    if (!compact) {
        // Its end tells a code from the others, as a printed card's does; the whole token is in
        // the code's sheet.
        auto* token = qrRowCell(qrTokenTail(code.token), t.bodySmall.withColor(c.textSecondary), this);
        token->setObjectName(u"qrRowToken"_s);
        token->setToolTip(code.token);
        line->addWidget(token, kColumnShare);
        auto* badgeBox = new QWidget(this);
        badgeBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* badgeLine = new QHBoxLayout(badgeBox);
        badgeLine->setContentsMargins(0, 0, 0, 0);
        auto* badge = new QLabel(qrStateBadgeLabel(code.state), badgeBox);
        badge->setObjectName(u"qrStateBadge"_s);
        t.labelSmall.weight(600).withColor(c.textPrimary).applyTo(badge);
        badgeLine->addWidget(badge, 0, Qt::AlignLeft | Qt::AlignVCenter);
        line->addWidget(badgeBox, kColumnShare);
    }
    // On a phone, without the state's column, a code neither blank nor assigned says its state
    // where its table would show.
    const bool stateInPlace =
        compact && code.state != QrState::virgin && code.state != QrState::assigned && !code.currentTableId;
    auto* table = qrRowCell(stateInPlace ? qrStateBadgeLabel(code.state) : qrTableCellText(code),
                            t.bodyMedium.withColor(c.textPrimary), this);
    table->setObjectName(stateInPlace ? u"qrRowState"_s : u"qrRowTable"_s);
    table->setWordWrap(true);
    line->addWidget(table, kColumnShare / 2);
    const bool blank = code.state == QrState::virgin;
    auto* action = new KitButton(blank ? u"Assigner"_s : u"Désassigner"_s, this);
    action->setObjectName(blank ? u"qrRowAssign"_s : u"qrRowUnassign"_s);
    TavikButtonStyles::small().applyTo(action, blank ? ButtonKind::filled : ButtonKind::outlined);
    // Never narrower than its text, and the same width in every row so that the table column
    // lines up: on a phone the label gives way.
    action->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    action->setMinimumWidth(kActionMinWidth);
    connect(action, &QPushButton::clicked, this, [this, blank] {
        const auto& run = blank ? actions_.assign : actions_.unassign;
        if (run) {
            run();
        }
    });
    line->addWidget(action, kColumnShare / 2);
}

void QrCodeRow::setSelected(bool selected) {
    const QSignalBlocker quiet(check_);
    check_->setChecked(selected);
}

void QrCodeRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        actions_.tapped) {
        actions_.tapped();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

QrCodesTableHeader::QrCodesTableHeader(bool compact, std::function<void(bool)> selectAll, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"qrCodesTableHeader"_s);
    const AppColors& c = colors(this);
    AppTextStyle style = textStyles(this).labelSmall.weight(700).withColor(c.textSecondary);
    style.letterSpacing = 0.6;
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(space::s12, space::s8, space::s12, space::s8);
    line->setSpacing(space::s8);
    check_ = new QCheckBox(this);
    check_->setObjectName(u"qrSelectAll"_s);
    check_->setAccessibleName(u"Tout sélectionner"_s);
    connect(check_, &QCheckBox::toggled, this,
            [selectAll = std::move(selectAll)](bool on) { selectAll(on); });
    line->addWidget(check_);
    QStringList titles{u"LABEL"_s};
    if (!compact) {
        titles << u"TOKEN"_s << u"STATUT"_s;
    }
    titles << u"TABLE"_s;
    for (const QString& title : titles) {
        line->addWidget(qrRowCell(title, style, this), kColumnShare);
    }
}

void QrCodesTableHeader::setChecked(bool checked) {
    const QSignalBlocker quiet(check_);
    check_->setChecked(checked);
}

}  // namespace tavik::qr_codes
