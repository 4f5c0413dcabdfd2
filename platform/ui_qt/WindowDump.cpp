/*
 * Turns a live window into tab-separated lines by walking its widget tree once. DescribeWindow
 * writes the form line, then takes each descendant that would be visible with the window: a table
 * view goes to DescribeGrid, another widget becomes a control line if it has a name of its own.
 * Both paths append to one list, so the lines come out in the order findChildren returns the
 * widgets. Captions, texts and cells pass through Clean before they are joined, since a stray tab
 * or line break would split a line.
 */
#include "platform/ui_qt/WindowDump.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QWidget>

namespace ui_qt {

namespace {

// Each character is replaced by one blank, so a "\r\n" pair leaves two blanks.
QString Clean(QString text) {
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// "&Sair" is shown as "Sair"; "&&" is a plain ampersand.
QString WithoutMnemonic(const QString& text) {
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // Skips the marker and keeps what follows: in "A&&B" the second ampersand is copied. An
        // ampersand at the very end has nothing to mark and stays.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

QString TextOf(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        QString t = WithoutMnemonic(b->text());
        return b->isCheckable() ? (b->isChecked() ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + t : t;
    }
    if (auto* l = qobject_cast<QLabel*>(w)) return WithoutMnemonic(l->text());
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return WithoutMnemonic(g->title());
    // The text of a tab widget is the caption of its current tab; without tabs the index is -1 and
    // the text is empty.
    if (auto* t = qobject_cast<QTabWidget*>(w))
        return t->currentIndex() < 0 ? QString() : WithoutMnemonic(t->tabText(t->currentIndex()));
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
    return {};
}

// The control a table belongs to: its nearest named parent (the view itself has no name).
QString NameOf(QWidget* w, QWidget* window) {
    for (; w && w != window; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) return w->objectName();
    return {};
}

void DescribeGrid(QTableView* view, QWidget* window, QStringList& out) {
    QAbstractItemModel* m = view->model();
    if (!m) return;
    // Model indexes of the columns not hidden, gathered once so that captions and cells line up.
    std::vector<int> cols;
    QStringList captions{QStringLiteral("columns")};
    for (int c = 0; c < m->columnCount(); ++c) {
        if (view->isColumnHidden(c)) continue;
        cols.push_back(c);
        captions << Clean(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    out << QStringLiteral("grid\t%1\t%2").arg(NameOf(view, window)).arg(m->rowCount());
    out << captions.join(QLatin1Char('\t'));
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList row{QStringLiteral("row")};
        for (int c : cols) {
            const QModelIndex i = m->index(r, c);
            // A cell with a check state shows its tick instead of its text; a partly checked one
            // counts as "[ ]".
            const QVariant check = m->data(i, Qt::CheckStateRole);
            if (check.isValid()) row << (check.toInt() == Qt::Checked ? QStringLiteral("[x]") : QStringLiteral("[ ]"));
            else row << Clean(m->data(i, Qt::DisplayRole).toString());
        }
        out << row.join(QLatin1Char('\t'));
    }
}

}  // namespace

QString DescribeWindow(QWidget* window) {
    QStringList out;
    out << QStringLiteral("form\t%1\t%2").arg(window->objectName(), Clean(window->windowTitle()));
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Asks whether the widget would show if the window did, so the window itself need not be
        // on screen.
        if (!w->isVisibleTo(window)) continue;
        if (auto* view = qobject_cast<QTableView*>(w)) {
            DescribeGrid(view, window, out);
            continue;
        }
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        out << QStringLiteral("control\t%1\t%2\t%3")
                   .arg(name, QString::fromLatin1(w->metaObject()->className()), Clean(TextOf(w)));
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace ui_qt
