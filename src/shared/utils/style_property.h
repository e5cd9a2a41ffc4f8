#pragma once

#include <QVariant>

class QWidget;

namespace tavik {

// Sets a dynamic property that the rules of an ancestor's style sheet match (`[name="value"]`) and,
// once the widget is polished, polishes it again so that the matching rules follow: a state change
// restyles this one widget, where a new sheet of its own would restyle its whole subtree.
void setStyleProperty(QWidget* widget, const char* name, const QVariant& value);

}  // namespace tavik
