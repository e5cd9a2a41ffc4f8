#pragma once

#include <QWidget>

#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace tavik {

class KitButton;

// The bar an editing page shows at its bottom while its form holds unsaved changes: the message,
// "Annuler" (discard) and "Enregistrer" (save). While a save runs, neither button reacts and the
// save button shows a spinner instead of its caption.
class DirtyBar : public QWidget {
    Q_OBJECT
  public:
    struct Config {
        std::function<void()> onDiscard{};  // none disables "Annuler"
        std::function<void()> onSave{};     // none disables "Enregistrer"
        bool isSaving = false;
        QString message = QStringLiteral("Modifications non enregistrées");
    };

    explicit DirtyBar(Config config, QWidget* parent = nullptr);

    void setSaving(bool saving);
    bool isSaving() const { return config_.isSaving; }
    QPushButton* discardButton() const;
    QPushButton* saveButton() const;
    // Whether the buttons sit under the message, the bar being too narrow for one line.
    bool isStacked() const { return stacked_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void refresh();
    int oneLineWidth() const;
    void placeButtons(bool stacked);

    Config config_;
    QGridLayout* grid_;
    QHBoxLayout* buttons_;
    QLabel* icon_;
    QLabel* message_;
    QPushButton* discard_;
    KitButton* save_;
    bool stacked_ = false;
};

}  // namespace tavik
