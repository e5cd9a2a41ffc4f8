#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik {

// The view models of the documents vault, built by its caller from its own records; every text is
// ready to show.

// A status badge: its text in its colour on a tint of it.
struct CoffreBadge {
    QString texte;
    QColor couleur;

    bool operator==(const CoffreBadge&) const = default;
};

// One figure of a period: its label and its value, already formatted.
struct CoffreChiffre {
    QString libelle;
    QString valeur;

    bool operator==(const CoffreChiffre&) const = default;
};

// One document expected for a period: done when it is there, otherwise `manquant` says so.
struct CoffreChecklistLigne {
    QString libelle;
    bool fait = false;
    QString manquant;

    bool operator==(const CoffreChecklistLigne&) const = default;
};

// One document of a period; `id` is the caller's identity of it.
struct CoffreDocumentVue {
    QString id;
    QString titre;
    QString detail;
    std::optional<QString> empreinte;
    // A delete button shows only where the caller offers deletion; `suppressionBloquee` greys
    // it out and says why in its tooltip.
    bool avecSuppression = false;
    std::optional<QString> suppressionBloquee;

    bool operator==(const CoffreDocumentVue&) const = default;
};

// One period; `cle` is unique across all the years of the explorer.
struct CoffrePeriodeVue {
    QString cle;
    QString titre;
    QString sousTitre;
    QList<CoffreBadge> badges;
    QList<CoffreChiffre> chiffres;
    bool chargementChiffres = false;
    std::optional<QString> messageChiffres;
    QList<CoffreChecklistLigne> checklist;
    // Remarks shown under the checklist, one line each.
    QStringList messagesChecklist;
    QList<CoffreDocumentVue> documents;
    QString texteSansDocument;

    bool operator==(const CoffrePeriodeVue&) const = default;
};

// One year and its periods, in display order.
struct CoffreAnneeVue {
    int annee = 0;
    QList<CoffrePeriodeVue> periodes;
    QString resume;
    std::optional<CoffreBadge> badge;

    bool operator==(const CoffreAnneeVue&) const = default;
};

}  // namespace tavik
