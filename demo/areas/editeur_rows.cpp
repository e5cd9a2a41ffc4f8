/*
 * Guards the publisher's routes and works out what they answer about purchases, VAT periods and
 * CA3 boxes. A request passes the check set by routeEditeur, then its handler, which surPiece can
 * build so that the purchase is already loaded. Amounts are read by centimes, added as integers
 * and written back by depuisCentimes, so that totals and comparisons are exact to the cent.
 * recalculerPiece derives a purchase's totals from its lines and payments, and detailDe gathers
 * the full answer with the help of the period, duplicate and undecided-line lookups. These
 * functions read the store but never write to it: they return changed copies, which the caller has
 * to save.
 */
#include "areas/editeur_rows.h"

#include <QRegularExpression>

#include <cstdlib>
#include <utility>

namespace tavik::demo::editeur {

// An empty result means the call may go on. Both flags are required, and an unknown user or an
// absent flag counts as a refusal, since toBool gives false for a missing value. The user's row is
// read again at each call, so a right withdrawn in the store takes effect on the next request.
std::optional<local_http::HttpAnswer> refuseUnlessSuperAdmin(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> user = backend.store().find(QStringLiteral("users"), call.who.userId);
    if (!user || !user->value(QStringLiteral("is_tavik_staff")).toBool() ||
        !user->value(QStringLiteral("is_super_admin")).toBool()) {
        return reply::error(403,
                            QStringLiteral("La gestion fiscale de Tavik est réservée au compte dirigeant."),
                            QStringLiteral("FORBIDDEN"));
    }
    return std::nullopt;
}

void routeEditeur(DemoBackend& backend, const QByteArray& method, const QString& pattern,
                  std::function<local_http::HttpAnswer(const DemoCall&)> handler) {
    DemoBackend* b = &backend;
    // The route itself is declared for Access::Person; the stricter check runs inside the wrapper.
    // The handler is moved into the closure because it has to survive this function's return.
    backend.route(method, pattern, Access::Person, [b, handler = std::move(handler)](const DemoCall& call) {
        if (auto refused = refuseUnlessSuperAdmin(*b, call)) {
            return *refused;
        }
        return handler(call);
    });
}

// Only loads the purchase and checks no right, so its result is meant to go through routeEditeur.
// The route's pattern needs a segment for the id, read as argument 0. The action receives its own
// copy: changing it does not change the stored row.
std::function<local_http::HttpAnswer(const DemoCall&)> surPiece(DemoBackend& backend, ActionSurPiece action) {
    DemoBackend* b = &backend;
    return [b, action = std::move(action)](const DemoCall& call) {
        const std::optional<QJsonObject> achat = b->store().find(kAchats, call.arg(0));
        return achat ? action(call, *achat)
                     : refus(404, QStringLiteral("EDITEUR_ACHAT_INTROUVABLE"),
                             QStringLiteral("Pièce introuvable."));
    };
}

local_http::HttpAnswer refus(int status, const QString& code, const QString& detail,
                             const QJsonObject& extra) {
    // The extra keys go in first, so that detail and code win if extra holds the same names.
    QJsonObject body = extra;
    body.insert(QStringLiteral("detail"), detail);
    body.insert(QStringLiteral("code"), code);
    return reply::json(body, status);
}

namespace {

// Plain UTF-16 pointers let the table be a compile-time constant; a QString is built only for the
// label that is asked for.
struct CaseCa3Formulaire {
    const char16_t* code;
    const char16_t* libelle;
};

// In the form's order.
constexpr CaseCa3Formulaire kCasesCa3[] = {
    {u"A1", u"Ventes, prestations de services"},
    {u"A3", u"Prestations de services d’un assujetti non établi en France (article 283-2 du CGI)"},
    {u"A4", u"Importations autoliquidées"},
    {u"B2", u"Acquisitions intracommunautaires"},
    {u"B4", u"Prestations de services autoliquidées (article 259 A du CGI)"},
    {u"08", u"Taux normal 20 %"},
    {u"09", u"Taux réduit 5,5 %"},
    {u"9B", u"Taux réduit 10 %"},
    {u"11", u"Taux particulier 2,1 %"},
    {u"14", u"Opérations imposables à un taux particulier"},
    {u"15", u"TVA antérieurement déduite à reverser"},
    {u"5B", u"Sommes à ajouter, y compris acompte congés"},
    {u"16", u"Total de la TVA brute due"},
    {u"17", u"Dont TVA sur acquisitions intracommunautaires"},
    {u"19", u"Biens constituant des immobilisations"},
    {u"20", u"Autres biens et services"},
    {u"21", u"Autre TVA à déduire"},
    {u"22", u"Report du crédit apparaissant ligne 27 de la précédente déclaration"},
    {u"2C", u"Sommes à imputer, y compris acompte congés"},
    {u"23", u"Total TVA déductible"},
};

}  // namespace

// An unknown code is returned as its own label, so the caller always has something to show. The
// comparison is exact: "9B" is found, "9b" is not.
QString libelleCaseCa3(const QString& code) {
    for (const CaseCa3Formulaire& c : kCasesCa3) {
        if (code == QStringView(c.code)) {
            return QString::fromUtf16(c.libelle);
        }
    }
    return code;
}

// The rank is the position in the table, from 0: "A1" gives 0 and "08" gives 5. An unknown code
// gets the table's size, 20, which sorts it after the known ones. Inserting a box shifts the
// following ranks, so they serve for ordering and not as lasting identifiers.
int rangCaseCa3(const QString& code) {
    int rang = 0;
    for (const CaseCa3Formulaire& c : kCasesCa3) {
        if (code == QStringView(c.code)) {
            return rang;
        }
        ++rang;
    }
    return rang;
}

QString caseTvaBruteAuTaux(qint64 baseCentimes, qint64 tvaCentimes) {
    // Rates in tenths of a percent; the VAT rounded half away from zero, as an invoice does.
    constexpr std::pair<qint64, const char16_t*> kTaux[] = {
        {200, u"08"}, {100, u"9B"}, {55, u"09"}, {21, u"11"}};
    // The first rate that fits wins, so the order matters on small amounts, where the one-cent
    // tolerance lets several rates match. A base of 10 cents with 1 cent of VAT gives 08: 20 %
    // expects 2 cents, which is within one, and 10 % is never tried. A zero base with zero VAT
    // also gives 08.
    for (const auto& [taux, code] : kTaux) {
        const qint64 produit = baseCentimes * taux;
        // Cents times tenths of a percent must be divided by 1000, and integer division drops the
        // remainder towards zero. Adding or subtracting 500 first turns that into rounding: 100
        // cents at 5.5 % make 5500, then 6000, so 6 cents, and -100 cents make -6.
        const qint64 attendue = (produit >= 0 ? produit + 500 : produit - 500) / 1000;
        if (std::llabs(attendue - tvaCentimes) <= 1) {
            return QString::fromUtf16(code);
        }
    }
    return QStringLiteral("14");
}

// Parses the digits itself instead of multiplying a floating-point value by 100, which could land
// just under the right cent. A JSON number is first written with four decimals and then follows
// the same path as a text. A decimal comma or an inner space does not match the pattern and gives
// 0.
qint64 centimes(const QJsonValue& montant) {
    QString texte =
        montant.isDouble() ? QString::number(montant.toDouble(), 'f', 4) : montant.toString().trimmed();
    static const QRegularExpression forme(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = forme.match(texte);
    // The pattern also accepts an empty text, a lone sign or a lone point, because both groups of
    // digits are optional. The second test turns these into 0.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) {
        return 0;
    }
    // The added zeros guarantee the three digits read below, however short the fraction is: "5"
    // becomes "5000", hence 50 cents.
    const QString fraction = m.captured(3) + QStringLiteral("000");
    qint64 v = m.captured(2).toLongLong() * 100 + fraction.left(2).toLongLong();
    // The third decimal alone decides the rounding. For "12.345", 1200 + 34 gives 1234 and the 5
    // raises it to 1235; "12.3449" stays at 1234.
    if (fraction[2] >= u'5') {
        ++v;
    }
    // The sign is applied after rounding, so negative amounts mirror positive ones: "-12.345"
    // gives -1235.
    return m.captured(1) == u"-" ? -v : v;
}

// The sign is written apart because it would be lost on amounts below one euro: -5 / 100 is 0, yet
// the text must be "-0.05". The cents are padded to two digits, so 1205 gives "12.05" and not
// "12.5".
QString depuisCentimes(qint64 c) {
    const qint64 m = c < 0 ? -c : c;
    return QStringLiteral("%1%2.%3")
        .arg(c < 0 ? QStringLiteral("-") : QString())
        .arg(m / 100)
        .arg(m % 100, 2, 10, QLatin1Char('0'));
}

QString numeroNormalise(const QString& numero) {
    // Upper case comes first, as the next step keeps only A to Z and digits and would otherwise
    // delete lower-case letters. "inv-12/a" gives "INV12A", and a number made only of punctuation
    // gives an empty text.
    QString n = numero.toUpper();
    n.remove(QRegularExpression(QStringLiteral("[^A-Z0-9]")));
    return n;
}

// Dates are compared as texts, which follows the calendar only for the year-month-day form with
// padded zeros. Both bounds belong to the period. If two periods overlap, the first row in the
// store's order is returned.
std::optional<QJsonObject> periodeCouvrant(DemoBackend& backend, const QString& jour) {
    for (const QJsonObject& p : backend.store().rows(kPeriodes)) {
        if (p.value(QStringLiteral("date_debut")).toString() <= jour &&
            jour <= p.value(QStringLiteral("date_fin")).toString()) {
            return p;
        }
    }
    return std::nullopt;
}

// The moves are derived from the status each time and set on the copy received. PREPAREE is the
// one status with two ways out, filing or reopening. A status not listed here, such as one reached
// after locking, gets an empty array, so the key is always present.
QJsonObject periodeRepondue(QJsonObject periode) {
    const QString statut = periode.value(QStringLiteral("statut")).toString();
    QJsonArray transitions;
    if (statut == u"BROUILLON") {
        transitions = {QStringLiteral("preparer")};
    } else if (statut == u"PREPAREE") {
        transitions = {QStringLiteral("deposer"), QStringLiteral("rouvrir")};
    } else if (statut == u"DEPOSEE") {
        transitions = {QStringLiteral("verrouiller")};
    }
    periode.insert(QStringLiteral("transitions_possibles"), transitions);
    return periode;
}

// The lines and payments are the source and the totals are overwritten from them, so a total
// edited by hand does not survive this call. Each amount is rounded to the cent before it is
// added. One line of 100.00 with 20.00 of VAT gives 120.00 in total. Without lines the three
// totals become "0.00".
QJsonObject recalculerPiece(QJsonObject achat) {
    qint64 ht = 0;
    qint64 tva = 0;
    QJsonArray lignes = achat.value(QStringLiteral("lignes_tva")).toArray();
    for (const QJsonValue& l : lignes) {
        ht += centimes(l.toObject().value(QStringLiteral("base_ht")));
        tva += centimes(l.toObject().value(QStringLiteral("montant_tva")));
    }
    qint64 paye = 0;
    for (const QJsonValue& p : achat.value(QStringLiteral("paiements")).toArray()) {
        paye += centimes(p.toObject().value(QStringLiteral("montant")));
    }
    const qint64 ttc = ht + tva;
    achat.insert(QStringLiteral("montant_ht_eur"), depuisCentimes(ht));
    achat.insert(QStringLiteral("montant_tva_eur"), depuisCentimes(tva));
    achat.insert(QStringLiteral("montant_ttc_eur"), depuisCentimes(ttc));
    achat.insert(QStringLiteral("montant_paye"), depuisCentimes(paye));
    // With 120.00 due, nothing paid gives NON_PAYE, 50.00 gives PARTIEL and 120.00 or more gives
    // PAYE. The first test also makes a zero total without payment NON_PAYE. The ttc > 0 condition
    // matters for negative totals: without it, the smallest positive payment would exceed the
    // total and mark the piece as paid.
    achat.insert(QStringLiteral("statut_paiement"), paye <= 0                  ? QStringLiteral("NON_PAYE")
                                                    : (ttc > 0 && paye >= ttc) ? QStringLiteral("PAYE")
                                                                               : QStringLiteral("PARTIEL"));
    achat.insert(QStringLiteral("numero_normalise"),
                 numeroNormalise(achat.value(QStringLiteral("numero")).toString()));
    return achat;
}

QJsonArray lignesATrancher(const QJsonObject& achat) {
    QJsonArray numeros;
    const QJsonArray lignes = achat.value(QStringLiteral("lignes_tva")).toArray();
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QJsonObject l = lignes[i].toObject();
        // A key that is absent and one set to null are distinct in Qt's JSON, and both mean that
        // no mechanism was chosen.
        const bool sansMecanisme = l.value(QStringLiteral("mecanisme_tva")).isNull() ||
                                   l.value(QStringLiteral("mecanisme_tva")).isUndefined();
        // Either a QUALIFIEE status or the user's confirmation settles a line. Neither replaces a
        // mechanism: a confirmed line without one is still reported.
        const bool aVerifier =
            l.value(QStringLiteral("statut_qualification")).toString() != u"QUALIFIEE" &&
            l.value(QStringLiteral("origine_decision")).toString() != u"CONFIRMEE_UTILISATEUR";
        if (sansMecanisme || aVerifier) {
            numeros.append(int(i + 1));
        }
    }
    return numeros;
}

QJsonArray doublonsDe(DemoBackend& backend, const QJsonObject& achat) {
    QJsonArray trouves;
    const QString numero = numeroNormalise(achat.value(QStringLiteral("numero")).toString());
    for (const QJsonObject& autre : backend.store().rows(kAchats)) {
        // The piece itself is skipped by its id. The test for an empty number prevents all the
        // unnumbered pieces of one supplier from being reported as duplicates of each other.
        if (autre.value(QStringLiteral("id")) == achat.value(QStringLiteral("id")) ||
            autre.value(QStringLiteral("fournisseur_id")) != achat.value(QStringLiteral("fournisseur_id")) ||
            numeroNormalise(autre.value(QStringLiteral("numero")).toString()) != numero || numero.isEmpty()) {
            continue;
        }
        // Gives a short summary of the other piece rather than its whole row.
        trouves.append(
            QJsonObject{{QStringLiteral("id"), autre.value(QStringLiteral("id"))},
                        {QStringLiteral("type"), autre.value(QStringLiteral("type"))},
                        {QStringLiteral("numero"), autre.value(QStringLiteral("numero"))},
                        {QStringLiteral("date_facture"), autre.value(QStringLiteral("date_facture"))},
                        {QStringLiteral("montant_ttc_eur"), autre.value(QStringLiteral("montant_ttc_eur"))},
                        {QStringLiteral("statut_saisie"), autre.value(QStringLiteral("statut_saisie"))}});
    }
    return trouves;
}

namespace {

// The mechanism the supplier's record proposes for a piece of a nature: bought in France (Monaco
// counts as France), acquired from another member state, imported, or a service whose VAT the
// buyer owes. Never what the piece's own saved mechanism says: that one may be forced by hand.
QString mecanismeDuFournisseur(DemoBackend& backend, const QJsonObject& achat) {
    const std::optional<QJsonObject> fournisseur = backend.store().find(
        QStringLiteral("editeur_fournisseurs"), achat.value(QStringLiteral("fournisseur_id")).toString());
    // Without a supplier row there is no zone to reason from, so the mechanism saved on the piece
    // is returned instead.
    if (!fournisseur) {
        return achat.value(QStringLiteral("mecanisme")).toString();
    }
    const QString zone = fournisseur->value(QStringLiteral("zone")).toString();
    const bool services = achat.value(QStringLiteral("nature")).toString() == u"SERVICES";
    // France is tested before the nature, so a French service is ACHAT_FRANCE and not a reverse
    // charge. For other zones, services share one mechanism whether the supplier is in the EU or
    // beyond. Goods depend on the zone, and one that is neither FRANCE nor UE, even an absent one,
    // counts as an import.
    if (zone == u"FRANCE") {
        return QStringLiteral("ACHAT_FRANCE");
    }
    if (services) {
        return QStringLiteral("AUTOLIQ_SERVICE_ETRANGER");
    }
    return zone == u"UE" ? QStringLiteral("AIC_BIENS") : QStringLiteral("IMPORT_BIENS");
}

}  // namespace

// Builds the answer from the piece as given, without recomputing its totals. The keys exigibilite,
// periode and doublon appear only when there is something to say, so a reader must test for them;
// achat, mecanisme_propose and avertissements are always there.
QJsonObject detailDe(DemoBackend& backend, const QJsonObject& achat) {
    const QString mecanisme = achat.value(QStringLiteral("mecanisme")).toString();
    // The piece's own chargeability date, as the lists show it: a French service not yet paid has
    // none (its right to deduct arises at payment), whatever its date of supply.
    const QString jour = achat.value(QStringLiteral("date_exigibilite")).toString();
    // Relies on the mechanism saved on the piece, not on the proposed one, so a choice forced by
    // hand also changes the rule explained below. The prefix covers the service variants, while
    // goods bought in the EU or imported have to be named.
    const bool autoliquide =
        mecanisme.startsWith(u"AUTOLIQ") || mecanisme == u"AIC_BIENS" || mecanisme == u"IMPORT_BIENS";
    QJsonObject detail{{QStringLiteral("achat"), achat},
                       {QStringLiteral("mecanisme_propose"), mecanismeDuFournisseur(backend, achat)}};
    // Without a chargeability date there is neither a rule to explain nor a period to look for, so
    // both keys are left out. With one, the whole amount forms a single fraction on that day.
    if (!jour.isEmpty()) {
        detail.insert(
            QStringLiteral("exigibilite"),
            QJsonObject{
                // The rule's name as a person reads it: the chip shows it as it comes.
                {QStringLiteral("regle_appliquee"),
                 autoliquide ? QStringLiteral("Au fait générateur") : QStringLiteral("À l’encaissement")},
                {QStringLiteral("explication_fr"),
                 autoliquide ? QStringLiteral("La TVA autoliquidée est exigible à la réalisation de "
                                              "la prestation.")
                             : QStringLiteral("La TVA d’une prestation est exigible à son paiement.")},
                {QStringLiteral("reference_legale"),
                 autoliquide ? QStringLiteral("CGI, art. 283-2") : QStringLiteral("CGI, art. 269")},
                {QStringLiteral("date_exigibilite"), jour},
                {QStringLiteral("fractions"),
                 QJsonArray{QJsonObject{
                     {QStringLiteral("date"), jour},
                     {QStringLiteral("part_ht"), achat.value(QStringLiteral("montant_ht_eur"))},
                     {QStringLiteral("part_tva"), achat.value(QStringLiteral("montant_tva_eur"))}}}}});
        // A date that falls in no known period still gets its chargeability, just without the
        // period key.
        if (const std::optional<QJsonObject> p = periodeCouvrant(backend, jour)) {
            detail.insert(QStringLiteral("periode"),
                          QJsonObject{{QStringLiteral("id"), p->value(QStringLiteral("id"))},
                                      {QStringLiteral("libelle"), p->value(QStringLiteral("libelle"))},
                                      {QStringLiteral("date_debut"), p->value(QStringLiteral("date_debut"))},
                                      {QStringLiteral("date_fin"), p->value(QStringLiteral("date_fin"))},
                                      {QStringLiteral("statut"), p->value(QStringLiteral("statut"))},
                                      {QStringLiteral("est_figee"), p->value(QStringLiteral("est_figee"))}});
        }
    }
    QJsonArray avertissements;
    if (!lignesATrancher(achat).isEmpty()) {
        avertissements.append(QJsonObject{
            {QStringLiteral("code"), QStringLiteral("QUALIFICATION_A_VERIFIER")},
            {QStringLiteral("message"), QStringLiteral("Des lignes n’ont pas de traitement TVA tranché : "
                                                       "précisez leur catégorie ou confirmez-le.")},
            {QStringLiteral("severite"), QStringLiteral("CRITIQUE")}});
    }
    // The claimed total excluding VAT against the sum of the lines' bases.
    qint64 bases = 0;
    for (const QJsonValue& l : achat.value(QStringLiteral("lignes_tva")).toArray()) {
        bases += centimes(l.toObject().value(QStringLiteral("base_ht")));
    }
    // A piece without lines has nothing to compare and raises no warning. Both sides are in cents,
    // so "100" and "100.00" are equal. After recalculerPiece the two agree by construction; a gap
    // therefore points to a total that was set in another way.
    if (!achat.value(QStringLiteral("lignes_tva")).toArray().isEmpty() &&
        bases != centimes(achat.value(QStringLiteral("montant_ht_eur")))) {
        avertissements.append(
            QJsonObject{{QStringLiteral("code"), QStringLiteral("TOTAUX_LIGNES_ECART")},
                        {QStringLiteral("message"),
                         QStringLiteral("Le total HT de la pièce ne correspond pas à la somme des "
                                        "bases de ses lignes.")},
                        {QStringLiteral("severite"), QStringLiteral("AVERTISSEMENT")}});
    }
    // The case is ignored, so "eur" counts as euros. A piece with no currency recorded does not
    // equal EUR and gets the notice too.
    if (achat.value(QStringLiteral("devise")).toString().toUpper() != u"EUR") {
        avertissements.append(QJsonObject{
            {QStringLiteral("code"), QStringLiteral("CONVERSION_DEVISE")},
            {QStringLiteral("message"), QStringLiteral("Pièce en devise : le montant en euros vient du taux "
                                                       "enregistré sur la pièce.")},
            {QStringLiteral("severite"), QStringLiteral("INFO")}});
    }
    const QJsonArray doublons = doublonsDe(backend, achat);
    if (!doublons.isEmpty()) {
        detail.insert(QStringLiteral("doublon"),
                      QJsonObject{{QStringLiteral("existe"), true},
                                  {QStringLiteral("numero_normalise"),
                                   numeroNormalise(achat.value(QStringLiteral("numero")).toString())},
                                  {QStringLiteral("achats"), doublons}});
    }
    detail.insert(QStringLiteral("avertissements"), avertissements);
    return detail;
}

}  // namespace tavik::demo::editeur
