/*
 * Exercises the services that reach outside the program: opening addresses and files, sharing, the
 * clipboard and file dialogs, then the recording double that replaces them in other tests. Nothing
 * real is launched: URL handlers are caught by an object, and the desktop's command-line tools are
 * replaced by shell scripts on a PATH reduced to a temporary folder. Dialogs are real widgets, so
 * a picking coroutine is started with launch() and the test then finds the dialog, acts on it and
 * runs the event loop until the answer arrives. Handlers and environment variables are
 * process-wide, so the tests that change them also put them back.
 */
#include "core/observability/log_capture.h"
#include "platform/async/launch.h"
#include "platform/os/recording_os_services.h"
#include "platform/os/system_os_services.h"

#include "support/async_test.h"

#include <gtest/gtest.h>

#include <array>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <csignal>

namespace tavik {
namespace {

TEST(UrlPolicyTest, OnlyAllowedSchemesPass) {
    struct Case {
        const char* url;
        QStringList allowed;
        bool expected;
    };
    // Schemes match whatever their case, in the address or in the list. An https address also
    // needs a host, while mailto and tel have none to give. An empty list allows nothing.
    const QList<Case> cases{
        {"https://pay.example.fr/session?id=1", {"https"}, true},
        {"HTTPS://PAY.EXAMPLE.FR/", {"https"}, true},
        {"https://pay.example.fr/", {"HTTPS"}, true},
        {"http://pay.example.fr/", {"https"}, false},
        {"javascript:alert(1)", {"https"}, false},
        {"file:///etc/passwd", {"https"}, false},
        {"https:///no-host", {"https"}, false},
        {"https:", {"https"}, false},
        {"/relative/path", {"https"}, false},
        {"", {"https"}, false},
        {"mailto:compta@example.fr", {"https", "mailto"}, true},
        {"tel:+33123456789", {"tel"}, true},
        {"tel:+33123456789", {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isUrlAllowed(QUrl(QString::fromUtf8(c.url)), c.allowed), c.expected) << c.url;
    }
}

// Stands in for the desktop's URL handlers, so that nothing is really launched.
class UrlCatcher : public QObject {
    Q_OBJECT

  public:
    explicit UrlCatcher(const QStringList& schemes) : schemes_(schemes) {
        for (const QString& scheme : schemes_) {
            // Qt calls the slot by its name through the meta-object, so open() must stay invokable
            // and the class must keep Q_OBJECT.
            QDesktopServices::setUrlHandler(scheme, this, "open");
        }
    }
    // Qt keeps the pointer to the handler object, so every scheme must be released before the
    // object goes away.
    ~UrlCatcher() override {
        for (const QString& scheme : schemes_) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }
    Q_INVOKABLE void open(const QUrl& url) { opened << url; }

    QList<QUrl> opened;

  private:
    QStringList schemes_;
};

TEST(SystemOsServicesTest, OpenUrlRefusesOtherSchemesWithoutLaunchingThem) {
    // The refused schemes are caught too: if one were launched by mistake, it would show up in the
    // list instead of reaching the desktop.
    UrlCatcher catcher({"https", "http", "javascript", "file"});
    const test::LogCapture log;
    SystemOsServices os;

    EXPECT_EQ(os.openUrl(QUrl("javascript:alert(1)"), {"https"}), OpenUrlResult::Refused);
    EXPECT_EQ(os.openUrl(QUrl("http://pay.example.fr/?token=s3cr3t"), {"https"}), OpenUrlResult::Refused);
    EXPECT_EQ(os.openUrl(QUrl("file:///etc/passwd"), {"https", "http"}), OpenUrlResult::Refused);
    EXPECT_TRUE(catcher.opened.isEmpty());
    // One warning per refusal. The token in the second address must not appear in any of them,
    // since a query can carry secrets.
    EXPECT_EQ(log.lines(QtWarningMsg).size(), 3);
    EXPECT_FALSE(log.all().contains(u"s3cr3t"));

    EXPECT_EQ(os.openUrl(QUrl("https://pay.example.fr/?token=s3cr3t"), {"https"}), OpenUrlResult::Opened);
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl("https://pay.example.fr/?token=s3cr3t")});
}

TEST(SystemOsServicesTest, OpenAndShareExistingFilesOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath("facture.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    UrlCatcher catcher({"file"});
    SystemOsServices os;

    EXPECT_TRUE(os.openFile(path));
    EXPECT_FALSE(os.openFile(dir.filePath("missing.pdf")));
    EXPECT_FALSE(os.openFile(dir.path()));  // a folder is not a file to open
    // Sharing opens the folder that holds the file, not the file, which is why the second address
    // caught below is the folder's.
    EXPECT_EQ(os.shareFile(path), ShareResult::FolderOpened);
    EXPECT_EQ(os.shareFile(dir.filePath("missing.pdf")), ShareResult::Failed);

    // Five calls but two addresses: the missing files and the folder were turned down before any
    // handler was called.
    EXPECT_EQ(catcher.opened, (QList<QUrl>{QUrl::fromLocalFile(path), QUrl::fromLocalFile(dir.path())}));
}

// A stand-in for one of the desktop's tools (xdg-open, xdg-mime), first on PATH, as a shell
// script.
void installTool(const QString& folder, const QString& name, const QByteArray& body) {
    QFile script(QDir(folder).filePath(name));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n" + body + "\n");
    script.close();
    // Without the execute permission the script could not be started as a program.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The running processes whose parent is this test ("pid name"), but those it had before: what an
// opener would leave behind.
QStringList childProcesses(const QStringList& before = {}) {
    QStringList children;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // A process may end between the listing and this open, in which case it is simply skipped.
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString line = QString::fromLocal8Bit(stat.readAll());
        // "pid (name) state ppid ...": the name may hold spaces, the parent follows its last ')'.
        const qsizetype close = line.lastIndexOf(u')');
        // Skips the parenthesis and the space after it, so the state comes first and the parent
        // second. For "12 (a b) S 7 1" the last ')' is at 7, and the text from 9 on gives "S",
        // "7", "1".
        const QStringList rest = line.mid(close + 2).split(u' ');
        // State Z is a process that has already ended and only waits to be collected, so it does
        // not count as running.
        if (close > 0 && rest.size() > 1 && rest.at(1) == self && rest.at(0) != u"Z") {
            // Takes the name between the parentheses: in "12 (a b) S 7" they stand at 3 and 7, so
            // 3 characters from 4 give "a b" and the entry reads "12 a b".
            const QString child =
                pid + u' ' + line.mid(line.indexOf(u'(') + 1, close - line.indexOf(u'(') - 1);
            if (!before.contains(child)) {
                children << child;
            }
        }
    }
    return children;
}

TEST(SystemOsServicesTest, LaunchingAFileStartsAViewerOnlyWhereOneIsAndLeavesNoProcessBehind) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("845123678FEC20261130_11.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString started = dir.filePath(QStringLiteral("started"));
    // Taken before anything is launched, so that children the test program already had are not
    // blamed on the opener.
    const QStringList before = childProcesses();
    const QByteArray pathAvant = qgetenv("PATH");
    // Only the folder, so that the system's own tools are never reached.
    qputenv("PATH", dir.path().toLocal8Bit());
    // The opener stands for a viewer that stays open: it says which file it got and with which
    // process id, then keeps running as the viewer would.
    installTool(dir.path(), QStringLiteral("xdg-open"),
                "echo \"$$ $1\" > '" + started.toLocal8Bit() + "'\nexec /bin/sleep 30");
    // The desktop entries xdg-mime may name: a viewer installed, an editor that runs in a terminal
    // (none is installed), and one whose program is missing.
    installTool(dir.path(), QStringLiteral("viewer"), "exit 0");
    const QByteArray dataAvant = qgetenv("XDG_DATA_DIRS");
    const QByteArray bureauAvant = qgetenv("XDG_CURRENT_DESKTOP");
    // Desktop entries are looked up in the "applications" folder under this path, so only the
    // three written below can be found. With no current desktop set, the outcome does not depend
    // on the session running the test.
    qputenv("XDG_DATA_DIRS", dir.path().toLocal8Bit());
    qunsetenv("XDG_CURRENT_DESKTOP");
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("applications")));
    for (const auto& [nom, contenu] :
         {std::pair{"viewer.desktop", "[Desktop Entry]\nType=Application\nExec=viewer %f\n"},
          std::pair{"editor.desktop", "[Desktop Entry]\nType=Application\nExec=viewer %F\nTerminal=true\n"},
          std::pair{"absent.desktop", "[Desktop Entry]\nType=Application\nExec=\"absent-viewer\" %f\n"}}) {
        QFile entree(dir.filePath(QStringLiteral("applications/") + QString::fromLatin1(nom)));
        ASSERT_TRUE(entree.open(QIODevice::WriteOnly));
        entree.write(contenu);
    }
    struct Cas {
        const char* nom;
        QByteArray query;  // xdg-mime's script; empty: no xdg-mime at all
        OpenFileResult attendu;
        bool opens;
    };
    // Only the first case may start the opener. The hanging query must be told apart from a failed
    // one, and its sleeping process must be gone as well by the end of the case.
    const std::array<Cas, 8> cas{{
        {"an application for the type", "echo viewer.desktop", OpenFileResult::Opened, true},
        {"a terminal application, and no terminal", "echo editor.desktop", OpenFileResult::Failed, false},
        {"an application whose program is missing", "echo absent.desktop", OpenFileResult::Failed, false},
        {"an application without its entry", "echo ghost.desktop", OpenFileResult::Failed, false},
        {"no application for the type: nothing started", "exit 0", OpenFileResult::Failed, false},
        {"the query fails", "echo 'xdg-mime: unknown' >&2; exit 4", OpenFileResult::Failed, false},
        {"the query hangs: given up on and ended", "exec /bin/sleep 20", OpenFileResult::TimedOut, false},
        {"no xdg-mime", {}, OpenFileResult::Failed, false},
    }};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case starts without the previous note or query script. Otherwise an old note would
        // pass for a new launch, and the case without xdg-mime would still find one.
        QFile::remove(started);
        QFile::remove(dir.filePath(QStringLiteral("xdg-mime")));
        if (!c.query.isEmpty()) {
            installTool(dir.path(), QStringLiteral("xdg-mime"), c.query);
        }
        SystemOsServices os(300);
        EXPECT_EQ(test::runTask(os.launchFile(path)), c.attendu);
        if (c.opens) {
            // The shell creates the note before echo fills it, so the wait is for content and not
            // just for the file.
            ASSERT_TRUE(test::waitUntil([&] { return QFileInfo(started).size() > 0; }));
            QFile note(started);
            ASSERT_TRUE(note.open(QIODevice::ReadOnly));
            // The note reads "pid path". Splitting on spaces works because the file name has none,
            // and relies on the temporary folder having none either.
            const QStringList seen = QString::fromLocal8Bit(note.readAll()).trimmed().split(u' ');
            EXPECT_EQ(seen.value(1), path);
            // Still running, as a viewer, but not ours to wait for.
            EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/proc/") + seen.value(0)));
            // The viewer runs but is not a child of this program, so closing or waiting for it is
            // never this program's task.
            EXPECT_EQ(childProcesses(before), QStringList{});
            ::kill(seen.value(0).toInt(), SIGTERM);
        } else {
            EXPECT_FALSE(QFileInfo::exists(started));
        }
        // An ended child can take a moment to disappear, hence the wait. The remaining processes
        // are printed only if it fails.
        EXPECT_TRUE(test::waitUntil([&] { return childProcesses(before).isEmpty(); }))
            << childProcesses(before).join(u' ').toStdString();
    }
    // An application is now found for the type but the opener itself is missing, which must also
    // come back as a failure.
    QFile::remove(dir.filePath(QStringLiteral("xdg-open")));
    installTool(dir.path(), QStringLiteral("xdg-mime"), "echo viewer.desktop");
    SystemOsServices os(300);
    EXPECT_EQ(test::runTask(os.launchFile(path)), OpenFileResult::Failed);
    EXPECT_EQ(test::runTask(os.launchFile(dir.filePath(QStringLiteral("absent.txt")))),
              OpenFileResult::Failed);
    // The variables belong to the whole process, so later tests would otherwise look for programs
    // in a folder that no longer exists.
    qputenv("PATH", pathAvant);
    qputenv("XDG_DATA_DIRS", dataAvant);
    // Restored only if it had a value, so that a variable that was unset is not brought back as an
    // empty one.
    if (!bureauAvant.isEmpty()) {
        qputenv("XDG_CURRENT_DESKTOP", bureauAvant);
    }
}

TEST(SystemOsServicesTest, ClipboardAndTemporaryFolder) {
    SystemOsServices os;
    os.setClipboardText("FR76 3000 6000 0112 3456 7890 189");
    EXPECT_EQ(os.clipboardText(), "FR76 3000 6000 0112 3456 7890 189");
    EXPECT_TRUE(QFileInfo(os.temporaryFolder()).isDir());
}

// The file dialog the services opened, once it shows.
QFileDialog* waitForFileDialog() {
    QFileDialog* found = nullptr;
    (void)test::waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Only a visible dialog counts: one that was closed earlier may still exist for a
            // while as a hidden widget.
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                found = dialog;
            }
        }
        return found != nullptr;
    });
    return found;
}

class FileDialogTest : public ::testing::Test {
  protected:
    // The files must really exist, because a dialog for existing files does not accept a name it
    // cannot find.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        for (const char* name : {"a.png", "b.jpg", "notes.txt"}) {
            QFile file(dir_.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    QTemporaryDir dir_;
    SystemOsServices os_;
};

TEST_F(FileDialogTest, PickImagesIsAwaitedAndReturnsTheSelection) {
    OpenFileOptions options;
    options.title = "Photos";
    options.multiple = true;
    options.directory = dir_.path();
    std::optional<QStringList> picked;
    // Launched and not awaited, so that the test body can go on and play the user. The lambda
    // refers to locals of the test, which therefore waits for the answer before it returns.
    launch(nullptr, [&]() -> QCoro::Task<> { picked = co_await os_.pickImages(options); });

    QFileDialog* dialog = waitForFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(picked.has_value());  // the caller waits, nothing blocks
    EXPECT_EQ(dialog->windowTitle(), "Photos");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"});

    // Several names go in as one string, each in quotes, the way the dialog's name field takes
    // them.
    dialog->selectFile("\"a.png\" \"b.jpg\"");
    // accept() is protected in QFileDialog but public in QDialog. The cast makes the call
    // possible, and being virtual it still runs the file dialog's own version.
    static_cast<QDialog*>(dialog)->accept();
    ASSERT_TRUE(test::waitUntil([&] { return picked.has_value(); }));
    EXPECT_EQ(*picked, (QStringList{dir_.filePath("a.png"), dir_.filePath("b.jpg")}));
}

TEST_F(FileDialogTest, CancelledOrClosedWithItsWindowGivesNothing) {
    OpenFileOptions options;
    options.directory = dir_.path();
    std::optional<QStringList> cancelled;
    launch(nullptr, [&]() -> QCoro::Task<> { cancelled = co_await os_.pickFiles(options); });
    QFileDialog* dialog = waitForFileDialog();
    ASSERT_NE(dialog, nullptr);
    // With "multiple" left at its default the dialog takes a single file.
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    dialog->reject();
    ASSERT_TRUE(test::waitUntil([&] { return cancelled.has_value(); }));
    // Cancelling resumes the caller with an empty list: the optional is set, its content is empty.
    EXPECT_TRUE(cancelled->isEmpty());

    auto* window = new QWidget;
    window->show();
    SaveFileOptions saveOptions;
    saveOptions.parent = window;
    // The outer optional tells whether the coroutine has resumed, the inner one whether a path was
    // chosen.
    std::optional<std::optional<QString>> saved;
    launch(nullptr, [&]() -> QCoro::Task<> { saved = co_await os_.pickSaveFile(saveOptions); });
    // The dialog rejected earlier is hidden by now, so the one found here is the save dialog.
    ASSERT_NE(waitForFileDialog(), nullptr);
    // The dialog goes with its parent window and never reports a choice. The waiting coroutine
    // must resume all the same, or it would stay suspended for good.
    delete window;
    ASSERT_TRUE(test::waitUntil([&] { return saved.has_value(); }));
    EXPECT_EQ(*saved, std::nullopt);
}

TEST_F(FileDialogTest, SaveDialogSuggestsANameAndAddsTheExtension) {
    std::optional<std::optional<QString>> saved;
    SaveFileOptions options;
    options.title = "Enregistrer";
    options.suggestedName = "export.pdf";
    options.filters = {{"PDF", {"*.pdf"}}};
    options.directory = dir_.path();
    launch(nullptr, [&]() -> QCoro::Task<> { saved = co_await os_.pickSaveFile(options); });
    QFileDialog* dialog = waitForFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), "pdf");
    EXPECT_EQ(dialog->selectedFiles(), QStringList{dir_.filePath("export.pdf")});

    // Typed without an extension, so the default suffix "pdf" completes it to "rapport.pdf". The
    // file need not exist when saving.
    dialog->selectFile("rapport");
    static_cast<QDialog*>(dialog)->accept();
    ASSERT_TRUE(test::waitUntil([&] { return saved.has_value(); }));
    EXPECT_EQ(*saved, dir_.filePath("rapport.pdf"));
}

TEST(RecordingOsServicesTest, RecordsCallsAndAnswersFromTheScript) {
    RecordingOsServices os;
    // One answer is queued for each kind of dialog but two calls of each are made below, so the
    // second call shows what an empty queue gives.
    os.queuePickedFiles({"/tmp/a.png"});
    os.queueSavePath("/tmp/export.csv");
    os.setShareResult(ShareResult::PathCopied);

    OpenFileOptions logo;
    logo.title = "Logo";
    SaveFileOptions export_;
    export_.suggestedName = "export.csv";
    QStringList firstPick, secondPick;
    std::optional<QString> firstSave, secondSave;
    launch(nullptr, [&]() -> QCoro::Task<> {
        firstPick = co_await os.pickImages(logo);
        auto pickingNothing = os.pickFiles({});
        secondPick = co_await pickingNothing;
        firstSave = co_await os.pickSaveFile(export_);
        auto savingNothing = os.pickSaveFile({});
        secondSave = co_await savingNothing;
    });
    // The recorded answers are ready at once, so the coroutine has run to its end inside launch()
    // and no wait is needed.
    EXPECT_EQ(firstPick, QStringList{"/tmp/a.png"});
    EXPECT_TRUE(secondPick.isEmpty());  // nothing queued: cancelled
    EXPECT_EQ(firstSave, "/tmp/export.csv");
    EXPECT_EQ(secondSave, std::nullopt);

    // The double applies the scheme rule as well, so code tested with it sees the same refusals as
    // on a desktop.
    EXPECT_EQ(os.openUrl(QUrl("javascript:alert(1)"), {"https"}), OpenUrlResult::Refused);
    EXPECT_EQ(os.openUrl(QUrl("https://example.fr"), {"https"}), OpenUrlResult::Opened);
    EXPECT_EQ(os.shareFile("/tmp/a.pdf"), ShareResult::PathCopied);
    // With PathCopied as the scripted result, sharing also puts the path on the clipboard.
    EXPECT_EQ(os.clipboardText(), "/tmp/a.pdf");

    // Picking images is recorded under "pickFiles", so the first two entries come from two
    // different methods.
    EXPECT_EQ(os.callNames(), (QStringList{"pickFiles", "pickFiles", "pickSaveFile", "pickSaveFile",
                                           "openUrl", "openUrl", "shareFile"}));
    // Entry 4 is the first openUrl call, after two picks and two saves. Refused calls are recorded
    // too, with the address followed by the allowed schemes.
    EXPECT_EQ(os.calls()[4].arguments, (QStringList{"javascript:alert(1)", "https"}));
    ASSERT_TRUE(os.lastSaveOptions().has_value());
    // The title comes first and is empty because only the suggested name was set.
    EXPECT_EQ(os.calls()[2].arguments, (QStringList{"", "export.csv"}));
    ASSERT_TRUE(os.lastOpenOptions().has_value());
    // The last pick was made with default options, so the image filters of the first one must not
    // linger here.
    EXPECT_EQ(os.lastOpenOptions()->filters, QList<FileFilter>{});
    EXPECT_EQ(os.lastSaveOptions(), SaveFileOptions());
}

}  // namespace
}  // namespace tavik

#include "os_services_test.moc"
