#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <any>
#include <optional>

namespace tavik {

// One screen of a saved navigation: the location it was built from and its extra object.
struct SavedScreen {
    QString location;
    std::any extra;
    QString error;  // the error page's message when this screen was one, otherwise empty
};

// The router's whole navigation, as a value: the base screen (the last `go`) then every screen
// pushed on top of it, in the order they were pushed. The screens' places in the shells' stacks
// follow from their locations, so restoring replays the same pushes and rebuilds the same
// stacks. Extra objects are kept in memory only; the JSON form drops them.
struct NavigationState {
    QString location;            // the location shown on top
    QList<SavedScreen> screens;  // base first

    bool isEmpty() const { return screens.isEmpty(); }
    // Whether the base screen was the error page.
    bool hasError() const { return !screens.isEmpty() && !screens.first().error.isEmpty(); }
    // Whether screens were pushed on top of the base one.
    bool hasPushedScreens() const { return screens.size() > 1; }
    // The path (location without query) of every screen, base first.
    QStringList paths() const;

    QJsonObject toJson() const;
    // Nothing when the object is not a saved navigation (missing or relative locations).
    static std::optional<NavigationState> fromJson(const QJsonObject& json);
};

}  // namespace tavik
