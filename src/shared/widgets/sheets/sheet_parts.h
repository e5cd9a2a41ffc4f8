#pragma once

#include <QString>

#include <any>
#include <functional>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace tavik {

struct AppTextStyle;
class TavikSheetFooter;

// A label of the small sheets: plain text, wrapped, in a text style of the theme.
QLabel* addSheetText(QVBoxLayout* column, QWidget* parent, const QString& text, const AppTextStyle& style,
                     Qt::Alignment alignment = Qt::AlignLeft, const QString& objectName = {});

// The column of an editing card: its title and subtitle above, the caller adds its field.
QVBoxLayout* editSheetColumn(QWidget* body, const QString& title, const QString& subtitle,
                             const QString& namePrefix);

// "Valider" (runs `onValidate`) and "Annuler", which closes the card with the value it opened with
// (`original`; an empty value closes it with nothing).
TavikSheetFooter* addEditFooter(QVBoxLayout* column, QWidget* body, QWidget* sheet,
                                std::function<void()> onValidate, std::any original);

}  // namespace tavik
