#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QString>
#include <QUrl>

#include <ostream>

// GoogleTest prints these as text in failure messages instead of raw bytes. They sit in the
// namespace of the Qt types so that argument-dependent lookup finds them.

inline void PrintTo(const QString& value, std::ostream* os) {
    *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QByteArray& value, std::ostream* os) {
    *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QRect& value, std::ostream* os) {
    *os << value.width() << 'x' << value.height() << '+' << value.x() << '+' << value.y();
}

// In failure messages streamed with <<, a rectangle reads as its size and place.
inline std::ostream& operator<<(std::ostream& os, const QRect& value) {
    PrintTo(value, &os);
    return os;
}

inline void PrintTo(const QUrl& value, std::ostream* os) {
    *os << value.toString().toStdString();
}

inline void PrintTo(const QJsonObject& value, std::ostream* os) {
    *os << QJsonDocument(value).toJson(QJsonDocument::Compact).toStdString();
}

inline void PrintTo(const QJsonArray& value, std::ostream* os) {
    *os << QJsonDocument(value).toJson(QJsonDocument::Compact).toStdString();
}
