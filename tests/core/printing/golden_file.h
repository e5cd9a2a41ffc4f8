#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace tavik::testing {

// Golden files live in tests/core/printing/golden. With TAVIK_UPDATE_GOLDEN set, a comparison
// rewrites the file with what was produced (to be reviewed in the diff) instead of failing.
inline QString goldenPath(const QString& name) {
    return qEnvironmentVariable("TAVIK_TEST_DATA") + QStringLiteral("/core/printing/golden/") + name;
}

inline QByteArray readGolden(const QString& name) {
    QFile f(goldenPath(name));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing golden file " << name.toStdString();
        return {};
    }
    return f.readAll();
}

inline void expectGolden(const QString& name, const QByteArray& actual) {
    if (qEnvironmentVariableIsSet("TAVIK_UPDATE_GOLDEN")) {
        QFile f(goldenPath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(actual);
        return;
    }
    const QByteArray expected = readGolden(name);
    EXPECT_EQ(QString::fromUtf8(actual).toStdString(), QString::fromUtf8(expected).toStdString())
        << "golden file " << name.toStdString();
}

// Bytes as rows of space-separated hexadecimal pairs, one row per line feed of the job, so a
// golden hex file reads like the receipt it prints.
inline QByteArray hexRows(const QByteArray& bytes) {
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        out += QByteArray::number(static_cast<unsigned char>(bytes[i]), 16).rightJustified(2, '0').toUpper();
        out += bytes[i] == '\n' || i + 1 == bytes.size() ? '\n' : ' ';
    }
    return out;
}

}  // namespace tavik::testing
