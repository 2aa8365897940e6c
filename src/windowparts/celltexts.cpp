#include "windowparts/celltexts.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

namespace {
class BoundedTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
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
} // namespace

QString CellText(const QString& text) {
    if (text.size() <= CellTextLength) return text;
    qsizetype kept = CellTextLength;
    if (text.at(kept - 1).isHighSurrogate()) --kept;
    return text.left(kept) + QChar(0x2026);
}

void BoundCellTexts(QAbstractItemView* list) {
    list->setItemDelegate(new BoundedTextDelegate(list));
}
