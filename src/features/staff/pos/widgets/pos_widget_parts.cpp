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
    parts.encaisserHorsLigne = new QPushButton(QStringLiteral("Encaisser maintenant et servir"), footer);
    parts.encaisserHorsLigne->setObjectName(namePrefix + QStringLiteral("EncaisserHorsLigneButton"));
    parts.encaisserHorsLigne->setIcon(kitIconForButton(KitIcon::bolt, 18, c.white, c.textTertiary));
    big.applyTo(parts.encaisserHorsLigne, ButtonKind::filled);
    parts.encaisserHorsLigne->hide();
    column->addWidget(parts.encaisserHorsLigne);
    return parts;
}

void PosCartFooterParts::showOffline(bool offline) const {
    encaisser->setVisible(!offline);
    preparer->setVisible(!offline);
    encaisserHorsLigne->setVisible(offline);
}

}  // namespace tavik::pos
