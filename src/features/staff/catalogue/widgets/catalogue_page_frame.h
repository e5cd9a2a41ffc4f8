#pragma once

#include <QString>

class QPushButton;
class QVBoxLayout;
class QWidget;

namespace tavik {
class KitButton;
}

namespace tavik::catalogue {

// The frame of a catalogue creation page shown in a modal: a rounded background, a scrolling
// column, and a header with a back button that closes the modal and the title. `name` prefixes
// the object names ("<name>Body", "<name>Back", "<name>Title"); the page's blocks go into the
// returned column. `pageRules` ends the page's one style sheet (the rules of the widgets it holds).
QVBoxLayout* buildCataloguePageFrame(QWidget* page, const QString& name, const QString& title, int maxWidth,
                                     const QString& pageRules);

// The buttons at the foot of a catalogue creation page.
struct CataloguePageFooter {
    QPushButton* cancel;  // "Annuler": closes the modal
    KitButton* submit;    // the page connects it
};

// Ends the page's column with "Annuler" and the submit button, right-aligned, named "<name>Cancel"
// and "<name>Submit".
CataloguePageFooter addCataloguePageFooter(QWidget* page, QVBoxLayout* column, const QString& name,
                                           const QString& submitLabel);

}  // namespace tavik::catalogue
