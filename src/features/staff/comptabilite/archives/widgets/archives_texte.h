#pragma once

// The wrapped texts of the archives page and its sheets, in the style given.

#include "theme/app_text_styles.h"

#include <QString>

class QLabel;
class QWidget;

namespace tavik::comptabilite {

QLabel* archivesTexte(const QString& texte, const AppTextStyle& style, QWidget* parent,
                      const QString& nom = {});

}  // namespace tavik::comptabilite
