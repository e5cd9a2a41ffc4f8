#pragma once

// The status filter above a back-office list, drawn one way wherever a list is filtered so: the
// chips in a framed band that scrolls sideways when they do not all fit, each a label with an
// optional count, the chosen one raised on the surface. A tap on a chip, the chosen one
// included, calls the owner back with the chip's value; the owner says which one is chosen.
//
//   auto* statuts = new KitFilterChips({{u"TOUS"_s, u"Tous"_s}, {u"A_PAYER"_s, u"À payer"_s}}, this);
//   statuts->onChosen([this](const QString& value) { filter.setStatut(value); });
//   statuts->setCurrent(filter.statut);
//   statuts->setCount(u"A_PAYER"_s, 2);

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace tavik {

// One chip: its label, then its count when it has one. Checked while it is the chosen one; a
// tap does not check it by itself, its owner does.
class KitFilterChip : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QStringList shownTexts READ shownTexts)
  public:
    explicit KitFilterChip(const QString& label, QWidget* parent = nullptr);

    void setCount(std::optional<qint64> count);
    std::optional<qint64> count() const { return count_; }
    QStringList shownTexts() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

  private:
    std::optional<qint64> count_;
};

struct KitFilterChipSpec {
    QString value;
    QString label;
    QString objectName{};  // the chip's, where a page names it
};

class KitFilterChips : public QWidget {
    Q_OBJECT
  public:
    explicit KitFilterChips(const QList<KitFilterChipSpec>& chips, QWidget* parent = nullptr);

    // Checks the chip of `value` and no other (none when no chip holds it).
    void setCurrent(const QString& value);
    // Shows `count` on the chip of `value`; none hides it.
    void setCount(const QString& value, std::optional<qint64> count);
    void onChosen(std::function<void(const QString&)> chosen) { chosen_ = std::move(chosen); }

    KitFilterChip* chip(const QString& value) const;
    const QList<KitFilterChip*>& chips() const { return chips_; }
    // As wide as its chips, so that a line with room for all of them shows them all.
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The band as high as its chips, with room under them for the sideways scroll bar while
    // they do not fit.
    void fitHeight();

    QScrollArea* scroll_;
    QWidget* strip_;
    QList<KitFilterChip*> chips_;
    QStringList values_;
    std::function<void(const QString&)> chosen_;
};

}  // namespace tavik
