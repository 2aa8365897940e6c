#include "platform/desktop/windowroutines.h"

#include "platform/desktop/ownwidths.h"

#include "platform/prompts.h"
#include "platform/runtime.h"
#include "platform/settingsstore.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <utility>

namespace {

// The program's style but for one hint: a combo box drops a list of its visible-items
// count below itself, as an editable one does, instead of a menu over the box that
// ignores the count. A style sheet would do the same but changes the box's own size.
class DropListStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

void FlattenListHeader(QTreeView* list) {
    if (!list) return;
    QHeaderView* header = list->header();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);
}

namespace {

// The shown, enabled button of a window that reads 取消 (with or without a key mark).
QAbstractButton* cancelButton(QWidget* window) {
    if (!window) return nullptr;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->window() != window || !b->isVisibleTo(window) || !b->isEnabled()) continue;
        if (b->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("取消"))) return b;
    }
    return nullptr;
}

// Refuses every close request (the window manager's and close()) and Esc. Window managers
// do not mark their requests reliably, so all close events are refused; the program ends
// such a window with accept(), reject(), done() or hide(), which send no close event.
class CloseRefuser : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                // Esc is the window's 取消 button when it has one, else nothing.
                if (event->type() == QEvent::KeyPress)
                    if (QAbstractButton* cancel = cancelButton(static_cast<QWidget*>(parent())))
                        cancel->click();
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

constexpr const char* kRefuserName = "qivo_close_refuser";

} // namespace

void RemoveCloseCommand(QWidget* window) {
    if (!window) return;
    Qt::WindowFlags flags = window->windowFlags();
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags &= ~Qt::WindowCloseButtonHint;
    if (flags != window->windowFlags()) {
        if (QWindow* shown = window->isVisible() ? window->windowHandle() : nullptr) {
            // setWindowFlags would hide a shown window, and hiding a modal dialog ends its
            // exec(): the flags go to the window as it stands instead.
            window->overrideWindowFlags(flags);
            shown->setFlags(flags);
        } else {
            window->setWindowFlags(flags);
        }
    }
    if (!window->findChild<QObject*>(QLatin1String(kRefuserName), Qt::FindDirectChildrenOnly)) {
        auto* refuser = new CloseRefuser(window);
        refuser->setObjectName(QLatin1String(kRefuserName));
        window->installEventFilter(refuser);
    }
}

namespace {

// The widths of item texts measured so far, by font: the same account names fill the lists of
// many windows and of every entry window opened, and each measuring shapes the text anew.
int itemTextWidth(const QFont& font, const QFontMetrics& metrics, const QString& text) {
    static QHash<QString, QHash<QString, int>> measured;
    QHash<QString, int>& widths = measured[font.key()];
    if (widths.size() > 100000) widths.clear(); // a bound, never reached by a ledger's names
    if (const auto known = widths.constFind(text); known != widths.cend()) return *known;
    const int width = metrics.horizontalAdvance(text);
    widths.insert(text, width);
    return width;
}

} // namespace

bool FitComboDropWidth(QComboBox* combo, int screenWidth) {
    if (!combo || combo->count() == 0) return false;
    const QFont font = combo->font();
    const QFontMetrics metrics(font);
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, itemTextWidth(font, metrics, combo->itemText(i)) + 20);

    // The list is never narrower than the combo box itself.
    QAbstractItemView* view = combo->view();
    const int current = std::max(view->minimumWidth(), combo->width());
    if (current > widest) return true;

    if (screenWidth < 0) {
        const QScreen* screen = combo->screen();
        screenWidth = screen ? screen->geometry().width() : 0;
    }
    if (screenWidth > 0 && widest > screenWidth - 20) widest = screenWidth - 20;
    view->setMinimumWidth(widest);
    return true;
}

void BoundDropHeight(QComboBox* combo, int rows) {
    if (!combo) return;
    combo->setMaxVisibleItems(std::max(rows, 1));
    // The list style that counts visible items and places the list at the box: one for
    // the whole run, made on first use and gone with the application object.
    static QPointer<DropListStyle> style;
    if (!style) {
        style = new DropListStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    combo->setStyle(style);
}

void DrawPanelText(QLabel* panel, const QString& text) {
    if (panel) panel->setText(text);
}

QString BrowseForFolder(Prompts& prompts, const QString& title) {
    return prompts.browseFolder(title);
}

void PlaceDialog(QDialog& dialog) {
    const bool fixedSize =
        dialog.minimumSize() == dialog.maximumSize() ||
        (dialog.layout() && dialog.layout()->sizeConstraint() == QLayout::SetFixedSize);
    if (fixedSize) {
        Qt::WindowFlags flags = dialog.windowFlags();
        // Without the customise hint the window manager picks the buttons itself.
        if (!(flags & Qt::CustomizeWindowHint))
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                     Qt::WindowCloseButtonHint;
        flags &= ~Qt::WindowMaximizeButtonHint;
        if (flags != dialog.windowFlags()) dialog.setWindowFlags(flags);
    }
    CentreOnOwner(dialog);
}

void CentreOnOwner(QWidget& window) {
    if (window.testAttribute(Qt::WA_Moved)) return;
    // The size it will show with, so that its middle can be placed.
    if (window.layout()) window.layout()->activate();
    if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
    const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    QRect area;
    if (parent && parent->isVisible() && !parent->isMinimized()) {
        area = parent->frameGeometry();
    } else {
        const QScreen* screen = parent ? parent->screen() : window.screen();
        if (!screen) return;
        area = screen->availableGeometry();
    }
    // A window's place is that of its frame: the frame's middle goes over the owner's. The
    // frame is known once the window exists on the screen (a dialog being shown).
    const QSize frame =
        window.testAttribute(Qt::WA_WState_Created) ? window.frameGeometry().size() : window.size();
    QPoint topLeft = area.center() - QPoint(frame.width() / 2, frame.height() / 2);
    // A window larger than its owner still opens with its title bar on the screen.
    if (const QScreen* screen = window.screen()) {
        const QRect shown = screen->availableGeometry();
        topLeft.setX(std::max(shown.left(), topLeft.x()));
        topLeft.setY(std::max(shown.top(), topLeft.y()));
    }
    window.move(topLeft);
}

void ShowOwnedWindow(QWidget& window) {
    if (!window.isVisible()) CentreOnOwner(window);
    if (window.isMinimized()) window.showNormal();
    window.show();
    window.raise();
    window.activateWindow();
}

void ShowOwnerFirst(QWidget& owner) {
    if (owner.isVisible()) return;
    owner.show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QWidget* OwnerWindow(QWidget* fallback) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return fallback;
}

WaitCursor::WaitCursor() {
    // Paint what is pending (a box just closed, a window just opened) before the work holds
    // the event loop; input waits until the work is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

int TitleBarWidth(const QWidget& window) {
    // An icon and three buttons, each about as wide as the title bar is high, and a margin.
    const int button = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QFontMetrics(QApplication::font()).horizontalAdvance(window.windowTitle()) +
           4 * std::max(button, 24) + 16;
}

int LeastRowWidth(std::initializer_list<const QWidget*> placed,
                  std::initializer_list<const QWidget*> atRight, int gap, int margin) {
    int width = 0;
    for (const QWidget* w : placed)
        width = std::max(width, w->geometry().right() + 1);
    for (const QWidget* w : atRight)
        width += gap + w->width();
    return width + margin;
}

int LeastListHeight(const QTreeView* list, int rows) {
    const int row = std::max(list->fontMetrics().height() + 4, list->iconSize().height());
    return 2 * list->frameWidth() + list->header()->sizeHint().height() + rows * row +
           list->horizontalScrollBar()->sizeHint().height();
}

void WidenWithinScreen(QWidget& window, int width) {
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QScreen* screen = window.screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const int margins = window.frameGeometry().width() - window.width();
    const int wanted = std::min(width, area.width() - margins);
    const int growth = wanted - window.width();
    if (growth <= 0) return;
    NoteWidenedWindow(window, wanted);
    window.resize(wanted, window.height());
    // A shown window grows on both sides, keeping its middle where it was placed; one not yet
    // shown is placed when it shows.
    if (!window.isVisible()) return;
    const int left = std::clamp(window.x() - growth / 2, area.x(),
                                std::max(area.x(), area.x() + area.width() - margins - wanted));
    if (left != window.x()) window.move(left, window.y());
}

namespace {

std::optional<int> storedWholeNumber(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

std::optional<int> StoredWholeNumber(const SettingsStore& store, const QString& section,
                                     const QString& key) {
    return storedWholeNumber(store.GetSetting(section, key, QString()));
}

void LoadWindowPlacement(QWidget& window, const SettingsStore& store, const QString& section) {
    const int w = Runtime::pixelsToTwips(window.width());
    const int h = Runtime::pixelsToTwips(window.height());
    const auto width =
        storedWholeNumber(store.GetSetting(section, QStringLiteral("Width"), QString::number(w)));
    const auto height =
        storedWholeNumber(store.GetSetting(section, QStringLiteral("Height"), QString::number(h)));
    window.resize(std::max(Runtime::twipsToPixels(width.value_or(w)), 100),
                  std::max(Runtime::twipsToPixels(height.value_or(h)), 100));
    TakeWindowWidth(window);
    if (storedWholeNumber(
            store.GetSetting(section, QStringLiteral("WinState"), QStringLiteral("0"))) == 2)
        window.setWindowState(Qt::WindowMaximized);
}

void SaveWindowPlacement(const QWidget& window, SettingsStore& store, const QString& section,
                         int closedWidthTwips, int closedHeightTwips) {
    const Qt::WindowStates s = window.windowState();
    const bool normal = !(s & (Qt::WindowMaximized | Qt::WindowMinimized));
    SaveSettingQuietly(store, section, QStringLiteral("Width"),
                       QString::number(normal ? Runtime::pixelsToTwips(OwnWindowWidth(window))
                                              : closedWidthTwips));
    SaveSettingQuietly(
        store, section, QStringLiteral("Height"),
        QString::number(normal ? Runtime::pixelsToTwips(window.height()) : closedHeightTwips));
    const int state = s & Qt::WindowMinimized ? 1 : s & Qt::WindowMaximized ? 2 : 0;
    SaveSettingQuietly(store, section, QStringLiteral("WinState"), QString::number(state));
}

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QStatusBar* StatusLine(QWidget* parent, QLabel*& text) {
    auto* bar = new QStatusBar(parent);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    text = new QLabel(bar);
    bar->addWidget(text, 1);
    return bar;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
