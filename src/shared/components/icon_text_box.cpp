#include "shared/components/icon_text_box.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace tavik {

QFrame* iconTextBox(QWidget* parent, const QString& objectName, KitIcon icon, const QColor& tone,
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

}  // namespace tavik
