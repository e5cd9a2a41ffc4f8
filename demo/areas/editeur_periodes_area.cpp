// The publisher's VAT periods (super-administrators only): the list, one period, its moves
// (prepare, file, lock, reopen) as the server allows them, the deadline confirmation, the CA3
// return (computed live from the validated pieces, read from the sealed snapshot once filed) and
// the corrections awaiting a decision on a period; and the corrections of a validated piece.

#include "areas/demo_areas.h"
#include "areas/editeur_corrections.h"
#include "areas/editeur_rows.h"

#include <QJsonArray>

#include <algorithm>
#include <map>
#include <vector>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;
using namespace editeur;

local_http::HttpAnswer periodeIntrouvable() {
    return refus(404, u"EDITEUR_PERIODE_INTROUVABLE"_s, u"Période introuvable."_s);
}

// One box of the return: its base, its amount and the pieces feeding it.
struct CaseCa3 {
    QString numero;
    QString libelle;
    qint64 base = 0;
    qint64 montant = 0;
    // These two flags, not the values, decide which columns the line shows, so a box can show 0.00
    // or leave a column out.
    bool aUneBase = false;
    bool aUnMontant = false;
    QJsonArray contributeurs;
};

// Answers the return of a period in one of two ways: copied from its snapshot if it has one,
// otherwise computed from its validated purchases and regularisations, with warnings. It only
// reads the store, so the preparation check and the filing can both call it.
QJsonObject ca3De(DemoBackend& backend, const QJsonObject& periode) {
    const QString id = periode.value(u"id"_s).toString();
    QJsonObject ca3{{u"periode_id"_s, id},
                    {u"libelle"_s, periode.value(u"libelle"_s)},
                    {u"date_debut"_s, periode.value(u"date_debut"_s)},
                    {u"date_fin"_s, periode.value(u"date_fin"_s)},
                    {u"statut"_s, periode.value(u"statut"_s)},
                    {u"millesime_ca3"_s, 2026},
                    {u"version_moteur"_s, u"2026.3"_s},
                    {u"report_credit_anterieur"_s, u"0.00"_s},
                    {u"remboursement_demande"_s, u"0.00"_s},
                    {u"nb_ventes"_s, 0},
                    {u"nb_regularisations"_s, 0}};
    // The test is on the snapshot, not on the status. While filing, deplacer has already set
    // DEPOSEE but no snapshot exists yet, so the figures are still computed live.
    const QJsonObject snapshot = periode.value(u"_ca3_snapshot"_s).toObject();
    if (!snapshot.isEmpty()) {
        for (auto it = snapshot.begin(); it != snapshot.end(); ++it) {
            ca3.insert(it.key(), it.value());
        }
        // Set after the copy so that these values win over keys of the same name in the snapshot.
        // The lines are empty because deplacer does not seal them.
        ca3.insert(u"source"_s, u"SNAPSHOT"_s);
        ca3.insert(u"est_bloquante"_s, false);
        ca3.insert(u"declaration_neant"_s, false);
        ca3.insert(u"hash_snapshot"_s, periode.value(u"hash_snapshot"_s));
        ca3.insert(u"lignes"_s, QJsonArray());
        return ca3;
    }
    std::map<QString, CaseCa3> cases;
    // Adds one contribution to a box, creating it at zero on first use. Two purchases with 20.00
    // and 10.00 of VAT on box 20 give a single line of 30.00 with two contributors. aUneBase
    // chooses the column the call turns on: the base when true, the amount when false. A flag once
    // on stays on.
    const auto ajouter = [&cases](const QString& code, const QString& libelle, qint64 base, qint64 montant,
                                  bool aUneBase, const QString& piece, const QString& nature = u"ACHAT"_s) {
        CaseCa3& c = cases[code];
        c.numero = code;
        c.libelle = libelle.isEmpty() ? libelleCaseCa3(code) : libelle;
        c.base += base;
        c.montant += montant;
        c.aUneBase = c.aUneBase || aUneBase;
        c.aUnMontant = c.aUnMontant || !aUneBase;
        c.contributeurs.append(QJsonObject{{u"id"_s, piece}, {u"nature"_s, nature}});
    };
    qint64 brut = 0;
    qint64 deductible = 0;
    int pieces = 0;
    QJsonArray avertissements;
    // Purchases come in through the period they are attached to, whatever their own dates; those
    // not validated are left out of the figures and of the count.
    for (const QJsonObject& a : backend.store().where(kAchats, u"periode_rattachement_id"_s, id)) {
        if (a.value(u"statut_saisie"_s) != u"VALIDEE"_s) {
            continue;
        }
        ++pieces;
        const QString piece = a.value(u"id"_s).toString();
        const QString mecanisme = a.value(u"mecanisme"_s).toString();
        const qint64 ht = centimes(a.value(u"montant_ht_eur"_s));
        const qint64 tva = centimes(a.value(u"montant_tva_eur"_s));
        const QString boxDeduction = a.value(u"nature"_s) == u"IMMOBILISATION"_s ? u"19"_s : u"20"_s;
        // VAT already charged by a French supplier is only deducted: it adds nothing to the gross
        // VAT and shows no base.
        if (mecanisme == u"ACHAT_FRANCE") {
            ajouter(boxDeduction, {}, 0, tva, false, piece);
            deductible += tva;
        } else if (mecanisme == u"AUTOLIQ_SERVICE_ETRANGER" || mecanisme == u"AUTOLIQ_SERVICE_259A" ||
                   mecanisme == u"AIC_BIENS" || mecanisme == u"IMPORT_BIENS") {
            // The enclosing test admits four mechanisms, so the last arm, A3, can only be
            // AUTOLIQ_SERVICE_ETRANGER. A mechanism added to that test needs its own arm here, or
            // it would land on A3.
            const QString boxBase = mecanisme == u"AIC_BIENS"              ? u"B2"_s
                                    : mecanisme == u"IMPORT_BIENS"         ? u"A4"_s
                                    : mecanisme == u"AUTOLIQ_SERVICE_259A" ? u"B4"_s
                                                                           : u"A3"_s;
            // The operation at its base in frame A, its VAT at its rate among the gross VAT (the
            // intra-community share again on line 17, a "dont" line), deducted on 19 or 20.
            ajouter(boxBase, {}, ht, 0, true, piece);
            const QString boxTaux = caseTvaBruteAuTaux(ht, tva);
            ajouter(boxTaux, {}, ht, tva, true, piece);
            // The call above passed aUneBase as true, which turns on the base column only. The
            // amount is turned on by hand so that the rate line shows both.
            cases[boxTaux].aUnMontant = true;
            if (mecanisme == u"AIC_BIENS") {
                ajouter(u"17"_s, {}, 0, tva, false, piece);
            }
            ajouter(boxDeduction, {}, 0, tva, false, piece);
            brut += tva;
            deductible += tva;
        } else if (mecanisme != u"HORS_CHAMP") {
            // An unknown mechanism enters no total; its critical severity is what makes the return
            // blocking further down. HORS_CHAMP gives neither line nor warning, yet it has been
            // counted as a piece, so a period holding only such pieces is not a nil return.
            avertissements.append(QJsonObject{{u"code"_s, u"MECANISME_NON_GERE"_s},
                                              {u"severite"_s, u"CRITIQUE"_s},
                                              {u"message"_s,
                                               u"Une pièce porte un mécanisme que le moteur ne sait "
                                               u"pas déclarer."_s},
                                              {u"pieces"_s, QJsonArray{piece}},
                                              {u"est_bloquant"_s, true}});
        }
    }
    // The regularisations this period carries: each on its own line, adding to the VAT due or
    // to the VAT deducted; a reverse charge caught up is declared whole (base, VAT due, deduction).
    int regularisations = 0;
    for (const QJsonObject& r :
         backend.store().where(u"editeur_regularisations"_s, u"periode_rattrapage_id"_s, id)) {
        ++regularisations;
        const QString reference = r.value(u"id"_s).toString();
        const QString type = r.value(u"type"_s).toString();
        const QString code = r.value(u"code_ligne_ca3"_s).toString();
        const qint64 montant = centimes(r.value(u"montant"_s));
        const QString libelle = r.value(u"libelle_ligne"_s).toString();
        if (type == u"AUTOLIQUIDATION_OMISE") {
            const qint64 base = centimes(r.value(u"base_ht_origine"_s));
            ajouter(code, {}, base, 0, true, reference, u"REGULARISATION"_s);
            const QString boxTaux = caseTvaBruteAuTaux(base, montant);
            ajouter(boxTaux, {}, base, montant, true, reference, u"REGULARISATION"_s);
            cases[boxTaux].aUnMontant = true;
            if (code == u"B2") {
                ajouter(u"17"_s, {}, 0, montant, false, reference, u"REGULARISATION"_s);
            }
            ajouter(u"20"_s, {}, 0, montant, false, reference, u"REGULARISATION"_s);
            brut += montant;
            deductible += montant;
        } else if (type == u"OMISSION_TVA_DEDUCTIBLE" || type == u"EXCEDENT_CONSTATE") {
            ajouter(code, libelle, 0, montant, false, reference, u"REGULARISATION"_s);
            deductible += montant;
        } else {
            // Every type not named above ends here and raises the gross VAT. A new type that
            // should be deducted has to be added to the test above.
            ajouter(code, libelle, 0, montant, false, reference, u"REGULARISATION"_s);
            brut += montant;
        }
    }
    ca3.insert(u"nb_regularisations"_s, regularisations);
    // The two totals, as the form prints them between the lines they sum.
    if (brut != 0) {
        cases[u"16"_s] = CaseCa3{u"16"_s, libelleCaseCa3(u"16"_s), 0, brut, false, true, {}};
    }
    if (deductible != 0) {
        cases[u"23"_s] = CaseCa3{u"23"_s, libelleCaseCa3(u"23"_s), 0, deductible, false, true, {}};
    }
    // The map orders codes as text, which puts "20" before "A3", so the lines are sorted again by
    // their rank on the form. Pointers avoid copying the boxes and stay valid as long as no box is
    // erased from the map.
    std::vector<const CaseCa3*> dansLOrdre;
    for (const auto& [code, c] : cases) {
        dansLOrdre.push_back(&c);
    }
    std::stable_sort(dansLOrdre.begin(), dansLOrdre.end(), [](const CaseCa3* a, const CaseCa3* b) {
        return rangCaseCa3(a->numero) < rangCaseCa3(b->numero);
    });
    QJsonArray lignes;
    for (const CaseCa3* ligne : dansLOrdre) {
        const CaseCa3& c = *ligne;
        const QString& code = c.numero;
        QJsonObject l{{u"code_dgfip"_s, code},
                      {u"numero_affiche"_s, c.numero},
                      {u"libelle"_s, c.libelle},
                      {u"contributeurs"_s, c.contributeurs}};
        // A column that was never fed is left out of the line instead of being sent as zero.
        if (c.aUneBase) {
            l.insert(u"base_ht"_s, depuisCentimes(c.base));
        }
        if (c.aUnMontant) {
            l.insert(u"montant"_s, depuisCentimes(c.montant));
        }
        lignes.append(l);
    }
    // The returns due and not filed, this one and those before it: each a late filing.
    const QDate aujourdhui = backend.now().toLocalTime().date();
    const QDate debut = QDate::fromString(periode.value(u"date_debut"_s).toString(), Qt::ISODate);
    QList<QJsonObject> enRetard;
    for (const QJsonObject& p : backend.store().rows(kPeriodes)) {
        const QString statut = p.value(u"statut"_s).toString();
        const QDate limite = QDate::fromString(p.value(u"date_limite_depot"_s).toString(), Qt::ISODate);
        const QDate fin = QDate::fromString(p.value(u"date_fin"_s).toString(), Qt::ISODate);
        // Late means not filed and past the deadline: with a deadline of 2026-04-24, the period is
        // not late on the 24th and is one day late on the 25th. Other periods count only if they
        // ended before this one starts, so later ones are not reported here. A row without a valid
        // deadline is skipped.
        if ((statut == u"BROUILLON" || statut == u"PREPAREE") && limite.isValid() && limite < aujourdhui &&
            (p.value(u"id"_s) == periode.value(u"id"_s) || (fin.isValid() && fin < debut))) {
            enRetard.append(p);
        }
    }
    // Oldest first, because the message asks for the returns to be filed in the order listed.
    std::sort(enRetard.begin(), enRetard.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(u"date_debut"_s).toString() < b.value(u"date_debut"_s).toString();
    });
    if (!enRetard.isEmpty()) {
        QStringList liste;
        for (const QJsonObject& p : std::as_const(enRetard)) {
            const QDate limite = QDate::fromString(p.value(u"date_limite_depot"_s).toString(), Qt::ISODate);
            // The day count is at least 1, since only deadlines before today were kept.
            liste << p.value(u"libelle"_s).toString() + u" (échéance du "_s +
                         limite.toString(u"dd/MM/yyyy"_s) + u", dépassée de "_s +
                         QString::number(limite.daysTo(aujourdhui)) + u" jour(s))"_s;
        }
        const QString message =
            enRetard.size() == 1
                ? u"Déclaration non déposée après son échéance : "_s + liste.first() +
                      u". Déposez-la au plus vite : un dépôt tardif expose à l’intérêt de retard et à une "
                      u"majoration."_s
                : u"Déclarations non déposées après leur échéance : "_s + liste.join(u", "_s) +
                      u". Déposez-les dans l’ordre au plus vite : un dépôt tardif expose à l’intérêt de "
                      u"retard et à une majoration."_s;
        // The severity stays below CRITIQUE, so a late filing is reported without making the
        // return blocking.
        avertissements.append(QJsonObject{{u"code"_s, u"DEPOT_EN_RETARD"_s},
                                          {u"severite"_s, u"AVERTISSEMENT"_s},
                                          {u"message"_s, message},
                                          {u"reference_legale"_s, u"CGI, art. 1727 et 1728"_s},
                                          {u"pieces"_s, QJsonArray{}},
                                          {u"est_bloquant"_s, false}});
    }
    // Warnings and a carry-over anomaly the seed gives the period (what the engine would find).
    for (const QJsonValue& a : periode.value(u"_avertissements_ca3"_s).toArray()) {
        avertissements.append(a);
    }
    if (periode.value(u"_anomalie_report_credit"_s).isString()) {
        ca3.insert(u"anomalie_report_credit"_s, periode.value(u"_anomalie_report_credit"_s));
    }
    // Blocking is decided on the severity alone; the est_bloquant field of each warning is not
    // read here.
    const auto critique = [](const QJsonValue& a) {
        return a.toObject().value(u"severite"_s) == u"CRITIQUE"_s;
    };
    ca3.insert(u"source"_s, u"CALCUL_VIVANT"_s);
    ca3.insert(u"total_brut"_s, depuisCentimes(brut));
    ca3.insert(u"total_deductible"_s, depuisCentimes(deductible));
    // At most one of the two is above zero. With 500.00 gross and 620.00 deductible, the net due
    // is 0.00 and the credit 120.00.
    ca3.insert(u"net_du"_s, depuisCentimes(std::max<qint64>(0, brut - deductible)));
    ca3.insert(u"credit"_s, depuisCentimes(std::max<qint64>(0, deductible - brut)));
    ca3.insert(u"est_bloquante"_s, std::any_of(avertissements.begin(), avertissements.end(), critique));
    // Nil means that no validated piece and no regularisation was found, not that the totals are
    // zero: a period holding only reverse charges nets to 0.00 and is still not nil.
    ca3.insert(u"declaration_neant"_s, pieces == 0 && regularisations == 0);
    ca3.insert(u"nb_pieces_achat"_s, pieces);
    ca3.insert(u"lignes"_s, lignes);
    ca3.insert(u"avertissements"_s, avertissements);
    return ca3;
}

// The period after a move, stored and answered.
local_http::HttpAnswer deplacer(DemoBackend& backend, QJsonObject periode, const QString& statut) {
    // No transition is checked here; each caller must have done it. The period is a copy taken by
    // value, so nothing changes in the store until replace() at the end.
    const QString maintenant = area::isoTime(backend.now());
    periode.insert(u"statut"_s, statut);
    periode.insert(u"updated_at"_s, maintenant);
    // Recomputed on every move. It is the flag that deposer reads to find earlier periods still
    // open, and that the yearly threshold reads to choose which periods to sum.
    periode.insert(u"est_figee"_s, statut == u"DEPOSEE" || statut == u"VERROUILLEE");
    if (statut == u"PREPAREE") {
        periode.insert(u"prepared_at"_s, maintenant);
    } else if (statut == u"DEPOSEE") {
        // Seals the figures at the moment of filing: from then on ca3De answers from this object,
        // and later changes to the purchases no longer move the return.
        QJsonObject snapshot = ca3De(backend, periode);
        // These keys must keep coming from the period or from ca3De. A sealed status, for one,
        // would overwrite the live one and show a locked period as still DEPOSEE. The totals stay
        // in, as the yearly threshold sums total_brut and net_du from here.
        for (const QString& cle : {u"periode_id"_s, u"libelle"_s, u"date_debut"_s, u"date_fin"_s, u"statut"_s,
                                   u"source"_s, u"lignes"_s, u"avertissements"_s}) {
            snapshot.remove(cle);
        }
        periode.insert(u"_ca3_snapshot"_s, snapshot);
        periode.insert(u"filed_at"_s, maintenant);
    } else if (statut == u"VERROUILLEE") {
        periode.insert(u"locked_at"_s, maintenant);
    }
    backend.store().replace(kPeriodes, periode);
    return reply::json(periodeRepondue(periode));
}

// Checks the status, then that the period is over, then the filing order. Only the last refusal
// can be overridden by the caller.
local_http::HttpAnswer deposer(DemoBackend& backend, const DemoCall& call, const QJsonObject& periode) {
    if (periode.value(u"statut"_s) != u"PREPAREE"_s) {
        return refus(409, u"EDITEUR_PERIODE_TRANSITION_INVALIDE"_s, u"Transition invalide."_s);
    }
    // A period ending today is still refused; it can be filed from the next day. Both sides are
    // ISO text, which compares like dates.
    if (periode.value(u"date_fin"_s).toString() >= backend.now().date().toString(Qt::ISODate)) {
        return refus(409, u"EDITEUR_PERIODE_NON_ECHUE"_s, u"Période non échue."_s);
    }
    QJsonArray anterieures;
    // Gathers the periods that ended before this one starts and are not frozen. Their ids go into
    // the refusal, so the caller can show what is being skipped before sending the confirmation.
    for (const QJsonObject& p : backend.store().rows(kPeriodes)) {
        if (p.value(u"date_fin"_s).toString() < periode.value(u"date_debut"_s).toString() &&
            !p.value(u"est_figee"_s).toBool()) {
            anterieures.append(p.value(u"id"_s));
        }
    }
    if (!anterieures.isEmpty() && !call.body().value(u"confirmer_depot_hors_ordre"_s).toBool()) {
        return refus(409, u"EDITEUR_PERIODE_DEPOT_HORS_ORDRE"_s, u"Dépôt hors ordre."_s,
                     {{u"periodes_anterieures_non_deposees"_s, anterieures}});
    }
    return deplacer(backend, periode, u"DEPOSEE"_s);
}

bool enAttente(const QJsonObject& c) {
    return c.value(u"statut_traitement"_s).toString() == u"EN_ATTENTE";
}

}  // namespace

// Registers the routes of the periods and of the piece corrections. The handlers keep a raw
// pointer to the backend, which must outlive them.
void addEditeurPeriodesArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    const QString base = u"/admin/editeur/periodes-tva"_s;
    routeEditeur(backend, "GET", base, [b](const DemoCall&) {
        QJsonArray periodes;
        for (const QJsonObject& p : b->store().rows(kPeriodes)) {
            periodes.append(periodeRepondue(p));
        }
        return reply::json(QJsonObject{{u"total"_s, periodes.size()}, {u"periodes"_s, periodes}});
    });
    routeEditeur(backend, "POST", base, [b](const DemoCall& call) {
        const QJsonObject corps = call.body();
        const QString debut = corps.value(u"date_debut"_s).toString();
        const QString fin = corps.value(u"date_fin"_s).toString();
        // An empty end date is refused too, since it sorts before any non-empty start.
        if (debut.isEmpty() || fin < debut) {
            return refus(422, u"EDITEUR_PERIODE_BORNES_INVALIDES"_s, u"Bornes invalides."_s);
        }
        for (const QJsonObject& p : b->store().rows(kPeriodes)) {
            // Both bounds are inclusive: after a period ending 2026-01-31, one starting that same
            // day overlaps, one starting 2026-02-01 does not.
            if (p.value(u"date_debut"_s).toString() <= fin && debut <= p.value(u"date_fin"_s).toString()) {
                return refus(409, u"EDITEUR_PERIODE_CHEVAUCHANTE"_s, u"Chevauchement."_s);
            }
        }
        const QDate fin_ = QDate::fromString(fin, Qt::ISODate);
        // Without a date in the body, the deadline is the 24th of the month after the end:
        // 2026-03-31 goes to 2026-03-01, then 2026-04-01, then 23 days on to 2026-04-24. A period
        // ending in December gets 24 January of the next year.
        const QString limite =
            corps.value(u"date_limite_depot"_s).isString()
                ? corps.value(u"date_limite_depot"_s).toString()
                : QDate(fin_.year(), fin_.month(), 1).addMonths(1).addDays(23).toString(Qt::ISODate);
        const QString maintenant = area::isoTime(b->now());
        // A new period starts as a draft with its deadline unconfirmed, even when the body gave
        // the date, so it cannot be prepared before the confirmation route has been called.
        QJsonObject p{
            {u"frequence"_s, corps.value(u"frequence"_s)},
            {u"date_debut"_s, debut},
            {u"date_fin"_s, fin},
            {u"libelle"_s, QString(u"Période du "_s + debut + u" au "_s + fin)},
            {u"est_partielle"_s, false},
            {u"date_limite_depot"_s, limite},
            {u"deadline_source"_s, u"CALCULEE"_s},
            {u"statut"_s, u"BROUILLON"_s},
            {u"created_at"_s, maintenant},
            {u"updated_at"_s, maintenant},
            {u"annee"_s, fin_.year()},
            {u"echeance_confirmee"_s, false},
            {u"echeance_proposee"_s, QJsonObject{{u"disponible"_s, true}, {u"date_proposee"_s, limite}}},
            {u"est_figee"_s, false},
            {u"notes"_s, corps.value(u"notes"_s)}};
        // The row is built without an id, so the answer is made from what insert() returns.
        p = b->store().insert(kPeriodes, p);
        return reply::json(periodeRepondue(p), 201);
    });

    // Wraps an action with the lookup of the period named by the first path argument, answering
    // 404 when there is none. The action gets its own copy of the row and must call replace(),
    // directly or through deplacer, for a change to last.
    const auto surPeriode = [b](std::function<local_http::HttpAnswer(const DemoCall&, QJsonObject)> action) {
        return [b, action = std::move(action)](const DemoCall& call) {
            const std::optional<QJsonObject> p = b->store().find(kPeriodes, call.arg(0));
            return p ? action(call, *p) : periodeIntrouvable();
        };
    };
    routeEditeur(backend, "GET", base + u"/{}"_s,
                 surPeriode([](const DemoCall&, QJsonObject p) { return reply::json(periodeRepondue(p)); }));
    routeEditeur(backend, "PATCH", base + u"/{}"_s, surPeriode([b](const DemoCall& call, QJsonObject p) {
                     // Only a draft can be edited; a prepared period has to be reopened first.
                     if (p.value(u"statut"_s) != u"BROUILLON"_s) {
                         return refus(409, u"EDITEUR_PERIODE_TRANSITION_INVALIDE"_s, u"Période figée."_s);
                     }
                     const QJsonObject corps = call.body();
                     for (auto it = corps.begin(); it != corps.end(); ++it) {
                         p.insert(it.key(), it.value());
                     }
                     b->store().replace(kPeriodes, p);
                     return reply::json(periodeRepondue(p));
                 }));
    // Three gates in turn, each with its own code so the caller knows what is missing: a draft, a
    // confirmed deadline, and no critical warning. The last one can be passed by an explicit
    // confirmation in the body.
    routeEditeur(
        backend, "POST", base + u"/{}/preparer"_s, surPeriode([b](const DemoCall& call, QJsonObject p) {
            if (p.value(u"statut"_s) != u"BROUILLON"_s) {
                return refus(409, u"EDITEUR_PERIODE_TRANSITION_INVALIDE"_s, u"Transition invalide."_s);
            }
            if (!p.value(u"echeance_confirmee"_s).toBool()) {
                return refus(409, u"EDITEUR_PERIODE_ECHEANCE_NON_CONFIRMEE"_s, u"Échéance à confirmer."_s);
            }
            if (ca3De(*b, p).value(u"est_bloquante"_s).toBool() &&
                !call.body().value(u"confirmer_avertissements_critiques"_s).toBool()) {
                return refus(409, u"EDITEUR_CA3_AVERTISSEMENTS_CRITIQUES"_s, u"Avertissements critiques."_s);
            }
            return deplacer(*b, p, u"PREPAREE"_s);
        }));
    routeEditeur(backend, "POST", base + u"/{}/deposer"_s,
                 surPeriode([b](const DemoCall& call, QJsonObject p) { return deposer(*b, call, p); }));
    routeEditeur(
        backend, "POST", base + u"/{}/verrouiller"_s, surPeriode([b](const DemoCall&, QJsonObject p) {
            return p.value(u"statut"_s) == u"DEPOSEE"_s
                       ? deplacer(*b, p, u"VERROUILLEE"_s)
                       : refus(409, u"EDITEUR_PERIODE_TRANSITION_INVALIDE"_s, u"Transition invalide."_s);
        }));
    // Only a prepared period goes back to draft. Once filed, a period can only move on to locked,
    // so its snapshot is not taken twice.
    routeEditeur(backend, "POST", base + u"/{}/rouvrir"_s, surPeriode([b](const DemoCall&, QJsonObject p) {
                     return p.value(u"statut"_s) == u"PREPAREE"_s
                                ? deplacer(*b, p, u"BROUILLON"_s)
                                : refus(409, u"EDITEUR_PERIODE_TRANSITION_INVALIDE"_s,
                                        u"Transition invalide."_s);
                 }));
    routeEditeur(backend, "POST", base + u"/{}/echeance/confirmer"_s,
                 surPeriode([b](const DemoCall& call, QJsonObject p) {
                     const QJsonObject corps = call.body();
                     p.insert(u"deadline_source"_s, corps.value(u"source"_s));
                     // The date is optional: without it, the deadline already on the row is the
                     // one confirmed.
                     if (corps.value(u"date_limite_depot"_s).isString()) {
                         p.insert(u"date_limite_depot"_s, corps.value(u"date_limite_depot"_s));
                     }
                     p.insert(u"echeance_confirmee"_s, true);
                     p.insert(u"deadline_confirmee_at"_s, area::isoTime(b->now()));
                     b->store().replace(kPeriodes, p);
                     return reply::json(periodeRepondue(p));
                 }));
    routeEditeur(backend, "GET", base + u"/{}/ca3"_s,
                 surPeriode([b](const DemoCall&, QJsonObject p) { return reply::json(ca3De(*b, p)); }));
    routeEditeur(backend, "GET", base + u"/{}/corrections-en-attente"_s,
                 surPeriode([b](const DemoCall&, QJsonObject p) {
                     QJsonArray corrections;
                     int attente = 0;
                     for (const QJsonObject& c : b->store().rows(kCorrections)) {
                         // A correction is listed under each period it concerns, so the same one
                         // can appear in the answers of several periods. Settled corrections stay
                         // in the list and in nb_total; only nb_en_attente leaves them out.
                         if (periodesConcerneesParCorrection(c).contains(p.value(u"id"_s).toString())) {
                             corrections.append(c);
                             attente += enAttente(c) ? 1 : 0;
                         }
                     }
                     return reply::json(QJsonObject{{u"periode_id"_s, p.value(u"id"_s)},
                                                    {u"libelle"_s, p.value(u"libelle"_s)},
                                                    {u"statut"_s, p.value(u"statut"_s)},
                                                    {u"nb_en_attente"_s, attente},
                                                    {u"nb_total"_s, corrections.size()},
                                                    {u"corrections"_s, corrections}});
                 }));

    // The corrections of a validated piece.
    const QString achats = u"/admin/editeur/achats/{}"_s;
    // The qualified name is needed: inside its own initialiser, the local surPiece hides the
    // shared helper.
    const auto surPiece = [b](ActionSurPiece action) { return editeur::surPiece(*b, std::move(action)); };
    routeEditeur(backend, "POST", achats + u"/corriger"_s, surPiece([b](const DemoCall& call, QJsonObject a) {
                     return corrigerPiece(*b, call, std::move(a));
                 }));
    routeEditeur(backend, "GET", achats + u"/historique-corrections"_s,
                 surPiece([b](const DemoCall&, QJsonObject a) {
                     return reply::json(historiqueCorrectionsDe(*b, a));
                 }));
    routeEditeur(backend, "POST", achats + u"/corrections/{}/acquitter"_s,
                 surPiece([b](const DemoCall& call, QJsonObject a) {
                     std::optional<QJsonObject> c = b->store().find(kCorrections, call.arg(1));
                     // The path names the piece first and the correction second. A correction
                     // belonging to another piece gets the same 404 as one that does not exist.
                     if (!c || c->value(u"achat_id"_s) != a.value(u"id"_s)) {
                         return refus(404, u"EDITEUR_CORRECTION_INTROUVABLE"_s, u"Correction introuvable."_s);
                     }
                     // A correction is settled once: a second call is refused before its reason is
                     // read, so the first reason, time and user are kept.
                     if (!enAttente(*c)) {
                         return refus(409, u"EDITEUR_CORRECTION_DEJA_TRAITEE"_s, u"Déjà traitée."_s);
                     }
                     // Trimmed first, so a reason made only of spaces is refused as empty.
                     const QString motif = call.body().value(u"motif"_s).toString().trimmed();
                     if (motif.isEmpty()) {
                         return refus(422, u"EDITEUR_CORRECTION_MOTIF_REQUIS"_s, u"Motif requis."_s);
                     }
                     c->insert(u"acquittement_motif"_s, motif);
                     c->insert(u"acquitte_le"_s, area::isoTime(b->now()));
                     c->insert(u"acquitte_par_user_id"_s, call.who.userId);
                     c->insert(u"statut_traitement"_s, u"ACQUITTEE"_s);
                     b->store().replace(kCorrections, *c);
                     return reply::json(*c);
                 }));
}

}  // namespace tavik::demo
