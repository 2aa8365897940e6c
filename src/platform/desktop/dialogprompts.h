/*
 * Puts the program's prompts on screen through Qt message, input and file dialogs. Each call picks
 * the window that owns the box (through OwnerWindow, with the window given to setParentWindow as
 * the fallback) and a title, falling back to the program's title.
 */
#pragma once
#include "platform/prompts.h"

class QWidget;

// Production: QMessageBox, QInputDialog, QFileDialog.
class DialogPrompts : public Prompts {
public:
    explicit DialogPrompts(QString appTitle) : m_title(std::move(appTitle)) {}
    // Not owned; it stays null until set, and then the active modal or active window alone decides
    // the owner.
    void setParentWindow(QWidget* parent) { m_parent = parent; }
    void information(const QString& text, const QString& title = QString()) override;
    void warning(const QString& text, const QString& title = QString()) override;
    void plain(const QString& text, const QString& title = QString()) override;
    Answer question(const QString& text, Buttons buttons = Buttons::YesNo,
                    const QString& title = QString()) override;
    std::optional<QString> input(const QString& prompt, const QString& title = QString(),
                                 const QString& defaultText = QString()) override;
    std::optional<QString> password(const QString& prompt,
                                    const QString& title = QString()) override;
    QString openFile(const QString& title, const QString& filter,
                     const QString& defaultName = QString()) override;
    QString browseFolder(const QString& title) override;

protected:
    QString askSaveFile(const QString& title, const QString& filter, const QString& defaultName,
                        QString& chosenType) override;

private:
    // An empty title, including the default QString(), gives the program's title passed to the
    // constructor.
    QString titleOr(const QString& title) const { return title.isEmpty() ? m_title : title; }
    QString m_title;
    QWidget* m_parent = nullptr;
};
