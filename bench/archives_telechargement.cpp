// A sealed archive of 200 MB fetched as bytes from a back-end on loopback, encoded in Base64 and
// saved where the save dialog says (the system opens no ".tar.gz"): the time of the whole course
// and the peak of resident memory it reaches above what the process held before.

#include "core/api/api_client.h"
#include "core/api/in_memory_token_providers.h"
#include "features/staff/comptabilite/archives/data/archives_api.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "platform/state/state.h"
#include "platform/time/local_time_zone.h"
#include "platform/time/system_clock.h"
#include "shared/components/media/file_opener.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>

using namespace tavik;

namespace {

constexpr qsizetype kTailleArchive = 200 * 1000 * 1000;

// Answers every request with the same file, as the archive's content route does.
class ArchiveServer {
  public:
    // The server keeps a reference, not a copy: the array given here must outlive it, which is why
    // the benchmark declares the file before the server.
    explicit ArchiveServer(const QByteArray& body) : body_(body) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    // The blank line alone completes a request here, and a body would not be
                    // waited for, so this server suits only requests without one, such as a
                    // download.
                    const qsizetype fin = buffer->indexOf("\r\n\r\n");
                    if (fin < 0) {
                        return;
                    }
                    buffer->remove(0, fin + 4);
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/gzip\r\nContent-Length: " +
                                  QByteArray::number(body_.size()) + "\r\n\r\n");
                    // The body is written apart from the head, because joining them would build
                    // another array of 200 MB in the very process whose memory is being measured.
                    socket->write(body_);
                });
            }
        });
    }
    QUrl baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/api").arg(server_.serverPort())); }

  private:
    QTcpServer server_;
    const QByteArray& body_;
};

// Resident memory now and at its peak, in kB; the peak can be put back to the current level.
qint64 memoireKo(const char* champ) {
    // The field is named with its colon, as in "VmRSS:". A line "VmRSS:   51200 kB" loses the
    // name, then the blanks around it, and the first word left gives 51200. A file that cannot be
    // opened or a field that is absent gives 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& ligne : status.readAll().split('\n')) {
        if (ligne.startsWith(champ)) {
            return ligne.mid(qstrlen(champ)).trimmed().split(' ').first().toLongLong();
        }
    }
    return 0;
}

void remettrePic() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // On Linux, writing 5 here brings VmHWM down to the current resident size. If the file cannot
    // be opened nothing changes, and VmHWM still carries the highest level since the process
    // started.
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

QCoro::Task<> telechargerEtEnregistrer(Scope scope, std::shared_ptr<comptabilite::ArchivesApi> api,
                                       FileHandOver& issue, qint64& taille, QEventLoop& loop) {
    // The references point to locals of the benchmark's iteration, which must stay alive until
    // quit() is called; the loop run there ensures it.
    auto lecture = api->contentBytes(QStringLiteral("a1"));
    QByteArray octets = co_await lecture;
    // The size is taken before the bytes are moved into the save, since the array can no longer be
    // relied on afterwards.
    taille = octets.size();
    auto remise = openOrSaveDocument(scope, std::move(octets), QStringLiteral("archive-2026-0001.tar.gz"));
    issue = co_await remise;
    loop.quit();
}

void BM_ArchiveDeDeuxCentsMegaOctetsEnregistree(benchmark::State& state) {
    QByteArray fichier(kTailleArchive, '\0');
    for (qsizetype i = 0; i < fichier.size(); i += 4096) {
        fichier[i] = static_cast<char>(i * 31);
    }
    ArchiveServer server(fichier);
    QTemporaryDir dossier;
    auto os = std::make_shared<RecordingOsServices>();
    // Stands in for the system's own services, so that no dialog waits for a user; the temporary
    // directory removes itself and its files at the end.
    os->setTemporaryFolder(dossier.path());
    ProviderContainer container({osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    auto staff = std::make_shared<InMemoryAuthTokenProvider>();
    staff->setAccessToken(QStringLiteral("eyJhbGciOiJIUzI1NiJ9.token.signature"));
    ApiConfig config;
    config.baseUrl = server.baseUrl();
    auto client = std::make_shared<ApiClient>(config, std::make_shared<InMemoryCustomerTokenProvider>(),
                                              staff, std::make_shared<SystemClock>());
    auto api = std::make_shared<comptabilite::ArchivesApi>(client);
    const QString cible = QDir(dossier.path()).filePath(QStringLiteral("copie.tar.gz"));
    qint64 picKo = 0;
    for (auto _ : state) {
        os->queueSavePath(cible);
        // The peak is reset before the starting level is read, so that both begin from the same
        // point. The server's own copy of the archive is already resident by then and belongs to
        // that level, not to the growth measured.
        remettrePic();
        const qint64 avantKo = memoireKo("VmRSS:");
        // Starting from failed and 0 means that only a course that really ran to its end can pass
        // the check below.
        FileHandOver issue = FileHandOver::failed;
        qint64 taille = 0;
        QEventLoop loop;
        const QCoro::Task<> course = telechargerEtEnregistrer(container.scope(), api, issue, taille, loop);
        loop.exec();
        // The highest growth of all iterations is kept, not the last one or an average.
        picKo = std::max(picKo, memoireKo("VmHWM:") - avantKo);
        // The outcome, the bytes received and the file on disk must all agree, or the timing would
        // describe a partial download. Leaving the loop is needed after SkipWithError, which does
        // not stop it by itself.
        if (issue != FileHandOver::saved || taille != kTailleArchive ||
            QFileInfo(cible).size() != kTailleArchive) {
            state.SkipWithError("the archive was not saved whole");
            break;
        }
    }
    // The counter divides kB by 1024: a growth of 524288 kB shows as 512.
    state.counters["peak_MB"] = benchmark::Counter(static_cast<double>(picKo) / 1024.0);
    state.SetBytesProcessed(state.iterations() * kTailleArchive);
}
// The count is fixed at three, since the library would otherwise choose it from the time each long
// run takes.
BENCHMARK(BM_ArchiveDeDeuxCentsMegaOctetsEnregistree)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when QApplication is constructed, so the variable must be set
    // before; offscreen lets the widgets run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    readLocalTimeZoneOnce();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
