#include "shared/components/toolkit_print_dialog.h"

#include "platform/os/toolkit_dialogs.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/utils/mnemonic_text.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/wheel_scroll_policy.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

namespace tavik {

using namespace Qt::StringLiterals;

namespace {

void dressButtonsOf(QDialog* dialog) {
    // The button boxes tell the main action and the cancel by their roles; a button outside them
    // ("Propriétés") is a secondary one.
    QList<QPushButton*> seen;
    for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* any : box->buttons()) {
            auto* button = qobject_cast<QPushButton*>(any);
            if (button == nullptr) {
                continue;
            }
            seen << button;
            switch (box->buttonRole(button)) {
                case QDialogButtonBox::AcceptRole:
                case QDialogButtonBox::YesRole:
                case QDialogButtonBox::ApplyRole:
                    TavikButtonStyles::standard().applyTo(button, ButtonKind::filled);
                    break;
                case QDialogButtonBox::RejectRole:
                case QDialogButtonBox::NoRole:
                    TavikButtonStyles::cancel(dialog).applyTo(button, ButtonKind::outlined);
                    break;
                default:
                    TavikButtonStyles::standard().applyTo(button, ButtonKind::outlined);
                    break;
            }
        }
    }
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (!seen.contains(button)) {
            TavikButtonStyles::standard().applyTo(button, ButtonKind::outlined);
        }
    }
}

// Qt's "…" asks for the file's name in a dialog of its own, a window outside the kit's frame: the
// application's framed save dialog answers in its place, the name chosen written in the field Qt
// reads when printing.
void chooseFileInFrame(QDialog* dialog, QWidget* window) {
    auto* browse = dialog->findChild<QAbstractButton*>(u"fileBrowser"_s);
    auto* name = dialog->findChild<QLineEdit*>(u"filename"_s);
    if (browse == nullptr || name == nullptr || browse->property("tavikFramedBrowse").toBool()) {
        return;
    }
    browse->setProperty("tavikFramedBrowse", true);
    QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
    const QPointer<QWidget> host = window;
    QObject::connect(browse, &QAbstractButton::clicked, name, [name, host] {
        if (!host) {
            return;
        }
        auto* files = new QFileDialog(host, u"Imprimer dans un fichier"_s);
        files->setAttribute(Qt::WA_DeleteOnClose);
        files->setOption(QFileDialog::DontUseNativeDialog);
        files->setAcceptMode(QFileDialog::AcceptSave);
        files->setFileMode(QFileDialog::AnyFile);
        files->setNameFilters({u"PDF (*.pdf)"_s});
        files->setDefaultSuffix(u"pdf"_s);
        const QFileInfo current(name->text());
        if (!name->text().isEmpty()) {
            files->setDirectory(current.absolutePath());
            files->selectFile(current.fileName());
        }
        const QPointer<QLineEdit> field = name;
        QObject::connect(files, &QFileDialog::fileSelected, name, [field](const QString& chosen) {
            if (field && !chosen.isEmpty()) {
                field->setText(chosen);
            }
        });
        presentToolkitDialog(files, host);
    });
}

// Qt's dialogs mark a shortcut letter in their captions ("&Nom :", "Fichier de &sortie :") and
// draw it underlined; the kit's captions have no such marks. Each caption is written as it reads,
// a doubled "&" kept as one.
void dropShortcutMarks(QDialog* dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
        // The file dialog writes its captions again as its mode changes, from the texts it keeps:
        // those are given without marks.
        for (const auto caption : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType}) {
            const QString text = files->labelText(caption);
            if (text.contains(u'&')) {
                files->setLabelText(caption, shownMnemonicText(text));
            }
        }
    }
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->textFormat() != Qt::RichText && label->text().contains(u'&') &&
            label->buddy() != nullptr) {
            label->setText(shownMnemonicText(label->text()));
        }
    }
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->text().contains(u'&')) {
            button->setText(shownMnemonicText(button->text()));
        }
    }
    for (QGroupBox* box : dialog->findChildren<QGroupBox*>()) {
        if (box->title().contains(u'&')) {
            box->setTitle(shownMnemonicText(box->title()));
        }
    }
    for (QTabBar* tabs : dialog->findChildren<QTabBar*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i).contains(u'&')) {
                tabs->setTabText(i, shownMnemonicText(tabs->tabText(i)));
            }
        }
    }
}

// The captions of Qt's print dialog that its French translation leaves in English (the two-sided
// printing choices of its "Options" tab), in the words a French print dialog uses. A caption Qt
// translated is left as it is.
void writeUntranslatedCaptionsInFrench(QDialog* dialog) {
    static const QHash<QString, QString> french{
        {u"Double Sided Printing"_s, u"Impression recto verso"_s},
        {u"Duplex Printing"_s, u"Impression recto verso"_s},
        {u"Off"_s, u"Recto seul"_s},
        {u"Long side binding"_s, u"Reliure sur le bord long"_s},
        {u"Short side binding"_s, u"Reliure sur le bord court"_s},
        {u"Long side"_s, u"Bord long"_s},
        {u"Short side"_s, u"Bord court"_s},
    };
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (const auto it = french.constFind(button->text()); it != french.cend()) {
            button->setText(*it);
        }
    }
    for (QGroupBox* box : dialog->findChildren<QGroupBox*>()) {
        if (const auto it = french.constFind(box->title()); it != french.cend()) {
            box->setTitle(*it);
        }
    }
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (const auto it = french.constFind(label->text()); it != french.cend()) {
            label->setText(*it);
        }
    }
}

}  // namespace

void dressToolkitDialogButtons(QDialog* dialog) {
    if (dialog == nullptr) {
        return;
    }
    dressButtonsOf(dialog);
    dropShortcutMarks(dialog);
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        // The desktop's theme gives the standard buttons its icons; the kit's buttons are words.
        button->setIcon(QIcon());
    }
}

void dressToolkitPrintDialog(QDialog* dialog, QWidget* window) {
    if (dialog == nullptr || !dialog->inherits("QPrintDialog")) {
        return;
    }
    // Every list in the drop-down's look, and the kit's wheel policy on every value the wheel could
    // change: a wheel passing over the options scrolls, it does not pick a page set or a copy count.
    for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
        dressAsKitDropDown(list);
        WheelScrollPolicy::apply(list);
    }
    for (QAbstractSpinBox* spin : dialog->findChildren<QAbstractSpinBox*>()) {
        WheelScrollPolicy::apply(spin);
    }
    for (QTabBar* tabs : dialog->findChildren<QTabBar*>()) {
        WheelScrollPolicy::apply(tabs);
    }
    writeUntranslatedCaptionsInFrench(dialog);
    // Qt writes its shortcut marks back into the captions it changes: "Options >>" and
    // "Options <<" each time the options fold or unfold, the main action when another printer is
    // chosen. Connected after Qt's own handlers, these run once Qt has written.
    const QPointer<QDialog> shown = dialog;
    const auto dropMarksAgain = [shown] {
        if (shown) {
            dropShortcutMarks(shown);
        }
    };
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text().contains(u">>"_s) || button->text().contains(u"<<"_s)) {
            QObject::connect(button, &QPushButton::clicked, dialog, dropMarksAgain);
        }
    }
    if (auto* printers = dialog->findChild<QComboBox*>(u"printers"_s)) {
        QObject::connect(printers, &QComboBox::currentIndexChanged, dialog, dropMarksAgain);
    }
    chooseFileInFrame(dialog, window);
}

}  // namespace tavik
