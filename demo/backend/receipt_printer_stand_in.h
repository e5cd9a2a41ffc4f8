#pragma once

// The demo's receipt printer: a network printer on 127.0.0.1 that takes ESC/POS jobs over TCP as
// a real one does on port 9100, one job per connection. Each job is kept, and written to a folder
// when one is given: "<stamp>-<n>.txt" (what the paper would read) and "<stamp>-<n>.bin" (the raw
// bytes), so that whoever tries the demo sees the receipt of the sale just made.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;

namespace tavik::demo {

class ReceiptPrinterStandIn : public QObject {
  public:
    struct Job {
        QDateTime receivedAt;
        QByteArray bytes;
        QString text;      // as the paper would read
        QString textFile;  // empty when no folder is given or it could not be written
    };

    // A job larger than this is cut there: no receipt comes near it.
    static constexpr qsizetype kMaxJobBytes = 4 * 1024 * 1024;

    // Listens on 127.0.0.1 at `port` (0: any free port). Throws std::runtime_error when it
    // cannot listen.
    explicit ReceiptPrinterStandIn(QString folder, quint16 port = 0, QObject* parent = nullptr);

    quint16 port() const;
    const QString& folder() const { return folder_; }
    const QList<Job>& jobs() const { return jobs_; }

  private:
    void accept();
    void keep(QByteArray bytes);

    QString folder_;
    QTcpServer* server_;
    QList<Job> jobs_;
};

}  // namespace tavik::demo
