/*
 * Tests the backup commands: saving a package from the ledger list window, restoring one from
 * there, from the automatic-backup folder or from the login window, and the checks that refuse bad
 * places, other owners, damaged packages and unsafe owner names. Each test builds its own
 * BackupWorld or UsersWorld, queues a file dialog answer and any question answers in the prompt
 * recorder, presses a button, and then compares the boxes shown, the files on disk and the stored
 * BackupPath setting. Packages are written by hand with `package` so that each field can be made
 * right or wrong.
 */
#include "users_fixture.h"

#include "platform/codec.h"
#include "platform/settingsstore.h"
#include "store/backuppackage.h"
#include "support/testfiles.h"
#include "users/loginform.h"
#include "users/openform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// Compared exactly with the filter that each save and open dialog is given.
const QString kFilter = QStringLiteral("Qivo備份 (*.qvk)|*.qvk");
const QString kNotAPackage = QStringLiteral("這個檔案不是Qivo備份檔案!");
const QString kNotFound = QStringLiteral("找不到這個檔案!");
const QString kInDataFolder = QStringLiteral("您選擇的位置是Qivo資料夾，不可以還原這裡的資料!");
const QString kQuestion = QStringLiteral("確定要還原資料嗎？");
const QString kRestored = QStringLiteral("還原資料完成");
const QString kRestoreFailed = QStringLiteral("還原備份沒有完成，請再試一次!");
const QString kSaveFailed = QStringLiteral("備份沒有完成，請再試一次!");

// A package written by hand: owner (20), list length (10), list lines, file bytes.
QByteArray package(const QString& owner, const QList<std::pair<QString, QByteArray>>& files) {
    QByteArray list;
    QByteArray data;
    for (const auto& [path, bytes] : files) {
        // Each list line is the path as Ansi bytes, a \x01 byte, the decimal size and CRLF:
        // "packed main" gives the size field 11, and the file bytes follow in list order.
        list += Ansi::encode(path) + '\x01' + QByteArray::number(bytes.size()) + "\r\n";
        data += bytes;
    }
    // The length field holds the byte count of all list lines together.
    return Ansi::fixedField(owner, 20) + Ansi::fixedField(QString::number(list.size()), 10) + list +
           data;
}

QByteArray amyPackage() {
    // Its owner is the logged-in user, and Trip is absent, so a restore must leave that ledger
    // folder alone.
    return package("Amy", {{"Home\\Main.qvd", "packed main"}, {"DataBase.lst", "Home\r\n"}});
}

// Amy logged in with two ledgers, her ledger list window filled; a folder for backups.
struct BackupWorld : UsersWorld {
    QString user;
    QString backups;
    std::unique_ptr<OpenForm> list;

    BackupWorld() {
        loginAs("Amy", "abc", {"Home", "Trip"});
        user = session().userFolder();
        backups = env.path("backups/");
        QDir().mkpath(backups);
        // Main.qvd gets known bytes so that each test can tell whether a restore overwrote it.
        writeFixtureBytes(user + "Home/Main.qvd", "current main");
        list = std::make_unique<OpenForm>(env.ctx, *users);
        list->Fill({"Home", "Trip"});
        // Cleared so that afterwards the flag shows only a change the test itself makes.
        users->LedgerListChanged = false;
    }

    QString storedBackupPath() const {
        // "<unset>" tells a setting that was never stored apart from one stored as empty, as
        // happens after a failed save.
        return env.settings.GetSetting("Setting", "BackupPath", "<unset>");
    }
    QStringList dataRootFiles() const {
        return QDir(env.ctx.session.DataRoot).entryList(QDir::Files);
    }
    // The texts of the boxes shown after the file dialog.
    QStringList boxes() const { return env.prompts.texts().mid(1); }
    bool loggedOut() const { return list->result() == int(OpenForm::LoggedOut); }
    // Buttons are looked up by object name so that data rows can name them as text.
    void click(const QString& command) { list->findChild<QPushButton*>(command)->click(); }
    // The restore of the login window, nobody logged in.
    void restoreAtLogin() {
        // With no current user, the login window's restore runs as it does before anyone logs in.
        session().CurrentUser.clear();
        LoginForm login(env.ctx, *users);
        login.Command1->click();
    }
};

} // namespace

class BackupCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void buttonsEnabled();
    void saveBackup();
    void savedBackupNamedForRestore_data();
    void savedBackupNamedForRestore();
    void saveRefusedOrCancelled_data();
    void saveRefusedOrCancelled();
    void saveFailures();
    void restoreFromList_data();
    void restoreFromList();
    void restoreChecks_data();
    void restoreChecks();
    void restoreOfAnotherUser();
    void damagedPackageWritesNothing_data();
    void damagedPackageWritesNothing();
    void restoreAutomaticBackup();
    void restoreBeforeLoginCreatesOwner();
    void restoreBeforeLoginOfExistingOwner_data();
    void restoreBeforeLoginOfExistingOwner();
    void restoreBeforeLoginRefusesUnsafeOwner_data();
    void restoreBeforeLoginRefusesUnsafeOwner();
    void dataFolderAliasesRefused_data();
    void dataFolderAliasesRefused();
    void restoreKeepsTodaysAutomaticCopy_data();
    void restoreKeepsTodaysAutomaticCopy();
};

void BackupCommandsTest::buttonsEnabled() {
    BackupWorld w;
    // Command3 saves a backup, Command4 restores one and Command5 restores an automatic backup, as
    // the later tests press them.
    for (const char* name : {"Command3", "Command4", "Command5"})
        QVERIFY2(w.list->findChild<QPushButton*>(name)->isEnabled(), name);
    LoginForm login(w.env.ctx, *w.users);
    QVERIFY(login.Command1->isEnabled());
}

void BackupCommandsTest::saveBackup() {
    BackupWorld w;
    // A changed order reaches the package and the list file before the dialog.
    w.list->List1->setCurrentRow(1);
    w.list->Cmd8->click();
    w.env.prompts.answerPath(w.backups + "mine.qvk");
    w.list->Command3->click();

    // The first recorded box is the save dialog; its default name is the user's name and the
    // clock's date with no folder, as no BackupPath is stored yet.
    const ShownBox dialog = w.env.prompts.shown.first();
    QCOMPARE(dialog.kind, QStringLiteral("saveFile"));
    QCOMPARE(dialog.text, QStringLiteral("儲存檔案"));
    QCOMPARE(dialog.filter, kFilter);
    QCOMPARE(dialog.defaultText, QStringLiteral("Amy 20240115.qvk"));
    QCOMPARE(w.env.prompts.texts("information"), QStringList{QStringLiteral("備份資料完成")});
    QCOMPARE(w.fileBytes(w.user + "DataBase.lst"), QByteArray("Trip\r\nHome\r\n"));
    QVERIFY(!w.users->LedgerListChanged);
    // The folder of the chosen file is stored with its trailing slash.
    QCOMPARE(w.storedBackupPath(), w.backups);
    QVERIFY(w.dataRootFiles().isEmpty()); // the working package is gone

    // The copy is the package of the data as it is now, byte for byte.
    const QByteArray saved = w.fileBytes(w.backups + "mine.qvk");
    // Building the package again writes it to the working path, so the saved copy is compared with
    // a fresh build of the unchanged data.
    QVERIFY(BuildBackupPackage(w.env.ctx).written);
    QCOMPARE(saved, w.fileBytes(BackupPackagePath(w.session())));
    QVERIFY(saved.contains("Trip\r\nHome\r\n"));
    // The copy is the user's alone: the owner can read it and group and others get nothing.
    QVERIFY(TestFiles::ownerOnly(w.backups + "mine.qvk"));

    // The next backup proposes the same folder and today's name.
    w.env.prompts.clear();
    w.env.prompts.answerPath(QString());
    w.list->Command3->click();
    // The stored folder now prefixes the default name.
    QCOMPARE(w.env.prompts.shown.first().defaultText, w.backups + "Amy 20240115.qvk");
}

// 儲存備份 names a backup typed without an extension for its type, so that 還原備份 lists
// it; a name typed with one keeps it.
void BackupCommandsTest::savedBackupNamedForRestore_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("listed");
    QTest::newRow("without extension") << "b1"
                                       << "b1.qvk" << true;
    QTest::newRow("with .qvk") << "b1.qvk"
                               << "b1.qvk" << true;
    QTest::newRow("with another extension") << "b1.bak"
                                            << "b1.bak" << false;
}

void BackupCommandsTest::savedBackupNamedForRestore() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, listed);
    BackupWorld w;
    // Only the typed name varies between rows, so the extension rule alone decides which file is
    // written.
    w.env.prompts.answerPath(w.backups + typed);
    w.list->Command3->click();
    QCOMPARE(w.env.prompts.texts("information"), QStringList{QStringLiteral("備份資料完成")});
    QCOMPARE(QDir(w.backups).entryList(QDir::Files), QStringList{written});
    QCOMPARE(w.storedBackupPath(), w.backups);

    w.env.prompts.clear();
    w.env.prompts.answerPath(QString()); // 還原備份, looked at and cancelled
    w.list->Command4->click();
    // Only the open dialog was shown, so cancelling it leads to no further box.
    QCOMPARE(w.env.prompts.shown.size(), 1);
    // Whether the restore dialog would list the file is checked with the filter that dialog was
    // actually given.
    QCOMPARE(TestFiles::listedBy(w.backups, w.env.prompts.shown.first().filter),
             listed ? QStringList{written} : QStringList());
}

void BackupCommandsTest::saveRefusedOrCancelled_data() {
    QTest::addColumn<QString>("where"); // "", "data", "user"
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    QTest::newRow("cancelled") << ""
                               << ""
                               << "before/";
    QTest::newRow("data folder") << "data"
                                 << QStringLiteral("您選擇的位置是Qivo資料夾，不可以備份到這裡!")
                                 << "before/";
    QTest::newRow("user folder accepted") << "user" << QStringLiteral("備份資料完成") << "user";
}

void BackupCommandsTest::saveRefusedOrCancelled() {
    QFETCH(QString, where);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    BackupWorld w;
    QVERIFY(w.env.settings.SaveSetting("Setting", "BackupPath", "before/"));
    // The cancelled row answers an empty path, so `folder` stays empty and the exists check below
    // looks at a bare x.qvk.
    const QString folder = where == u"data"   ? w.session().DataRoot
                           : where == u"user" ? w.user
                                              : QString();
    w.env.prompts.answerPath(where.isEmpty() ? QString() : folder + "x.qvk");
    w.list->Command3->click();

    // The default name starts from the stored folder even though that folder is only a relative
    // name.
    QCOMPARE(w.env.prompts.shown.first().defaultText, QStringLiteral("before/Amy 20240115.qvk"));
    QCOMPARE(w.env.prompts.texts("information"),
             message.isEmpty() ? QStringList() : QStringList{message});
    // The stored column "user" stands for the user folder, which is known only once the world
    // exists.
    QCOMPARE(w.storedBackupPath(), stored == u"user" ? w.user : stored);
    QCOMPARE(QFileInfo::exists(folder + "x.qvk"), where == u"user");
    // In every row the working package is gone afterwards, whether the save was refused or not.
    QVERIFY(w.dataRootFiles().isEmpty());
}

void BackupCommandsTest::saveFailures() {
    // The chosen place cannot take the file (a folder of that name is there).
    BackupWorld w;
    QVERIFY(w.env.settings.SaveSetting("Setting", "BackupPath", w.backups));
    // A folder with the backup's name makes the copy fail while the place itself looks valid.
    QDir().mkpath(w.backups + "taken.qvk");
    w.env.prompts.answerPath(w.backups + "taken.qvk");
    w.list->Command3->click();
    QCOMPARE(w.env.prompts.texts("warning"), QStringList{kSaveFailed});
    QVERIFY(w.env.prompts.texts("information").isEmpty());
    // A failed save stores BackupPath as empty rather than keeping the old folder, so the next
    // dialog below proposes a bare name.
    QCOMPARE(w.storedBackupPath(), QString());
    QVERIFY(w.dataRootFiles().isEmpty());
    w.env.prompts.clear();
    w.env.prompts.answerPath(QString());
    w.list->Command3->click();
    QCOMPARE(w.env.prompts.shown.first().defaultText, QStringLiteral("Amy 20240115.qvk"));

    // The list file cannot be written: no backup of a list the user does not see, and the
    // changed list is still to be stored.
    BackupWorld v;
    v.list->Cmd9->click();
    QFile::remove(v.user + "DataBase.lst");
    // A folder with content where the list file was cannot be replaced by a file, so writing the
    // list fails.
    QDir().mkpath(v.user + "DataBase.lst/blocked");
    v.list->Command3->click();
    // No dialog text is among the boxes: the save stops at the list file, before asking where to
    // save.
    QCOMPARE(v.env.prompts.texts(), QStringList({QStringLiteral("發生錯誤!"), kSaveFailed}));
    QVERIFY(v.users->LedgerListChanged);
    QVERIFY(v.dataRootFiles().isEmpty());
}

void BackupCommandsTest::restoreFromList_data() {
    QTest::addColumn<bool>("fromMainWindow");
    QTest::newRow("shown at login") << false;
    QTest::newRow("shown from the main window with a ledger open") << true;
}

void BackupCommandsTest::restoreFromList() {
    QFETCH(bool, fromMainWindow);
    BackupWorld w;
    QVERIFY(w.env.settings.SaveSetting("Setting", "AutoBackupState", "0"));
    QVERIFY(w.env.settings.SaveSetting("Setting", "BackupPath", w.backups));
    writeFixtureBytes(w.backups + "Amy.qvk", amyPackage());
    // With a ledger open and changed, the restore must drop it rather than save it.
    if (fromMainWindow) {
        w.session().LedgerName = "Home";
        w.env.ctx.ledger.addAccount(AccountRecord());
        w.list->SetOpenLedger("Home");
    }
    // A changed list is dropped: the restored list file is what counts.
    w.list->Cmd9->click();
    w.env.prompts.answerPath(w.backups + "Amy.qvk");
    w.env.prompts.answer(Prompts::Answer::Yes);
    w.list->Command4->click();

    const ShownBox dialog = w.env.prompts.shown.first();
    QCOMPARE(dialog.kind, QStringLiteral("openFile"));
    QCOMPARE(dialog.text, QStringLiteral("開啟檔案"));
    QCOMPARE(dialog.filter, kFilter);
    // The default is the stored folder with the user's name as the file name.
    QCOMPARE(dialog.defaultText, w.backups + "Amy.qvk");
    QCOMPARE(w.boxes(), QStringList({kQuestion, kRestored}));
    QCOMPARE(w.fileBytes(w.user + "Home/Main.qvd"), QByteArray("packed main"));
    QCOMPARE(w.fileBytes(w.user + "DataBase.lst"), QByteArray("Home\r\n"));
    QVERIFY(QFileInfo::exists(w.user + "Trip")); // not in the package, left alone
    QVERIFY(w.loggedOut());
    QVERIFY(!w.users->LedgerListChanged);
    QCOMPARE(w.env.ctx.ledger.AccountCount, 1); // the open ledger is dropped, not saved
    QCOMPARE(w.form->windowTitle(), ProgramCaption);
    QVERIFY(w.dataRootFiles().isEmpty());
    // The session keeps the folder of the chosen package.
    QCOMPARE(w.session().Setting.BackupPath, w.backups);
}

void BackupCommandsTest::restoreChecks_data() {
    QTest::addColumn<QString>("command"); // list, system, login
    QTest::addColumn<QString>("where");   // backups, data, user
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("message"); // the question when all checks pass
    for (const char* command : {"list", "system", "login"}) {
        // The automatic-backup restore checks whether the file exists before checking its ending,
        // so a missing file with another ending is reported as missing there but as not a package
        // by the other two commands.
        const bool system = QByteArray(command) == "system";
        auto row = [&](const char* what) -> QTestData& {
            return QTest::addRow("%s: %s", command, what) << QString(command);
        };
        row("upper-case ending") << "backups"
                                 << "A.QVK" << true << kQuestion;
        row("other ending") << "backups"
                            << "A.qvk.txt" << true << kNotAPackage;
        row("missing, other ending") << "backups"
                                     << "A.txt" << false << (system ? kNotFound : kNotAPackage);
        row("missing") << "backups"
                       << "A.qvk" << false << kNotFound;
        row("data folder") << "data"
                           << "A.qvk" << true << kInDataFolder;
        row("user folder") << "user"
                           << "A.qvk" << true << kQuestion;
    }
}

void BackupCommandsTest::restoreChecks() {
    QFETCH(QString, command);
    QFETCH(QString, where);
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(QString, message);
    BackupWorld w;
    const QString folder = where == u"data"   ? w.session().DataRoot
                           : where == u"user" ? w.user
                                              : w.backups;
    if (exists) writeFixtureBytes(folder + name, amyPackage());
    w.env.prompts.answerPath(folder + name);
    // A No is queued only when the question is expected, and the pendingAnswers check of 0 then
    // proves the question was asked exactly in those rows.
    if (message == kQuestion) w.env.prompts.answer(Prompts::Answer::No);
    if (command == u"login")
        w.restoreAtLogin();
    else
        w.click(command == u"list" ? "Command4" : "Command5");
    QCOMPARE(w.boxes(), QStringList{message});
    QCOMPARE(w.env.prompts.pendingAnswers(), 0);
    // Every row stops short of restoring, either because the question is answered No or because a
    // check refuses.
    QCOMPARE(w.fileBytes(w.user + "Home/Main.qvd"), QByteArray("current main"));
    QVERIFY(!w.loggedOut());
    // No working package is left in the data folder.
    QVERIFY(!QFileInfo::exists(w.session().DataRoot + "Amy.qvk"));
    // The folder of the chosen file is where the next dialog starts, not stored yet.
    QCOMPARE(w.session().Setting.BackupPath, folder);
    QCOMPARE(w.storedBackupPath(), QStringLiteral("<unset>"));
}

void BackupCommandsTest::restoreOfAnotherUser() {
    BackupWorld w;
    writeFixtureBytes(w.backups + "Bob.qvk", package("Bob", {{"Home\\Main.qvd", "bob's"}}));
    w.env.prompts.answerPath(w.backups + "Bob.qvk");
    w.env.prompts.answer(Prompts::Answer::Yes);
    w.list->Command4->click();
    // The owner check comes after the question, so both boxes are shown.
    QCOMPARE(
        w.boxes(),
        QStringList({kQuestion, QStringLiteral("這個備份資料的所屬帳號並不是 Amy，無法還原")}));
    QCOMPARE(w.fileBytes(w.user + "Home/Main.qvd"), QByteArray("current main"));
    QVERIFY(!w.loggedOut());
    QVERIFY(w.dataRootFiles().isEmpty());
    // A refused restore stores no folder.
    QCOMPARE(w.storedBackupPath(), QStringLiteral("<unset>"));
}

void BackupCommandsTest::damagedPackageWritesNothing_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("stored"); // BackupPath setting afterwards
    QByteArray cut = amyPackage();
    // Dropping the last three bytes leaves the file data shorter than the sizes in the list.
    cut.chop(3);
    // An entry with a parent step would land outside the user folder.
    const QByteArray traversal = package("Amy", {{"..\\Main.qvd", "x"}});
    // Not a package: told so, and the chosen folder stays the one the next dialog opens.
    QTest::newRow("list: cut short") << "list" << cut << "<unset>";
    QTest::newRow("list: path leaving the user folder") << "list" << traversal << "<unset>";
    // Three bytes are fewer than the owner field alone.
    QTest::newRow("list: owner only") << "list" << QByteArray("Amy") << "<unset>";
    QTest::newRow("system: cut short") << "system" << cut << "<unset>";
    QTest::newRow("login: cut short") << "login" << cut << "<unset>";
}

void BackupCommandsTest::damagedPackageWritesNothing() {
    QFETCH(QString, command);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, stored);
    BackupWorld w;
    const QByteArray before = w.fileBytes(w.user + "DataBase.lst");
    const QString chosen =
        (command == u"system" ? w.session().AppFolder + "Backup/Amy/" : w.backups) + "damaged.qvk";
    QDir().mkpath(QFileInfo(chosen).path());
    writeFixtureBytes(chosen, bytes);
    w.env.prompts.answerPath(chosen);
    w.env.prompts.answer(Prompts::Answer::Yes);
    if (command == u"login") {
        w.session().CurrentUser.clear();
        LoginForm login(w.env.ctx, *w.users);
        login.Command1->click();
        // The user list is refilled only after a restore that completes.
        QCOMPARE(login.Combo1->count(), 0); // not refilled
    } else {
        w.click(command == u"list" ? "Command4" : "Command5");
    }
    QCOMPARE(w.boxes(), QStringList({kQuestion, kNotAPackage}));
    QCOMPARE(w.fileBytes(w.user + "Home/Main.qvd"), QByteArray("current main"));
    QCOMPARE(w.fileBytes(w.user + "DataBase.lst"), before);
    QVERIFY(!QFileInfo::exists(w.env.path("Main.qvd")));
    QVERIFY(!QFileInfo::exists(w.env.path("DataBase/Main.qvd")));
    QVERIFY(!w.loggedOut());
    QVERIFY(w.dataRootFiles().isEmpty());
    // Every damaged form leaves BackupPath unstored.
    QCOMPARE(w.storedBackupPath(), stored);
}

void BackupCommandsTest::restoreAutomaticBackup() {
    BackupWorld w;
    // The stored backup folder plays no part; the user's automatic-backup folder does,
    // and it is made when missing.
    QVERIFY(w.env.settings.SaveSetting("Setting", "BackupPath", w.backups));
    const QString autoFolder = w.session().AppFolder + "Backup/Amy/";
    // The automatic-backup folder does not exist before the first press.
    QVERIFY(!QFileInfo::exists(autoFolder));
    w.env.prompts.answerPath(QString());
    w.list->Command5->click();
    // Even with the dialog cancelled, the press has made the folder, owner-only.
    QVERIFY(TestFiles::ownerOnly(autoFolder));
    QCOMPARE(w.env.prompts.shown.first().text, QStringLiteral("開啟檔案"));
    QCOMPARE(w.env.prompts.shown.first().filter, kFilter);
    QCOMPARE(w.env.prompts.shown.first().defaultText, autoFolder + "Amy.qvk");
    // The session, not the stored setting, now points at the automatic folder.
    QCOMPARE(w.session().Setting.BackupPath, autoFolder);

    // Restoring ends in the logout.
    w.env.prompts.clear();
    writeFixtureBytes(autoFolder + "20240110.qvk", amyPackage());
    w.env.prompts.answerPath(autoFolder + "20240110.qvk");
    w.env.prompts.answer(Prompts::Answer::Yes);
    w.list->Command5->click();
    QCOMPARE(w.boxes(), QStringList({kQuestion, kRestored}));
    QCOMPARE(w.fileBytes(w.user + "Home/Main.qvd"), QByteArray("packed main"));
    QVERIFY(w.loggedOut());
    // The chosen package stays where it was after the restore.
    QCOMPARE(w.fileBytes(autoFolder + "20240110.qvk"), amyPackage());
    // The stored folder is still the one saved at the start.
    QCOMPARE(w.storedBackupPath(), w.backups);
}

void BackupCommandsTest::restoreBeforeLoginCreatesOwner() {
    UsersWorld w;
    w.addUser("Amy", "abc");
    const QString chosen = w.env.path("backups/bob.qvk");
    QDir().mkpath(w.env.path("backups"));
    writeFixtureBytes(chosen, package("Bob", {{"DataBase.pwd", "00620062\r\n"},
                                              {"DataBase.lst", "Work\r\n"},
                                              {"Work\\Main.qvd", "bob main"}}));
    // The remembered user name makes the login window select that user on load.
    QVERIFY(w.env.settings.SaveSetting("Setting", "UserName", "Amy"));
    LoginForm login(w.env.ctx, *w.users);
    login.Form_Load();
    QCOMPARE(login.Combo1->currentText(), QStringLiteral("Amy"));
    login.Combo1->setFocus();
    w.env.prompts.answerPath(chosen);
    w.env.prompts.answer(Prompts::Answer::Yes);
    login.Command1->click();

    // Before login and with no stored folder, the default is just the extension.
    QCOMPARE(w.env.prompts.shown.first().defaultText, QStringLiteral(".qvk"));
    QCOMPARE(w.env.prompts.texts().mid(1), QStringList({kQuestion, kRestored}));
    const QString bob = w.session().DataRoot + "Bob/";
    QCOMPARE(w.fileBytes(bob + "Work/Main.qvd"), QByteArray("bob main"));
    QCOMPARE(w.fileBytes(bob + "DataBase.lst"), QByteArray("Work\r\n"));
    QVERIFY(w.session().CurrentUser.isEmpty());
    // The data folder holds folders only, so no working package is left behind.
    QVERIFY(QDir(w.session().DataRoot).entryList(QDir::Files).isEmpty());
    QVERIFY(login.Combo1->findText("Amy") >= 0);
    // After the restore, the login window selects the restored user and moves focus to the
    // password box.
    QCOMPARE(login.Combo1->currentText(), QStringLiteral("Bob"));
    QCOMPARE(login.focusWidget(), login.Text2);
    QCOMPARE(w.session().Setting.BackupPath, w.env.path("backups/"));

    // The restored user logs in.
    login.Text2->setText("bb");
    // The restored password file and list let the new user log in and see the packaged ledger.
    login.cmdOK->click();
    QVERIFY(login.LoggedIn());
    QCOMPARE(login.Ledgers(), QStringList{"Work"});
}

void BackupCommandsTest::restoreBeforeLoginOfExistingOwner_data() {
    // An existing user is replaced only by someone who knows the password; a user the login
    // cannot let in (no folder, no or a damaged password file) is restored as before.
    QTest::addColumn<QString>("passwordFile"); // "readable", "missing", "damaged", "no folder"
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("result"); // the box after the password prompt, if any
    // An absent answer stands for a cancelled password box.
    const std::optional<QString> none;
    const QString wrong = QStringLiteral("密碼不正確，無法還原");
    QTest::newRow("right password") << "readable" << std::optional<QString>("abc") << kRestored;
    QTest::newRow("wrong password") << "readable" << std::optional<QString>("abd") << wrong;
    // The password comparison is case-sensitive.
    QTest::newRow("password in other case") << "readable" << std::optional<QString>("ABC") << wrong;
    QTest::newRow("cancelled") << "readable" << none << "";
    // An empty answer ends the restore like a cancel, and no box follows the prompt.
    QTest::newRow("empty answer") << "readable" << std::optional<QString>("") << "";
    QTest::newRow("no password file") << "missing" << none << kRestored;
    QTest::newRow("damaged password file") << "damaged" << none << kRestored;
    QTest::newRow("no user folder") << "no folder" << none << kRestored;
}

void BackupCommandsTest::restoreBeforeLoginOfExistingOwner() {
    QFETCH(QString, passwordFile);
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, result);
    UsersWorld w;
    const QString amy = w.session().DataRoot + "Amy/";
    if (passwordFile != u"no folder") {
        w.addUser("Amy", "abc", {"Home"});
        writeFixtureBytes(amy + "Home/Main.qvd", "current main");
    }
    if (passwordFile == u"missing") QFile::remove(amy + "DataBase.pwd");
    if (passwordFile == u"damaged") writeFixtureBytes(amy + "DataBase.pwd", "00G1\r\n");
    const QByteArray passwordBefore = w.fileBytes(amy + "DataBase.pwd");
    const QString chosen = w.env.path("backups/amy.qvk");
    QDir().mkpath(w.env.path("backups"));
    writeFixtureBytes(chosen, package("Amy", {{"Home\\Main.qvd", "packed main"},
                                              {"DataBase.pwd", "007800790078\r\n"}}));
    LoginForm login(w.env.ctx, *w.users);
    w.env.prompts.answerPath(chosen);
    w.env.prompts.answer(Prompts::Answer::Yes);
    // The password box is shown only for a user whose password file can be read.
    const bool asked = passwordFile == u"readable";
    if (asked) w.env.prompts.answerText(answer);
    login.Command1->click();

    const QString prompt =
        QStringLiteral("這個備份資料的所屬帳號 Amy 已經存在，請輸入該帳號的密碼");
    QStringList boxes{kQuestion};
    if (asked) boxes << prompt;
    if (!result.isEmpty()) boxes << result;
    QCOMPARE(w.env.prompts.texts().mid(1), boxes);
    QCOMPARE(w.env.prompts.texts("password"), asked ? QStringList{prompt} : QStringList());
    QCOMPARE(w.env.prompts.pendingAnswers(), 0);
    const bool restored = result == kRestored;
    QCOMPARE(w.fileBytes(amy + "Home/Main.qvd"),
             QByteArray(restored ? "packed main" : "current main"));
    QCOMPARE(w.fileBytes(amy + "DataBase.pwd"),
             restored ? QByteArray("007800790078\r\n") : passwordBefore);
    // The login window selects the owner only after a restore; otherwise nothing is selected.
    QCOMPARE(login.Combo1->currentText(), restored ? QStringLiteral("Amy") : QString());
    QVERIFY(QDir(w.session().DataRoot).entryList(QDir::Files).isEmpty());
    QVERIFY(w.session().CurrentUser.isEmpty());
}

void BackupCommandsTest::restoreBeforeLoginRefusesUnsafeOwner_data() {
    QTest::addColumn<QString>("owner");
    QTest::newRow("blank") << "";
    QTest::newRow("parent folder") << "..";
    QTest::newRow("folder path") << "x/y";
}

void BackupCommandsTest::restoreBeforeLoginRefusesUnsafeOwner() {
    QFETCH(QString, owner);
    UsersWorld w;
    const QString chosen = w.env.path("backups/odd.qvk");
    QDir().mkpath(w.env.path("backups"));
    // Entries at the top level and in a subfolder show where an unsafe owner name would have
    // placed files.
    writeFixtureBytes(chosen, package(owner, {{"Main.qvd", "stray"}, {"L\\Main.qvd", "stray"}}));
    LoginForm login(w.env.ctx, *w.users);
    w.env.prompts.answerPath(chosen);
    w.env.prompts.answer(Prompts::Answer::Yes);
    login.Command1->click();
    QCOMPARE(w.env.prompts.texts().mid(1), QStringList({kQuestion, kNotAPackage}));
    // Nothing at all is created in the data folder, not even a user folder.
    QVERIFY(QDir(w.session().DataRoot).isEmpty());
    QVERIFY(!QFileInfo::exists(w.env.path("Main.qvd")));
    QVERIFY(!QFileInfo::exists(w.env.path("L")));
    QVERIFY(w.session().CurrentUser.isEmpty());
}

void BackupCommandsTest::dataFolderAliasesRefused_data() {
    QTest::addColumn<QString>("command"); // save, list, system, login
    QTest::addColumn<QString>("alias");
    for (const char* command : {"save", "list", "system", "login"}) {
        for (const char* alias : {"link to the data folder", "parent step", "dot step",
                                  "doubled separator", "link to the working package"})
            QTest::addRow("%s: %s", command, alias) << QString(command) << QString(alias);
    }
}

void BackupCommandsTest::dataFolderAliasesRefused() {
    // The data folder reached by another path is still the data folder: saving there would
    // copy the working package onto itself and delete it, a restore would delete the
    // chosen file.
    QFETCH(QString, command);
    QFETCH(QString, alias);
    BackupWorld w;
    // The data folder path ends with a separator, which the appended names below rely on.
    const QString root = w.session().DataRoot;
    const QString working = root + "Amy.qvk";
    const bool save = command == u"save";
    // For a restore the chosen package is the user's working package name in the data folder.
    if (!save) writeFixtureBytes(working, amyPackage());
    QString chosen;
    if (alias == u"link to the data folder") {
        QVERIFY(QFile::link(QDir(root).absolutePath(), w.backups + "data"));
        chosen = w.backups + "data/Amy.qvk";
    } else if (alias == u"parent step") {
        // The user folder sits inside the data folder, so its parent step leads back into the data
        // folder.
        chosen = w.user + "../Amy.qvk";
    } else if (alias == u"dot step") {
        chosen = root + "./Amy.qvk";
    } else if (alias == u"doubled separator") {
        // Because DataRoot ends in a separator, this gives a doubled one.
        chosen = root + "/Amy.qvk";
    } else {
        // For the save the link leads nowhere yet: the package written there would be it.
        QVERIFY(QFile::link(working, w.backups + "Amy.qvk"));
        chosen = w.backups + "Amy.qvk";
    }
    w.env.prompts.answerPath(chosen);
    if (save)
        w.list->Command3->click();
    else if (command == u"login")
        w.restoreAtLogin();
    else
        w.click(command == u"list" ? "Command4" : "Command5");

    QCOMPARE(w.boxes(),
             QStringList{save ? QStringLiteral("您選擇的位置是Qivo資料夾，不可以備份到這裡!")
                              : kInDataFolder});
    QCOMPARE(w.env.prompts.pendingAnswers(), 0);
    QCOMPARE(w.fileBytes(w.user + "Home/Main.qvd"), QByteArray("current main"));
    QVERIFY(!w.loggedOut());
    // A refused save removes the working package, and a refused restore keeps the chosen file.
    if (save)
        QVERIFY(!QFileInfo::exists(working));
    else
        QCOMPARE(w.fileBytes(working), amyPackage()); // the chosen file is kept
    // No alias stores a backup folder.
    QCOMPARE(w.storedBackupPath(), QStringLiteral("<unset>"));
}

void BackupCommandsTest::restoreKeepsTodaysAutomaticCopy_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("restore") << "Command4";
    QTest::newRow("restore of an automatic backup") << "Command5";
}

void BackupCommandsTest::restoreKeepsTodaysAutomaticCopy() {
    // Today's automatic copy may be the last copy of the data from before the restore: the
    // logout that ends the restore must not replace it.
    QFETCH(QString, command);
    BackupWorld w;
    const QString autoFolder = w.session().AppFolder + "Backup/Amy/";
    QDir().mkpath(autoFolder);
    const QString todays = autoFolder + "20240115.qvk";
    // Today's automatic copy, named by the clock, holds bytes that no package build would produce,
    // so any replacement would show.
    writeFixtureBytes(todays, "before the restore");
    // Command5 takes its file from the automatic folder and Command4 from the backups folder.
    const QString chosen = (command == u"Command5" ? autoFolder : w.backups) + "Amy.qvk";
    writeFixtureBytes(chosen, amyPackage());
    w.env.prompts.answerPath(chosen);
    w.env.prompts.answer(Prompts::Answer::Yes);
    w.click(command);
    QCOMPARE(w.boxes(), QStringList({kQuestion, kRestored}));
    QVERIFY(w.loggedOut());
    QCOMPARE(w.fileBytes(w.user + "Home/Main.qvd"), QByteArray("packed main"));
    // The logout after the restore left today's copy untouched.
    QCOMPARE(w.fileBytes(todays), QByteArray("before the restore"));
    QVERIFY(w.dataRootFiles().isEmpty());

    // A plain logout still makes its automatic backup.
    BackupWorld v;
    // With the Backup folder present, a plain logout through Cmd6 writes today's automatic copy of
    // the current data.
    QDir().mkpath(v.session().AppFolder + "Backup");
    v.list->Cmd6->click();
    QVERIFY(v.loggedOut());
    QVERIFY(
        v.fileBytes(v.session().AppFolder + "Backup/Amy/20240115.qvk").contains("current main"));
}

QTEST_MAIN(BackupCommandsTest)
#include "tst_backupcommands.moc"
