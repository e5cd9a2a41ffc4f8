#pragma once

// Pieces of the new account wizard: the information box under a step, a section title, a caption
// over a list, and the three step tabs.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik::clients_pro {

// One style sheet for the wizard's boxes, tabs and card, set once on the page.
QString clientProFormStyleSheet(QWidget* context);

// A tinted box with an information icon and a wrapped text.
QWidget* clientProInfoBox(const QString& text, QWidget* parent);
// A small capital title over a group of fields ("ADRESSE PRINCIPALE").
QLabel* clientProSectionTitle(const QString& text, QWidget* parent);
// A caption (with its information icon when `info` is given) over `list`; `list` gets a
// placeholder shown while nothing is chosen.
QWidget* clientProListField(const QString& caption, KitDropDown* list, const QString& placeholder,
                            const std::optional<QString>& info, QWidget* parent);

// "1 Identité juridique", "2 Contact & Adresse", "3 Conditions commerciales": side by side, one
// under the other on a phone; the current one highlighted. A tap shows that step at once.
class ClientProStepTabs : public QWidget {
    Q_OBJECT
  public:
    ClientProStepTabs(std::function<void(int)> onChosen, QWidget* parent = nullptr);

    void setCurrent(int etape);

  private:
    void applyWidthClass();

    QList<QWidget*> tabs_;
};

}  // namespace tavik::clients_pro
