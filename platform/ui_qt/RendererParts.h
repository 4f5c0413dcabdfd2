#pragma once
// What the renderer's own files share (Qt inside, this folder only): the guard that
// keeps exceptions away from Qt, the form window and the lookup combo.

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QMoveEvent>
#include <QResizeEvent>

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Input.h"
#include "platform/ui_qt/Convert.h"
#include "platform/ui_qt/QtRenderer.h"

namespace ui_qt {

// Qt must never see an exception: whatever a model call raises outside the
// dispatcher's own catch (a nested action inside a message box, say) goes to the
// application's handler here.
template <class F>
inline void Guard(ui::Component* sender, F&& f) {
    try {
        f();
    } catch (const core::EAbort&) {
    } catch (const std::exception& e) {
        ui::Application->HandleException(sender, e);
    } catch (...) {
        ui::Application->HandleException(sender, core::Exception("Unknown error"));
    }
}

// A lookup combo's list comes from its list dataset, which changes on its own: the
// entries are read again each time the list drops down.
class LookupCombo : public QComboBox {
public:
    explicit LookupCombo(ui::DBLookupComboBox& lookup) : lookup_(&lookup) {}
    void Detach() { lookup_ = nullptr; }
    void Refill() {
        if (!lookup_) return;
        QStringList items;
        for (const std::string& s : lookup_->ListItems()) items << Q(s);
        bool same = count() == items.size();
        for (int i = 0; same && i < items.size(); ++i) same = itemText(i) == items[i];
        if (!same) {
            clear();
            addItems(items);
        }
        setCurrentIndex(lookup_->ItemIndex());
    }
    void showPopup() override {
        Refill();
        QComboBox::showPopup();
    }

private:
    ui::DBLookupComboBox* lookup_;
};

// A form's window. Closing is the model's decision: the close button, Esc and
// reject() only ask the model, and the window goes away when the model hides it.
class FormWindow : public QDialog {
public:
    FormWindow(QtRenderer& renderer, ui::Form& form) : renderer_(renderer), form_(&form) {
        setObjectName(Q(form.Name()));
        setSizeGripEnabled(false);
    }
    ui::Form* ModelForm() const { return form_; }
    void Detach() { form_ = nullptr; }

    // The model let the modal form close: leave exec().
    void FinishModal(int result) {
        closedByModel_ = true;
        allowDone_ = true;
        QDialog::done(result);
        allowDone_ = false;
    }
    bool closedByModel_ = false;
    bool checkPending_ = false;
    bool placed_ = false;

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        AskClose();
    }
    void reject() override { AskClose(); }
    void done(int r) override {
        if (allowDone_) QDialog::done(r);
        else AskClose();
    }
    void resizeEvent(QResizeEvent* e) override {
        QDialog::resizeEvent(e);
        if (!form_ || renderer_.syncing_) return;
        ui::Form* f = form_;
        const QSize s = size();
        if (s.width() != f->Width() || s.height() != f->Height())
            Guard(f, [&] { ui::input::Run(f, [&] { f->SetBounds(f->Left(), f->Top(), s.width(), s.height()); }); });
        if (form_) renderer_.Relayout(*form_);
    }
    void moveEvent(QMoveEvent* e) override {
        QDialog::moveEvent(e);
        if (!form_ || renderer_.syncing_ || !isVisible()) return;
        ++renderer_.writingBack_;
        form_->SetBounds(x(), y(), form_->Width(), form_->Height());
        --renderer_.writingBack_;
    }

private:
    void AskClose() {
        if (!form_) return;
        ui::Form* f = form_;
        Guard(f, [&] { ui::input::Run(f, [&] { f->Close(); }); });
    }

    QtRenderer& renderer_;
    ui::Form* form_;
    bool allowDone_ = false;
};

}  // namespace ui_qt
