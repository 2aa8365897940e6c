// Every list that shows texts of any length, opened from the main window as a user opens it on
// a megabyte-long field: its cell shows the text's start and "…", while what the window gives
// back of the text (writes, offers for editing, puts into a box) is the whole of it.
#include <QtTest>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "mainform_fixture.h"
#include "online/downform.h"
#include "online/numberform.h"
#include "online/numberlistform.h"
#include "platform/codec.h"
#include "setup/noteform.h"
#include "support/listcells.h"
#include "support/listrows.h"
#include "support/testfiles.h"
#include "windowparts/celltexts.h"

namespace {

// A field of a damaged file or of a service's reply: a megabyte in cp950.
const QString Huge = QStringLiteral("損壞的欄位").repeated(100000);
// The text of the list's other row.
const QString Short = QStringLiteral("22222222");

// What a window showed and gave back.
struct Seen {
    QStringList drawn; // the long text's column as the list draws it, top to bottom
    QString given;     // what the window gave back of the long text
    QString wanted;    // the whole text, or as much of it as a text box holds
};
using Opener = std::function<Seen(MainFormFixture&)>;

void show(QWidget* window) {
    window->show();
    QCoreApplication::processEvents(); // laid out and painted
}

void click(QAbstractItemView* list, const QModelIndex& index) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

void doubleClick(QAbstractItemView* list, const QModelIndex& index) {
    const QPoint at = list->visualRect(index).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

QString paynum(MainFormFixture& f) {
    return f.env.ctx.session.userFolder() + "Paynum.dat";
}

// Paynum.dat with the long invoice and a short one, in a period the lottery window opens on.
QByteArray putPaperInvoices(MainFormFixture& f) {
    f.env.clock.setToday(QDate(2026, 1, 15));
    const QByteArray stored = "\"2025/11/20\",\"" + Ansi::encode(Huge) + "\"\r\n\"2025/11/21\",\"" +
                              Ansi::encode(Short) + "\"\r\n";
    TestFiles::put(paynum(f), stored);
    return stored;
}

// The long detail text and a short one, of "E-餐飲費".
void putDetailTexts(MainFormFixture& f) {
    f.b.account("A-現金").account("E-餐飲費").account("Equity");
    f.b.detailText("E-餐飲費", Huge).detailText("E-餐飲費", Short);
}

// The text the filter box holds after an item put `text` into it.
QString asTheBoxHoldsIt(const QComboBox* box, const QString& text) {
    return text.left(box->lineEdit()->maxLength());
}

QList<std::pair<QString, Opener>> boundedLists() {
    QList<std::pair<QString, Opener>> lists;
    // Closing writes the list back.
    lists.append({"發票清單", [](MainFormFixture& f) {
                      const QByteArray stored = putPaperInvoices(f);
                      MainForm& w = f.open();
                      Seen seen;
                      f.env.modal.on<NumberListForm>([&](NumberListForm& l) {
                          show(&l);
                          seen.drawn = DrawnColumn(l.Liv1, 1);
                          return int(QDialog::Rejected);
                      });
                      w.Tools_NumberList->trigger();
                      seen.given = Ansi::decode(TestFiles::get(paynum(f)));
                      seen.wanted = Ansi::decode(stored);
                      return seen;
                  }});
    // A double click on a checked invoice searches the ledger for its number.
    lists.append({"對獎", [](MainFormFixture& f) {
                      putPaperInvoices(f);
                      MainForm& w = f.open();
                      w.show();
                      auto searched = std::make_shared<QString>();
                      w.SetJournalSearch([searched](const QString& text) { *searched = text; });
                      Seen seen;
                      f.env.modal.on<NumberForm>([&](NumberForm& n) {
                          show(&n);
                          QTest::mouseClick(n.Command1, Qt::LeftButton); // 開始對獎
                          QCoreApplication::processEvents();
                          seen.drawn = DrawnColumn(n.Liv1, 1);
                          // The long invoice's row, by its date.
                          const QList<QTreeWidgetItem*> found =
                              n.Liv1->findItems("2025/11/20", Qt::MatchExactly, 0);
                          if (!found.isEmpty())
                              doubleClick(n.Liv1, n.Liv1->indexFromItem(found.first(), 1));
                          return n.result();
                      });
                      w.Tools_Number->trigger();
                      seen.given = *searched;
                      seen.wanted = asTheBoxHoldsIt(w.Combo2, Huge);
                      return seen;
                  }});
    lists.append({"下載記帳資料", [](MainFormFixture& f) {
                      f.b.account("A-現金").account("E-餐飲費").account("Equity");
                      (void)f.env.settings.SaveSetting("Online", "Host", "127.0.0.1:8123");
                      f.env.http.queueReply(Ansi::encode(
                          "2024/01/05\r\nE-餐飲費\r\nA-現金\r\n120\r\n午餐\r\n" + Huge +
                          "\r\n\r\n2024/01/06\r\nE-餐飲費\r\nA-現金\r\n80\r\n早餐\r\n" + Short +
                          "\r\n\r\n"));
                      MainForm& w = f.open();
                      Seen seen;
                      f.env.modal.on<DownForm>([&](DownForm& d) {
                          show(&d);
                          QTest::keyClicks(d.Text1, "amy");
                          QTest::keyClicks(d.Text2, "pw");
                          QTest::mouseClick(d.Command1, Qt::LeftButton); // 下載資料
                          QCoreApplication::processEvents();
                          seen.drawn = DrawnColumn(d.Liv1, 5); // 備註
                          if (d.Liv1->topLevelItemCount() > 0)
                              seen.given = d.Liv1->topLevelItem(0)->text(5);
                          return int(QDialog::Rejected);
                      });
                      w.Tools_Download->trigger();
                      seen.wanted = Huge;
                      return seen;
                  }});
    // 編輯 offers the text to change.
    lists.append({"編輯明細資料", [](MainFormFixture& f) {
                      putDetailTexts(f);
                      MainForm& w = f.open();
                      Seen seen;
                      f.env.modal.on<NoteForm>([&](NoteForm& n) {
                          show(&n);
                          const QList<QListWidgetItem*> account =
                              n.List3->findItems("E-餐飲費", Qt::MatchExactly);
                          if (account.isEmpty()) return int(QDialog::Rejected);
                          click(n.List3, n.List3->indexFromItem(account.first()));
                          QCoreApplication::processEvents();
                          seen.drawn = DrawnColumn(n.List1, 0);
                          f.env.prompts.answerText(std::nullopt);
                          doubleClick(n.List1, n.List1->model()->index(0, 0));
                          return int(QDialog::Rejected);
                      });
                      w.Set_Note->trigger();
                      for (const ShownBox& box : f.env.prompts.shown)
                          if (box.kind == "input") seen.given = box.defaultText;
                      seen.wanted = Huge;
                      return seen;
                  }});
    // The item chosen from the drop-down puts its text into the box.
    lists.append({"篩選清單", [](MainFormFixture& f) {
                      putDetailTexts(f);
                      MainForm& w = f.open();
                      w.show();
                      f.list("E-餐飲費");
                      w.Combo2->showPopup();
                      QAbstractItemView* drop = w.Combo2->view();
                      Seen seen;
                      if (!QTest::qWaitForWindowExposed(drop->window())) return seen;
                      // The account's texts; the marks' items follow.
                      for (int i = 0; i < 2; ++i)
                          seen.drawn << drop->model()->index(i, 0).data().toString();
                      QTest::keyClick(drop, Qt::Key_Down); // to the short text and back up
                      QTest::keyClick(drop, Qt::Key_Up);
                      QTest::keyClick(drop, Qt::Key_Return);
                      seen.given = w.Combo2->currentText();
                      seen.wanted = asTheBoxHoldsIt(w.Combo2, Huge);
                      return seen;
                  }});
    return lists;
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class TestBoundedCells : public QObject {
    Q_OBJECT
public:
    static void initMain() { UseOffscreenScreen(1024, 768); }

private slots:
    void longTextShownBoundedKeptWhole_data();
    void longTextShownBoundedKeptWhole();
};

void TestBoundedCells::longTextShownBoundedKeptWhole_data() {
    QTest::addColumn<Opener>("open");
    for (const auto& [name, open] : boundedLists())
        QTest::newRow(qPrintable(name)) << open;
}

void TestBoundedCells::longTextShownBoundedKeptWhole() {
    QFETCH(Opener, open);
    MainFormFixture f;
    const Seen seen = open(f);
    QCOMPARE(seen.drawn.size(), 2);
    QVERIFY(seen.drawn.contains(Short));
    const QString drawn = seen.drawn.at(seen.drawn.at(0) == Short ? 1 : 0);
    QVERIFY2(drawn.size() <= CellTextLength + 1 && drawn.endsWith(QChar(0x2026)),
             qPrintable(QStringLiteral("%1 characters drawn, ending \"%2\"")
                            .arg(drawn.size())
                            .arg(drawn.right(3))));
    QCOMPARE(drawn, Huge.left(CellTextLength) + QChar(0x2026));
    QVERIFY2(seen.given == seen.wanted,
             qPrintable(QStringLiteral("%1 characters given back, %2 wanted")
                            .arg(seen.given.size())
                            .arg(seen.wanted.size())));
}

QTEST_MAIN(TestBoundedCells)
#include "tst_boundedcells.moc"
