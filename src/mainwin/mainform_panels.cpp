// The nine panels of the status bar: made once with their design widths and texts, read and
// written by number.
#include <QLabel>
#include <QStatusBar>

#include "mainwin/mainform.h"
#include "platform/desktop/windowroutines.h"

namespace {
// Design widths and texts of the nine status panels.
struct PanelDesign {
    int width;
    const char16_t* text;
};
constexpr PanelDesign panelDesign[9] = {
    {60, u"今日收支"}, {177, u""}, {60, u"金額累計"}, {80, u""}, {40, u"預算"},
    {96, u""},         {82, u""},  {60, u"記錄筆數"}, {80, u""},
};
} // namespace

void MainForm::buildStatusPanels() {
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // The panels abut and are placed by the layout pass, not by the bar's own layout: that
    // layout puts spacing between them and hands the free room to its trailing spacer, and
    // fixed minimum widths would push the window wider than the widths computed from it.
    for (int n = 0; n < 9; ++n) {
        auto* label = new QLabel(QString::fromUtf16(panelDesign[n].text), StatusBar1);
        label->setObjectName(QStringLiteral("Panel%1").arg(n + 1));
        label->resize(panelDesign[n].width, label->sizeHint().height());
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        m_panels << label;
    }
    StatusBar1->setMinimumHeight(m_panels.first()->sizeHint().height() + 2);
    PlaceStatusPanels();
}

QLabel* MainForm::Panel(int n) const {
    if (n < 1 || n > m_panels.size()) return nullptr;
    return m_panels[n - 1];
}

QString MainForm::PanelText(int n) const {
    QLabel* p = Panel(n);
    return p ? p->text() : QString();
}

void MainForm::SetPanelText(int n, const QString& text) {
    if (QLabel* p = Panel(n)) p->setText(text);
}

void MainForm::DrawPanelText(int n, const QString& text) {
    ::DrawPanelText(Panel(n), text);
}
