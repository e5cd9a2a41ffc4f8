/*
 * Builds a strip of four buttons from one constant table and shows a label and a count on each.
 * The constructor creates the chips in table order, and setState then walks chips and table with
 * the same index, so the two must stay in step. A tap reports its status through the callback; the
 * fill and the text style follow when setState is called with the new choice. The chips' look
 * comes from the page's style sheet, while the frame around them is painted here.
 */
#include "features/staff/ventes/widgets/remises_filter_chips.h"

#include "features/staff/ventes/models/sales_filters.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace tavik::ventes {

namespace {

// One chip: the text shown in UTF-8, the status used both as key in the counts and as argument of
// the callback, and the least width in pixels.
struct RemiseChipSpec {
    const char* label;
    const char* status;
    int minWidth;
};

// The order here is the order on screen. Labels may hold accents; statuses must stay ASCII, since
// they are read as Latin-1.
constexpr RemiseChipSpec kRemiseChips[] = {
    {"Tous", "TOUS", 100},
    {"Utilisées", "UTILISEE", 120},
    {"Non utilisées", "NON_UTILISEE", 120},
    {"Partielles", "PARTIELLEMENT_UTILISEE", 120},
};

// Builds a chip still without count or text style. showRemiseChip finds the two labels by the
// object names given here, so a name changed in one place must change in the other.
QPushButton* remiseChip(const RemiseChipSpec& spec, QWidget* parent) {
    auto* chip = new QPushButton(parent);
    chip->setObjectName(QStringLiteral("remiseChip_") + QLatin1StringView(spec.status));
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setMinimumSize(spec.minWidth, 36);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(space::s12, 0, space::s10, 0);
    row->setSpacing(space::s8);
    auto* label = new QLabel(QString::fromUtf8(spec.label), chip);
    label->setObjectName(QStringLiteral("remiseChipLabel"));
    // Mouse events go through the label to the button under it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label);
    auto* badge = new QLabel(chip);
    badge->setObjectName(QStringLiteral("remiseChipCount"));
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedHeight(20);
    row->addWidget(badge, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return chip;
}

// The chosen chip is filled, in the main text colour; the others are clear, in the secondary one.
void showRemiseChip(QPushButton* chip, int minWidth, qint64 count, bool selected) {
    const AppColors& c = colors(chip);
    // A tap toggles the checked state of the button by itself; this sets it back in line with the
    // chosen status.
    chip->setChecked(selected);
    // A sheet rule that matches a property is not applied again when the property changes, hence
    // the restyle. A property never set reads as false, so a chip not yet chosen skips this.
    if (chip->property("choisie").toBool() != selected) {
        chip->setProperty("choisie", selected);
        restyle(chip);
    }
    auto* label = chip->findChild<QLabel*>(QStringLiteral("remiseChipLabel"));
    textStyles(chip)
        .labelLarge.weight(selected ? 600 : 500)
        .withColor(selected ? c.textPrimary : c.textSecondary)
        .applyTo(label);
    chip->findChild<QLabel*>(QStringLiteral("remiseChipCount"))->setText(QString::number(count));
    // A push button's size hint ignores a layout placed inside it, so the width needed is passed
    // on as a minimum. With minWidth 120, a layout of 134 gives 134 and one of 90 gives 120. It is
    // measured after the text, weight and count are set, since they change it.
    chip->setMinimumWidth(std::max(minWidth, chip->layout()->sizeHint().width()));
}

}  // namespace

QString remisesFilterChipsRules(const AppColors& c) {
    return QStringLiteral(
               "QWidget#remisesFilterChips QPushButton { background: transparent; border: none;"
               " border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n"
               "QWidget#remisesFilterChips QPushButton[choisie=\"true\"] { background: %1; }\n"
               "QLabel#remiseChipCount { color: %2; border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(field) ";"
               " padding: 0 6px; font-size: 11px; font-weight: 600; }\n")
        .arg(sheetColor(c.surfaceRaised), sheetColor(c.textSecondary), sheetColor(c.border));
}

RemisesFilterChips::RemisesFilterChips(const QMap<QString, qint64>& counts, const QString& current,
                                       std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("remisesFilterChips"));
    auto* frame = new QHBoxLayout(this);
    frame->setContentsMargins(space::hairline, space::hairline, space::hairline, space::hairline);
    auto* scroll = framelessScrollArea(this);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* strip = new QWidget(this);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(space::s4, space::s4, space::s4, space::s4);
    row->setSpacing(space::s4);
    for (const RemiseChipSpec& spec : kRemiseChips) {
        const QString status = QLatin1StringView(spec.status);
        QPushButton* chip = remiseChip(spec, strip);
        // The status is copied into the lambda, as the loop's variable is gone by the time of a
        // tap.
        connect(chip, &QPushButton::clicked, this, [onChanged, status] { onChanged(status); });
        row->addWidget(chip);
        chips_.append(chip);
    }
    // The chips take their look from the sheet of the page they are on: polished now, the widths
    // measured below are those shown.
    strip->ensurePolished();
    // Runs once the chips exist and before the size hints are read below, which depend on the
    // counts and the font weights.
    setState(counts, current);
    scroll->setWidget(strip);
    scroll->viewport()->setAutoFillBackground(false);
    // setWidget turns the strip's background filling on, so it is turned off after that call;
    // otherwise the strip would cover the frame painted beneath.
    strip->setAutoFillBackground(false);
    // Room for the sideways scroll bar when the chips do not fit.
    scroll->setFixedHeight(strip->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height());
    scroll->setMaximumWidth(strip->sizeHint().width() + 2);
    frame->addWidget(scroll);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// A status missing from the counts shows 0, and a current status that matches no chip leaves them
// all clear.
void RemisesFilterChips::setState(const QMap<QString, qint64>& counts, const QString& current) {
    for (qsizetype i = 0; i < chips_.size(); ++i) {
        const QString status = QLatin1StringView(kRemiseChips[i].status);
        showRemiseChip(chips_[i], kRemiseChips[i].minWidth, counts.value(status, 0), status == current);
    }
}

void RemisesFilterChips::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // Half a pixel inside the edge, so that the 1-pixel line covers whole pixels: on a width of
    // 200 the path runs from 0.5 to 199.5.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    painter.fillPath(box, colors(this).surfaceMuted);
    painter.setPen(QPen(colors(this).border, 1));
    painter.drawPath(box);
}

}  // namespace tavik::ventes
