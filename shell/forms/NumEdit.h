#pragma once
// TNumEdit: the module's edit box for numbers. Focused it shows the plain number
// for typing; unfocused it shows the value formatted (thousands separators when
// wished) and aligned. Its key filter lets only a well-formed number with at most
// Decimals places be typed; the minus key toggles the sign; leaving it with a value
// outside [MinValue, MaxValue] keeps the focus (both 0: no check).
#include <cstdint>
#include <string>

#include "platform/ui/StdCtrls.h"

class TNumEdit : public ui::CustomEdit {
public:
    explicit TNumEdit(ui::Component* AOwner);
    const char* ClassName() const override { return "TNumEdit"; }

    ui::TAlignment Alignment() const override { return alignment_; }
    void SetAlignment(ui::TAlignment v);
    int Decimals() const { return decimals_; }
    void SetDecimals(int v);
    double MaxValue() const { return maxValue_; }
    void SetMaxValue(double v) { maxValue_ = v; }
    double MinValue() const { return minValue_; }
    void SetMinValue(double v) { minValue_ = v; }
    bool ShowSeparator() const { return showSeparator_; }
    void SetShowSeparator(bool v);
    double Value() const;
    void SetValue(double v);
    // Keys are typed here too: whole numbers read and written without passing a double,
    // so a key past 2^53 keeps its last digits. The decimals are dropped.
    std::int64_t AsInteger() const;
    void SetAsInteger(std::int64_t v);

    ui::NotifyEvent OnOutOfRange;

    // What the control paints when it does not have the focus.
    std::string FormattedText() const;
    // What the renderer shows: the typed text while focused, else the formatted one.
    std::string PaintText() const override;

    void DoEnter() override;
    void DoExit() override;
    void DefaultKeyPress(ui::Char& key) override;

private:
    std::string Fixed(double v) const;
    bool InRange(double v) const;

    ui::TAlignment alignment_ = ui::TAlignment::taRightJustify;
    int decimals_ = 2;
    double maxValue_ = 0, minValue_ = 0;
    bool showSeparator_ = true;
};
