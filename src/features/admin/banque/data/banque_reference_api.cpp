#include "features/admin/banque/data/banque_reference_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "platform/net/path_segment.h"

#include <algorithm>
#include <stdexcept>

namespace tavik::banque {

using namespace Qt::StringLiterals;

namespace {

bool banqueRempli(const std::optional<QString>& value) {
    return value && !value->trimmed().isEmpty();
}

void ajouterSiRempli(Json& body, const char* key, const std::optional<QString>& value,
                     QString (*transform)(const QString&)) {
    if (banqueRempli(value)) {
        body.set(key, transform(*value));
    }
}

QString banqueTrimmed(const QString& text) {
    return text.trimmed();
}

QString banqueUnchanged(const QString& text) {
    return text;
}

// The elements of a JSON array answer; null counts as empty.
QList<Json> banqueElements(const Json& body) {
    QList<Json> elements;
    if (body.isNull()) {
        return elements;
    }
    if (!body.isArray()) {
        throw JsonReadError("", "is not an array");
    }
    for (qsizetype i = 0; i < body.size(); ++i) {
        elements.append(body.at(i).toJson());
    }
    return elements;
}

// The first sheet of a creation answer's `key` list.
Json banquePremiere(const Json& body, const char* key) {
    const JsonView list = body.isObject() ? body[key] : JsonView();
    if (!list.isArray() || list.size() == 0) {
        throw std::logic_error(
            QString(u"Réponse de création inattendue : « "_s + QLatin1String(key) + u" » absent ou vide."_s)
                .toStdString());
    }
    return list.at(0).toJson();
}

}  // namespace

RequestOptions optionsEcritureBanque() {
    RequestOptions options;
    options.extra.insert(u"__retryAttempts"_s, 1000);
    options.retry = RetryPolicy::never;
    return options;
}

Json corpsCreationFournisseur(const BanqueFournisseurCreation& f) {
    Json members = Json::object();
    members.set("nom", f.nom);
    ajouterSiRempli(members, "enseigne_groupe", f.enseigneGroupe, banqueTrimmed);
    ajouterSiRempli(members, "siret_siege", f.siretSiege, banqueTrimmed);
    ajouterSiRempli(members, "siren", f.siren, banqueTrimmed);
    ajouterSiRempli(members, "tva_intra_communautaire", f.tvaIntraCommunautaire,
                    [](const QString& text) { return text.trimmed().toUpper(); });
    ajouterSiRempli(members, "adresse_siege", f.adresseSiege, banqueTrimmed);
    ajouterSiRempli(members, "telephone_standard", f.telephoneStandard, banqueTrimmed);
    ajouterSiRempli(members, "email_contact_generique", f.emailContactGenerique,
                    [](const QString& text) { return text.trimmed().toLower(); });
    ajouterSiRempli(members, "site_web", f.siteWeb, banqueTrimmed);
    return members;
}

Json corpsCreationProduit(const BanqueProduitCreation& f) {
    Json members = Json::object();
    members.set("libelle", f.libelle);
    members.set("unite", f.unite);
    members.set("type", stocks::wireOf(f.type));
    members.set("categorie_fiscale", stocks::wireOf(f.categorieFiscale));
    ajouterSiRempli(members, "marque", f.marque, banqueTrimmed);
    ajouterSiRempli(members, "code_ean", f.codeEan, banqueTrimmed);
    ajouterSiRempli(members, "description", f.description, banqueTrimmed);
    ajouterSiRempli(members, "id_tva_achat_suggere", f.idTvaAchatSuggere, banqueUnchanged);
    ajouterSiRempli(members, "id_ligne_compte_achat_suggere", f.idLigneCompteAchatSuggere, banqueUnchanged);
    return members;
}

QCoro::Task<std::pair<QList<Json>, bool>> BanqueReferenceApi::chargerTout(QString path) {
    QList<Json> all;
    for (int page = 0; page < kMaxPages; ++page) {
        const QueryParams query = {
            {u"actif_only"_s, false}, {u"offset"_s, page * kPageSize}, {u"limit"_s, kPageSize}};
        auto reading = client_->get(path, query);
        const ApiResponse answer = co_await reading;
        const QList<Json> elements = banqueElements(answer.data);
        all.append(elements);
        if (elements.size() < kPageSize) {
            co_return std::pair{all, false};
        }
    }
    co_return std::pair{all, true};
}

QCoro::Task<BanqueCatalogue<BanqueFournisseurFiche>> BanqueReferenceApi::chargerFournisseurs() {
    auto loading = chargerTout(u"/banque/fournisseurs"_s);
    const auto [elements, tronque] = co_await loading;
    BanqueCatalogue<BanqueFournisseurFiche> catalogue{.items = {}, .tronque = tronque};
    catalogue.items.reserve(elements.size());
    for (const Json& element : elements) {
        catalogue.items.append(BanqueFournisseurFiche::fromJson(element.view()));
    }
    co_return catalogue;
}

QCoro::Task<BanqueCatalogue<BanqueProduitFiche>> BanqueReferenceApi::chargerProduits() {
    auto loading = chargerTout(u"/banque/produits"_s);
    const auto [elements, tronque] = co_await loading;
    BanqueCatalogue<BanqueProduitFiche> catalogue{.items = {}, .tronque = tronque};
    catalogue.items.reserve(elements.size());
    for (const Json& element : elements) {
        catalogue.items.append(BanqueProduitFiche::fromJson(element.view()));
    }
    co_return catalogue;
}

QCoro::Task<BanqueFournisseurFiche> BanqueReferenceApi::creerFournisseur(BanqueFournisseurCreation fields) {
    const RequestBody body(Json::object({{"fournisseurs", Json::array({corpsCreationFournisseur(fields)})}}));
    auto sending = client_->post(u"/banque/fournisseurs/bulk"_s, body, optionsEcritureBanque());
    const ApiResponse answer = co_await sending;
    co_return BanqueFournisseurFiche::fromJson(banquePremiere(answer.data, "fournisseurs").view());
}

QCoro::Task<BanqueProduitFiche> BanqueReferenceApi::creerProduit(BanqueProduitCreation fields) {
    const RequestBody body(Json::object({{"produits", Json::array({corpsCreationProduit(fields)})}}));
    auto sending = client_->post(u"/banque/produits/bulk"_s, body, optionsEcritureBanque());
    const ApiResponse answer = co_await sending;
    co_return BanqueProduitFiche::fromJson(banquePremiere(answer.data, "produits").view());
}

QCoro::Task<> BanqueReferenceApi::supprimerFournisseur(QString id) {
    auto deleting = client_->del(u"/banque/fournisseurs/"_s + encodePathSegment(id));
    co_await deleting;
}

QCoro::Task<> BanqueReferenceApi::supprimerProduit(QString id) {
    auto deleting = client_->del(u"/banque/produits/"_s + encodePathSegment(id));
    co_await deleting;
}

QCoro::Task<QList<BanqueTvaOption>> BanqueReferenceApi::listerTva() {
    auto reading = client_->get(u"/tva/"_s, {{u"offset"_s, 0}, {u"limit"_s, 200}});
    const ApiResponse answer = co_await reading;
    QList<BanqueTvaOption> options;
    for (const Json& element : banqueElements(answer.data)) {
        options.append(BanqueTvaOption::fromJson(element.view()));
    }
    std::stable_sort(options.begin(), options.end(),
                     [](const BanqueTvaOption& a, const BanqueTvaOption& b) { return a.taux < b.taux; });
    co_return options;
}

QCoro::Task<QList<BanqueLigneCompteOption>> BanqueReferenceApi::listerComptesAchat() {
    auto reading = client_->get(u"/ligne-comptes/6/"_s);
    const ApiResponse answer = co_await reading;
    QList<BanqueLigneCompteOption> options;
    for (const Json& element : banqueElements(answer.data)) {
        options.append(BanqueLigneCompteOption::fromJson(element.view()));
    }
    std::stable_sort(options.begin(), options.end(),
                     [](const BanqueLigneCompteOption& a, const BanqueLigneCompteOption& b) {
                         return a.numero < b.numero;  // code unit by code unit: 6061 before 607
                     });
    co_return options;
}

const Provider<std::shared_ptr<BanqueReferenceApi>> banqueReferenceApiProvider{
    "banqueReferenceApiProvider",
    [](Ref& ref) { return std::make_shared<BanqueReferenceApi>(ref.watch(apiClientProvider)); }};

const FutureProvider<BanqueCatalogue<BanqueFournisseurFiche>> banqueFournisseursCatalogueProvider{
    "banqueFournisseursCatalogueProvider", AutoDispose,
    [](Ref& ref) -> QCoro::Task<BanqueCatalogue<BanqueFournisseurFiche>> {
        const std::shared_ptr<BanqueReferenceApi> api = ref.read(banqueReferenceApiProvider);
        co_return co_await api->chargerFournisseurs();
    }};

const FutureProvider<BanqueCatalogue<BanqueProduitFiche>> banqueProduitsCatalogueProvider{
    "banqueProduitsCatalogueProvider", AutoDispose,
    [](Ref& ref) -> QCoro::Task<BanqueCatalogue<BanqueProduitFiche>> {
        const std::shared_ptr<BanqueReferenceApi> api = ref.read(banqueReferenceApiProvider);
        co_return co_await api->chargerProduits();
    }};

const FutureProvider<QList<BanqueTvaOption>> banqueTvaOptionsProvider{
    "banqueTvaOptionsProvider", [](Ref& ref) -> QCoro::Task<QList<BanqueTvaOption>> {
        const std::shared_ptr<BanqueReferenceApi> api = ref.read(banqueReferenceApiProvider);
        co_return co_await api->listerTva();
    }};

const FutureProvider<QList<BanqueLigneCompteOption>> banqueComptesAchatProvider{
    "banqueComptesAchatProvider", [](Ref& ref) -> QCoro::Task<QList<BanqueLigneCompteOption>> {
        const std::shared_ptr<BanqueReferenceApi> api = ref.read(banqueReferenceApiProvider);
        co_return co_await api->listerComptesAchat();
    }};

}  // namespace tavik::banque
