#pragma once

// The blocks of the customer terms page: framed blocks and pills in the theme's tones, the
// banner, the missing-items block, the card of values taken over from other settings, the
// mediator's help, and the card of published versions.

#include "features/staff/settings/models/conditions_client.h"
#include "platform/state/state.h"
#include "shared/components/kit_notice.h"
#include "shared/widgets/settings_form_card.h"

#include <QLabel>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tavik {
class KitButton;
enum class KitIcon;
}  // namespace tavik

namespace tavik::settings {

struct Resto;

// A block painted with a fill and, when valid, a 1-pixel border, corners rounded by 12.
class ConditionsCadre : public QWidget {
    Q_OBJECT
  public:
    ConditionsCadre(QColor fill, QColor border, QWidget* parent = nullptr);
    void setTone(QColor fill, QColor border);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor fill_;
    QColor border_;
};

// A label on a pill with fully rounded ends.
class ConditionsPastille : public QLabel {
    Q_OBJECT
  public:
    ConditionsPastille(const QString& text, QColor foreground, QColor background, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor background_;
};

// A small text button in the primary colour with its icon before the text.
QPushButton* conditionsBoutonTexte(const QString& text, KitIcon icon, const QString& name, QWidget* parent);

enum class ConditionsBandeauVariante { info, rappel };

// A full-width notice of the kit: information, or a reminder in the warning's colours.
QWidget* conditionsBandeau(ConditionsBandeauVariante variante, const QString& text, QWidget* parent);

// The mediator's help on the neutral surface; null when the text is blank.
QWidget* conditionsBlocAide(const QString& text, QWidget* parent);

using ConditionsAllerVers = std::function<void(const QString& cle)>;

// "Il reste N éléments à compléter avant de publier" and one line per item; an item that is no
// passage has "Y aller".
class ConditionsBlocManquants : public KitNotice {
    Q_OBJECT
  public:
    ConditionsBlocManquants(const QList<ConditionsClientManquant>& items, ConditionsAllerVers allerVers,
                            QWidget* parent = nullptr);
};

// "Ce qui est repris automatiquement": one row per required field of the template, with the
// value taken over and, when it is missing, where to enter it.
class ConditionsCarteRepriseAutomatique : public SettingsFormCard {
    Q_OBJECT
  public:
    ConditionsCarteRepriseAutomatique(const ConditionsClientEtat& etat, const Resto* resto,
                                      ConditionsAllerVers allerVers, QWidget* parent = nullptr);
};

// "Versions publiées": follows the list of versions itself; a row is marked while it is read.
class ConditionsCarteHistorique : public SettingsFormCard {
    Q_OBJECT
  public:
    using Voir = std::function<void(const ConditionsClientVersionResume&)>;
    using Lien = std::function<void(const QString& url)>;

    ConditionsCarteHistorique(Scope scope, Voir voir, Lien lien, QWidget* parent = nullptr);

    void setVersionEnLecture(const std::optional<QString>& id);

  private:
    void showList();
    void chargerPlus();

    Scope scope_;
    Voir voir_;
    Lien lien_;
    std::optional<QString> enLecture_;
    QWidget* content_ = nullptr;
};

}  // namespace tavik::settings
