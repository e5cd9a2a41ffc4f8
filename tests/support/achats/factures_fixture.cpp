#include "support/achats/factures_fixture.h"

#include "core/auth/auth_providers.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavik::test {

namespace {

const QString kSearch = QStringLiteral("/achats/by-resto/r1/search");

bool isPanorama(const RecordedRequest& r) {
    return r.queryItem(QStringLiteral("limit")) == QStringLiteral("200");
}

class AchatsOwnerAuth : public AuthNotifier {
  public:
    AuthState build(Ref&) override {
        UserModel user;
        user.id = QStringLiteral("u1");
        user.firstName = QStringLiteral("Claire");
        user.lastName = QStringLiteral("Martin");
        user.role = UserRole::patron;
        user.isActive = true;
        user.idResto = QStringLiteral("r1");
        return AuthStateAuthenticatedUser{user, QStringLiteral("a"), QStringLiteral("r"), {}};
    }
};

}  // namespace

Override signedInOwnerOverride() {
    return authNotifierProvider.overrideWith([] { return std::make_shared<AchatsOwnerAuth>(); });
}

QJsonObject achatJson(const QString& id, int n, const QJsonObject& overrides) {
    QJsonObject a{{"id", id},
                  {"montant_ht", QStringLiteral("%1.00").arg(100 + n)},
                  {"montant_tva_deductible", "20.00"},
                  {"montant_ttc", QStringLiteral("%1.00").arg(120 + n)},
                  {"date_heure", "2026-12-01T10:00:00"},
                  {"moyen_achat", "VIREMENT"},
                  {"type", "FACTURE"},
                  {"statut", "VALIDEE"},
                  {"statut_paiement", "NON_PAYEE"},
                  {"statut_workflow", n % 3 == 0 ? "PAYEE" : "A_PAYER"},
                  {"id_resto", "r1"},
                  {"created_at", "2026-12-01T10:00:00Z"},
                  {"updated_at", "2026-12-01T10:00:00Z"},
                  {"numero_facture", QStringLiteral("F-%1").arg(n, 4, 10, QLatin1Char('0'))},
                  {"fournisseur_nom", QStringLiteral("Fournisseur %1").arg(n % 3)},
                  {"date_echeance", "2026-12-20"}};
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        a.insert(it.key(), it.value());
    }
    return a;
}

QJsonObject ligneTvaJson(double base, double tva, const QString& regime, QJsonValue taux, int ordre) {
    return QJsonObject{{"id", QStringLiteral("t%1").arg(ordre)},
                       {"base_ht", base},
                       {"montant_tva", tva},
                       {"regime", regime},
                       {"nature", "BIENS_SERVICES"},
                       {"taux", taux},
                       {"tva_saisie_manuellement", false},
                       {"ordre", ordre}};
}

achats::Facture brouillonProclame(const QJsonObject& overrides) {
    QJsonObject json = achatJson(QStringLiteral("a1"), 1,
                                 {{"statut", "BROUILLON"},
                                  {"saisie_mode", "MONTANTS_PROCLAMES"},
                                  {"fournisseur_id", "f1"},
                                  {"fournisseur_nom", "Metro"},
                                  {"periode_tva", "2026-12-01"}});
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        json.insert(it.key(), it.value());
    }
    return achats::Facture::fromJson(Json::parse(QJsonDocument(json).toJson()));
}

QJsonObject achatsPage(int count, int total, const QString& type) {
    QJsonArray items;
    for (int i = 1; i <= count; ++i) {
        items.append(achatJson(QStringLiteral("a%1").arg(i), i, {{"type", type}}));
    }
    return {{"items", items}, {"total", total}, {"offset", 0}, {"limit", 50}};
}

AchatsListeServer::AchatsListeServer(StandInBackend& backend) : backend_(backend) {
    page_ = achatsPage(0, 0);
    script();
    serveCounts(QJsonObject{{"total", 0}});
    backend_.on("GET", "/einvoice-inbox/inbox/by-resto/r1/counts", StandInResponse::json(QJsonObject{}));
}

void AchatsListeServer::serve(const QJsonObject& page, std::optional<QJsonObject> panorama) {
    page_ = page;
    panorama_ = std::move(panorama);
    script();
}

void AchatsListeServer::serveAt(qint64 offset, const QJsonObject& page) {
    byOffset_.insert(offset, page);
}

void AchatsListeServer::serveCounts(const QJsonObject& counts) {
    backend_.on("GET", "/achats/by-resto/r1/counts", StandInResponse::json(counts));
}

void AchatsListeServer::holdFirstPage() {
    holdAt_ = -1;
}

void AchatsListeServer::holdPageAt(qint64 offset) {
    holdAt_ = offset;
}

void AchatsListeServer::releasePage() {
    holdAt_.reset();
    backend_.releaseHeld();
}

void AchatsListeServer::script() {
    backend_.on("GET", kSearch, [this](const RecordedRequest& r) {
        if (isPanorama(r)) {
            return StandInResponse::json(panorama_.value_or(page_));
        }
        const qint64 offset = r.queryItem(QStringLiteral("offset")).toLongLong();
        StandInResponse answer = StandInResponse::json(byOffset_.value(offset, page_));
        if (holdAt_ && (*holdAt_ < 0 || offset == *holdAt_)) {
            holdAt_.reset();
            return answer.heldUntilReleased();
        }
        return answer;
    });
}

QList<RecordedRequest> AchatsListeServer::pages() const {
    QList<RecordedRequest> out;
    for (const RecordedRequest& r : backend_.requests("GET", kSearch)) {
        if (!isPanorama(r)) {
            out << r;
        }
    }
    return out;
}

int AchatsListeServer::pageRequests() const {
    return static_cast<int>(pages().size());
}

int AchatsListeServer::panoramaRequests() const {
    int n = 0;
    for (const RecordedRequest& r : backend_.requests("GET", kSearch)) {
        n += isPanorama(r) ? 1 : 0;
    }
    return n;
}

QString AchatsListeServer::lastPageQuery(const QString& key) const {
    const QList<RecordedRequest> all = pages();
    return all.isEmpty() ? QString() : all.last().queryItem(key);
}

bool AchatsListeServer::lastPageHas(const QString& key) const {
    const QList<RecordedRequest> all = pages();
    return !all.isEmpty() && all.last().hasQueryItem(key);
}

}  // namespace tavik::test
