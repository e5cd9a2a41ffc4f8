#pragma once

// The building blocks of the bill page: a line the guest may tick (theirs or another member's),
// another member's foldable block, the totals card, the selection chips, the deposit notice and
// the two views shown instead of the bill. The blocks hold no flow: the page owns the selection
// and tells each line whether it is ticked, so that a toggle repaints one line and the totals
// rather than the bill.

#include "core/models/shared_cart.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"

#include <QAbstractButton>
#include <QFrame>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace tavik {
class LazyColumn;
struct LazyRowHeights;
}  // namespace tavik

namespace tavik::client_web {

// The rules of the bill's cards, set once on the page that holds them.
QString additionBlocksStyleSheet(const QWidget* context);

// One line of the bill: check box, picture, name, "Détails" and its price (one, or the price after
// discount above the unit price struck through). A tap anywhere but "Détails" toggles it.
class AdditionLineTile : public QFrame {
    Q_OBJECT
  public:
    enum class Kind { mine, member };

    AdditionLineTile(const Items& line, Kind kind, bool selected, const QString& mediaBase,
                     std::function<void()> onToggle, std::function<void()> onDetails,
                     QWidget* parent = nullptr);

    const QString& ligneId() const { return ligneId_; }
    bool isSelected() const { return selected_; }
    // Repaints this line only.
    void setSelected(bool selected);
    QPushButton* detailsButton() const { return details_; }
    // One text when both prices read as the same number, else the discounted one then the unit one.
    QStringList shownPrices() const;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString ligneId_;
    bool selected_;
    std::function<void()> onToggle_;
    QWidget* check_;
    QPushButton* details_;
    QList<QLabel*> prices_;
};

// What the page does for a line: whether it is ticked, a tap on it, its "Détails".
struct AdditionLineActions {
    std::function<bool(const QString&)> isSelected;
    std::function<void(const QString&)> toggle;
    std::function<void(const Items&)> details;
};

// The lines of one part of the bill, in their order, `spacing` apart. A table's bill holds hundreds:
// a line is built as it comes near the view, ticked or not as the page says then; the others hold
// their place at the height the built lines of the same `heights` took.
LazyColumn* additionLineColumn(const QList<Items>& items, AdditionLineTile::Kind kind,
                               const QString& mediaBase, const AdditionLineActions& actions, int spacing,
                               std::shared_ptr<LazyRowHeights> heights, QWidget* parent);
// The lines of such a column built so far, in the bill's order.
QList<AdditionLineTile*> additionBuiltLines(const LazyColumn* column);

// Another member's part of the bill: initial, name (or "SERVEUR ÉTABLISSEMENT"), total, and their
// lines; open at first, folded by its header. The members' lines share `lineHeights`.
class AdditionMemberSection : public QFrame {
    Q_OBJECT
  public:
    AdditionMemberSection(const SharedCartSection& section, const QString& mediaBase,
                          const AdditionLineActions& actions, std::shared_ptr<LazyRowHeights> lineHeights,
                          QWidget* parent = nullptr);

    const QString& clientId() const { return clientId_; }
    // The lines built so far (those that came near the view).
    QList<AdditionLineTile*> lines() const;
    bool isExpanded() const;
    void setExpanded(bool expanded);
    QAbstractButton* header() const { return header_; }

  private:
    QString clientId_;
    QAbstractButton* header_;
    QWidget* body_;
    LazyColumn* lines_ = nullptr;
};

// The table total and the selection total, with the loyalty points the selection earns.
class AdditionTotalsCard : public QWidget {
    Q_OBJECT
  public:
    explicit AdditionTotalsCard(QWidget* parent = nullptr);

    void setValues(int articleCount, const QString& tableTotal, int selectedCount,
                   const QString& selectedTotal, std::optional<int> points);
    QString selectedTotalText() const;
    // Empty while no points show.
    QString pointsText() const;

  private:
    QLabel* tableCount_;
    QLabel* tableTotal_;
    QLabel* selectedCount_;
    QLabel* selectedTotal_;
    QLabel* points_;
};

// A selection shortcut: an icon and a label, in the selection colours while marked.
class AdditionFilterChip : public QAbstractButton {
    Q_OBJECT
  public:
    AdditionFilterChip(KitIcon icon, const QString& label, QWidget* parent = nullptr);

    bool isMarked() const { return marked_; }
    void setMarked(bool marked);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitIcon icon_;
    bool marked_ = false;
};

// The reservation deposit still to be deducted; hidden at 0 or less.
class DepositCreditBanner : public KitNotice {
    Q_OBJECT
  public:
    explicit DepositCreditBanner(QWidget* parent = nullptr);

    void setAmount(double remaining);
    QString shownText() const;
};

// A full-width outlined button under the pay button.
QPushButton* additionSecondaryCtaButton(const QString& label, KitIcon icon, const QString& name,
                                        QWidget* parent);

// Shown when the bill cannot be loaded: the error, the connection hint and "Réessayer".
QWidget* additionErrorState(std::function<void()> retry, QWidget* parent);
// Shown when the guest's session no longer belongs to this table.
QWidget* additionMovedState(QWidget* parent);

}  // namespace tavik::client_web
