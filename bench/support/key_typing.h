#pragma once

// Keys sent to a field as a user types them, for the benchmarks that time one keystroke.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace tavik::bench {

inline void pressKey(QWidget* target, Qt::Key key, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &event);
}

inline void typeText(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        pressKey(target, Qt::Key_unknown, QString(c));
    }
}

// One iteration of a keystroke benchmark: types `key` when `typing`, else takes the last key back,
// then flips `typing`, so that the field goes back and forth between two texts.
inline void typeOrTakeBack(QWidget* target, bool& typing, Qt::Key key, const QString& text) {
    if (typing) {
        pressKey(target, key, text);
    } else {
        pressKey(target, Qt::Key_Backspace, QString());
    }
    typing = !typing;
}

}  // namespace tavik::bench
