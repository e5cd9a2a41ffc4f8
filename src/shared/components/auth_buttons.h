#pragma once

#include <QColor>
#include <QString>

class QPushButton;
class QWidget;

namespace tavik {
class KitButton;

// The full-width filled button of the sign-in screens, with a white spinner while busy.
KitButton* authPrimaryButton(const QString& text, const QString& objectName, QWidget* parent);
// The full-width text button under it, in the given colour.
QPushButton* authTextButton(const QString& text, const QString& objectName, const QColor& color,
                            QWidget* parent);

}  // namespace tavik
