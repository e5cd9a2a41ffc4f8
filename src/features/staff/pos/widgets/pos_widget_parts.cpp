#include "features/staff/pos/widgets/pos_widget_parts.h"

#include "features/staff/pos/utils/composition_messages.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/utils/style_property.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tavik::pos {

namespace {

// A square button that asks for its side: the style sheet's "min-height: 0px" (which keeps the
// application's taller button minimum away) would otherwise let a layout give it the height of
// its icon alone.
class SquareIconButton : public QPushButton {
  public:
    SquareIconButton(int side, QWidget* parent) : QPushButton(parent), side_(side) {}
    QSize sizeHint() const override { return {side_, side_}; }
    QSize minimumSizeHint() const override { return {side_, side_}; }

  private:
    int side_;
};

}  // namespace

QPushButton* posIconButton(KitIcon icon, const QString& objectName, const QString& toolTip, int side,
                           int iconSide, const QColor& iconColor, QWidget* parent) {
    auto* button = new SquareIconButton(side, parent);
    button->setObjectName(objectName);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setIcon(kitIconForButton(icon, iconSide, iconColor, colors(parent).textTertiary));
    button->setIconSize(QSize(iconSide, iconSide));
    button->setFixedSize(side, side);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QString posIconButtonRules(const QString& selector, const QString& look) {
    return QStringLiteral("%1 { %2 min-height: 0px; padding: 0px; }\n").arg(selector, look);
}

QString compositionSectionRules(const AppColors& c) {
    return QStringLiteral("QLabel#sectionRequis { background: %1; border-radius: " TAVIK_SHEET_RADIUS(
                              field) "; padding: 2px 8px; }\n")
        .arg(sheetColor(c.accentSoft));
}

void addCompositionSectionHeader(QVBoxLayout* column, QWidget* parent, const QString& name, qint64 minimum,
                                 qint64 maximum) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* header = new QHBoxLayout;
    header->addWidget(kitLabel(name, t.titleSmall.withColor(c.textPrimary).weight(700), parent,
                               QStringLiteral("sectionName")),
                      1);
    if (minimum > 0) {
        QLabel* requis =
            kitLabel(QStringLiteral("Requis"), t.labelSmall.withColor(c.accentStrong).weight(700), parent,
                     QStringLiteral("sectionRequis"), LabelWrap::oneLine);
        header->addWidget(requis);
    }
    column->addLayout(header);
    column->addWidget(kitLabel(compositionRuleLine(minimum, maximum), t.bodySmall.withColor(c.textSecondary),
                               parent, QStringLiteral("sectionRule")));
}

PosCartFooterParts addPosCartFooter(QVBoxLayout* column, QWidget* footer, const QString& namePrefix) {
    const AppColors& c = colors(footer);
    const AppTextStyle totalStyle = textStyles(footer).titleMedium.withColor(c.textPrimary).weight(700);
    PosCartFooterParts parts{};
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(kitLabel(QStringLiteral("Total"), totalStyle, footer, LabelWrap::oneLine));
    totalRow->addStretch();
    parts.total = kitLabel({}, totalStyle, footer, namePrefix + QStringLiteral("Total"), LabelWrap::oneLine);
    totalRow->addWidget(parts.total);
    column->addLayout(totalRow);

    TavikButtonStyle big = TavikButtonStyles::standard();
    big.minimumHeight = 50;
    big.fullWidth = true;
    parts.encaisser = new QPushButton(QStringLiteral("Encaisser maintenant"), footer);
    parts.encaisser->setObjectName(namePrefix + QStringLiteral("EncaisserButton"));
    parts.encaisser->setIcon(kitIconForButton(KitIcon::creditCard, 18, c.white, c.textTertiary));
    big.applyTo(parts.encaisser, ButtonKind::filled);
    column->addWidget(parts.encaisser);
    parts.preparer = new QPushButton(QStringLiteral("Envoyer en préparation"), footer);
    parts.preparer->setObjectName(namePrefix + QStringLiteral("PreparerButton"));
    parts.preparer->setIcon(kitIconForButton(KitIcon::serviceBell, 18, c.textPrimary, c.textTertiary));
    big.applyTo(parts.preparer, ButtonKind::outlined);
    column->addWidget(parts.preparer);
    return parts;
}

}  // namespace tavik::pos
