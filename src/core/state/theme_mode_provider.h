#pragma once

#include "platform/state/notifier.h"
#include "theme/theme_mode.h"

#include <QObject>
#include <QString>

#include <memory>

namespace tavik {

class PreferenceStore;

// The theme mode chosen on this device: light, dark or the system's. It is `system` at creation
// and takes the stored choice ("tavik.themeMode": "system", "light" or "dark") as soon as it has
// been read, right after; any other stored text reads as `system`. Store failures are logged.
class ThemeModeNotifier : public Notifier<ThemeMode> {
  public:
    static inline const QString kKey = QStringLiteral("tavik.themeMode");

    ThemeModeNotifier();
    ~ThemeModeNotifier() override;

    ThemeMode build(Ref& ref) override;
    // An equal mode changes nothing and writes nothing.
    void setMode(ThemeMode mode);

  private:
    void hydrate();

    std::shared_ptr<PreferenceStore> store_;
    std::unique_ptr<QObject> context_;
    bool changedBeforeHydration_ = false;
};

extern const NotifierProvider<ThemeModeNotifier> themeModeProvider;

QString themeModeName(ThemeMode mode);

}  // namespace tavik
