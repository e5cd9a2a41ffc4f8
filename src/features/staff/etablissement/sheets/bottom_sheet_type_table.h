#pragma once

#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

#include <optional>

class QGridLayout;
class QLabel;
class QPushButton;

namespace tavik::etablissement {

// The picker of the drawings that show a table or a counter on the floor plan. It closes with
// "common/tables/" and the chosen drawing's file name, or without a value.
class BottomSheetTypeTable : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxSide = 900;

    // Starts on the counter drawings when `comptoir`, else on the table drawings.
    explicit BottomSheetTypeTable(bool comptoir, QWidget* parent = nullptr);

    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showSegment(bool comptoir);
    void fillGrid();
    int columnCount() const;

    bool comptoirSegment_;
    int shownColumns_ = 0;
    QLabel* title_;
    QLabel* subtitle_;
    QPushButton* tablesToggle_;
    QPushButton* comptoirsToggle_;
    QWidget* gridHost_;
    QGridLayout* grid_;
};

// Opens the picker (a sheet on a phone-width window, a dialog elsewhere) and yields the chosen path.
QCoro::Task<std::optional<QString>> showBottomSheetTypeTable(QWidget* context, bool comptoir);

}  // namespace tavik::etablissement
