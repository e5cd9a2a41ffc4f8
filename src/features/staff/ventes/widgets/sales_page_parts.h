#pragma once

// The parts every sales list page is built from: the header bar with its title and controls, the
// debounced search field, the error view with its retry button and the view of a page past the
// end of a list.

#include "shared/components/kit_icon.h"
#include "shared/widgets/list_header_bar.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/paged_list_parts.h"
#include "shared/widgets/pagination_bar.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QBoxLayout;

namespace tavik {
class Clock;
class IconButton;
class Timer;
}  // namespace tavik

namespace tavik::ventes {

// A scrolling area for a list's content (inset 24 on the left, top and right, 200 blank at the end).
QWidget* scrollingSalesContent(QList<QWidget*> parts);

}  // namespace tavik::ventes
