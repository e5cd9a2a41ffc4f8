// The publisher's fiscal documents vault (super-administrators only): the documents by year and
// VAT period (the periods of the store, then the locked periods of the previous software, then
// the documents not filed under any period), the checklist of each period past its draft, filing
// (kept in memory with its SHA-256), deletion (refused once a period is filed), the content of an
// image for a preview (413 for a scan too large) and a signed https link to the file storage.

#include "areas/demo_areas.h"
#include "areas/editeur_rows.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QJsonArray>
#include <QPainter>

#include <map>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;
using namespace editeur;

// Store table of the vault's documents. Keys starting with an underscore in its rows are internal:
// documentRepondu takes them out before a row is sent.
const QString kDocumentsFiscaux = u"editeur_documents_fiscaux"_s;
// 50 × 1024 × 1024 bytes. The test in deposerDocumentCoffre is strict, so a file of exactly this
// size is accepted.
constexpr qint64 kTailleMaxCoffre = 52'428'800;

// The two statuses count as the same state wherever the vault asks: the expected documents, the
// earliest deletion date and the refusal to delete all go through this test, so a new closed
// status has to be added here.
bool statutFige(const QString& statut) {
    return statut == u"DEPOSEE" || statut == u"VERROUILLEE";
}

// What a period of that status is expected to hold.
QStringList typesAttendus(const QString& statut) {
    // The order of this list is the order in which missing types are reported by explorer and
    // checklist.
    if (statutFige(statut)) {
        return {u"ACCUSE_RECEPTION"_s, u"RECAPITULATIF_CA3"_s, u"JUSTIFICATIF_PAIEMENT"_s};
    }
    if (statut == u"PREPAREE") {
        return {u"RECAPITULATIF_CA3"_s};
    }
    // An empty list means nothing is expected yet: explorer then reports no missing type and
    // checklist leaves the period out.
    return {};
}

QJsonArray enTableau(const QStringList& textes) {
    QJsonArray r;
    for (const QString& t : textes) {
        r.append(t);
    }
    return r;
}

// Works on its own copy of the row, so the stored one keeps its internal keys. Without this step
// the base64 content of an uploaded file would travel in each listing.
QJsonObject documentRepondu(QJsonObject d) {
    // keys() returns a separate list, so removing entries from d inside the loop does not disturb
    // the iteration.
    for (const QString& cle : d.keys()) {
        if (cle.startsWith(u'_')) {
            d.remove(cle);
        }
    }
    return d;
}

// One heading of the explorer: a period, or a year's unfiled documents. It keeps two views of its
// documents: the rows to show, after the type filter, and the types held, before it.
struct GroupeCoffre {
    int annee = 0;
    QString tri;  // the period's first day, to order groups inside a year
    QJsonValue periodeId;
    QString libelle;
    QJsonValue statut;
    QJsonArray documents;
    // Types of all the group's documents, whatever the filter, duplicates included; it is read
    // only through contains().
    QStringList presents;
    QStringList attendus;
};

// Builds the groups in two passes, store periods first and documents second, then spreads them
// over the years. The optional "type" parameter narrows the documents shown and both totals, but
// not the missing types.
QJsonObject explorer(DemoBackend& backend, const DemoCall& call) {
    const QString filtre = call.query(u"type"_s);
    // The key is the period's id, or "-" and the year for documents without a period: those of
    // 2025 share the group "-2025".
    std::map<QString, GroupeCoffre> groupes;  // by key
    int total = 0;
    // The periods go first so that their current label and status win over the copies kept in the
    // documents, and so that a period without any document is still listed, with its missing
    // types.
    for (const QJsonObject& p : backend.store().rows(kPeriodes)) {
        GroupeCoffre& g = groupes[p.value(u"id"_s).toString()];
        g.annee = p.value(u"date_debut"_s).toString().left(4).toInt();
        g.tri = p.value(u"date_debut"_s).toString();
        g.periodeId = p.value(u"id"_s);
        g.libelle = p.value(u"libelle"_s).toString();
        g.statut = p.value(u"statut"_s);
        g.attendus = typesAttendus(p.value(u"statut"_s).toString());
    }
    for (const QJsonObject& d : backend.store().rows(kDocumentsFiscaux)) {
        const QString periode = d.value(u"periode_id"_s).toString();
        const QString cle = periode.isEmpty() ? u"-%1"_s.arg(d.value(u"_annee"_s).toInt()) : periode;
        GroupeCoffre& g = groupes[cle];
        // operator[] creates the group when the key is new, and an empty label is taken as the
        // sign of that. The first document then supplies the heading from its own copies.
        if (g.libelle.isEmpty()) {
            // A period of the previous software, or the documents filed under none.
            g.annee = d.value(u"_annee"_s).toInt();
            // Groups sort in descending text order, and "0" comes before any date starting with
            // "2", so the unfiled documents end their year. A period absent from the store is
            // placed by the upload time of the first document met.
            g.tri = periode.isEmpty() ? u"0"_s : d.value(u"uploaded_at"_s).toString();
            g.periodeId = periode.isEmpty() ? QJsonValue() : QJsonValue(periode);
            g.libelle = d.value(u"_periode_libelle"_s).toString();
            g.statut = d.value(u"_periode_statut"_s);
            g.attendus = typesAttendus(d.value(u"_periode_statut"_s).toString());
        }
        // Done before the filter is applied. When the list is filtered on ACCUSE_RECEPTION, a
        // RECAPITULATIF_CA3 that is present but hidden must not be reported as missing.
        g.presents.append(d.value(u"type"_s).toString());
        if (filtre.isEmpty() || d.value(u"type"_s).toString() == filtre) {
            g.documents.append(documentRepondu(d));
            ++total;
        }
    }
    // The pointers refer to entries of groupes, which must not be changed or destroyed until the
    // answer is built. std::greater puts the latest year first.
    std::map<int, std::vector<const GroupeCoffre*>, std::greater<>> parAnnee;
    for (const auto& [cle, g] : groupes) {
        parAnnee[g.annee].push_back(&g);
    }
    QJsonArray annees;
    for (auto& [annee, liste] : parAnnee) {
        // ISO dates compare correctly as text: "2026-04-01" is above "2026-01-01", so the later
        // period comes first.
        std::sort(liste.begin(), liste.end(),
                  [](const GroupeCoffre* a, const GroupeCoffre* b) { return a->tri > b->tri; });
        QJsonArray periodes;
        int nb = 0;
        for (const GroupeCoffre* g : liste) {
            QStringList manquants;
            for (const QString& t : g->attendus) {
                if (!g->presents.contains(t)) {
                    manquants.append(t);
                }
            }
            QJsonObject groupe{{u"periode_libelle"_s, g->libelle},
                               {u"periode_id"_s, g->periodeId},
                               {u"periode_statut"_s, g->statut},
                               {u"documents"_s, g->documents},
                               {u"types_manquants"_s, enTableau(manquants)}};
            // Counts the documents left by the filter, so the years' counts add up to total. A
            // group left with none still appears.
            nb += static_cast<int>(g->documents.size());
            periodes.append(groupe);
        }
        annees.append(QJsonObject{{u"annee"_s, annee}, {u"nb_documents"_s, nb}, {u"periodes"_s, periodes}});
    }
    return QJsonObject{{u"total"_s, total}, {u"annees"_s, annees}};
}

// Compares the expected types with those filed for each store period, latest first. Unlike
// explorer it starts from the periods alone, so documents without a period play no part.
QJsonObject checklist(DemoBackend& backend) {
    QList<QJsonObject> periodes = backend.store().rows(kPeriodes);
    std::sort(periodes.begin(), periodes.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(u"date_debut"_s).toString() > b.value(u"date_debut"_s).toString();
    });
    QJsonArray lignes;
    for (const QJsonObject& p : periodes) {
        const QString statut = p.value(u"statut"_s).toString();
        const QStringList attendus = typesAttendus(statut);
        if (attendus.isEmpty()) {
            continue;
        }
        QStringList presents;
        for (const QJsonObject& d :
             backend.store().where(kDocumentsFiscaux, u"periode_id"_s, p.value(u"id"_s))) {
            const QString type = d.value(u"type"_s).toString();
            // A type that is not expected, such as AUTRE, is ignored, and two documents of the
            // same type count once. types_presents is therefore a subset of types_attendus.
            if (attendus.contains(type) && !presents.contains(type)) {
                presents.append(type);
            }
        }
        QStringList manquants;
        for (const QString& t : attendus) {
            if (!presents.contains(t)) {
                manquants.append(t);
            }
        }
        QStringList messages;
        // Two of the types come with advice on where to find the document. A missing
        // RECAPITULATIF_CA3 shows in types_manquants without a message.
        if (manquants.contains(u"ACCUSE_RECEPTION"_s)) {
            messages.append(
                u"L’accusé de réception se télécharge dans l’espace professionnel après le dépôt."_s);
        }
        if (manquants.contains(u"JUSTIFICATIF_PAIEMENT"_s)) {
            messages.append(u"Joignez le relevé du prélèvement de la TVA due."_s);
        }
        lignes.append(QJsonObject{{u"periode_id"_s, p.value(u"id"_s)},
                                  {u"periode_libelle"_s, p.value(u"libelle"_s)},
                                  {u"periode_statut"_s, statut},
                                  {u"date_limite_depot"_s, p.value(u"date_limite_depot"_s)},
                                  {u"complete"_s, manquants.isEmpty()},
                                  {u"types_attendus"_s, enTableau(attendus)},
                                  {u"types_presents"_s, enTableau(presents)},
                                  {u"types_manquants"_s, enTableau(manquants)},
                                  {u"messages"_s, enTableau(messages)}});
    }
    return QJsonObject{{u"total"_s, lignes.size()}, {u"lignes"_s, lignes}};
}

// The image of an acknowledgement the demo draws for a seeded document.
QByteArray imageDessinee(const QJsonObject& d) {
    QImage image(900, 620, QImage::Format_RGB32);
    // A QImage built from a size has undefined pixels, so the whole surface is filled before
    // anything is drawn.
    image.fill(QColor(0xF4, 0xF1, 0xEC));
    QPainter painter(&image);
    painter.setPen(QColor(0x33, 0x33, 0x33));
    QFont police = painter.font();
    police.setPixelSize(30);
    painter.setFont(police);
    painter.drawText(QRect(40, 40, 820, 60), Qt::AlignLeft, u"Direction générale des Finances publiques"_s);
    police.setPixelSize(24);
    painter.setFont(police);
    painter.drawText(
        QRect(40, 140, 820, 300), Qt::AlignLeft | Qt::TextWordWrap,
        d.value(u"titre"_s).toString() + u"\n\nDéclaration de TVA CA3 reçue.\nDossier TAVIK SAS."_s);
    // Painting is ended before the image is encoded, so that the painter no longer holds it.
    painter.end();
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

// An uploaded document gives back its own bytes. One without stored content gets a body made from
// its title, according to its MIME type, which lets seeded rows stay small.
QByteArray contenuDocumentCoffre(const QJsonObject& d) {
    if (d.value(u"_contenu_base64"_s).isString()) {
        return QByteArray::fromBase64(d.value(u"_contenu_base64"_s).toString().toLatin1());
    }
    const QString mime = d.value(u"mime"_s).toString();
    if (mime.startsWith(u"image/")) {
        return imageDessinee(d);
    }
    if (mime == u"application/pdf") {
        return area::onePagePdf(d.value(u"titre"_s).toString());
    }
    return (u"date;libelle;montant\n2026-01-15;"_s + d.value(u"titre"_s).toString() + u";1234.56\n"_s)
        .toUtf8();
}

// Decides by the last extension, in lower case: "Releve.2026.PDF" gives application/pdf. An empty
// result means the format is not accepted, and deposerDocumentCoffre turns it into a 422.
QString mimePour(const QString& nom) {
    const QString ext = nom.section(u'.', -1).toLower();
    static const std::map<QString, QString> types{
        {u"pdf"_s, u"application/pdf"_s}, {u"png"_s, u"image/png"_s},       {u"jpg"_s, u"image/jpeg"_s},
        {u"jpeg"_s, u"image/jpeg"_s},     {u"xml"_s, u"application/xml"_s}, {u"csv"_s, u"text/csv"_s},
        {u"txt"_s, u"text/plain"_s}};
    const auto it = types.find(ext);
    return it == types.end() ? QString() : it->second;
}

// Checks the file, its size, its format, the title, the type and then the period, and answers with
// the first failure. The row is written after the last check, so a refused upload leaves nothing
// behind.
local_http::HttpAnswer deposerDocumentCoffre(DemoBackend& backend, const DemoCall& call) {
    std::optional<local_http::MultipartPart> fichier;
    QMap<QString, QString> champs;
    for (const local_http::MultipartPart& part : call.request.multipart()) {
        // The part named "file" is the document; the others are text fields. If a name comes
        // twice, the last part wins.
        if (part.name == u"file") {
            fichier = part;
        } else {
            champs.insert(part.name, QString::fromUtf8(part.body));
        }
    }
    // A request without a file part and one with an empty file get the same answer.
    if (!fichier || fichier->body.isEmpty()) {
        return refus(422, u"EDITEUR_DOCUMENT_VIDE"_s, u"Le fichier est vide."_s);
    }
    if (fichier->body.size() > kTailleMaxCoffre) {
        return refus(413, u"EDITEUR_DOCUMENT_TROP_VOLUMINEUX"_s, u"Fichier trop volumineux."_s);
    }
    const QString mime = mimePour(fichier->fileName);
    if (mime.isEmpty()) {
        return refus(422, u"EDITEUR_DOCUMENT_MIME_REFUSE"_s, u"Format refusé."_s);
    }
    // Trimmed before the test, so a title made of spaces is refused like a missing one.
    const QString titre = champs.value(u"titre"_s).trimmed();
    if (titre.isEmpty()) {
        return reply::invalid({{u"titre"_s, u"Le titre est obligatoire."_s}});
    }
    const QString type = champs.value(u"type"_s);
    if (!QStringList{u"ACCUSE_RECEPTION"_s, u"RECAPITULATIF_CA3"_s, u"JUSTIFICATIF_PAIEMENT"_s, u"AUTRE"_s}
             .contains(type)) {
        return reply::invalid({{u"type"_s, u"Type de document inconnu."_s}});
    }
    // The period is optional: without it the document is left to be classified. An id that is
    // given but unknown is a 404, so that a mistyped id does not end up among the unfiled
    // documents.
    const QString periodeId = champs.value(u"periode_id"_s);
    std::optional<QJsonObject> periode;
    if (!periodeId.isEmpty()) {
        periode = backend.store().find(kPeriodes, periodeId);
        if (!periode) {
            return refus(404, u"EDITEUR_PERIODE_INTROUVABLE"_s, u"Période introuvable."_s);
        }
    }
    const QString maintenant = area::isoTime(backend.now());
    // Empty without a period, which statutFige treats as not closed.
    const QString statut = periode ? periode->value(u"statut"_s).toString() : QString();
    // The hash is taken on the raw bytes, before base64. For a closed period the earliest deletion
    // date leaves six full years after the year of upload: 2026 + 7 gives 2033-01-01. The
    // underscored fields copy the period's year, label and status for the cases where the period
    // is not found in the store.
    QJsonObject d{
        {u"type"_s, type},
        {u"titre"_s, titre},
        {u"nom_origine"_s, fichier->fileName},
        {u"mime"_s, mime},
        {u"taille_octets"_s, fichier->body.size()},
        {u"sha256"_s,
         QString::fromLatin1(QCryptographicHash::hash(fichier->body, QCryptographicHash::Sha256).toHex())},
        {u"uploaded_at"_s, maintenant},
        {u"duree_legale_annees"_s, 6},
        {u"periode_id"_s, periode ? QJsonValue(periodeId) : QJsonValue()},
        {u"notes"_s, champs.contains(u"notes"_s) ? QJsonValue(champs.value(u"notes"_s)) : QJsonValue()},
        {u"peut_etre_supprime_le"_s,
         statutFige(statut) ? QJsonValue(u"%1-01-01"_s.arg(backend.now().date().year() + 7)) : QJsonValue()},
        {u"_annee"_s,
         periode ? periode->value(u"date_debut"_s).toString().left(4).toInt() : backend.now().date().year()},
        {u"_periode_libelle"_s,
         periode ? periode->value(u"libelle"_s) : QJsonValue(u"Documents à classer"_s)},
        {u"_periode_statut"_s, periode ? QJsonValue(statut) : QJsonValue()},
        {u"_contenu_base64"_s, QString::fromLatin1(fichier->body.toBase64())}};
    const QJsonObject stocke = area::storeWrittenRow(backend, kDocumentsFiscaux, d, std::nullopt, u"edf"_s);
    return reply::json(documentRepondu(stocke), 201);
}

}  // namespace

void addEditeurCoffreArea(DemoBackend& backend) {
    // The handlers outlive this call and keep only this pointer, so the backend must live as long
    // as its routes.
    DemoBackend* b = &backend;
    const QString base = u"/admin/editeur/documents-fiscaux"_s;
    routeEditeur(backend, "GET", base, [b](const DemoCall& call) { return reply::json(explorer(*b, call)); });
    routeEditeur(backend, "GET", base + u"/checklist"_s,
                 [b](const DemoCall&) { return reply::json(checklist(*b)); });
    routeEditeur(backend, "POST", base + u"/upload"_s,
                 [b](const DemoCall& call) { return deposerDocumentCoffre(*b, call); });
    // Wraps an action that needs an existing document: the id is looked up at each request, an
    // unknown one gets a 404, and the action receives the row found. The action is captured by
    // value because the wrapper is kept after this function returns.
    const auto surDocument = [b](std::function<local_http::HttpAnswer(const QJsonObject&)> action) {
        return [b, action](const DemoCall& call) {
            const std::optional<QJsonObject> d = b->store().find(kDocumentsFiscaux, call.arg(0));
            if (!d) {
                return refus(404, u"EDITEUR_DOCUMENT_INTROUVABLE"_s, u"Document introuvable."_s);
            }
            return action(*d);
        };
    };
    routeEditeur(backend, "DELETE", base + u"/{}"_s, surDocument([b](const QJsonObject& d) {
                     // The status copied at upload is a fallback for periods that are not in the
                     // store. When the period is found its current status decides: a document
                     // filed while it was PREPAREE can no longer be deleted once it is DEPOSEE.
                     QString statut = d.value(u"_periode_statut"_s).toString();
                     if (const auto p = b->store().find(kPeriodes, d.value(u"periode_id"_s).toString())) {
                         statut = p->value(u"statut"_s).toString();
                     }
                     if (statutFige(statut)) {
                         return refus(409, u"EDITEUR_DOCUMENT_PERIODE_FIGEE"_s, u"Période déposée."_s);
                     }
                     b->store().remove(kDocumentsFiscaux, d.value(u"id"_s).toString());
                     return reply::noContent();
                 }));
    routeEditeur(backend, "GET", base + u"/{}/content"_s, surDocument([](const QJsonObject& d) {
                     // Tested before the content is produced. The flag comes with the row;
                     // deposerDocumentCoffre does not set it.
                     if (d.value(u"_trop_volumineux"_s).toBool()) {
                         return refus(413, u"EDITEUR_DOCUMENT_TROP_VOLUMINEUX_POUR_APERCU"_s,
                                      u"Trop volumineux pour un aperçu."_s);
                     }
                     // The body is raw bytes and not JSON, so the answer is put together here,
                     // with the type recorded in the row.
                     local_http::HttpAnswer r;
                     r.body = contenuDocumentCoffre(d);
                     r.headers.append({"Content-Type", d.value(u"mime"_s).toString().toLatin1()});
                     return r;
                 }));
    routeEditeur(backend, "GET", base + u"/{}/download-url"_s, surDocument([](const QJsonObject& d) {
                     // A signed link of the file storage, valid a quarter of an hour.
                     const QString id = d.value(u"id"_s).toString();
                     // The 900 in the link and the one in expires_in are the same duration in
                     // seconds (15 × 60) and must change together.
                     const QString lien = u"https://stockage.tavik.fr/coffre-fiscal/"_s + id + u"/"_s +
                                          d.value(u"nom_origine"_s).toString() + u"?expire=900&signature="_s +
                                          d.value(u"sha256"_s).toString().left(24);
                     return reply::json(QJsonObject{{u"download_url"_s, lien}, {u"expires_in"_s, 900}});
                 }));
}

}  // namespace tavik::demo
