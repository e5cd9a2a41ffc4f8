/*
 * Shows a list of choices that is filled after the sheet is built. The constructor lays out the
 * fixed title, line and scroll area and starts on the ring. showLoading, showError and showRows
 * then each empty `body_` and fill it anew, so they can be called in any order and as often as the
 * state changes.
 */
#include "features/staff/stocks/widgets/choice_list_sheet.h"

#include "shared/components/elided_label.h"
#include "shared/components/layout_button.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

ChoiceListSheet::ChoiceListSheet(const QString& title, const QString& line, const QString& emptyText,
                                 QWidget* parent)
    : QWidget(parent), emptyText_(emptyText) {
    setObjectName(u"choiceListSheet"_s);
    // A QWidget subclass does not paint a style sheet's background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // Scoped by object name, so the background and the radius do not spread to the children.
    setStyleSheet(u"#choiceListSheet { background: %1; border-radius: 20px; }"_s.arg(
        c.surfaceRaised.name(QColor::HexArgb)));
    setMaximumWidth(500);
    setMinimumHeight(320);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(8);
    auto* titleLabel = new QLabel(title);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(titleLabel);
    column->addWidget(titleLabel);
    auto* lineLabel = new QLabel(line);
    t.bodyMedium.withColor(c.textSecondary).applyTo(lineLabel);
    column->addWidget(lineLabel);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The second selector reaches the host, a child of the viewport, which could otherwise cover
    // the sheet's own colour.
    scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    auto* host = new QWidget;
    body_ = new QVBoxLayout(host);
    body_->setContentsMargins(0, 4, 0, 0);
    body_->setSpacing(8);
    scroll->setWidget(host);
    column->addWidget(scroll, 1);
    showLoading();
}

// takeAt hands over the layout item, which is deleted here; its widget is still a child of the
// host and needs its own deletion. That one is deferred, because this can run inside the click of
// the very button being removed, as when "Réessayer" leads back to showLoading. A stretch has no
// widget, hence the test.
void ChoiceListSheet::clear() {
    while (QLayoutItem* item = body_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->deleteLater();
        }
        delete item;
    }
}

void ChoiceListSheet::showLoading() {
    clear();
    body_->addWidget(new Spinner(32, 3.0), 0, Qt::AlignCenter);
    body_->addStretch();
}

void ChoiceListSheet::showError(std::function<void()> retry) {
    clear();
    auto* message = new QLabel(u"Une erreur est survenue."_s);
    textStyles(this).bodyMedium.withColor(colors(this).error).applyTo(message);
    body_->addWidget(message, 0, Qt::AlignHCenter);
    auto* button = new QPushButton(u"Réessayer"_s);
    TavikButtonStyles::small().applyTo(button, ButtonKind::outlined);
    connect(button, &QPushButton::clicked, this, [retry] { retry(); });
    body_->addWidget(button, 0, Qt::AlignHCenter);
    body_->addStretch();
}

void ChoiceListSheet::showRows(const QList<Row>& rows) {
    clear();
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    if (rows.isEmpty()) {
        auto* empty = new QLabel(emptyText_);
        empty->setWordWrap(true);
        t.bodyMedium.withColor(c.textSecondary).applyTo(empty);
        body_->addWidget(empty);
    }
    for (const Row& row : rows) {
        auto* entry = new LayoutButton;
        entry->setObjectName(u"choiceRow"_s);
        entry->setCursor(Qt::PointingHandCursor);
        entry->setStyleSheet(
            u"#choiceRow { background: %1; border: 1px solid %2; border-radius: 12px; } "
            u"#choiceRow:hover { border-color: %3; }"_s.arg(c.surfaceRaised.name(QColor::HexArgb),
                                                            c.border.name(QColor::HexArgb),
                                                            c.primary.name(QColor::HexArgb)));
        auto* texts = new QVBoxLayout(entry);
        texts->setContentsMargins(14, 8, 14, 8);
        texts->setSpacing(2);
        auto* title = new ElidedLabel(row.title, 1);
        title->setTextStyle(t.bodyLarge.weight(600).withColor(c.textPrimary));
        // The labels let the mouse through, so a click on the text reaches the row's button.
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(title);
        if (!row.subtitle.isEmpty()) {
            auto* subtitle = new ElidedLabel(row.subtitle, 1);
            subtitle->setTextStyle(t.bodySmall.withColor(c.textSecondary));
            subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(subtitle);
        }
        // The value is captured by copy, as `rows` belongs to the caller and may be gone by the
        // time of the click.
        connect(entry, &QPushButton::clicked, this,
                [this, value = row.value] { closeTavikModal(this, value); });
        body_->addWidget(entry);
    }
    // Takes the space left over, so a few rows stay together at the top.
    body_->addStretch();
}

}  // namespace tavik::stocks
