#pragma once

// The receipt printer block of the terminal page: connection mode, address and port or installed
// printer name, paper width, the drawer switch, and the test ticket, the drawer opening and the
// detection of installed printers with the values on screen, saved or not.

#include "features/staff/etablissement/utils/device_printer_form.h"
#include "platform/state/scope.h"

#include <QWidget>

class QPushButton;

namespace tavik {

class SegmentedControl;
class KitTextField;
}  // namespace tavik

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik {
class KitButton;
class IconButton;
}  // namespace tavik

namespace tavik {
class SwitchTile;
}  // namespace tavik

namespace tavik::etablissement {

class DevicePrinterBlock : public QWidget {
    Q_OBJECT
  public:
    DevicePrinterBlock(Scope scope, const DevicePrinterForm& initial, QWidget* parent = nullptr);

    DevicePrinterForm form() const;
    SwitchTile* drawerSwitch() const { return drawer_; }
    bool isOpen() const { return open_; }
    void setOpen(bool open);
    // The IP and port messages (none clears them).
    void setErrors(const std::optional<QString>& ip, const std::optional<QString>& port);
    bool isDetecting() const { return detecting_; }

    void printTest();
    void openDrawer();
    void detectPrinters();

  private:
    void refreshMode();

    Scope scope_;
    bool open_ = false;
    bool detecting_ = false;
    PrinterConnectionMode mode_;
    qint64 paperWidth_;
    IconButton* toggle_;
    QWidget* details_;
    SegmentedControl* modes_;
    QWidget* networkFields_;
    QWidget* localFields_;
    KitTextField* ip_;
    KitTextField* port_;
    KitTextField* name_;
    KitButton* detect_;
    KitDropDown* paper_;
    SwitchTile* drawer_;
};

}  // namespace tavik::etablissement
