#include "features/client_web/widgets/catalogue_search.h"

#include "shared/utils/fuzzy_search.h"

namespace tavik::client_web {

namespace {

constexpr double kCatalogueSearchThreshold = 1.5;

}  // namespace

QStringList catalogueSearchMatches(const QStringList& names, const QString& query) {
    QStringList matches;
    for (const FuzzyMatch& match : fuzzySearch(names, query, kCatalogueSearchThreshold)) {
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
