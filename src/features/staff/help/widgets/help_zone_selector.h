#pragma once

// The bar of the help page that chooses its zone: three segments of equal width, the chosen one
// filled with the accent colour.

#include <QWidget>

#include <functional>

namespace tavik::help {

class HelpZoneSegment;

enum class HelpZone { documentation, assistant, support };

// "Documentation", "Assistant IA", "Support Tavik".
QString helpZoneLabel(HelpZone zone);

class HelpZoneSelector : public QWidget {
    Q_OBJECT
  public:
    HelpZoneSelector(HelpZone selected, std::function<void(HelpZone)> onChoose, QWidget* parent = nullptr);
    void setSelected(HelpZone zone);
    HelpZone selected() const { return selected_; }

  private:
    void paintSegments();

    HelpZone selected_;
    QList<HelpZoneSegment*> segments_;
};

}  // namespace tavik::help
