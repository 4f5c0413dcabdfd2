// The edit mask of a masked edit: any mask text is read, and typing, formatting,
// stripping and validating stay inside the edit text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ui/Mask.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    try {
        const ui::Mask mask(in.ConsumeRandomLengthString(60));
        const std::string text = in.ConsumeRandomLengthString(60);
        std::u32string edit = mask.Format(text);
        if (int(edit.size()) != mask.Length() && !mask.Empty()) __builtin_trap();
        // Typing: each key goes to the next editable position that takes it.
        int pos = 0;
        while (in.remaining_bytes() > 0 && !mask.Empty()) {
            const char32_t key = in.ConsumeIntegralInRange<char32_t>(0, 0x10FFFF);
            pos = mask.NextEditable(pos % (mask.Length() + 1));
            if (pos >= mask.Length()) pos = 0;
            if (pos < mask.Length() && !mask.IsLiteral(pos)) {
                if (char32_t c = mask.Accept(pos, key)) edit[size_t(pos)] = c;
                mask.Required(pos);
                ++pos;
            }
            mask.PriorEditable(pos);
        }
        const std::string stripped = mask.Strip(edit);
        mask.Format(stripped);
        int missing = 0;
        mask.Validate(edit, missing);
        mask.IsBlank(edit);
        mask.BlankText();
    } catch (const core::Exception&) {}
    return 0;
}
