// The publisher's purchase detail page at 1280 × 800 on a draft of 40 VAT lines, read from a
// back-end on loopback: one keystroke in the first line's base until the line's VAT, the sum of
// the lines and the totals checks show the new figures, repainted.
#include <benchmark/benchmark.h>

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/in_memory_token_providers.h"
#include "features/admin/editeur/pages/editeur_achat_detail_page.h"
#include "features/admin/editeur/widgets/editeur_ligne_tva_row.h"
#include "platform/state/state.h"
#include "platform/time/system_clock.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include "support/key_typing.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVBoxLayout>

namespace {

using namespace tavik;
using namespace tavik::editeur;
using namespace Qt::StringLiterals;

// Used both to build the draft and to recognise, in the benchmark, that the page has received all
// its lines.
constexpr int kLignes = 40;

// The draft is built with the page's own models and serialised by toJson, so the reply has the
// shape the client reads.
QByteArray brouillonDeQuaranteLignes() {
    EditeurAchatDetail d;
    // A reference into `d`: what is set on `a` is part of the detail that is serialised at the
    // end.
    EditeurAchat& a = d.achat;
    a.id = u"a1"_s;
    a.type = EditeurAchatType::facture;
    a.numero = u"FR-2026-4040"_s;
    a.dateFacture = QDate(2026, 11, 25);
    a.dateReception = QDate(2026, 11, 25);
    a.devise = u"EUR"_s;
    a.mecanisme = EditeurMecanismeTva::achatFrance;
    a.statutSaisie = EditeurStatutSaisie::brouillon;
    a.createdAt = QDateTime(QDate(2026, 11, 25), QTime(9, 0), Qt::UTC);
    a.updatedAt = a.createdAt;
    // The sum is kept in whole cents, which avoids the rounding of floating-point amounts.
    qint64 centimesHt = 0;
    for (int i = 0; i < kLignes; ++i) {
        EditeurAchatLigneTva l;
        l.id = u"l"_s + QString::number(i);
        l.achatId = a.id;
        l.baseHt = QString::number(100 + i) + u".50"_s;
        // Lines whose index is a multiple of 3 are at 10 %, which makes 14 of them; the other 26
        // are at 20 %.
        l.taux = i % 3 ? u"20"_s : u"10"_s;
        l.montantTva =
            i % 3 ? QString::number((100 + i) / 5) + u".10"_s : QString::number((100 + i) / 10) + u".05"_s;
        l.ordre = i;
        l.mecanismeTva = EditeurMecanismeTva::achatFrance;
        l.statutQualification = EditeurStatutQualification::qualifiee;
        a.lignesTva.append(l);
        centimesHt += (100 + i) * 100 + 50;
    }
    a.montantHtEur = QString::number(centimesHt / 100) + u"."_s + QString::number(centimesHt % 100);
    a.montantTvaEur = u"700.00"_s;
    a.montantTtcEur = u"5000.00"_s;
    return d.toJson().toBytes();
}

// Answers the piece's read with the draft and every other request with an empty 404.
class BrouillonServeur {
  public:
    explicit BrouillonServeur(QByteArray detail) : detail_(std::move(detail)) {
        // No port is given, so the system picks a free one and baseUrl() reads it back. Two runs
        // can then go side by side without a clash.
        serveur_.listen(QHostAddress::LocalHost);
        QObject::connect(&serveur_, &QTcpServer::newConnection, &serveur_, [this] {
            // One newConnection signal may stand for several waiting sockets, hence the loop until
            // none is left.
            while (QTcpSocket* socket = serveur_.nextPendingConnection()) {
                // Each connection has its own buffer, since a request may arrive in several
                // pieces. The lambda below holds the shared pointer, so the buffer lives as long
                // as the connection it is attached to.
                auto tampon = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, tampon] {
                    *tampon += socket->readAll();
                    // The blank line ends the head of the request. Until it has come, the bytes
                    // stay in the buffer and the next readyRead tries again.
                    const qsizetype fin = tampon->indexOf("\r\n\r\n");
                    if (fin < 0) {
                        return;
                    }
                    const QByteArray requete = tampon->left(fin);
                    // The head goes together with its four separator bytes, so the next request on
                    // a connection kept open starts at the beginning of the buffer.
                    tampon->remove(0, fin + 4);
                    // The space after "a1" closes the path: a longer one such as "/a1/pieces", or
                    // one with a query, does not match and gets the 404.
                    const bool lecture = requete.startsWith("GET /api/admin/editeur/achats/a1 ");
                    const QByteArray corps = lecture ? detail_ : QByteArray("{\"code\":\"NOT_FOUND\"}");
                    // The server does not close the socket after replying, so Content-Length is
                    // what tells the client where the body ends. It counts bytes, as
                    // QByteArray::size() does, not characters.
                    socket->write((lecture ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                                  QByteArray("\r\nContent-Type: application/json\r\nContent-Length: ") +
                                  QByteArray::number(corps.size()) + "\r\n\r\n" + corps);
                });
            }
        });
    }
    QUrl baseUrl() const { return QUrl(u"http://127.0.0.1:%1/api"_s.arg(serveur_.serverPort())); }

  private:
    QTcpServer serveur_;
    QByteArray detail_;
};

void BM_EditeurAchatDetailKeystrokeInALineBase(benchmark::State& state) {
    // Declared first and so destroyed last, after the page and the client that talk to it.
    BrouillonServeur serveur(brouillonDeQuaranteLignes());
    auto staff = std::make_shared<InMemoryAuthTokenProvider>();
    staff->setAccessToken(u"eyJhbGciOiJIUzI1NiJ9.token.signature"_s);
    ApiConfig config;
    config.baseUrl = serveur.baseUrl();
    auto client = std::make_shared<ApiClient>(config, std::make_shared<InMemoryCustomerTokenProvider>(),
                                              staff, std::make_shared<SystemClock>());
    // Only the client is replaced, and by a real ApiClient aimed at the loopback server: the
    // page's own providers do the request and the parsing.
    ProviderContainer container(std::vector<Override>{apiClientProvider.overrideWithValue(client)});
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container.scope());
    auto* colonne = new QVBoxLayout(&window);
    auto* page = new EditeurAchatDetailPage(container.scope(), u"a1"_s, EditeurAchatType::facture);
    colonne->addWidget(page);
    window.show();
    EditeurLigneTvaRow* ligne = nullptr;
    // The reply comes through the event loop, so the wait polls it. It stops at the first pass
    // where the row is found, and the bound ends it if the page never loads.
    for (int i = 0; i < 200000 && !ligne; ++i) {
        QCoreApplication::processEvents();
        // The row is looked for once the detail is there and all 40 lines are built. Its object
        // name ends with the id given in the draft, "l0".
        if (page->detail() && page->lignes().size() == kLignes) {
            ligne = page->findChild<EditeurLigneTvaRow*>(u"editeurLigneTva-l0"_s);
        }
    }
    if (!ligne) {
        state.SkipWithError("the piece's lines never showed");
        return;
    }
    QLineEdit* base = ligne->base();
    base->setFocus();
    // Puts the cursor after the last digit without selecting anything, so that the typed figure is
    // appended and does not replace the amount.
    base->end(false);
    auto* somme = page->findChild<QLabel*>(u"editeurAchatSommeLignes"_s);
    // Each iteration types "7" at the end of the base or takes it back: 100,507 and 100,50.
    bool frappe = true;
    for (auto _ : state) {
        bench::typeOrTakeBack(base, frappe, Qt::Key_7, u"7"_s);
        // Delivers what the keystroke queued, such as layout requests, before the window is
        // painted.
        QCoreApplication::sendPostedEvents();
        window.repaint();
    }
    // Checked after the loop, so that a page without its sum reports an error and not a time that
    // means nothing.
    if (!somme || !somme->text().contains(u"HT"_s)) {
        state.SkipWithError("the sum of the lines did not show");
    }
    state.counters["lignes"] = kLignes;
}
BENCHMARK(BM_EditeurAchatDetailKeystrokeInALineBase)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The theme is in place before the benchmarks build any widget.
    applyAppTheme(AppTheme::light());
    setReduceMotion(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
