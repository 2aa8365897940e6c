/*
 * Exercises the main window's user commands (renaming the user, changing the password, logging
 * out, the ledger list and the About window) against a UsersWorld whose prompts and modal windows
 * are scripted. Each test queues answers with answerText or answer, and registers handlers with
 * modal.on<T>, before it triggers an action, because the action uses them in order as it asks.
 * Afterwards the test compares the recorded prompt texts and kinds, the session fields, the
 * settings store and the bytes of files under the data root. The helpers read the recorded prompt
 * kinds and close the login window that a logout shows.
 */
#include "users_fixture.h"

#include "online/numberlistform.h"
#include "platform/settingsstore.h"
#include "store/loadledger.h"
#include "support/ledgerbuilder.h"
#include "users/aboutform.h"
#include "users/loginform.h"
#include "users/openform.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Gathers the kind of each recorded prompt in the order shown, so a test can assert that some
// kind, such as "input", never appeared.
QStringList kinds(const ScriptedPrompts& prompts) {
    QStringList k;
    for (const ShownBox& b : prompts.shown)
        k << b.kind;
    return k;
}

// Registers a LoginForm handler that clicks cancel and returns the form's result. When given,
// shown counts each showing and autoLogged gets whether the form had already logged in by itself
// before the click; null pointers skip both.
void endAtLogin(UsersWorld& w, int* shown = nullptr, bool* autoLogged = nullptr) {
    w.env.modal.on<LoginForm>([shown, autoLogged](LoginForm& f) {
        if (shown) ++*shown;
        if (autoLogged) *autoLogged = f.LoggedIn();
        f.cmdCancel->click();
        return f.result();
    });
}

} // namespace

// Each slot builds its own UsersWorld, so no session, file or queued answer carries from one test
// to the next.
class UserCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void demoUserRefused_data();
    void demoUserRefused();
    void renameAsksAgain();
    void renameOutcomes();
    void changePassword();
    void changePasswordTwice();
    void changePasswordCancelled();
    void changePasswordWriteFails();
    void logoutCancelledKeepsEverything();
    void logoutClearsAndShowsLogin();
    void ledgerListFromMainWindow();
    void logoutForgetsInvoiceList_data();
    void logoutForgetsInvoiceList();
    void logoutEmptiesTheFilterBox_data();
    void logoutEmptiesTheFilterBox();
    void openLedgerRenamedInList();
    void openLedgerDeletedInList();
    void aboutSwitch();
    void aboutCaption();
    void aboutSwitchThatCannotBeStored();
};

// The rename column picks the rename action (true) or the password action (false), and each row
// expects its own refusal text.
void UserCommandsTest::demoUserRefused_data() {
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QString>("message");
    QTest::newRow("rename") << true << QStringLiteral("Test 帳號無法變更名稱");
    QTest::newRow("password") << false << QStringLiteral("Test 帳號無法變更密碼");
}

void UserCommandsTest::demoUserRefused() {
    QFETCH(bool, rename);
    QFETCH(QString, message);
    UsersWorld w;
    // The user "Test" is refused before any input box: exactly one prompt, of kind "plain", is
    // recorded.
    w.loginAs("Test", "583");
    (rename ? w.form->User_ChanegUserName : w.form->User_ChanegPassword)->trigger();
    QCOMPARE(w.env.prompts.texts("plain"), QStringList{message});
    QCOMPARE(w.env.prompts.shown.size(), 1);
}

// The five queued answers are used in order. The first four are each refused with a warning and
// the name is asked for again. The fifth, with a space on each side, is taken trimmed, so the user
// becomes "小美".
void UserCommandsTest::renameAsksAgain() {
    UsersWorld w;
    w.loginAs("Amy", "abc", {"Home"});
    w.addUser("Bob", "abc");
    // Automatic login is set for Amy so the test can see the stored auto-login name follow the
    // rename.
    w.session().Setting.AutoLoginState = "1";
    w.session().Setting.AutoLoginUsername = "Amy";
    w.env.prompts.answerText("Bob");  // exists
    w.env.prompts.answerText("a:b");  // forbidden
    w.env.prompts.answerText("..");   // the data folder's parent
    w.env.prompts.answerText("a\tb"); // a control character
    w.env.prompts.answerText(QStringLiteral(" 小美 "));
    w.form->User_ChanegUserName->trigger();

    QCOMPARE(w.env.prompts.texts("warning"),
             QStringList({QStringLiteral("這個帳號名稱已經存在，無法變更!"),
                          QStringLiteral("帳號名稱中不可包含 \\/:*?\"<>| 字元"),
                          QStringLiteral("帳號名稱不可以是「.」或「..」"),
                          QStringLiteral("帳號名稱中不可包含換行或其他控制字元")}));
    // Only the first input text is compared, because the same box repeats after each refused
    // answer.
    QCOMPARE(w.env.prompts.texts("input").first(),
             QStringLiteral(
                 "請輸入新的帳號名稱\r\n\r\n變更後將無法還原之前帳號備份的資料，請重新做備份。"));
    QCOMPARE(w.session().CurrentUser, QStringLiteral("小美"));
    // The whole user folder moves to the new name, with its Home ledger inside, and no Amy folder
    // is left behind.
    QVERIFY(QFileInfo(w.session().DataRoot + QStringLiteral("小美/Home")).isDir());
    QVERIFY(!QFileInfo::exists(w.session().DataRoot + "Amy"));
    QCOMPARE(w.env.settings.GetSetting("Setting", "UserName"), QStringLiteral("小美"));
    QCOMPARE(w.form->windowTitle(), QStringLiteral("小美 - Qivoka v4.0.4"));
    QCOMPARE(w.session().Setting.AutoLoginUsername, QStringLiteral("小美"));
}

// Three renames fail in turn: a forced move error with code 5 is reported as the plain text "5",
// an aborted move gets its own plain text, and a cancelled input (nullopt) shows nothing.
void UserCommandsTest::renameOutcomes() {
    UsersWorld w;
    w.loginAs("Amy", "abc");
    // A marker title makes any title update visible.
    w.form->setWindowTitle("before");
    w.env.shell.forcedMoveResult = Shell::MoveResult{Shell::MoveOutcome::Error, 5};
    w.env.prompts.answerText("Bo");
    w.form->User_ChanegUserName->trigger();
    w.env.shell.forcedMoveResult = Shell::MoveResult{Shell::MoveOutcome::Aborted, 0};
    w.env.prompts.answerText("Bo");
    w.form->User_ChanegUserName->trigger();
    w.env.prompts.answerText(std::nullopt);
    w.form->User_ChanegUserName->trigger();
    QCOMPARE(w.env.prompts.texts("plain"), QStringList({"5", QStringLiteral("操作中止")}));
    QCOMPARE(w.session().CurrentUser, QString("Amy"));
    QCOMPARE(w.form->windowTitle(), QString("before"));
    // The fallback "unset" comes back, so the UserName key was never written by any of the three
    // attempts.
    QCOMPARE(w.env.settings.GetSetting("Setting", "UserName", "unset"), QString("unset"));
}

// The answers trace as follows: "abd" is a wrong old password, then "abc" is accepted. "ab" (2
// characters) and "abcdefghijklmnopq" (17) fail the 3-16 format. "new1" is accepted, "new2" fails
// the confirmation, and only the confirmation is asked again, where "new1" matches. That gives
// seven password boxes and four warnings.
void UserCommandsTest::changePassword() {
    UsersWorld w;
    w.loginAs("Amy", "abc");
    w.session().Setting.AutoLoginState = "1";
    w.session().Setting.AutoLoginPassword = "abc";
    for (const char* answer : {"abd", "abc", "ab", "abcdefghijklmnopq", "new1", "new2", "new1"})
        w.env.prompts.answerText(QString::fromLatin1(answer));
    w.form->User_ChanegPassword->trigger();

    QCOMPARE(w.env.prompts.texts("password"),
             QStringList({QStringLiteral("請輸入舊密碼"), QStringLiteral("請輸入舊密碼"),
                          QStringLiteral("輸入新密碼 (請輸入3-16個英文或數字)"),
                          QStringLiteral("輸入新密碼 (請輸入3-16個英文或數字)"),
                          QStringLiteral("輸入新密碼 (請輸入3-16個英文或數字)"),
                          QStringLiteral("再一次輸入新密碼"), QStringLiteral("再一次輸入新密碼")}));
    const QString format = QStringLiteral("密碼格式不正確，請輸入3-16個英文或數字");
    QCOMPARE(w.env.prompts.texts("warning"),
             QStringList({QStringLiteral("密碼錯誤，請重新輸入"), format, format,
                          QStringLiteral("與前一次輸入不符合，請重新輸入")}));
    QVERIFY(!kinds(w.env.prompts).contains("input")); // every password box is masked
    QCOMPARE(w.session().UserPassword, QString("new1"));
    QCOMPARE(w.session().Setting.AutoLoginPassword, QString("new1"));
    // The password file is compared byte for byte, including the CRLF line end.
    QCOMPARE(w.fileBytes(w.session().userFolder() + "DataBase.pwd"),
             QByteArray("006E006500770031\r\n"));
}

// In the second change, "abc" is no longer the password, so one warning appears. "first" is then
// accepted as the old password and "second" is set.
void UserCommandsTest::changePasswordTwice() {
    UsersWorld w;
    w.loginAs("Amy", "abc");
    for (const char* answer : {"abc", "first", "first"})
        w.env.prompts.answerText(QString::fromLatin1(answer));
    w.form->User_ChanegPassword->trigger();
    for (const char* answer : {"abc", "first", "second", "second"})
        w.env.prompts.answerText(QString::fromLatin1(answer));
    w.form->User_ChanegPassword->trigger();
    QCOMPARE(w.env.prompts.texts("warning"), QStringList{QStringLiteral("密碼錯誤，請重新輸入")});
    QCOMPARE(UserFiles::readPassword(w.session().userFolder()), QString("second"));
    QCOMPARE(w.session().Setting.AutoLoginPassword, QString()); // automatic login is off
}

// Cancelling at the confirmation box (nullopt) leaves both the session password and the stored
// file at "abc".
void UserCommandsTest::changePasswordCancelled() {
    UsersWorld w;
    w.loginAs("Amy", "abc");
    for (const char* answer : {"abc", "new1"})
        w.env.prompts.answerText(QString::fromLatin1(answer));
    w.env.prompts.answerText(std::nullopt);
    w.form->User_ChanegPassword->trigger();
    QCOMPARE(w.session().UserPassword, QString("abc"));
    QCOMPARE(UserFiles::readPassword(w.session().userFolder()), QString("abc"));
}

// When the password file cannot be written, a warning is shown, and neither the session password
// nor the auto-login password takes the new value.
void UserCommandsTest::changePasswordWriteFails() {
    UsersWorld w;
    w.loginAs("Amy", "abc");
    w.session().Setting.AutoLoginState = "1";
    w.session().Setting.AutoLoginPassword = "abc";
    const QString pwd = w.session().userFolder() + "DataBase.pwd";
    // The existing file is removed first so that mkpath can create a folder with the same name.
    QFile::remove(pwd);
    QVERIFY(QDir().mkpath(pwd + "/kept")); // a folder at its name: the file cannot be written
    for (const char* answer : {"abc", "new1", "new1"})
        w.env.prompts.answerText(QString::fromLatin1(answer));
    w.form->User_ChanegPassword->trigger();
    QCOMPARE(w.env.prompts.texts("warning"), QStringList{QStringLiteral("發生錯誤!")});
    QCOMPARE(w.session().UserPassword, QString("abc"));
    QCOMPARE(w.session().Setting.AutoLoginPassword, QString("abc"));
}

// Logging out with unsaved changes asks to save them. Cancel stops the logout: no modal window
// opens, and the user, the ledger and its changed flag stay as they were.
void UserCommandsTest::logoutCancelledKeepsEverything() {
    UsersWorld w;
    w.loginAs("Amy", "abc", {"Home"});
    w.session().LedgerName = "Home";
    LedgerBuilder(w.env.ctx.ledger).account(QStringLiteral("A-現金")).account("Equity");
    w.form->SetLedgerChanged(true);
    w.env.prompts.answer(Prompts::Answer::Cancel);
    w.form->User_Logout->trigger();
    QCOMPARE(
        w.env.prompts.texts("question"),
        QStringList{QStringLiteral("Home 帳本中的記錄已經改變。\r\n\r\n是否要儲存這些變更？")});
    QVERIFY(w.env.modal.shown.isEmpty());
    QCOMPARE(w.session().CurrentUser, QString("Amy"));
    // The builder added two accounts; a cleared ledger counts 1, so 3 shows the ledger was not
    // cleared.
    QCOMPARE(w.env.ctx.ledger.AccountCount, 3);
    QVERIFY(w.form->LedgerChanged());
}

// Answering No to the save question lets the logout go on without saving. The ledger, the listed
// account, the memo check and the changed flag are reset, and the login window shows once.
void UserCommandsTest::logoutClearsAndShowsLogin() {
    UsersWorld w;
    w.loginAs("Amy", "abc", {"Home"});
    w.session().LedgerName = "Home";
    LedgerBuilder(w.env.ctx.ledger).account(QStringLiteral("A-現金")).account("Equity");
    w.form->SetLedgerChanged(true);
    w.form->ListedAccount = QStringLiteral("A-現金");
    w.users->MemoCheckDone = true;
    // LoginAttempted stands for the attempt already made in this run, which is why the login
    // window must not log in by itself.
    w.form->LoginAttempted = true;
    // Automatic login is on, but it happens only once per run.
    w.session().Setting.AutoLoginState = "1";
    w.session().Setting.AutoLoginUsername = "Amy";
    w.session().Setting.AutoLoginPassword = "abc";
    int logins = 0;
    bool autoLogged = true;
    endAtLogin(w, &logins, &autoLogged);
    w.env.prompts.answer(Prompts::Answer::No);
    w.form->User_Logout->trigger();

    QCOMPARE(logins, 1);
    QVERIFY(!autoLogged);
    QVERIFY(!w.users->MemoCheckDone);
    QVERIFY(w.form->ListedAccount.isEmpty());
    QCOMPARE(w.env.ctx.ledger.AccountCount, 1);
    QVERIFY(!w.form->LedgerChanged());
    QVERIFY(w.session().CurrentUser.isEmpty()); // the login window emptied it
    QVERIFY(w.form->RunEnded());                // 結束 at the login window ends the run
    QVERIFY(!QFileInfo::exists(w.session().DataRoot + "Amy/Home/Main.qvd")); // nothing saved
}

// Toolbar button 2 opens the ledger list. The handler records its state while it is open, then
// clicks Cmd6, which leads on to the login window.
void UserCommandsTest::ledgerListFromMainWindow() {
    UsersWorld w;
    w.loginAs("Amy", "abc", {"Home", "Trip"});
    w.session().LedgerName = "Home";
    bool closable = false;
    // -2 differs from any row value, including -1 for no selection, so a handler that never ran
    // fails the check.
    int row = -2;
    QString status;
    // The open ledger's listed account is forgotten before the list shows, so that a ledger
    // opened from it lists an account of the same name on its first click.
    w.form->ListedAccount = "A-現金";
    // This marker stays if the handler never runs.
    QString listed = "<not shown>";
    w.env.modal.on<OpenForm>([&](OpenForm& f) {
        closable = f.windowFlags().testFlag(Qt::WindowCloseButtonHint);
        row = f.List1->currentRow();
        status = f.StatusText();
        listed = w.form->ListedAccount;
        f.Cmd6->click();
        return f.result();
    });
    endAtLogin(w);
    QVERIFY(w.form->ToolbarButton(2)->isEnabled());
    w.form->ToolbarButton(2)->trigger();
    QVERIFY(closable);
    QCOMPARE(row, 0);
    QCOMPARE(status, QStringLiteral("共有 2 個帳本"));
    QCOMPARE(listed, QString());
    QCOMPARE(w.form->ListedAccount, QString());
    QCOMPARE(w.env.modal.shown, QStringList({"OpenForm", "LoginForm"}));
}

// The column chooses the logout path: the menu action (false) or Cmd6 in the ledger list (true).
void UserCommandsTest::logoutForgetsInvoiceList_data() {
    QTest::addColumn<bool>("fromLedgerList");
    QTest::newRow("登出(&O)") << false;
    QTest::newRow("ledger list 登出") << true;
}

// The paper invoices belong to the user who logged out: the same user back after a
// restore sees the restored list, and closing it never writes the old one over it.
void UserCommandsTest::logoutForgetsInvoiceList() {
    // The first listing reads a one-line file (1 row). The file is then replaced by two lines, the
    // test logs out and back in, and the second listing must show 2 rows. The file must also still
    // hold the two lines, so nothing wrote the old list back.
    QFETCH(bool, fromLedgerList);
    UsersWorld w;
    w.loginAs("Amy", "abc", {"Home"});
    w.session().LedgerName = "Home";
    const QString paynum = w.session().DataRoot + "Amy/Paynum.dat";
    const QByteArray restored("\"2010/11/01\",\"22222222\"\r\n\"2010/11/02\",\"33333333\"\r\n");
    QVERIFY(FileIO::writeFileSafely(paynum, "\"2010/11/01\",\"22222222\"\r\n"));
    QList<int> rows;
    // The handler only counts top-level rows and rejects without clicking anything.
    w.env.modal.on<NumberListForm>([&](NumberListForm& l) {
        rows << l.Liv1->topLevelItemCount();
        return int(QDialog::Rejected);
    });
    w.form->Tools_NumberList->trigger(); // loads the lottery window with the list

    QVERIFY(FileIO::writeFileSafely(paynum, restored)); // as a restore leaves it
    endAtLogin(w);
    if (fromLedgerList) {
        w.env.modal.on<OpenForm>([](OpenForm& f) {
            f.Cmd6->click();
            return f.result();
        });
        w.form->File_SetDataBase->trigger();
    } else {
        w.form->User_Logout->trigger();
    }
    // The same user logs in again, so only state the logout dropped can explain a fresh read.
    w.loginAs("Amy", "abc", {"Home"});
    w.form->Tools_NumberList->trigger();
    QCOMPARE(rows, (QList<int>{1, 2}));
    QCOMPARE(w.fileBytes(paynum), restored);
}

// Uses the same two rows, so both logout paths are checked here too.
void UserCommandsTest::logoutEmptiesTheFilterBox_data() {
    logoutForgetsInvoiceList_data();
}

// The filter box offers the listed account's detail texts: behind the login window it offers
// nothing of the user who left, and shows no text typed into it.
void UserCommandsTest::logoutEmptiesTheFilterBox() {
    QFETCH(bool, fromLedgerList);
    UsersWorld w;
    w.loginAs("Amy", "abc", {"Home"});
    w.session().LedgerName = "Home";
    LedgerBuilder(w.env.ctx.ledger)
        .account(QStringLiteral("A-現金"))
        .account("Equity")
        .detailText(QStringLiteral("A-現金"), QStringLiteral("早餐"))
        .detailText(QStringLiteral("A-現金"), QStringLiteral("看牙醫"));
    MainForm& form = *w.form;
    // A fixed geometry and a shown window give the tree item an on-screen rectangle for the mouse
    // click.
    form.setGeometry(0, 0, 1024, 768);
    form.show();
    form.BuildAccountTree();
    QTreeWidgetItem* cash = form.NodeByKey(QStringLiteral("A-現金"));
    QVERIFY(cash);
    QTest::mouseClick(form.Trv1->viewport(), Qt::LeftButton, {},
                      form.Trv1->visualItemRect(cash).center());
    QComboBox* filter = form.Combo2;
    QVERIFY(filter->findText(QStringLiteral("看牙醫")) >= 0);
    filter->lineEdit()->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("早"));
    QTest::keySequence(filter->lineEdit(), QKeySequence::Paste);
    QCOMPARE(filter->currentText(), QStringLiteral("早"));

    // This marker stays if the login window never shows.
    QStringList atLogin = {QStringLiteral("<no login window>")};
    w.env.modal.on<LoginForm>([&](LoginForm& login) {
        // The first entry is the edit text and the rest are the list items. The expected single
        // empty string means an empty edit line and no items.
        atLogin = QStringList{filter->currentText()};
        for (int i = 0; i < filter->count(); ++i)
            atLogin << filter->itemText(i);
        login.cmdCancel->click();
        return login.result();
    });
    if (fromLedgerList) {
        w.env.modal.on<OpenForm>([](OpenForm& f) {
            f.Cmd6->click();
            return f.result();
        });
        form.File_SetDataBase->trigger();
    } else {
        form.User_Logout->trigger();
    }
    QCOMPARE(atLogin, QStringList{QString()});
}

// Inside the ledger list, renaming row 1 leaves the open ledger's name as Home. Renaming row 0,
// the open ledger, to "Casa" moves the title and ledgerFolder with it, and a save that follows
// writes Main.qvd into the new folder.
void UserCommandsTest::openLedgerRenamedInList() {
    UsersWorld w;
    w.loginAs("Amy", "abc", {"Home", "Trip"});
    const QString user = w.session().userFolder();
    w.session().LedgerName = "Home";
    LedgerBuilder(w.env.ctx.ledger).account(QStringLiteral("A-現金")).account("Equity");
    // With SaveState set, the later ConfirmSaveChanges call writes the open ledger, and the test
    // checks for that file after the list closes.
    w.session().Setting.SaveState = "1";
    QString caption;
    QString ledgerFolder;
    QString afterOtherRename;
    w.env.modal.on<OpenForm>([&](OpenForm& f) {
        // Each rename asks for a name when Cmd2 is clicked, so the answer is queued just before
        // the click.
        w.env.prompts.answerText("Voyage"); // another ledger: the open one stays as it is
        f.List1->setCurrentRow(1);
        f.Cmd2->click();
        afterOtherRename = w.session().LedgerName;
        w.env.prompts.answerText("Casa");
        f.List1->setCurrentRow(0);
        f.Cmd2->click();
        caption = w.form->windowTitle();
        ledgerFolder = w.session().ledgerFolder();
        // A later save of the open ledger lands in its renamed folder.
        w.form->SetLedgerChanged(true);
        w.form->ConfirmSaveChanges();
        f.Cmd6->click();
        return f.result();
    });
    endAtLogin(w);
    w.form->File_SetDataBase->trigger();
    QCOMPARE(afterOtherRename, QString("Home"));
    QVERIFY2(caption.contains(QStringLiteral("[Amy：Casa]")), qPrintable(caption));
    QCOMPARE(ledgerFolder, user + "Casa/");
    QVERIFY(QFileInfo::exists(user + "Casa/Main.qvd"));
    QVERIFY(!QFileInfo::exists(user + "Home"));
    // The ledger list file holds both new names, each ending in CRLF.
    QCOMPARE(w.fileBytes(user + "DataBase.lst"), QByteArray("Casa\r\nVoyage\r\n"));
}

// Answers are used in queue order: No answers the unsaved-changes question, and Yes confirms the
// delete started by Cmd3. Deleting the open ledger removes the list's close button, clears the
// ledger and shortens the title.
void UserCommandsTest::openLedgerDeletedInList() {
    UsersWorld w;
    w.loginAs("Amy", "abc", {"Home", "Trip"});
    const QString user = w.session().userFolder();
    w.session().LedgerName = "Home";
    LedgerBuilder(w.env.ctx.ledger).account(QStringLiteral("A-現金")).account("Equity");
    w.form->SetLedgerChanged(true);
    w.env.prompts.answer(Prompts::Answer::No); // the changes are not saved
    bool closable = true;
    bool cleared = false;
    bool folderBack = true;
    QString caption;
    w.env.modal.on<OpenForm>([&](OpenForm& f) {
        w.env.prompts.answer(Prompts::Answer::Yes);
        f.Cmd3->click();
        closable = f.windowFlags().testFlag(Qt::WindowCloseButtonHint);
        cleared = w.env.ctx.ledger.AccountCount == 1 && !w.form->LedgerChanged();
        caption = w.form->windowTitle();
        // Nothing is left that a save could write into the deleted folder.
        w.session().Setting.SaveState = "1";
        // Neither a save nor a save of the expanded state may bring the deleted folder back.
        w.form->ConfirmSaveChanges();
        w.form->SaveExpandedState();
        folderBack = QFileInfo::exists(user + "Home");
        f.Cmd1->click(); // Trip, now the first item
        return f.result();
    });
    w.form->File_SetDataBase->trigger();
    QVERIFY(!closable);
    QVERIFY(cleared);
    QVERIFY(!folderBack);
    // The title keeps no user or ledger part once the open ledger is gone.
    QCOMPARE(caption, QStringLiteral("Qivoka v4.0.4"));
    QCOMPARE(w.session().LedgerName, QString("Trip"));
    QVERIFY(!QFileInfo::exists(user + "Home"));
    QCOMPARE(w.fileBytes(user + "DataBase.lst"), QByteArray("Trip\r\n"));
}

// Every seventh click on Image2 flips AutoBackupState. Six clicks do nothing, the seventh stores
// "0", and seven more store "1". Three more clicks bring this window's count to 17. The new
// window's 4 clicks would reach 21 and flip again if counts carried over, so only two messages
// must appear.
void UserCommandsTest::aboutSwitch() {
    UsersWorld w;
    auto clicks = [&](AboutForm& f, int n) {
        for (int i = 0; i < n; ++i)
            QTest::mouseClick(f.Image2, Qt::LeftButton);
    };
    {
        AboutForm f(w.env.ctx);
        f.show();
        QCOMPARE(f.Label1->text(), QStringLiteral("Qivo Qivoka v4.0.4"));
        clicks(f, 6);
        QVERIFY(w.env.prompts.shown.isEmpty());
        clicks(f, 1);
        QCOMPARE(w.env.settings.GetSetting("Setting", "AutoBackupState"), QString("0"));
        QCOMPARE(f.windowTitle(), QStringLiteral("關於 Qivo Qivoka")); // not updated by a switch
        clicks(f, 7);
        QCOMPARE(w.env.settings.GetSetting("Setting", "AutoBackupState"), QString("1"));
        clicks(f, 3);
    }
    AboutForm again(w.env.ctx); // a new window counts from zero
    again.show();
    clicks(again, 4);
    QCOMPARE(w.env.prompts.texts("plain"),
             QStringList({QStringLiteral("自動備份已關閉"), QStringLiteral("自動備份已開啟")}));
    again.Command3->click();
    // Command3 opens exactly one URL through the shell.
    QCOMPARE(w.env.shell.openedUrls.size(), 1);
}

// A switch the settings file did not take is not announced; the failure is.
void UserCommandsTest::aboutSwitchThatCannotBeStored() {
    UsersWorld w;
    QVERIFY(w.env.blockSettingsFile());
    AboutForm f(w.env.ctx);
    for (int i = 0; i < 7; ++i)
        f.Image2_Click();
    QCOMPARE(w.env.prompts.texts(), QStringList{SettingsNotStoredText()});
    QCOMPARE(w.env.settings.GetSetting("Setting", "AutoBackupState", "1"), QString("1"));
}

// The caption is set when the window is built from the stored value, so the stored empty string
// shows the off marker. Seven clicks then store "1".
void UserCommandsTest::aboutCaption() {
    UsersWorld w;
    QVERIFY(w.env.settings.SaveSetting("Setting", "AutoBackupState", ""));
    AboutForm f(w.env.ctx);
    QCOMPARE(f.windowTitle(), QStringLiteral("關於 Qivo Qivoka [自動備份已關閉]"));
    for (int i = 0; i < 7; ++i)
        f.Image2_Click();
    QCOMPARE(w.env.settings.GetSetting("Setting", "AutoBackupState"), QString("1"));
    // Both the Help menu action and toolbar button 27 open the About window modally, and Command1
    // closes it each time.
    w.env.modal.on<AboutForm>([](AboutForm& a) {
        a.Command1->click();
        return a.result();
    });
    w.form->Help_About->trigger();
    w.form->ToolbarButton(27)->trigger();
    QCOMPARE(w.env.modal.shown, QStringList({"AboutForm", "AboutForm"}));
}

QTEST_MAIN(UserCommandsTest)
#include "tst_usercommands.moc"
