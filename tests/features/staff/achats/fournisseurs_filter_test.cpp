// The supplier directory's search and order.

#include "features/staff/achats/fournisseurs/state/fournisseurs_providers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

// Runs four suppliers, given out of order, through filtrerFournisseurs and compares the names that
// come back, order included. noms() reduces each result to its names so that a failure prints a
// readable list. Each supplier takes its name as its id.
Fournisseur named(const QString& nom, std::optional<QString> description = {}) {
    return Fournisseur{.id = nom, .nom = nom, .description = std::move(description)};
}

QStringList noms(const QList<Fournisseur>& list) {
    QStringList out;
    for (const Fournisseur& f : list) {
        out.append(f.nom);
    }
    return out;
}

TEST(FournisseursFilterTest, PlainLowerCaseSubstringWithoutAccentFolding) {
    const QList<Fournisseur> all{named(u"Épicerie"_s), named(u"DUPONT"_s, u"Viandes"_s), named(u"zeste"_s),
                                 named(u"Épices"_s, u"Poivres"_s)};
    // In lower case "épicerie" and "épices" part at their sixth letter, where r comes before s.
    // The blank queries therefore check the sort as well as the fact that every supplier is kept.
    const struct {
        QString query;
        QStringList expected;
    } cases[] = {
        {u"epicerie"_s, {}},
        {u"dupont"_s, {u"DUPONT"_s}},
        {u"  DuPont "_s, {u"DUPONT"_s}},
        {u"pont vian"_s, {u"DUPONT"_s}},  // end of the name, a blank, start of the description
        {u"   "_s, {u"DUPONT"_s, u"zeste"_s, u"Épicerie"_s, u"Épices"_s}},
        // Character codes: "z" comes before "é".
        {u""_s, {u"DUPONT"_s, u"zeste"_s, u"Épicerie"_s, u"Épices"_s}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(noms(filtrerFournisseurs(all, c.query)), c.expected) << c.query.toStdString();
    }
}

}  // namespace
}  // namespace tavik::achats
