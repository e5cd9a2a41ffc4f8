#include "core/printing/transport/desktop_local_transport.h"

#include "platform/async/logging.h"
#include "platform/async/one_shot.h"

#include <QThread>

#include <cups/cups.h>

#include <memory>

namespace tavik {

namespace {

// libcups blocks until the print server answers, which may take seconds when it is busy or
// hung. The call runs on a short-lived thread of its own, on copies of its inputs, so the event
// loop keeps turning; nothing is shared with the rest of the application.
template <typename T>
QCoro::Task<T> offTheEventLoop(std::function<T()> call) {
    auto result = std::make_shared<T>();
    QThread* thread = QThread::create([call = std::move(call), result] { *result = call(); });
    const OneShot<bool> finished;
    // Queued to this thread: the signal is emitted by the worker as it ends.
    QObject::connect(thread, &QThread::finished, thread, [finished] { finished.resolve(true); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    co_await finished;
    co_return std::move(*result);
}

struct CupsOutcome {
    bool ok = false;
    QString detail;  // the printing system's own words, for the log
};

CupsOutcome printRaw(const QByteArray& name, const QByteArray& bytes) {
    constexpr char kTitle[] = "Tavik ticket";
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), kTitle, 0, nullptr);
    if (job <= 0) {
        return {false, QString::fromUtf8(cupsLastErrorString())};
    }
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, kTitle, CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
        const QString detail = QString::fromUtf8(cupsLastErrorString());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return {false, detail};
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), static_cast<size_t>(bytes.size())) !=
        HTTP_STATUS_CONTINUE) {
        const QString detail = QString::fromUtf8(cupsLastErrorString());
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return {false, detail};
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) > IPP_STATUS_OK_CONFLICTING) {
        return {false, QString::fromUtf8(cupsLastErrorString())};
    }
    return {true, {}};
}

struct CupsPrinters {
    QList<PrinterRef> printers;
    std::optional<QString> error;
};

CupsPrinters listPrinters() {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    CupsPrinters out;
    const ipp_status_t status = cupsLastError();
    if (count == 0 && status > IPP_STATUS_OK_CONFLICTING && status != IPP_STATUS_ERROR_NOT_FOUND) {
        out.error = QString::fromUtf8(cupsLastErrorString());
    }
    for (int i = 0; i < count; ++i) {
        // Instances are sets of options on the same queue; the queue is listed once.
        if (dests[i].instance == nullptr) {
            const QString name = QString::fromUtf8(dests[i].name);
            out.printers.append(PrinterRef{name, name, std::nullopt});
        }
    }
    cupsFreeDests(count, dests);
    return out;
}

}  // namespace

DesktopLocalTransport::DesktopLocalTransport(QString printerName) : printerName_(std::move(printerName)) {}

QString DesktopLocalTransport::printerKey() const {
    return QStringLiteral("os:") + printerName_;
}

QCoro::Task<> DesktopLocalTransport::send(QByteArray bytes) {
    const QByteArray name = printerName_.toUtf8();
    // Temporaries are kept out of co_await expressions: GCC 12 may destroy them twice when the
    // coroutine throws afterwards.
    QCoro::Task<CupsOutcome> printing =
        offTheEventLoop<CupsOutcome>([name, bytes] { return printRaw(name, bytes); });
    const CupsOutcome outcome = co_await std::move(printing);
    if (!outcome.ok) {
        qCWarning(lcPrinting).noquote()
            << QStringLiteral("Impression locale refusée par le système :") << outcome.detail;
        throw PrinterTransportException(
            QStringLiteral("Échec de l'impression locale (imprimante introuvable ou pilote non RAW)."));
    }
}

QCoro::Task<QList<PrinterRef>> DesktopLocalTransport::discover() {
    QCoro::Task<CupsPrinters> listing = offTheEventLoop<CupsPrinters>(&listPrinters);
    const CupsPrinters found = co_await std::move(listing);
    if (found.error) {
        throw PrinterTransportException(QStringLiteral("Liste des imprimantes indisponible : ") +
                                        *found.error);
    }
    co_return found.printers;
}

}  // namespace tavik
