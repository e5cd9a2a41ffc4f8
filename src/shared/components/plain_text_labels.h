#pragma once

class QCoreApplication;

namespace tavik {

// Makes every label of the application show its text as plain text unless it was marked rich
// (setTextFormat(Qt::RichText) or Markdown) before it is first polished. A QLabel's default guesses
// from the text itself: a guest's remark, a restaurant's name or any other value from outside that
// happens to start with a tag would be drawn as markup (a bold name, a 20 000-pixel picture), so the
// guess is never left to the data. Installed once on the application object (the program's and the
// tests'), before any window is built.
void installPlainTextLabels(QCoreApplication* application);

}  // namespace tavik
