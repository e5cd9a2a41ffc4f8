#include "areas/achats_mois_passes.h"

#include "areas/achats_rows.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>

#include <array>

namespace tavik::demo::achats_rows {

namespace {

using namespace Qt::StringLiterals;

// The month's figures, "mois_avant" months before the current one.
const QString kAchatsDuMois = u"achats_mois"_s;

struct FournisseurRegulier {
    const char16_t* id;
    const char16_t* prefixe;  // how its invoice numbers start
    int premierNumero;        // its first invoice of the seed's months, then one every `pas`
    int pas;
    int partMatieres;      // percent of the month's purchases at 5,5 %
    int partMarchandises;  // percent of those at 20 %
    int jour;              // the day of the month it invoices
};

// Numbered below the invoices the seed lists itself (MET-23611, PDR-7488, BLM-5270, CDC-860).
constexpr std::array<FournisseurRegulier, 4> kFournisseursReguliers{{
    {u"four-metro", u"MET", 21000, 100, 35, 30, 3},
    {u"four-primeur", u"PDR", 6400, 40, 30, 0, 10},
    {u"four-boucherie", u"BLM", 4300, 40, 35, 0, 17},
    {u"four-cave", u"CDC", 700, 6, 0, 70, 24},
}};

qint64 centimesDuMois(const QJsonValue& value) {
    return qRound64(montant(value) * 100.0);
}

// The VAT of a base at a rate in tenths of a percent, rounded half away from zero to the cent.
qint64 tvaDuMois(qint64 base, int dixiemes) {
    const qint64 scaled = base * dixiemes;
    return (scaled + (scaled >= 0 ? 500 : -500)) / 1000;
}

double eurosDuMois(qint64 cents) {
    return static_cast<double>(cents) / 100.0;
}

}  // namespace

void vivreLesMoisPasses(DemoBackend& backend) {
    DemoStore& store = backend.store();
    const QDate aujourdhui = backend.now().toLocalTime().date();
    const QDate courant(aujourdhui.year(), aujourdhui.month(), 1);
    // Each restaurant's months end where the purchases the seed lists start.
    QHash<QString, int> joursDuPremierAchat;
    for (const QJsonObject& a : store.rows(kAchatsRows)) {
        int& plusVieux = joursDuPremierAchat[a.value("id_resto"_L1).toString()];
        plusVieux = std::max(plusVieux, a.value("jours"_L1).toInt());
    }
    // Nor do they start before the books do: the fiscal year the till first lived, whose opening
    // balance sheet is the seed's (a purchase of the year before would be owed to nobody in it).
    QHash<QString, QDate> debutDesLivres;
    for (const QJsonObject& s : store.rows(u"sessions_caisse"_s)) {
        const QDate jour = QDateTime::fromString(s.value("ouverte_at"_L1).toString(), Qt::ISODateWithMs)
                               .toLocalTime()
                               .date();
        QDate& debut = debutDesLivres[s.value("id_resto"_L1).toString()];
        if (jour.isValid() && (!debut.isValid() || jour < debut)) {
            debut = jour;
        }
    }
    QList<QJsonObject> mois = store.rows(kAchatsDuMois);
    std::sort(mois.begin(), mois.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("mois_avant"_L1).toInt() > b.value("mois_avant"_L1).toInt();
    });
    QHash<QString, int> rang;
    for (const QJsonObject& m : std::as_const(mois)) {
        const QString restoId = m.value("id_resto"_L1).toString();
        const QDate premier = courant.addMonths(-m.value("mois_avant"_L1).toInt());
        const QDate limite = aujourdhui.addDays(-joursDuPremierAchat.value(restoId));
        const qint64 matieres = centimesDuMois(m.value("achats_ht_5_5"_L1));
        const qint64 marchandises = centimesDuMois(m.value("achats_ht_20"_L1));
        for (const FournisseurRegulier& f : kFournisseursReguliers) {
            const QDate jour = premier.addDays(f.jour - 1);
            const QDate debut = debutDesLivres.value(restoId);
            if (jour >= limite || jour >= aujourdhui ||
                (debut.isValid() && jour < QDate(debut.year(), 1, 1))) {
                continue;
            }
            const QString fournisseurId = QString::fromUtf16(f.id);
            const int n = rang[fournisseurId]++;
            const QString numero =
                u"%1-%2"_s.arg(QString::fromUtf16(f.prefixe)).arg(f.premierNumero + n * f.pas);
            QJsonArray lignes;
            qint64 ht = 0;
            qint64 taxe = 0;
            for (const auto& [base, dixiemes] : {std::pair{matieres * f.partMatieres / 100, 55},
                                                 std::pair{marchandises * f.partMarchandises / 100, 200}}) {
                if (base == 0) {
                    continue;
                }
                lignes.append(QJsonObject{{u"base_ht"_s, eurosDuMois(base)},
                                          {u"montant_tva"_s, eurosDuMois(tvaDuMois(base, dixiemes))},
                                          {u"regime"_s, u"STANDARD"_s},
                                          {u"nature"_s, u"BIENS_SERVICES"_s},
                                          {u"taux"_s, dixiemes / 10.0},
                                          {u"tva_saisie_manuellement"_s, false}});
                ht += base;
                taxe += tvaDuMois(base, dixiemes);
            }
            const int jours = static_cast<int>(jour.daysTo(aujourdhui));
            const QString id = u"achat-"_s + numero.toLower();
            QJsonObject achat =
                achatValide(backend, nouvelAchat(backend,
                                                 QJsonObject{{u"id_resto"_s, restoId},
                                                             {u"type"_s, u"FACTURE"_s},
                                                             {u"fournisseur_id"_s, fournisseurId},
                                                             {u"numero_facture"_s, numero},
                                                             {u"date_heure"_s, jourLocal(backend, jours)},
                                                             {u"echeance_jours"_s, 30},
                                                             {u"montant_ht"_s, eurosDuMois(ht)},
                                                             {u"montant_tva_deductible"_s, eurosDuMois(taxe)},
                                                             {u"montant_ttc"_s, eurosDuMois(ht + taxe)},
                                                             {u"moyen_achat"_s, u"VIREMENT"_s},
                                                             {u"saisie_mode"_s, u"MONTANTS_PROCLAMES"_s},
                                                             {u"lignes_tva"_s, lignes}},
                                                 id));
            // The seed's past is dated by its days before today, as its own purchases are.
            achat.remove(u"created_at"_s);
            achat.remove(u"updated_at"_s);
            store.insert(kAchatsRows, achat);
            const int payeJours = jours - 30;
            if (payeJours <= 0) {
                continue;
            }
            QJsonObject paiement =
                nouveauPaiement(achat, eurosDuMois(ht + taxe), u"VIREMENT"_s, u"EXECUTE"_s,
                                QJsonObject{{u"jours"_s, payeJours},
                                            {u"paye_jours"_s, payeJours},
                                            {u"reference_paiement"_s, QString(u"VIR-"_s + numero)}});
            paiement.insert(u"id"_s, QString(u"pf-"_s + id.mid(6) + u"-1"_s));
            store.insert(kPaiementsFournisseurRows, paiement);
        }
    }
}

}  // namespace tavik::demo::achats_rows
