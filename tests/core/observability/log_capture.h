#pragma once

// Records what the application writes to Qt's log while it lives (and still forwards nothing,
// so that the test output stays readable).

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tavik::test {

struct CapturedLine {
    QString category;
    QtMsgType type;
    QString message;
};

class LogCapture {
  public:
    LogCapture() {
        previous_ = qInstallMessageHandler(&LogCapture::handle);
        active() = this;
    }
    ~LogCapture() {
        qInstallMessageHandler(previous_);
        active() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QList<CapturedLine>& lines() const { return lines_; }
    QList<CapturedLine> linesOf(const QString& category) const {
        QList<CapturedLine> result;
        for (const CapturedLine& line : lines_) {
            if (line.category == category) {
                result.append(line);
            }
        }
        return result;
    }
    // Every message joined, for "contains" checks.
    QString text() const {
        QString all;
        for (const CapturedLine& line : lines_) {
            all += line.category + u": " + line.message + u'\n';
        }
        return all;
    }
    // "category | message" for each message of `type`, in order.
    QStringList lines(QtMsgType type) const {
        QStringList result;
        for (const CapturedLine& line : lines_) {
            if (line.type == type) {
                result << line.category + u" | " + line.message;
            }
        }
        return result;
    }
    // Every message, one per line.
    QString all() const {
        QStringList result;
        for (const CapturedLine& line : lines_) {
            result << line.message;
        }
        return result.join(u'\n');
    }
    int count(const QString& category, const QString& needle) const {
        int n = 0;
        for (const CapturedLine& line : lines_) {
            n += line.category == category && line.message.contains(needle) ? 1 : 0;
        }
        return n;
    }

  private:
    static LogCapture*& active() {
        static LogCapture* capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (LogCapture* capture = active()) {
            capture->lines_.append(
                {QString::fromLatin1(context.category ? context.category : ""), type, message});
        }
    }

    QtMessageHandler previous_ = nullptr;
    QList<CapturedLine> lines_;
};

}  // namespace tavik::test
