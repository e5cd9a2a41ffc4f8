#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace tavik::catalogue {

// The frame of a catalogue creation page shown in a modal: a rounded background, a scrolling
// column, and a header with a back button that closes the modal and the title. `name` prefixes
// the object names ("<name>Body", "<name>Back", "<name>Title"); the page's blocks go into the
// returned column.
QVBoxLayout* buildCataloguePageFrame(QWidget* page, const QString& name, const QString& title, int maxWidth);

}  // namespace tavik::catalogue
