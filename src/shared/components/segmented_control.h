#pragma once

#include "shared/components/kit_icon.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QPushButton;

namespace tavik {

// Joined segments of which exactly one is selected, without a check mark: the selected one on the
// soft accent fill in the accent colour, the others transparent in the secondary text colour, all
// inside one 1 px divider outline. `compact` makes them smaller (about 32 px high instead of 40).
//
//   auto* mode = new SegmentedControl({{"%", "Afficher les écarts en pourcentage"}, {"€", "..."}}, 0, true);
//   mode->onChosen([](int index) { ... });
class SegmentedControl : public QWidget {
    Q_OBJECT
  public:
    struct Segment {
        QString label;
        QString tooltip{};  // none when empty
        // Drawn before the label, in the label's colour.
        std::optional<KitIcon> icon{};
    };
    SegmentedControl(QList<Segment> segments, int selected, bool compact = false, QWidget* parent = nullptr);

    int selected() const { return selected_; }
    // Shows another segment as selected, without calling back.
    void setSelected(int index);
    // Called when the user picks a segment other than the selected one.
    void onChosen(std::function<void(int)> chosen) { chosen_ = std::move(chosen); }
    QPushButton* segmentButton(int index) const { return buttons_.value(index); }
    // One segment under the other (the first at the top), for a row too narrow for them side by
    // side (a phone's).
    void setStacked(bool stacked);
    bool stacked() const { return stacked_; }

  private:
    void restyle();

    QBoxLayout* row_;
    QList<QPushButton*> buttons_;
    QList<std::optional<KitIcon>> icons_;
    int selected_;
    bool compact_;
    bool stacked_ = false;
    std::function<void(int)> chosen_;
};

}  // namespace tavik
