/*
 * Collects what each TCP connection sends in a buffer and makes one job of it when the connection
 * ends. The constructor starts the listening, accept wires each socket's signals, and keep decodes
 * the bytes, writes the files and appends to the list. Signals drive all of it after construction,
 * so jobs arrive only while an event loop runs.
 */
#include "backend/receipt_printer_stand_in.h"

#include "core/printing/escpos/esc_pos_reader.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <stdexcept>

namespace tavik::demo {

ReceiptPrinterStandIn::ReceiptPrinterStandIn(QString folder, quint16 port, QObject* parent)
    : QObject(parent), folder_(std::move(folder)), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, [this] { accept(); });
    if (!server_->listen(QHostAddress::LocalHost, port)) {
        throw std::runtime_error("the receipt printer cannot listen on 127.0.0.1: " +
                                 server_->errorString().toStdString());
    }
    // A folder that cannot be created only warns: jobs are still received and kept in memory.
    if (!folder_.isEmpty() && !QDir().mkpath(folder_)) {
        qWarning("tavik-demo: cannot create the receipts folder %s", qPrintable(folder_));
    }
}

quint16 ReceiptPrinterStandIn::port() const {
    return server_->serverPort();
}

void ReceiptPrinterStandIn::accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        // Shared by the two handlers below, which keep it alive as long as they are connected.
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [socket, received] {
            // Reads only the room left, so the buffer never passes the cap: with 4,194,000 bytes
            // held, at most 304 more are taken.
            received->append(socket->read(kMaxJobBytes - received->size()));
            if (received->size() >= kMaxJobBytes) {
                socket->abort();  // ends the job: what came is kept
            }
        });
        // The client closes once it has sent the job, as with a real printer.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, received] {
            received->append(socket->read(kMaxJobBytes - received->size()));
            // Deferred, since the socket is still emitting this signal.
            socket->deleteLater();
            if (!received->isEmpty()) {
                keep(*received);
            }
        });
    }
}

void ReceiptPrinterStandIn::keep(QByteArray bytes) {
    Job job{
        .receivedAt = QDateTime::currentDateTime(), .bytes = std::move(bytes), .text = {}, .textFile = {}};
    job.text = escPosReadableText(job.bytes);
    if (!folder_.isEmpty()) {
        // The number is taken before the job is appended, so the third job ends in "-3" and two
        // jobs of the same second get different names.
        const QString stem =
            QDir(folder_).filePath(job.receivedAt.toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                                   QStringLiteral("-%1").arg(jobs_.size() + 1));
        QFile text(stem + QStringLiteral(".txt"));
        QFile raw(stem + QStringLiteral(".bin"));
        // The path is recorded only once both files are written; the job joins the list either
        // way.
        if (text.open(QIODevice::WriteOnly) && text.write(job.text.toUtf8()) >= 0 &&
            raw.open(QIODevice::WriteOnly) && raw.write(job.bytes) == job.bytes.size()) {
            job.textFile = text.fileName();
        } else {
            qWarning("tavik-demo: cannot write the receipt %s", qPrintable(stem));
        }
    }
    jobs_.append(std::move(job));
}

}  // namespace tavik::demo
