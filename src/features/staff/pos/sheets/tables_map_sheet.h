#pragma once

// The pickers of the till's place: the restaurant's counters and tables, one floor at a time.
// A tile closes the picker with its place; a tap anywhere else closes it with nothing.

#include "core/models/table_entity.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavik::pos {

enum class PosLocationPicker { desktop, phone };

// The picker's card content for one floor, from the whole list of places.
class TablesMapCard : public QWidget {
    Q_OBJECT
  public:
    explicit TablesMapCard(QWidget* parent = nullptr);

    void setPlaces(const QList<TableEntity>& places);
    // The place the cart is on, marked among the others.
    void setCurrent(const QString& placeId);
    int etage() const { return etage_; }
    void setEtage(int etage);

  Q_SIGNALS:
    void chosen(const TableEntity& place);

  private:
    void rebuild();
    QWidget* section(const QString& title, const QList<TableEntity>& places);

    QList<TableEntity> places_;
    QString current_;
    int etage_ = 0;
    QLabel* etageLabel_;
    QVBoxLayout* sections_;
};

// Both pickers: the desktop one drops its card under the cart's place chip, the phone one sits
// 80 below the top of a full-height sheet. Each starts on floor 0.
class TablesMapSheet : public QWidget {
    Q_OBJECT
  public:
    TablesMapSheet(Scope scope, PosLocationPicker presentation, QWidget* parent = nullptr);

    TablesMapCard* card() const { return card_; }
    QSize sizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeFrame();

    Scope scope_;
    PosLocationPicker presentation_;
    QWidget* frame_;
    KitPageStates* stack_;
    TablesMapCard* card_;
};

// Opens a picker; the chosen place, or nothing.
QCoro::Task<std::optional<TableEntity>> showTablesMapSheet(QWidget* context, Scope scope,
                                                           PosLocationPicker presentation);

// Opens a picker and, on a choice, makes it the till's place (a new order unless it is the
// current place or one of its linked tables). The chosen place, or nothing.
QCoro::Task<std::optional<TableEntity>> pickAndApplyPosLocation(QWidget* context, Scope scope,
                                                                PosLocationPicker presentation);

// The phone's place picker, applied.
QCoro::Task<std::optional<TableEntity>> choisirEmplacementPos(QWidget* context, Scope scope);

// "Sélectionnez un emplacement", whose "Choisir un emplacement" opens the desktop picker; its choice
// becomes the till's place.
QCoro::Task<> showSelectionnezTableSheet(QWidget* context, Scope scope);

}  // namespace tavik::pos
