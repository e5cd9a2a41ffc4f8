/*
 * Builds the widgets of the information page out of plain functions that return ready-made rows,
 * cards and sections. InfoCard paints its own frame and exposes its layout, which the card
 * builders fill. A slot host holds one card at a time: asyncSlotHost creates it around a first
 * card, then replaceSlotContent swaps the card as the listened value changes. Colours and text
 * styles are taken from the theme through a widget while building, so that widget has to exist
 * before its labels do.
 */
#include "features/staff/informations_tavik/widgets/informations_cards.h"

#include "core/utils/date_format.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/transparent_scroll_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::informations_tavik {

using namespace Qt::StringLiterals;

namespace {

constexpr int kSectionMaxWidth = 900;

QLabel* wrappingLabel(const QString& text, const AppTextStyle& style, QWidget* parent) {
    // The kit's label; plain text, whatever the text holds.
    WrapLabel* label = kitLabel(text, style, parent);
    // QLabel's automatic format would guess rich text for a value that looks like HTML and hide
    // its tags.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

QWidget* sectionScroll(const QString& title, const QString& subtitle, const QList<QWidget*>& items) {
    auto* scroll = framelessScrollArea();
    scroll->setObjectName(u"infoSectionScroll"_s);
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(space::s24, space::s24, space::s24, space::s40);
    auto* column = new QWidget(page);
    column->setMaximumWidth(kSectionMaxWidth);
    auto* list = new QVBoxLayout(column);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    const AppColors& c = colors(page);
    auto* heading =
        wrappingLabel(title, textStyles(page).titleLarge.weight(600).withColor(c.textPrimary), column);
    heading->setObjectName(u"infoSectionTitle"_s);
    list->addWidget(heading);
    list->addSpacing(space::s6);
    list->addWidget(wrappingLabel(subtitle, textStyles(page).bodyMedium.withColor(c.textSecondary), column));
    list->addSpacing(space::s20);
    // The layout's own spacing is 0, so gaps are added by hand, before each item but the first:
    // three items give two gaps.
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0) {
            list->addSpacing(space::s16);
        }
        // The column becomes the items' parent and destroys them with the section; callers must
        // not delete them or put them elsewhere.
        items.at(i)->setParent(column);
        list->addWidget(items.at(i));
    }
    // Takes the height left over, so a short section stays at the top instead of spreading its
    // items apart.
    list->addStretch(1);
    // Past its maximum width the column stops growing and is centred: with 1100 px inside the
    // margins it takes 900 and leaves 100 on each side.
    outer->addWidget(column, 1);
    return transparentScrollArea(page, scroll);
}

// Spacing is 0, so whoever fills body() adds the gaps; emptyCard, errorCard and loadingCard also
// replace these margins with taller ones.
InfoCard::InfoCard(QWidget* parent) : QFrame(parent) {
    setObjectName(u"infoCard"_s);
    body_ = new QVBoxLayout(this);
    body_->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    body_->setSpacing(0);
}

// Painted rather than styled by name: callers rename the cards they look up later.
void InfoCard::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // The half-pixel inset centres the 1 px pen inside the widget: on a card 100 px wide the path
    // runs from 0.5 to 99.5 and the stroke covers 0 to 100. Without it the outer half of the
    // border would be clipped.
    addRounded(outline, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::tile);
    painter.fillPath(outline, c.surfaceRaised);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(outline);
}

QWidget* keyValueRow(const QString& label, const QString& value, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    // The gap below belongs to the row itself, so rows stack evenly in a card body whose spacing
    // is 0.
    layout->setContentsMargins(0, 0, 0, space::s10);
    layout->setSpacing(space::s12);
    auto* key = wrappingLabel(label, textStyles(parent).bodySmall.withColor(c.textSecondary), row);
    key->setFixedWidth(140);
    layout->addWidget(key, 0, Qt::AlignTop);
    auto* shown =
        wrappingLabel(value, textStyles(parent).bodyMedium.weight(500).withColor(c.textPrimary), row);
    // The name lets a caller find the value by its label: "Ville" gives "value-Ville". Changing a
    // label changes the name too, and two rows with the same label under one parent share it.
    shown->setObjectName(u"value-"_s + label);
    layout->addWidget(shown, 1);
    return row;
}

QWidget* cardHeading(const QString& text, QWidget* parent) {
    return wrappingLabel(
        text, textStyles(parent).titleSmall.weight(700).withColor(colors(parent).textPrimary), parent);
}

QLabel* spacedParagraph(const QString& text, const AppTextStyle& style, double lineHeight, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    style.applyTo(label);
    // A plain label keeps the font's tight spacing; a paragraph of rich text takes a line height.
    QString html = text.toHtmlEscaped();
    // Must follow the escaping, or the inserted line breaks would be escaped as well and show up
    // as text.
    html.replace(u'\n', u"<br>"_s);
    // The text goes in with the last arg(), so a "%1" inside it is not taken for a place marker. A
    // lineHeight of 1.5 becomes 150%.
    label->setText(
        u"<p style=\"margin:0; line-height:%1%;\">%2</p>"_s.arg(qRound(lineHeight * 100)).arg(html));
    return label;
}

QWidget* cardParagraph(const QString& text, QWidget* parent) {
    return spacedParagraph(text, textStyles(parent).bodyMedium.withColor(colors(parent).textSecondary), 1.5,
                           parent);
}

// Like errorCard and loadingCard, returns a card without a parent; the receiver has to place it in
// a widget tree, as asyncSlotHost and replaceSlotContent do.
QWidget* emptyCard(KitIcon icon, const QString& text) {
    auto* card = new InfoCard;
    const AppColors& c = colors(card);
    card->body()->setContentsMargins(space::s16, space::s32, space::s16, space::s32);
    auto* disc = new QLabel(card);
    disc->setFixedSize(56, 56);
    disc->setAlignment(Qt::AlignCenter);
    disc->setPixmap(kitIconPixmap(icon, 28, c.textSecondary));
    disc->setObjectName(u"infoEmptyDisc"_s);
    card->body()->addWidget(disc, 0, Qt::AlignHCenter);
    card->body()->addSpacing(space::s14);
    auto* label = wrappingLabel(text, textStyles(card).bodyMedium.withColor(c.textSecondary), card);
    label->setAlignment(Qt::AlignCenter);
    card->body()->addWidget(label);
    return card;
}

QWidget* errorCard(const QString& text) {
    auto* card = new InfoCard;
    const AppColors& c = colors(card);
    card->body()->setContentsMargins(space::s16, space::s24, space::s16, space::s24);
    auto* row = new QHBoxLayout;
    row->setSpacing(space::s12);
    auto* icon = new QLabel(card);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 20, c.textSecondary));
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(wrappingLabel(text, textStyles(card).bodyMedium.withColor(c.textPrimary), card), 1);
    card->body()->addLayout(row);
    return card;
}

QWidget* loadingCard() {
    auto* card = new InfoCard;
    card->body()->setContentsMargins(space::s16, space::s40, space::s16, space::s40);
    card->body()->addWidget(new Spinner(22, 2, card), 0, Qt::AlignCenter);
    return card;
}

QWidget* asyncSlotHost(QWidget* first) {
    auto* host = new QWidget;
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    first->setParent(host);
    layout->addWidget(first);
    return host;
}

// The host must already have a layout, as one from asyncSlotHost does. The content passes to the
// host, and the previous content is destroyed.
void replaceSlotContent(QWidget* host, QWidget* content) {
    QLayout* layout = host->layout();
    // takeAt() hands over the item, which is deleted below; that does not delete its widget, hence
    // the separate deleteLater(). It returns null once the layout is empty, which ends the loop.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // Deletion waits for the event loop, so the old card is hidden now or it would still
            // show beside the new one. The delay also keeps it valid if one of its own signals led
            // here.
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    content->setParent(host);
    layout->addWidget(content);
    // setParent() leaves a widget hidden, so content added to a visible host needs an explicit
    // show().
    content->show();
}

QString orDash(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? u"—"_s : trimmed;
}

// Converted before formatting because the day can differ: 23:30 UTC is already the next day in a
// UTC+1 zone.
QString formatDateFr(const QDateTime& moment) {
    return formatDateNumeriqueFr(moment.toLocalTime());
}

}  // namespace tavik::informations_tavik
