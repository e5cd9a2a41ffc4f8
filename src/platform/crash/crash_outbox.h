#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tavik {

// Reports written while the process terminates (no event loop is left to post them), sent at
// the next start. One file per report; the oldest are deleted beyond kMaxReports.
class CrashOutbox {
  public:
    static constexpr int kMaxReports = 20;

    explicit CrashOutbox(QString directory) : directory_(std::move(directory)) {}

    // Writes synchronously; false when the folder is unusable. Never throws.
    bool write(const QString& eventId, const QByteArray& envelope) noexcept;
    // Full paths of the waiting reports, oldest first.
    QStringList pending() const;
    QByteArray read(const QString& path) const;
    void remove(const QString& path) const;

    const QString& directory() const { return directory_; }

  private:
    QString directory_;
};

}  // namespace tavik
