// The inherited-archives vault: the documents the restaurant filed from the software it used
// before, the vault's figures, its terms of use (refused reads and writes until a user accepts
// them), uploads kept in memory with their SHA-256, contents for the preview and https links for
// the download. A document whose VAT period is declared cannot be removed.

#include "areas/area_support.h"
#include "areas/demo_areas.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QPainter>

#include <algorithm>
#include <variant>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;

// Documents have one row each. The terms are looked up by restaurant, and that row records
// whether, when and by whom they were accepted.
const QString kLegacyDocuments = u"legacy_documents"_s;
const QString kLegacyDisclaimers = u"legacy_disclaimers"_s;

// The upload compares the sent type with this list exactly, capitals included. A type added here
// also needs its retention checked in coffreDureeLegale, where an unlisted type gets ten years.
const QStringList kLegacyTypes{u"FEC"_s,
                               u"ARCHIVE_NF525"_s,
                               u"TICKET_Z"_s,
                               u"ATTESTATION_286_CGI"_s,
                               u"FACTURE_B2B_EMISE"_s,
                               u"FACTURE_FOURNISSEUR"_s,
                               u"BILAN"_s,
                               u"LIASSE_FISCALE"_s,
                               u"JOURNAL_COMPTABLE"_s,
                               u"BULLETIN_PAIE"_s,
                               u"DSN"_s,
                               u"CA3_DECLARATION"_s,
                               u"RELEVE_PAIEMENT"_s,
                               u"AVOIR_B2B"_s,
                               u"AUTRE"_s,
                               u"CA3_RECAPITULATIF"_s,
                               u"CA3_ACCUSE_RECEPTION"_s};

// The extensions the vault takes and the type each is stored under.
const QHash<QString, QString> kLegacyMimes{
    {u"pdf"_s, u"application/pdf"_s},
    {u"zip"_s, u"application/zip"_s},
    {u"csv"_s, u"text/csv"_s},
    {u"txt"_s, u"text/plain"_s},
    {u"xml"_s, u"application/xml"_s},
    {u"xls"_s, u"application/vnd.ms-excel"_s},
    {u"xlsx"_s, u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s},
    {u"png"_s, u"image/png"_s},
    {u"jpg"_s, u"image/jpeg"_s},
    {u"jpeg"_s, u"image/jpeg"_s},
};

// Counted in decimal megabytes: 50,000,000 bytes. A file of exactly this size passes, one byte
// more is refused.
constexpr qsizetype kLegacyMaxUpload = 50 * 1000 * 1000;

// An uploaded document's bytes are kept in its row (never sent: a private key), so that they last
// as long as the row does.
const QString kLegacyBytes = u"_bytes"_s;

// The seeded photo: a till drawn in a few shapes.
const QByteArray& legacySeedPicture() {
    // Drawn once, on the first call, and then kept for the life of the process, so the size given
    // in lists and figures is that of the very bytes sent as content.
    static const QByteArray png = [] {
        QImage image(960, 640, QImage::Format_RGB32);
        image.fill(QColor(0xF1, 0xF1, 0xF0));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x6B, 0x67, 0x64));
        painter.drawRoundedRect(QRectF(260, 180, 440, 300), 24, 24);
        painter.setBrush(QColor(0x1A, 0x19, 0x18));
        painter.drawRoundedRect(QRectF(300, 210, 360, 150), 12, 12);
        painter.setBrush(QColor(0x7F, 0xCB, 0xA0));
        painter.drawRect(QRectF(320, 230, 200, 24));
        painter.setBrush(QColor(0xDE, 0xDD, 0xDC));
        // Three rows of six keys. A step of 58 for a width of 48 leaves gaps of 10; the last key
        // ends at 310 + 5 * 58 + 48 = 648, inside the body's right edge at 700. The last row ends
        // at 380 + 2 * 30 + 22 = 462, above the bottom at 480.
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 6; ++col) {
                painter.drawRoundedRect(QRectF(310 + col * 58, 380 + row * 30, 48, 22), 4, 4);
            }
        }
        // Painting has to be finished before the image is saved. The painter would otherwise still
        // be active on it, as it is destroyed only when the lambda returns.
        painter.end();
        QByteArray bytes;
        // The buffer writes straight into bytes through the pointer, so bytes is declared first
        // and outlives it.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }();
    return png;
}

bool isSeedPicture(const QJsonObject& row) {
    // An image row without stored bytes can only be a seeded one, because the upload always adds
    // them. An uploaded photo thus keeps its own size and content.
    return row.value("mime_type"_L1).toString().startsWith(u"image/"_s) && !row.contains(kLegacyBytes);
}

// The row as the client reads it: the demo's own marks left out, the seeded photo's real size.
QJsonObject legacyAnswer(const QJsonObject& row) {
    QJsonObject out = row;
    out.remove(u"periode_declaree"_s);
    out.remove(u"apercu_refuse"_s);
    // The seeded row's own size is replaced, since the picture is drawn at run time.
    // coffreStatistiques adds up sizes through this function too, which keeps its total equal to
    // the sum of the listed sizes.
    if (isSeedPicture(row)) {
        out.insert(u"size_bytes"_s, static_cast<qint64>(legacySeedPicture().size()));
    }
    return out;
}

// The checks go from the restaurant to the right to the terms, and the first refusal is the
// answer: a caller without the permission is not told whether the terms were accepted. An empty
// result means the call may go on.
std::optional<local_http::HttpAnswer> refuseVault(DemoBackend& backend, const DemoCall& call,
                                                  const QString& restoId, const QString& permission) {
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return refused;
    }
    if (auto refused = area::refuseWithout(backend, call, permission)) {
        return refused;
    }
    const auto terms = backend.store().firstWhere(kLegacyDisclaimers, u"id_resto"_s, restoId);
    // A restaurant with no terms row is treated like one that has not accepted them.
    if (!terms || !terms->value("accepted"_L1).toBool()) {
        return reply::error(403,
                            u"Les conditions d'utilisation du coffre d'archives ne sont pas acceptées."_s,
                            u"LEGACY_DISCLAIMER_NOT_ACCEPTED"_s);
    }
    return std::nullopt;
}

// The caller's document of the path, or the answer that refuses it (unknown, another
// restaurant's, a missing right, the terms not accepted).
std::variant<QJsonObject, local_http::HttpAnswer> documentOfCaller(DemoBackend& backend, const DemoCall& call,
                                                                   const QString& permission) {
    const auto row = backend.store().find(kLegacyDocuments, call.arg(0));
    // A document of another restaurant gets the same answer as an unknown id, and gets it before
    // the rights are looked at, so the reply does not reveal that the id exists.
    if (!row || row->value("id_resto"_L1).toString() != call.who.restoId) {
        return reply::notFound(u"Document introuvable."_s);
    }
    if (auto refused = refuseVault(backend, call, call.who.restoId, permission)) {
        return *refused;
    }
    return *row;
}

local_http::HttpAnswer coffreLister(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = refuseVault(backend, call, restoId, u"archive.list"_s)) {
        return *refused;
    }
    // A search made only of spaces becomes empty and filters nothing.
    const QString q = call.query(u"q"_s).trimmed();
    const QString type = call.query(u"type"_s);
    QList<QJsonObject> rows;
    for (const QJsonObject& row : backend.store().where(kLegacyDocuments, u"id_resto"_s, restoId)) {
        if (!type.isEmpty() && row.value("type"_L1).toString() != type) {
            continue;
        }
        if (!q.isEmpty()) {
            // The four fields are joined with spaces so that the last word of one and the first of
            // the next do not run together into a word neither contains. An absent field adds an
            // empty text.
            const QString texte = row.value("titre"_L1).toString() + u' ' + row.value("notes"_L1).toString() +
                                  u' ' + row.value("filename_origine"_L1).toString() + u' ' +
                                  row.value("editeur_origine"_L1).toString();
            if (!texte.contains(q, Qt::CaseInsensitive)) {
                continue;
            }
        }
        rows.append(row);
    }
    // The newest imports first.
    std::sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("uploaded_at"_L1).toString() > b.value("uploaded_at"_L1).toString();
    });
    // A missing or unreadable offset reads as 0, and a negative one is raised to 0, so the index
    // below starts inside or after the list, never before it.
    const int offset = std::max(0, call.query(u"offset"_s).toInt());
    const int asked = call.query(u"limit"_s).toInt();
    // A missing, unreadable, zero or negative limit becomes 50, and a larger one is capped: 500
    // becomes 200.
    const int limit = std::clamp(asked > 0 ? asked : 50, 1, 200);
    QJsonArray items;
    // With 120 matching rows, an offset of 100 and a limit of 50 give the last 20. An offset past
    // the end gives an empty page, not an error.
    for (qsizetype i = offset; i < rows.size() && items.size() < limit; ++i) {
        items.append(legacyAnswer(rows[i]));
    }
    // The total counts the rows left by the filters, before paging, so the client can work out how
    // many pages there are. The offset and limit returned are the corrected ones.
    return reply::json(QJsonObject{{u"items"_s, items},
                                   {u"total_count"_s, static_cast<int>(rows.size())},
                                   {u"offset"_s, offset},
                                   {u"limit"_s, limit}});
}

local_http::HttpAnswer coffreStatistiques(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = refuseVault(backend, call, restoId, u"archive.list"_s)) {
        return *refused;
    }
    qint64 volume = 0;
    QJsonObject parType;
    QJsonObject parEditeur;
    QString debut;
    QString fin;
    const QList<QJsonObject> rows = backend.store().where(kLegacyDocuments, u"id_resto"_s, restoId);
    for (const QJsonObject& row : rows) {
        volume += legacyAnswer(row).value("size_bytes"_L1).toInteger();
        const QString type = row.value("type"_L1).toString();
        // A type not seen yet reads as 0, so its first document sets the count to 1.
        parType.insert(type, parType.value(type).toInt() + 1);
        const QString editeur = row.value("editeur_origine"_L1).toString();
        // Documents without a publisher are left out of this count, so its figures may add up to
        // less than the total.
        if (!editeur.isEmpty()) {
            parEditeur.insert(editeur, parEditeur.value(editeur).toInt() + 1);
        }
        // Both dates are tried against both bounds, so a document with only one of them still
        // counts. A single document with just an end of 31 March 2023 makes that day the earliest
        // and the latest. The comparison is on text and relies on ISO dates.
        for (const char* cle : {"periode_debut", "periode_fin"}) {
            const QString jour = row.value(QLatin1StringView(cle)).toString();
            if (jour.isEmpty()) {
                continue;
            }
            if (debut.isEmpty() || jour < debut) {
                debut = jour;
            }
            if (fin.isEmpty() || jour > fin) {
                fin = jour;
            }
        }
    }
    // With no dated document the two bounds are sent as null rather than as empty texts.
    return reply::json(
        QJsonObject{{u"id_resto"_s, restoId},
                    {u"total_count"_s, static_cast<int>(rows.size())},
                    {u"total_size_bytes"_s, volume},
                    {u"counts_by_type"_s, parType},
                    {u"counts_by_editeur"_s, parEditeur},
                    {u"periode_coverage"_s,
                     QJsonObject{{u"earliest"_s, debut.isEmpty() ? QJsonValue() : QJsonValue(debut)},
                                 {u"latest"_s, fin.isEmpty() ? QJsonValue() : QJsonValue(fin)}}}});
}

// This does not go through refuseVault: the terms have to be readable before they are accepted,
// and that check would refuse precisely the callers who need them. Only the restaurant is checked.
local_http::HttpAnswer coffreConditions(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    const auto terms = backend.store().firstWhere(kLegacyDisclaimers, u"id_resto"_s, restoId);
    if (!terms) {
        return reply::notFound(u"Coffre d'archives introuvable."_s);
    }
    return reply::json(QJsonObject{{u"accepted"_s, terms->value("accepted"_L1).toBool()},
                                   {u"accepted_at"_s, terms->value("accepted_at"_L1)},
                                   {u"disclaimer_text"_s, terms->value("disclaimer_text"_L1)}});
}

local_http::HttpAnswer coffreAccepter(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    const auto terms = backend.store().firstWhere(kLegacyDisclaimers, u"id_resto"_s, restoId);
    if (!terms) {
        return reply::notFound(u"Coffre d'archives introuvable."_s);
    }
    // Only the first acceptance is recorded. A repeated call gets the same answer but leaves the
    // original time and user in place.
    if (!terms->value("accepted"_L1).toBool()) {
        backend.store().merge(kLegacyDisclaimers, terms->value("id"_L1).toString(),
                              QJsonObject{{u"accepted"_s, true},
                                          {u"accepted_at"_s, area::isoTime(backend.now())},
                                          {u"accepted_by_user_id"_s, call.who.userId}});
    }
    return reply::noContent();
}

// Years a document must be kept, by type. Types not named fall to ten years, FEC and BILAN among
// them. The upload stores the result on the row and derives the earliest removal date from it.
int coffreDureeLegale(const QString& type) {
    if (type == u"BULLETIN_PAIE" || type == u"DSN") {
        return 5;
    }
    if (type == u"TICKET_Z" || type == u"ARCHIVE_NF525" || type == u"ATTESTATION_286_CGI" ||
        type == u"AUTRE") {
        return 6;
    }
    return 10;
}

local_http::HttpAnswer coffreTeleverser(DemoBackend& backend, const DemoCall& call) {
    QByteArray bytes;
    QString nom;
    QHash<QString, QString> champs;
    // The form is read in full before any check, because the restaurant id is itself one of its
    // fields and may come after the file. If several parts are named "file", the last one counts.
    for (const auto& part : call.request.multipart()) {
        if (part.name == u"file"_s) {
            bytes = part.body;
            nom = part.fileName;
        } else {
            champs.insert(part.name, QString::fromUtf8(part.body));
        }
    }
    const QString restoId = champs.value(u"id_resto"_s);
    if (auto refused = refuseVault(backend, call, restoId, u"archive.generate"_s)) {
        return *refused;
    }
    // Only the base name is kept: a name that is a path or nothing at all is refused.
    const QString base = QFileInfo(nom).fileName();
    // "a/b.pdf" is refused because its base name "b.pdf" differs from what was sent. The backslash
    // is tested separately, since QFileInfo takes it for a separator only on Windows.
    if (base.isEmpty() || base != nom || nom.contains(u'\\')) {
        return reply::error(400, u"Nom de fichier invalide."_s, u"LEGACY_FILENAME_INVALIDE"_s);
    }
    // Only the part after the last dot counts, in lower case: "export.2023.PDF" gives "pdf". A
    // name without a dot gives an empty extension, which the table does not contain.
    const QString extension = QFileInfo(base).suffix().toLower();
    if (!kLegacyMimes.contains(extension)) {
        return reply::error(415, u"Type de fichier non autorisé."_s, u"LEGACY_TYPE_FICHIER_REFUSE"_s);
    }
    if (bytes.size() > kLegacyMaxUpload) {
        return reply::error(413, u"Fichier trop volumineux."_s, u"LEGACY_DOCUMENT_TROP_VOLUMINEUX"_s);
    }
    // A PDF must begin with its signature. For the other extensions only emptiness is tested here.
    if (bytes.isEmpty() || (extension == u"pdf" && !bytes.startsWith("%PDF"))) {
        return reply::error(422, u"Fichier vide ou contenu incohérent avec l'extension."_s,
                            u"LEGACY_CONTENU_INVALIDE"_s);
    }
    const QString type = champs.value(u"type"_s);
    const QString titre = champs.value(u"titre"_s).trimmed();
    // Field errors are gathered rather than returned one by one, so a form with a wrong type and
    // no title gets both in one answer.
    QList<FieldError> erreurs;
    if (!kLegacyTypes.contains(type)) {
        erreurs.append({u"type"_s, u"Type de document inconnu."_s});
    }
    if (titre.isEmpty()) {
        erreurs.append({u"titre"_s, u"Ce champ est requis."_s});
    }
    if (!erreurs.isEmpty()) {
        return reply::invalid(erreurs);
    }
    // Turns a form date into midnight UTC text: "2024-03-31" becomes "2024-03-31T00:00:00.000Z". A
    // missing or invalid date becomes null and does not refuse the upload.
    const auto jour = [&champs](const QString& cle) -> QJsonValue {
        const QDate d = QDate::fromString(champs.value(cle), Qt::ISODate);
        return d.isValid() ? QJsonValue(d.toString(Qt::ISODate) + u"T00:00:00.000Z"_s) : QJsonValue();
    };
    const int duree = coffreDureeLegale(type);
    const QJsonValue fin = jour(u"periode_fin"_s);
    // Retention runs from the end of the period, or from today when there is none. The first ten
    // characters give back the plain date. A BULLETIN_PAIE ending on 31 March 2024 gets 5 years,
    // so 31 March 2029.
    const QDate depart =
        fin.isString() ? QDate::fromString(fin.toString().left(10), Qt::ISODate) : backend.now().date();
    const auto user = backend.store().find(u"users"_s, call.who.userId);
    const QString id = DemoStore::newId(u"legacy"_s);
    // For the publisher and the notes, a field left out of the form is stored as null, while one
    // sent empty stays an empty text. The hash is taken over the raw bytes, not over their encoded
    // form.
    QJsonObject row{
        {u"id"_s, id},
        {u"id_resto"_s, restoId},
        {u"type"_s, type},
        {u"editeur_origine"_s, champs.contains(u"editeur_origine"_s)
                                   ? QJsonValue(champs.value(u"editeur_origine"_s))
                                   : QJsonValue()},
        {u"periode_debut"_s, jour(u"periode_debut"_s)},
        {u"periode_fin"_s, fin},
        {u"titre"_s, titre},
        {u"notes"_s, champs.contains(u"notes"_s) ? QJsonValue(champs.value(u"notes"_s)) : QJsonValue()},
        {u"filename_origine"_s, base},
        {u"mime_type"_s, kLegacyMimes.value(extension)},
        {u"size_bytes"_s, static_cast<qint64>(bytes.size())},
        {u"sha256"_s,
         QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())},
        {u"uploaded_at"_s, area::isoTime(backend.now())},
        {u"uploaded_by_user_id"_s, call.who.userId},
        {u"uploaded_by_nom"_s, user ? QJsonValue(user->value("first_name"_L1).toString() + u' ' +
                                                 user->value("last_name"_L1).toString())
                                    : QJsonValue()},
        {u"duree_legale_annees"_s, duree},
        {u"peut_etre_supprime_le"_s,
         QString(depart.addYears(duree).toString(Qt::ISODate) + u"T00:00:00.000Z"_s)}};
    // JSON has no binary type, so the bytes are kept as Base64, which takes about a third more
    // room. coffreContenu decodes them again.
    row.insert(kLegacyBytes, QString::fromLatin1(bytes.toBase64()));
    backend.store().insert(kLegacyDocuments, row);
    return reply::json(legacyAnswer(row), 201);
}

local_http::HttpAnswer coffreContenu(DemoBackend& backend, const DemoCall& call) {
    const auto found = documentOfCaller(backend, call, u"archive.download"_s);
    // The refusal is tested first, and past it the variant holds the row. The row pointer points
    // into found, which must stay in scope as long as the pointer is used.
    if (const auto* refused = std::get_if<local_http::HttpAnswer>(&found)) {
        return *refused;
    }
    const QJsonObject* row = std::get_if<QJsonObject>(&found);
    // A mark on the row itself, not its size, decides this refusal, which lets a document be
    // refused for preview while coffreLien still gives its link.
    if (row->value("apercu_refuse"_L1).toBool()) {
        return reply::error(413, u"Document trop volumineux pour l'aperçu."_s,
                            u"LEGACY_DOCUMENT_TROP_VOLUMINEUX"_s);
    }
    const QString id = row->value("id"_L1).toString();
    const QString mime = row->value("mime_type"_L1).toString();
    QByteArray bytes;
    // Stored bytes come first: an uploaded photo also has an image type and would otherwise be
    // answered with the drawn picture. Seeded rows have no bytes, so their content is made on
    // demand, the picture for images and a page bearing the title for the rest.
    if (row->contains(kLegacyBytes)) {
        bytes = QByteArray::fromBase64(row->value(kLegacyBytes).toString().toLatin1());
    } else if (mime.startsWith(u"image/"_s)) {
        bytes = legacySeedPicture();
    } else {
        bytes = area::onePagePdf(row->value("titre"_L1).toString());
    }
    return local_http::HttpAnswer{200, bytes, {{"Content-Type", mime.toLatin1()}}};
}

local_http::HttpAnswer coffreLien(DemoBackend& backend, const DemoCall& call) {
    const auto found = documentOfCaller(backend, call, u"archive.download"_s);
    if (const auto* refused = std::get_if<local_http::HttpAnswer>(&found)) {
        return *refused;
    }
    const QJsonObject* row = std::get_if<QJsonObject>(&found);
    // The storage's signed address; the demo stores nothing there.
    const QString id = row->value("id"_L1).toString();
    // Both values go into one arg call, which fills the two places in a single pass. In two
    // chained calls, a "%2" inside the first value would be taken for a placeholder.
    return reply::json(
        QJsonObject{{u"download_url"_s, u"https://stockage.tavik.fr/coffre/%1/%2?signature=demo"_s.arg(
                                            id, row->value("filename_origine"_L1).toString())}});
}

local_http::HttpAnswer coffreRetirer(DemoBackend& backend, const DemoCall& call) {
    const auto found = documentOfCaller(backend, call, u"archive.delete"_s);
    if (const auto* refused = std::get_if<local_http::HttpAnswer>(&found)) {
        return *refused;
    }
    const QJsonObject* row = std::get_if<QJsonObject>(&found);
    // The declared period is checked after the rights, so only a caller allowed to delete learns
    // of it. The retention date on the row is not consulted here.
    if (row->value("periode_declaree"_L1).toBool()) {
        return reply::error(409, u"La période couverte par ce document est déclarée à la TVA."_s,
                            u"LEGACY_DOCUMENT_PERIODE_DECLAREE"_s);
    }
    const QString id = row->value("id"_L1).toString();
    backend.store().remove(kLegacyDocuments, id);
    return reply::noContent();
}

// The VAT documents of the last months, dated from today: for each month 2 to 7 before the
// current one its VAT recap and the acknowledgement of its return, but for month 4, whose
// acknowledgement is still missing. The months are declared: their documents cannot be removed.
void semerPiecesTva(DemoBackend& backend) {
    const QString restoId = u"resto-bistrot-halles"_s;
    // Month steps start from the first of the month, because counting back from a 31st would be
    // clamped in shorter months.
    const QDate premierDuMois(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    for (int avant = 7; avant >= 2; --avant) {
        const QDate debut = premierDuMois.addMonths(-avant);
        // One month on and one day back gives the last day whatever the month's length: from 1
        // February 2024 to 1 March, then 29 February.
        const QDate fin = debut.addMonths(1).addDays(-1);
        const QString mois = debut.toString(u"MM-yyyy"_s);
        // The last field is the day of the following month on which the piece was filed, as it is
        // added to the last day of the period.
        const struct {
            const char* type;
            QString titre;
            QString fichier;
            int jour;
        } pieces[] = {
            {"CA3_RECAPITULATIF", u"Récapitulatif TVA "_s + mois, u"recap-tva_"_s + mois + u".pdf"_s, 16},
            {"CA3_ACCUSE_RECEPTION", u"Accusé de réception CA3 "_s + mois, u"ar-ca3_"_s + mois + u".pdf"_s,
             19},
        };
        for (const auto& piece : pieces) {
            // Six months of two pieces less this one make eleven documents.
            if (avant == 4 && QLatin1StringView(piece.type) == "CA3_ACCUSE_RECEPTION"_L1) {
                continue;
            }
            // The page is made here only to measure and hash it; its bytes are not put in the row.
            // coffreContenu makes it again from the same title.
            const QByteArray contenu = area::onePagePdf(piece.titre);
            // For a period ending on 29 February 2024, adding 16 days gives 16 March and adding 19
            // gives 19 March, both at 08:45 UTC.
            const QDateTime depot(fin.addDays(piece.jour), QTime(8, 45), Qt::UTC);
            // The id is built from the month and the type, for instance
            // "legacy-tva-2024-02-ca3_recapitulatif", so it is unique within the loop and the same
            // for a given month. The declared mark at the end of the row is what makes
            // coffreRetirer answer 409.
            backend.store().insert(
                kLegacyDocuments,
                QJsonObject{
                    {u"id"_s, u"legacy-tva-%1-%2"_s.arg(debut.toString(u"yyyy-MM"_s),
                                                        QString::fromLatin1(piece.type).toLower())},
                    {u"id_resto"_s, restoId},
                    {u"type"_s, QString::fromLatin1(piece.type)},
                    {u"editeur_origine"_s, QJsonValue::Null},
                    {u"periode_debut"_s, area::isoTime(QDateTime(debut, QTime(0, 0), Qt::UTC))},
                    {u"periode_fin"_s, area::isoTime(QDateTime(fin, QTime(0, 0), Qt::UTC))},
                    {u"titre"_s, piece.titre},
                    {u"notes"_s, QJsonValue::Null},
                    {u"filename_origine"_s, piece.fichier},
                    {u"mime_type"_s, u"application/pdf"_s},
                    {u"size_bytes"_s, contenu.size()},
                    {u"sha256"_s, QString::fromLatin1(
                                      QCryptographicHash::hash(contenu, QCryptographicHash::Sha256).toHex())},
                    {u"uploaded_at"_s, area::isoTime(depot)},
                    {u"uploaded_by_user_id"_s, u"user-camille-moreau"_s},
                    {u"uploaded_by_nom"_s, u"Camille Moreau"_s},
                    {u"duree_legale_annees"_s, 6},
                    {u"peut_etre_supprime_le"_s,
                     area::isoTime(QDateTime(fin.addYears(6), QTime(0, 0), Qt::UTC))},
                    {u"periode_declaree"_s, true}});
        }
    }
}

}  // namespace

void addLegacyDocumentsArea(DemoBackend& backend) {
    // Once, with the seed: the pieces then live in the vault as the restaurant leaves them.
    if (backend.loadedSeed()) {
        semerPiecesTva(backend);
    }
    DemoBackend* b = &backend;
    // The routes are called long after this function has returned, so each one keeps its own
    // copies of the backend pointer and of the handler, not references to locals. The backend has
    // to outlive its routes.
    const auto on = [&backend, b](const char* method, const QString& pattern,
                                  local_http::HttpAnswer (*handler)(DemoBackend&, const DemoCall&)) {
        backend.route(method, pattern, Access::Person,
                      [b, handler](const DemoCall& call) { return handler(*b, call); });
    };
    on("GET", u"/legacy-documents/"_s, coffreLister);
    on("GET", u"/legacy-documents/stats"_s, coffreStatistiques);
    on("GET", u"/legacy-documents/disclaimer-status"_s, coffreConditions);
    on("POST", u"/legacy-documents/accept-disclaimer"_s, coffreAccepter);
    on("POST", u"/legacy-documents/upload"_s, coffreTeleverser);
    // The "{}" of the path is what documentOfCaller reads as argument 0. The three routes that
    // have it all go through that function, which makes the restaurant, right and terms checks for
    // them.
    on("GET", u"/legacy-documents/{}/content"_s, coffreContenu);
    on("GET", u"/legacy-documents/{}/download-url"_s, coffreLien);
    on("DELETE", u"/legacy-documents/{}"_s, coffreRetirer);
}

}  // namespace tavik::demo
