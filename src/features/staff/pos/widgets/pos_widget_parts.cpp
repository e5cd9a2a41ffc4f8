#include "features/staff/pos/widgets/pos_widget_parts.h"
#include "shared/components/wrap_label.h"

#include "features/staff/pos/utils/composition_messages.h"
#include "shared/components/tavik_button_styles.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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

QLabel* posLabel(const QString& text, const AppTextStyle& style, QWidget* parent, const QString& objectName,
                 bool wrap) {
    auto* label = new WrapLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    style.applyTo(label);
    return label;
}

QFrame* posNoticeBox(QWidget* parent, const QString& objectName, KitIcon icon, const QColor& tone,
                     const QColor& border, const QColor& background, QLabel* text) {
    auto* box = new QFrame(parent);
    box->setObjectName(objectName);
    box->setStyleSheet(QStringLiteral("QFrame#%1 { border: %2; border-radius: 12px; background: %3; }")
                           .arg(objectName,
                                border.isValid() ? QStringLiteral("1px solid ") + border.name(QColor::HexArgb)
                                                 : QStringLiteral("none"),
                                background.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    auto* mark = new QLabel(box);
    mark->setPixmap(kitIconPixmap(icon, 20, tone));
    row->addWidget(mark, 0, Qt::AlignTop);
    text->setParent(box);
    row->addWidget(text, 1);
    return box;
}

QWidget* posCentredState(KitIcon icon, const QColor& tone, const QString& title, const QString& text,
                         std::function<void()> onRetry, const QString& objectName) {
    auto* state = new QWidget;
    state->setObjectName(objectName);
    const AppColors& c = colors(state);
    const AppTextStyles& t = textStyles(state);
    auto* column = new QVBoxLayout(state);
    column->addStretch();
    auto* mark = new QLabel(state);
    mark->setPixmap(kitIconPixmap(icon, 40, tone));
    column->addWidget(mark, 0, Qt::AlignHCenter);
    QLabel* heading = posLabel(title, t.titleSmall.withColor(c.textPrimary).weight(700), state);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    if (!text.isEmpty()) {
        QLabel* line = posLabel(text, t.bodyMedium.withColor(c.textSecondary), state);
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(line);
    }
    if (onRetry) {
        auto* retry = new QPushButton(QStringLiteral("Réessayer"), state);
        retry->setIcon(kitIconForButton(KitIcon::refresh, 16, c.onPrimary, c.textTertiary));
        TavikButtonStyle style = TavikButtonStyles::standard();
        style.fullWidth = true;
        style.applyTo(retry, ButtonKind::filled);
        QObject::connect(retry, &QPushButton::clicked, state, std::move(onRetry));
        column->addWidget(retry);
    }
    column->addStretch();
    return state;
}

QFrame* posDivider(QWidget* parent, int thickness) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(thickness);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(colors(parent).divider.name(QColor::HexArgb)));
    return line;
}

QPushButton* posIconButton(KitIcon icon, const QString& objectName, const QString& toolTip, int side,
                           int iconSide, const QColor& iconColor, const QString& styleSheet,
                           QWidget* parent) {
    auto* button = new SquareIconButton(side, parent);
    button->setObjectName(objectName);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setIcon(kitIconForButton(icon, iconSide, iconColor, colors(parent).textTertiary));
    button->setIconSize(QSize(iconSide, iconSide));
    button->setFixedSize(side, side);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { %1 min-height: 0px; padding: 0px; }").arg(styleSheet));
    return button;
}

void addCompositionSectionHeader(QVBoxLayout* column, QWidget* parent, const QString& name, qint64 minimum,
                                 qint64 maximum) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* header = new QHBoxLayout;
    header->addWidget(posLabel(name, t.titleSmall.withColor(c.textPrimary).weight(700), parent,
                               QStringLiteral("sectionName")),
                      1);
    if (minimum > 0) {
        QLabel* requis =
            posLabel(QStringLiteral("Requis"), t.labelSmall.withColor(c.accentStrong).weight(700), parent,
                     QStringLiteral("sectionRequis"), false);
        requis->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px; padding: 2px 8px;")
                                  .arg(c.accentSoft.name(QColor::HexArgb)));
        header->addWidget(requis);
    }
    column->addLayout(header);
    column->addWidget(posLabel(compositionRuleLine(minimum, maximum), t.bodySmall.withColor(c.textSecondary),
                               parent, QStringLiteral("sectionRule")));
}

PosCartFooterParts addPosCartFooter(QVBoxLayout* column, QWidget* footer, const QString& namePrefix) {
    const AppColors& c = colors(footer);
    const AppTextStyle totalStyle = textStyles(footer).titleMedium.withColor(c.textPrimary).weight(700);
    PosCartFooterParts parts{};
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(posLabel(QStringLiteral("Total"), totalStyle, footer, {}, false));
    totalRow->addStretch();
    parts.total = posLabel({}, totalStyle, footer, namePrefix + QStringLiteral("Total"), false);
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
