#pragma once

// The establishment's public e-mail address on the onboarding's establishment step: pre-filled
// from the establishment's record, with a shortcut that copies the sign-in address. Saving is the
// flow's "Continuer".

#include "platform/state/state.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace tavik {
class KitTextField;
}  // namespace tavik

namespace tavik::onboarding {

class EtablissementEmailCard : public QWidget {
    Q_OBJECT
  public:
    explicit EtablissementEmailCard(Scope scope, QWidget* parent = nullptr);

  private:
    void refresh();
    void appliquerRaccourci(const QString& email);

    Scope scope_;
    std::optional<QString> filledFor_;
    bool readErrorReported_ = false;
    QStackedWidget* stack_;
    QLabel* noResto_;
    QLabel* readError_;
    KitTextField* field_;
    QPushButton* shortcut_;
    QLabel* shortcutText_;
};

}  // namespace tavik::onboarding
