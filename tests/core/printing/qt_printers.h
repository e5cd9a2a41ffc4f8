/*
 * Shows Qt strings as quoted text and byte arrays as spaced hex in GoogleTest failures, through
 * overloads found by argument-dependent lookup beside Qt's global types.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable GoogleTest messages for Qt's text types.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray& b, std::ostream* os) {
    *os << b.toHex(' ').toStdString();
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[';
    for (const QString& s : l) {
        *os << " \"" << s.toStdString() << '"';
    }
    *os << " ]";
}
