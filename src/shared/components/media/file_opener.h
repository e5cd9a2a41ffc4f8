#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <stdexcept>

#include "platform/state/scope.h"

class QWidget;

namespace tavik {

// How saving a document ended: written where the user chose, the dialog closed, or nothing written.
enum class FileSaveOutcome { saved, cancelled, failed };

// A document that cannot be handed to the system: its base64 text does not decode, or it could not
// be written to the private temporary folder.
class FileOpenError : public std::runtime_error {
  public:
    explicit FileOpenError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// Standard base64 text decoded strictly; throws FileOpenError when it is not base64.
QByteArray decodeDocumentBase64(const QString& base64);

// Asks where to save a document sent by the server (base64 text) and writes it there. The file
// name is reduced to a base name ("document.pdf" when nothing is left); the dialog's title and
// filter follow the document's real type (PDF, XML, CSV, ZIP, read from the name or the bytes).
// An empty text fails at once; the dialog and the writing never raise (a failure is reported and
// gives `failed`); a text that is not base64 raises FileOpenError.
QCoro::Task<FileSaveOutcome> saveToDevice(Scope scope, QString base64, QString fileName,
                                          QWidget* parent = nullptr);

// Writes the document into the application's private temporary folder (readable by the user
// only) under its base name alone ("document" when nothing is left) and asks the system to open
// it. Only the extensions pdf, png, jpg, csv, xml, zip and txt are opened: any other name answers
// false without writing anything, so that the caller can offer to save the file instead. An empty
// text answers false; a text that is not base64 or a write error raises FileOpenError. Opening the
// same name again replaces the file.
QCoro::Task<bool> openFromBase64(Scope scope, QString base64, QString fileName);

// How handing a downloaded file to the user ended: opened by the system, saved where the user
// chose, the save dialog closed, or neither possible.
enum class FileHandOver { opened, saved, cancelled, failed };

// How handing a downloaded file to the user ended, and where it went.
struct DocumentHandOver {
    FileHandOver outcome = FileHandOver::failed;
    // Nothing opened it (no application, the opener failed or gave no answer in time): the save
    // dialog was offered instead.
    bool notOpened = false;
    QString savedPath;  // where it was saved, when it was

    bool operator==(const DocumentHandOver&) const = default;
};

// Opens the document with the system and waits for its answer; when nothing opened it (a type
// outside the opened list, no application, the opener failed or did not answer in time, a write
// error) says so in a toast over `parent` and offers to save it under the same name with the save
// dialog, in the documents folder. Never raises for the file itself: every outcome is told by the
// result.
QCoro::Task<DocumentHandOver> handOverDocument(Scope scope, QByteArray bytes, QString fileName,
                                               QWidget* parent = nullptr);
// handOverDocument() without the details.
QCoro::Task<FileHandOver> openOrSaveDocument(Scope scope, QByteArray bytes, QString fileName,
                                             QWidget* parent = nullptr);
// Tells the user over `context` how the hand-over ended: `openedText` when the file opened, where
// it was saved when it was, that it was neither opened nor saved when the dialog was closed after
// a failed opening, `failedText` when neither was possible. Never a success for a file nobody
// received.
void announceHandOver(const QWidget* context, const QString& title, const QString& openedText,
                      const DocumentHandOver& handOver, const QString& failedText);

class FileOpener {
  public:
    // Opens an address outside the application. Only https addresses are opened (and mailto
    // when `allowMailto`); anything else, or a text that is not an address, answers false.
    static bool openFromUrl(Scope scope, const QString& address, bool allowMailto = false);
};

// The title and the file-type filter of the save dialog for a file name and its bytes:
// "Enregistrer le PDF" with "PDF (*.pdf)", and so on for XML, CSV and ZIP.
struct SaveDialogText {
    QString title;
    QString filterName;
    QString pattern;  // empty: any file
};
SaveDialogText saveDialogTextFor(const QString& fileName, const QByteArray& bytes);

}  // namespace tavik
