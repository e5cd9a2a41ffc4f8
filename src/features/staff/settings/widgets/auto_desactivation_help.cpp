/*
 * The one function here returns at once, without reading its argument.
 */
#include "features/staff/settings/widgets/auto_desactivation_help.h"

namespace tavik::settings {

void openAutoDesactivationHelp(QWidget*) {}

}  // namespace tavik::settings
