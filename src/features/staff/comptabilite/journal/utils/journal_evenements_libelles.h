#pragma once

// The French words the journal screens show for the server's codes: event types grouped in
// categories, levels, kinds of objects, keys of technical details and authors. Codes are compared
// exactly, case included; any code this table does not know is turned into readable words.

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tavik::comptabilite {

struct JournalAuteurs;

// In the order of the type picker's sections.
enum class CategorieEvenementJef {
    ventes,
    caisse,
    clientsPro,
    achats,
    facturesElectroniques,
    comptabilite,
    reservations,
    comptes,
    autre,
};

QString libelleCategorieEvenementJef(CategorieEvenementJef categorie);

// The known event types: code, category and label.
struct TypeEvenementJef {
    const char* code;
    CategorieEvenementJef categorie;
    const char* libelle;
};
const QList<TypeEvenementJef>& typesEvenementJef();
// The category of a known code; none for a code the table does not hold.
std::optional<CategorieEvenementJef> categorieEvenementJef(const QString& code);

// The codes the level filter offers, in its order.
const QList<std::pair<QString, QString>>& niveauxJef();

QString libelleTypeEvenementJef(const QString& code);
QString libelleNiveauJef(const QString& code);
QString libelleObjetJef(const std::optional<QString>& entityType);
QString humaniseCodeJef(const std::optional<QString>& code);
QString libelleCleContexteJef(const QString& cle);
// "Système" without a user; the name when the map has one; "Compte n° " and the id's start.
QString libelleAuteurJournal(const std::optional<QString>& idUser, const JournalAuteurs& auteurs);

// The picker's sections: each category holding a type, its codes by label in lower case,
// compared code unit by code unit (a label starting with É comes after a to z).
using SectionTypesJef = std::pair<CategorieEvenementJef, QList<QString>>;
QList<SectionTypesJef> typesEvenementJefParCategorie();

}  // namespace tavik::comptabilite
