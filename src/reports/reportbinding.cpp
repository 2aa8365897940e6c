#include "reports/reportbinding.h"

#include <QWidget>

namespace {
// Lives as the window's child: it goes with the window, and its connection with it.
class ReportBinding : public QObject {
public:
    ReportBinding(QWidget& window, Ledger& ledger, std::function<void()> recount)
        : QObject(&window), m_window(window), m_recount(std::move(recount)) {
        connect(&ledger.Notifier, &LedgerNotifier::changed, this, [this](LedgerChanges what) {
            // A closed window only waits for its deletion: it counts nothing.
            if (what & ReportedChanges && !m_window.isHidden()) m_recount();
        });
    }

private:
    QWidget& m_window;
    std::function<void()> m_recount;
};
} // namespace

void FollowReportedChanges(QWidget& window, Ledger& ledger, std::function<void()> recount) {
    new ReportBinding(window, ledger, std::move(recount));
}
