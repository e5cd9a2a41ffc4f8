#include "backend/route_rules.h"

#include "areas/amount_checks.h"
#include "areas/area_support.h"
#include "areas/clients_pro_rows.h"
#include "areas/staff_ranks.h"
#include "backend/demo_backend.h"
#include "backend/demo_reply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QUrlQuery>

namespace tavik::demo {

namespace {

struct RuleLine {
    const char* method;   // "*": any
    const char* pattern;  // a trailing "/**": the prefix and every path below it
    const char* permission;
    Rows rows;
};

// The one table of route -> permission and rows, read when a route is added: the first line
// that covers a route gives its permission, the first that names other rows than the caller's
// gives those; a route no line covers is refused. "@manager" is the establishment's running (PATRON, MANAGER
// or ADMIN) where no code of the catalogue names the action; "{type}" stands for the body's "type" in lower
// case.
// clang-format off
const RuleLine kRuleTable[] = {
    // The publisher's console and the group's pages span restaurants; their handlers check who.
    {"*", "/admin/**", "", Rows::Publisher},
    {"*", "/chat/admin/**", "", Rows::Publisher},
    {"PATCH", "/tavik-infos", "", Rows::Publisher},
    // The reference bank every restaurant is offered suggestions from is kept by the publisher's
    // super-administrators alone; the restaurants only read its products.
    {"GET", "/banque/fournisseurs", "", Rows::Publisher},
    {"POST", "/banque/**", "", Rows::Publisher},
    {"DELETE", "/banque/**", "", Rows::Publisher},
    // A restaurant's conformity is checked and attested by the publisher, whose own identity the
    // attestations carry; a restaurant reads its latest attestation only.
    {"POST", "/integrity/verify", "integrity.verify", Rows::Publisher},
    {"POST", "/attestations-286-cgi/emit/{}", "attestations.emit", Rows::Publisher},
    {"*", "/attestations-286-cgi/config/**", "attestations.config", Rows::Publisher},
    {"*", "/groupe/**", "", Rows::Linked},
    {"*", "/me/**", "", Rows::Linked},
    // The till.
    {"POST", "/remboursements", "refund.create", Rows::Caller},
    {"GET", "/remboursements/**", "refund.create", Rows::Caller},
    {"POST", "/remises", "discount.create", Rows::Caller},
    {"DELETE", "/remises/{}", "discount.create", Rows::Caller},
    {"DELETE", "/commandes/{}", "order.cancel", Rows::Caller},
    {"POST", "/caisse/sessions/ouvrir", "cash.session.open", Rows::Caller},
    {"POST", "/caisse/sessions/{}/fermer", "cash.session.close", Rows::Caller},
    {"POST", "/ticket-z/from-session/{}", "ticket_z.close", Rows::Caller},
    {"POST", "/caisse/mouvements/manuel", "cash.movement.{type}", Rows::Caller},
    {"GET", "/caisse/sessions/historique/**", "cash.history.view", Rows::Caller},
    {"GET", "/ticket-z/**", "cash.history.view", Rows::Caller},
    // The card.
    {"PATCH", "/produits/set-disponible/{}", "products.disponibility", Rows::Caller},
    {"POST", "/produits/**", "products.manage", Rows::Caller},
    {"PUT", "/produits/**", "products.manage", Rows::Caller},
    {"DELETE", "/produits/**", "products.manage", Rows::Caller},
    {"POST", "/categories/**", "products.manage", Rows::Caller},
    {"PUT", "/categories/**", "products.manage", Rows::Caller},
    {"PATCH", "/categories/**", "products.manage", Rows::Caller},
    {"DELETE", "/categories/**", "products.manage", Rows::Caller},
    {"POST", "/menus/**", "products.manage", Rows::Caller},
    {"PUT", "/menus/**", "products.manage", Rows::Caller},
    {"DELETE", "/menus/**", "products.manage", Rows::Caller},
    {"POST", "/happy-hours/**", "products.manage", Rows::Caller},
    {"DELETE", "/happy-hours/**", "products.manage", Rows::Caller},
    // The staff, their rights and the terminals.
    {"GET", "/users/me", "", Rows::Caller},
    {"PATCH", "/users/me/**", "", Rows::Caller},
    {"*", "/users/**", "users.manage", Rows::Caller},
    {"GET", "/permissions/users-overrides", "permissions.manage", Rows::Caller},
    {"GET", "/permissions/users-catalog/{}", "permissions.manage", Rows::Caller},
    {"PUT", "/permissions/**", "permissions.manage", Rows::Caller},
    {"DELETE", "/permissions/**", "permissions.manage", Rows::Caller},
    {"POST", "/devices/**", "devices.manage", Rows::Caller},
    {"PUT", "/devices/**", "devices.manage", Rows::Caller},
    {"PATCH", "/devices/**", "devices.manage", Rows::Caller},
    {"GET", "/devices/stats/{}", "devices.manage", Rows::Caller},
    // Running the place.
    {"GET", "/dashboard/**", "dashboard.view", Rows::Caller},
    // Stock, suppliers and purchases.
    {"GET", "/inventory-items/**", "stock.read", Rows::Caller},
    {"*", "/inventory-items/**", "stock.manage", Rows::Caller},
    {"GET", "/inventory-container-types/**", "stock.read", Rows::Caller},
    {"*", "/inventory-container-types/**", "stock.manage", Rows::Caller},
    {"GET", "/stock-movements/**", "stock.read", Rows::Caller},
    {"POST", "/stock-movements/**", "stock.manage", Rows::Caller},
    {"GET", "/stock-alerts/**", "stock.read", Rows::Caller},
    {"POST", "/stock-alerts/generate-bc", "stock.manage", Rows::Caller},
    {"GET", "/stock-inventory-counts/**", "stock.read", Rows::Caller},
    {"DELETE", "/stock-inventory-counts/{}", "stock.manage", Rows::Caller},
    {"*", "/stock-inventory-counts/**", "inventaire.register", Rows::Caller},
    {"GET", "/fournisseurs/**", "fournisseurs.read", Rows::Caller},
    {"*", "/fournisseurs/**", "fournisseurs.manage", Rows::Caller},
    {"GET", "/bons-commande-fournisseur/{}/reception-preview", "bonReception.read", Rows::Caller},
    {"POST", "/bons-commande-fournisseur/{}/entrees-stock", "bonReception.manage", Rows::Caller},
    {"GET", "/bons-commande-fournisseur/**", "bonCommande.read", Rows::Caller},
    {"*", "/bons-commande-fournisseur/**", "bonCommande.manage", Rows::Caller},
    {"GET", "/receptions/**", "bonReception.read", Rows::Caller},
    {"*", "/receptions/**", "bonReception.manage", Rows::Caller},
    {"GET", "/achats/**", "achats.read", Rows::Caller},
    {"*", "/achats/**", "achats.manage", Rows::Caller},
    {"GET", "/documents-stock/**", "achats.read", Rows::Caller},
    {"*", "/documents-stock/**", "achats.manage", Rows::Caller},
    {"GET", "/einvoice-inbox/**", "factures.read", Rows::Caller},
    {"*", "/einvoice-inbox/**", "factures.manage", Rows::Caller},
    {"GET", "/paiements-fournisseur/psp/demo-consent/{}", "", Rows::Guest},
    {"POST", "/paiements-fournisseur/{}/payer-maintenant", "paiementsFournisseur.execute", Rows::Caller},
    {"POST", "/paiements-fournisseur/{}/psp/initier", "paiementsFournisseur.execute", Rows::Caller},
    {"POST", "/paiements-fournisseur/{}/confirmer", "paiementsFournisseur.execute", Rows::Caller},
    {"*", "/paiements-fournisseur/**", "paiementsFournisseur.manage", Rows::Caller},
    // The books and their archives.
    {"GET", "/archives/by-resto/{}", "archive.list", Rows::Caller},
    {"GET", "/archives/by-resto/{}/chaine", "archive.list", Rows::Caller},
    {"POST", "/archives/generate", "archive.generate", Rows::Caller},
    {"POST", "/archives/{}/verify", "archive.verify", Rows::Caller},
    {"GET", "/archives/**", "archive.download", Rows::Caller},
    {"GET", "/jef/export", "jef.export", Rows::Caller},
    {"GET", "/jef/**", "jef.read", Rows::Caller},
    {"GET", "/fec/**", "fec.export", Rows::Caller},
    {"GET", "/comptabilite/**", "fec.export", Rows::Caller},
    {"GET", "/pack-comptable/**", "fec.export", Rows::Caller},
    {"GET", "/etats-comptables/**", "fec.export", Rows::Caller},
    {"POST", "/etats-comptables/comptabilisations-en-suspens/{}/relancer", "fec.export", Rows::Caller},
    {"GET", "/journaux-comptables/**", "fec.export", Rows::Caller},
    {"GET", "/exercices-comptables/**", "fec.export", Rows::Caller},
    // Closing a fiscal year is the establishment's running: once done, its books never change.
    {"POST", "/exercices-comptables/by-resto/{}/{}/cloturer", "@manager", Rows::Caller},
    {"POST", "/contre-passation/**", "fec.export", Rows::Caller},
    {"GET", "/ca3/**", "ca3.read", Rows::Caller},
    {"GET", "/relances-clients/**", "relances.read", Rows::Caller},
    {"PUT", "/relances-clients/**", "relances.config", Rows::Caller},
    // Guests: bookings, click and collect, loyalty.
    {"POST", "/reservations/{}/hold/charge", "reservation.charge", Rows::Caller},
    {"PATCH", "/reservations/{}/hold/refunded", "reservation.charge", Rows::Caller},
    {"PATCH", "/reservations/{}/deposit/refunded", "reservation.charge", Rows::Caller},
    {"GET", "/reservations/**", "reservation.read", Rows::Caller},
    {"*", "/reservations/**", "reservation.manage", Rows::Caller},
    {"GET", "/click-and-collect/**", "clickCollect.read", Rows::Caller},
    {"*", "/click-and-collect/**", "clickCollect.manage", Rows::Caller},
    {"GET", "/loyalty/**", "loyalty.read", Rows::Caller},
    {"*", "/loyalty/**", "loyalty.manage", Rows::Caller},
    // The business accounts, the tips paid out and the fiscal settings, which no code names.
    // The till charges a sale to an account: it lists the accounts and their consumers.
    {"GET", "/clients-pro/by-resto/{}", "", Rows::Caller},
    {"GET", "/clients-pro/{}/consommateurs", "", Rows::Caller},
    {"POST", "/clients-pro/consommateurs", "", Rows::Caller},
    {"*", "/clients-pro/**", "@manager", Rows::Caller},
    {"*", "/balance-agee/**", "@manager", Rows::Caller},
    {"GET", "/factures-b2b/**", "@manager", Rows::Caller},
    {"*", "/factures-b2b/**", "factures.manage", Rows::Caller},
    {"GET", "/avoirs-b2b/**", "@manager", Rows::Caller},
    {"*", "/avoirs-b2b/**", "factures.manage", Rows::Caller},
    {"GET", "/einvoice-emission/**", "@manager", Rows::Caller},
    {"*", "/einvoice-emission/**", "factures.manage", Rows::Caller},
    {"*", "/pourboires/**", "@manager", Rows::Caller},
    {"*", "/parametres-fiscaux/**", "@manager", Rows::Caller},
    // The sales records and the drawer's history.
    {"GET", "/ticket-addition", "ticket_x.view", Rows::Caller},
    {"GET", "/ticket-addition/stats", "ticket_x.view", Rows::Caller},
    {"GET", "/remises/by-resto/{}/search", "discount.create", Rows::Caller},
    {"GET", "/caisse/sessions/{}", "cash.history.view", Rows::Caller},
    {"POST", "/relances-clients/clients-pro/{}/send-manual-all", "relances.send_manual", Rows::Caller},
    {"POST", "/relances-clients/factures/{}/**", "relances.deactivate_facture", Rows::Caller},
    // The room, its tables' QR codes (each a guest's way in) and the establishment's settings.
    {"GET", "/qr-codes/by-table/{}", "", Rows::Caller},
    {"*", "/qr-codes/**", "@manager", Rows::Caller},
    {"POST", "/tables", "@manager", Rows::Caller},
    {"PUT", "/tables/{}", "@manager", Rows::Caller},
    {"DELETE", "/tables/{}", "@manager", Rows::Caller},
    {"PUT", "/tables/placement/{}", "@manager", Rows::Caller},
    {"PUT", "/floor-plans/**", "@manager", Rows::Caller},
    {"GET", "/restos/{}/**", "", Rows::Caller},
    {"*", "/restos/{}/**", "@manager", Rows::Caller},
    {"PUT", "/document-branding/{}", "@manager", Rows::Caller},
    {"POST", "/einvoice-config/**", "@manager", Rows::Caller},
    {"DELETE", "/einvoice-config/**", "@manager", Rows::Caller},
    {"*", "/stripe/connect/**", "@manager", Rows::Caller},
    {"PUT", "/terminal/restos/{}/settings", "@manager", Rows::Caller},
    {"PUT", "/operating-hours/**", "@manager", Rows::Caller},
    {"POST", "/prep-stations/**", "products.manage", Rows::Caller},
    {"PUT", "/prep-stations/**", "products.manage", Rows::Caller},
    {"DELETE", "/prep-stations/**", "products.manage", Rows::Caller},
    {"POST", "/legacy-documents/upload", "@manager", Rows::Caller},
    {"DELETE", "/legacy-documents/{}", "@manager", Rows::Caller},
    // Open to every person, operator or terminal of the restaurant, on its own rows: the service
    // (orders, lines, the kitchen and the floor), the till's payments and tickets, the card as the
    // till and the screens read it, one's own sign-in, rights and support chat, and the settings'
    // reads.
    {"*", "/auth/device/**", "", Rows::Caller},
    {"*", "/commandes/**", "", Rows::Caller},
    {"*", "/commande-open-requests/**", "", Rows::Caller},
    {"*", "/contenir/**", "", Rows::Caller},
    {"*", "/cancel-requests/**", "", Rows::Caller},
    {"*", "/service-requests/**", "", Rows::Caller},
    {"*", "/replay-ws/**", "", Rows::Caller},
    {"*", "/table-links/**", "", Rows::Caller},
    {"*", "/tables/**", "", Rows::Caller},
    {"GET", "/floor-plans/**", "", Rows::Caller},
    {"*", "/paiements/**", "", Rows::Caller},
    {"*", "/payment-sessions/**", "", Rows::Caller},
    {"*", "/terminal/**", "", Rows::Caller},
    {"*", "/pos/**", "", Rows::Caller},
    {"*", "/cfd/**", "", Rows::Caller},
    {"*", "/caisse/**", "", Rows::Caller},
    {"*", "/ticket-addition/**", "", Rows::Caller},
    {"*", "/remises/**", "", Rows::Caller},
    {"*", "/factures-vente/**", "", Rows::Caller},
    {"GET", "/produits/**", "", Rows::Caller},
    {"GET", "/categories/**", "", Rows::Caller},
    {"GET", "/menus/**", "", Rows::Caller},
    {"GET", "/happy-hours/**", "", Rows::Caller},
    {"GET", "/allergenes/**", "", Rows::Caller},
    {"GET", "/prep-stations/**", "", Rows::Caller},
    {"GET", "/tva/**", "", Rows::Caller},
    {"GET", "/ligne-comptes/**", "", Rows::Caller},
    {"GET", "/comptes-comptables/**", "", Rows::Caller},
    {"GET", "/produits-comptable/**", "", Rows::Caller},
    {"GET", "/banque/produits/**", "", Rows::Caller},
    {"GET", "/devices/**", "", Rows::Caller},
    {"GET", "/permissions/**", "", Rows::Caller},
    {"*", "/chat/**", "", Rows::Caller},
    {"*", "/media/**", "", Rows::Caller},
    {"*", "/onboarding/**", "", Rows::Caller},
    {"*", "/legal/**", "", Rows::Caller},
    {"GET", "/restos/{}", "", Rows::Caller},
    {"GET", "/tavik-infos", "", Rows::Caller},
    {"GET", "/attestations-286-cgi/**", "", Rows::Caller},
    {"GET", "/document-branding/**", "", Rows::Caller},
    {"GET", "/einvoice-config/**", "", Rows::Caller},
    {"GET", "/operating-hours/**", "", Rows::Caller},
    {"*", "/legacy-documents/**", "", Rows::Caller},
};
// clang-format on

// The routes that act on a person's account, each with where its call names them: the one rule
// of who may act on whom (area::refusedOnPerson) runs from these lines before the handler.
struct PersonLine {
    const char* method;
    const char* pattern;
    PersonRule::Named named;
    const char* key;
    bool changes;
};

using Named = PersonRule::Named;
// clang-format off
const PersonLine kPersonTable[] = {
    {"GET", "/users/{}", Named::InPath, "", false},
    {"PUT", "/users/{}", Named::InPath, "", true},
    {"PATCH", "/users/{}/reset-pin", Named::InPath, "", true},
    {"PATCH", "/users/{}/reset-password", Named::InPath, "", true},
    {"GET", "/users/{}/activity", Named::InPath, "", false},
    {"GET", "/users/{}/active-sessions", Named::InPath, "", false},
    {"POST", "/users/{}/force-logout-all", Named::InPath, "", true},
    {"GET", "/permissions/users-catalog/{}", Named::InPath, "", false},
    {"PUT", "/permissions/users", Named::InBody, "id_user", true},
    {"DELETE", "/permissions/users", Named::InQuery, "id_user", true},
    // A group's links: the group's own roles say who links whom.
    {"POST", "/groupe/membres/{}/links", Named::InPath, "", false},
    {"PATCH", "/groupe/membres/{}/links/{}", Named::InPath, "", false},
    {"DELETE", "/groupe/membres/{}/links/{}", Named::InPath, "", false},
};
// clang-format on

// The amounts of money (and the rates) each route's body carries, with their bounds: the one
// amount reader (area::readDeclaredAmounts) runs from these lines before the handler, which takes
// what it read (DemoCall::amount). At least a cent where zero means nothing; a stated cap where
// nothing else bounds the amount; what is due on the row the call names where one is.
struct AmountLine {
    const char* method;
    const char* pattern;
    const char* key;
    AmountRule::Kind kind = AmountRule::Kind::Money;
    bool required = false;
    qint64 least = 0;
    qint64 most = 0;
    const char* dueCollection = "";
    const char* dueKey = "";
    std::optional<qint64> (*dueOf)(const DemoStore&, const QJsonObject&) = nullptr;
    const char* refusedCode = "";
    bool joined = false;
};

// What a drawer holds, counts or moves at most: a hundred thousand euros.
constexpr qint64 kDrawerCap = 10'000'000;
constexpr qint64 kCent = 1;
using Kind = AmountRule::Kind;
// clang-format off
const AmountLine kAmountTable[] = {
    // The till: discounts, refunds (their cap, what is left of the ticket and its lines, is the
    // handler's), the drawer, an offline sale's tip, a guest's tip (capped by what it tips on).
    {"POST", "/remises", "montant", Kind::Money, false, kCent},
    {"POST", "/remises", "taux", Kind::Percent, false, kCent},
    {"POST", "/remboursements", "montant_rembourse", Kind::Money, true, kCent},
    {"POST", "/caisse/sessions/ouvrir", "fond_ouverture", Kind::Money, true, 0, kDrawerCap},
    {"POST", "/caisse/sessions/{}/fermer", "comptage_fermeture", Kind::Money, true, 0, kDrawerCap},
    {"POST", "/caisse/mouvements/manuel", "montant", Kind::Money, true, kCent, kDrawerCap},
    {"POST", "/pos/offline-encaissement", "pourboire_montant", Kind::Money, false, 0, 0, "", "", nullptr,
     "OFFLINE_TIP_INVALID"},
    {"POST", "/customer-payment/pay", "pourboire_montant", Kind::Money, true, 0},
    // The card's prices, refused beside the form's other fields.
    {"POST", "/produits", "prix", Kind::Money, true, 0, 0, "", "", nullptr, "", true},
    {"POST", "/produits", "hh_prix", Kind::Money, false, 0, 0, "", "", nullptr, "", true},
    {"PUT", "/produits/{}", "prix", Kind::Money, true, 0, 0, "", "", nullptr, "", true},
    {"PUT", "/produits/{}", "hh_prix", Kind::Money, false, 0, 0, "", "", nullptr, "", true},
    {"POST", "/menus", "prix", Kind::Money, true, 0, 0, "", "", nullptr, "", true},
    {"PUT", "/menus/{}", "prix", Kind::Money, true, 0, 0, "", "", nullptr, "", true},
    // The business accounts: a payment received at most what is still due, a credit note at
    // most what the invoice may still lose, an account's credit limit.
    {"POST", "/factures-b2b/{}/marquer-paye", "montant_paye", Kind::Money, true, kCent, 0, "factures_b2b", "",
     clients_pro_rows::restantDu},
    {"POST", "/avoirs-b2b/montant-libre", "montant_ttc", Kind::Money, true, kCent, 0, "factures_b2b",
     "facture_id", clients_pro_rows::restantAvoirable},
    {"POST", "/clients-pro", "encours_max_eur", Kind::Money, false, 0},
    {"PATCH", "/clients-pro/{}", "encours_max_eur", Kind::Money, false, 0},
    // Purchases, their payments (capped by what is left to pay, the handler's) and stock.
    {"POST", "/achats", "montant_ht", Kind::Money, true, 0},
    {"POST", "/achats", "montant_ttc", Kind::Money, true, 0},
    {"POST", "/achats", "montant_tva_deductible", Kind::Money, false, 0},
    {"PATCH", "/achats/{}", "montant_ht", Kind::Money, true, 0},
    {"PATCH", "/achats/{}", "montant_ttc", Kind::Money, true, 0},
    {"PATCH", "/achats/{}", "montant_tva_deductible", Kind::Money, false, 0},
    {"POST", "/paiements-fournisseur", "montant", Kind::Money, true, kCent},
    {"POST", "/paiements-fournisseur/planifier", "montant", Kind::Money, true, kCent},
    {"POST", "/stock-movements/entree-manuelle", "prix_unitaire", Kind::Money, false, 0},
    // Tips paid out and a booking's hold charged: the amount shown, which the handler compares.
    {"POST", "/pourboires/reversements", "montant_total", Kind::Money, true, kCent},
    {"POST", "/reservations/{}/hold/charge", "amount_ttc", Kind::Money, true, kCent},
    // The publisher's books: its manual sales (refused beside the form's other fields), its
    // purchases' payments and currency conversions, its VAT adjustments; a received e-invoice's
    // matching cost accepted.
    {"POST", "/admin/editeur/ventes-manuelles", "montant_ht", Kind::Money, false, 0, 0, "", "", nullptr, "", true},
    {"POST", "/admin/editeur/ventes-manuelles", "montant_tva", Kind::Money, false, 0, 0, "", "", nullptr, "", true},
    {"PATCH", "/admin/editeur/ventes-manuelles/{}", "montant_ht", Kind::Money, false, 0, 0, "", "", nullptr, "",
     true},
    {"PATCH", "/admin/editeur/ventes-manuelles/{}", "montant_tva", Kind::Money, false, 0, 0, "", "", nullptr, "",
     true},
    {"POST", "/admin/editeur/achats/{}/paiements", "montant", Kind::Money, true, kCent},
    {"POST", "/admin/editeur/achats/convertir-devise", "montant", Kind::Money, true, 0},
    {"POST", "/admin/editeur/regularisations", "montant", Kind::Money, true, kCent},
    {"POST", "/einvoice-inbox/inbox/{}/run-ai-matching", "accepted_cost_eur", Kind::Money, false, 0},
    {"POST", "/reservations/public/restaurants/{}", "hold_amount_ttc", Kind::Money, false, 0},
    {"POST", "/reservations/public/hold-links/{}/consent", "hold_amount_ttc", Kind::Money, false, 0},
};
// clang-format on

// The amount lines of a route, as the reader takes them.
QList<AmountRule> amountsOf(const QByteArray& method, const QString& pattern) {
    QList<AmountRule> amounts;
    QString bare = pattern;
    if (bare.endsWith(u'/')) {
        bare.chop(1);
    }
    for (const AmountLine& line : kAmountTable) {
        if (method == line.method && bare == QLatin1StringView(line.pattern)) {
            amounts.append(AmountRule{QString::fromLatin1(line.key), line.kind, line.required, line.least,
                                      line.most, QString::fromLatin1(line.dueCollection),
                                      QString::fromLatin1(line.dueKey), line.dueOf,
                                      QString::fromLatin1(line.refusedCode), line.joined});
        }
    }
    return amounts;
}

bool patternCovers(const QString& line, const QString& pattern) {
    if (line.endsWith(u"/**")) {
        const QString prefix = line.chopped(3);
        return pattern == prefix || pattern.startsWith(prefix + u'/');
    }
    return line == pattern;
}

const QString kRuleRestos = QStringLiteral("restos");

// How much of a body the row check reads: a body it cannot read whole is refused, never passed.
constexpr qsizetype kMostTexts = 20'000;
constexpr int kDeepest = 32;

// What the row check read of a call.
struct NamedTexts {
    QSet<QString> texts;
    int seen = 0;
    bool tooDeep = false;
};

// The texts a call names that may be ids: its path's segments, its query's values and the texts
// of its JSON body (nested ones too).
void collectTexts(const QJsonValue& value, int depth, NamedTexts& out) {
    if (depth > kDeepest) {
        out.tooDeep = true;
        return;
    }
    if (value.isString()) {
        ++out.seen;
        const QString text = value.toString();
        if (!text.isEmpty() && text.size() <= 128 && !text.contains(u' ')) {
            out.texts.insert(text);
        }
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) {
            collectTexts(item, depth + 1, out);
        }
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            collectTexts(it.value(), depth + 1, out);
        }
    }
}

NamedTexts namedTexts(const DemoCall& call) {
    NamedTexts named;
    for (const QString& arg : call.args) {
        collectTexts(arg, 0, named);
    }
    for (const auto& [key, value] : call.request.query.queryItems(QUrl::FullyDecoded)) {
        collectTexts(value, 0, named);
    }
    if (call.request.body.isEmpty()) {
        return named;
    }
    if (call.request.header("Content-Type").trimmed().toLower().startsWith("multipart/")) {
        // An upload's fields name ids as a JSON body does; its files are the files'.
        for (const local_http::MultipartPart& part : call.request.multipart()) {
            if (!part.fileName.isEmpty()) {
                continue;
            }
            const QString text = QString::fromUtf8(part.body);
            collectTexts(text, 0, named);
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(part.body, &error);
            if (error.error == QJsonParseError::NoError) {
                collectTexts(
                    document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), 0,
                    named);
            }
        }
    } else {
        collectTexts(call.request.json(), 0, named);
    }
    return named;
}

// The restaurant a stored row belongs to: its own ("id_resto", "resto_id"), else that of the
// order, guest or other row it hangs on (one step up); empty for a row of no restaurant.
QString ownerOf(const DemoStore& store, const QJsonObject& row, bool climb) {
    for (const char* key : {"id_resto", "resto_id"}) {
        const QString resto = row.value(QLatin1StringView(key)).toString();
        if (!resto.isEmpty()) {
            return resto;
        }
    }
    if (!climb) {
        return {};
    }
    for (const char* key : {"id_commande", "commande_id", "id_client", "client_id", "id_table", "table_id",
                            "id_client_pro", "id_facture_b2b", "conversation_id"}) {
        const QString parent = row.value(QLatin1StringView(key)).toString();
        if (parent.isEmpty()) {
            continue;
        }
        for (const QString& collection : store.collections()) {
            if (const std::optional<QJsonObject> found = store.find(collection, parent)) {
                const QString owner = ownerOf(store, *found, false);
                if (!owner.isEmpty()) {
                    return owner;
                }
            }
        }
    }
    return {};
}

std::optional<local_http::HttpAnswer> refusedForeignRows(const DemoStore& store, const DemoCall& call) {
    const NamedTexts named = namedTexts(call);
    if (named.seen > kMostTexts) {
        return reply::error(413, QStringLiteral("La requête nomme trop d'éléments."),
                            QStringLiteral("PAYLOAD_TOO_LARGE"));
    }
    if (named.tooDeep) {
        return reply::invalid(
            {{QStringLiteral("body"), QStringLiteral("Le corps de la requête est trop imbriqué.")}});
    }
    const QSet<QString>& texts = named.texts;
    if (texts.isEmpty()) {
        return std::nullopt;
    }
    const QString own = call.who.restoId;
    for (const QString& text : std::as_const(texts)) {
        if (text != own && store.find(kRuleRestos, text)) {
            return reply::error(403, QStringLiteral("Accès refusé à cet établissement."),
                                QStringLiteral("FORBIDDEN"));
        }
    }
    // The rows each text is the id of, in every collection (looked up in the store's index of ids:
    // a pass over every row cost each request as much as the till's year holds lines): an id of
    // another restaurant's row is as unknown here as an id that names nothing.
    for (const QString& collection : store.collections()) {
        if (collection == kRuleRestos) {
            continue;
        }
        for (const QString& text : std::as_const(texts)) {
            for (const QJsonObject& row : store.withId(collection, text)) {
                const QString owner = ownerOf(store, row, true);
                if (!owner.isEmpty() && owner != own) {
                    return reply::notFound();
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<local_http::HttpAnswer> refusedPermission(DemoBackend& backend, const RouteRule& rule,
                                                        const DemoCall& call) {
    QString code = rule.permission;
    if (code.contains(u"{type}")) {
        const QString type = call.body().value(QStringLiteral("type")).toString().toLower();
        if (type.isEmpty()) {
            return std::nullopt;  // the handler says what is missing
        }
        code.replace(QStringLiteral("{type}"), type);
    }
    const std::optional<QJsonObject> user =
        call.who.isPerson() ? backend.store().find(QStringLiteral("users"), call.who.userId) : std::nullopt;
    const bool granted = user && (code == u"@manager" ? area::runsEstablishment(*user)
                                                      : area::userMay(backend.store(), *user, code));
    if (!granted) {
        return reply::error(403, QStringLiteral("Permission requise : ") + code,
                            QStringLiteral("PERMISSION_DENIED"));
    }
    return std::nullopt;
}

}  // namespace

RouteRule routeRuleOf(const QByteArray& method, const QString& pattern, Access access) {
    // A guest's route takes no token: nobody to hold a permission, no restaurant of the caller's.
    if (access == Access::Public) {
        return RouteRule{{}, Rows::Guest, {}, amountsOf(method, pattern), true};
    }
    PersonRule person;
    for (const PersonLine& line : kPersonTable) {
        if (method == line.method && pattern == QLatin1StringView(line.pattern)) {
            person = PersonRule{line.named, QString::fromLatin1(line.key), line.changes};
        }
    }
    for (const RuleLine& line : kRuleTable) {
        if ((qstrcmp(line.method, "*") == 0 || method == line.method) &&
            patternCovers(QString::fromLatin1(line.pattern), pattern)) {
            return RouteRule{QString::fromLatin1(line.permission), line.rows, person,
                             amountsOf(method, pattern), true};
        }
    }
    return RouteRule{{}, Rows::Caller, person, amountsOf(method, pattern), false};
}

QStringList routesWithDeclaredAmounts() {
    QStringList routes;
    for (const AmountLine& line : kAmountTable) {
        routes.append(QString::fromLatin1(line.method) + u' ' + QString::fromLatin1(line.pattern));
    }
    routes.removeDuplicates();
    return routes;
}

std::optional<local_http::HttpAnswer> refusedByRule(DemoBackend& backend, const RouteRule& rule,
                                                    DemoCall& call) {
    // One of the publisher's people is unknown to a restaurant's, whatever they may do.
    if (auto unseen = area::refusedUnseenPerson(backend, call, rule.person)) {
        return unseen;
    }
    if (!rule.permission.isEmpty()) {
        if (auto refused = refusedPermission(backend, rule, call)) {
            return refused;
        }
    }
    if (rule.rows == Rows::Caller && !call.who.restoId.isEmpty()) {
        if (auto refused = refusedForeignRows(backend.store(), call)) {
            return refused;
        }
    }
    if (auto refused = area::refusedOnPerson(backend, call, rule.person)) {
        return refused;
    }
    // The publisher's books read their amounts once the caller is of the publisher's team.
    if (rule.rows == Rows::Publisher && !rule.amounts.isEmpty() && !area::isPublisherStaff(backend, call)) {
        return area::refuseUnlessPublisher(backend, call);
    }
    area::AmountsRead read = area::readDeclaredAmounts(backend.store(), call, rule.amounts);
    if (read.refused) {
        return read.refused;
    }
    call.amounts = std::move(read.amounts);
    call.amountErrors = std::move(read.joinedErrors);
    return std::nullopt;
}

}  // namespace tavik::demo
