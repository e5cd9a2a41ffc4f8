#pragma once

// The establishment switcher of the staff sidebar, for an account linked to several
// establishments or to a group: the current establishment's badge (retracted) or its name and
// group (expanded); a click opens "Changer d'établissement" to move the account to another one, or
// to open the group's view. A switch is refused while offline sales of the current establishment
// wait to be synchronised.

#include "core/state/mes_etablissements.h"
#include "platform/state/scope.h"
#include "shared/components/etablissement_pastille.h"
#include "shared/widgets/kit_card.h"

#include <QString>
#include <QWidget>

#include <functional>

class QPainter;
class QRectF;
#include <optional>

namespace tavik::shell {

// What the dialog closes with: the group's view, or another establishment.
struct SwitcherChoice {
    bool vueGroupe = false;
    std::optional<QString> restoId{};

    bool operator==(const SwitcherChoice&) const = default;
};

// "Changer d'établissement": one row per establishment (the current one marked), then the
// group's view for members with a group role. Closes with a SwitcherChoice, or with nothing.
class EtablissementSwitcherSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 420;

    explicit EtablissementSwitcherSheet(const MesEtablissements& mes, QWidget* parent = nullptr);
};

class StaffRestoSwitcher : public QWidget {
    Q_OBJECT
  public:
    StaffRestoSwitcher(Scope scope, bool expanded, std::function<void()> onNavigate,
                       QWidget* parent = nullptr);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void refresh();
    void onOpen();

    Scope scope_;
    bool expanded_;
    std::function<void()> onNavigate_;
    QWidget* body_ = nullptr;
    bool switching_ = false;
};

}  // namespace tavik::shell
