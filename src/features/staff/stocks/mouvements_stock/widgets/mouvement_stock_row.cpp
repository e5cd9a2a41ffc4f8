/*
 * Builds the widgets of the movements list: a row for one movement and a card for one total. Both
 * lay out their labels once, in the constructor, from the values given, and have no setter to
 * refresh them, so changed data calls for a new widget. The labels paint themselves; the
 * paintEvent overrides add just the separator or the card's box, reading the colours again at each
 * paint. The two text functions share withUnit, which keeps numbers and units spaced alike.
 */
#include "features/staff/stocks/mouvements_stock/widgets/mouvement_stock_row.h"

#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "core/utils/number_format.h"
#include "features/staff/stocks/widgets/movement_type_look.h"
#include "shared/components/elided_label.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// A number and its unit, a space between them as French writes them ("2,5 kg", "4 Pack de 24").
QString withUnit(const QString& number, const std::optional<QString>& unit) {
    // Trimming makes a unit of blanks count as absent, and keeps " kg " from adding a second
    // space.
    const QString shown = unit.value_or(QString()).trimmed();
    // With one part missing there is nothing to separate: "4" without a unit stays "4", and an
    // absent number with "caisse" gives "caisse", with no stray space.
    if (number.isEmpty() || shown.isEmpty()) {
        return number + shown;
    }
    return number + u' ' + shown;
}

}  // namespace

QString movementContainersText(const StockMovement& movement) {
    // An absent count becomes an empty text rather than a zero, so the row doesn't claim that 0
    // containers moved.
    return withUnit(movement.nbConteneurs ? formatNombreFr(*movement.nbConteneurs) : QString(),
                    movement.containerNom);
}

QString movementQuantityText(const StockMovement& movement) {
    return withUnit(formatNombreFr(movement.quantite), movement.inventoryItemUnite);
}

MouvementStockRow::MouvementStockRow(const StockMovement& movement, bool mobile, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"mouvementStockRow"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const MovementTypeLook look = movementTypeLook(movement.type, this);
    // Zero takes the success colour. The container count is drawn in this colour as well, so it
    // follows the sign of the quantity and not its own.
    const QColor signColor = movement.quantite >= 0 ? c.success : c.error;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(mobile ? space::s12 : space::s16, space::s12, mobile ? space::s12 : space::s16,
                            space::s12);
    row->setSpacing(space::s12);
    if (!mobile) {
        row->addWidget(movementTypeTile(look, 38, this), 0, Qt::AlignVCenter);
    }
    auto* who = new QVBoxLayout;
    who->setSpacing(space::s2);
    auto* name = new ElidedLabel(movement.inventoryItemLibelle.value_or(QString()), 2, this);
    name->setObjectName(u"mouvementArticle"_s);
    name->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    who->addWidget(name);
    const QString typeText = movementTypeText(look, movement.motif, movement.motifDetail);
    auto* type = new QLabel(typeText, this);
    type->setObjectName(u"mouvementType"_s);
    type->setWordWrap(true);
    t.bodySmall.weight(600).withColor(look.accent).applyTo(type);
    who->addWidget(type);
    // The stretches 3 here and 2 for the figures share the width: of 500 pixels, about 300 go to
    // the texts and 200 to the figures, as long as the minimum widths allow it.
    row->addLayout(who, 3);

    auto* figures = new QHBoxLayout;
    figures->setSpacing(space::s8);
    // Figures appear from left to right in the order of the calls below. Their equal stretch of 1
    // gives them equal columns, four on a wide screen and two on a phone, which helps the figures
    // of successive rows line up.
    const auto figure = [&](const QString& text, const QString& name, const QColor& color) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t.bodySmall.weight(600).withColor(color).applyTo(label);
        figures->addWidget(label, 1);
    };
    // A movement without a value is shown as a zero amount, so the column is never left out.
    figure(formatPriceDoubleToFrench(movement.valeurMouvement.value_or(0.0)), u"mouvementValeur"_s,
           c.textPrimary);
    if (!mobile) {
        figure(movementContainersText(movement), u"mouvementConteneurs"_s, signColor);
    }
    figure(movementQuantityText(movement), u"mouvementQuantite"_s, signColor);
    if (!mobile) {
        // The formatter is given text, so the time goes through its ISO form, milliseconds
        // included.
        figure(formatFRDateHourMin(movement.createdAt.toString(Qt::ISODateWithMs)), u"mouvementDate"_s,
               c.textSecondary);
    }
    row->addLayout(figures, 2);
}

void MouvementStockRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The separator takes the last pixel line inside the row: at a height of 60 it is drawn at y =
    // 59.
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors(this).border);
}

MouvementsStockStatCard::MouvementsStockStatCard(const QString& label, const QString& amount,
                                                 const std::optional<QString>& note,
                                                 const std::optional<QDateTime>& start,
                                                 const std::optional<QDateTime>& end, bool mobile,
                                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"mouvementsStockStatCard"_s);
    setFixedWidth(300);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    column->setSpacing(space::s6);
    auto* caption = new QLabel(label.toUpper(), this);
    t.labelMedium.weight(700).withColor(c.textSecondary).applyTo(caption);
    column->addWidget(caption);
    auto* amountRow = new QHBoxLayout;
    amountRow->setSpacing(space::s8);
    // Kept as a member because amountLabel() hands it out; the card owns it as its parent.
    amount_ = new QLabel(formatPriceStringToFrench(amount), this);
    amount_->setObjectName(u"statAmount"_s);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(amount_);
    amountRow->addWidget(amount_);
    if (note) {
        auto* noteLabel = new QLabel(*note, this);
        t.bodySmall.withColor(c.textSecondary).applyTo(noteLabel);
        amountRow->addWidget(noteLabel);
    }
    amountRow->addStretch(1);
    column->addLayout(amountRow);
    // A missing bound gives an empty text while the arrow stays, so a period with just a start
    // reads as that day followed by " → ".
    const auto day = [mobile](const std::optional<QDateTime>& m) {
        return m ? formatDateNumeriqueFr(*m, mobile) : QString();
    };
    auto* dates = new QLabel(day(start) + u" → "_s + day(end), this);
    dates->setObjectName(u"statDates"_s);
    t.bodySmall.withColor(c.textSecondary).applyTo(dates);
    column->addWidget(dates);
}

void MouvementsStockStatCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // A one pixel pen is centred on its path, so the half pixel inset keeps the border whole: at a
    // width of 300 the path runs from 0.5 to 299.5 and the stroke covers 0 to 300. Without it the
    // outer half would be clipped.
    addRounded(box, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control);
    // Filled first, so that the border is drawn over the edge of the fill.
    painter.fillPath(box, colors(this).surfaceRaised);
    painter.setPen(QPen(colors(this).border, 1));
    painter.drawPath(box);
}

}  // namespace tavik::stocks
