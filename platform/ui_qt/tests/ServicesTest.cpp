// The native services: message boxes with the exact buttons, captions, icons
// and result codes; file filters; timers on the event loop.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui_qt/QtServices.h"

namespace {

using namespace ui;

// Qt arranges a box's buttons by platform and role, so the texts are sorted here and two boxes
// compare equal whatever their layout. The '&' of a shortcut stays in the text.
QStringList ButtonTexts(QMessageBox& box) {
    QStringList out;
    for (QAbstractButton* b : box.buttons()) out << b->text();
    out.sort();
    return out;
}

TEST(QtServicesTest, MessageBoxesShowTheRequestedButtons) {
    struct Case {
        const char* name;
        MessageRequest request;
        QStringList buttons;  // sorted
        QString defaultText;
        QString caption;
        QMessageBox::Icon icon;
        int escapeCode;
    };
    MessageRequest confirm;
    confirm.type = mtConfirmation;
    confirm.text = "Confirma a exclusão?";
    confirm.caption = "Confirmação";
    confirm.buttons = mbYesNo;
    confirm.defaultButton = mbNo;
    // No buttons are requested here, and the case expects a lone OK, so the request's own defaults
    // are under test too.
    MessageRequest warning;
    warning.type = mtWarning;
    warning.text = "Data/hora do servidor é muito diferente do computador local.";
    warning.caption = "Aviso";
    MessageRequest box3;
    box3.messageBox = true;
    // With messageBox set, buttons, icon and default all come from these flags. MB_DEFBUTTON2
    // picks the second of Yes, No, Cancel, hence "&Não" as the expected default.
    box3.flags = MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2;
    box3.caption = "Atenção";
    MessageRequest boxError;
    boxError.messageBox = true;
    boxError.flags = MB_OK | MB_ICONERROR;
    boxError.caption = "Erro";
    // The last value is the code for a box dismissed without a choice: No where there is no
    // Cancel, Cancel where there is one, and OK when it stands alone.
    const Case cases[] = {
        {"confirmation", confirm, {"&Não", "&Sim"}, "&Não", "Confirmação", QMessageBox::Question, mrNo},
        {"warning", warning, {"OK"}, "OK", "Aviso", QMessageBox::Warning, mrOk},
        {"box yes/no/cancel", box3, {"&Não", "&Sim", "Cancelar"}, "&Não", "Atenção", QMessageBox::Question, IDCANCEL},
        {"box error", boxError, {"OK"}, "OK", "Erro", QMessageBox::Critical, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_qt::BuiltMessage built = ui_qt::BuildMessageBox(c.request);
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(ButtonTexts(*built.box), expected);
        // Fatal, because the next line dereferences the button.
        ASSERT_NE(built.box->defaultButton(), nullptr);
        EXPECT_EQ(built.box->defaultButton()->text(), c.defaultText);
        EXPECT_EQ(built.box->windowTitle(), c.caption);
        EXPECT_EQ(built.box->icon(), c.icon);
        EXPECT_EQ(built.escapeCode, c.escapeCode);
    }
}

// A real box, answered by a click: the classic code comes back.
TEST(QtServicesTest, MessageDlgReturnsTheClickedButtonsCode) {
    for (const auto& [text, code] :
         {std::pair{"&Sim", mrYes}, std::pair{"&Não", mrNo}, std::pair{"Cancelar", mrCancel}}) {
        SCOPED_TRACE(text);
        const QString wanted = QString::fromUtf8(text);
        // Queued before the call below, which blocks until the box is answered: the click can only
        // come from the box's own event loop. The text is captured by copy.
        QTimer::singleShot(20, [wanted] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons())
                if (b->text() == wanted) b->click();
        });
        EXPECT_EQ(MessageDlg("Salvar as alterações?", mtConfirmation, mbYesNoCancel, 0), code);
    }
}

TEST(QtServicesTest, FileFilters) {
    // Captions and patterns alternate between bars on the way in. On the way out each pair is
    // "caption (patterns)", pairs are joined by ";;", and the ';' between patterns becomes a
    // space.
    const std::pair<const char*, const char*> cases[] = {
        {"XML|*.xml|Todos|*.*", "XML (*.xml);;Todos (*.*)"},
        {"Planilhas|*.xls;*.xlsx", "Planilhas (*.xls *.xlsx)"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(ui_qt::ToQtFilter(in), QString::fromUtf8(out));
    }
}

TEST(QtServicesTest, TimersTickOnTheEventLoopUntilStopped) {
    // Nothing below enables the timer, so the test also relies on it starting enabled.
    Timer timer(nullptr);
    timer.SetInterval(10);
    int ticks = 0;
    timer.OnTimer = [&](Component*) {
        if (++ticks == 3) timer.SetEnabled(false);
    };
    // Room for about fifteen ticks of 10 ms, so a count of exactly 3 shows that disabling the
    // timer from its own handler holds.
    QTest::qWait(150);
    EXPECT_EQ(ticks, 3);
}

TEST(QtServicesTest, WaitCursorIsTheOverrideCursor) {
    {
        // The inner block ends this object's life before the last check, which expects the
        // override to be gone with it.
        WaitCursor wait;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
