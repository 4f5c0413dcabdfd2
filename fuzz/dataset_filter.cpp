// A dataset's filter text: parsed, then matched against every row of a small table.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/db/Errors.h"
#include "platform/db/Filter.h"
#include "platform/db/MemoryTable.h"

// Keeps one three-row table for the whole process and takes the raw input bytes as the filter
// expression; First rewinds the shared cursor, so each scan starts at the first row wherever the
// last input left it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static db::MemoryTable* table = [] {
        auto* t = new db::MemoryTable;
        t->SetName("Dados");
        t->AddFieldDef("CODIGO", db::FieldType::Integer);
        t->AddFieldDef("NOME", db::FieldType::String);
        t->AddFieldDef("VALOR", db::FieldType::Float);
        t->AddFieldDef("DATA", db::FieldType::DateTime);
        t->AddFieldDef("ATIVO", db::FieldType::Boolean);
        t->Open();
        t->AppendRecord({1, "Ana", 10.5, 45000.0, true});
        t->AppendRecord({2, "bruno", -20.0, nullptr, false});
        // Null in all columns but DATA, which row 2 leaves null, so each column except CODIGO's
        // neighbours in row 1 meets a null somewhere.
        t->AppendRecord({nullptr, nullptr, nullptr, 46000.25, nullptr});
        return t;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A core::Exception from parsing or matching counts as a refusal; any other exception type
    // escapes and stops the fuzzer.
    try {
        auto filter = db::FilterExpression::Parse(text);
        if (filter)  // an empty text filters nothing
            for (table->First(); !table->Eof(); table->Next()) filter->Matches(*table);
    } catch (const core::Exception&) {}
    return 0;
}
