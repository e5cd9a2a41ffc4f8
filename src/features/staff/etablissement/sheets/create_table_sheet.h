#pragma once

#include "core/state/form_state.h"
#include "platform/state/state.h"

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace tavik {
class KitTextField;
class TavikSheetFooter;
class ToggleSwitch;
}  // namespace tavik

namespace tavik {
class TableDrawingPreview;
}  // namespace tavik

namespace tavik::etablissement {

// The sheet that registers a new table or counter of the current establishment. It closes with
// the new location's id (a QString), or without a value when dismissed or when the server gave
// no id.
class CreateTableSheet : public QWidget {
    Q_OBJECT
  public:
    explicit CreateTableSheet(Scope scope, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildHeader();
    void buildTypeSection(QBoxLayout* column);
    void buildPhotoFieldsSection(QBoxLayout* column);
    void buildModesSection(QBoxLayout* column);
    void buildHappyHourSection(QBoxLayout* column);
    void render();
    void create();
    void changePicture();
    // At most 90 % of the window's height, and 1000 (700 on a narrow window).
    void fitToWindow();

    Scope scope_;
    QScrollArea* scroll_ = nullptr;
    QPushButton* tableToggle_ = nullptr;
    QPushButton* comptoirToggle_ = nullptr;
    QBoxLayout* photoFields_ = nullptr;
    TableDrawingPreview* preview_ = nullptr;
    QLineEdit* numero_ = nullptr;
    QLineEdit* etage_ = nullptr;
    QLineEdit* places_ = nullptr;
    // The number fields by key, and the messages a refused save left under them.
    QList<std::pair<QString, KitTextField*>> fields_;
    FormFieldErrors fieldErrors_;
    QCheckBox* paiementFin_ = nullptr;
    QCheckBox* paiementDebut_ = nullptr;
    QCheckBox* serviceTable_ = nullptr;
    QCheckBox* selfService_ = nullptr;
    ToggleSwitch* happyHour_ = nullptr;
    TavikSheetFooter* footer_ = nullptr;
    QPointer<QWidget> watchedWindow_;
};

}  // namespace tavik::etablissement
