/*
 * Cuts long texts for display only. A delegate shortens what list cells draw and measure, and a
 * proxy model shortens the display role of a combo box's items. Item data and the edit role stay
 * whole, and both cuts go through CellText.
 */
#include "windowparts/celltexts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QIdentityProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace {
class BoundedTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Short strings and non-string values pass straight to the base formatting.
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        // Cut before the text is formatted: the formatting walks the whole of it.
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString();
            if (text.size() > CellTextLength)
                return QStyledItemDelegate::displayText(CellText(text), locale);
        }
        return QStyledItemDelegate::displayText(value, locale);
    }
};

// The items as the list shows them; an editable box takes an item's text from its edit role.
class BoundedDisplay : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        QVariant value = QIdentityProxyModel::data(index, role);
        // Only DisplayRole is cut: the edit role stays whole, so choosing an item puts its full
        // text into the box.
        if (role == Qt::DisplayRole && value.typeId() == QMetaType::QString) {
            const QString text = value.toString();
            if (text.size() > CellTextLength) return CellText(text);
        }
        return value;
    }
};
} // namespace

QString CellText(const QString& text) {
    if (text.size() <= CellTextLength) return text;
    qsizetype kept = CellTextLength;
    // With 200 kept, a high surrogate at index 199 drops to 199 characters plus "…", so the pair
    // is never split.
    if (text.at(kept - 1).isHighSurrogate()) --kept;
    return text.left(kept) + QChar(0x2026);
}

void BoundCellTexts(QAbstractItemView* list) {
    list->setItemDelegate(new BoundedTextDelegate(list));
}

void BoundComboTexts(QComboBox* combo) {
    auto* shown = new BoundedDisplay(combo);
    // The box's items live in this one-column model owned by the proxy, so the call must come
    // before items are added.
    shown->setSourceModel(new QStandardItemModel(0, 1, shown));
    combo->setModel(shown);
}
