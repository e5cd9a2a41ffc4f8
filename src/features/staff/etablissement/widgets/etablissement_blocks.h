#pragma once

// The small pieces the establishment pages and sheets are built from: captions, titled cards, the
// error view with "Réessayer", switch tiles, the access channel boxes and the chevron rows.

#include "theme/app_colors.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLayout;
class QVBoxLayout;

namespace tavik {
class ToggleSwitch;
struct AppTextStyle;
}  // namespace tavik

namespace tavik::etablissement {

// A plain-text label that wraps, in `style`.
QLabel* etablissementLabel(const QString& text, const AppTextStyle& style, QWidget* parent,
                           const QString& objectName = {});
// Keeps a page header's leading inset at 24 on a desktop-width window and 64 otherwise (the room
// of the menu button), and, when given, the title's pixel size at `titleSize` of the window's
// width, at every change of that width.
void followEtablissementHeader(QWidget* header, QLayout* row, QLabel* title = nullptr,
                               std::function<int(int width)> titleSize = {});
// A small bold caption in capitals, in the secondary text colour ("NOM", "CANAUX D'ACCÈS").
QLabel* etablissementCaption(const QString& text, QWidget* parent);
// Paints `page` in the background colour and gives it a column without margins or spacing.
QVBoxLayout* etablissementPageColumn(QWidget* page);

// The cards' rules, for the one sheet of the page that holds them.
QString etablissementCardRules(const AppColors& c);

// A rounded, bordered box: an optional header band with its title, a divider, then the body.
class EtablissementCard : public QFrame {
    Q_OBJECT
  public:
    explicit EtablissementCard(const QString& title, QWidget* parent = nullptr, int maxWidth = 2500);
    QVBoxLayout* body() const { return body_; }
    QHBoxLayout* header() const { return header_; }

  private:
    QHBoxLayout* header_ = nullptr;
    QVBoxLayout* body_;
};

// The rules of the channels' outlined box, for the one sheet of the sheet that holds them.
QString channelChecksRules(const AppColors& c);

// "CANAUX D'ACCÈS" (or another caption) with its help icon, then the boxes "Bar", "Cuisine" and
// "Service", and an error line under them when one is set.
class ChannelChecks : public QWidget {
    Q_OBJECT
  public:
    explicit ChannelChecks(const QString& caption, QWidget* parent = nullptr);
    QCheckBox* bar() const { return bar_; }
    QCheckBox* cuisine() const { return cuisine_; }
    QCheckBox* service() const { return service_; }
    // The ticked codes in the order "BAR", "CUISINE", "SERVICE".
    QStringList codes() const;
    // Ticks the boxes of the codes present, without reporting changes.
    void setCodes(const QStringList& codes);
    void setError(const std::optional<QString>& message);
    void onChanged(std::function<void()> callback) { onChanged_ = std::move(callback); }

  private:
    QCheckBox* bar_;
    QCheckBox* cuisine_;
    QCheckBox* service_;
    QLabel* error_;
    std::function<void()> onChanged_;
};

// Cells in two columns from `twoColumnsFrom` pixels wide, in one column below; each cell goes on
// the next place in reading order.
class ResponsiveColumns : public QWidget {
    Q_OBJECT
  public:
    explicit ResponsiveColumns(QWidget* parent = nullptr, int twoColumnsFrom = 700);
    void addCell(QWidget* cell);
    bool isTwoColumns() const { return twoColumns_; }
    // As narrow as one column, so that a narrower window can turn it back into one.
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void place();
    QList<QWidget*> cells_;
    class QGridLayout* grid_;
    int twoColumnsFrom_;
    bool twoColumns_ = false;
};

// A full-width row with a caption and a chevron at the end ("RÉINITIALISER MOT DE PASSE").
class ChevronRow : public QPushButton {
    Q_OBJECT
  public:
    explicit ChevronRow(const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavik::etablissement
