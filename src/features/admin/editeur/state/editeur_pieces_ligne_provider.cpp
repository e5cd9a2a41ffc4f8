/*
 * Resolves the ids behind a CA3 line into purchases in three steps: one listing fills an index by
 * id, unitary reads add what it lacks, then the result is built in the key's order from that
 * index. The key gives either contributors with their nature or bare ids, and the nature decides
 * which ids are worth reading. A failed listing fails the whole read, while a failed unitary read
 * only leaves its element without a piece.
 */
#include "features/admin/editeur/state/editeur_pieces_ligne_provider.h"

#include "features/admin/editeur/data/editeur_achats_api.h"
#include "features/admin/editeur/state/editeur_achats_providers.h"
#include "platform/async/logging.h"

#include <QHash>

#include <vector>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

// Caps the unitary reads of one call, in both forms of the key; ids past the cap are still
// returned, but without a piece.
constexpr qsizetype kLecturesMax = 30;

// One piece read by its id; any failure is logged and gives nothing.
QCoro::Task<std::optional<EditeurAchat>> lireUnitaire(std::shared_ptr<EditeurAchatsApi> api, QString id) {
    try {
        auto lecture = api->lire(id);
        const EditeurAchatDetail detail = co_await lecture;
        co_return detail.achat;
    } catch (const std::exception& e) {
        qCWarning(lcTavik).noquote() << u"Élément contributeur non résolu en pièce d’achat ("_s + id + u")"_s
                                     << e.what();
    }
    co_return std::nullopt;
}

// Reads the ids all at once (each task starts as it is made) and indexes what comes back.
QCoro::Task<> readTogether(std::shared_ptr<EditeurAchatsApi> api, QStringList ids,
                           QHash<QString, EditeurAchat>* index) {
    // The tasks are collected first and awaited after, so the requests overlap instead of queuing.
    // Only the second loop writes to the index, which belongs to the caller and must outlive this
    // coroutine.
    std::vector<QCoro::Task<std::optional<EditeurAchat>>> lectures;
    lectures.reserve(ids.size());
    for (const QString& id : ids) {
        lectures.push_back(lireUnitaire(api, id));
    }
    for (auto& lecture : lectures) {
        if (const std::optional<EditeurAchat> achat = co_await lecture) {
            index->insert(achat->id, *achat);
        }
    }
}

// The match is exact, and a nature not listed here falls back to horsAchat instead of failing.
EditeurNaturePieceContributrice natureDe(const QString& nature) {
    if (nature == u"ACHAT") {
        return EditeurNaturePieceContributrice::achat;
    }
    if (nature == u"VENTE") {
        return EditeurNaturePieceContributrice::vente;
    }
    if (nature == u"REGULARISATION") {
        return EditeurNaturePieceContributrice::regularisation;
    }
    return EditeurNaturePieceContributrice::horsAchat;
}

}  // namespace

QCoro::Task<QList<EditeurPieceContributrice>> loadPiecesLigne(std::shared_ptr<EditeurAchatsApi> api,
                                                              EditeurPiecesLigneCle cle) {
    const QStringList ids = cle.identifiants();
    if (ids.isEmpty()) {
        co_return {};
    }
    // Asks for at most 200 pieces; a purchase beyond them is missing from the index and goes
    // through the unitary reads like one from another period.
    auto listing = api->lister({EditeurAchatType::facture, EditeurAchatType::avoir}, cle.periodeId, 200);
    const EditeurAchatListe liste = co_await listing;
    QHash<QString, EditeurAchat> index;
    for (const EditeurAchat& a : liste.items) {
        index.insert(a.id, a);
    }
    // Contributors win when there are some: the bare ids are then ignored, both here and when the
    // result is built.
    if (!cle.contributeurs.isEmpty()) {
        QStringList aLire;
        for (const EditeurContributeurCa3& c : cle.contributeurs) {
            // Other natures are never read, as they are not purchases. The test on aLire keeps a
            // repeated id from using up two of the allowed reads.
            if (c.nature == u"ACHAT" && !index.contains(c.id) && !aLire.contains(c.id) &&
                aLire.size() < kLecturesMax) {
                aLire.append(c.id);
            }
        }
        auto lectures = readTogether(api, aLire, &index);
        co_await lectures;
    } else {
        QStringList manquants;
        for (const QString& id : cle.piecesContributrices) {
            if (!index.contains(id) && !manquants.contains(id)) {
                manquants.append(id);
            }
        }
        // A first id that does not read as a purchase says the others are sales or
        // regularisations: they are not read.
        if (!manquants.isEmpty()) {
            auto premiere = lireUnitaire(api, manquants.first());
            if (const std::optional<EditeurAchat> achat = co_await premiere) {
                index.insert(achat->id, *achat);
                // The first read counts toward the cap: with 45 ids missing, one is read alone,
                // then 29 together, and the last 15 stay unresolved.
                auto suivantes = readTogether(api, manquants.mid(1, kLecturesMax - 1), &index);
                co_await suivantes;
            }
        }
    }
    QList<EditeurPieceContributrice> r;
    if (!cle.contributeurs.isEmpty()) {
        // One entry per contributor, repeats included. The nature comes from the key, so a
        // purchase that could not be read is still shown as a purchase, with no piece.
        for (const EditeurContributeurCa3& c : cle.contributeurs) {
            const auto it = index.constFind(c.id);
            r.append({c.id, natureDe(c.nature),
                      it == index.cend() ? std::nullopt : std::optional<EditeurAchat>(*it)});
        }
    } else {
        // Bare ids carry no nature, so it is deduced: found in the index means a purchase,
        // anything else becomes horsAchat.
        for (const QString& id : cle.piecesContributrices) {
            const auto it = index.constFind(id);
            const bool trouve = it != index.cend();
            r.append(
                {id,
                 trouve ? EditeurNaturePieceContributrice::achat : EditeurNaturePieceContributrice::horsAchat,
                 trouve ? std::optional<EditeurAchat>(*it) : std::nullopt});
        }
    }
    co_return r;
}

const FutureProviderFamily<QList<EditeurPieceContributrice>, EditeurPiecesLigneCle>
    editeurPiecesLigneProvider{
        "editeurPiecesLigneProvider", AutoDispose,
        [](Ref& ref, const EditeurPiecesLigneCle& cle) -> QCoro::Task<QList<EditeurPieceContributrice>> {
            const EditeurPiecesLigneCle copie = cle;
            auto chargement = loadPiecesLigne(ref.read(editeurAchatsApiProvider), copie);
            co_return co_await chargement;
        }};

}  // namespace tavik::editeur
