/*
 * Shows a DetailsText in a plain text area that is read-only or editable, and converts between the
 * core's CR LF line ends and the widget's LF. Render sets rendering_ around setPlainText, so the
 * textChanged handler raises edited only for the user's own typing. TextCrlf hands the text back
 * in the core's form. Ctrl+Tab is taken over to insert a tab, and a double click is reported after
 * the base class has handled it.
 */
#include "ui/DetailsTextEdit.h"

#include <QKeyEvent>

#include "app/DisplayText.h"
#include "ui/PlainLook.h"

namespace qv {

DetailsTextEdit::DetailsTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("Text2"));
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control; Ctrl+Tab types a tab where the notes are editable.
    setTabChangesFocus(true);
    LookAsTextArea(this);
    setToolTip(QStringLiteral("Notes, history, information or the game's log; "
                              "double-click to hear it"));
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!rendering_) emit edited();
    });
}

void DetailsTextEdit::Render(const DetailsText& area) {
    rendering_ = true;
    QString text = QString::fromStdString(DisplayUtf8(area.Text));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Comparing first skips setPlainText when nothing changed, because setPlainText resets the
    // cursor and clears the undo history.
    if (toPlainText() != text) setPlainText(text);
    rendering_ = false;
    // This comes after rendering_ is cleared; changing read-only does not touch the text, so it
    // raises no textChanged.
    setReadOnly(area.ReadOnly);
    SetTextAreaColour(this, QColor(area.Colour.r, area.Colour.g, area.Colour.b));
    marker_ = QString::fromLatin1(TextViewName(area.View));
    setProperty("viewMarker", marker_);
}

std::string DetailsTextEdit::TextCrlf() const {
    QString text = toPlainText();
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toStdString();
}

void DetailsTextEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
        // The key is accepted even when read-only, so Ctrl+Tab never reaches the base class and
        // never moves focus.
        if (!isReadOnly()) insertPlainText(QStringLiteral("\t"));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DetailsTextEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

}  // namespace qv
