// Showing a base window lays its tool bars out (the classic tool bar flowed its
// buttons itself; ours are placed here), around the descendant's show handler,
// which may hide or add buttons.
#include "shell/forms/C_Global_Form.h"
#include "shell/forms/C_Global_Form5.h"
#include "shell/forms/C_Filter.h"
#include "shell/forms/C_Filter5.h"
#include "shell/forms/C_Global_Form7.h"
#include "shell/forms/C_EntryGrid2.h"
#include "shell/forms/C_EntryGrid5.h"
#include "shell/forms/C_DetailGrid2.h"
#include "shell/forms/C_DetailGrid5.h"
#include "shell/forms/FormFrame.h"

void TF_Global_Form::DoShow() {
    forms::ArrumaToolBars(*this);
    ui::Form::DoShow();
    forms::ArrumaToolBars(*this);
}

void TF_Global_Form5::DoShow() {
    forms::ArrumaToolBars(*this);
    ui::Form::DoShow();
    forms::ArrumaToolBars(*this);
}

void TFilter::DoShow() {
    forms::ArrumaToolBars(*this);
    ui::Form::DoShow();
    forms::ArrumaToolBars(*this);
}

void TFilter5::DoShow() {
    forms::ArrumaToolBars(*this);
    ui::Form::DoShow();
    forms::ArrumaToolBars(*this);
}

void TCF_Global_Form7::DoShow() {
    forms::ArrumaToolBars(*this);
    ui::Form::DoShow();
    forms::ArrumaToolBars(*this);
}

void TF_EntryGrid2::DoShow() {
    forms::ArrumaToolBars(*this);
    ui::Form::DoShow();
    forms::ArrumaToolBars(*this);
}

void TF_EntryGrid5::DoShow() {
    forms::ArrumaToolBars(*this);
    ui::Form::DoShow();
    forms::ArrumaToolBars(*this);
}

void TF_DetailGrid2::DoShow() {
    forms::ArrumaToolBars(*this);
    ui::Form::DoShow();
    forms::ArrumaToolBars(*this);
}

void TF_DetailGrid5::DoShow() {
    forms::ArrumaToolBars(*this);
    ui::Form::DoShow();
    forms::ArrumaToolBars(*this);
}
