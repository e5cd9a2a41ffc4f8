/*
 * Turns the state of the customer terms into French sentences, counts and filtered lists, with
 * nothing kept between calls. Some functions narrow the missing items against the fields as typed,
 * read the labels out of a refusal's JSON and word the result. Others describe a published
 * version, and each of those takes its date from dateVersion, so an unknown date reads the same in
 * all of them. valeurAffichee looks up one key, among the mediator's values first and then among
 * the restaurant's.
 */
#include "features/staff/settings/utils/conditions_client_texts.h"

#include "core/utils/date_format.h"
#include "core/utils/json.h"
#include "features/staff/settings/models/resto.h"

#include <QSet>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

// The marker stops at the colon, so it matches whatever words follow it and whether or not the
// bracket is closed.
const QString kMarqueur = u"[À COMPLÉTER :"_s;

// The trimmed text, nothing when it is empty.
std::optional<QString> conditionsNonVide(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

// Common to the history row and the preview subtitle. It ends without a full stop so that
// sousTitreVersion can add one and carry on with a second sentence.
QString publieeLe(const ConditionsClientVersionResume& version) {
    QString text = u"Publiée le "_s + dateVersion(version);
    if (version.publishedByNom) {
        text += u" par "_s + *version.publishedByNom;
    }
    return text;
}

}  // namespace

QList<ConditionsClientManquant> manquantsEffectifs(const QList<ConditionsClientManquant>& manquants,
                                                   const QList<QPair<QString, QString>>& champs) {
    // Only keys with a non-blank text enter the set. If a key occurs twice in the fields, one
    // filled text is enough.
    QSet<QString> remplis;
    for (const auto& [cle, texte] : champs) {
        if (!texte.trimmed().isEmpty()) {
            remplis.insert(cle);
        }
    }
    QList<ConditionsClientManquant> out;
    for (const ConditionsClientManquant& item : manquants) {
        // Both conditions are needed: an item that is not a passage stays even if its key equals
        // that of a filled field.
        if (!(item.estEmplacement() && remplis.contains(item.cle))) {
            out.append(item);
        }
    }
    return out;
}

QStringList libellesManquants(const std::optional<Json>& details) {
    QStringList out;
    if (!details) {
        return out;
    }
    const JsonView list = (*details)["manquants"];
    if (!list.isArray()) {
        return out;
    }
    for (qsizetype i = 0; i < list.size(); ++i) {
        const JsonView libelle = list.at(i)["libelle"];
        // An entry that fails one of these tests is skipped and the loop goes on, so it does not
        // hide the labels after it.
        if (list.at(i).isObject() && libelle.isString() && !libelle.toString().trimmed().isEmpty()) {
            out.append(libelle.toString());
        }
    }
    return out;
}

QString publicationRefuseeTexte(const QStringList& libelles) {
    if (libelles.isEmpty()) {
        return u"Il reste des éléments à compléter avant de publier."_s;
    }
    return u"À compléter avant de publier : "_s + libelles.join(u", "_s) + u"."_s;
}

int marqueursRestants(const QString& markdown) {
    int count = 0;
    qsizetype from = 0;
    while ((from = markdown.indexOf(kMarqueur, from)) >= 0) {
        ++count;
        // The search resumes after the marker just counted. Without this step indexOf would find
        // the same one again and the loop would not end.
        from += kMarqueur.size();
    }
    return count;
}

QString bandeauMarqueursTexte(int nombre) {
    // The plural starts at 2, as French wants: 0 and 1 both give "passage".
    return QString::number(nombre) + u" passage"_s + (nombre >= 2 ? u"s"_s : QString()) +
           u" encore à compléter : ce document ne peut pas être publié en l'état. Cherchez « À COMPLÉTER » "
           u"dans le texte ci-dessous."_s;
}

QString blocManquantsTitre(int nombre) {
    return u"Il reste "_s + QString::number(nombre) + u" élément"_s + (nombre >= 2 ? u"s"_s : QString()) +
           u" à compléter avant de publier"_s;
}

QString dateVersion(const ConditionsClientVersionResume& version) {
    if (!version.publishedAt) {
        return u"date inconnue"_s;
    }
    return formatFRDateHourMin(version.publishedAt->toString(Qt::ISODateWithMs));
}

QString statutVersionTexte(const ConditionsClientVersionResume& version) {
    QString text =
        u"Version "_s + QString::number(version.numero) + u", publiée le "_s + dateVersion(version);
    if (version.publishedByNom) {
        text += u" par "_s + *version.publishedByNom;
    }
    return text + u"."_s;
}

QString ligneVersionTexte(const ConditionsClientVersionResume& version) {
    return publieeLe(version);
}

QString sousTitreVersion(const ConditionsClientVersionResume& version) {
    return publieeLe(version) + u"."_s +
           (version.estActive ? u" C'est la version en vigueur."_s
                              : u" Ce n'est plus la version en vigueur : elle reste consultable pour les "
                                u"clients qui l'ont acceptée."_s);
}

std::optional<QString> valeurAffichee(const QString& cle, const Resto* resto,
                                      const ConditionsClientMediateur& mediateur) {
    // The mediator's keys are answered before the null test on `resto`, so they work without a
    // restaurant. Their values are returned as held, without the trimming and blank test that the
    // restaurant's fields go through.
    if (cle == u"mediateur_nom"_s) {
        return mediateur.mediateurNom;
    }
    if (cle == u"mediateur_adresse"_s) {
        return mediateur.mediateurAdresse;
    }
    if (cle == u"mediateur_site_web"_s) {
        return mediateur.mediateurSiteWeb;
    }
    if (cle == u"mediateur_email"_s) {
        return mediateur.mediateurEmail;
    }
    if (!resto) {
        return std::nullopt;
    }
    if (cle == u"adresse_complete"_s) {
        QStringList ville;
        // Postal code and town are joined by a space, then the street goes before them with a
        // comma: "4 rue Haute", "75001" and "Paris" give "4 rue Haute, 75001 Paris". Blank parts
        // are left out first, so no stray separator remains.
        for (const auto& part : {conditionsNonVide(resto->codePostal), conditionsNonVide(resto->ville)}) {
            if (part) {
                ville.append(*part);
            }
        }
        QStringList parts;
        if (const auto rue = conditionsNonVide(resto->adresse)) {
            parts.append(*rue);
        }
        if (!ville.isEmpty()) {
            parts.append(ville.join(u" "_s));
        }
        return parts.isEmpty() ? std::nullopt : std::optional(parts.join(u", "_s));
    }
    if (cle == u"telephone"_s) {
        return conditionsNonVide(resto->telephone);
    }
    if (cle == u"email"_s) {
        return conditionsNonVide(resto->email);
    }
    if (cle == u"siret"_s) {
        return conditionsNonVide(resto->siret);
    }
    return std::nullopt;
}

bool siteMediateurAccepte(const QString& site) {
    return site.isEmpty() || site.startsWith(u"http://"_s) || site.startsWith(u"https://"_s);
}

}  // namespace tavik::settings
