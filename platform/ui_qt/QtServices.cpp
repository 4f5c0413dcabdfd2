/*
 * Implements the application's desktop services with Qt: dialogs, clipboard, shell, cursor and
 * screen, printers, timers and modal runs. Dialog calls turn a request into a Qt dialog, run it
 * modally and write the user's answers back into the caller's variables after an accept. Message
 * boxes take two steps, so that BuildMessageBox can be used without showing anything and Message
 * then runs the box and maps the clicked button to a result code. QtTimers keeps one QTimer per
 * model timer, and each tick goes back into the model through Fire. Strings cross the border
 * through Q and S.
 */
#include "platform/ui_qt/QtServices.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui_qt/Convert.h"
#include "platform/ui_qt/QtRenderer.h"

namespace ui_qt {

namespace {

// One button a message box can offer: the model's button, its UTF-8 caption, the role that guides
// Qt's layout and the code Message returns for it.
struct ButtonRow {
    ui::TMsgDlgBtn button;
    const char* text;  // the captions of the Portuguese message dialogs
    QMessageBox::ButtonRole role;
    int code;
};

// In the classic order the dialogs lay their buttons out.
constexpr ButtonRow kButtons[] = {
    {ui::mbYes, "&Sim", QMessageBox::YesRole, ui::mrYes},
    {ui::mbNo, "&Não", QMessageBox::NoRole, ui::mrNo},
    {ui::mbOK, "OK", QMessageBox::AcceptRole, ui::mrOk},
    {ui::mbCancel, "Cancelar", QMessageBox::RejectRole, ui::mrCancel},
    {ui::mbAbort, "&Abortar", QMessageBox::RejectRole, ui::mrAbort},
    {ui::mbRetry, "&Repetir", QMessageBox::AcceptRole, ui::mrRetry},
    {ui::mbIgnore, "&Ignorar", QMessageBox::AcceptRole, ui::mrIgnore},
    {ui::mbAll, "&Todos", QMessageBox::YesRole, ui::mrAll},
    {ui::mbNoToAll, "N&ão para todos", QMessageBox::NoRole, ui::mrNoToAll},
    {ui::mbYesToAll, "Sim para &todos", QMessageBox::YesRole, ui::mrYesToAll},
    {ui::mbHelp, "A&juda", QMessageBox::HelpRole, ui::mrNone},
    {ui::mbClose, "&Fechar", QMessageBox::RejectRole, ui::mrClose},
};

// An application message box's flags as a button set and its default button.
void FromFlags(unsigned flags, ui::TMsgDlgButtons& buttons, ui::TMsgDlgBtn& def) {
    // Indexed by the low four bits of the flags. The order table below must keep the same rows,
    // since the default button is picked there by the same index.
    static const ui::TMsgDlgButtons sets[] = {{ui::mbOK},
                                              {ui::mbOK, ui::mbCancel},
                                              {ui::mbAbort, ui::mbRetry, ui::mbIgnore},
                                              {ui::mbYes, ui::mbNo, ui::mbCancel},
                                              {ui::mbYes, ui::mbNo},
                                              {ui::mbRetry, ui::mbCancel}};
    // For example, flags 0x124 give set 4, which is Yes and No, and nth 1, so the default is No. A
    // set number above 5 falls back to OK alone.
    const unsigned set = flags & 0xF;
    buttons = set < 6 ? sets[set] : ui::TMsgDlgButtons{ui::mbOK};
    // MB_DEFBUTTONn picks the n-th button of the set, in the set's own order.
    static const ui::TMsgDlgBtn order[6][3] = {{ui::mbOK},
                                               {ui::mbOK, ui::mbCancel},
                                               {ui::mbAbort, ui::mbRetry, ui::mbIgnore},
                                               {ui::mbYes, ui::mbNo, ui::mbCancel},
                                               {ui::mbYes, ui::mbNo},
                                               {ui::mbRetry, ui::mbCancel}};
    static const unsigned counts[6] = {1, 2, 3, 3, 2, 2};
    const unsigned s = set < 6 ? set : 0;
    const unsigned nth = (flags >> 8) & 0xF;
    // A position past the end of the set falls back to its first button, so the empty slots of the
    // shorter rows are not reached.
    def = order[s][nth < counts[s] ? nth : 0];
}

// An application message box carries its icon in bits 4 to 7 of the flags, and each branch of that
// switch returns. The type is therefore consulted just for the other requests.
QMessageBox::Icon IconOf(const ui::MessageRequest& r) {
    if (r.messageBox) {
        switch (r.flags & 0xF0) {
            case ui::MB_ICONERROR: return QMessageBox::Critical;
            case ui::MB_ICONQUESTION: return QMessageBox::Question;
            case ui::MB_ICONWARNING: return QMessageBox::Warning;
            case ui::MB_ICONINFORMATION: return QMessageBox::Information;
            default: return QMessageBox::NoIcon;
        }
    }
    switch (r.type) {
        case ui::mtWarning: return QMessageBox::Warning;
        case ui::mtError: return QMessageBox::Critical;
        case ui::mtInformation: return QMessageBox::Information;
        case ui::mtConfirmation: return QMessageBox::Question;
        default: return QMessageBox::NoIcon;
    }
}

}  // namespace

// Creates the box without running it. The box owns its buttons, so the pointers in codes are valid
// only as long as the box in the same result lives.
BuiltMessage BuildMessageBox(const ui::MessageRequest& request) {
    BuiltMessage built;
    built.box = std::make_unique<QMessageBox>();
    QMessageBox& box = *built.box;
    box.setIcon(IconOf(request));
    box.setWindowTitle(Q(request.caption.empty() ? ui::Application->Title() : request.caption));
    box.setText(Q(request.text));
    ui::TMsgDlgButtons buttons = request.buttons;
    ui::TMsgDlgBtn def = request.defaultButton;
    // For a flag-style request the button set and default come from the flags and replace whatever
    // the request's own fields held.
    if (request.messageBox) FromFlags(request.flags, buttons, def);
    if (buttons.Empty()) buttons = {ui::mbOK};
    // Esc answers Cancel when there is one, else No, else OK, as the classic boxes did.
    ui::TMsgDlgBtn escape = buttons.Contains(ui::mbCancel) ? ui::mbCancel
                            : buttons.Contains(ui::mbNo)   ? ui::mbNo
                            : buttons.Contains(ui::mbOK)   ? ui::mbOK
                                                           : ui::mbClose;
    // Buttons are added in table order, whatever order the request named them in. The default is
    // set only when that button is part of the set.
    for (const ButtonRow& row : kButtons) {
        if (!buttons.Contains(row.button)) continue;
        QPushButton* b = box.addButton(QString::fromUtf8(row.text), row.role);
        built.codes.emplace_back(b, row.code);
        if (row.button == def) box.setDefaultButton(b);
        if (row.button == escape) {
            box.setEscapeButton(b);
            // Kept beside Qt's escape button because Message needs a code even when no button was
            // clicked. With Yes, No and Cancel it becomes mrCancel, with Yes and No it becomes
            // mrNo; if no escape button is found the header's initial value stays.
            built.escapeCode = row.code;
        }
    }
    return built;
}

// Blocks in a nested event loop until the box closes, so timers and other events still run
// meanwhile.
int QtDialogs::Message(const ui::MessageRequest& request) {
    BuiltMessage built = BuildMessageBox(request);
    QApplication::restoreOverrideCursor();  // a question is never asked under a wait cursor
    built.box->exec();
    // Must be read while built is alive, since the button belongs to the box. A null or unlisted
    // button matches no entry and gives the escape code.
    QObject* clicked = built.box->clickedButton();
    for (auto& [button, code] : built.codes)
        if (button == clicked) return code;
    return built.escapeCode;
}

// On cancel, value is left untouched and the result is false; an accepted empty text still counts
// as an answer.
bool QtDialogs::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    QInputDialog dlg;
    dlg.setWindowTitle(Q(caption));
    dlg.setLabelText(Q(prompt));
    dlg.setTextValue(Q(value));
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Cancelar"));
    if (dlg.exec() != QDialog::Accepted) return false;
    value = S(dlg.textValue());
    return true;
}

// The parts are taken in pairs of name and patterns, with semicolons becoming the spaces Qt
// expects: "Imagens|*.png;*.jpg" gives "Imagens (*.png *.jpg)". A last part without a partner is
// dropped, and an empty filter gives an empty string.
QString ToQtFilter(const std::string& filter) {
    const QStringList parts = Q(filter).split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + " (" + patterns + ")";
    }
    return out.join(QStringLiteral(";;"));
}

namespace {

// Shared by opening and saving. Cancelling returns before anything is written, so the request
// keeps its former file names and filter index.
bool RunFileDialog(ui::FileRequest& r, bool save) {
    QFileDialog dlg(nullptr, Q(r.title), Q(r.initialDir), ToQtFilter(r.filter));
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet; opening demands existing ones, several when
    // multiSelect is set.
    dlg.setFileMode(save            ? QFileDialog::AnyFile
                    : r.multiSelect ? QFileDialog::ExistingFiles
                                    : QFileDialog::ExistingFile);
    if (!r.defaultExt.empty()) dlg.setDefaultSuffix(Q(r.defaultExt));
    const QStringList filters = dlg.nameFilters();
    // The request counts filters from 1 and Qt's list from 0, so index 2 selects filters[1].
    // Out-of-range values leave Qt's own choice.
    if (r.filterIndex >= 1 && r.filterIndex <= filters.size()) dlg.selectNameFilter(filters[r.filterIndex - 1]);
    if (!r.fileName.empty()) dlg.selectFile(Q(r.fileName));
    if (dlg.exec() != QDialog::Accepted) return false;
    r.files.clear();
    for (const QString& f : dlg.selectedFiles()) r.files.push_back(S(f));
    r.fileName = r.files.empty() ? std::string() : r.files.front();
    // Back to counting from 1; a filter not found in the list gives -1 from indexOf and so 0 here.
    r.filterIndex = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
    return !r.files.empty();
}

}  // namespace

bool QtDialogs::OpenFile(ui::FileRequest& request) { return RunFileDialog(request, false); }
bool QtDialogs::SaveFile(ui::FileRequest& request) { return RunFileDialog(request, true); }

// Qt reports a cancelled choice as an empty path, in which case directory keeps its value.
bool QtDialogs::SelectFolder(const std::string& caption, std::string& directory) {
    QString d = QFileDialog::getExistingDirectory(nullptr, Q(caption), Q(directory));
    if (d.isEmpty()) return false;
    directory = S(d);
    return true;
}

// The request is loaded into a QPrinter, edited by the dialog and read back after an accept.
bool QtDialogs::PrintSetup(ui::PrintRequest& r) {
    QPrinter printer;
    if (!r.printer.empty()) printer.setPrinterName(Q(r.printer));
    printer.setCopyCount(std::max(1, r.copies));
    printer.setCollateCopies(r.collate);
    // A start page of 0 means no range is set. The end is raised to the start when it lies before
    // it, so 3 to 0 becomes 3 to 3.
    if (r.fromPage > 0) printer.setFromTo(r.fromPage, std::max(r.fromPage, r.toPage));
    QPrintDialog dlg(&printer);
    if (dlg.exec() != QDialog::Accepted) return false;
    r.printer = S(printer.printerName());
    r.copies = printer.copyCount();
    r.collate = printer.collateCopies();
    r.fromPage = printer.fromPage();
    r.toPage = printer.toPage();
    return true;
}

// ---- clipboard, shell, desktop ------------------------------------------------------------

std::string QtClipboard::AsText() { return S(QGuiApplication::clipboard()->text()); }
void QtClipboard::SetAsText(const std::string& text) { QGuiApplication::clipboard()->setText(Q(text)); }

// A plain open goes to the desktop's file association. Another verb, or an open with parameters,
// needs a program started with arguments and is left to the base class.
bool QtShell::Execute(const std::string& verb, const std::string& file, const std::string& parameters) {
    if (verb == "open" && parameters.empty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(file)));
    return ui::DesktopShell::Execute(verb, file, parameters);
}

bool QtShell::OpenUrl(const std::string& url) {
    // Strict parsing makes a malformed link invalid instead of letting Qt repair it, and the
    // desktop is then not called.
    const QUrl u(Q(url), QUrl::StrictMode);
    if (!u.isValid()) return false;
    return QDesktopServices::openUrl(u);
}

void QtDesktop::CursorChanged(ui::TCursor cursor) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    // The loop above emptied Qt's override stack, so at most one cursor is on it afterwards. A
    // cursor not listed here pushes nothing, and the widgets' own cursors show again.
    if (cursor == ui::TCursor::crHourGlass) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (cursor == ui::TCursor::crSQLWait) QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    else if (cursor == ui::TCursor::crNo) QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
    else if (cursor == ui::TCursor::crHandPoint) QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
}

void QtDesktop::Beep() { QApplication::beep(); }

// Width of the primary screen in Qt's logical pixels, with a fixed fallback when there is no
// screen.
int QtDesktop::ScreenWidth() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1920;
}

int QtDesktop::ScreenHeight() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 1080;
}

void QtDesktop::ProcessMessages() { QCoreApplication::processEvents(); }

// The default printer comes first and is skipped in the full list, so it appears once.
std::vector<std::string> QtDesktop::Printers() {
    std::vector<std::string> out;
    const QString def = QPrinterInfo::defaultPrinterName();
    if (!def.isEmpty()) out.push_back(S(def));
    for (const QString& p : QPrinterInfo::availablePrinterNames())
        if (p != def) out.push_back(S(p));
    return out;
}

std::string QtDesktop::DefaultPrinter() { return S(QPrinterInfo::defaultPrinterName()); }

// ---- timers and modal runs ----------------------------------------------------------------

QtTimers::~QtTimers() {
    // Deleting a QTimer takes it out of its parent's children, so the QObject destructor does not
    // delete it again.
    for (auto& [t, q] : timers_) delete q;
}

// Starting a timer that already runs reuses its QTimer and restarts the count with the current
// interval; the signal is connected just once, at creation.
void QtTimers::Start(ui::Timer& timer) {
    QTimer*& q = timers_[&timer];
    if (!q) {
        q = new QTimer(this);
        // The connection keeps this raw pointer, so Stop has to be called before the model timer
        // is destroyed.
        ui::Timer* t = &timer;
        QObject::connect(q, &QTimer::timeout, this, [t] {
            // Fire dispatches; a tick inside another action (a message box open)
            // runs nested, and its error must not cross the event loop.
            try {
                t->Fire();
            } catch (const core::EAbort&) {
            } catch (const std::exception& e) {
                ui::Application->HandleException(t, e);
            }
        });
    }
    q->start(timer.Interval());
}

void QtTimers::Stop(ui::Timer& timer) {
    auto it = timers_.find(&timer);
    if (it == timers_.end()) return;
    it->second->stop();
    // A timer may be stopped from its own Fire, while the QTimer is still emitting timeout.
    // Deferring the deletion keeps the sender alive until control is back in the event loop.
    it->second->deleteLater();
    timers_.erase(it);
}

int QtTimers::ActiveCount() const { return int(timers_.size()); }

// Returns a copy, so a caller can stop timers while walking the list, as Uninstall does.
std::vector<ui::Timer*> QtTimers::Running() const {
    std::vector<ui::Timer*> out;
    for (auto& [t, q] : timers_) out.push_back(t);
    return out;
}

void QtModalRunner::Run(ui::Form& form) { renderer_.RunModal(form); }

}  // namespace ui_qt
