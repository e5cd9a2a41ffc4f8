/*
 * Fills the patterns declared in RouteNames to make locations ready for navigation. Ids go through
 * withId and pathSegment into the path, while other values go through queryPart or
 * buildQueryString behind a "?". The builders check nothing: they return a string for whatever
 * value they are given, empty ones included.
 */
#include "router/route_names.h"

#include "platform/routing/location.h"

#include <QUrl>

namespace tavik {

namespace {

// The pattern's fixed part followed by the value as one segment: "/admin/restos/:id" -> "/admin/restos/<id>".
QString withId(const QString& pattern, const QString& id) {
    // Keeps everything up to and including the last "/", then appends the id: "a/b" in
    // "/admin/restos/:id" gives "/admin/restos/a%2Fb". Only the last segment is replaced, so a
    // pattern must end with its parameter and have no other. An empty id leaves the path ending in
    // "/".
    return pattern.left(pattern.lastIndexOf(u'/') + 1) + RouteNames::pathSegment(id);
}

QString queryPart(const QString& key, const QString& value) {
    // Only the value is encoded; the key is written as it stands and must need no encoding.
    return key + u'=' + encodeQueryComponent(value);
}

}  // namespace

QString RouteNames::pathSegment(const QString& value) {
    // Percent-encoding leaves dots alone, so these two values would stay path steps: ".." after
    // "/admin/restos/" would lead back to "/admin/". The replacement works on a copy, the argument
    // being const.
    if (value == u"." || value == u"..") {
        return QString(value).replace(u'.', QStringLiteral("%2E"));
    }
    // The encoded bytes are plain ASCII, so reading them as Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString RouteNames::adminEditeurAchatDetailFor(const QString& id) {
    return withId(adminEditeurAchatDetail, id);
}
QString RouteNames::adminEditeurAvoirDetailFor(const QString& id) {
    return withId(adminEditeurAvoirDetail, id);
}
QString RouteNames::adminEditeurTvaCa3PourPeriode(const QString& periodeId) {
    return adminEditeurTvaCa3.path + u'?' + queryPart(QStringLiteral("periode"), periodeId);
}
QString RouteNames::adminRestoDetailFor(const QString& restoId) {
    return withId(adminRestoDetail, restoId);
}
QString RouteNames::conditionsClientFor(const QString& restoId) {
    // The route has no parameter in its path, so the id travels in the query: "42" gives
    // "/client/conditions?resto=42".
    return clientConditions.path + u'?' + queryPart(QStringLiteral("resto"), restoId);
}
QString RouteNames::reservationPublicConfirmationFor(const QString& reservationId) {
    return withId(reservationPublicConfirmation, reservationId);
}
QString RouteNames::reservationPublicWizardFor(const QString& restoId) {
    return withId(reservationPublicWizard, restoId);
}
QString RouteNames::staffAchatsAvoirNouvelleFor(const QString& documentId) {
    return withId(staffAchatsAvoirNouvelle, documentId);
}
QString RouteNames::staffAchatsBonCommandeDetailFor(const QString& id) {
    return withId(staffAchatsBonCommandeDetail, id);
}
QString RouteNames::staffAchatsFactureAchatDetailFor(const QString& id) {
    return withId(staffAchatsFactureAchatDetail, id);
}
QString RouteNames::staffAchatsFactureModifierFor(const QString& id) {
    return withId(staffAchatsFactureModifier, id);
}
QString RouteNames::staffAchatsFactureNouvelleFor(const QString& documentId) {
    return withId(staffAchatsFactureNouvelle, documentId);
}
QString RouteNames::staffAchatsFournisseurDetailFor(const QString& id) {
    return withId(staffAchatsFournisseurDetail, id);
}
QString RouteNames::staffClientsProDetailFor(const QString& id) {
    return withId(staffClientsProDetail, id);
}
QString RouteNames::staffComptabiliteGrandLivreFor(const QString& compte, const QString& debut,
                                                   const QString& fin) {
    // The account ends the path and the two bounds follow in the query: "512", "1" and "9" give
    // "/staff/comptabilite/grand-livre/512?debut=1&fin=9".
    return withId(staffComptabiliteGrandLivre, compte) + u'?' + queryPart(QStringLiteral("debut"), debut) +
           u'&' + queryPart(QStringLiteral("fin"), fin);
}
QString RouteNames::staffEtablissementDeviceDetailFor(const QString& id) {
    return withId(staffEtablissementDeviceDetail, id);
}
QString RouteNames::staffEtablissementEmployeDetailFor(const QString& id) {
    return withId(staffEtablissementEmployeDetail, id);
}
QString RouteNames::staffEtablissementTableDetailFor(const QString& id) {
    return withId(staffEtablissementTableDetail, id);
}
QString RouteNames::staffExploitationResumeTableFor(const QString& idTable,
                                                    const std::optional<QString>& idCommande, bool isComptoir,
                                                    int numTable) {
    QueryItems query;
    // An absent order and an empty one are treated alike: the key is left out altogether instead
    // of being sent without a value.
    if (idCommande && !idCommande->isEmpty()) {
        query.append({QStringLiteral("idCommande"), *idCommande});
    }
    // The number and the flag are added in every case, so the query is never empty and the "?"
    // below always has something after it.
    query.append({QStringLiteral("numTable"), QString::number(numTable)});
    query.append(
        {QStringLiteral("isComptoir"), isComptoir ? QStringLiteral("true") : QStringLiteral("false")});
    return withId(staffExploitationResumeTable, idTable) + u'?' + buildQueryString(query);
}
QString RouteNames::staffStocksArticleDetailFor(const QString& id) {
    return withId(staffStocksArticleDetail, id);
}
QString RouteNames::staffStocksEntreeStockBcFor(const QString& bcId, const std::optional<QString>& origine) {
    const QString path = withId(staffStocksEntreeStockBc, bcId);
    // Only presence counts here: an origine that is present but empty still adds the key, unlike
    // idCommande above.
    return origine ? path + u'?' + queryPart(QStringLiteral("origine"), *origine) : path;
}
QString RouteNames::staffStocksEntreeStockEFactureFor(const QString& receptionId, const QString& origine) {
    // The origine is not optional for this route, so the query is always written.
    return withId(staffStocksEntreeStockEFacture, receptionId) + u'?' +
           queryPart(QStringLiteral("origine"), origine);
}
QString RouteNames::staffStocksInventaireSessionFor(const QString& id) {
    return withId(staffStocksInventaireSession, id);
}
QString RouteNames::staffVentesSessionCaisseDetailFor(const QString& id) {
    return withId(staffVentesSessionCaisseDetail, id);
}
QString RouteNames::staffVentesTicketZDetailFor(const QString& id) {
    return withId(staffVentesTicketZDetail, id);
}

}  // namespace tavik
