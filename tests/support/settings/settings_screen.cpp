/*
 * Builds the server answers a settings page reads and starts a staff screen over them.
 * startSettings() scripts the back-end for both restaurants first, then hands its overrides to
 * start(), which creates the container and the window. The current restaurant comes from a
 * provider private to these tests, so switchResto() can change it while a page is showing. The
 * toast helpers work on the shown and the waiting toasts together, and need a started container.
 */
#include "support/settings/settings_screen.h"

#include "core/state/current_context_providers.h"
#include "core/toast/toast_notifier.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"

#include <QJsonArray>

namespace tavik::test {

using namespace Qt::StringLiterals;

namespace {

// Starts at "r1" for each new container. An update with nullopt stands for no current restaurant.
const StateProvider<std::optional<QString>> settingsScreenRestoProvider{
    "settingsScreenRestoProvider", [](Ref&) { return std::optional<QString>(u"r1"_s); }};

}  // namespace

// Every id but "r1" gets the second establishment. Just the id, name, street, postcode and SIRET
// differ between the two, so a test that checks which record is displayed has to look at one of
// those.
QJsonObject settingsRestoJson(const QString& id) {
    const bool first = id == u"r1"_s;
    return QJsonObject{{"id", id},
                       {"nom", first ? "Le Bistrot des Halles" : "Le Petit Comptoir"},
                       {"adresse", first ? "12 rue Montorgueil" : "48 rue Oberkampf"},
                       {"code_postal", first ? "75001" : "75011"},
                       {"ville", "Paris"},
                       {"telephone", "01 42 36 18 52"},
                       {"email", "contact@bistrot-halles.fr"},
                       {"siret", first ? "12345678900007" : "35600000000048"},
                       {"siren", "123456789"},
                       {"forme_juridique", "SAS"},
                       {"rcs", "RCS Paris 123 456 789"},
                       {"condition_generale_vente", "Prix TTC, service compris."},
                       {"capital", "20 000 €"},
                       {"tva_intra", "FR12123456789"},
                       {"iban", "FR76 3000 4000 0312 3456 7890 143"},
                       {"bic", "BNPAFRPPXXX"},
                       {"path_image", QJsonValue::Null},
                       {"wifi_name", "Bistrot-Clients"},
                       {"wifi_password", "halles2024"},
                       {"google_review_url", "https://g.page/r/bistrot/review"},
                       {"site_web", "https://www.bistrot-halles.fr"},
                       {"created_at", "2024-01-02T09:00:00Z"},
                       {"updated_at", "2025-09-02T10:00:00Z"},
                       {"is_open", true},
                       {"is_active", true},
                       {"client_cancel_requires_validation", true},
                       {"is_estimation_for_client_enabled", true},
                       {"is_notify_client_by_sms_enabled", false},
                       {"auto_desactivate_stock_if_epuise", true},
                       {"stripe_connected_account_id", QJsonValue::Null},
                       {"stripe_details_submitted", false},
                       {"stripe_charges_enabled", false},
                       {"stripe_payouts_enabled", false}};
}

// The default rate is the number 10 while the authorised rates are strings, so code matching one
// against the other has to convert. The id follows the restaurant: "r1" gives "pf-r1".
QJsonObject settingsFiscalJson(const QString& restoId) {
    return QJsonObject{{"id", QString(u"pf-"_s + restoId)},
                       {"id_resto", restoId},
                       {"regime_tva", "REEL_NORMAL_MENSUEL"},
                       {"exigibilite_tva", "ENCAISSEMENTS"},
                       {"date_cloture_exercice", "12-31"},
                       {"duree_amortissement_par_categorie", QJsonObject{{"MATERIEL", 5}}},
                       {"seuil_immobilisation_eur", 500},
                       {"taux_tva_par_defaut", 10},
                       {"prefixe_facture_b2b", "FA"},
                       {"created_at", "2024-01-02T09:00:00Z"},
                       {"updated_at", "2025-06-01T09:00:00Z"},
                       {"taux_tva_par_defaut_autorises", QJsonArray{"20", "10", "5.5"}}};
}

// Each pair becomes one entry whose loc is ["body", field], so ("siret", "Invalid") is reported at
// body, siret. A field listed twice gives two entries, and an empty list gives an empty detail
// array.
QJsonObject settingsValidationJson(const QList<QPair<QString, QString>>& fieldMessages) {
    QJsonArray detail;
    for (const auto& [field, message] : fieldMessages) {
        detail.append(
            QJsonObject{{"loc", QJsonArray{"body", field}}, {"msg", message}, {"type", "value_error"}});
    }
    return QJsonObject{{"detail", detail}};
}

QJsonObject settingsCodeJson(const QString& code, const QString& message) {
    return errorJson(code, message);
}

void SettingsScreenTest::startSettings(QSize size, std::optional<UserModel> user,
                                       std::optional<PermissionSet> permissions,
                                       std::vector<Override> extra) {
    // Both restaurants are scripted up front so that a later switchResto("r2") finds its answers.
    // This replaces scripts set earlier for the same paths: a test with its own answers sets them
    // after startSettings() and before placing the page.
    for (const QString& id : {u"r1"_s, u"r2"_s}) {
        backend.on("GET", u"/restos/"_s + id, StandInResponse::json(settingsRestoJson(id)));
        backend.on("GET", u"/operating-hours/"_s + id + u"/horaires"_s, StandInResponse::json(QJsonArray()));
        backend.on("GET", u"/parametres-fiscaux/by-resto/"_s + id,
                   StandInResponse::json(settingsFiscalJson(id)));
    }
    UserModel shown = user.value_or(patronUser());
    // Watching the provider, instead of returning a fixed id, is what lets switchResto() reach
    // everything that depends on the current restaurant.
    extra.push_back(
        currentRestoIdProvider.overrideWith([](Ref& ref) { return ref.watch(settingsScreenRestoProvider); }));
    extra.push_back(currentUserProvider.overrideWithValue(std::optional<UserModel>(shown)));
    const QList<PermissionCode>& all = allPermissionCodes();
    // Without a value every known permission is granted. An explicitly empty set is kept as it is
    // and grants none. The clock is set to 2 March 2026, 10:00 UTC.
    start(permissions.value_or(PermissionSet(all.begin(), all.end())), size,
          QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC), std::move(extra));
}

// Events are flushed before returning, so that work already queued by the change has its turn
// before the test's next check.
void SettingsScreenTest::switchResto(std::optional<QString> restoId) {
    container->update(settingsScreenRestoProvider, std::move(restoId));
    flushEvents();
}

void SettingsScreenTest::clearToasts() {
    ToastNotifier& notifier = scope().notifier(toastNotifierProvider);
    // The sum is a separate list, so dismissing toasts inside the loop doesn't disturb the
    // iteration.
    for (const ToastConfig& toast : container->read(toastNotifierProvider) + notifier.waiting()) {
        notifier.dismiss(toast.id);
    }
}

// The outcome of the wait is dropped on purpose: on a timeout the caller gets the shorter list,
// and its own comparison then shows which toasts did come.
QStringList SettingsScreenTest::waitToasts(int n) {
    (void)waitUntil([&] { return toasts().size() >= n; });
    return toasts();
}

}  // namespace tavik::test
