#pragma once

#include <QByteArrayView>
#include <QString>

namespace tavik {

// What a person reads on the paper of an ESC/POS job: its text in code page 858, a line per line
// feed, and the commands that do something visible named on a line of their own ("[tiroir-caisse]",
// "[coupe]", "[logo 384 x 96]"). Other commands are skipped by their length; a job cut short or an
// unknown command loses nothing but the command itself.
QString escPosReadableText(QByteArrayView job);

}  // namespace tavik
