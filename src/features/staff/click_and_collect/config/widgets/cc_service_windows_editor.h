#pragma once

// The weekly windows in which click-and-collect orders are taken: one row per window (its day,
// its start and its end, a delete button) and an add button. It keeps no list of its own: every
// change is reported as a new list to its owner, which shows it again through setWindows.

#include "features/staff/click_and_collect/models/click_and_collect_records.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace tavik {
struct AppColors;
}

namespace tavik::click_and_collect {

class CcServiceWindowsEditor : public QWidget {
    Q_OBJECT
  public:
    using OnChanged = std::function<void(QList<CcServiceWindow>)>;

    CcServiceWindowsEditor(QList<CcServiceWindow> windows, OnChanged onChanged, bool enabled,
                           QWidget* parent = nullptr);

    void setWindows(QList<CcServiceWindow> windows);
    void setEditable(bool enabled);
    const QList<CcServiceWindow>& windows() const { return windows_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    static constexpr int kNarrowWindowWidth = 600;

    void rebuild();
    void add();
    void removeAt(int index);
    void updateAt(int index, const CcServiceWindow& window);
    void pickTime(int index, bool start);

    QList<CcServiceWindow> windows_;
    OnChanged onChanged_;
    bool enabled_;
    bool narrow_ = false;
    QVBoxLayout* rows_ = nullptr;
    QWidget* rowsHolder_ = nullptr;
    QPushButton* addButton_ = nullptr;
};

}  // namespace tavik::click_and_collect
