#include "features/staff/ventes/widgets/z_ticket_table.h"

#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::ventes {

namespace {

using namespace Qt::StringLiterals;

constexpr int kSideMargin = space::s12;
constexpr int kCellSpacing = space::s8;

// The widest piece of `text` a line never breaks: a word, or a figure with its sign and unit
// ("+ 56,20 €", "5,5 %" read as one).
int widestPiece(const QFontMetrics& metrics, const QString& text) {
    const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    int widest = 0;
    QString piece;
    const auto close = [&] {
        if (!piece.isEmpty()) {
            widest = std::max(widest, metrics.horizontalAdvance(piece));
        }
        piece.clear();
    };
    for (const QString& word : words) {
        const bool unit = word == u"€" || word == u"%" || word == u"HT";
        const bool sign = piece == u"+" || piece == u"-" || piece == u"−";
        if (!piece.isEmpty() && (unit || sign)) {
            piece += u' ' + word;
            continue;
        }
        close();
        piece = word;
    }
    close();
    // The label's own rounding of its text's width.
    return widest + 2;
}

// A cell of the columns' form: wraps on its words over two lines, never inside one, and takes
// its column's share of the row, no less than its column's least width.
ElidedLabel* zCell(const QString& text, bool alignRight, const AppTextStyle& style, QWidget* parent) {
    auto* label = new ElidedLabel(text, 2, parent);
    label->setBreaksWithinWords(false);
    label->setTextStyle(style);
    label->setAlignment((alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    return label;
}

// A row of the columns' form, laid out by the headings' weights: at a width under the columns'
// least widths it is not shown (the table reads as rows), so it asks its parent for none.
QWidget* zCellsRow(QWidget* parent, QHBoxLayout** row) {
    auto* line = new QWidget(parent);
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->setSizePolicy(policy);
    *row = new QHBoxLayout(line);
    (*row)->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    (*row)->setSpacing(kCellSpacing);
    return line;
}

AppTextStyle headingStyle(const QWidget* context) {
    return textStyles(context).labelSmall.weight(700).withColor(colors(context).textSecondary);
}

}  // namespace

ZTableRow::ZTableRow(const QList<ZHeaderCell>& heads, const QStringList& texts, const AppTextStyle& style,
                     const QList<std::optional<QColor>>& colours, QWidget* parent)
    : QWidget(parent) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(space::s6);
    const auto styleOf = [&](qsizetype i) {
        return i < colours.size() && colours[i] ? style.withColor(*colours[i]) : style;
    };

    QHBoxLayout* row = nullptr;
    columns_ = zCellsRow(this, &row);
    for (qsizetype i = 0; i < heads.size(); ++i) {
        ElidedLabel* cell = zCell(texts.value(i), heads[i].alignRight, styleOf(i), columns_);
        cells_.append(cell);
        row->addWidget(cell, heads[i].flex, Qt::AlignVCenter);
    }
    column_->addWidget(columns_);

    // As rows: the first cell is the title, each other cell a line of its heading and its value.
    lines_ = new QWidget(this);
    auto* lines = new QVBoxLayout(lines_);
    lines->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    lines->setSpacing(space::s4);
    auto* title = new ElidedLabel(texts.value(0), 3, lines_);
    title->setBreaksWithinWords(false);
    title->setTextStyle(styleOf(0).weight(std::max(style.fontWeight, 600)));
    lines->addWidget(title);
    for (qsizetype i = 1; i < heads.size(); ++i) {
        auto* line = new QHBoxLayout;
        line->setSpacing(kCellSpacing);
        auto* heading = new ElidedLabel(heads[i].label, 2, lines_);
        heading->setBreaksWithinWords(false);
        heading->setTextStyle(headingStyle(this));
        line->addWidget(heading, 1, Qt::AlignVCenter);
        // A figure keeps its one line whole.
        auto* value = new QLabel(texts.value(i), lines_);
        value->setTextFormat(Qt::PlainText);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        styleOf(i).applyTo(value);
        line->addWidget(value, 0, Qt::AlignVCenter);
        lines->addLayout(line);
    }
    column_->addWidget(lines_);
    lines_->hide();
}

void ZTableRow::addBelow(QWidget* widget) {
    column_->addWidget(widget);
}

void ZTableRow::showAsRows(bool asRows) {
    columns_->setVisible(!asRows);
    lines_->setVisible(asRows);
}

ZTable::ZTable(QList<ZHeaderCell> heads, QWidget* parent) : QWidget(parent), heads_(std::move(heads)) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(space::s16);
    least_.fill(0, heads_.size());

    // The grey band of column headings, 45 high.
    QHBoxLayout* row = nullptr;
    band_ = zCellsRow(this, &row);
    band_->setObjectName(u"zBandeau"_s);
    band_->setAttribute(Qt::WA_StyledBackground);
    band_->setMinimumHeight(45);
    const AppTextStyle heading = headingStyle(this);
    QStringList labels;
    for (const ZHeaderCell& head : heads_) {
        ElidedLabel* cell = zCell(head.label, head.alignRight, heading, band_);
        bandCells_.append(cell);
        row->addWidget(cell, head.flex, Qt::AlignVCenter);
        labels << head.label;
    }
    column_->addWidget(band_);
    bandDivider_ = new KitDivider(this, &AppColors::border);
    column_->addWidget(bandDivider_);
    measure(labels, heading);
}

ZTableRow* ZTable::addRow(const QStringList& texts, const AppTextStyle& style,
                          const QList<std::optional<QColor>>& colours) {
    auto* row = new ZTableRow(heads_, texts, style, colours, this);
    rows_.append(row);
    column_->addWidget(row);
    measure(texts, style);
    row->showAsRows(asRows_);
    return row;
}

void ZTable::addDivider() {
    column_->addWidget(new KitDivider(this, &AppColors::border));
}

void ZTable::addWidget(QWidget* row) {
    column_->addWidget(row);
}

void ZTable::measure(const QStringList& texts, const AppTextStyle& style) {
    const QFontMetrics metrics(style.font());
    for (qsizetype i = 0; i < heads_.size(); ++i) {
        least_[i] = std::max(least_[i], widestPiece(metrics, texts.value(i)));
    }
    applyColumnWidths();
}

void ZTable::applyColumnWidths() {
    for (qsizetype i = 0; i < heads_.size(); ++i) {
        bandCells_[i]->setMinimumWidth(least_[i]);
        for (ZTableRow* row : rows_) {
            row->cells_[i]->setMinimumWidth(least_[i]);
        }
    }
}

int ZTable::columnsWidth() const {
    int width = 2 * kSideMargin + kCellSpacing * int(std::max<qsizetype>(0, heads_.size() - 1));
    for (int least : least_) {
        width += least;
    }
    return width;
}

void ZTable::showAsRows(bool asRows) {
    asRows_ = asRows;
    band_->setVisible(!asRows);
    bandDivider_->setVisible(!asRows);
    for (ZTableRow* row : rows_) {
        row->showAsRows(asRows);
    }
}

void ZTable::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The form follows the width it is given; the columns' form asks its parent for no width, so
    // the switch never changes the width that decides it.
    if (const bool asRows = width() < columnsWidth(); asRows != asRows_) {
        showAsRows(asRows);
    }
}

}  // namespace tavik::ventes
