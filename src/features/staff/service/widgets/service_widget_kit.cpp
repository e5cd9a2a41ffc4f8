#include "features/staff/service/widgets/service_widget_kit.h"

#include "theme/context_extensions.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace tavik::service {

QPushButton* serviceSegmentButton(const QString& label, KitIcon icon, bool selected, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* button = new QPushButton(label, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    const QColor text = selected ? c.onAccent : c.textPrimary;
    button->setIcon(kitIconForButton(icon, 18, text, c.textTertiary));
    button->setProperty("selected", selected);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 15px; "
                       "padding: 6px 14px; font-weight: 600; font-size: 13px; }")
            .arg(selected ? c.accent.name() : QStringLiteral("transparent"), text.name()));
    return button;
}

QFrame* serviceDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(colors(parent).divider.name(QColor::HexArgb)));
    return line;
}

QLabel* serviceTableBadge(const QString& text, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* badge = new QLabel(text, parent);
    badge->setObjectName(QStringLiteral("serviceTableBadge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setMinimumSize(44, 36);
    badge->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: 10px; padding: 4px 8px; "
                       "font-weight: 900; font-size: 15px; }")
            .arg(c.primaryWash.name(QColor::HexArgb), c.accentStrong.name()));
    return badge;
}

QPushButton* serviceActionButton(const QString& label, KitIcon icon, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* button = new QPushButton(label, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(kitIconForButton(icon, 16, c.onAccent, c.textTertiary));
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 10px; "
                       "padding: 7px 12px; font-weight: 700; }")
            .arg(c.accent.name(), c.onAccent.name()));
    return button;
}

QPushButton* serviceSmallPill(const QString& label, bool filled, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* button = new QPushButton(label, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(
        filled ? QStringLiteral(
                     "QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 12px; "
                     "padding: 4px 10px; font-weight: 700; font-size: 12px; }")
                     .arg(c.primaryWash.name(QColor::HexArgb), c.accentStrong.name(), c.primaryBorder.name())
               : QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; "
                                "border-radius: 14px; padding: 5px 14px; font-weight: 600; }")
                     .arg(c.textPrimary.name(), c.outlineButtonBorder.name()));
    return button;
}

QLabel* serviceQtyBadge(const QString& text, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* badge = new QLabel(text, parent);
    badge->setObjectName(QStringLiteral("serviceQtyBadge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; padding: 3px 8px; "
                       "font-weight: 800; }")
            .arg(c.surfaceMuted.name(QColor::HexArgb), c.textPrimary.name()));
    return badge;
}

}  // namespace tavik::service
