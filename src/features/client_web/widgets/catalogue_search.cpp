#include "features/client_web/widgets/catalogue_search.h"

#include "shared/utils/fuzzy_search.h"

namespace tavik::client_web {

namespace {

constexpr double kCatalogueSearchThreshold = 1.5;
// How much worse than the best a match may score and stay: one typing error in five letters. A
// name that holds what was typed keeps out those that only come near it with two errors
// ("mousse" lists the chocolate mousse, not the Croque-monsieur whose "monsie" is two letters off).
constexpr double kCatalogueSearchLeeway = 0.75;

}  // namespace

QStringList catalogueSearchMatches(const QStringList& names, const QString& query) {
    QStringList matches;
    const QList<FuzzyMatch> found = fuzzySearch(names, query, kCatalogueSearchThreshold);
    for (const FuzzyMatch& match : found) {
        if (match.score >= found.first().score + kCatalogueSearchLeeway) {
            break;
        }
        matches.append(names.at(match.index));
    }
    return matches;
}

QStringList catalogueSuggestions(const QStringList& matches, const QString& fieldText) {
    if (fieldText.isEmpty()) {
        return {};
    }
    const QString wanted = fieldText.toLower();
    QStringList suggestions;
    for (const QString& name : matches) {
        if (name.toLower().contains(wanted)) {
            suggestions.append(name);
        }
    }
    return suggestions;
}

bool cataloguePassesFilter(const QString& nom, const QString& query, const QSet<QString>& matches) {
    return query.isEmpty() || nom == query || matches.contains(nom);
}

QStringList catalogueProductNames(const QList<MenuCategory>& categories) {
    QStringList names;
    for (const MenuCategory& category : categories) {
        for (const MenuItem& item : category.items) {
            names.append(item.nom);
        }
    }
    return names;
}

bool syncCatalogueProductNames(QStringList& stored, const QStringList& gathered) {
    if (gathered.size() == stored.size()) {
        const QSet<QString> known(stored.cbegin(), stored.cend());
        bool same = true;
        for (const QString& name : gathered) {
            if (!known.contains(name)) {
                same = false;
                break;
            }
        }
        if (same) {
            return false;
        }
    }
    stored = gathered;
    return true;
}

}  // namespace tavik::client_web
