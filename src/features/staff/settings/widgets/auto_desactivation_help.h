#pragma once

class QWidget;

namespace tavik::settings {

// Opens the stock area's help sheet on the automatic withdrawal of sold-out products.
void openAutoDesactivationHelp(QWidget* context);

}  // namespace tavik::settings
