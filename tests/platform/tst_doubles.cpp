/*
 * Checks the scripted doubles that window tests run against. ScriptedPrompts answers each box from
 * a queue of scripted answers, in order. It records every box it shows and reports through
 * onFailure when a box has no answer or an answer of the wrong kind. ScriptedModalRunner runs the
 * handler registered for a dialog's class, and TestEnv wires all the doubles into the context's
 * services and folders. Each slot builds its own doubles, so no state passes between slots.
 */
#include "support/testenv.h"

#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTest>

// The scripted services every window test relies on must fail loudly on a box or window
// nobody scripted, and answer in order otherwise.
class TestDoubles : public QObject {
    Q_OBJECT
private slots:
    void promptsAnswerInOrderAndRecord();
    void promptsFailOnUnscriptedBox_data();
    void promptsFailOnUnscriptedBox();
    void promptsFailOnAnswerOfWrongKind();
    void promptsScriptTheFileType();
    void savedNameGetsTheTypesExtension_data();
    void savedNameGetsTheTypesExtension();
    void modalRunnerRunsHandlerAndFailsWithoutOne();
    void envWiresServicesAndFolders();
};

// Four answers are queued for five boxes. The information box takes no answer, so the question
// gets No, input gets "name", password gets the empty text and saveFile gets the path, which
// leaves pendingAnswers at zero.
void TestDoubles::promptsAnswerInOrderAndRecord() {
    ScriptedPrompts p;
    p.onFailure = [](const QString& m) { QFAIL(qPrintable(m)); };
    p.answer(Prompts::Answer::No);
    p.answerText(QStringLiteral("name"));
    p.answerText(QString()); // an empty answer counts as no answer
    p.answerPath(QStringLiteral("/tmp/a.csv"));
    p.information(QStringLiteral("line1\r\nline2"));
    QCOMPARE(
        p.question(QStringLiteral("sure?"), Prompts::Buttons::YesNoCancel, QStringLiteral("注意")),
        Prompts::Answer::No);
    QCOMPARE(p.input(QStringLiteral("who"), {}, QStringLiteral("def")),
             std::optional<QString>("name"));
    // The empty text queued second reads as no answer, so password gives nullopt rather than an
    // empty string.
    QCOMPARE(p.password(QStringLiteral("pw")), std::optional<QString>());
    // The chosen path already ends in ".csv", the extension of the only type offered, so it comes
    // back unchanged.
    QCOMPARE(p.saveFile(QStringLiteral("save"), QStringLiteral("CSV檔案|*.csv"),
                        QStringLiteral("q.csv")),
             QStringLiteral("/tmp/a.csv"));
    QCOMPARE(p.pendingAnswers(), 0);
    // Without a kind, texts() lists every box in the order shown, so index 1 is the question, 2
    // the input and 4 the save dialog, as the checks below use.
    QCOMPARE(p.texts(), (QStringList{"line1\r\nline2", "sure?", "who", "pw", "save"}));
    QCOMPARE(p.shown.at(1).title, QStringLiteral("注意"));
    QCOMPARE(p.shown.at(1).buttons, Prompts::Buttons::YesNoCancel);
    QCOMPARE(p.shown.at(2).defaultText, QStringLiteral("def"));
    QCOMPARE(p.shown.at(4).filter, QStringLiteral("CSV檔案|*.csv"));
    QCOMPARE(p.texts(QStringLiteral("information")), QStringList{"line1\r\nline2"});
    QVERIFY(p.failures.isEmpty());
}

// A save dialog reports the type scripted with its answer, the first one when none was; a
// type the dialog does not offer fails the test.
void TestDoubles::promptsScriptTheFileType() {
    // With no type scripted, "/tmp/a" gets the first type's "*.htm". "CSV檔案 (*.csv)" names the
    // second type as the dialog lists it, while the bare "CSV檔案" matches no listed type and must
    // fail once.
    ScriptedPrompts p;
    QStringList caught;
    p.onFailure = [&](const QString& m) { caught.append(m); };
    // The filter alternates descriptions and patterns, giving two types, *.htm and *.csv; the
    // first description carries its own "(*.Htm)".
    const QString filter = QStringLiteral("網頁檔案(*.Htm)|*.htm|CSV檔案|*.csv");
    p.answerPath(QStringLiteral("/tmp/a"));
    p.answerPath(QStringLiteral("/tmp/b"), QStringLiteral("CSV檔案 (*.csv)"));
    p.answerPath(QStringLiteral("/tmp/c"), QStringLiteral("CSV檔案"));
    QString type;
    QCOMPARE(p.saveFile(QStringLiteral("save"), filter, {}, &type), QStringLiteral("/tmp/a.htm"));
    QCOMPARE(type, QStringLiteral("*.htm"));
    QCOMPARE(p.saveFile(QStringLiteral("save"), filter, {}, &type), QStringLiteral("/tmp/b.csv"));
    QCOMPARE(type, QStringLiteral("*.csv"));
    QVERIFY(caught.isEmpty());
    // The third answer's type is not one the dialog offers, so onFailure is called and the message
    // names that type.
    p.saveFile(QStringLiteral("save"), filter, {}, &type);
    QCOMPARE(caught.size(), 1);
    QVERIFY2(caught.first().contains(QStringLiteral("CSV檔案")), qPrintable(caught.first()));
}

// Whatever dialog asks, a name chosen without an extension gets that of the type chosen (the
// first when none was), so that an open dialog of the type lists the file; a name with one
// keeps it, and so does a name of a type without one.
void TestDoubles::savedNameGetsTheTypesExtension_data() {
    const QString reports = QStringLiteral("網頁檔案(*.Htm)|*.htm|CSV檔案|*.csv");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("type"); // as the dialog lists it; "" the first
    QTest::addColumn<QString>("saved");
    QTest::newRow("first type") << reports << "/tmp/r" << QString() << "/tmp/r.htm";
    QTest::newRow("second type") << reports << "/tmp/r"
                                 << "CSV檔案 (*.csv)"
                                 << "/tmp/r.csv";
    QTest::newRow("with extension") << reports << "/tmp/r.txt"
                                    << "CSV檔案 (*.csv)"
                                    << "/tmp/r.txt";
    // The dot belongs to the folder "x.y", not the file name "b1", so the name still counts as
    // having no extension and gets ".qvk".
    QTest::newRow("folder with a dot") << "Qivo備份 (*.qvk)|*.qvk"
                                       << "/tmp/x.y/b1" << QString() << "/tmp/x.y/b1.qvk";
    // A type with several patterns gives the extension of its first one, ".csv".
    QTest::newRow("patterns of a type") << "設定|*.csv;*.txt"
                                        << "/tmp/s1" << QString() << "/tmp/s1.csv";
    // "*.*" names no single extension, so the chosen name is kept as it is.
    QTest::newRow("any file") << "所有檔案|*.*"
                              << "/tmp/r" << QString() << "/tmp/r";
    // An empty chosen path means the dialog was cancelled; saveFile then returns an empty string
    // with nothing appended.
    QTest::newRow("cancelled") << reports << QString() << QString() << QString();
}

// No onFailure is set here, so any failure shows only in the failures list checked at the end.
void TestDoubles::savedNameGetsTheTypesExtension() {
    QFETCH(QString, filter);
    QFETCH(QString, chosen);
    QFETCH(QString, type);
    ScriptedPrompts p;
    p.answerPath(chosen, type);
    QTEST(p.saveFile(QStringLiteral("save"), filter), "saved");
    QVERIFY(p.failures.isEmpty());
}

// One row per kind of box that needs an answer; OK-only boxes are left out because they never
// fail.
void TestDoubles::promptsFailOnUnscriptedBox_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind :
         {"question", "input", "password", "openFile", "saveFile", "browseFolder"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestDoubles::promptsFailOnUnscriptedBox() {
    QFETCH(QString, kind);
    ScriptedPrompts p;
    QStringList caught;
    p.onFailure = [&](const QString& m) { caught.append(m); };
    const QString text = QStringLiteral("刪除嗎?");
    // Each kind returns its "nothing chosen" value when unscripted: Cancel for a question, nullopt
    // for text input and an empty string for any path.
    if (kind == "question")
        QCOMPARE(p.question(text), Prompts::Answer::Cancel);
    else if (kind == "input")
        QCOMPARE(p.input(text), std::optional<QString>());
    else if (kind == "password")
        QCOMPARE(p.password(text), std::optional<QString>());
    else if (kind == "openFile")
        QCOMPARE(p.openFile(text, {}), QString());
    else if (kind == "saveFile")
        QCOMPARE(p.saveFile(text, {}), QString());
    else
        QCOMPARE(p.browseFolder(text), QString());
    QCOMPARE(caught.size(), 1);
    QVERIFY2(caught.first().contains(text), qPrintable(caught.first()));
    // A box that failed is still recorded as shown.
    QCOMPARE(p.shown.size(), 1);
    // OK-only boxes never fail.
    p.warning(QStringLiteral("x"));
    QCOMPARE(caught.size(), 1);
}

// A path answer does not fit a question, so the question fails with Cancel and the path stays
// queued. clear() is called before the second case so that Ok is the next answer; Ok is not a
// button of a Yes/No box, so the second question fails too and its message names "q2".
void TestDoubles::promptsFailOnAnswerOfWrongKind() {
    ScriptedPrompts p;
    QStringList caught;
    p.onFailure = [&](const QString& m) { caught.append(m); };
    p.answerPath(QStringLiteral("/x"));
    QCOMPARE(p.question(QStringLiteral("q1")), Prompts::Answer::Cancel);
    QCOMPARE(p.pendingAnswers(), 1); // the path stays for the dialog it was meant for
    p.clear();
    p.answer(Prompts::Answer::Ok); // not a button of a Yes/No box
    QCOMPARE(p.question(QStringLiteral("q2")), Prompts::Answer::Cancel);
    QCOMPARE(caught.size(), 2);
    QVERIFY(caught.at(1).contains(QStringLiteral("q2")));
}

// Clicking ok ends the dialog through done(7), which sets result() to 7 and hides it.
// shownBeforeHandler stores whether the dialog was visible when the handler ran.
class ProbeDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* ok = new QPushButton(this);
    bool shownBeforeHandler = false;
    ProbeDialog() {
        connect(ok, &QPushButton::clicked, this, [this] { done(7); });
    }
};

// With no handler registered, run returns Rejected and reports one failure naming the dialog's
// class. After on<ProbeDialog>, the handler's return value becomes run's result.
void TestDoubles::modalRunnerRunsHandlerAndFailsWithoutOne() {
    ScriptedModalRunner runner;
    QStringList caught;
    runner.onFailure = [&](const QString& m) { caught.append(m); };

    ProbeDialog unhandled;
    QCOMPARE(runner.run(unhandled), int(QDialog::Rejected));
    QCOMPARE(caught.size(), 1);
    QVERIFY(caught.first().contains(QStringLiteral("ProbeDialog")));

    runner.on<ProbeDialog>([](ProbeDialog& d) {
        d.shownBeforeHandler = d.isVisible();
        d.ok->click();
        return d.result();
    });
    ProbeDialog dialog;
    QCOMPARE(runner.run(dialog), 7);
    QVERIFY(dialog.shownBeforeHandler);
    // done() hid the dialog, so it is no longer visible once run returns.
    QVERIFY(!dialog.isVisible());
    // shown lists the class name of every dialog run, the unhandled one included.
    QCOMPARE(runner.shown, (QStringList{"ProbeDialog", "ProbeDialog"}));
    QCOMPARE(caught.size(), 1);
}

// The services return the very objects TestEnv owns, compared by address through each service's
// base type.
void TestDoubles::envWiresServicesAndFolders() {
    TestEnv env;
    QCOMPARE(&env.ctx.services.prompts(), static_cast<Prompts*>(&env.prompts));
    QCOMPARE(&env.ctx.services.settings(), static_cast<SettingsStore*>(&env.settings));
    QCOMPARE(&env.ctx.services.tray(), static_cast<TrayService*>(&env.tray));
    QCOMPARE(&env.ctx.services.modal(), static_cast<ModalRunner*>(&env.modal));
    QCOMPARE(&env.ctx.services.clock(), static_cast<Clock*>(&env.clock));
    QCOMPARE(&env.ctx.services.shell(), static_cast<Shell*>(&env.shell));
    QCOMPARE(&env.ctx.services.http(), static_cast<HttpClient*>(&env.http));
    QVERIFY(QDir(env.ctx.session.AppFolder).exists());
    // makeLedger builds DataBase/<first>/<second>/ under env.path(), creates the folder and makes
    // it the session's ledger folder.
    QCOMPARE(env.ctx.session.DataRoot, env.path("DataBase/"));
    const QString ledger = env.makeLedger(QStringLiteral("Test"), QStringLiteral("帳本1"));
    QCOMPARE(ledger, env.path(QStringLiteral("DataBase/Test/帳本1/")));
    QVERIFY(QDir(ledger).exists());
    QCOMPARE(env.ctx.session.ledgerFolder(), ledger);
    QVERIFY(env.settings.SaveSetting("Setting", "MinState", "True"));
    // The settings file lies under the environment's root, so saving a setting writes nothing
    // outside it.
    QVERIFY(env.settings.fileName().startsWith(env.path()));

    // The shell double really moves folders.
    const auto moved =
        env.shell.moveFolder(ledger, env.path(QStringLiteral("DataBase/Test/帳本2")));
    // After the first move the ledger folder no longer exists at its old path, so the second move
    // reports Error.
    QCOMPARE(moved.outcome, Shell::MoveOutcome::Ok);
    QVERIFY(QDir(env.path(QStringLiteral("DataBase/Test/帳本2"))).exists());
    QCOMPARE(env.shell.moveFolder(ledger, env.path("elsewhere")).outcome,
             Shell::MoveOutcome::Error);
}

// The moc include is needed because the Q_OBJECT classes are declared in this source file.
QTEST_MAIN(TestDoubles)
#include "tst_doubles.moc"
