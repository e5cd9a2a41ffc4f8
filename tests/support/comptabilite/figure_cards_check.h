#pragma once

// The figure cards of the accounting pages stand in rows that wrap: the cards of one row are as
// tall as each other, whichever of them carries a caption.

#include <QString>
#include <QStringList>

class QWidget;

namespace tavik::test {

// The rows of the cards named `name` shown in `root` whose cards differ in height, as
// "row at 24: 96, 118"; empty when every row is even. Cards on their way out (hidden) are left out.
QStringList unevenCardRows(const QWidget* root, const QString& name);

}  // namespace tavik::test
