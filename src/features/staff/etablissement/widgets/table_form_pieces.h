#pragma once

// The pieces a location's forms are drawn with, in the creation sheet and on the detail page:
// small bold captions with their help icon, framed boxes, the number inputs, the pairs of mode
// boxes and the happy-hour switch.

#include "theme/app_colors.h"

#include <QString>

#include <optional>

#include <functional>
#include <utility>

class QBoxLayout;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

namespace tavik {
class KitTextField;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::etablissement {

// A small bold caption in the secondary text colour ("MODE DE PAIEMENT").
QLabel* tableFormCaption(const QString& text, QWidget* context);
// The caption followed by an information icon (named `infoName`) that runs `onInfo` with itself.
QWidget* tableSectionHeader(const QString& text, const QString& infoName, QWidget* context,
                            std::function<void(QWidget*)> onInfo);
// What the number, floor and seats inputs hold: a number that is not an integer or is negative,
// and seats that are not an integer or below 1, are none; the floor is at least 0.
struct TableFieldNumbers {
    std::optional<qint64> numero{};
    std::optional<qint64> nbPlaces{};
    qint64 etage = 0;
};
TableFieldNumbers readTableFieldNumbers(const QLineEdit* numero, const QLineEdit* etage,
                                        const QLineEdit* places);

// The framed boxes' rules, for the one sheet of the page or sheet that holds them.
QString tableFramedBoxRules(const AppColors& c);
// A rounded box with a thin border.
QFrame* tableFramedBox();
// A dense single-line field for a number, its edit 300 wide, with its hint; no filter.
KitTextField* tableNumberField(const QString& objectName, const QString& hint);
// The header, then a framed box holding the two boxes, added to `column`.
std::pair<QCheckBox*, QCheckBox*> addTableModeChecks(QBoxLayout* column, QWidget* header,
                                                     const QString& first, const QString& second);
// A framed row: the switch (named `switchName`), the title and the happy-hour explanation.
QFrame* tableHappyHourBox(const QString& title, const QString& switchName, QWidget* context,
                          ToggleSwitch** toggle);

}  // namespace tavik::etablissement
