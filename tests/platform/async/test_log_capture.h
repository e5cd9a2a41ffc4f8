#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tavik::test {

// Keeps the messages logged while it exists (one capture at a time) instead of printing them.
class LogCapture {
  public:
    struct Entry {
        QtMsgType type;
        QString category;
        QString message;
    };

    LogCapture() {
        entries().clear();
        previous_ = qInstallMessageHandler(&LogCapture::record);
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // "category | message" for each message of `type`, in order.
    QStringList lines(QtMsgType type) const {
        QStringList result;
        for (const Entry& entry : entries()) {
            if (entry.type == type) {
                result << entry.category + u" | " + entry.message;
            }
        }
        return result;
    }
    QString all() const {
        QStringList result;
        for (const Entry& entry : entries()) {
            result << entry.message;
        }
        return result.join(u'\n');
    }

  private:
    static QList<Entry>& entries() {
        static QList<Entry> list;
        return list;
    }
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        entries().append({type, QString::fromLatin1(context.category), message});
    }

    QtMessageHandler previous_;
};

}  // namespace tavik::test
