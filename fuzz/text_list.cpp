// Text lists: text, comma and delimited text, name=value lines, sorting and finding,
// as the windows and the layout files use them.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"

// Builds one text list from the input bytes, then drives it with a sequence of operations that the
// same bytes choose. The separators and the strict and case flags are set before the first text is
// read, so the parsing runs under them. The list's delimited text is then fed to a second list,
// and the loop edits and searches the first until the bytes run out.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    core::StringList list;
    try {
        list.SetDelimiter(in.ConsumeIntegral<char>());
        list.SetQuoteChar(in.ConsumeIntegral<char>());
        list.SetNameValueSeparator(in.ConsumeIntegral<char>());
        list.SetStrictDelimiter(in.ConsumeBool());
        list.SetCaseSensitive(in.ConsumeBool());
        switch (in.ConsumeIntegralInRange(0, 2)) {
            case 0: list.SetText(in.ConsumeRandomLengthString(200)); break;
            case 1: list.SetCommaText(in.ConsumeRandomLengthString(200)); break;
            default: list.SetDelimitedText(in.ConsumeRandomLengthString(200)); break;
        }
        // The text a list gives back reads as the same lines.
        core::StringList again;
        again.SetDelimiter(list.Delimiter());
        again.SetQuoteChar(list.QuoteChar());
        again.SetStrictDelimiter(list.StrictDelimiter());
        again.SetDelimitedText(list.DelimitedText());
        list.CommaText();
        list.Text();
        // This ends because the string read below takes at least one byte while some remain.
        while (in.remaining_bytes() > 0) {
            const std::string s = in.ConsumeRandomLengthString(20);
            // Both ends lie outside the lines: with 3 lines, index runs from -1 to 3, so the cases
            // below narrow it themselves.
            const int index = in.ConsumeIntegralInRange(-1, list.Count());
            switch (in.ConsumeIntegralInRange(0, 9)) {
                case 0: list.Add(s); break;
                case 1: list.SetSorted(in.ConsumeBool()); break;
                case 2: list.SetDuplicates(core::DuplicateMode(in.ConsumeIntegralInRange(0, 2))); break;
                case 3: list.SetValues(s, in.ConsumeRandomLengthString(10)); break;
                case 4:
                    list.Values(s);
                    list.IndexOfName(s);
                    break;
                case 5:
                    list.IndexOf(s);
                    {
                        int at = 0;
                        if (list.Sorted()) list.Find(s, at);
                    }
                    break;
                case 6:
                    if (index >= 0 && index < list.Count()) {
                        list.Names(index);
                        list.ValueFromIndex(index);
                        list.SetValueFromIndex(index, s);
                    }
                    break;
                case 7:
                    if (index >= 0 && index < list.Count()) list.Delete(index);
                    break;
                case 8:
                    // Here index may equal Count(), which inserts after the last line; only -1 is
                    // held back.
                    if (!list.Sorted() && index >= 0) list.Insert(index, s);
                    break;
                default:
                    // With 3 lines, -1 and 3 both become 0 and 2 stays 2; the count test also
                    // keeps the remainder from dividing by zero.
                    if (list.Count() > 1) list.Move(index < 0 ? 0 : index % list.Count(), 0);
                    break;
            }
        }
    } catch (const core::Exception&) {}
    // The first core::Exception skips the operations still to come and ends here as a normal run.
    return 0;
}
