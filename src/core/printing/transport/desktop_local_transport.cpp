#include "core/printing/transport/desktop_local_transport.h"

#include "platform/async/logging.h"
#include "platform/async/one_shot.h"

#include <QLibrary>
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

// libcups and what it brings (TLS, Kerberos, service discovery) are loaded at the first print or
// printer listing rather than with the program: most runs never print to a local queue, and the
// start-up need not map and initialise them. Resolved once, from whichever thread asks first.
struct CupsLibrary {
    decltype(&::cupsCreateJob) createJob = nullptr;
    decltype(&::cupsStartDocument) startDocument = nullptr;
    decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&::cupsFinishDocument) finishDocument = nullptr;
    decltype(&::cupsCancelJob2) cancelJob2 = nullptr;
    decltype(&::cupsLastError) lastError = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;
    decltype(&::cupsGetDests2) getDests2 = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;

    bool loaded() const {
        return createJob && startDocument && writeRequestData && finishDocument && cancelJob2 && lastError &&
               lastErrorString && getDests2 && freeDests;
    }

    // The library, or none when it is not installed (every call then fails with `kMissing`).
    static const CupsLibrary* get() {
        static const CupsLibrary library = [] {
            CupsLibrary l;
            // Never unloaded: the library stays for the rest of the run.
            QLibrary cups(QStringLiteral("cups"), 2);
            cups.setLoadHints(QLibrary::PreventUnloadHint);
            if (!cups.load()) {
                return l;
            }
            const auto resolve = [&cups](auto& slot, const char* name) {
                slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(cups.resolve(name));
            };
            resolve(l.createJob, "cupsCreateJob");
            resolve(l.startDocument, "cupsStartDocument");
            resolve(l.writeRequestData, "cupsWriteRequestData");
            resolve(l.finishDocument, "cupsFinishDocument");
            resolve(l.cancelJob2, "cupsCancelJob2");
            resolve(l.lastError, "cupsLastError");
            resolve(l.lastErrorString, "cupsLastErrorString");
            resolve(l.getDests2, "cupsGetDests2");
            resolve(l.freeDests, "cupsFreeDests");
            return l;
        }();
        return library.loaded() ? &library : nullptr;
    }

    static constexpr char kMissing[] = "the printing system (libcups) is not installed";
};

struct CupsOutcome {
    bool ok = false;
    QString detail;  // the printing system's own words, for the log
};

CupsOutcome printRaw(const QByteArray& name, const QByteArray& bytes) {
    const CupsLibrary* cups = CupsLibrary::get();
    if (!cups) {
        return {false, QString::fromLatin1(CupsLibrary::kMissing)};
    }
    constexpr char kTitle[] = "Tavik ticket";
    const int job = cups->createJob(CUPS_HTTP_DEFAULT, name.constData(), kTitle, 0, nullptr);
    if (job <= 0) {
        return {false, QString::fromUtf8(cups->lastErrorString())};
    }
    if (cups->startDocument(CUPS_HTTP_DEFAULT, name.constData(), job, kTitle, CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
        const QString detail = QString::fromUtf8(cups->lastErrorString());
        cups->cancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return {false, detail};
    }
    if (cups->writeRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), static_cast<size_t>(bytes.size())) !=
        HTTP_STATUS_CONTINUE) {
        const QString detail = QString::fromUtf8(cups->lastErrorString());
        cups->finishDocument(CUPS_HTTP_DEFAULT, name.constData());
        cups->cancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return {false, detail};
    }
    if (cups->finishDocument(CUPS_HTTP_DEFAULT, name.constData()) > IPP_STATUS_OK_CONFLICTING) {
        return {false, QString::fromUtf8(cups->lastErrorString())};
    }
    return {true, {}};
}

struct CupsPrinters {
    QList<PrinterRef> printers;
    std::optional<QString> error;
};

CupsPrinters listPrinters() {
    CupsPrinters out;
    const CupsLibrary* cups = CupsLibrary::get();
    if (!cups) {
        out.error = QString::fromLatin1(CupsLibrary::kMissing);
        return out;
    }
    cups_dest_t* dests = nullptr;
    const int count = cups->getDests2(CUPS_HTTP_DEFAULT, &dests);
    const ipp_status_t status = cups->lastError();
    if (count == 0 && status > IPP_STATUS_OK_CONFLICTING && status != IPP_STATUS_ERROR_NOT_FOUND) {
        out.error = QString::fromUtf8(cups->lastErrorString());
    }
    for (int i = 0; i < count; ++i) {
        // Instances are sets of options on the same queue; the queue is listed once.
        if (dests[i].instance == nullptr) {
            const QString name = QString::fromUtf8(dests[i].name);
            out.printers.append(PrinterRef{name, name, std::nullopt});
        }
    }
    cups->freeDests(count, dests);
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
