/*
 * Builds fixed JSON records for supplier tests and opens a widget as a centred modal. The builders
 * are pure functions: the list versions call the single-record ones in a loop, and optional keys
 * are left out rather than sent empty. The modal opener is separate from them and runs as a
 * coroutine started on the window.
 */
#include "support/achats/fournisseurs_fixture.h"

#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"

using namespace Qt::StringLiterals;

namespace tavik::test {

QJsonObject fournisseurJson(const FournisseurSample& s) {
    QJsonObject json{{"id", s.id},
                     {"nom", s.nom},
                     {"actif", s.actif},
                     {"id_resto", "r1"},
                     {"created_at", "2026-01-05T09:00:00Z"},
                     {"updated_at", "2026-01-05T09:00:00Z"},
                     {"description", u"Épicerie fine"_s},
                     {"telephone", "01 23 45 67 89"},
                     {"email", u"%1@exemple.fr"_s.arg(s.id)},
                     {"adresse", "3 rue du Marché, 75011 Paris"},
                     {"iban", "FR76 3000 6000 0112 3456 7890 189"},
                     {"bic", "AGRIFRPP"},
                     {"nb_bons_commande_en_cours", s.bonsEnCours},
                     {"nb_articles_associes", s.articles}};
    // Without a sample number the key is absent, not an empty string, so parsing sees a supplier
    // that has none.
    if (!s.siret.isEmpty()) {
        json.insert("siret", s.siret);
    }
    return json;
}

QJsonArray fournisseursJson(const QList<FournisseurSample>& samples) {
    QJsonArray out;
    for (const FournisseurSample& s : samples) {
        out.append(fournisseurJson(s));
    }
    return out;
}

QJsonObject articleJson(const QString& id, const QString& libelle, bool actif, const QString& fournisseurId) {
    QJsonObject json{{"id", id},
                     {"libelle", libelle},
                     {"unite", "kg"},
                     {"quantite_stock", 1.0},
                     {"actif", actif},
                     {"id_resto", "r1"},
                     {"created_at", "2026-01-05T09:00:00Z"},
                     {"updated_at", "2026-01-05T09:00:00Z"}};
    // The test is for null, not empty: QString() leaves the key out, while a non-null empty string
    // would still be inserted.
    if (!fournisseurId.isNull()) {
        json.insert("id_fournisseur_prefere", fournisseurId);
    }
    return json;
}

QJsonArray articlesSansFournisseurJson(int count) {
    QJsonArray out;
    for (int i = 1; i <= count; ++i) {
        // The label is zero-padded to three digits but the id is not: 7 gives "a7" and "Article
        // 007", 1000 gives "Article 1000". A count of zero or less gives an empty array.
        out.append(
            articleJson(u"a%1"_s.arg(i), u"Article %1"_s.arg(i, 3, 10, QLatin1Char('0')), true, QString()));
    }
    return out;
}

QJsonObject suggestionJson(const QString& source, const QString& nom, const QString& siret) {
    // Unlike the supplier record, every key is present here: unknown values are explicit nulls and
    // an empty siret is sent as it is.
    return QJsonObject{{"source", source},
                       {"nom", nom},
                       {"siret", siret},
                       {"tva_intra", QJsonValue::Null},
                       {"adresse", QJsonValue::Null},
                       {"code_postal", "75011"},
                       {"ville", "Paris"},
                       {"telephone", "01 40 00 00 00"},
                       {"email", QJsonValue::Null}};
}

void openCenteredModal(QWidget* window, std::unique_ptr<QWidget> content) {
    // The lambda is mutable because moving the unique_ptr out of its capture changes it; ownership
    // goes from the caller to the closure, then to the modal.
    launch(window, [window, shown = std::move(content)]() mutable -> QCoro::Task<> {
        TavikModalOptions options;
        options.variant = TavikModalVariant::centeredDialog;
        auto showing = showTavikModalAny(window, std::move(shown), options);
        co_await showing;
    });
}

}  // namespace tavik::test
