#pragma once

#include <QString>

class QWidget;

namespace tavik {

// Copies a credential (a temporary password, a PIN) to the clipboard of the operating system
// services of `context`'s scope, and takes it off 60 s later unless something else was copied
// meanwhile, so that it does not stay behind once its screen is gone.
void copyCredentialToClipboard(const QWidget* context, const QString& value);

}  // namespace tavik
