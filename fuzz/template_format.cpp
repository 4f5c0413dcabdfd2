// The report templates of our text format, as a user's stored layout or a file brings
// them: any text is read or refused with TemplateError, and what is read writes back to
// a text that reads as the same template.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/print/report/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    print::report::IsTemplateText(text);
    print::report::Template t;
    try {
        t = print::report::ParseTemplate(text, "modelo");
    } catch (const print::report::TemplateError&) {
        return 0;
    }
    const std::string written = print::report::WriteTemplate(t);
    // What we write we read back, and the same way.
    const std::string again = print::report::WriteTemplate(print::report::ParseTemplate(written, "modelo"));
    if (again != written) std::abort();
    return 0;
}
