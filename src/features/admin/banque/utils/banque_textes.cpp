/*
 * Turns the reference catalogue's records and failures into what its pages show, with no state
 * beyond constant tables built on first use. A search folds the query once, keeps the sheets that
 * pass the filters, sorts them by folded name and only then cuts one page, so the totals cover the
 * whole result. The same folding serves the query, the sheets' fields and the sort keys, which is
 * what makes them comparable. The form checks return a map from field to message, and an empty map
 * means that nothing was refused.
 */
#include "features/admin/banque/utils/banque_textes.h"

#include "core/api/app_exception.h"

#include <QRegularExpression>

#include <algorithm>

namespace tavik::banque {

using namespace Qt::StringLiterals;

// Rethrows the stored exception so that the catch clauses can sort it by type. `error` must
// therefore hold one, since rethrowing a null pointer is undefined. An exception that is not an
// AppException ends in the last catch and gives `fallback`.
QString messageErreurBanque(const std::exception_ptr& error, const QString& fallback) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException& failure) {
        static const QMap<QString, QString> codes = {
            {u"BANQUE_EAN_DUPLIQUE"_s,
             u"Ce code-barres est déjà porté par une autre fiche de la banque. Recherchez-le dans la liste "
             u"avant de "
             "créer un doublon."_s},
            {u"BANQUE_SIRET_DUPLIQUE"_s,
             u"Ce SIRET est déjà porté par une autre fiche de la banque. Recherchez-le dans la liste avant "
             u"de créer "
             "un doublon."_s},
            {u"BANQUE_PRODUIT_INTROUVABLE"_s,
             u"Cette fiche produit n’existe plus dans la banque : la liste était peut-être ouverte depuis un "
             "moment."_s},
            {u"BANQUE_FOURNISSEUR_INTROUVABLE"_s,
             u"Cette fiche fournisseur n’existe plus dans la banque : la liste était peut-être ouverte "
             u"depuis un "
             "moment."_s},
        };
        // The code is tried before the kind because it says more: a conflict carrying
        // BANQUE_EAN_DUPLIQUE names the barcode, while a conflict with no code or an unlisted one
        // gets the general text below.
        if (failure.code() && codes.contains(*failure.code())) {
            return codes.value(*failure.code());
        }
        switch (failure.kind()) {
            // Only a validation failure shows the exception's own message; the other kinds get a
            // text fixed here or the caller's fallback.
            case AppErrorKind::validation:
                return failure.message();
            case AppErrorKind::conflict:
                return u"Une fiche de la banque porte déjà l’un de ces identifiants (code-barres ou SIRET). "
                       "Recherchez-la dans la liste : elle existe peut-être déjà."_s;
            case AppErrorKind::notFound:
                return u"Cette fiche n’existe plus dans la banque."_s;
            case AppErrorKind::forbidden:
                return u"Votre compte n’a pas le droit de modifier la banque de référence."_s;
            case AppErrorKind::network:
                return u"La connexion au serveur a échoué. Rien n’a été enregistré : réessayez."_s;
            default:
                return fallback;
        }
    } catch (...) {
        return fallback;
    }
}

namespace {

// The letter an accented lower-case one folds to; none for the others.
char16_t lettreSansAccent(char16_t unit) {
    // Each case is one lower-case code unit, so the text must be lower-cased first: 'É' itself
    // would reach the default. Zero is never a folded letter, which lets the caller use the result
    // directly as a condition.
    switch (unit) {
        case u'à':
        case u'á':
        case u'â':
        case u'ã':
        case u'ä':
        case u'å':
            return u'a';
        case u'ç':
            return u'c';
        case u'è':
        case u'é':
        case u'ê':
        case u'ë':
            return u'e';
        case u'ì':
        case u'í':
        case u'î':
        case u'ï':
            return u'i';
        case u'ñ':
            return u'n';
        case u'ò':
        case u'ó':
        case u'ô':
        case u'õ':
        case u'ö':
            return u'o';
        case u'ù':
        case u'ú':
        case u'û':
        case u'ü':
            return u'u';
        case u'ý':
        case u'ÿ':
            return u'y';
        default:
            return 0;
    }
}

}  // namespace

// Lower-casing comes first because the accent table and the ligature tests know only lower-case
// letters. "Bœuf Haché" becomes "bœuf haché", the first loop makes it "bœuf hache", and the second
// gives "boeuf hache".
QString normaliserRechercheBanque(const QString& text) {
    // Every sheet's fields are folded at each keystroke of a search: a text already folded is
    // not copied, the accents are replaced in place, and only a text with a ligature is written
    // again.
    QString folded = text.toLower().trimmed();
    bool ligature = false;
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const char16_t unit = folded.at(i).unicode();
        // 'à' (U+00E0) is the lowest character handled below, so ASCII letters and digits skip the
        // switch.
        if (unit < u'à') {
            continue;
        }
        if (const char16_t lettre = lettreSansAccent(unit)) {
            folded[i] = QChar(lettre);
        } else if (unit == u'œ' || unit == u'æ') {
            // A ligature becomes two letters and would shift the rest of the text, so it is only
            // noted here and expanded in the second pass.
            ligature = true;
        }
    }
    if (!ligature) {
        return folded;
    }
    QString expanded;
    // Each ligature adds one unit, so up to four of them fit without another allocation.
    expanded.reserve(folded.size() + 4);
    for (const QChar unit : std::as_const(folded)) {
        if (unit == u'œ') {
            expanded += u"oe"_s;
        } else if (unit == u'æ') {
            expanded += u"ae"_s;
        } else {
            expanded += unit;
        }
    }
    return expanded;
}

// The offset does not count as a filter: moving to another page leaves the answer unchanged. A
// query made of spaces does not count either, in line with the searches below, where it folds to
// an empty text and excludes nothing.
bool BanqueReferenceFiltre::aUnFiltre() const {
    return (q && !q->trimmed().isEmpty()) || etat != BanqueEtatFiltre::toutes || sansSuggestionComptable;
}

namespace {

// `query` must already be normalised, as only the sheet's value is folded here. The match is on a
// substring, so "oeuf" finds "Gros Œufs"; an absent or empty value never matches.
bool banqueContient(const std::optional<QString>& value, const QString& query) {
    return value && !value->isEmpty() && normaliserRechercheBanque(*value).contains(query);
}

bool banqueEtatGarde(bool actif, BanqueEtatFiltre etat) {
    switch (etat) {
        case BanqueEtatFiltre::actives:
            return actif;
        case BanqueEtatFiltre::retirees:
            return !actif;
        case BanqueEtatFiltre::toutes:
            break;
    }
    return true;
}

template <class Fiche>
QList<Fiche> banquePageDe(const QList<Fiche>& sorted, const BanqueReferenceFiltre& filtre) {
    // An offset equal to the size is already past the last sheet and gives an empty page.
    // Otherwise mid() stops at the end of the list: with 30 sheets, offset 25 gives the last 5.
    if (filtre.offset < 0 || filtre.offset >= sorted.size()) {
        return {};
    }
    return sorted.mid(filtre.offset, BanqueReferenceFiltre::kLimit);
}

// Sorted by a normalised key, computed once per sheet.
template <class Fiche, class Key>
QList<Fiche> banqueTrier(QList<Fiche> kept, Key key) {
    // Pairs of key and original position are sorted instead of the sheets themselves, which are
    // copied once, in the final order.
    QList<std::pair<QString, qsizetype>> keys;
    keys.reserve(kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        keys.append({normaliserRechercheBanque(key(kept.at(i))), i});
    }
    // QString's < compares code units, hence the folded keys: unfolded, "Épicerie" would come
    // after "Zeste". Only the key is compared, so the stable sort leaves sheets with the same key
    // in their incoming order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Fiche> sorted;
    sorted.reserve(kept.size());
    for (const auto& entry : keys) {
        sorted.append(kept.at(entry.second));
    }
    return sorted;
}

}  // namespace

bool sansValeurComptable(const BanqueProduitFiche& fiche) {
    return !fiche.idTvaAchatSuggere && !fiche.idLigneCompteAchatSuggere;
}

// Without a query the text test is skipped; with one, a match in a single field among the five is
// enough. The accounting filter is not applied to suppliers, and their count of sheets without
// accounting values is 0.
BanquePage<BanqueFournisseurFiche> filtrerFournisseurs(const QList<BanqueFournisseurFiche>& fiches,
                                                       const BanqueReferenceFiltre& filtre) {
    const QString query = normaliserRechercheBanque(filtre.q.value_or(QString()));
    QList<BanqueFournisseurFiche> kept;
    for (const BanqueFournisseurFiche& fiche : fiches) {
        if (!banqueEtatGarde(fiche.actif, filtre.etat)) {
            continue;
        }
        if (!query.isEmpty() && !banqueContient(fiche.nom, query) &&
            !banqueContient(fiche.enseigneGroupe, query) && !banqueContient(fiche.siren, query) &&
            !banqueContient(fiche.siretSiege, query) && !banqueContient(fiche.tvaIntraCommunautaire, query)) {
            continue;
        }
        kept.append(fiche);
    }
    const QList<BanqueFournisseurFiche> sorted =
        banqueTrier(std::move(kept), [](const BanqueFournisseurFiche& f) -> const QString& { return f.nom; });
    // The total is taken before paging: 60 matches give a total of 60 with 25 items at offset 0.
    return {.items = banquePageDe(sorted, filtre), .total = int(sorted.size()), .sansValeurComptable = 0};
}

BanquePage<BanqueProduitFiche> filtrerProduits(const QList<BanqueProduitFiche>& fiches,
                                               const BanqueReferenceFiltre& filtre) {
    const QString query = normaliserRechercheBanque(filtre.q.value_or(QString()));
    QList<BanqueProduitFiche> kept;
    for (const BanqueProduitFiche& fiche : fiches) {
        if (!banqueEtatGarde(fiche.actif, filtre.etat)) {
            continue;
        }
        if (filtre.sansSuggestionComptable && !sansValeurComptable(fiche)) {
            continue;
        }
        if (!query.isEmpty() && !banqueContient(fiche.libelle, query) &&
            !banqueContient(fiche.marque, query) && !banqueContient(fiche.codeEan, query)) {
            continue;
        }
        kept.append(fiche);
    }
    const QList<BanqueProduitFiche> sorted =
        banqueTrier(std::move(kept), [](const BanqueProduitFiche& f) -> const QString& { return f.libelle; });
    // Counted over everything kept, not over the page returned. When
    // filtre.sansSuggestionComptable is set, each kept sheet has passed this same test, so the
    // count equals the total.
    const int sans = int(std::count_if(sorted.begin(), sorted.end(), sansValeurComptable));
    return {.items = banquePageDe(sorted, filtre), .total = int(sorted.size()), .sansValeurComptable = sans};
}

QString tauxTexte(double taux) {
    // Rounding to one decimal comes before the choice of form, so 19.96 becomes 20.0 and prints
    // "20", not "20,0". 5.5 is 0.5 away from the nearest whole number and prints "5,5".
    const double rounded = std::round(taux * 10) / 10;
    if (std::abs(rounded - std::round(rounded)) < 1e-9) {
        return QString::number(qint64(std::round(rounded)));
    }
    // QString::number writes a dot whatever the locale, hence the replacement.
    return QString::number(rounded, 'f', 1).replace(u'.', u',');
}

std::optional<QString> tauxTvaTexte(const BanqueProduitFiche& fiche) {
    if (!fiche.tvaAchatTaux) {
        return std::nullopt;
    }
    return tauxTexte(*fiche.tvaAchatTaux) + u" %"_s;
}

QString chiffresBanque(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        // Compared with the ASCII range because QChar::isDigit would also accept the digits of
        // other scripts.
        if (c >= u'0' && c <= u'9') {
            digits += c;
        }
    }
    return digits;
}

QMap<QString, QString> erreursClientFournisseur(const BanqueFournisseurSaisie& saisie) {
    QMap<QString, QString> errors;
    if (saisie.nom.trimmed().isEmpty()) {
        errors.insert(u"nom"_s, u"Le nom du fournisseur est obligatoire."_s);
    }
    // Both numbers are judged on their digits alone, so spaces do not matter: "123 456 789 00012"
    // counts 14. A field that holds no digit is treated as not filled in.
    const QString siret = chiffresBanque(saisie.siret);
    const QString siren = chiffresBanque(saisie.siren);
    if (!siret.isEmpty() && siret.size() != 14) {
        errors.insert(u"siret"_s, u"Le SIRET compte exactement 14 chiffres."_s);
    }
    if (!siren.isEmpty() && siren.size() != 9) {
        errors.insert(u"siren"_s, u"Le SIREN compte exactement 9 chiffres."_s);
    }
    // Runs after the length checks, and insert() replaces the message of an existing key: with
    // SIRET 12345678900012 and SIREN 987, the length message gives way to this one. A short SIREN
    // that does begin the SIRET, such as 1234, keeps the length message.
    if (siret.size() == 14 && !siren.isEmpty() && !siret.startsWith(siren)) {
        errors.insert(u"siren"_s, u"Le SIREN doit être les 9 premiers chiffres du SIRET saisi."_s);
    }
    const QString email = saisie.email.trimmed();
    // The address is optional, and only the lack of an @ is refused here.
    if (!email.isEmpty() && !email.contains(u'@')) {
        errors.insert(u"email"_s, u"Cette adresse e-mail est incomplète."_s);
    }
    return errors;
}

const QStringList& unitesBanque() {
    static const QStringList units = {u"L"_s,  u"dL"_s, u"cL"_s, u"mL"_s, u"kg"_s, u"g"_s,
                                      u"mg"_s, u"u"_s,  u"m"_s,  u"cm"_s, u"mm"_s};
    return units;
}

QMap<QString, QString> erreursClientProduit(const QString& libelle, const QString& codeEan,
                                            const QString& unite) {
    QMap<QString, QString> errors;
    if (libelle.trimmed().isEmpty()) {
        errors.insert(u"libelle"_s,
                      u"Le libellé est obligatoire : c’est lui que le gérant tape pour trouver la fiche."_s);
    }
    const QString ean = codeEan.trimmed();
    if (!ean.isEmpty()) {
        static const QRegularExpression digitsOnly(u"^\\d+$"_s);
        // The length is judged only once the text is known to be all digits, so the field gets one
        // message at most. Lengths between the two bounds pass as well, 10 for instance.
        if (!digitsOnly.match(ean).hasMatch()) {
            errors.insert(u"ean"_s, u"Le code-barres ne contient que des chiffres."_s);
        } else if (ean.size() < 8 || ean.size() > 13) {
            errors.insert(u"ean"_s, u"Le code-barres compte entre 8 et 13 chiffres."_s);
        }
    }
    // The comparison is exact and case-sensitive: "mL" passes, while "ml" and an empty unit are
    // refused.
    if (!unitesBanque().contains(unite)) {
        errors.insert(u"unite"_s, u"Choisissez une unité dans la liste."_s);
    }
    return errors;
}

}  // namespace tavik::banque
