/*
 * Holds the rules and French texts of the online-ordering page as functions that read only their
 * arguments and change no state. One group labels and sorts locations, another describes what is
 * cut, and the last picks the targets of a grouped change and words its confirmation or its
 * failure. The RESERVATION reason is what sets an automatic cut apart from a manual one.
 */
#include "features/staff/etablissement/tables_comptoirs/utils/commande_en_ligne_texts.h"

#include <algorithm>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

// Equal to 1,073,741,824, so a location without a number sorts after those with ordinary ones.
constexpr qint64 kCommandeEnLigneMissingNumber = qint64(1) << 30;
const QString kCommandeEnLigneReservation = u"RESERVATION"_s;

// Unlike labelEmplacement, this does not fall back to numero for a counter: one that has only
// numero 4 is labelled "Comptoir N°4" but ranks among the missing numbers.
qint64 commandeEnLigneRank(const RestoTable& table) {
    return (table.isComptoir ? table.numeroComptoir : table.numero).value_or(kCommandeEnLigneMissingNumber);
}

}  // namespace

QString labelEmplacement(const RestoTable& table) {
    if (table.isComptoir) {
        const std::optional<qint64> number = table.numeroComptoir ? table.numeroComptoir : table.numero;
        return number ? u"Comptoir N°"_s + QString::number(*number) : u"Comptoir"_s;
    }
    return table.numero ? u"Table N°"_s + QString::number(*table.numero) : u"Table"_s;
}

// Takes the list by value, so the caller's own order is untouched. For example, table 2 and
// counter 5 on floor 0 with counter 1 on floor 1 come out as counter 5, table 2, counter 1. The
// sort is stable, so equal ranks keep the order they came in.
QList<RestoTable> trierCommandeEnLigne(QList<RestoTable> tables) {
    std::stable_sort(tables.begin(), tables.end(), [](const RestoTable& a, const RestoTable& b) {
        if (a.etage != b.etage) {
            return a.etage < b.etage;
        }
        if (a.isComptoir != b.isComptoir) {
            return a.isComptoir;
        }
        return commandeEnLigneRank(a) < commandeEnLigneRank(b);
    });
    return tables;
}

// Both conditions count: a reservation reason on a location that is open does not make it cut.
bool coupeeParReservation(const RestoTable& table) {
    return !table.orderingEnabled && table.orderingBlockReason == kCommandeEnLigneReservation;
}

// A table linked to its own id leads the group, so it is not secondary; neither is one without a
// link.
bool estSecondaireDUnGroupe(const RestoTable& table) {
    return table.linkPrimaryTableId && *table.linkPrimaryTableId != table.id;
}

// One cut location among 12 gives "1 emplacement coupé sur 12.". An empty list has nothing cut and
// therefore gives the "ouverte" sentence.
QString resumeCoupures(const QList<RestoTable>& tables) {
    qsizetype cut = 0;
    bool clickCollectCut = false;
    for (const RestoTable& table : tables) {
        if (!table.orderingEnabled) {
            ++cut;
            clickCollectCut = clickCollectCut || table.isClickCollectComptoir;
        }
    }
    if (cut == 0) {
        return u"Commande en ligne ouverte sur tous les emplacements."_s;
    }
    const bool plural = cut >= 2;
    QString line = QString::number(cut) +
                   (plural ? u" emplacements coupés sur "_s : u" emplacement coupé sur "_s) +
                   QString::number(tables.size()) + u"."_s;
    if (clickCollectCut) {
        line += u" Dont le comptoir du Click & Collect, à rouvrir tuile par tuile."_s;
    }
    return line;
}

// Builds two or three paragraphs separated by blank lines: the effect on customers, a note when
// the location follows another table, then the reminder about open orders. The group's label
// appears only when there is one.
QString descriptionCoupure(const RestoTable& table) {
    QStringList paragraphs;
    if (table.isClickCollectComptoir) {
        paragraphs
            << u"Cet emplacement est le comptoir du Click & Collect : le couper empêche TOUS vos clients "
               u"de commander en Click & Collect, pas seulement depuis ce comptoir."_s;
    } else {
        paragraphs << u"Vos clients ne pourront plus commander depuis le QR code de "_s +
                          labelEmplacement(table) + u"."_s;
    }
    if (estSecondaireDUnGroupe(table)) {
        paragraphs
            << (table.linkLabel
                    ? u"Cet emplacement est rassemblé ("_s + *table.linkLabel +
                          u") : pour vos clients, la commande en ligne suit la table principale du groupe."_s
                    : u"Cet emplacement est rassemblé : pour vos clients, la commande en ligne suit la "
                      u"table principale du groupe."_s);
    }
    paragraphs << u"Les commandes déjà ouvertes continuent normalement : la coupure ne vaut que pour les "
                  u"nouvelles."_s;
    return paragraphs.join(u"\n\n"_s);
}

// Take A open, B cut by hand, C cut for a reservation, and D the click-and-collect counter.
// Reopening targets only B, cutting targets only A. The input order is kept, and the result can be
// empty.
QList<RestoTable> ciblesDuLot(const QList<RestoTable>& tables, bool enabled) {
    QList<RestoTable> targets;
    for (const RestoTable& table : tables) {
        if (table.isClickCollectComptoir || table.orderingEnabled == enabled) {
            continue;
        }
        // Tested only when reopening; when cutting, a reservation cut has already been skipped
        // above because it is off.
        if (enabled && table.orderingBlockReason == kCommandeEnLigneReservation) {
            continue;
        }
        targets << table;
    }
    return targets;
}

// The plural starts at 2, as in French, so 0 and 1 take the singular.
QString titreDuLot(qsizetype count, bool enabled) {
    return (enabled ? u"Rouvrir la commande en ligne de "_s : u"Couper la commande en ligne de "_s) +
           QString::number(count) + (count >= 2 ? u" emplacements ?"_s : u" emplacement ?"_s);
}

// Expects the full list, not the result of ciblesDuLot: that one has the click-and-collect counter
// removed, so the paragraph on its exclusion would never appear.
QString messageDuLot(const QList<RestoTable>& tables, bool enabled) {
    QStringList paragraphs;
    paragraphs << (enabled
                       ? u"Vos clients pourront de nouveau commander depuis le QR code de ces emplacements."_s
                       : u"Vos clients ne pourront plus commander depuis le QR code de ces emplacements. Les "
                         u"commandes déjà ouvertes continuent normalement : la coupure ne vaut que pour les "
                         u"nouvelles."_s);
    if (std::any_of(tables.begin(), tables.end(),
                    [](const RestoTable& table) { return table.isClickCollectComptoir; })) {
        paragraphs << u"Le comptoir du Click & Collect est exclu : réglez-le tuile par tuile."_s;
    }
    if (enabled) {
        paragraphs << u"Les tables coupées automatiquement pour une réservation ne sont pas concernées."_s;
    }
    return paragraphs.join(u"\n\n"_s);
}

// The 404 text says the list has just been reloaded, which this function does not do; the caller
// has to see to it.
QString messageErreurCommandeEnLigne(std::optional<int> status) {
    if (!status) {
        return u"Modification non enregistrée, réessayez."_s;
    }
    switch (*status) {
        case 403:
            return u"Vous n'avez pas l'autorisation de gérer la commande en ligne."_s;
        case 404:
            return u"Un emplacement est introuvable : la liste a changé. Elle vient d'être rechargée, réessayez."_s;
        case 409:
            return u"Conflit avec l'état actuel des emplacements. Rechargez et réessayez."_s;
        case 422:
            return u"Données invalides, réessayez."_s;
        default:
            break;
    }
    // A 503 gives the server message, while an unlisted code below 500, such as 400, reads the
    // same as no answer at all.
    return *status >= 500 ? u"Une erreur serveur est survenue. Réessayez dans un moment."_s
                          : u"Modification non enregistrée, réessayez."_s;
}

}  // namespace tavik::etablissement
