// The quick-entry list driven offscreen: listing and filter items, remembered settings,
// applying a row to the entry window, deleting and moving quick entries.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "quick_fixture.h"
#include "support/listcells.h"

namespace {

// Five quick entries; a name used on both sides of one of them, the equity account last.
void standard(QuickFixture& fx) {
    fx.q("E-餐飲費", "A-現金", "120", "午餐")
        .q("I-薪水", "A-銀行", "30000", "薪水")
        .q("A-銀行", "L-信用卡", "500", "繳卡費")
        .q("E-餐飲費", "Equity", "1")
        .q("A-現金", "A-現金", "7");
}

} // namespace

// Each slot builds its own QuickFixture, so no quick entries, settings or open windows carry over
// from one test to the next.
class TestQuickForm : public QObject {
    Q_OBJECT
private slots:
    void filterItemsGroupedByKind() {
        QuickFixture fx;
        standard(fx);
        fx.openQuick();
        // 全部 comes first, then each account once, grouped A, L, I, E with Equity last; A-現金
        // appears once although entry 5 uses it on both sides.
        QCOMPARE(fx.filterItems(), (QStringList{"全部", "A-現金", "A-銀行", "L-信用卡", "I-薪水",
                                                "E-餐飲費", "Equity"}));
        QCOMPARE(fx.quick->windowTitle(), QString("快速入帳"));
        QVERIFY(fx.quick->Command2->isEnabled());
    }

    void noQuickEntries() {
        QuickFixture fx;
        fx.openQuick();
        QCOMPARE(fx.filterItems(), QStringList{"全部"});
        QCOMPARE(fx.quick->Combo1->currentIndex(), 0);
        // With no quick entries, only 全部 is offered, it stays chosen, and the status line counts
        // zero rows.
        QCOMPARE(fx.quick->StatusText(), QString("共 0 筆記錄"));
        // Commands that need a row do nothing.
        fx.quick->Command3->click();
        fx.quick->Command5->click();
        fx.quick->Command4->click();
        QVERIFY(!fx.changed());
        QVERIFY(fx.quick->isVisible());
    }

    void listingByFilter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("listed");
        // Listed values are the hidden index column, the 1-based slot of each quick entry in the
        // order standard() added them.
        QTest::newRow("all") << "全部" << QStringList{"1", "2", "3", "4", "5"};
        // A-銀行 is the second account of entry 2 and the first of entry 3, so either side matches.
        QTest::newRow("either side") << "A-銀行" << QStringList{"2", "3"};
        // Entry 5 holds A-現金 on both sides but is listed once, next to entry 1.
        QTest::newRow("both sides once") << "A-現金" << QStringList{"1", "5"};
        QTest::newRow("equity") << "Equity" << QStringList{"4"};
    }
    void listingByFilter() {
        QFETCH(QString, filter);
        QFETCH(QStringList, listed);
        QuickFixture fx;
        standard(fx);
        QuickForm& w = fx.openQuick();
        // ChooseFilter takes the combo position, so the text is first mapped through findText.
        w.ChooseFilter(w.Combo1->findText(filter));
        QCOMPARE(fx.rows(QuickForm::IndexColumn), listed);
        QCOMPARE(w.StatusText(), QString("共 %1 筆記錄").arg(listed.size()));
    }

    void rowShowsTextsAsStored() {
        QuickFixture fx;
        fx.q("E-餐飲費", "A-現金", "123.5", " 午餐 ", "a\r\nb");
        fx.openQuick();
        QTreeWidgetItem* row = fx.quick->Liv1->topLevelItem(0);
        // Column 0 carries only an icon; columns 1 to 5 show both accounts, amount, detail and
        // note exactly as stored, keeping surrounding spaces and the CR LF.
        QCOMPARE(row->text(0), QString());
        for (int c = 1; c <= 5; ++c)
            QCOMPARE(row->text(c),
                     (QStringList{"", "E-餐飲費", "A-現金", "123.5", " 午餐 ", "a\r\nb"}[c]));
        QVERIFY(!row->icon(0).isNull());
        QVERIFY(fx.quick->Liv1->isColumnHidden(QuickForm::IndexColumn));
    }

    void storedFilterPosition_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("chosen");
        // The position is kept under InputForm/Combo1; with items 全部, A-現金, A-銀行, … position 2 is
        // A-銀行 and 6 is Equity, the last.
        QTest::newRow("by position") << "2"
                                     << "A-銀行";
        QTest::newRow("last item") << "6"
                                   << "Equity";
        // 7 lies past the six account items, and -1 and a non-number are not positions either, so
        // all three fall back to index 0, 全部.
        QTest::newRow("past the end") << "7"
                                      << "全部";
        QTest::newRow("none chosen") << "-1"
                                     << "全部";
        QTest::newRow("not a number") << "x"
                                      << "全部";
    }
    void storedFilterPosition() {
        QFETCH(QString, stored);
        QFETCH(QString, chosen);
        QuickFixture fx;
        standard(fx);
        // Saved before openQuick because the position is read when the list opens.
        QVERIFY(fx.env.settings.SaveSetting("InputForm", "Combo1", stored));
        fx.openQuick();
        QCOMPARE(fx.quick->Combo1->currentText(), chosen);
    }

    void settingsRestoredAndWritten() {
        QuickFixture fx;
        standard(fx);
        // Stored widths are 15 units per pixel: LW2 3000 gives column 1 a width of 200, and Width
        // 12000 gives a window 800 wide.
        QVERIFY(fx.env.settings.SaveSetting("InputForm", "LW2", "3000"));
        QVERIFY(fx.env.settings.SaveSetting("QuickForm", "Width", "12000"));
        QuickForm& w = fx.openQuick();
        QCOMPARE(w.Liv1->columnWidth(1), 200);
        QCOMPARE(w.width(), 800);
        // Filter position 3 and the dragged width are only written when the window closes, so the
        // settings are read after close().
        w.ChooseFilter(3);
        DragColumnEdge(w.Liv1, 4, 100);
        w.close(); // by the frame
        auto get = [&](const char* section, const char* key) {
            return fx.env.settings.GetSetting(section, key);
        };
        QCOMPARE(get("InputForm", "Combo1"), QString("3"));
        // LWn holds column n-1; column 4 ends at 100 pixels, written as 100 × 15 = 1500, and
        // column 0's 300 means 20 pixels.
        QCOMPARE(get("InputForm", "LW5"), QString("1500"));
        QCOMPARE(get("InputForm", "LW2"), QString("3000"));
        QCOMPARE(get("InputForm", "LW1"), QString("300"));
        // The window width was not changed, so the stored value comes back as it went in, while
        // Height is written fresh.
        QCOMPARE(get("QuickForm", "Width"), QString("12000"));
        QVERIFY(!get("QuickForm", "Height").isEmpty());
        QVERIFY(get("QuickForm", "LW1").isEmpty()); // column widths live with the entry window
    }

    // The real road: the entry window's 快速入帳 button, a kind filter pressed on each list.
    void applyFillsEntryWindow() {
        QuickFixture fx;
        const QString longDetail(31, QChar(0x4E2D)); // 62 bytes
        fx.q("E-餐飲費", "L-信用卡", "123.5", longDetail, "x\r\ny");
        fx.open();
        fx.list("A-現金");
        QStringList first, status;
        bool buttonOn = false;
        // Both handlers are registered before Data_New_Click because the two modal windows run
        // inside that call; the quick list opens from the entry window, hence the order in shown.
        fx.env.modal.on<QuickForm>([&](QuickForm& w) {
            w.Liv1->setCurrentItem(w.Liv1->topLevelItem(0));
            w.Command4->click();
            return w.result();
        });
        fx.env.modal.on<InputForm>([&](InputForm& f) {
            // Kind filters narrow both lists first; after applying, the first list again holds
            // every account in kind order, so the applied accounts are found.
            f.Command6[0]->click();  // A* on the first list
            f.Command10[1]->click(); // L* on the second
            buttonOn = f.Command2->isEnabled();
            f.Command2->click();
            for (int i = 0; i < f.Cob2->count(); ++i)
                first << f.Cob2->itemText(i);
            // 31 such characters count 62 against a limit of 60, so the detail is kept but
            // flagged; the note's CR and LF count as two, giving 4.
            status << f.Cob2->currentText() << f.Cob3->currentText() << f.Command6[0]->text()
                   << f.Command10[1]->text() << f.Text2->text() << f.Combo3->currentText()
                   << f.Label13->text() << f.NoteText() << f.Label14->text() << f.Text3->text()
                   << f.Label2->text();
            f.Cmd2->click();
            return f.result();
        });
        fx.form->Data_New_Click();
        QVERIFY(buttonOn);
        QCOMPARE(fx.env.modal.shown, (QStringList{"InputForm", "QuickForm"}));
        QCOMPARE(first, (QStringList{"A-現金", "A-銀行", "L-信用卡", "I-薪水", "E-餐飲費"}));
        QCOMPARE(status, (QStringList{"E-餐飲費", "L-信用卡", "A", "L", "123.5", longDetail,
                                      "明細字數: 62 (超過上限60個字元，請縮減字數)", "x\r\ny",
                                      "備註字數: 4", "1", "支付給"}));
        QCOMPARE(fx.env.ctx.ledger.EntryCount, 1); // nothing stored
    }

    // Ctrl+click leaves the row current but no longer selected: 套用 and the moves act on no
    // row the list does not show selected.
    void commandsNeedTheRowSelected() {
        QuickFixture fx;
        standard(fx);
        QuickForm& w = fx.openQuick();
        // Mouse clicks need real item geometry, which exists only once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList before = fx.table();
        const QRect rect = w.Liv1->visualItemRect(w.Liv1->topLevelItem(1));
        // The plain click selects row 1; the Ctrl+click on the same row drops the selection while
        // leaving it current.
        QTest::mouseClick(w.Liv1->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseClick(w.Liv1->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
        QVERIFY(w.Liv1->selectedItems().isEmpty());
        w.Command6->click();
        w.Command5->click();
        w.Command4->click();
        QCOMPARE(fx.table(), before);
        QVERIFY(w.isVisible()); // nothing was applied
    }

    // E-舊科目 is not among the entry window's first-list items, so applying leaves that list on its
    // earlier choice while the listed A-銀行 is taken for the second.
    void applyKeepsChoiceOfUnlistedAccount() {
        QuickFixture fx;
        fx.q("E-舊科目", "A-銀行", "5");
        QuickForm& w = fx.openQuick();
        fx.input->Cob2->addItems({"E-餐飲費", "I-薪水"});
        fx.input->Cob2->setCurrentIndex(1);
        fx.input->Cob3->addItems({"A-現金", "A-銀行"});
        fx.input->Cob3->setCurrentIndex(0);
        w.Liv1->setCurrentItem(w.Liv1->topLevelItem(0));
        // An item view takes a double-click after the press of the same click.
        const QPoint at = w.Liv1->visualItemRect(w.Liv1->topLevelItem(0)).center();
        QTest::mouseClick(w.Liv1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w.Liv1->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(fx.input->Text2->text(), QString("5"));
        QCOMPARE(fx.input->Cob2->currentText(), QString("I-薪水"));
        QCOMPARE(fx.input->Cob3->currentText(), QString("A-銀行"));
        QCOMPARE(fx.input->Text2->text(), QString("5"));
        // A double-click applies the row like Command4 and closes the quick list.
        QVERIFY(!w.isVisible());
    }

    void deleteSelectedRows() {
        QuickFixture fx;
        standard(fx);
        QuickForm& w = fx.openQuick();
        w.ChooseFilter(w.Combo1->findText("A-銀行"));
        // Under the A-銀行 filter row 0 is slot 2, the I-薪水 entry.
        fx.select({0});
        w.Command3->click();
        // Each table row is first account|second account|amount|detail|note, with empty fields
        // where nothing was given.
        QCOMPARE(fx.table(),
                 (QStringList{"E-餐飲費|A-現金|120|午餐|", "A-銀行|L-信用卡|500|繳卡費|",
                              "E-餐飲費|Equity|1||", "A-現金|A-現金|7||"}));
        QVERIFY(fx.env.ctx.ledger.QuickEntriesChanged);
        QVERIFY(fx.form->LedgerChanged());
        // The filter stays while its account is still used; I-薪水 has left the items.
        QCOMPARE(w.Combo1->currentText(), QString("A-銀行"));
        // Slots close up after a delete, so the former slot 3 is now slot 2.
        QCOMPARE(fx.rows(QuickForm::IndexColumn), QStringList{"2"});
        QVERIFY(!fx.filterItems().contains("I-薪水"));

        // The last quick entry of the filter's account: back to 全部, by the Delete key.
        fx.select({0});
        QTest::keyClick(w.Liv1, Qt::Key_Delete);
        QCOMPARE(w.Combo1->currentText(), QString("全部"));
        QCOMPARE(fx.rows(QuickForm::IndexColumn), (QStringList{"1", "2", "3"}));
    }

    void deleteSeveralAndEverything() {
        QuickFixture fx;
        standard(fx);
        QuickForm& w = fx.openQuick();
        // Rows 1, 3 and 4 are slots 2, 4 and 5; the menu action deletes like Command3.
        fx.select({1, 3, 4});
        w.MenuTools_Del->trigger();
        QCOMPARE(fx.table(),
                 (QStringList{"E-餐飲費|A-現金|120|午餐|", "A-銀行|L-信用卡|500|繳卡費|"}));
        fx.select({0, 1});
        w.Command3->click();
        // QuickEntryCount reads one more than the number of quick entries, 1 once all are gone.
        QCOMPARE(fx.env.ctx.ledger.QuickEntryCount, 1);
        QCOMPARE(fx.filterItems(), QStringList{"全部"});
        QCOMPARE(w.Combo1->currentIndex(), 0);
        QCOMPARE(w.StatusText(), QString("共 0 筆記錄"));
    }

    void deleteWithoutSelectionChangesNothing() {
        QuickFixture fx;
        standard(fx);
        QuickForm& w = fx.openQuick();
        w.Liv1->clearSelection();
        w.Command3->click();
        // Still 6, one above the five entries of standard().
        QCOMPARE(fx.env.ctx.ledger.QuickEntryCount, 6);
        QVERIFY(!fx.changed());
    }

    void moveUnderFilter() {
        QuickFixture fx;
        standard(fx);
        QuickForm& w = fx.openQuick();
        w.ChooseFilter(w.Combo1->findText("A-現金")); // slots 1 and 5
        fx.select({0, 1});
        // The current item moves to slot 5 without touching the selection, so both rows stay
        // selected.
        w.Liv1->setCurrentItem(w.Liv1->topLevelItem(1), 0, QItemSelectionModel::NoUpdate);
        w.Command5->click();
        // Moving up under a filter swaps with the previous listed entry, slot 1, while hidden
        // slots 2 to 4 keep their places.
        QCOMPARE(fx.table(), (QStringList{"A-現金|A-現金|7||", "I-薪水|A-銀行|30000|薪水|",
                                          "A-銀行|L-信用卡|500|繳卡費|", "E-餐飲費|Equity|1||",
                                          "E-餐飲費|A-現金|120|午餐|"}));
        QCOMPARE(fx.rows(1), (QStringList{"A-現金", "E-餐飲費"}));
        QCOMPARE(fx.rows(QuickForm::IndexColumn), (QStringList{"1", "5"}));
        // The moved quick entry stays current and selected; the other row loses its selection.
        QCOMPARE(w.Liv1->currentItem(), w.Liv1->topLevelItem(0));
        QVERIFY(w.Liv1->topLevelItem(0)->isSelected());
        QVERIFY(!w.Liv1->topLevelItem(1)->isSelected());
        QVERIFY(fx.changed());

        // At the top nothing moves.
        fx.env.ctx.ledger.QuickEntriesChanged = false;
        w.Command5->click();
        QVERIFY(!fx.env.ctx.ledger.QuickEntriesChanged);
        // Down again restores the order.
        w.Command6->click();
        QCOMPARE(fx.table().first(), QString("E-餐飲費|A-現金|120|午餐|"));
        QCOMPARE(w.Liv1->currentItem(), w.Liv1->topLevelItem(1));
    }

    void moveKeepsOtherSelections() {
        QuickFixture fx;
        standard(fx);
        QuickForm& w = fx.openQuick();
        fx.select({4, 0});
        // The Select flag adds row 2 to rows 0 and 4, so rows 0, 2 and 4 are selected with row 2
        // current.
        w.Liv1->setCurrentItem(w.Liv1->topLevelItem(2), 0, QItemSelectionModel::Select);
        w.Command6->click();
        QList<int> selected;
        for (int r = 0; r < 5; ++r)
            if (w.Liv1->topLevelItem(r)->isSelected()) selected << r;
        // Row 2 moves down to 3 and stays selected; row 3, which was not selected, moves up to 2,
        // and rows 0 and 4 keep their selection.
        QCOMPARE(selected, (QList<int>{0, 3, 4}));
        QCOMPARE(w.Liv1->indexOfTopLevelItem(w.Liv1->currentItem()), 3);
    }
};

// QTEST_MAIN creates the application and runs every private slot, and the moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestQuickForm)
#include "tst_quickform.moc"
