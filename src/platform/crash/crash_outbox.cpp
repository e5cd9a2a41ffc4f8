/*
 * Keeps one file per unsent report in a folder and lists, reads and deletes them, with the file
 * system as its only state.
 */
#include "platform/crash/crash_outbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tavik {
namespace {

const QString kSuffix = QStringLiteral(".envelope");

}  // namespace

bool CrashOutbox::write(const QString& eventId, const QByteArray& envelope) noexcept {
    try {
        if (directory_.isEmpty() || !QDir().mkpath(directory_)) {
            return false;
        }
        const QStringList waiting = pending();
        // Makes room for the new file: with 22 waiting, the three oldest go and 19 remain, so the
        // new one makes 20.
        for (qsizetype i = 0; i + kMaxReports <= waiting.size(); ++i) {
            remove(waiting.at(i));
        }
        // QSaveFile writes to a temporary file and renames it in commit(), so pending() finds no
        // half-written report. A failed write makes commit() return false.
        QSaveFile file(QDir(directory_).filePath(eventId + kSuffix));
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
        file.write(envelope);
        return file.commit();
    } catch (...) {
        return false;
    }
}

QStringList CrashOutbox::pending() const {
    if (directory_.isEmpty()) {
        return {};
    }
    // QDir::Time sorts the newest first; Reversed turns that round.
    const QFileInfoList files =
        QDir(directory_).entryInfoList({u'*' + kSuffix}, QDir::Files, QDir::Time | QDir::Reversed);
    QStringList paths;
    for (const QFileInfo& info : files) {
        paths.append(info.absoluteFilePath());
    }
    return paths;
}

QByteArray CrashOutbox::read(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CrashOutbox::remove(const QString& path) const {
    QFile::remove(path);
}

}  // namespace tavik
